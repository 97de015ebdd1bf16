// Playing an input script into the pointer (see ScriptPlayer.h).
#include "engine/input/ScriptPlayer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/input/Collider.h"
#include "engine/input/ObjectPath.h"
#include "engine/input/Pointer.h"

namespace engine {

ScriptPlayer::ScriptPlayer(Runtime& runtime, std::vector<InputScript::Item> items, Warn warn)
    : runtime_(runtime), items_(std::move(items)), warn_(std::move(warn)) {}

std::shared_ptr<ScriptPlayer> ScriptPlayer::Start(Runtime& runtime, std::vector<InputScript::Item> items, Warn warn) {
    auto player = std::make_shared<ScriptPlayer>(runtime, std::move(items), std::move(warn));
    std::weak_ptr<ScriptPlayer> weak = player;
    // The handler holds only a weak pointer, so it does not keep the player alive; once the owner
    // lets go of it, the handler stays registered but does nothing.
    runtime.AddPhaseHandler(Phase::Input, [weak] {
        if (auto p = weak.lock()) p->Step();
    });
    return player;
}

std::optional<Vec2> ScriptPlayer::InterfacePoint(Runtime& rt, const std::string& path, std::string& why) {
    GameObject* o = ObjectPath::Find(rt, path);
    // The comma expression sets `why` first and then returns the empty optional; the failures
    // below use the same form.
    if (!o) return why = "no object at \"" + path + "\"", std::nullopt;
    if (!o->ActiveInHierarchy()) return why = "\"" + path + "\" is hidden", std::nullopt;
    const RectTransform* r = o->rect();
    if (!r) return why = "\"" + path + "\" is not an interface element (for a world object write world:PATH)", std::nullopt;
    Vec3 c = o->transform().TransformPoint({r->LocalRect().Center().x, r->LocalRect().Center().y, 0});
    return Vec2{c.x, c.y};
}

std::optional<Vec2> ScriptPlayer::WorldPoint(Runtime& rt, const std::string& path, std::string& why) {
    GameObject* o = ObjectPath::Find(rt, path);
    if (!o) return why = "no object at \"" + path + "\"", std::nullopt;
    if (!o->ActiveInHierarchy()) return why = "\"" + path + "\" is hidden", std::nullopt;
    Camera* cam = Camera::Main(rt);
    if (!cam) return why = "no main camera to tap through", std::nullopt;
    Collider* col = o->GetComponent<Collider>();
    Vec3 world = col ? col->WorldCenter() : o->transform().Position();
    Vec3 s = cam->WorldToScreenPoint(world);
    Vec2 size = cam->ScreenSize();
    // A point behind the camera can still project to coordinates inside the screen, hence the test
    // on z. The screen's edges count as on it.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y)
        return why = "\"" + path + "\" is not on the screen", std::nullopt;
    return Vec2{s.x, s.y};
}

// Only fills gesture_; Step does the feeding. A skipped item leaves gesture_ empty, so Step can go
// on to the next due item in the same frame.
void ScriptPlayer::Begin(const InputScript::Item& item) {
    using K = PointerInput::Kind;
    std::string why;
    auto skip = [&] {
        if (warn_) warn_("line " + std::to_string(item.line) + ": skipped: " + why);
    };
    switch (item.kind) {
        case InputScript::Item::Kind::Pointer: gesture_.push_back(item.pointer); break;
        case InputScript::Item::Kind::Tap:
        case InputScript::Item::Kind::WorldTap: {
            auto p = item.kind == InputScript::Item::Kind::Tap ? InterfacePoint(runtime_, item.path, why)
                                                               : WorldPoint(runtime_, item.path, why);
            if (!p) return skip();
            gesture_.push_back({K::Down, *p});
            gesture_.push_back({K::Up, *p});
            break;
        }
        case InputScript::Item::Kind::Drag: {
            auto from = InterfacePoint(runtime_, item.path, why);
            if (!from) return skip();
            // Both ends are resolved before anything is queued, so a drag with a missing target
            // never leaves a press without its release.
            auto to = InterfacePoint(runtime_, item.to, why);
            if (!to) return skip();
            gesture_.push_back({K::Down, *from});
            int n = std::max(1, dragSteps);
            // With 12 steps from x = 0 to x = 120 the moves land on 10, 20 and so on up to 120.
            // The last one is already at the target, so the release adds no movement. Press and
            // release included, the drag takes 14 frames.
            for (int i = 1; i <= n; ++i) gesture_.push_back({K::Move, *from + (*to - *from) * (float(i) / n)});
            gesture_.push_back({K::Up, *to});
            break;
        }
    }
}

void ScriptPlayer::Step() {
    Pointer& pointer = Pointer::Of(runtime_);
    double now = runtime_.time().time;
    // Raw events due now are fed together; a gesture feeds one event a frame.
    while (true) {
        if (!gesture_.empty()) {
            PointerInput e = gesture_.front();
            gesture_.pop_front();
            pointer.Feed(e.kind, e.position);
            // items_[next_ - 1] is the item that filled gesture_, as next_ moves on before Begin
            // runs. After an event of a tap or a drag the frame is done, even if it was the last
            // one, so the next item starts a frame later at the earliest. A raw event lets the
            // loop go on to others that are due.
            if (items_.empty() || next_ == 0 || items_[next_ - 1].kind != InputScript::Item::Kind::Pointer) return;
            continue;
        }
        // The slack lets an item at 0.0167 start in a frame whose time is 0.016667 instead of one
        // frame late.
        if (next_ >= items_.size() || items_[next_].t > now + kTimeSlack) return;
        Begin(items_[next_++]);
    }
}

}  // namespace engine
