// PNG files through stb_image_write and stb_image (see PngFile.h).
#include "render/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace render {

bool PngFile::Write(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<size_t>(w) * h * 4) {
        error = path + ": no image to write (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    // One filter for every row instead of trying all five per row: a third faster to write
    // (the screenshot is part of a timed start-up) and smaller for flat-coloured frames.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& rgba, std::string& error) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = path + ": is no readable PNG (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
        return false;
    }
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace render
