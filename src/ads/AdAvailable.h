// Whether each rewarded network's video was last seen ready. Written by the rewarded adapters, whose
// network callbacks may run on other threads, hence atomic; read by the sequencer's LoadRewarded.
#pragma once

#include <atomic>

namespace game {

struct adAvailable {
  static inline std::atomic<bool> UnityRewardLoaded{false};
  static inline std::atomic<bool> AdmobRewardLoaded{false};
  static inline std::atomic<bool> FbRewardLoaded{false};
};

}  // namespace game
