#include "scenes/PlayfieldBuilder.h"

#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battle/Playfield.h"
#include "scenes/SceneAssets.h"

namespace scenes {
namespace {
constexpr const char* kPlayfieldFile = "scenes/Playfield.json";

// What the file names: the scenery objects (built from Battle.json's "world" list) and the
// materials of every country.
struct PlayfieldData {
    std::string ground;
    std::string mountainsParent;
    std::vector<std::string> mountains;
    std::vector<game::Playfield::CountryInfo> countries;
};

bool Read(const nlohmann::json& document, const std::string& file, PlayfieldData& data, engine::DataFaults& faults) {
    using engine::JsonNode;
    return JsonNode::Root(document, file, faults).Object(data, [](JsonNode::Fields& f, PlayfieldData& d) {
        f["ground"].Text(d.ground, JsonNode::TextRule::NonEmpty);
        f["mountainsParent"].Text(d.mountainsParent, JsonNode::TextRule::NonEmpty);
        f["mountains"].List(d.mountains, [](const JsonNode& e, std::string& name) {
            e.Text(name, JsonNode::TextRule::NonEmpty);
        });
        f["countries"].List(d.countries, [](const JsonNode& e, game::Playfield::CountryInfo& info) {
            e.Object(info, [](JsonNode::Fields& c, game::Playfield::CountryInfo& i) {
                c["countryIndex"].Int(i.countryIndex);
                engine::OptionalColor(c, "ground", i.groundMaterial);
                engine::OptionalColor(c, "mountain", i.mountainMaterial);
            });
        });
    });
}
}  // namespace

void BuildPlayfield(engine::Scene& scene, const SceneAssets& assets, std::vector<std::string>& errors) {
    std::string error;
    const nlohmann::json* document = assets.Document(kPlayfieldFile, error);
    if (!document) {
        errors.push_back(error);
        return;
    }
    const std::string file = assets.DocumentPath(kPlayfieldFile);
    engine::DataFaults faults;
    PlayfieldData data;
    Read(*document, file, data, faults);
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    if (!faults.Messages().empty()) return;

    auto find = [&](const std::string& name, const char* field) -> engine::GameObject* {
        engine::GameObject* o = scene.Find(name);
        if (!o) errors.push_back(file + ": " + field + ": \"" + name + "\" is no object of the battlefield (Battle.json's \"world\" list)");
        return o;
    };
    engine::GameObject* ground = find(data.ground, "ground");
    engine::GameObject* parent = find(data.mountainsParent, "mountainsParent");
    if (!ground || !parent) return;
    // The mountains are built as scenery of their own; they stand under their parent unmoved.
    for (const std::string& name : data.mountains)
        if (engine::GameObject* mountain = find(name, "mountains")) mountain->transform().SetParent(&parent->transform(), true);

    auto& playfield = scene.CreateObject("Playfield").AddComponent<game::Playfield>();
    playfield.planeMeshRenderer = ground->GetComponent<engine::MeshRenderer>();
    if (!playfield.planeMeshRenderer) errors.push_back(file + ": ground: \"" + data.ground + "\" has no mesh to colour");
    playfield.mountainsParent = parent;
    playfield.countryInfos = std::move(data.countries);
}

}  // namespace scenes
