// "1 wave", "4 waves": a count with its noun, for fault messages and summaries.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline std::string Counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace engine
