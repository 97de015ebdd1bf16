// The renderer's look: the light on the low-poly world (one sun: its direction shades the models
// and casts the shadows on the ground), the sky and the haze, the interface's drop shadows and the
// depth of its 3-D turns. Read from assets/render/Look.json (every value optional,
// named as the fields below); the defaults are the game's look.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace render {

struct RenderStyle {
    // World.
    engine::Vec3 lightDirection{-0.45f, -0.8f, 0.4f};   // where the sunlight travels (models and shadows)
    float ambient = 0.55f;                              // light on faces turned away from the sun
    float diffuse = 0.55f;
    engine::Color skyTop{0.42f, 0.70f, 0.95f, 1};
    engine::Color skyHorizon{0.80f, 0.92f, 1.0f, 1};
    float fogStart = 45;  // world units from the camera
    float fogEnd = 140;
    // The soft blobs under units (engine::GroundShadow): their colour (its alpha is a blob's darkest,
    // at its centre), the share of a blob's radius over which it fades out to its rim, and the
    // height over the ground at which a rising blob has faded to a quarter.
    engine::Color groundShadowColor{0.06f, 0.1f, 0.16f, 0.5f};
    float groundShadowSoftness = 0.5f;
    float groundShadowFadeHeight = 6;
    // Interface.
    engine::Vec2 shadowOffset{0, -10};  // canvas units
    float shadowBlur = 18;
    engine::Color shadowColor{0.05f, 0.08f, 0.2f, 0.35f};
    float perspectiveDistance = 2200;  // canvas units from the eye to the screen for turned elements
    float pressedShade = 0.85f;         // a held button's image is darkened by this factor
    engine::Color disabledTint{0.78f, 0.78f, 0.78f, 0.6f};
    // Particles: sides of the flat flakes.
    int particleSides = 6;

    // Reads the values given in `json`; faults go to `errors` as "<where>: <field>: <what>".
    bool Read(const nlohmann::json& json, const std::string& where, std::vector<std::string>& errors);
};

}  // namespace render
