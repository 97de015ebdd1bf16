// One raw event of the primary pointer (a finger or the mouse's main button), in canvas units.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vec.h"

namespace engine {

struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;

    static const char* Name(Kind k) { return k == Kind::Down ? "down" : k == Kind::Up ? "up" : "move"; }
    static std::optional<Kind> Parse(std::string_view name) {
        if (name == "down") return Kind::Down;
        if (name == "move") return Kind::Move;
        if (name == "up") return Kind::Up;
        return std::nullopt;
    }
};

}  // namespace engine
