/*
 * Passes one screen-start request to the sequencer, or does nothing without one.
 */
#include "ads/AdOnStart.h"

#include "ads/AdsSequence.h"

namespace game {

void AdOnStart::Start() {
  AdsSequence* ads = AdsSequence::instance.get();
  if (ads && !ads->NoInternet) ads->ShowInterstitialAds(argu);
}

}  // namespace game
