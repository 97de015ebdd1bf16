// A headless engine over a temporary data directory, with a scene built by the test and the trace
// captured in memory.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "support/TempDataDir.h"

namespace test {

class EngineFixture {
public:
    explicit EngineFixture(std::uint64_t seed = 1) : rt(dir.str(), seed) { rt.trace().SetCapture(true); }

    // Builds a scene named `name` with `builder` and loads it at once (its objects are created).
    engine::Scene& Load(const std::function<void(engine::Scene&)>& builder, const std::string& name = "Test") {
        rt.scenes().Register(name, builder);
        rt.LoadSceneNow(name);
        return rt.ActiveScene();
    }
    // Steps whole frames of 1/60 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    void Seconds(double s) { rt.RunFor(s); }

    TempDataDir dir;
    engine::Runtime rt;
};

}  // namespace test
