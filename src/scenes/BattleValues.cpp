/*
 * Reads the battle's tuning values from one JSON document into a flat struct and reports whether
 * they can be used. Read loads the document, walks it section by section with nested callbacks
 * that check each number against its limits, then compares values that depend on one another.
 * Faults are collected through the whole pass rather than ending it at the first, and are handed
 * to the caller together. The sections describing objects are not stored as values here; the
 * document is kept in the struct for them.
 */
#include "scenes/BattleValues.h"

#include "engine/data/JsonNode.h"
#include "engine/data/ShapeFields.h"

namespace scenes {
namespace {
using engine::JsonNode;
using engine::NumberLimits;
using Fields = JsonNode::Fields;

// Shared by the durations below: zero is accepted, a negative number is not.
const NumberLimits kDuration = NumberLimits::AtLeast(0);

// Reads one camera's pose from the section called `name`. The field of view is limited to 1 to
// 170, the same range as the main camera's.
void ReadPose(Fields& f, const char* name, BattleValues::CameraPose& pose) {
    f[name].Object(pose, [](Fields& c, BattleValues::CameraPose& p) {
        engine::OptionalVec3(c, "position", p.position);
        engine::OptionalVec3(c, "rotation", p.rotation);
        c.Optional("fieldOfView").Float(p.fieldOfView, NumberLimits::Between(1, 170));
    });
}

// Reads a point written as an array of exactly three numbers. The shape is tested before any
// element is touched, and the null test comes first in that condition, so [1, 2] or a missing
// value returns early and leaves `out` as it was.
void ReadPoint(const JsonNode& n, engine::Vec3& out) {
    if (!n.Expect(n.Value() && n.Value()->is_array() && n.Value()->size() == 3, "[x, y, z]")) return;
    n.Element(0).Float(out.x);
    n.Element(1).Float(out.y);
    n.Element(2).Float(out.z);
}
}  // namespace

// Returns true only when the document was loaded and no fault was found. After false the members
// may be partly filled, so the values should not be used.
bool BattleValues::Read(const SceneAssets& assets, std::vector<std::string>& errors) {
    std::string error;
    // Kept in members rather than locals, so the document and its path remain available after Read
    // returns.
    document = assets.Document(kFile, error);
    if (!document) {
        errors.push_back(error);
        return false;
    }
    file = assets.DocumentPath(kFile);
    engine::DataFaults faults;
    // The callbacks capture nothing, so the struct is passed down through each level as `v`.
    // Sections that pass on the same `v` fill the one flat struct: moveDuration under "dice" lands
    // in diceMoveDuration, while the one under "panel" lands in panelMoveDuration.
    JsonNode::Root(*document, file, faults).Object(*this, [](Fields& f, BattleValues& v) {
        f["dice"].Object(v, [](Fields& d, BattleValues& v) {
            d["moveDuration"].Float(v.diceMoveDuration, kDuration);
            d["faceSprite"].Text(v.faceSprite, JsonNode::TextRule::NonEmpty);
            // Each number must be a die face, 1 to 6, the same range as specialSlot's diceNumber
            // below.
            d["numbers"].List(v.diceNumbers, [](const JsonNode& n, int& out) { n.Int(out, NumberLimits::Between(1, 6)); }, 1);
            d["poolStartSize"].Int(v.dicePoolStartSize, NumberLimits::AtLeast(0));
            engine::OptionalColor(d, "redColor", v.redColor);
            d.Optional("spotSize").Float(v.traySpotSize, NumberLimits::Above(0));
            d["tray"].List(v.tray, [](const JsonNode& n, TraySpot& s) {
                n.Object(s, [](Fields& t, TraySpot& s) {
                    engine::OptionalVec2(t, "pos", s.pos);
                    t.Optional("tilt").Float(s.tilt);
                });
            }, 1);
        });
        f["cards"].Object(v, [](Fields& c, BattleValues& v) {
            c["foldInterval"].Float(v.foldInterval, kDuration);
            c["foldDuration"].Float(v.foldDuration, kDuration);
            c["places"].List(v.cardPlaces, [](const JsonNode& n, CardPlace& p) {
                n.Object(p, [](Fields& pf, CardPlace& p) {
                    engine::OptionalVec2(pf, "pos", p.pos);
                    // Column and row count from zero. Only the lower bound can be checked here,
                    // because the number of columns depends on worldCard.spawnPoints, which is
                    // read later; the upper bound is tested after the whole document has been
                    // read.
                    pf["column"].Int(p.column, NumberLimits::AtLeast(0));
                    pf["row"].Int(p.row, NumberLimits::AtLeast(0));
                });
            }, 1);
        });
        f["specialSlot"].Object(v, [](Fields& s, BattleValues& v) {
            s["diceNumber"].Int(v.specialDiceNumber, NumberLimits::Between(1, 6));
        });
        f["panel"].Object(v, [](Fields& p, BattleValues& v) { p["moveDuration"].Float(v.panelMoveDuration, kDuration); });
        f["army"].Object(v, [](Fields& a, BattleValues& v) {
            a["soldierCreationDuration"].Float(v.soldierCreationDuration, kDuration);
            a["maxColumnCount"].Int(v.maxColumnCount, NumberLimits::Between(1, 5));
            a["spaceBetweenUnits"].Float(v.spaceBetweenUnits, NumberLimits::Above(0));
        });
        f["worldCard"].Object(v, [](Fields& w, BattleValues& v) {
            w["moveDuration"].Float(v.worldCardMoveDuration, kDuration);
            w["poolStartSize"].Int(v.worldCardPoolStartSize, NumberLimits::AtLeast(0));
            w["spawnPoints"].List(v.worldCardSpawnPoints, ReadPoint, 1);
            // This section is filled into its own Effect struct, so the callback takes `x` instead
            // of the BattleValues.
            w.Optional("effect").Object(v.creationEffect, [](Fields& e, Effect& x) {
                e.Optional("maxParticles").Int(x.maxParticles, NumberLimits::AtLeast(1));
                e.Optional("burst").Int(x.burst, NumberLimits::AtLeast(0));
                e.Optional("rate").Float(x.rate, NumberLimits::AtLeast(0));
                e.Optional("speed").Float(x.speed, NumberLimits::AtLeast(0));
                e.Optional("spreadAngle").Float(x.spreadAngle, NumberLimits::Between(0, 180));
                e.Optional("emitRadius").Float(x.emitRadius, NumberLimits::AtLeast(0));
                engine::OptionalVec3(e, "gravity", x.gravity);
                engine::OptionalColor(e, "startColor", x.startColor);
                engine::OptionalColor(e, "endColor", x.endColor);
            });
        });
        f["cameras"].Object(v, [](Fields& c, BattleValues& v) {
            c["main"].Object(v, [](Fields& m, BattleValues& v) {
                m.Optional("fieldOfView").Float(v.mainFieldOfView, NumberLimits::Between(1, 170));
                engine::OptionalColor(m, "background", v.background);
                m.Optional("blendDuration").Float(v.blendDuration, kDuration);
            });
            ReadPose(c, "puzzle", v.puzzleCamera);
            ReadPose(c, "battle", v.battleCamera);
            c.Optional("shake").Object(v, [](Fields& k, BattleValues& v) {
                k.Optional("duration").Float(v.shakeDuration, kDuration);
                k.Optional("amplitude").Float(v.shakeAmplitude, NumberLimits::AtLeast(0));
            });
        });
        f["world"].Each([](const JsonNode&) {});  // read into objects by the builder
        f["king"].Object(v, [](Fields& k, BattleValues& v) {
            engine::OptionalVec3(k, "position", v.kingPosition);
            // Visited with a callback that does nothing, so the shapes are not stored by this
            // pass; worldCardLook below is treated the same way.
            k["shapes"].Each([](const JsonNode&) {});
        });
        f["worldCardLook"].Each([](const JsonNode&) {});
        f["enemies"].Object(v, [](Fields& e, BattleValues& v) {
            // The three positions have no limits of their own; the two borders are compared with
            // each other once everything is read.
            e["spawnPoint_Z"].Int(v.spawnPoint_Z);
            e["leftBorder_X"].Int(v.leftBorder_X);
            e["rightBorder_X"].Int(v.rightBorder_X);
            e["poolStartSize"].Int(v.monsterPoolStartSize, NumberLimits::AtLeast(0));
        });
        f["projectiles"].Object(v, [](Fields& p, BattleValues& v) {
            p["poolStartSize"].Int(v.projectilePoolStartSize, NumberLimits::AtLeast(0));
        });
    });
    // Checks between values wait until here because each needs two of them. Borders of 4 and 3 are
    // a fault, while 3 and 3 pass. For the columns, three spawn points allow 0 to 2, so a card
    // place in column 3 is a fault.
    if (leftBorder_X > rightBorder_X)
        faults.Add(file, "enemies.leftBorder_X",
                   "is " + std::to_string(leftBorder_X) + ", right of enemies.rightBorder_X (" +
                       std::to_string(rightBorder_X) + ")");
    // Every card column needs its world card's starting point.
    for (size_t i = 0; i < cardPlaces.size(); ++i)
        if (cardPlaces[i].column >= static_cast<int>(worldCardSpawnPoints.size()))
            faults.Add(file, "cards.places[" + std::to_string(i) + "].column",
                       "is " + std::to_string(cardPlaces[i].column) + ", but worldCard.spawnPoints has " +
                           std::to_string(worldCardSpawnPoints.size()) + " columns");
    errors.insert(errors.end(), faults.Messages().begin(), faults.Messages().end());
    // Judged by this read's own faults and not by `errors`, which may already hold messages from
    // elsewhere.
    return faults.Messages().empty();
}

}  // namespace scenes
