// Marks the mounted units of the army, the only ones the player commands with a tap.
#pragma once

namespace game {

class I_Cavalry {
public:
    virtual ~I_Cavalry() = default;
};

}  // namespace game
