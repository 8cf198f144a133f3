/*
 * Holds a click listener on the neighbouring button only between enable and disable, and passes
 * clicks on to the sequencer.
 */
#include "ads/Rewarded_ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace game {

void Rewarded_ad::OnEnable() {
  if (ih::Button* button = gameObject().GetComponent<ih::Button>())
    listener_ = button->onClick.AddListener([this] { OnButtonClick(); });
  else
    ih::Log("Rewarded_ad on '" + gameObject().name() + "': there is no button on its object");
}

void Rewarded_ad::OnDisable() {
  if (ih::Button* button = gameObject().GetComponent<ih::Button>()) button->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void Rewarded_ad::OnButtonClick() {
  // The sequencer is looked up at each click; while there is none, the click does nothing.
  if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(argu);
}

}  // namespace game
