// Reading assets/scenes/Playfield.json (see PlayfieldFile.h).
#include "scenes/PlayfieldFile.h"

#include "engine/data/DataFaults.h"
#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"
#include "scenes/FieldDressingCheck.h"

namespace scenes {

bool PlayfieldFile::Read(const SceneAssets& assets, const FieldLanes& lanes, std::vector<std::string>& errors) {
    std::string error;
    const nlohmann::json* document = assets.Document(kFile, error);
    if (!document) {
        errors.push_back(error);
        return false;
    }
    // Set first because the parsing and the dressing check are both given it for their messages.
    path = assets.DocumentPath(kFile);
    using engine::JsonNode;
    // Faults are gathered in a list of this call's own, so the result does not depend on what
    // `errors` already held.
    engine::DataFaults faults;
    JsonNode::Root(*document, path, faults).Object(*this, [](JsonNode::Fields& f, PlayfieldFile& d) {
        f["ground"].Text(d.ground, JsonNode::TextRule::NonEmpty);
        f["mountainsParent"].Text(d.mountainsParent, JsonNode::TextRule::NonEmpty);
        f["mountains"].List(d.mountains,
                            [](const JsonNode& e, std::string& name) { e.Text(name, JsonNode::TextRule::NonEmpty); });
        d.dressing.ReadKinds(f.Optional("propKinds"));
        f["countries"].List(d.countries, [](const JsonNode& e, Country& country) {
            e.Object(country, [](JsonNode::Fields& c, Country& en) {
                game::Playfield::CountryInfo& i = en.info;
                c["countryIndex"].Int(i.countryIndex);
                engine::OptionalColor(c, "ground", i.groundMaterial);
                engine::OptionalColor(c, "mountain", i.mountainMaterial);
                // A country with colours alone keeps `field` empty, which is how users of the
                // entry tell that it has no dressing.
                if (const JsonNode field = c.Optional("field"); field.IsPresent())
                    FieldDressing::ReadField(field, en.field.emplace());
            });
        });
    });
    // Runs after the whole document is read, because a field is checked against the prop kinds as
    // well as the lanes. It also runs when the reading had faults, so one pass shows both sorts.
    for (const Country& c : countries)
        if (c.field) FieldDressingCheck::Check(dressing, *c.field, lanes, path, faults);
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    return faults.Empty();
}

// The loop has no early exit, so the last match wins: with index 2 at positions 0 and 3, the entry
// at 3 is returned. The pointer leads into `countries` and holds only while that list is
// unchanged.
const PlayfieldFile::Country* PlayfieldFile::Find(int countryIndex) const {
    const Country* found = nullptr;
    for (const Country& c : countries)
        if (c.info.countryIndex == countryIndex) found = &c;
    return found;
}

}  // namespace scenes
