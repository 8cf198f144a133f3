// Bakes one single-tile navigation mesh from world geometry with Recast: voxelise, filter what an agent
// cannot stand on or reach, carve the agent radius, split into regions and build Detour polygons.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/nav/DetourHandles.h"
#include "platform/nav/NavBakeSettings.h"
#include "platform/nav/NavGeometry.h"

namespace ih {

struct NavBakeResult {
  NavMeshPtr mesh;     // null when the bake failed
  std::string error;   // why it failed
  std::string notice;  // a setting the baker had to change, empty when none
  int triangles = 0;   // input triangles
  int polygons = 0;    // navigation polygons
  Bounds bounds;       // of the input geometry
};

NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace ih
