/*
 * Reads the King's entry into a plain record, then turns it into a scene object whose health,
 * animation and King components are linked to one another. The build and the configuration check
 * share ReadKingFile, so both judge the entry by the same limits, but the check only resolves the
 * look and creates no object. The catalogue stays with the entry because the look is resolved
 * against it after the reading is over.
 */
#include "scenes/KingBuilder.h"

#include "game/army/SoldierAnimation.h"
#include "game/army/SoldierHealth.h"
#include "scenes/FigureCatalogue.h"
#include "scenes/TemplateKit.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

constexpr const char* kKingFile = "templates/King.json";
const std::vector<std::string> kSoundRoles = {};  // the King's fall is heard through the battle's defeat sound

struct KingEntry {
    UnitEntry unit;
    float healthAmount = 400, armourAmount = 50;
    // Set when "king" is a JSON object, a separate question from whether the file could be read.
    bool present = false;
};

struct KingFile {
    FigureCatalogue catalogue;
    KingEntry king;
    bool read = false;
};

KingFile ReadKingFile(const SceneAssets& assets, std::vector<std::string>& errors) {
    KingFile file;
    file.read = file.catalogue.Read(assets, kKingFile,
                                    {{"king", [&](const JsonNode& n) {
                                          file.king.unit.look.path = n.Path();
                                          file.king.present = n.Value() && n.Value()->is_object();
                                          n.Object(file.king, [](Fields& f, KingEntry& k) {
                                              ReadUnit(f, k.unit, kSoundRoles);
                                              // Health has to be above 0, while an armour of 0 is
                                              // allowed.
                                              f["healthAmount"].Float(k.healthAmount, NumberLimits::Above(0));
                                              f["armourAmount"].Float(k.armourAmount, NumberLimits::AtLeast(0));
                                          });
                                      }}},
                                    errors);
    return file;
}
}  // namespace

game::King* BuildKing(engine::Scene& scene, engine::Vec3 position, const SceneAssets& assets,
                      std::vector<std::string>& errors) {
    KingFile file = ReadKingFile(assets, errors);
    // Both tests come before CreateObject, so a missing King leaves no half-built object in the
    // scene.
    if (!file.read || !file.king.present) {
        file.catalogue.Report(errors);
        return nullptr;
    }
    TemplateKit kit(assets);
    engine::GameObject& root = scene.CreateObject("King");
    root.transform().SetPosition(position);
    TemplateKit::Unit u = kit.BuildUnit(scene, root, file.catalogue, file.king.unit, "King", errors);
    auto& health = root.AddComponent<game::SoldierHealth>();
    // Current and base amounts start equal: an entry of 400 begins at 400 of 400.
    health.baseHealthAmount = health.currentHealthAmount = file.king.healthAmount;
    health.baseArmourAmount = health.currentArmourAmount = file.king.armourAmount;
    health.healthBar = u.bars.health;
    health.armourBar = u.bars.armour;
    health.hitFlash = u.hitFlash;
    auto& animation = root.AddComponent<game::SoldierAnimation>();
    animation.animator = u.animator;
    auto& king = root.AddComponent<game::King>();
    king.soldierHealth = &health;
    king.kingAnimation = &animation;
    file.catalogue.Report(errors);
    return &king;
}

bool KingTemplateExists(const SceneAssets& assets, std::vector<std::string>& errors) {
    KingFile file = ReadKingFile(assets, errors);
    // The resolved figure is dropped; the call is made for the faults it leaves in the catalogue,
    // so Report has to follow it.
    if (file.king.present) file.catalogue.Resolve(file.king.unit.look);
    file.catalogue.Report(errors);
    return file.read && file.king.present;  // a file without the entry is reported as missing it
}

}  // namespace scenes
