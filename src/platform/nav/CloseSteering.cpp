/*
 * Bends agents' velocities around their nearest neighbours on the ground plane, leaving height
 * alone. Steer hashes all agents by grid cell, then takes those to steer in index order: it
 * gathers neighbours, on some frames picks a new heading by cost, adds the separation push and
 * caps the speed. Velocities are replaced in place, so an agent reacts to the steered velocities
 * of those before it and the incoming ones of those after. Positions stay put during the pass,
 * which keeps the hash valid.
 */
#include "platform/nav/CloseSteering.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ih {

namespace {

constexpr float kSeparationReach = 2.0f;  // radii sums within which agents push apart
constexpr float kSeparationSpeed = 1.5f;  // units per second of push at touching distance
constexpr float kTurnCost = 0.25f;        // of the largest heading off the path, against a blocked way
constexpr float kChangeCost = 0.15f;      // of a full change of heading: choices do not flicker
constexpr float kTouchMargin = 0.1f;      // units of room agents keep

// Turns about the vertical, positive from +z towards +x: (0, 0, 1) by 30 degrees gives (0.5, 0,
// 0.87).
Vec3 Turned(Vec3 v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

// The mask needs a power-of-two slot count, which Hash provides. Different cells can share a slot,
// so Gather compares the cell too.
uint32_t CloseSteering::Slot(int64_t cell) const {
  const uint64_t h = static_cast<uint64_t>(cell) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 32) & static_cast<uint32_t>(heads_.size() - 1);
}

void CloseSteering::Hash(const std::vector<Agent>& agents) {
  const size_t slots = std::bit_ceil(std::max<size_t>(16, agents.size() * 2));
  heads_.assign(slots, -1);
  next_.resize(agents.size());
  cells_.resize(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) {
    const Vec3 p = agents[i].position;
    // floor rather than a plain cast keeps cells equally wide across zero: x = -0.1 falls in cell
    // -1, not 0.
    cells_[i] = Cell(static_cast<int64_t>(std::floor(p.x / kCellSize)),
                     static_cast<int64_t>(std::floor(p.z / kCellSize)));
    const uint32_t slot = Slot(cells_[i]);
    next_[i] = heads_[slot];
    heads_[slot] = static_cast<int32_t>(i);
  }
}

// The nearest others within the look-around (a cell's width), nearest first.
void CloseSteering::Gather(const std::vector<Agent>& agents, size_t self, Neighbours& out) const {
  out.count = 0;
  const Vec3 p = agents[self].position;
  const auto cx = static_cast<int64_t>(std::floor(p.x / kCellSize));
  const auto cz = static_cast<int64_t>(std::floor(p.z / kCellSize));
  for (int64_t dx = -1; dx <= 1; ++dx)
    for (int64_t dz = -1; dz <= 1; ++dz) {
      const int64_t cell = Cell(cx + dx, cz + dz);
      for (int32_t j = heads_[Slot(cell)]; j >= 0; j = next_[static_cast<size_t>(j)]) {
        const auto other = static_cast<size_t>(j);
        // The cell test drops strangers in the same slot, and keeps an agent from being counted
        // twice when two of the nine cells share one.
        if (other == self || cells_[other] != cell) continue;
        const float ox = agents[other].position.x - p.x, oz = agents[other].position.z - p.z;
        const float d2 = ox * ox + oz * oz;
        if (d2 > kCellSize * kCellSize) continue;
        // Insertion into the few kept, nearest first.
        int at = out.count < kMaxNeighbours ? out.count++ : kMaxNeighbours;
        // When the list is full, a newcomer must be nearer than the last one kept, whose place it
        // takes.
        if (at == kMaxNeighbours) {
          if (d2 >= out.distanceSquared[kMaxNeighbours - 1]) continue;
          at = kMaxNeighbours - 1;
        }
        for (; at > 0 && out.distanceSquared[at - 1] > d2; --at) {
          out.index[at] = out.index[at - 1];
          out.distanceSquared[at] = out.distanceSquared[at - 1];
        }
        out.index[at] = static_cast<uint32_t>(other);
        out.distanceSquared[at] = d2;
      }
    }
}

// Solves for the time when the centres are `reach` apart and takes the earlier root: 3 apart,
// radii 0.5, closing head-on at 2 gives c = 7.79, closing = 6, disc = 4.84, so (6 - 2.2) / 4 =
// 0.95 seconds. Capped at kLookAhead.
float CloseSteering::ClearTime(const std::vector<Agent>& agents, size_t self, const Neighbours& near,
                               Vec3 velocity) {
  const Agent& a = agents[self];
  float earliest = kLookAhead;
  for (int n = 0; n < near.count; ++n) {
    const Agent& b = agents[near.index[n]];
    const float reach = a.radius + b.radius + kTouchMargin;
    const Vec3 d(b.position.x - a.position.x, 0, b.position.z - a.position.z);
    const Vec3 v(velocity.x - b.velocity.x, 0, velocity.z - b.velocity.z);
    const float c = near.distanceSquared[n] - reach * reach;
    const float closing = glm::dot(d, v);
    if (c <= 0) {
      // Already touching: only a way that opens the gap is clear.
      if (closing > 0) return 0;
      continue;
    }
    const float speed2 = glm::dot(v, v);
    if (speed2 < 1e-8f || closing <= 0) continue;  // not closing in
    const float disc = closing * closing - speed2 * c;
    if (disc < 0) continue;  // passes by
    earliest = std::min(earliest, std::max(0.0f, (closing - std::sqrt(disc)) / speed2));
  }
  return earliest;
}

// Each push fades linearly to 0 at `reach`: radii of 0.5 with centres 1 apart give half of
// kSeparationSpeed, 0.75.
Vec3 CloseSteering::Separation(const std::vector<Agent>& agents, size_t self, const Neighbours& near) {
  const Agent& a = agents[self];
  Vec3 push(0);
  for (int n = 0; n < near.count; ++n) {
    const Agent& b = agents[near.index[n]];
    const float reach = (a.radius + b.radius) * kSeparationReach;
    const float distance = std::sqrt(near.distanceSquared[n]);
    // Coinciding centres give no direction and would divide by zero.
    if (distance >= reach || distance < 1e-5f) continue;
    const Vec3 away(a.position.x - b.position.x, 0, a.position.z - b.position.z);
    push += away / distance * ((reach - distance) / reach);
  }
  return push * kSeparationSpeed;
}

void CloseSteering::Steer(std::vector<Agent>& agents, int64_t frame) {
  if (agents.empty()) return;
  Hash(agents);
  // Relies on kHeadings ending with a widest angle.
  const float widest = std::abs(kHeadings[std::size(kHeadings) - 1]);
  Neighbours near;
  for (size_t i = 0; i < agents.size(); ++i) {
    Agent& a = agents[i];
    if (!a.steer) continue;
    Gather(agents, i, near);
    const Vec3 wanted = a.velocity;
    // Agents 0 and 3 choose on frame 0, agents 2 and 5 on frame 1; one standing still keeps its
    // heading.
    if ((frame + static_cast<int64_t>(i)) % kPickFrames == 0 && glm::dot(wanted, wanted) > 1e-6f) {
      float best = a.heading, bestCost = 1e30f;
      for (const float heading : kHeadings) {
        // With heading 0 held and 0.6 s clear ahead, straight on costs 0.6; a clear 30 degrees
        // costs 0.125 + 0.0375, so the agent turns.
        const float blocked = 1 - ClearTime(agents, i, near, Turned(wanted, heading)) / kLookAhead;
        const float cost = blocked + kTurnCost * std::abs(heading) / widest +
                           kChangeCost * std::abs(heading - a.heading) / (2 * widest);
        if (cost < bestCost) {
          bestCost = cost;
          best = heading;
        }
      }
      a.heading = best;
    }
    // The kept heading is applied every frame, so the velocity passed in must be the unsteered
    // one, or turns add up.
    Vec3 steered = Turned(wanted, a.heading) + Separation(agents, i, near);
    steered.y = wanted.y;
    const float speed = glm::length(Vec3(steered.x, 0, steered.z));
    if (speed > a.maxSpeed && speed > 1e-6f) {
      const float keep = a.maxSpeed / speed;
      steered.x *= keep;
      steered.z *= keep;
    }
    a.velocity = steered;
  }
}

}  // namespace ih
