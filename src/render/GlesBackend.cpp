// Drawing a built frame with GL ES 2 (see GlesBackend.h).
#include "render/GlesBackend.h"

#include <algorithm>
#include <cstddef>

namespace render {
namespace {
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

const char* kWorldFragment = R"(#version 100
precision mediump float;
uniform vec4 u_fogColor;
varying vec4 v_color;
varying float v_fog;
void main() {
    gl_FragColor = vec4(mix(v_color.rgb, u_fogColor.rgb, v_fog * v_fog), v_color.a);
}
)";

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

GlesBackend::~GlesBackend() {
    if (!ready_) return;
    for (Buffer* b : {&uiVertices_, &uiIndices_, &worldOpaque_, &worldTransparent_})
        if (b->id) glDeleteBuffers(1, &b->id);
    if (atlas_) glDeleteTextures(1, &atlas_);
}

bool GlesBackend::Init(std::string& error) {
    if (!ui_.Build("interface", kUiVertex, kUiFragment,
                   {"a_position", "a_uv", "a_color", "a_border", "a_box", "a_style"}, error))
        return false;
    if (!world_.Build("world", kWorldVertex, kWorldFragment, {"a_position", "a_color"}, error)) return false;
    uiScale_ = ui_.Uniform("u_scale");
    uiAtlas_ = ui_.Uniform("u_atlas");
    worldViewProjection_ = world_.Uniform("u_viewProjection");
    worldEye_ = world_.Uniform("u_eye");
    worldFog_ = world_.Uniform("u_fog");
    worldFogColor_ = world_.Uniform("u_fogColor");
    for (Buffer* b : {&uiVertices_, &uiIndices_, &worldOpaque_, &worldTransparent_}) glGenBuffers(1, &b->id);
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, FontAtlas::kSize, FontAtlas::kSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 nullptr);
    ready_ = true;
    return true;
}

void GlesBackend::Upload(Buffer& b, GLenum target, const void* data, size_t bytes) {
    glBindBuffer(target, b.id);
    if (bytes > b.capacity) {
        b.capacity = std::max(bytes, b.capacity + b.capacity / 2);
        glBufferData(target, static_cast<GLsizeiptr>(b.capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlesBackend::UploadAtlas(FontAtlas& font) {
    int first = font.DirtyFirstRow(), last = font.DirtyLastRow();
    if (first >= last) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, FontAtlas::kSize, last - first, GL_ALPHA, GL_UNSIGNED_BYTE,
                    font.Pixels().data() + static_cast<size_t>(first) * FontAtlas::kSize);
    font.MarkUploaded();
}

void GlesBackend::Draw(const Frame& f, FontAtlas& font) {
    drawCalls_ = 0;
    if (!ready_) return;
    UploadAtlas(font);
    glViewport(0, 0, f.width, f.height);
    glDepthMask(GL_TRUE);
    glClearColor(f.clear.r, f.clear.g, f.clear.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (f.background) DrawUi(*f.background, f);
    if (f.world && (!f.world->opaque.empty() || !f.world->transparent.empty())) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // outward faces turn clockwise on the screen (y up, z forward)
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        DrawWorld(f.world->opaque, worldOpaque_, f);
        glEnable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        DrawWorld(f.world->transparent, worldTransparent_, f);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }
    if (f.ui) DrawUi(*f.ui, f);
}

void GlesBackend::DrawWorld(const std::vector<WorldVertex>& v, Buffer& buffer, const Frame& f) {
    if (v.empty()) return;
    glUseProgram(world_.id());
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

void GlesBackend::DrawUi(const UiBatch& batch, const Frame& f) {
    if (batch.Indices().empty()) return;
    glUseProgram(ui_.id());
    glUniform2f(uiScale_, 2.0f / f.width, 2.0f / f.height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glUniform1i(uiAtlas_, 0);
    Upload(uiVertices_, GL_ARRAY_BUFFER, batch.Vertices().data(), batch.Vertices().size() * sizeof(UiVertex));
    Upload(uiIndices_, GL_ELEMENT_ARRAY_BUFFER, batch.Indices().data(),
           batch.Indices().size() * sizeof(std::uint16_t));
    for (GLuint a = 0; a < 6; ++a) glEnableVertexAttribArray(a);
    for (const UiBatch::Segment& s : batch.Segments()) {
        if (!s.indexCount) continue;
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

void GlesBackend::ReadPixels(int w, int h, std::vector<std::uint8_t>& rgba) const {
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom up; images run top down.
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (h - 1 - y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace render
