/*
 * Ties a button to the ad sequencer while the component is enabled; the sequencer is looked up at
 * each click, not kept, so a click does nothing when none exists.
 */
#include "ads/Ad.h"

#include "ads/AdsSequence.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace game {

void Ad::OnEnable() {
  if (ih::Button* button = gameObject().GetComponent<ih::Button>())
    button->onClick.AddListener([this] { OnButtonClick(); });
  else
    ih::Log("Ad on '" + gameObject().name() + "': there is no button on its object");
}

void Ad::OnDisable() {
  if (ih::Button* button = gameObject().GetComponent<ih::Button>()) button->onClick.RemoveAllListeners();
}

void Ad::OnButtonClick() {
  AdsSequence* ads = AdsSequence::instance.get();
  if (ads && !ads->NoInternet) ads->ShowInterstitialAds(argu);
}

}  // namespace game
