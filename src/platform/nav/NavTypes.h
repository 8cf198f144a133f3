// Registers the navigation component types: NavMeshAgent, NavWalkable, NavObstacle, NavMeshSettings
// and NavFollowTarget.
#pragma once

namespace ih {

void RegisterNavTypes();

}  // namespace ih
