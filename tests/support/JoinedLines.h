// A list of messages as one text for a failed assertion's output: each on its own indented line.
#pragma once

#include <string>
#include <vector>

namespace test {
inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}
}  // namespace test
