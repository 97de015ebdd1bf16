// The game's own player: it reads the game's state to decide and acts only through the pointer,
// as a finger would (a press, moves over several frames, a release), in the frame's input step.
// It plays a campaign: in the main menu it continues a saved battle, closes the tutorial's
// messages after reading them, buys the next upgrade whenever the money allows, presses Play and
// then Battle; in a battle's puzzle turn it rolls, drops dice where the strategy says, and ends the
// turn; when the battle is over it presses the end panel's button; and so on, battle after battle,
// until the last country is conquered. Strategies:
//   good      fills the most valuable cards it can, uses the 5+ slot when a high die is spare,
//             parks a die no card can use in the dice store and uses it in a later turn,
//             and sends its horses out early in every fight
//   careless  rolls and ends every turn without placing a die
//   greedy    completes the dealt cards in dealing order, the first it can first, never stores a
//             die and never uses the 5+ slot; it sends its horses out as the good bot does
// It waits for what a player waits for: the cards to land, the dice to arrive, a used die's slot to
// finish, the panel to come up. It never presses the speed or pause buttons (a run's fight speed is
// --fight-speed), and while the game is paused it does nothing.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/input/PointerInput.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace game {
class GameManager;
}

namespace bot {

class AutoplayBot {
public:
    enum class Strategy { Good, Careless, Greedy };

    AutoplayBot(engine::Runtime& runtime, Strategy strategy);
    // Plays in the runtime's input step for as long as the returned bot is held.
    static std::shared_ptr<AutoplayBot> Start(engine::Runtime& runtime, Strategy strategy);
    static bool ParseStrategy(const std::string& name, Strategy& out);

    // Feeds this frame's pointer event, or decides the next gesture.
    void Step();

private:
    void Decide();
    void DecideMenu();
    // Each acts (a tap, or a moment's look) and returns true, or returns false without acting.
    bool TapIfShown(const char* path, double wait);
    bool CloseHint();
    bool BuyUpgrade();
    // Taps the next horse that can be sent out (during a fight).
    bool SendHorses(game::GameManager& hub);
    void DecideBattle(game::GameManager& hub);
    bool PlayDrop(game::GameManager& hub);
    void Tap(const engine::GameObject& element);
    void Drag(const engine::GameObject& from, const engine::GameObject& to);
    void Wait(double seconds);

    engine::Runtime& runtime_;
    Strategy strategy_;
    std::deque<engine::PointerInput> gesture_;  // one event a frame
    double readyAt_ = 0;
    std::string scene_;
    bool endPanelSeen_ = false;
    bool hintSeen_ = false;
    bool campaignOver_ = false;
};

}  // namespace bot
