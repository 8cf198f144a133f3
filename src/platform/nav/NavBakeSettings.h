// The agent size and voxel resolution a navigation mesh is baked for. Scenes set them with a
// NavMeshSettings component; a scene without one bakes with these defaults.
#pragma once

#include <string_view>

#include "platform/core/Fields.h"

namespace ih {

struct NavBakeSettings {
  float agentRadius = 0.5f;  // the mesh keeps this far from walls and edges
  float agentHeight = 2.0f;  // headroom an agent needs
  float agentClimb = 0.4f;   // tallest step an agent walks up
  float maxSlope = 45.0f;    // steepest walkable surface, degrees
  float cellSize = 0.3f;     // voxel width and depth
  float cellHeight = 0.1f;   // voxel height

  void Fields(FieldVisitor& v) {
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("agentClimb", agentClimb);
    v("maxSlope", maxSlope);
    v("cellSize", cellSize);
    v("cellHeight", cellHeight);
  }

  // A copy with every value out of its range replaced by its default; each replacement is logged,
  // naming `owner` and the field.
  NavBakeSettings Checked(std::string_view owner) const;
};

}  // namespace ih
