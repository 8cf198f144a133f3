// The runtime's seeded random source: a run with the same seed, frame time and input is the same run.
#pragma once

#include <cstdint>
#include <random>

namespace ih {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Whole number from lo to hi, both included.
  int Range(int lo, int hiInclusive) { return std::uniform_int_distribution<int>(lo, hiInclusive)(engine_); }
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
  float Value() { return Range(0.0f, 1.0f); }
  bool Chance(float p) { return Value() < p; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace ih
