/*
 * Keeps a table of flights beside the pool's shots, with each shot's tag as its index in the
 * table, so a hit or an expiry leads straight to the weapon, look and owner. Launch takes a slot
 * and Release gives it back, and they move the two in-flight counts together. FrameUpdate only
 * reads the pool and moves the looks.
 */
#include "platform/weapons/WeaponShots.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/weapons/Weapon.h"

namespace ih {

WeaponShots& WeaponShots::Of(Runtime& runtime) {
  if (WeaponShots* shots = runtime.Service<WeaponShots>()) return *shots;
  // The pool is fetched before this service is added, so it exists first. AddKind comes last
  // because it takes the finished service as the handler.
  ShotPool& pool = ShotPool::Of(runtime);
  WeaponShots& shots = runtime.AddService(std::make_unique<WeaponShots>());
  shots.pool_ = &pool;
  shots.kind_ = pool.AddKind(shots);
  return shots;
}

void WeaponShots::Launch(Weapon& weapon, GameObject* look, Shot shot) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(flights_.size());
    flights_.emplace_back();
  }
  flights_[index] = {&weapon, look, weapon.ownerObject(), true};
  shot.kind = kind_;
  shot.tag = index;
  // The pool's size tells whether it took the shot. If not, the slot goes back and the look is
  // hidden before either count has risen, so there is nothing to undo there.
  const size_t before = pool_->shots().size();
  pool_->Launch(shot);
  if (pool_->shots().size() == before) {  // refused (and logged) by the pool
    flights_[index].live = false;
    free_.push_back(index);
    if (look) look->SetActive(false);
    return;
  }
  ++inFlight_;
  ++weapon.inFlight_;
}

void WeaponShots::Release(uint32_t index) {
  Flight& flight = flights_[index];
  // A second release must do nothing: it would lower the counts again and put the index in `free_`
  // twice, letting two later shots share one flight.
  if (!flight.live) return;
  flight.live = false;
  if (GameObject* look = flight.look.get()) look->SetActive(false);
  if (Weapon* weapon = flight.weapon.get()) --weapon->inFlight_;
  --inFlight_;
  free_.push_back(index);
}

ShotVerdict WeaponShots::OnHit(const Shot& shot, const ShotHit& hit) {
  if (shot.tag >= flights_.size() || !flights_[shot.tag].live) return ShotVerdict::Stop;
  const Flight& flight = flights_[shot.tag];
  const GameObject* owner = flight.owner.get();
  if (owner && hit.object && hit.object->transform().IsChildOf(owner->transform())) return ShotVerdict::FlyOn;
  // What else touches a projectile where it stopped is the blast's business, not the projectile's.
  if (!hit.first) return ShotVerdict::Stop;
  GameObject* surface = hit.collider ? &hit.collider->gameObject() : hit.object;
  // Reported while the slot is still taken, so a shot launched during the landing cannot be given
  // this index.
  if (Weapon* weapon = flight.weapon.get()) weapon->Landed(surface, hit.point, hit.normal, shot.velocity);
  Release(shot.tag);
  return ShotVerdict::Stop;
}

void WeaponShots::OnExpired(const Shot& shot) {
  if (shot.tag < flights_.size()) Release(shot.tag);
}

void WeaponShots::FrameUpdate() {
  for (const Shot& shot : pool_->shots()) {
    if (shot.kind != kind_ || shot.state != ShotState::Flying || shot.tag >= flights_.size()) continue;
    const Flight& flight = flights_[shot.tag];
    GameObject* look = flight.live ? flight.look.get() : nullptr;
    if (!look) continue;
    const float speed = glm::length(shot.velocity);
    // A shot that hardly moves has no direction to normalise, so its look keeps the rotation it
    // has.
    const Quat facing = speed > 1e-4f ? LookRotation(shot.velocity / speed) : look->transform().rotation();
    look->transform().SetPositionAndRotation(shot.position, facing);
  }
}

void WeaponShots::SceneLoaded() {
  // The pool drops its shots with the scene; the flights go with them.
  for (Flight& flight : flights_) flight = {};
  // Both lists must go together: an index left in `free_` would point past the end of the emptied
  // table.
  flights_.clear();
  free_.clear();
  inFlight_ = 0;
}

}  // namespace ih
