#include "platform/weapons/WeaponRules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace ih {

// ---- FireCycle ----

float FireCycle::Interval() const {
  return rate > 0 && std::isfinite(rate) ? 1 / rate : 1;
}

bool FireCycle::WantsNewShot(bool held) const {
  switch (mode) {
    case FireMode::Automatic:
    case FireMode::Burst:
      return pending_ || held;
    case FireMode::Single:
      return pending_;
  }
  return false;
}

int FireCycle::Advance(float dt, bool held, bool pressed, int available) {
  wait_ -= dt;
  // A trigger that comes back after a rest fires at once, and not the shots of the rest as well.
  if (!engaged_) wait_ = std::max(wait_, 0.0f);
  if (pressed) pending_ = true;
  int shots = 0;
  while (wait_ <= 0) {
    if (shots == kMostShotsPerFrame) {
      wait_ = 0;  // more than a frame can hold (a rate no gun has): the rest is not owed
      break;
    }
    if (burstLeft_ == 0) {
      if (!WantsNewShot(held) || shots >= available) break;
      burstLeft_ = mode == FireMode::Burst ? std::max(1, burstCount) : 1;
      pending_ = false;
    }
    if (shots >= available) {
      burstLeft_ = 0;  // the magazine ran dry: what is left of the burst is lost
      break;
    }
    ++shots;
    --burstLeft_;
    const bool burstOver = mode == FireMode::Burst && burstLeft_ == 0;
    wait_ += burstOver ? std::max(burstPause, 0.0f) : Interval();
  }
  if (available <= shots) pending_ = false;  // a press with nothing to fire is spent (the empty click)
  engaged_ = available > shots && (burstLeft_ > 0 || WantsNewShot(held));
  return shots;
}

void FireCycle::Reset() {
  burstLeft_ = 0;
  pending_ = false;
  engaged_ = false;
}

// ---- Magazine ----

void Magazine::Fill() {
  rounds_ = std::max(size, 0);
  carriedLeft_ = std::max(carried, 0);
  reloadLeft_ = 0;
}

int Magazine::available() const {
  if (unlimited()) return INT_MAX;
  return reloading() ? 0 : rounds_;
}

void Magazine::Spend(int count) {
  if (!unlimited()) rounds_ = std::max(0, rounds_ - count);
}

float Magazine::reloadProgress() const {
  if (!reloading() || !(reloadTime > 0)) return 0;
  return std::clamp(1 - reloadLeft_ / reloadTime, 0.0f, 1.0f);
}

bool Magazine::CanReload() const {
  return !unlimited() && !reloading() && rounds_ < size && (endlessCarry() || carriedLeft_ > 0);
}

bool Magazine::StartReload() {
  if (!CanReload()) return false;
  // A reload of no time still takes the frame it was asked in.
  reloadLeft_ = std::max(reloadTime, 1e-6f);
  return true;
}

bool Magazine::Advance(float dt) {
  if (!reloading()) return false;
  reloadLeft_ -= dt;
  if (reloadLeft_ > 0) return false;
  reloadLeft_ = 0;
  const int wanted = size - rounds_;
  const int moved = endlessCarry() ? wanted : std::min(wanted, carriedLeft_);
  rounds_ += moved;
  if (!endlessCarry()) carriedLeft_ -= moved;
  return true;
}

// ---- Spread ----

void Spread::Grow() {
  angle_ = std::min(angle() + perShot, std::max(max, min));
}

void Spread::Recover(float dt) {
  angle_ = std::max(min, angle() - recovery * dt);
}

Vec3 Spread::Scatter(Vec3 direction, Random& random) const {
  const float half = glm::radians(std::clamp(angle(), 0.0f, 89.0f));
  if (half <= 0) return direction;
  // Uniform over the disc the cone cuts one unit ahead.
  const float reach = std::tan(half) * std::sqrt(random.Value());
  const float turn = random.Range(0.0f, 6.2831853f);
  const Vec3 side = std::abs(direction.y) < 0.99f ? glm::normalize(glm::cross(kUp, direction)) : kRight;
  const Vec3 lift = glm::cross(direction, side);
  return glm::normalize(direction + (side * std::cos(turn) + lift * std::sin(turn)) * reach);
}

// ---- Heat ----

bool Heat::Advance(float dt, bool firing) {
  if (firing && !overheated_) {
    level_ = std::min(1.0f, level_ + risePerSecond * dt);
    if (level_ >= 1) {
      overheated_ = true;
      return true;
    }
    return false;
  }
  level_ = std::max(0.0f, level_ - coolPerSecond * dt);
  if (overheated_ && level_ <= resumeAt) overheated_ = false;
  return false;
}

}  // namespace ih
