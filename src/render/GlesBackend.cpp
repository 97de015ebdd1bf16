// Drawing a built frame with GL ES 2 (see GlesBackend.h).
#include "render/GlesBackend.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <numeric>

#include "engine/graphics/Mesh.h"
#include "render/UiVertex.h"

namespace render {
namespace {
// Positions come in framebuffer pixels from the bottom left, multiplied by the w that travels in
// a_position.z. After GL divides by w, x becomes x * scale / w - 1: on a framebuffer 800 wide, x =
// 600 with w = 1 gives 600 * 2 / 800 - 1 = 0.5, and x = 1200 with w = 2 lands on the same spot.
// Plain flat quads use w = 1; another w makes GL interpolate the varyings in perspective.
const char* kUiVertex = R"(#version 100
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_border;
attribute vec4 a_box;
attribute vec2 a_style;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_border;
varying vec4 v_box;
varying vec2 v_style;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_border = a_border;
    v_box = a_box;
    v_style = a_style;
    gl_Position = vec4(a_position.x * u_scale.x - a_position.z, a_position.y * u_scale.y - a_position.z, 0.0,
                       a_position.z);
}
)";

// One shader serves three kinds of quad, told apart by v_style.y (0 box, 1 text, 2 flat) with
// thresholds halfway between, so kinds can share a draw call. For a box, v_uv is the offset from
// its centre and roundedBox gives a distance that is negative inside. With softness 1 and a border
// of 2, d = 0 is half covered, d = -1 is pure border, d = -2 an even mix and d = -3 pure fill. The
// softness in v_style.x must be above zero for boxes and text, since it is a divisor and a
// smoothstep width.
const char* kUiFragment = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_border;
varying vec4 v_box;
varying vec2 v_style;
float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return min(max(q.x, q.y), 0.0) + length(max(q, 0.0)) - r;
}
void main() {
    if (v_style.y > 1.5) {  // flat
        gl_FragColor = v_color;
        return;
    }
    if (v_style.y > 0.5) {  // text: the glyph's distance field
        float d = texture2D(u_atlas, v_uv).a;
        float a = smoothstep(0.5 - v_style.x, 0.5 + v_style.x, d);
        gl_FragColor = vec4(v_color.rgb, v_color.a * a);
        return;
    }
    float d = roundedBox(v_uv, v_box.xy, v_box.z);
    float soft = v_style.x;
    float outside = clamp(0.5 - d / soft, 0.0, 1.0);
    vec4 c = v_color;
    if (v_box.w > 0.0) {
        float inner = clamp(0.5 - (d + v_box.w) / soft, 0.0, 1.0);
        c = mix(v_border, v_color, inner);
    }
    gl_FragColor = vec4(c.rgb, c.a * outside);
}
)";

// The haze is worked out per vertex from the distance to the eye: with u_fog at 50 and 150, a
// vertex 100 away gets 0.5. The floor of 0.001 keeps the division finite when the two distances
// are equal.
const char* kWorldVertex = R"(#version 100
attribute vec3 a_position;
attribute vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec2 u_fog;
varying vec4 v_color;
varying float v_fog;
void main() {
    v_color = a_color;
    v_fog = clamp((distance(a_position, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The mesh program uses this shader as well, so kMeshVertex and kWorldVertex must both write
// v_color and v_fog. Squaring the haze makes it start gently: 0.5 mixes in only a quarter of the
// fog colour. Alpha is left out of the haze.
const char* kWorldFragment = R"(#version 100
precision mediump float;
uniform vec4 u_fogColor;
varying vec4 v_color;
varying float v_fog;
void main() {
    gl_FragColor = vec4(mix(v_color.rgb, u_fogColor.rgb, v_fog * v_fog), v_color.a);
}
)";

// Ground shadows: soft ellipses, darkest at the centre and gone at the rim (u, v across the blob),
// thinned by the haze as the ground is.
const char* kShadowVertex = R"(#version 100
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec2 u_fog;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    float fog = clamp((distance(a_position, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    v_uv = a_uv;
    v_color = vec4(a_color.rgb, a_color.a * (1.0 - fog * fog));
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// The radius is 1 at the rim, so the corners of a blob's quad, where it is larger, come out fully
// transparent. With a softness of 0.5 the shadow is at full strength up to radius 0.5, half at
// 0.75 and gone at 1.
const char* kShadowFragment = R"(#version 100
precision mediump float;
uniform float u_softness;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    float r = length(v_uv);
    float a = 1.0 - smoothstep(1.0 - u_softness, 1.0, r);
    gl_FragColor = vec4(v_color.rgb, v_color.a * a);
}
)";

// Meshes: each vertex is placed by its copy's matrix (three rows of u_instances), lit by the sun
// from its face's normal turned by the matrix's inverse transpose (the cofactors of its columns,
// so stretched and mirrored parts stay lit right), tinted, then mixed with the copy's overlay.
// A zero normal is unlit. Flat shading needs no derivatives: every corner of a face has its normal.
const char* kMeshVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute float a_copy;
uniform vec4 u_instances[MAX_INSTANCES * 5];
uniform mat4 u_viewProjection;
uniform vec3 u_eye;
uniform vec2 u_fog;
uniform vec3 u_light;
uniform vec2 u_shade;
varying vec4 v_color;
varying float v_fog;
void main() {
    int i = int(a_copy + 0.5) * 5;
    vec4 r0 = u_instances[i];
    vec4 r1 = u_instances[i + 1];
    vec4 r2 = u_instances[i + 2];
    vec4 tint = u_instances[i + 3];
    vec4 overlay = u_instances[i + 4];
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
    float light = 1.0;
    if (dot(a_normal, a_normal) > 0.0) {
        vec3 c0 = vec3(r0.x, r1.x, r2.x);
        vec3 c1 = vec3(r0.y, r1.y, r2.y);
        vec3 c2 = vec3(r0.z, r1.z, r2.z);
        vec3 n = cross(c1, c2) * a_normal.x + cross(c2, c0) * a_normal.y + cross(c0, c1) * a_normal.z;
        float len = length(n);
        if (len > 0.0) n /= dot(c0, cross(c1, c2)) < 0.0 ? -len : len;
        light = u_shade.x + u_shade.y * max(0.0, dot(n, u_light));
    }
    vec4 c = a_color * tint;
    v_color = clamp(vec4(mix(c.rgb * light, overlay.rgb, overlay.a), c.a), 0.0, 1.0);
    v_fog = clamp((distance(world, u_eye) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// A mesh buffer holds at most this many vertices of copies (a big mesh keeps fewer copies).
constexpr std::uint32_t kMaxBufferVertices = 1u << 18;
// The scratch room for uploads kept between them, in vertices.
constexpr size_t kKeepScratch = 1u << 14;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer; this only
// makes the cast.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

// The context must still be current here, unless Release(false) ran first: that leaves no names,
// so nothing is asked of GL.
GlesBackend::~GlesBackend() { Release(true); }

void GlesBackend::Release(bool contextAlive) {
    if (contextAlive) {
        for (Buffer* b : {&uiVertices_, &uiIndices_, &worldTransparent_, &worldShadows_})
            if (b->id) glDeleteBuffers(1, &b->id);
        for (auto& [id, m] : meshes_) {
            glDeleteBuffers(1, &m.id);
            if (m.indices) glDeleteBuffers(1, &m.indices);
        }
        if (atlas_) glDeleteTextures(1, &atlas_);
        ui_.reset();
        world_.reset();
        mesh_.reset();
        shadow_.reset();
    } else {
        // The names died with the context: forget them without asking GL.
        for (auto* p : {&ui_, &world_, &mesh_, &shadow_}) static_cast<void>(p->release());
    }
    // The capacities have to go back to zero with the names. A stale capacity would make Upload
    // skip glBufferData after the next Init and write into a buffer that has no storage.
    for (Buffer* b : {&uiVertices_, &uiIndices_, &worldTransparent_, &worldShadows_}) *b = {};
    // With no entries left, Prepare builds every mesh buffer again when it is next drawn.
    meshes_.clear();
    atlas_ = 0;
    ready_ = false;
}

// Any failed build returns before ready_ is set, so Draw stays a no-op until a later Init
// succeeds. Uniform locations and object names belong to one context, which is why all of them are
// fetched or made again here.
bool GlesBackend::Init(std::string& error) {
    if (ready_) Release(true);
    ui_ = std::make_unique<ShaderProgram>();
    world_ = std::make_unique<ShaderProgram>();
    mesh_ = std::make_unique<ShaderProgram>();
    shadow_ = std::make_unique<ShaderProgram>();
    // The attribute names stand in the order of the numbers DrawUi sets up, from a_position as 0
    // to a_style as 5. The other programs' lists follow their draw methods in the same way, so a
    // change to one side needs the other.
    if (!ui_->Build("interface", kUiVertex, kUiFragment,
                    {"a_position", "a_uv", "a_color", "a_border", "a_box", "a_style"}, error))
        return false;
    if (!world_->Build("world", kWorldVertex, kWorldFragment, {"a_position", "a_color"}, error)) return false;
    if (!shadow_->Build("shadow", kShadowVertex, kShadowFragment, {"a_position", "a_uv", "a_color"}, error))
        return false;
    // Room for the instances: what the vertex shader has beyond its other uniforms (GLES 2
    // promises 128 vectors), at most 64 per call.
    GLint vectors = 128;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
    // The other uniforms take 8 vectors: four for the matrix and one each for the eye, fog, light
    // and shade. Setting 12 aside leaves some spare, and each copy takes 5, so the promised 128
    // give (128 - 12) / 5 = 23 copies. The lower bound of 1 keeps the array and the draw loop's
    // step from being empty.
    maxInstances_ = std::clamp((vectors - 12) / 5, 1, 64);
    // The #version line must come first in a shader, and the array size has to be a constant, so
    // both are put before the source at run time. kMeshVertex begins with a line break, which ends
    // the #define.
    std::string meshVertex = "#version 100\n#define MAX_INSTANCES " + std::to_string(maxInstances_) + kMeshVertex;
    if (!mesh_->Build("mesh", meshVertex.c_str(), kWorldFragment, {"a_position", "a_normal", "a_color", "a_copy"},
                      error))
        return false;
    uiScale_ = ui_->Uniform("u_scale");
    uiAtlas_ = ui_->Uniform("u_atlas");
    worldViewProjection_ = world_->Uniform("u_viewProjection");
    worldEye_ = world_->Uniform("u_eye");
    worldFog_ = world_->Uniform("u_fog");
    worldFogColor_ = world_->Uniform("u_fogColor");
    shadowViewProjection_ = shadow_->Uniform("u_viewProjection");
    shadowEye_ = shadow_->Uniform("u_eye");
    shadowFog_ = shadow_->Uniform("u_fog");
    shadowSoftness_ = shadow_->Uniform("u_softness");
    meshViewProjection_ = mesh_->Uniform("u_viewProjection");
    meshEye_ = mesh_->Uniform("u_eye");
    meshFog_ = mesh_->Uniform("u_fog");
    meshFogColor_ = mesh_->Uniform("u_fogColor");
    meshLight_ = mesh_->Uniform("u_light");
    meshShade_ = mesh_->Uniform("u_shade");
    meshInstances_ = mesh_->Uniform("u_instances");
    for (Buffer* b : {&uiVertices_, &uiIndices_, &worldTransparent_, &worldShadows_}) glGenBuffers(1, &b->id);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // GL's default minifying filter expects mipmaps. The atlas has none, so without this the
    // texture would be incomplete and text could not sample it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // This only reserves the storage; UploadAtlas fills in rows as the font reports them changed.
    // The format has a single alpha channel, which is why kUiFragment reads .a.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, FontAtlas::kSize, FontAtlas::kSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 nullptr);
    ready_ = true;
    return true;
}

// Replaces the buffer's contents from the start and leaves it bound to the target, which the
// callers rely on for their attribute pointers and draws. Growth is by at least half: a capacity
// of 1000 bytes asked for 1100 becomes 1500. The old contents are dropped on growth, so a caller
// must pass all its data each time.
void GlesBackend::Upload(Buffer& b, GLenum target, const void* data, size_t bytes) {
    glBindBuffer(target, b.id);
    if (bytes > b.capacity) {
        b.capacity = std::max(bytes, b.capacity + b.capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(b.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Sends the changed rows as one band, with the last row exclusive: rows 10 to 14 mean four rows,
// read from 10 * kSize bytes in. The band spans the full width because GL ES 2 cannot skip pixels
// within a source row.
void GlesBackend::UploadAtlas(FontAtlas& font) {
    int first = font.DirtyFirstRow(), last = font.DirtyLastRow();
    if (first >= last) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The pixels are single bytes, so rows are tightly packed rather than padded to GL's default
    // of four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kSize, last - first, GL_ALPHA, GL_UNSIGNED_BYTE,
                    font.Pixels().data() + static_cast<size_t>(first) * FontAtlas::kSize);
    font.MarkUploaded();
}

void GlesBackend::Draw(const Frame& f, FontAtlas& font) {
    // The counters are cleared before the ready check, so they read zero when nothing could be
    // drawn.
    drawCalls_ = 0;
    uploadedMeshVertices_ = 0;
    if (!ready_) return;
    ++frame_;
    UploadAtlas(font);
    glViewport(0, 0, f.width, f.height);
    // glClear obeys the depth mask, so writing must be on for the depth buffer to be cleared.
    glDepthMask(GL_TRUE);
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel keeps it opaque: a source
    // alpha of 0.3 over 1 gives 0.3 + 0.7 = 1, where the colour factors would give 0.09 + 0.7 =
    // 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Drawn while the depth test is off, which also stops depth writes, so the world covers the
    // background whatever its distance.
    if (f.background) DrawUi(*f.background, f);
    if (f.world && !f.world->Empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes overwrite what is behind them and rely on the depth buffer, so their groups need
        // no sorting by distance.
        glDisable(GL_BLEND);
        DrawMeshes(*f.world, f);
        // The last mesh group may have been a mirrored one, so the winding is put back to the
        // usual one.
        glFrontFace(GL_CW);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // Shadows and particles are still hidden by nearer meshes, but they leave no depth of
        // their own and so cannot cut holes in each other. Shadows go first so that particles
        // blend over them.
        glDepthMask(GL_FALSE);
        DrawShadows(f.world->shadows, f);
        DrawWorld(f.world->transparent, worldTransparent_, f);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }
    if (f.ui) DrawUi(*f.ui, f);
    // Runs after all drawing, when no reference from Prepare is in use any more. Looking once in
    // 60 frames keeps the walk over all meshes rare.
    if (frame_ % 60 == 0) FreeUnused();
}

// Returns the mesh's buffer, building or enlarging it when it holds too few copies. It may hold
// fewer than asked for, so DrawMeshes steps through a group by b.copies. A reference into the map
// stays valid while other meshes are added.
GlesBackend::MeshBuffer& GlesBackend::Prepare(const engine::Mesh& mesh, std::uint32_t instances) {
    MeshBuffer& b = meshes_[mesh.Id()];
    b.lastFrame = frame_;
    const std::uint32_t cap = static_cast<std::uint32_t>(maxInstances_);
    // The largest count this mesh can have also ends the search. If only 13 copies fit and 40 are
    // drawn, 13 is enough, and the buffer is not rebuilt every frame.
    if (b.id && b.copies >= std::min({instances, cap, b.mostCopies})) return b;
    // One copy's distinct corners, and its triangles as indices into them: the corners that faces
    // share (the same place, normal and colour) are found by sorting, each pointing at the first
    // of its equals, so a big mesh (the battlefield's ground and scenery) needs little room for it.
    const auto& v = mesh.Vertices();
    const std::uint32_t n = static_cast<std::uint32_t>(v.size());
    scratch_.clear();
    scratchIndices_.clear();
    for (const engine::MeshVertex& m : v)
        scratch_.push_back(
            {m.position.x, m.position.y, m.position.z, m.normal.x, m.normal.y, m.normal.z, PackColor(m.color), 0});
    constexpr size_t kKey = offsetof(MeshBufferVertex, copy);  // the place, the normal and the colour
    auto equal = [&](std::uint32_t a, std::uint32_t b) { return std::memcmp(&scratch_[a], &scratch_[b], kKey) == 0; };
    std::vector<std::uint32_t> order(n), corners(n);
    std::iota(order.begin(), order.end(), 0u);
    // Bytes are compared, not float values, which gives a strict order for any content; 0 and -0
    // count as different and merely stay unmerged. Ties go to the lower index, so each run of
    // equals starts with the corner that comes first in the mesh.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = std::memcmp(&scratch_[a], &scratch_[b], kKey);
        return c < 0 || (c == 0 && a < b);
    });
    std::uint32_t unique = 0;
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint32_t i = order[k];
        const bool repeat = k > 0 && equal(order[k - 1], i);
        // The first corner's index is handed along the run, so every corner points at an equal one
        // with the same or a lower index. The compaction below depends on that.
        corners[i] = repeat ? corners[order[k - 1]] : i;
        unique += repeat ? 0 : 1;
    }
    order = {};
    // A 16-bit index reaches 65536 vertices. A mesh with more distinct corners is stored corner by
    // corner and drawn without indices.
    const bool indexed = unique <= 65536;
    const std::uint32_t perCopy = indexed ? unique : static_cast<std::uint32_t>(v.size());
    std::uint32_t room = std::max<std::uint32_t>(1, kMaxBufferVertices / std::max<std::uint32_t>(perCopy, 1));
    // All copies share one index range, so copies times distinct corners must stay within 65536.
    // With 5000 distinct corners the vertex limit allows 52 copies but the indices only 13, whose
    // highest index is 64999.
    if (indexed) room = std::min(room, 65536 / std::max<std::uint32_t>(unique, 1));
    room = std::max<std::uint32_t>(room, 1);
    // Grow in doubling steps, so a crowd that gathers over a fight re-uploads a few times at most.
    const std::uint32_t want = std::min({std::max(instances, b.copies * 2), cap, room});
    if (indexed) {
        // The distinct corners in the order they first come, and every corner as its index.
        std::uint32_t next = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (corners[i] == i) {
                scratch_[next] = scratch_[i];
                corners[i] = next++;
            } else {
                // The corner pointed at comes earlier, so its entry already holds its new,
                // compacted index.
                corners[i] = corners[corners[i]];
            }
        }
        scratch_.resize(unique);
    }  // else every corner as it is
    const size_t one = scratch_.size();
    // Copy 0 is already in place with its copy number 0; the others are duplicated after it,
    // differing only in that number.
    scratch_.resize(one * want);
    for (std::uint32_t c = 1; c < want; ++c)
        for (size_t i = 0; i < one; ++i) {
            scratch_[c * one + i] = scratch_[i];
            scratch_[c * one + i].copy = static_cast<float>(c);
        }
    if (!b.id) glGenBuffers(1, &b.id);
    glBindBuffer(GL_ARRAY_BUFFER, b.id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(MeshBufferVertex)), scratch_.data(),
                 GL_STATIC_DRAW);
    uploadedMeshVertices_ += scratch_.size();
    if (indexed) {
        // Each copy repeats the mesh's indices, shifted to its own block of vertices: with 24
        // distinct corners, corner 5 of copy 2 is 2 * 24 + 5 = 53. Since copies lie one after
        // another, drawing a prefix of the indices draws just the first few copies.
        for (std::uint32_t c = 0; c < want; ++c)
            for (std::uint32_t k : corners) scratchIndices_.push_back(static_cast<std::uint16_t>(c * unique + k));
        if (!b.indices) glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchIndices_.size() * sizeof(std::uint16_t)),
                     scratchIndices_.data(), GL_STATIC_DRAW);
    } else if (b.indices) {
        // DrawMeshes picks the indexed path by this name being non-zero, so an index buffer from
        // an earlier upload must not stay.
        glDeleteBuffers(1, &b.indices);
        b.indices = 0;
    }
    b.vertexCount = perCopy;
    b.indexCount = static_cast<std::uint32_t>(v.size());
    b.copies = want;
    b.mostCopies = room;
    // The room a big mesh needed is not kept for the meshes of units that follow.
    if (scratch_.capacity() > kKeepScratch) {
        scratch_ = {};
        scratchIndices_ = {};
    }
    return b;
}

void GlesBackend::FreeUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh last drawn in frame 100 is kept through frame 700 and goes at the next check, in
        // frame 720. Drawing it later simply makes Prepare upload it again.
        if (it->second.lastFrame + kKeepUnusedFrames < frame_) {
            glDeleteBuffers(1, &it->second.id);
            if (it->second.indices) glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlesBackend::DrawMeshes(const WorldBatch& world, const Frame& f) {
    if (world.groups.empty()) return;
    glUseProgram(mesh_->id());
    glUniformMatrix4fv(meshViewProjection_, 1, GL_FALSE, f.viewProjection.m);
    glUniform3f(meshEye_, f.eye.x, f.eye.y, f.eye.z);
    glUniform2f(meshFog_, f.fogStart, f.fogEnd);
    glUniform4f(meshFogColor_, f.fog.r, f.fog.g, f.fog.b, f.fog.a);
    glUniform3f(meshLight_, f.towardsLight.x, f.towardsLight.y, f.towardsLight.z);
    glUniform2f(meshShade_, f.ambient, f.diffuse);
    for (GLuint a = 0; a < 6; ++a) {
        // Attribute switches outlive a change of program, so the two that only the interface uses
        // are turned off here.
        if (a < 4) glEnableVertexAttribArray(a);
        else glDisableVertexAttribArray(a);
    }
    const GLsizei stride = sizeof(MeshBufferVertex);
    for (const MeshGroup& g : world.groups) {
        if (!g.count || g.mesh->Vertices().empty()) continue;
        MeshBuffer& b = Prepare(*g.mesh, g.count);
        glBindBuffer(GL_ARRAY_BUFFER, b.id);
        if (b.indices) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshBufferVertex, x)));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshBufferVertex, nx)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(MeshBufferVertex, color)));
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshBufferVertex, copy)));
        // Outward faces turn clockwise on the screen (y up, z forward); a mirror turns them back.
        glFrontFace(g.mirrored ? GL_CCW : GL_CW);
        // The step is at least 1, because Prepare never makes a buffer without a copy. A group of
        // 150 with 64 copies in its buffer takes three calls, of 64, 64 and 22.
        for (std::uint32_t done = 0; done < g.count; done += b.copies) {
            std::uint32_t n = std::min(b.copies, g.count - done);
            // Each instance is five vec4s: three matrix rows, the tint and the overlay. They are
            // read straight from the instance array, so a group's instances must lie side by side
            // there. Entry 0 of the uniform is always the first instance of this call, matching
            // copy 0.
            glUniform4fv(meshInstances_, static_cast<GLsizei>(n * 5), world.instances[g.first + done].rows);
            if (b.indices)
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * b.indexCount), GL_UNSIGNED_SHORT, Offset(0));
            else
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(n * b.vertexCount));
            ++drawCalls_;
        }
    }
}

// Blending and depth state come from Draw, which must set them first. The triangles are blended in
// the order given; nothing here sorts them.
void GlesBackend::DrawWorld(const std::vector<WorldVertex>& v, Buffer& buffer, const Frame& f) {
    if (v.empty()) return;
    glUseProgram(world_->id());
    glUniformMatrix4fv(worldViewProjection_, 1, GL_FALSE, f.viewProjection.m);
    glUniform3f(worldEye_, f.eye.x, f.eye.y, f.eye.z);
    glUniform2f(worldFog_, f.fogStart, f.fogEnd);
    glUniform4f(worldFogColor_, f.fog.r, f.fog.g, f.fog.b, f.fog.a);
    Upload(buffer, GL_ARRAY_BUFFER, v.data(), v.size() * sizeof(WorldVertex));
    for (GLuint a = 0; a < 6; ++a) glDisableVertexAttribArray(a);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), Offset(offsetof(WorldVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(WorldVertex), Offset(offsetof(WorldVertex, color)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    ++drawCalls_;
}

void GlesBackend::DrawShadows(const std::vector<ShadowVertex>& v, const Frame& f) {
    if (v.empty()) return;
    glUseProgram(shadow_->id());
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, f.viewProjection.m);
    glUniform3f(shadowEye_, f.eye.x, f.eye.y, f.eye.z);
    glUniform2f(shadowFog_, f.fogStart, f.fogEnd);
    // At a softness of 0 both edges of the shader's smoothstep would be 1, for which its result is
    // undefined, so a thin fade is always kept.
    glUniform1f(shadowSoftness_, std::clamp(f.shadowSoftness, 0.05f, 1.0f));
    Upload(worldShadows_, GL_ARRAY_BUFFER, v.data(), v.size() * sizeof(ShadowVertex));
    for (GLuint a = 0; a < 6; ++a) glDisableVertexAttribArray(a);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    const GLsizei stride = sizeof(ShadowVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ShadowVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ShadowVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(ShadowVertex, color)));
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values bring the depth nearer to the eye: the first scales with the triangle's
    // slope, the second is a constant step.
    glPolygonOffset(-1, -4);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++drawCalls_;
}

void GlesBackend::DrawUi(const UiBatch& batch, const Frame& f) {
    if (batch.Indices().empty()) return;
    glUseProgram(ui_->id());
    glUniform2f(uiScale_, 2.0f / f.width, 2.0f / f.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(uiAtlas_, 0);
    Upload(uiVertices_, GL_ARRAY_BUFFER, batch.Vertices().data(), batch.Vertices().size() * sizeof(UiVertex));
    Upload(uiIndices_, GL_ELEMENT_ARRAY_BUFFER, batch.Indices().data(),
           batch.Indices().size() * sizeof(std::uint16_t));
    // The interface is the only program that reads all six attributes.
    for (GLuint a = 0; a < 6; ++a) glEnableVertexAttribArray(a);
    for (const UiBatch::Segment& s : batch.Segments()) {
        if (!s.indexCount) continue;
        // GL ES 2 has no base vertex for indexed draws, so each segment moves the attribute
        // pointers to its first vertex instead. Its 16-bit indices count from there, which lets a
        // batch hold more than 65536 vertices.
        size_t base = s.firstVertex * sizeof(UiVertex);
        const GLsizei stride = sizeof(UiVertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(UiVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(UiVertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsetof(UiVertex, color)));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(base + offsetof(UiVertex, border)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(UiVertex, halfW)));
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(UiVertex, softness)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_SHORT,
                       Offset(s.firstIndex * sizeof(std::uint16_t)));
        ++drawCalls_;
    }
    for (GLuint a = 2; a < 6; ++a) glDisableVertexAttribArray(a);
}

// Reads whatever framebuffer is bound, so it belongs after Draw and before the picture is handed
// to the screen. The buffer starts zeroed, so a failed read yields black rather than old contents.
void GlesBackend::ReadPixels(int w, int h, std::vector<std::uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; images run top down.
    size_t row = static_cast<size_t>(w) * 4;
    // With an odd height the middle row stays put: for 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (h - 1 - y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace render
