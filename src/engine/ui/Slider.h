// An interface slider: a value between a minimum and a maximum, shown as a filled bar.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"

namespace engine {

class Slider : public ComponentOf<Slider> {
public:
    Slider() = default;
    Slider(const Slider& o)
        : ComponentOf(o), minValue(o.minValue), maxValue(o.maxValue), fillColor(o.fillColor),
          backgroundColor(o.backgroundColor), value_(o.value_) {}

    float minValue = 0;
    float maxValue = 1;
    float value() const { return value_; }
    void SetValue(float v) {
        v = std::clamp(v, minValue, maxValue);
        if (v == value_) return;
        value_ = v;
        onValueChanged.Raise(v);
    }
    // 0..1 along the bar.
    float NormalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

    Color fillColor{0.3f, 0.75f, 0.3f, 1};
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
    Event<float> onValueChanged;

private:
    float value_ = 0;
};

}  // namespace engine
