// Input scripts: one JSON object per line (blank lines and lines starting with '#' are skipped),
// in time order, each with "t" (game seconds) and one action:
//   {"t":2.0,"pointer":"down","x":540,"y":1500}   raw pointer event ("down", "move", "up"), canvas units
//   {"t":3.0,"tap":"Canvas/RollButton"}            tap the centre of an interface element
//   {"t":4.0,"drag":{"from":"Canvas/Tray/Dice","to":"Canvas/Cards/Card#2/Slot"}}
//   {"t":5.0,"tap":"world:Army/HorseArcher"}       tap a world object through the main camera
// Paths are ObjectPath names. Recordings write raw pointer lines only (see Format).
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/input/PointerInput.h"

namespace engine {

class InputScript {
public:
    struct Item {
        enum class Kind { Pointer, Tap, WorldTap, Drag };
        Kind kind = Kind::Pointer;
        double t = 0;
        PointerInput pointer;  // Pointer
        std::string path;      // Tap, WorldTap (without "world:"), Drag's "from"
        std::string to;        // Drag
        int line = 0;
    };

    // False with "<file>:<line>: <what>" in `error` at the first bad line (a line nested more than
    // kMaxJsonNesting levels deep is refused before it is parsed), or "<file>: cannot be read" when
    // the stream fails to read.
    static bool Parse(std::istream& in, const std::string& file, std::vector<Item>& out, std::string& error);
    // A raw pointer event at time t as a script line (t to 0.1 ms, positions exactly).
    static std::string Format(double t, const PointerInput& event);
};

}  // namespace engine
