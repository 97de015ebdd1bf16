// Draws a mesh at its object's world pose (position, rotation and scale of the whole hierarchy),
// lit by the sun with flat shading. Copies of a template share the mesh; each copy has its own
// tint (a material's colour: a burnt body is dark) and overlay (a hit's flash). Nothing is drawn
// while the renderer is hidden or disabled, its object inactive in the hierarchy, or it has no mesh.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Vec.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    std::shared_ptr<const Mesh> mesh;  // shared by every copy of a template
    Color tint{1, 1, 1, 1};            // multiplies the vertex colours
    Color overlay{1, 1, 1, 0};         // mixed over the lit colour by its alpha
    bool visible = true;
};

}  // namespace engine
