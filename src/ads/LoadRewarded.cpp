/*
 * Counts down frame by frame, restarting the period even when no sequencer exists or the device
 * was offline.
 */
#include "ads/LoadRewarded.h"

#include "ads/AdsSequence.h"
#include "platform/core/Runtime.h"

namespace game {

void LoadRewarded::Update() {
  if (interval > 0) {
    ConvertTimer();
    return;
  }
  interval = kPeriod;
  AdsSequence* ads = AdsSequence::instance.get();
  if (ads && !ads->NoInternet) ads->LoadRewarded();
}

void LoadRewarded::ConvertTimer() {
  interval -= ih::Time().deltaTime;
}

}  // namespace game
