// The notice that progress cannot be saved, or could not all be read (see SaveFailureNotice.h).
#include "game/persistence/SaveFailureNotice.h"

#include <iostream>

#include "engine/core/Runtime.h"
#include "engine/input/Pointer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Scene.h"

namespace game {

// The search goes by this object's own name, and a match counts only if it is a different object
// that also carries a SaveFailureNotice. A copy that finds one returns before SurviveLoads, so it
// never joins the persistent scene.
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
    if (showing_) {
        // Show runs below this block, so the press of the frame in which the notice comes up
        // cannot close it; the earliest that can is one in the next update.
        const engine::Pointer& pointer = engine::Pointer::Of(rt);
        left_ -= rt.time().deltaTime;
        if (left_ <= 0 || pointer.PressedThisFrame()) Hide();
        return;
    }
    const engine::Preferences& prefs = rt.prefs();
    // At most one case is shown per update, saving before reading. If both are due, CannotSave
    // comes up first and CannotRead follows in an update after Hide. A failed write and an
    // in-memory store share toldCannotSave_, so whichever is seen first silences the other.
    if (!toldCannotSave_ && rt.files().WriteFailures() > 0)
        Show(Case::CannotSave, "write_failed", rt.files().LastError());
    else if (!toldCannotSave_ && prefs.InMemoryOnly())
        Show(Case::CannotSave, "store_unreadable", prefs.Path() + " cannot be read");
    else if (!toldCannotRead_ && !prefs.KeptAsideAs().empty())
        Show(Case::CannotRead, "store_broken",
             prefs.Path() + " was broken: what could be read of it is kept, and the file as it was is " +
                 prefs.KeptAsideAs());
}

// The told flag is set even when the panel handle is empty; stderr and the trace still get their
// line then.
void SaveFailureNotice::Show(Case shown, const char* reason, const std::string& error) {
    showing_ = true;
    (shown == Case::CannotSave ? toldCannotSave_ : toldCannotRead_) = true;
    left_ = showSeconds;
    if (engine::GameObject* p = panel.Get()) {
        p->SetActive(true);
        p->transform().SetAsLastSibling();
    }
    if (engine::GameObject* t = cannotSaveText.Get()) t->SetActive(shown == Case::CannotSave);
    if (engine::GameObject* t = cannotReadText.Get()) t->SetActive(shown == Case::CannotRead);
    if (shown == Case::CannotSave)
        std::cerr << "kingsroll: your progress cannot be saved (" << error << "); the game goes on\n";
    else
        std::cerr << "kingsroll: some saved progress could not be read (" << error << "); the game goes on\n";
    runtime().trace().Emit("save_notice_shown", {{"reason", reason}, {"error", error}});
}

// The told flags stay set, so the same case does not come back and WasShown() remains true.
void SaveFailureNotice::Hide() {
    showing_ = false;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void SaveFailureNotice::RemapReferences(const engine::CloneMap& map) {
    map.Remap(panel);
    map.Remap(cannotSaveText);
    map.Remap(cannotReadText);
}

}  // namespace game
