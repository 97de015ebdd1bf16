/*
 * Reads the playfield file, finds the objects it names in the scene already built, and fills a
 * Playfield with them. The countries' plain colours are copied in at once, while the ground mesh
 * and the scenery are left to a Dresser stored in the Playfield, which builds them when called
 * with a country index.
 */
#include "scenes/PlayfieldBuilder.h"

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/battle/Playfield.h"
#include "scenes/FieldTerrain.h"
#include "scenes/PlayfieldFile.h"
#include "scenes/SceneryLayout.h"
#include "scenes/SceneryMesh.h"

namespace scenes {
namespace {
// The dressed look of a country's field, built from the file's data when the battle is created.
struct Dresser {
    // Shared ownership keeps the file's data alive after BuildPlayfield has returned; the lanes
    // are held by value for the same reason.
    std::shared_ptr<const PlayfieldFile> file;
    FieldLanes lanes;

    std::optional<game::Playfield::FieldLook> operator()(int countryIndex) const {
        const PlayfieldFile::Country* country = file->Find(countryIndex);
        // An unknown country and one without a "field" both give no look.
        if (!country || !country->field) return std::nullopt;
        const FieldDressing::Field& field = *country->field;
        // One terrain serves both the ground mesh and the scenery, so the two are built on the
        // same ground.
        const FieldTerrain terrain(field, country->info.groundMaterial, lanes, countryIndex);
        game::Playfield::FieldLook look;
        look.ground = terrain.BuildMesh();
        look.scenery =
            SceneryMesh::Build(SceneryLayout::Place(file->dressing, field, lanes, countryIndex), field, terrain);
        look.haze = field.haze;
        return look;
    }
};
}  // namespace

void BuildPlayfield(engine::Scene& scene, const SceneAssets& assets, const FieldLanes& lanes,
                    std::vector<std::string>& errors) {
    auto data = std::make_shared<PlayfieldFile>();
    if (!data->Read(assets, lanes, errors)) return;
    const std::string& file = data->path;
    auto find = [&](const std::string& name, const char* field) -> engine::GameObject* {
        engine::GameObject* o = scene.Find(name);
        if (!o)
            errors.push_back(file + ": " + field + ": \"" + name +
                             "\" is no object of the battlefield (Battle.json's \"world\" list)");
        return o;
    };
    engine::GameObject* ground = find(data->ground, "ground");
    engine::GameObject* parent = find(data->mountainsParent, "mountainsParent");
    // Both names are looked up before this test, so one run reports both. A missing mountain, by
    // contrast, is reported and skipped.
    if (!ground || !parent) return;
    // The mountains are built as scenery of their own; they stand under their parent unmoved.
    for (const std::string& name : data->mountains)
        if (engine::GameObject* mountain = find(name, "mountains"))
            mountain->transform().SetParent(&parent->transform(), true);

    auto& playfield = scene.CreateObject("Playfield").AddComponent<game::Playfield>();
    playfield.planeMeshRenderer = ground->GetComponent<engine::MeshRenderer>();
    // A ground without a mesh is a fault, but the Playfield is still completed.
    if (!playfield.planeMeshRenderer)
        errors.push_back(file + ": ground: \"" + data->ground + "\" has no mesh to colour");
    playfield.mountainsParent = parent;
    for (const PlayfieldFile::Country& c : data->countries) playfield.countryInfos.push_back(c.info);
    playfield.sceneryMeshRenderer = &scene.CreateObject("FieldScenery").AddComponent<engine::MeshRenderer>();
    // A missing camera adds no fault here, so it has to be built before this runs to be wired.
    if (engine::GameObject* camera = scene.Find("Main Camera"))
        playfield.mainCamera = camera->GetComponent<engine::Camera>();
    playfield.dresser = Dresser{data, lanes};
}

}  // namespace scenes
