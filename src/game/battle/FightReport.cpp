// The fight's tally of blows (see FightReport.h).
#include "game/battle/FightReport.h"

#include "engine/core/GameObject.h"
#include "engine/data/EnumNames.h"
#include "engine/services/JsonRecord.h"
#include "game/army/I_Soldier.h"
#include "game/enemies/EnemyUnit.h"

namespace game {

FightReport::Blow* FightReport::Blow::current_ = nullptr;

// With no flag passed in, the blow uses its own, and landed_ then points into this very object.
// That is why a Blow must not be copied; the functions returning one build it directly in the
// caller's place.
FightReport::Blow::Blow(Tally* tally, bool* landed)
    : tally_(tally), landed_(landed ? landed : &ownLanded_), previous_(current_) {
    current_ = this;
}

// Closing gives the place back to the blow that was open before, so nested blows must close in
// reverse order, as scoped locals do.
FightReport::Blow::~Blow() {
    if (current_ == this) current_ = previous_;
}

// Only the first hit counts as landed, while damage adds up at each one: three hits of 10 give
// landed 1 and damage 30.
void FightReport::Blow::Hit(float damage) {
    Blow* blow = current_;
    if (!blow || !blow->tally_) return;
    if (!*blow->landed_) {
        *blow->landed_ = true;
        ++blow->tally_->landed;
    }
    blow->tally_->damage += damage;
}

void FightReport::Blow::Kill() {
    if (Blow* blow = current_; blow && blow->tally_) ++blow->tally_->kills;
}

// Climbs from the weapon through its parents and stops at the nearest object with a soldier or
// enemy component. The kind stays empty if the root is passed without a match.
FightReport::Striker FightReport::StrikerOf(const engine::GameObject& weapon) {
    for (const engine::GameObject* o = &weapon; o; o = o->Parent())
        for (const auto& c : o->Components()) {
            if (const auto* soldier = dynamic_cast<const I_Soldier*>(c.get()))
                return {Side::Soldiers, std::string(engine::EnumName(soldier->GetSoldierType()))};
            if (const auto* enemy = dynamic_cast<const EnemyUnit*>(c.get())) return {Side::Enemies, enemy->TraceName()};
        }
    return {};
}

// A kind's first use creates its tally at zero. Map entries keep their address as others are
// added, so a Blow can hold a pointer to one.
FightReport::Tally& FightReport::TallyOf(const Striker& striker) {
    return (striker.side == Side::Enemies ? enemies_ : soldiers_)[striker.kind];
}

FightReport::Blow FightReport::Strike(FightReport* report, const engine::GameObject& weapon) {
    if (!report) return Blow(nullptr, nullptr);
    const Striker striker = StrikerOf(weapon);
    if (striker.kind.empty()) return Blow(nullptr, nullptr);
    Tally& tally = report->TallyOf(striker);
    // Counted before any damage, so a blow that hits nothing still is a strike.
    ++tally.strikes;
    return Blow(&tally, nullptr);
}

FightReport::Blow FightReport::Landing(FightReport* report, const engine::GameObject& projectile) {
    if (!report) return Blow(nullptr, nullptr);
    const auto found = report->projectiles_.find(&projectile);
    if (found == report->projectiles_.end()) return Blow(nullptr, nullptr);
    // The landed flag lives in the projectile's entry, which stays after a hit; later hits of the
    // same flight share it and add only damage and kills.
    return Blow(&report->TallyOf(found->second.by), &found->second.landed);
}

void FightReport::Launched(const engine::GameObject& weapon, const engine::GameObject& projectile) {
    Striker striker = StrikerOf(weapon);
    if (striker.kind.empty()) {
        // Entries are keyed by address, so an old one for the same object must not credit its
        // former striker.
        projectiles_.erase(&projectile);  // a launch of no unit's: its hits count for nobody
        return;
    }
    ++TallyOf(striker).strikes;
    // Overwrites any earlier entry, so a projectile object launched again can land again. The
    // strike is counted above because the striker is moved from here.
    projectiles_[&projectile] = {std::move(striker), false};
}

// Call this with no blow open, since an open one points into these maps. Projectiles still flying
// from the last fight are forgotten, and their hits count for nobody.
void FightReport::Start(bool boss) {
    boss_ = boss;
    enemies_.clear();
    soldiers_.clear();
    projectiles_.clear();
}

// Kinds come out in name order, and only those that have an entry. Damage is summed as double and
// narrowed to float here.
engine::Trace::Fields FightReport::Fields() const {
    auto side = [](const std::map<std::string, Tally>& tallies) {
        engine::Trace::Fields out = engine::Trace::Fields::object();
        for (const auto& [kind, t] : tallies)
            out[kind] = {{"strikes", t.strikes},
                         {"landed", t.landed},
                         {"damage", engine::json::Float(static_cast<float>(t.damage))},
                         {"kills", t.kills}};
        return out;
    };
    return {{"boss", boss_}, {"enemies", side(enemies_)}, {"soldiers", side(soldiers_)}};
}

}  // namespace game
