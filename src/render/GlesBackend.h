// The GPU half of the renderer: uploads a built frame's batches and draws them with GL ES 2 —
// the sky, the lit world (depth-tested, back faces culled), the particles (blended, not writing
// depth), then the interface (blended, in order). One draw call per batch segment. Buffers grow
// when a frame needs more and are reused after, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "render/Gl.h"
#include "render/Mat4.h"
#include "render/RenderStyle.h"
#include "render/ShaderProgram.h"
#include "render/UiBatch.h"
#include "render/WorldBatch.h"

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
        const UiBatch* ui = nullptr;
    };

    GlesBackend() = default;
    GlesBackend(const GlesBackend&) = delete;
    ~GlesBackend();

    // Needs a current GL ES 2 context. False with a message when the shaders cannot be made.
    bool Init(std::string& error);
    void Draw(const Frame& frame, FontAtlas& font);
    // The framebuffer's pixels, top row first, RGBA with full alpha.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const;
    int DrawCalls() const { return drawCalls_; }

private:
    struct Buffer {
        GLuint id = 0;
        size_t capacity = 0;
    };
    void Upload(Buffer& buffer, GLenum target, const void* data, size_t bytes);
    void DrawUi(const UiBatch& batch, const Frame& frame);
    void DrawWorld(const std::vector<WorldVertex>& vertices, Buffer& buffer, const Frame& frame);
    void UploadAtlas(FontAtlas& font);

    ShaderProgram ui_, world_;
    GLint uiScale_ = -1, uiAtlas_ = -1;
    GLint worldViewProjection_ = -1, worldEye_ = -1, worldFog_ = -1, worldFogColor_ = -1;
    Buffer uiVertices_, uiIndices_, worldOpaque_, worldTransparent_;
    GLuint atlas_ = 0;
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace render
