// Where the tests find the game's assets and its binary.
#include "support/TestPaths.h"

namespace test {
std::string AssetsDir() { return KR_TEST_ASSETS; }
std::string GameBinary() { return KR_TEST_BINARY; }
}  // namespace test
