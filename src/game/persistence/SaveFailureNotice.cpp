// The notice that progress cannot be saved (see SaveFailureNotice.h).
#include "game/persistence/SaveFailureNotice.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Scene.h"

namespace game {

void SaveFailureNotice::OnCreate() {
    engine::Scene& kept = runtime().PersistentScene();
    if (engine::GameObject* other = kept.Find(gameObject().Name());
        other && other != &gameObject() && other->GetComponent<SaveFailureNotice>()) {
        runtime().Destroy(gameObject());
        return;
    }
    runtime().SurviveLoads(gameObject());
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void SaveFailureNotice::OnUpdate() {
    // A later copy removed in OnCreate still updates in the frame it was built: the run's one
    // notice speaks for both.
    if (gameObject().IsDestroyPending()) return;
    engine::Runtime& rt = runtime();
    if (state_ == State::Waiting) {
        if (rt.files().WriteFailures() > 0) Show("write_failed", rt.files().LastError());
        else if (rt.prefs().InMemoryOnly()) Show("store_unreadable", rt.prefs().Path() + " cannot be read");
        return;
    }
    if (state_ != State::Showing) return;
    const engine::Pointer& pointer = engine::Pointer::Of(rt);
    left_ -= rt.time().deltaTime;
    if (left_ <= 0 || pointer.PressedThisFrame()) Hide();
}

void SaveFailureNotice::Show(const char* reason, const std::string& error) {
    state_ = State::Showing;
    left_ = showSeconds;
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(true);
        p->transform().SetAsLastSibling();
    }
    std::cerr << "kingsroll: your progress cannot be saved (" << error << "); the game goes on\n";
    runtime().trace().Emit("save_notice_shown", {{"reason", reason}, {"error", error}});
}

void SaveFailureNotice::Hide() {
    state_ = State::Done;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void SaveFailureNotice::RemapReferences(const engine::CloneMap& map) { map.Remap(panel); }

}  // namespace game
