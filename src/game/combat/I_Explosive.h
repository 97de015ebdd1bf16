// A projectile that explodes where it lands.
#pragma once

namespace game {

class I_Explosive {
public:
    virtual ~I_Explosive() = default;
    virtual void Explode() = 0;
};

}  // namespace game
