// Where the tests find the game's assets and its binary.
#pragma once

#include <string>

namespace test {
std::string AssetsDir();
std::string GameBinary();
}  // namespace test
