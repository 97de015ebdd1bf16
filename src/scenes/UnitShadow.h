// The soft shadow every unit stands on (soldiers and machines, monsters, bosses, the King) and
// every projectile casts in flight: a GroundShadow on the unit's root object, sized from its look
// (the spread of its figure's shown parts over the ground, in the root's space, a little inside
// its outline) and cast from low on the look, so that the blob stays around the unit's feet
// while leaning the way the sun shades it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/graphics/GroundShadow.h"
#include "scenes/FigureCatalogue.h"

namespace scenes {

engine::GroundShadow& AddUnitShadow(engine::GameObject& root, const BuiltFigure& figure);

}  // namespace scenes
