// The steering of agents close to the player, where fighters press round the player's character: in place
// of the crowd's velocity sampling and separation, which cost the most where agents are densest. Once a
// frame every agent goes into a spatial hash; each agent to steer then keeps clear of the agents beside it
// (separation) and heads, among a few directions either side of the one its path gives, for the one that
// stays clear of the others longest (a few-sample avoidance, chosen again every kPickFrames frames, in
// turn). Agents held still (a fighter striking) are not steered. Works on plain records; allocates nothing
// once its buffers have grown to the number of agents.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ih {

class CloseSteering {
 public:
  struct Agent {
    Vec3 position{0};
    Vec3 velocity{0};  // as the path and the crowd give it; replaced by the steered one
    float radius = 0.5f;
    float maxSpeed = 0;
    bool steer = false;  // close to the player and moving
    float heading = 0;   // degrees off the path's direction, kept from the last choice
  };

  static constexpr float kCellSize = 2.5f;  // units: the look-around
  static constexpr int kMaxNeighbours = 6;  // the nearest within the look-around are minded
  static constexpr int kPickFrames = 3;
  static constexpr float kLookAhead = 1.5f;  // seconds a heading must stay clear to count as clear
  static constexpr float kHeadings[] = {0, 30, -30, 60, -60};

  // Steers `agents` for one frame: the velocity of each to steer is replaced. `frame` staggers the choices.
  void Steer(std::vector<Agent>& agents, int64_t frame);

 private:
  struct Neighbours {
    uint32_t index[kMaxNeighbours];
    float distanceSquared[kMaxNeighbours];
    int count = 0;
  };
  void Hash(const std::vector<Agent>& agents);
  int64_t Cell(int64_t cx, int64_t cz) const { return (cx << 32) ^ (cz & 0xffffffff); }
  uint32_t Slot(int64_t cell) const;
  void Gather(const std::vector<Agent>& agents, size_t self, Neighbours& out) const;
  // Seconds until agent `self`, moving at `velocity`, first comes within touching distance of a neighbour.
  static float ClearTime(const std::vector<Agent>& agents, size_t self, const Neighbours& near,
                         Vec3 velocity);
  static Vec3 Separation(const std::vector<Agent>& agents, size_t self, const Neighbours& near);

  std::vector<int32_t> heads_;  // by hash slot: first agent, -1 when none
  std::vector<int32_t> next_;   // by agent: next agent of its slot
  std::vector<int64_t> cells_;  // by agent
};

}  // namespace ih
