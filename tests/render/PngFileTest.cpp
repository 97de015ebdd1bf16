// PNG files: what is written reads back pixel for pixel; a file that cannot be written is named.
#include <gtest/gtest.h>

#include "render/PngFile.h"
#include "support/TempDataDir.h"

namespace {

// Writes pixels to a PNG in a temporary folder and compares what is read back, then checks that
// failed calls return false with an error naming the path or the size.
TEST(PngFile, WrittenPixelsReadBackUnchanged) {
    test::TempDataDir dir;
    const int w = 37, h = 21;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // 7919 leaves 239 when divided by 256, so the bytes run 0, 239, 222 and so on; swapped
    // channels or shifted rows would not compare equal.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7919) % 256);
    std::string error;
    ASSERT_TRUE(render::PngFile::Write(dir.File("a.png"), w, h, pixels, error)) << error;
    int rw = 0, rh = 0;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(render::PngFile::Read(dir.File("a.png"), rw, rh, back, error)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, pixels);
}

TEST(PngFile, UnwritablePlacesAndShortPixelDataAreRefusedWithTheFilesName) {
    // 16 bytes are exactly 2 x 2 pixels of 4, so the first write can fail on its path alone, while
    // 3 x 3 would need 36.
    std::vector<std::uint8_t> pixels(16, 255);
    std::string error;
    EXPECT_FALSE(render::PngFile::Write("/nonexistent/dir/shot.png", 2, 2, pixels, error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
    EXPECT_FALSE(render::PngFile::Write("/tmp/never.png", 3, 3, pixels, error));
    EXPECT_NE(error.find("3 x 3"), std::string::npos);
    int w, h;
    std::vector<std::uint8_t> back;
    EXPECT_FALSE(render::PngFile::Read("/nonexistent/shot.png", w, h, back, error));
    EXPECT_NE(error.find("/nonexistent/shot.png"), std::string::npos);
}

}  // namespace
