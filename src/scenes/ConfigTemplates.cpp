// The configuration checked against what the scenes build and draw (see ConfigTemplates.h).
#include "scenes/ConfigTemplates.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/data/EnumNames.h"
#include "engine/scene/Layout.h"
#include "scenes/BattleValues.h"
#include "scenes/EnemyTemplateBuilder.h"
#include "scenes/KingBuilder.h"
#include "scenes/ProjectileTemplateBuilder.h"
#include "scenes/SoldierTemplateBuilder.h"

namespace scenes {
namespace {

constexpr const char* kSpriteFolder = "sprites";

// The names of the sprites that the sprite files (sprites/*.json) draw; a file that cannot be read
// is a fault, as the pictures it holds would be missing.
std::set<std::string> SpriteNames(const SceneAssets& assets, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    // The error code keeps a folder that cannot be opened from throwing here; the loop is then
    // empty and no names are collected.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(assets.DocumentPath(kSpriteFolder), ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the faults in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    std::set<std::string> names;
    for (const auto& file : files) {
        nlohmann::json document;
        std::string error;
        if (!engine::Layout::LoadFile(file.string(), document, error)) {
            errors.push_back(error);
            continue;
        }
        // find is called on an object only. For other documents the end iterator is a placeholder,
        // and the test below checks is_object first, so it is not dereferenced.
        const auto sprites = document.is_object() ? document.find("sprites") : document.end();
        if (!document.is_object() || sprites == document.end() || !sprites->is_object()) {
            errors.push_back(file.string() + ": sprites: must be an object of sprite names to lists of parts");
            continue;
        }
        // Names from all files go into one set, so a sprite found in two files counts once.
        for (auto it = sprites->begin(); it != sprites->end(); ++it) names.insert(it.key());
    }
    return names;
}

}  // namespace

game::GameConfigLoader::Options ConfigOptions(const SceneAssets& assets, std::vector<std::string>& errors) {
    game::GameConfigLoader::Options options;
    // The callbacks below are called after this function has returned, so they share ownership of
    // the name sets; capturing these locals by reference would leave them dangling.
    auto soldiers = std::make_shared<std::set<std::string>>(SoldierTemplateNames(assets, errors));
    auto bosses = std::make_shared<std::set<std::string>>(BossTemplateNames(assets, errors));
    options.templateExists = [soldiers, bosses](std::string_view kind, std::string_view name) {
        if (kind == game::GameConfigLoader::SoldierTemplateKind) return soldiers->count(std::string(name)) != 0;
        if (kind == game::GameConfigLoader::BossTemplateKind) return bosses->count(std::string(name)) != 0;
        // Kinds other than soldier and boss are not judged here and pass as existing.
        return true;
    };
    auto sprites = std::make_shared<std::set<std::string>>(SpriteNames(assets, errors));
    options.spriteExists = [sprites](std::string_view name) { return sprites->count(std::string(name)) != 0; };
    options.spriteFiles = assets.DocumentPath(kSpriteFolder) + "/*.json";
    // The battle layout's own faults are reported where the battle is built.
    BattleValues battle;
    std::vector<std::string> ignored;
    // When the battle file has faults, the card place count and file name keep their defaults, so
    // a half-read layout is not used to judge LevelData.
    if (battle.Read(assets, ignored)) {
        options.battleCardPlaces = battle.cardPlaces.size();
        options.battleLayoutFile = battle.file;
    }
    return options;
}

void CheckConfigTemplates(const game::GameConfig& config, const std::string& configDir, const SceneAssets& assets,
                          std::vector<std::string>& errors) {
    std::vector<std::string> ignored;  // the template files' own faults are reported by ConfigOptions
    const std::set<game::EnemyMonsterType> monsters = MonsterTemplateKinds(assets, ignored);
    const std::string monstersFile = assets.DocumentPath("templates/Monsters.json");
    for (const auto& [name, waves] : config.enemyWaveData) {
        if (!waves) continue;
        const std::string file = configDir + "/EnemyWaveData/" + name + ".json";
        // Adds a fault for each place that uses a missing kind, so one kind used in three places
        // gives three faults. The path shows the place: the second enemy of the first wave is
        // waves[0].waveEnemies[1].enemyType.
        auto need = [&](game::EnemyMonsterType type, const std::string& path) {
            if (!monsters.count(type))
                errors.push_back(file + ": " + path + ": " + std::string(engine::EnumName(type)) +
                                 " has no monster template in " + monstersFile);
        };
        for (std::size_t i = 0; i < waves->enemyTypes.size(); ++i)
            need(waves->enemyTypes[i], "enemyTypes[" + std::to_string(i) + "]");
        for (std::size_t w = 0; w < waves->waves.size(); ++w)
            for (std::size_t e = 0; e < waves->waves[w].waveEnemies.size(); ++e)
                need(waves->waves[w].waveEnemies[e].enemyType,
                     "waves[" + std::to_string(w) + "].waveEnemies[" + std::to_string(e) + "].enemyType");
    }

    // Maps a soldier template's name to the projectile kind it fires; the kind is empty for a
    // template that fires none.
    const auto fired = SoldierProjectileKinds(assets, ignored);
    const std::set<game::LongRangeWeaponType> projectiles = ProjectileTemplateKinds(assets, errors);
    // The King's file is needed whatever the configuration (its faults are its own).
    const std::string soldiersFile = assets.DocumentPath("templates/Soldiers.json");
    // Projectile kinds already faulted, so that two soldiers firing the same missing kind give one
    // fault, which names the first of them.
    std::set<game::LongRangeWeaponType> reported;
    for (std::size_t i = 0; i < config.soldierData.soldiers.size(); ++i) {
        const std::string& name = config.soldierData.soldiers[i].soldierTemplate;
        auto it = fired.find(name);
        // The order matters: the kind is dereferenced only after the test that there is one, and
        // it enters `reported` only once it is known to have no template. A soldier name without a
        // template is passed over here, as the loader asks about those names through
        // templateExists.
        if (it == fired.end() || !it->second || projectiles.count(*it->second) || !reported.insert(*it->second).second)
            continue;
        errors.push_back(soldiersFile + ": soldiers." + name + ".weapon.type: " +
                         std::string(engine::EnumName(*it->second)) + " has no projectile template in " +
                         assets.DocumentPath("templates/Projectiles.json") + " (SoldierData uses " + name + ")");
    }

    // The answer is not needed, only the faults it adds.
    KingTemplateExists(assets, errors);
}

}  // namespace scenes
