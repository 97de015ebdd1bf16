#include "game/tutorial/TutorialManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/CloneMap.h"
#include "game/flow/Loader.h"

namespace game {
namespace {
constexpr const char* kMainMenuPhase = "main_menu";
constexpr const char* kFirstBattlePhase = "first_battle";
constexpr const char* kSecondBattlePhase = "second_battle";

engine::Transform* ParentOf(engine::Transform* t) { return t ? t->Parent() : nullptr; }
}  // namespace

void TutorialManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(tutorialView);
    for (auto& h : fingerTargetHolders) map.Remap(h.holderGo);
}

void TutorialManager::OnCreate() {
    const engine::Preferences& prefs = runtime().prefs();
    isMainMenuPhaseFinished = prefs.GetInt(MainMenuPhaseFinishKey) == 1;
    isFirstPhaseFinishSaved_Battle = prefs.GetInt(FirstPhaseFinishKey) == 1;
    isSecondPhaseFinishSaved_Battle = prefs.GetInt(SecondPhaseFinishKey) == 1;
}

TutorialManager::FingerTargetHolder* TutorialManager::Holder(int index) {
    if (index < 0 || index >= static_cast<int>(fingerTargetHolders.size())) return nullptr;
    FingerTargetHolder& h = fingerTargetHolders[static_cast<size_t>(index)];
    return h.holderGo ? &h : nullptr;
}

void TutorialManager::SetFingerActive(bool active) {
    if (engine::GameObject* f = tutorialView ? tutorialView->GetFingerGo() : nullptr) f->SetActive(active);
}

void TutorialManager::PointAt(const FingerTargetHolder& holder, engine::Transform* parent) {
    TutorialView* view = tutorialView.Get();
    if (!view) return;
    view->CloseMessagePanel();
    SetFingerActive(true);
    const engine::RectTransform* r = holder.holderGo->rect();
    const engine::Vec2 at = r ? r->anchoredPosition : engine::Vec2{};
    view->SetFingerPosition({at.x, at.y, 0}, parent);
}

bool TutorialManager::InScene(const char* sceneName) const {
    return runtime().scenes().ActiveSceneName() == sceneName;
}

void TutorialManager::Trace(const char* phase, const std::string& hint) const {
    runtime().trace().Emit("tutorial_hint", {{"phase", phase}, {"hint", hint}});
}

void TutorialManager::ShowFinger(int targetHolderIndex) {
    FingerTargetHolder* h = Holder(targetHolderIndex);
    if (isFirstPhaseFinishSaved_Battle || !h || h->isTargeted) return;
    PointAt(*h, ParentOf(&h->holderGo->transform()));
    Trace(kFirstBattlePhase, "finger " + std::to_string(targetHolderIndex));
    ShowMessagePanel(targetHolderIndex);
    h->isTargeted = true;
}

void TutorialManager::ShowFinger_CardDiceSlot(int targetHolderIndex) {
    FingerTargetHolder* h = Holder(targetHolderIndex);
    if (isFirstPhaseFinishSaved_Battle || !h || h->isTargeted) return;
    PointAt(*h, ParentOf(ParentOf(&h->holderGo->transform())));
    Trace(kFirstBattlePhase, "finger " + std::to_string(targetHolderIndex));
    ShowMessagePanel(targetHolderIndex);
    h->isTargeted = true;
}

void TutorialManager::ShowFinger_CardExactDiceSlot() {
    constexpr int kCardSlot = 1;
    FingerTargetHolder* h = Holder(kCardSlot);
    if (isFirstPhaseFinishSaved_Battle || isFirstPhaseFinished || !isPicturedMessageShown || !h) return;
    PointAt(*h, ParentOf(ParentOf(&h->holderGo->transform())));
    Trace(kFirstBattlePhase, "finger on exact slot");
}

void TutorialManager::ShowFinger_SpecialSlot(int targetHolderIndex) {
    if (isFirstPhaseFinishSaved_Battle || !isSpecialSlotHasOpened) return;
    ShowFinger(targetHolderIndex);
}

void TutorialManager::EnableSpecialSlot() {
    if (isFirstPhaseFinishSaved_Battle || !isPicturedMessageShown) return;
    isSpecialSlotHasOpened = true;
}

void TutorialManager::FinishFirstPhase() {
    if (isFirstPhaseFinishSaved_Battle) return;
    isFirstPhaseFinished = true;
    HideFingerAndMessagePanel();
}

void TutorialManager::ShowFinger(engine::Vec3 position, engine::Transform* parent) {
    if (isFirstPhaseFinishSaved_Battle || isFirstPhaseFinished) return;
    engine::GameObject* finger = tutorialView ? tutorialView->GetFingerGo() : nullptr;
    if (!finger) return;
    finger->SetActive(true);
    finger->transform().SetAsLastSibling();
    tutorialView->SetFingerPosition(position, parent);
    Trace(kFirstBattlePhase, "finger on die");
}

void TutorialManager::HideFingerAndMessagePanel() {
    if (isFirstPhaseFinishSaved_Battle) return;
    SetFingerActive(false);
    if (TutorialView* view = tutorialView.Get()) view->CloseMessagePanel();
}

void TutorialManager::ShowPictureMessagePanel(int index) {
    if (isFirstPhaseFinishSaved_Battle || index != kPicturedMessage || isPicturedMessageShown) return;
    if (TutorialView* view = tutorialView.Get()) view->OpenPicturedMessagePanel(messageData.GetMessage(kPicturedMessage));
    isPicturedMessageShown = true;
    Trace(kFirstBattlePhase, "message " + std::to_string(kPicturedMessage));
}

void TutorialManager::ShowHorseFinger(bool isShown, engine::Vec3 position) {
    if (isSecondPhaseFinishSaved_Battle || isSecondPhaseFinished) return;
    TutorialView* view = tutorialView.Get();
    if (view) view->ShowWorldFingerGo(isShown, position);
    if (isShown) {
        if (view) view->OpenMessagePanel(messageData.GetMessage(kHorseMessage));
        Trace(kSecondBattlePhase, "horse finger");
        Trace(kSecondBattlePhase, "message " + std::to_string(kHorseMessage));
        return;
    }
    if (view) view->CloseMessagePanel();
    isSecondPhaseFinished = true;
}

void TutorialManager::ShowFingerMainMenu(int targetHolderIndex) {
    FingerTargetHolder* h = Holder(targetHolderIndex);
    if (isMainMenuPhaseFinished || !h || h->isTargeted) return;
    if (TutorialView* view = tutorialView.Get()) {
        view->CloseMessagePanel();
        SetFingerActive(true);
        view->DisableMainMenuFingers();
        view->SetFingerPosition_MainMenu(targetHolderIndex);
    }
    Trace(kMainMenuPhase, "finger " + std::to_string(targetHolderIndex));
    if (targetHolderIndex != kBattleButtonFinger) ShowConquerMessage(targetHolderIndex);
    h->isTargeted = true;
}

void TutorialManager::ShowMessagePanel(int index) {
    if (!InScene(Loader::Name(Loader::Scene::GameScene)) || index < 0 || index > kLastBattleMessage) return;
    if (TutorialView* view = tutorialView.Get()) view->OpenMessagePanel(messageData.GetMessage(index));
    Trace(kFirstBattlePhase, "message " + std::to_string(index));
}

void TutorialManager::ShowConquerMessage(int index) {
    if (isMainMenuPhaseFinished || !InScene(Loader::Name(Loader::Scene::MainMenu)) || index < 0 ||
        index > kLastConquerMessage)
        return;
    if (TutorialView* view = tutorialView.Get()) view->OpenMessagePanel(messageData.GetMessage(index));
    Trace(kMainMenuPhase, "message " + std::to_string(index));
}

namespace {
// A phase finished once stays finished: stored again, it would only cost a write.
void StoreFinished(engine::Preferences& prefs, const char* key) {
    if (prefs.GetInt(key) != 1) prefs.SetInt(key, 1);
}
}  // namespace

void TutorialManager::SaveMainMenuPhaseFinished_Battle() { StoreFinished(runtime().prefs(), MainMenuPhaseFinishKey); }

void TutorialManager::SaveFirstPhaseFinished_Battle() { StoreFinished(runtime().prefs(), FirstPhaseFinishKey); }

void TutorialManager::SaveSecondPhaseFinished_Battle() { StoreFinished(runtime().prefs(), SecondPhaseFinishKey); }

}  // namespace game
