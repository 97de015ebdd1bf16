/*
 * Shows and hides the tutorial's fingers and message panel, and keeps the hands inside the fingers
 * swinging. OnUpdate gives each shown object of `bobbingGo` a new half swing whenever no tween
 * runs on it, and StartBobStep alternates the steps away from and back to a rest position read
 * once. Both ways of opening a message go through Open, which also stamps the time that
 * MessagePanelOpenFor counts from. OnCreate must run before the first update, because it sizes the
 * swing states that OnUpdate reaches by index.
 */
#include "game/tutorial/TutorialView.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/CloneMap.h"
#include "engine/tween/Tweener.h"

namespace game {
namespace {
engine::Vec3 RestOf(const engine::GameObject& go) {
    // Reads the same coordinate that PutAt writes, so a rest position plus an offset stays in one
    // space; for a rect transform z is dropped.
    if (const engine::RectTransform* r = go.rect()) return {r->anchoredPosition.x, r->anchoredPosition.y, 0};
    return go.transform().LocalPosition();
}

void PutAt(engine::GameObject& go, engine::Vec3 at) {
    if (engine::RectTransform* r = go.rect())
        r->anchoredPosition = {at.x, at.y};
    else
        go.transform().SetLocalPosition(at);
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* o = go.Get()) o->SetActive(active);
}
}  // namespace

// Covers every handle the component holds, those inside `bobbingGo` included; a new handle field
// needs its line here too.
void TutorialView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(fingerGo);
    map.Remap(worldFingerGo);
    map.Remap(messagePanel);
    map.Remap(messageText);
    map.Remap(messagePicture);
    map.Remap(closeMessagePanelBtn);
    for (auto& f : mainMenuFingers) map.Remap(f);
    for (auto& b : bobbingGo) map.Remap(b.go);
}

void TutorialView::OnCreate() {
    SetActive(messagePicture, false);
    if (engine::Button* b = closeMessagePanelBtn.Get()) b->onClick.Subscribe(this, &TutorialView::CloseMessagePanel);
    // One state per entry of `bobbingGo`, matched by index, so the list must not grow after this.
    bobStates_.assign(bobbingGo.size(), {});
}

void TutorialView::OnDestroy() {
    if (engine::Button* b = closeMessagePanelBtn.Get()) b->onClick.Unsubscribe(this, &TutorialView::CloseMessagePanel);
}

void TutorialView::OnUpdate() {
    // A bob is a chain of half swings; one that was cut (a scene-wide stop of the tweens) starts
    // again here.
    engine::Tweener& tweens = runtime().tweens();
    for (size_t i = 0; i < bobbingGo.size(); ++i) {
        engine::GameObject* go = bobbingGo[i].go.Get();
        if (go && go->ActiveInHierarchy() && !tweens.IsTweening(*go)) StartBobStep(i);
    }
}

void TutorialView::StartBobStep(size_t index) {
    // The handle must be live here; OnUpdate checks it just before the call.
    engine::GameObject& go = *bobbingGo[index].go.Get();
    BobState& state = bobStates_[index];
    // The rest is read only before the first step. Read again in mid swing, it would take in part
    // of the offset and the object would drift.
    if (!state.started) {
        state.rest = RestOf(go);
        state.started = true;
        state.away = true;
    }
    const engine::Vec3 rest = state.rest;
    const engine::Vec3 offset = bobbingGo[index].offset;
    // Away runs 0 to 1, back runs 1 to 0. With an offset of 10 in y, a value of 0.5 puts the
    // object 5 above its rest.
    const float from = state.away ? 0.0f : 1.0f;
    state.away = !state.away;
    // The callback holds a handle and copies, so an object destroyed in mid swing is skipped.
    engine::Handle<engine::GameObject> target(&go);
    runtime()
        .tweens()
        .Float(go, from, 1.0f - from, bobDuration,
               [target, rest, offset](float v) {
                   if (engine::GameObject* o = target.Get()) PutAt(*o, rest + offset * v);
               })
        .SetEase(engine::Ease::InOutSine);
}

void TutorialView::SetFingerPosition(engine::Vec3 position, engine::Transform* parent, float rotation) {
    engine::GameObject* finger = fingerGo.Get();
    if (!finger) return;
    // Without a parent the finger stays under the one it has.
    if (parent && finger->transform().Parent() != parent) finger->transform().SetParent(parent, false);
    if (engine::RectTransform* r = finger->rect()) r->anchoredPosition = {position.x, position.y};
    finger->transform().SetLocalEulerAngles({0, 0, rotation});
}

void TutorialView::SetFingerPosition_MainMenu(int index) {
    // Hiding all first leaves at most one finger shown; an index out of range, such as -1, leaves
    // none.
    DisableMainMenuFingers();
    if (index >= 0 && index < static_cast<int>(mainMenuFingers.size())) SetActive(mainMenuFingers[static_cast<size_t>(index)], true);
}

void TutorialView::DisableMainMenuFingers() {
    for (const auto& f : mainMenuFingers) SetActive(f, false);
}

void TutorialView::Open(const std::string& message, bool withPicture, Place place) {
    SetActive(messagePicture, withPicture);
    PlaceMessagePanel(place);
    SetActive(messagePanel, true);
    if (engine::Text* t = messageText.Get()) t->text = message;
    messageOpenedAt_ = runtime().time().time;
}

void TutorialView::PlaceMessagePanel(Place place) {
    engine::RectTransform* r = messagePanel ? messagePanel->rect() : nullptr;
    if (!r) return;
    // Kept before the first move, or a later opening at rest could not find its way back from the
    // field position.
    if (!restMessagePosition_) restMessagePosition_ = r->anchoredPosition;
    r->anchoredPosition = place == Place::Field && fieldMessagePosition ? *fieldMessagePosition : *restMessagePosition_;
}

void TutorialView::OpenMessagePanel(const std::string& message, Place place) { Open(message, false, place); }

void TutorialView::OpenPicturedMessagePanel(const std::string& message) { Open(message, true, Place::Rest); }

void TutorialView::CloseMessagePanel() { SetActive(messagePanel, false); }

bool TutorialView::IsMessagePanelOpen() const {
    const engine::GameObject* panel = messagePanel.Get();
    return panel && panel->ActiveSelf();
}

// Closing does not stop the count, and reopening restarts it: opened at 12.0, it gives 2.5 at
// 14.5.
double TutorialView::MessagePanelOpenFor() const { return runtime().time().time - messageOpenedAt_; }

void TutorialView::ShowWorldFingerGo(bool isEnabled, engine::Vec3 targetPosition) {
    engine::GameObject* world = worldFingerGo.Get();
    if (!world) return;
    world->SetActive(isEnabled);
    if (isEnabled) world->transform().SetPosition(targetPosition);
}

}  // namespace game
