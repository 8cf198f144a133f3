// Creates a copy of a template every spawnFrequency seconds at its own position, while it drives a circle:
// each frame it moves moveAmount units along its forward direction and turns turnAmount degrees.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class Spawner : public ih::Component {
 public:
  ih::TemplateRef prefabToSpawn;
  float spawnFrequency = 6;  // seconds between spawns
  bool spawnOnStart = false;
  bool move = true;      // kept for scene files; the spawner always moves
  float moveAmount = 5;  // units per frame
  float turnAmount = 5;  // degrees per frame
  float spawnTimer = 0;  // seconds since the last spawn

  static void Describe(ih::TypeBuilder<Spawner>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void Spawn();
};

}  // namespace game
