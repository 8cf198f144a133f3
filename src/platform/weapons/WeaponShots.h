// The projectiles that weapons launch: one kind of shot in the runtime's shot pool, whose hits it hands
// back to the weapon that fired each one, and the pooled objects that show them in flight, moved to their
// shots once a frame after the pool has flown them. A shot never meets the body of its own shooter.
// Made on first use, after the shot pool.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/System.h"
#include "platform/weapons/ShotPool.h"

namespace ih {

class Runtime;
class Weapon;

class WeaponShots final : public System, public ShotHandler {
 public:
  static WeaponShots& Of(Runtime& runtime);

  // Launches `shot` (its kind and tag are set here) for `weapon`, shown by `look` (may be null).
  void Launch(Weapon& weapon, GameObject* look, Shot shot);
  int inFlight() const { return inFlight_; }

  ShotVerdict OnHit(const Shot& shot, const ShotHit& hit) override;
  void OnExpired(const Shot& shot) override;
  void FrameUpdate() override;
  void SceneLoaded() override;

 private:
  struct Flight {
    Ref<Weapon> weapon;
    Ref<GameObject> look;
    Ref<GameObject> owner;
    bool live = false;
  };
  // Ends flight `index`: its look hides, its weapon counts one fewer in the air.
  void Release(uint32_t index);

  ShotPool* pool_ = nullptr;
  ShotKind kind_ = 0;
  std::vector<Flight> flights_;
  std::vector<uint32_t> free_;
  int inFlight_ = 0;
};

}  // namespace ih
