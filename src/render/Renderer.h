// Draws a runtime's frame with GL ES 2: what platforms use. Made after a GL ES 2 context is
// current; reads the bundled fonts (assets/fonts), the sprite recipes (assets/sprites) and the look
// (assets/render/Look.json). Draw() plugs into the frame's render step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SpriteLibrary.h"
#include "render/FontAtlas.h"
#include "render/FrameBuilder.h"
#include "render/GlesBackend.h"
#include "render/RenderStyle.h"

namespace engine {
class Runtime;
}

namespace render {

class Renderer {
public:
    Renderer();
    ~Renderer();

    // Reads the assets (fonts, sprites and look; faults are written to `error` as one message per
    // line) and prepares the GL resources. False when the renderer cannot draw (a font or a shader
    // missing); a faulty sprite or look value only warns (its part or value is left out).
    bool Init(const std::string& assetsDir, std::string& error, std::vector<std::string>& warnings);

    // The frame into the current framebuffer of `width` x `height` pixels.
    void Draw(engine::Runtime& runtime, int width, int height);
    // The GL context was lost (a browser tab dropped it): GL objects are forgotten, nothing is
    // drawn until ContextRestored makes them again in the new context (meshes upload anew).
    void ContextLost();
    bool ContextRestored(std::string& error);
    // The last drawn frame's pixels as a PNG. False with a message when it cannot be written.
    bool WriteScreenshot(const std::string& path, int width, int height, std::string& error) const;
    // The last drawn frame's pixels, top row first.
    void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
        backend_.ReadPixels(width, height, rgba);
    }

    FrameBuilder& Builder() { return *builder_; }
    int DrawCalls() const { return backend_.DrawCalls(); }
    const GlesBackend& Backend() const { return backend_; }

    // The asset reading alone (also what the headless benchmark and tests use).
    static bool LoadAssets(const std::string& assetsDir, FontAtlas& font, engine::SpriteLibrary& sprites,
                           RenderStyle& style, std::string& error, std::vector<std::string>& warnings);

private:
    FontAtlas font_;
    engine::SpriteLibrary sprites_;
    RenderStyle style_;
    std::unique_ptr<FrameBuilder> builder_;
    GlesBackend backend_;
};

}  // namespace render
