// Plays an input script into the pointer, in the frame's input step. Items are played one after
// the other: an item starts in the first frame whose time has reached its "t" (within 0.5 ms) and
// the previous item has finished. Raw pointer events are fed in their frame (several with the same
// time in the same frame). A tap is a press at the target's centre and a release in the next frame;
// a drag is a press at "from", `dragSteps` moves in as many frames toward "to" and a release there.
// Targets are resolved when the item starts: an interface element's centre, or a world object's
// collider centre (its position without one) projected by the main camera. An item whose target is
// missing, hidden or off the screen is skipped with a warning.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class Runtime;

class ScriptPlayer {
public:
    using Warn = std::function<void(const std::string&)>;

    ScriptPlayer(Runtime& runtime, std::vector<InputScript::Item> items, Warn warn = {});
    // Plays `items` in the runtime's input step for as long as the returned player is held.
    static std::shared_ptr<ScriptPlayer> Start(Runtime& runtime, std::vector<InputScript::Item> items, Warn warn = {});

    int dragSteps = 12;
    static constexpr double kTimeSlack = 0.0005;

    bool Finished() const { return next_ >= items_.size() && gesture_.empty(); }
    // Feeds what is due in this frame.
    void Step();

    // The centre of an interface element or, through the main camera, of a world object; empty
    // with the reason in `why` when it cannot be tapped.
    static std::optional<Vec2> InterfacePoint(Runtime& runtime, const std::string& path, std::string& why);
    static std::optional<Vec2> WorldPoint(Runtime& runtime, const std::string& path, std::string& why);

private:
    void Begin(const InputScript::Item& item);

    Runtime& runtime_;
    std::vector<InputScript::Item> items_;
    Warn warn_;
    size_t next_ = 0;
    std::deque<PointerInput> gesture_;  // one event per frame
};

}  // namespace engine
