// An obstacle registers with the navigation step (see NavObstacle.h).
#include "engine/navigation/NavObstacle.h"

#include "engine/core/Runtime.h"
#include "engine/navigation/NavigationSystem.h"

namespace engine {
void NavObstacle::OnCreate() { NavigationSystem::Of(runtime()).Register(*this); }
}  // namespace engine
