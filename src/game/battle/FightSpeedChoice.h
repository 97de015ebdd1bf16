// The player's choice of how fast fights run: normal (1) or double (2) speed, stored as the
// preference "FightSpeed" and taken by every later fight. A run may be started with a speed in its
// place (--fight-speed): it stands for the stored choice, without being stored, until the player
// chooses in a battle. A stored value other than 1 or 2 (a damaged store) reads as normal speed and
// is said once on stderr; the store keeps it until the player chooses.
#pragma once

namespace engine {
class Preferences;
}

namespace game {

class FightSpeedChoice {
public:
    static constexpr const char* kKey = "FightSpeed";
    static constexpr int kNormal = 1;
    static constexpr int kDouble = 2;

    // The speed fights run at now: the run's, or the stored choice.
    static int Current(const engine::Preferences& prefs);
    // Stores the player's choice (1 or 2); the run's own speed gives way to it.
    static void Choose(engine::Preferences& prefs, int speed);
    // The run's speed in place of the stored choice (1 or 2); 0 for none.
    static void SetForRun(int speed);

private:
    static int runSpeed_;
    static bool reportedOddValue_;
};

}  // namespace game
