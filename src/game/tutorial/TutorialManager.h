// The hints of the first battles and of the main menu: fingers that point at what to do next and
// short messages. The game calls it at fixed moments; it only shows and hides hints (through its
// TutorialView) and stores its own phases, and nothing in the game depends on what it shows.
//
// Three phases, each stored once over: the main menu's ("MainMenuPhaseFinished": fingers on the
// menu buttons with the conquest messages), the first battle's ("FirstPhaseFinished_Battle": the
// finger walks through rolling, dragging onto a card slot, the dice store and the special slot,
// with messages 0 to 4 and the pictured message 6) and the second battle's
// ("SecondPhaseFinished_Battle": a finger in the field above each new horse unit, message 5, until
// a melee horse unit is sent off). A phase stored as finished is read when the manager is created;
// one that ends during the scene is stored at once, but this scene's copy keeps running.
//
// Each finger target is shown at most once per scene (its holder becomes targeted), except the
// finger on a new die and the finger on the exact-number slot. Every hint shown is traced as
// "tutorial_hint" with the phase and what was shown ("finger 2", "message 6").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "game/config/TutorialMessageData.h"
#include "game/tutorial/TutorialView.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialManager : public engine::ComponentOf<TutorialManager> {
public:
    struct FingerTargetHolder {
        bool isTargeted = false;  // the finger has been shown on this target in this scene
        // Where the finger goes: this object's anchored position, under its parent.
        engine::Handle<engine::GameObject> holderGo;
    };

    engine::Handle<TutorialView> tutorialView;          // configured
    TutorialMessageData messageData;                    // configured: this scene's texts
    std::vector<FingerTargetHolder> fingerTargetHolders;  // configured: the finger's targets by index
    bool isPicturedMessageShown = false;
    bool isSpecialSlotHasOpened = false;
    bool isFirstPhaseFinished = false;
    bool isSecondPhaseFinished = false;
    bool isMainMenuPhaseFinished = false;
    bool isFirstPhaseFinishSaved_Battle = false;
    bool isSecondPhaseFinishSaved_Battle = false;

    void OnCreate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void ShowFinger(int targetHolderIndex);
    void ShowFinger(engine::Vec3 position, engine::Transform* parent);
    void ShowFinger_CardDiceSlot(int targetHolderIndex);
    void ShowFinger_CardExactDiceSlot();
    void ShowFinger_SpecialSlot(int targetHolderIndex);
    void EnableSpecialSlot();
    void FinishFirstPhase();
    void HideFingerAndMessagePanel();
    void ShowPictureMessagePanel(int index);
    void ShowHorseFinger(bool isShown, engine::Vec3 position);
    void ShowFingerMainMenu(int targetHolderIndex);
    void SaveMainMenuPhaseFinished_Battle();
    void SaveFirstPhaseFinished_Battle();
    void SaveSecondPhaseFinished_Battle();

private:
    static constexpr const char* MainMenuPhaseFinishKey = "MainMenuPhaseFinished";
    static constexpr const char* FirstPhaseFinishKey = "FirstPhaseFinished_Battle";
    static constexpr const char* SecondPhaseFinishKey = "SecondPhaseFinished_Battle";
    static constexpr int kPicturedMessage = 6;
    static constexpr int kHorseMessage = 5;
    static constexpr int kLastBattleMessage = 4;
    static constexpr int kLastConquerMessage = 2;
    static constexpr int kBattleButtonFinger = 2;

    void ShowMessagePanel(int index);
    void ShowConquerMessage(int index);

    // The holder at `index` when it exists and has its object.
    FingerTargetHolder* Holder(int index);
    // Closes the message, shows the finger and puts it on `holder`, under `parent`.
    void PointAt(const FingerTargetHolder& holder, engine::Transform* parent);
    void SetFingerActive(bool active);
    bool InScene(const char* sceneName) const;
    void Trace(const char* phase, const std::string& hint) const;
};

}  // namespace game
