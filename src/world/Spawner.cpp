/*
 * Spawns on a timer and moves by fixed steps per frame, so its path depends on the frame count: at
 * 5 units and 5 degrees, a full circle takes 72 frames and 360 units.
 */
#include "world/Spawner.h"

#include "platform/core/Runtime.h"

namespace game {

using namespace ih;

void Spawner::Describe(TypeBuilder<Spawner>& t) {
  t.Op<&Spawner::Spawn>("Spawn");
}

void Spawner::Fields(FieldVisitor& v) {
  v("prefabToSpawn", prefabToSpawn);
  v("spawnFrequency", spawnFrequency);
  v("spawnOnStart", spawnOnStart);
  v("move", move);
  v("moveAmount", moveAmount);
  v("turnAmount", turnAmount);
}

void Spawner::Start() {
  if (spawnOnStart) Spawn();
}

void Spawner::Update() {
  spawnTimer += Time().deltaTime;
  if (spawnTimer >= spawnFrequency) {
    // Starting from zero drops any excess, so a long frame yields one copy, not several.
    spawnTimer = 0;
    Spawn();
  }
  transform().Translate(kForward * moveAmount, Space::Self);
  transform().Rotate(kUp, turnAmount, Space::Self);
}

void Spawner::Spawn() {
  // Copies take the spawner's position but not its heading.
  if (prefabToSpawn) RT().Instantiate(prefabToSpawn, transform().position(), kIdentity);
}

}  // namespace game
