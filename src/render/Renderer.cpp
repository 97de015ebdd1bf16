// The renderer as platforms use it (see Renderer.h).
#include "render/Renderer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/scene/Layout.h"
#include "render/PngFile.h"

namespace render {

// Ties assets, frame building and the GL backend together. Init reads the assets into the members,
// sets up the backend and then makes the builder over those members. Each Draw has the builder
// turn the runtime into background, world and interface data, adds the look's light and fog, and
// passes the frame to the backend. A lost context touches only the backend, so restoring it needs
// no second reading of the assets.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::LoadAssets(const std::string& dir, FontAtlas& font, engine::SpriteLibrary& sprites, RenderStyle& style,
                          std::string& error, std::vector<std::string>& warnings) {
    if (!font.Load(dir + "/fonts/DejaVuSans.ttf", dir + "/fonts/DejaVuSans-Bold.ttf", error)) return false;
    namespace fs = std::filesystem;
    // With an error_code, is_directory and exists answer false for a missing path instead of
    // throwing.
    std::error_code ec;
    fs::path spriteDir = fs::path(dir) / "sprites";
    if (fs::is_directory(spriteDir, ec)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(spriteDir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory iteration has no defined order; sorting makes the load order repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) sprites.LoadFile(f.string(), warnings);
    }
    std::string look = dir + "/render/Look.json";
    if (fs::exists(look, ec)) {
        nlohmann::json j;
        std::string why;
        // Faults in the look go to the warnings and Read's result is unused, so a bad look does
        // not stop the start.
        if (engine::Layout::LoadFile(look, j, why)) style.Read(j, look, warnings);
        else warnings.push_back(why);
    }
    return true;
}

bool Renderer::Init(const std::string& assetsDir, std::string& error, std::vector<std::string>& warnings) {
    if (!LoadAssets(assetsDir, font_, sprites_, style_, error, warnings)) return false;
    if (!backend_.Init(error)) return false;
    // Made last: Draw tests builder_ and so does nothing until fonts and GL resources are ready.
    builder_ = std::make_unique<FrameBuilder>(font_, sprites_, style_);
    return true;
}

void Renderer::Draw(engine::Runtime& runtime, int width, int height) {
    if (!builder_ || width <= 0 || height <= 0) return;
    // Must come first, since the view, batches and matrix below are read back from the builder.
    builder_->Build(runtime, width, height);
    GlesBackend::Frame f;
    f.width = width;
    f.height = height;
    const View& v = builder_->LastView();
    f.clear = builder_->World().Empty() ? style_.skyHorizon : v.background;
    f.background = &builder_->Background();
    f.world = &builder_->World();
    f.viewProjection = builder_->ViewProjection();
    f.eye = v.position;
    f.fog = v.background;
    f.fogStart = style_.fogStart;
    f.fogEnd = style_.fogEnd;
    // The style stores where light travels; the frame wants the way back to the sun, at unit
    // length.
    f.towardsLight = (-style_.lightDirection).Normalized();
    f.ambient = style_.ambient;
    f.diffuse = style_.diffuse;
    f.shadowSoftness = style_.groundShadowSoftness;
    f.ui = &builder_->Ui();
    backend_.Draw(f, font_);
}

void Renderer::ContextLost() { backend_.Release(false); }

bool Renderer::ContextRestored(std::string& error) {
    if (!backend_.Init(error)) return false;
    // The new context has no atlas contents, so the whole atlas is marked for upload again.
    font_.MarkAllDirty();
    return true;
}

bool Renderer::WriteScreenshot(const std::string& path, int width, int height, std::string& error) const {
    std::vector<std::uint8_t> pixels;
    backend_.ReadPixels(width, height, pixels);
    return PngFile::Write(path, width, height, pixels, error);
}

}  // namespace render
