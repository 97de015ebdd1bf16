#include "scenes/PlayfieldBuilder.h"

namespace scenes {

void BuildPlayfield(engine::Scene& /*scene*/, const SceneAssets& /*assets*/, std::vector<std::string>& /*errors*/) {}

}  // namespace scenes
