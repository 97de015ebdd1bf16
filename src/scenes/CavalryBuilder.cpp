/*
 * Turns the cavalry file's point list into scene objects for the army manager. ReadHorsePathPoints
 * only parses and touches no scene; BuildHorsePathPoints calls it, then creates one child object
 * per point under a common holder and appends them to the army's list in file order.
 */
#include "scenes/CavalryBuilder.h"

#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "game/army/PlayerArmyManager.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
constexpr const char* kCavalryFile = "scenes/Cavalry.json";
}

std::vector<engine::Vec3> ReadHorsePathPoints(const SceneAssets& assets, std::vector<std::string>& errors) {
    std::vector<engine::Vec3> points;
    std::string error;
    const nlohmann::json* document = assets.Document(kCavalryFile, error);
    if (!document) {
        errors.push_back(error);
        return points;
    }
    engine::DataFaults faults;
    engine::JsonNode::Root(*document, assets.DocumentPath(kCavalryFile), faults)
        .Object(points, [](engine::JsonNode::Fields& f, std::vector<engine::Vec3>& out) {
            f["horsePathPoints"].List(out, [](const engine::JsonNode& n, engine::Vec3& p) {
                // Value() may be null, so it is tested before the array check and the size. An
                // entry such as [1, 2] is faulted before any coordinate is read.
                if (!n.Expect(n.Value() && n.Value()->is_array() && n.Value()->size() == 3, "[x, y, z]")) return;
                n.Element(0).Float(p.x);
                n.Element(1).Float(p.y);
                n.Element(2).Float(p.z);
            }, 1);
        });
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return points;
}

void BuildHorsePathPoints(engine::Scene& scene, const SceneAssets& assets, game::PlayerArmyManager& army,
                          std::vector<std::string>& errors) {
    std::string error;
    // Returns before the holder is made, and before ReadHorsePathPoints could report the same
    // missing document a second time.
    if (!assets.Document(kCavalryFile, error)) {
        errors.push_back(error);
        return;
    }
    const std::vector<engine::Vec3> points = ReadHorsePathPoints(assets, errors);
    auto& holder = scene.CreateObject("HorsePathPoints");
    for (size_t i = 0; i < points.size(); ++i) {
        auto& point = scene.CreateObject("Point" + std::to_string(i), &holder);
        point.transform().SetPosition(points[i]);
        army.horsePathPoints.emplace_back(point);
    }
}

}  // namespace scenes
