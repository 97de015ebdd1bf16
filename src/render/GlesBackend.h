// The GPU half of the renderer: draws a built frame with GL ES 2 — the sky, the world's meshes
// (depth-tested, back faces culled), the ground shadows (blended over the meshes' depth, pulled a
// little towards the eye so the ground under them never shows through, in one call), the particles
// (blended, not writing depth), then the interface (blended, in order).
//
// Meshes live on the GPU: each is uploaded once into a vertex buffer (by its id) and freed when
// nothing has drawn it for a while, or when the backend is released. The mesh shader lights and
// fogs them itself and places up to InstancesPerDraw() copies of a mesh per draw call: the mesh's
// buffer holds that many copies of its triangles, each vertex knowing its copy, and the copies'
// matrices, tints and overlays go in a uniform array (GLES 2 has no instancing; this needs none).
// Corners that faces share (same place, normal and colour: the two halves of a box's side) are
// stored once and indexed, so the GPU shades fewer vertices.
// A buffer holds only as many copies as its mesh was ever drawn at once. Dynamic buffers (the
// particles, the interface) grow when a frame needs more and are reused after.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/Mat4.h"
#include "render/RenderStyle.h"
#include "render/ShaderProgram.h"
#include "render/UiBatch.h"
#include "render/WorldBatch.h"

namespace engine {
class Mesh;
}

namespace render {

class GlesBackend {
public:
    struct Frame {
        int width = 1, height = 1;  // framebuffer pixels
        engine::Color clear{0, 0, 0, 1};
        const UiBatch* background = nullptr;
        const WorldBatch* world = nullptr;
        Mat4 viewProjection;
        engine::Vec3 eye;
        engine::Color fog{1, 1, 1, 1};
        float fogStart = 50, fogEnd = 150;
        engine::Vec3 towardsLight{0, 1, 0};  // unit vector towards the sun
        float ambient = 0.55f, diffuse = 0.55f;
        float shadowSoftness = 0.5f;  // the share of a shadow's radius over which it fades out
        const UiBatch* ui = nullptr;
    };

    GlesBackend() = default;
    GlesBackend(const GlesBackend&) = delete;
    ~GlesBackend();

    // Needs a current GL ES 2 context. False with a message when the shaders cannot be made.
    bool Init(std::string& error);
    // Frees every GL object (when `contextAlive`; after a lost context their names are only
    // forgotten). Init makes them again.
    void Release(bool contextAlive);
    void Draw(const Frame& frame, FontAtlas& font);
    // The framebuffer's pixels, top row first, RGBA with full alpha.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;
    int DrawCalls() const { return drawCalls_; }
    // Vertices sent to mesh buffers in the last frame (0 once every mesh drawn is on the GPU),
    // counting every copy.
    size_t UploadedMeshVertices() const { return uploadedMeshVertices_; }
    size_t MeshBuffers() const { return meshes_.size(); }
    int InstancesPerDraw() const { return maxInstances_; }
    // Frames a mesh nobody draws keeps its buffer.
    static constexpr std::uint64_t kKeepUnusedFrames = 600;

private:
    struct Buffer {
        GLuint id = 0;
        size_t capacity = 0;
    };
    void Upload(Buffer& buffer, GLenum target, const void* data, size_t bytes);
    void DrawUi(const UiBatch& batch, const Frame& frame);
    void DrawWorld(const std::vector<WorldVertex>& vertices, Buffer& buffer, const Frame& frame);
    void DrawShadows(const std::vector<ShadowVertex>& vertices, const Frame& frame);
    void DrawMeshes(const WorldBatch& world, const Frame& frame);
    struct MeshBuffer;
    MeshBuffer& Prepare(const engine::Mesh& mesh, std::uint32_t instances);
    void FreeUnused();
    void UploadAtlas(FontAtlas& font);

    struct MeshBuffer {
        GLuint id = 0;
        GLuint indices = 0;             // 0: drawn unindexed (a mesh too big for 16-bit indices)
        std::uint32_t vertexCount = 0;  // of one copy: its corners in the buffer
        std::uint32_t indexCount = 0;   // of one copy: its triangles' corners
        std::uint32_t copies = 0;
        std::uint32_t mostCopies = ~0u;  // what the buffer can hold of this mesh
        std::uint64_t lastFrame = 0;
    };
    // One vertex of a mesh buffer.
    struct MeshBufferVertex {
        float x, y, z;
        float nx, ny, nz;
        std::uint32_t color;  // RGBA8
        float copy;           // which instance of the draw call places this vertex
    };

    std::unique_ptr<ShaderProgram> ui_, world_, mesh_, shadow_;
    GLint uiScale_ = -1, uiAtlas_ = -1;
    GLint worldViewProjection_ = -1, worldEye_ = -1, worldFog_ = -1, worldFogColor_ = -1;
    GLint shadowViewProjection_ = -1, shadowEye_ = -1, shadowFog_ = -1, shadowSoftness_ = -1;
    GLint meshViewProjection_ = -1, meshEye_ = -1, meshFog_ = -1, meshFogColor_ = -1, meshLight_ = -1,
          meshShade_ = -1, meshInstances_ = -1;
    Buffer uiVertices_, uiIndices_, worldTransparent_, worldShadows_;
    GLuint atlas_ = 0;
    std::unordered_map<std::uint64_t, MeshBuffer> meshes_;
    std::vector<MeshBufferVertex> scratch_;
    std::vector<std::uint16_t> scratchIndices_;
    std::uint64_t frame_ = 0;
    int maxInstances_ = 1;
    int drawCalls_ = 0;
    size_t uploadedMeshVertices_ = 0;
    bool ready_ = false;
};

}  // namespace render
