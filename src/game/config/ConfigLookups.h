// What the configuration is checked against beyond its own files: the templates the scenes can
// build, the sprites they can draw and the card places of the battle's layout. The scenes layer
// fills them in (scenes::ConfigOptions); the configuration knows nothing of the scenes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace game {

// Each part left empty is not checked (a template or sprite name then only has to be non-empty).
struct ConfigLookups {
    // Whether a template of a kind ("boss", "soldier") and name exists.
    using TemplateExists = std::function<bool(std::string_view kind, std::string_view name)>;
    // Whether the sprite files draw a sprite of that name.
    using SpriteExists = std::function<bool(std::string_view name)>;

    // Asked for every bossTemplate ("boss", name) and soldierTemplate ("soldier", name).
    TemplateExists templateExists;
    // Asked for every soldierSprite and upgrade icon; `spriteFiles` names where sprites come from
    // in the fault of one that is missing ("assets/sprites/*.json").
    SpriteExists spriteExists;
    std::string spriteFiles;
    // The card places of the battle's puzzle panel, which cardPlaces must equal, and the layout
    // file that has them; 0: not checked.
    std::size_t battleCardPlaces = 0;
    std::string battleLayoutFile;
};

}  // namespace game
