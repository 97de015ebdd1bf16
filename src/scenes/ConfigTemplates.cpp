#include "scenes/ConfigTemplates.h"

#include "scenes/SoldierTemplateBuilder.h"

namespace scenes {

game::GameConfigLoader::Options ConfigOptions(const SceneAssets& assets, std::vector<std::string>& errors) {
    game::GameConfigLoader::Options options;
    auto soldiers = std::make_shared<std::set<std::string>>(SoldierTemplateNames(assets, errors));
    options.templateExists = [soldiers](std::string_view kind, std::string_view name) {
        if (kind == game::GameConfigLoader::SoldierTemplateKind) return soldiers->count(std::string(name)) != 0;
        return true;
    };
    return options;
}

}  // namespace scenes
