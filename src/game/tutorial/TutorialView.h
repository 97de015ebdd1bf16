// What the tutorial shows: the pointing finger on the screen, the finger above a horse in the
// field, the message panel (with its optional picture and its close button) and the main menu's
// ready-placed fingers. It only shows and hides them; TutorialManager decides when.
//
// The screen finger is put under a parent at an anchored position (measured from the parent's
// lower left) and turned about its tip: the hand points at what it shows from the side it is
// turned to. The message panel opens where the layout puts it, or at `fieldMessagePosition` (its
// anchored position during a fight, when the puzzle panel is away and the field is in view).
//
// Every finger bobs gently so the eye finds it: each object of `bobbingGo` (the hands inside the
// fingers) moves `bobOffset` away from where it rests and back, `bobDuration` seconds each way,
// for as long as it is shown. The fingers and the message panel's background never catch the
// pointer: what they point at stays playable through them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace game {

class TutorialView : public engine::ComponentOf<TutorialView> {
public:
    engine::Handle<engine::GameObject> fingerGo;       // configured: the screen finger (a rect transform)
    engine::Handle<engine::GameObject> worldFingerGo;  // configured: the finger in the field
    engine::Handle<engine::GameObject> messagePanel;   // configured
    engine::Handle<engine::Text> messageText;          // configured
    engine::Handle<engine::GameObject> messagePicture;  // configured: the picture inside the panel
    engine::Handle<engine::Button> closeMessagePanelBtn;  // configured
    std::vector<engine::Handle<engine::GameObject>> mainMenuFingers;  // configured
    // Where the message panel opens in the field (its anchored position); none: where it rests.
    std::optional<engine::Vec2> fieldMessagePosition;  // configured

    enum class Place { Rest, Field };

    // The bob of the fingers (configured).
    struct Bob {
        engine::Handle<engine::GameObject> go;
        engine::Vec3 offset{};  // screen objects: x, y of the anchored position; world objects: local position
    };
    std::vector<Bob> bobbingGo;
    float bobDuration = 0.5f;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::GameObject* GetFingerGo() const { return fingerGo.Get(); }
    const std::vector<engine::Handle<engine::GameObject>>& GetFingerGoList() const { return mainMenuFingers; }

    // Under `parent` (when given) at `position`, turned `rotation` degrees about the tip.
    void SetFingerPosition(engine::Vec3 position, engine::Transform* parent, float rotation = 0);
    void SetFingerPosition_MainMenu(int index);
    void DisableMainMenuFingers();
    void OpenMessagePanel(const std::string& message, Place place = Place::Rest);
    void OpenPicturedMessagePanel(const std::string& message);
    void CloseMessagePanel();
    // Moves the message panel, open or not.
    void PlaceMessagePanel(Place place);
    bool IsMessagePanelOpen() const;
    // Game seconds since the message panel last opened.
    double MessagePanelOpenFor() const;
    void ShowWorldFingerGo(bool isEnabled, engine::Vec3 targetPosition);

private:
    void Open(const std::string& message, bool withPicture, Place place);
    void StartBobStep(size_t index);

    struct BobState {
        engine::Vec3 rest{};
        bool away = false;  // the next step goes away from the rest
        bool started = false;
    };
    std::vector<BobState> bobStates_;
    std::optional<engine::Vec2> restMessagePosition_;  // the layout's, kept at the first opening
    double messageOpenedAt_ = 0;
};

}  // namespace game
