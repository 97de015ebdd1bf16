// Writing (and, for checks, reading) PNG images of RGBA pixels, top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

struct PngFile {
    // False with a message naming the file when it cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
    static bool Read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                     std::string& error);
};

}  // namespace render
