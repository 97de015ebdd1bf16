// What the blows of one fight did, counted for the "fight_report" trace line written when the fight
// ends (or the King falls): for each kind on each side (a soldier kind or a monster kind by its
// trace name, the boss by its template name) the strikes its weapons made, how many of them
// landed, the damage they dealt and the units they killed (the King among them).
//
// A strike is a weapon's strike event: a melee blade's blow, or a projectile launched (it counts
// when it leaves the bow; its hit comes later). A strike has landed once it damaged something; a
// blow that falls on nothing, or on the King while he takes no blows, has not. A boss's blow that
// hurts three soldiers is one strike landed, with the damage of the three hits and the kills among
// them; a permanent arrow that flies through several monsters lands once.
//
// The weapons open a Blow around the damage they deal; the health code says what it took from the
// open blow (Blow::Hit, Blow::Kill), so a blow counts only what truly reached a unit. The counts
// start from zero at each fight's start. The hub hands the report out only while the trace is
// written (GameManager::TracedFightReport): with the trace off a weapon opens an empty blow and
// nothing is counted.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/services/Trace.h"

namespace engine {
class GameObject;
}

namespace game {

class FightReport {
public:
    struct Tally {
        int strikes = 0;
        int landed = 0;
        double damage = 0;
        int kills = 0;
    };
    enum class Side { Enemies, Soldiers };

    // One blow being dealt. Blows do not overlap in time (the game has one thread); one opened
    // while another is open counts in its place until it closes.
    class Blow {
    public:
        Blow(const Blow&) = delete;
        Blow& operator=(const Blow&) = delete;
        ~Blow();

        // The health code: a unit took `damage` from the blow being dealt (nothing without one).
        static void Hit(float damage);
        // The blow being dealt killed the unit it hit.
        static void Kill();

    private:
        friend class FightReport;
        Blow(Tally* tally, bool* landed);

        Tally* tally_;
        bool* landed_;
        bool ownLanded_ = false;
        Blow* previous_;
        static Blow* current_;
    };

    // A melee weapon's strike, counted for the unit that holds `weapon` (an object of the unit or
    // one of its parts); the blow is empty without a report or a holder.
    [[nodiscard]] static Blow Strike(FightReport* report, const engine::GameObject& weapon);
    // A projectile's hit, counted for the strike that launched it; empty when its launch was not
    // counted in this fight.
    [[nodiscard]] static Blow Landing(FightReport* report, const engine::GameObject& projectile);

    // `weapon` of a unit launched `projectile`: one strike of the unit's kind.
    void Launched(const engine::GameObject& weapon, const engine::GameObject& projectile);

    // A fight starts: every count starts from zero.
    void Start(bool boss);
    bool IsBossFight() const { return boss_; }
    const std::map<std::string, Tally>& Of(Side side) const { return side == Side::Enemies ? enemies_ : soldiers_; }
    // The line's fields: "boss", "enemies" and "soldiers".
    engine::Trace::Fields Fields() const;

private:
    struct Striker {
        Side side = Side::Soldiers;
        std::string kind;  // empty: no unit holds the weapon
    };
    struct InFlight {
        Striker by;
        bool landed = false;
    };
    static Striker StrikerOf(const engine::GameObject& weapon);
    Tally& TallyOf(const Striker& striker);

    bool boss_ = false;
    std::map<std::string, Tally> enemies_;
    std::map<std::string, Tally> soldiers_;
    std::unordered_map<const engine::GameObject*, InFlight> projectiles_;
};

}  // namespace game
