/*
 * Checks readiness before each show and turns the result of a rewarded view into the sequencer's
 * static events.
 */
#include "ads/UnityInit.h"

#include "ads/AdAvailable.h"
#include "ads/AdsSequence.h"

namespace game {

using ih::unityads::Advertisement;
using ih::unityads::ShowResult;

void UnityInit::Initialize(const std::string& id) {
  ih::AdService* service = Service();
  if (!service) return;
  ads_ = &Advertisement::Of(*service);
  ads_->Initialize(id, false);
}

bool UnityInit::Show() {
  if (!ads_ || !ads_->IsReady()) return false;
  ads_->Show();
  return true;
}

bool UnityInit::ShowRewardedAd(const std::string& zone) {
  // Stored before the readiness check, so even a refused request decides which placement
  // Loadreward asks about next.
  Zone = zone;
  ih::unityads::ShowOptions options;
  options.resultCallback = &UnityInit::HandleShowResult;
  if (!ads_ || !ads_->IsReady(zone)) return false;
  ads_->Show(zone, std::move(options));
  return true;
}

void UnityInit::HandleShowResult(ShowResult result) {
  // Finished raises completed and then closed, Failed raises neither, and any other result raises
  // closed alone.
  if (result == ShowResult::Finished) AdsSequence::onRewardedVideoAdCompleted();
  if (result != ShowResult::Failed) AdsSequence::onRewardedVideoAdClosed();
}

void UnityInit::Loadreward() {
  adAvailable::UnityRewardLoaded =
      ads_ && ads_->IsReady(Zone.empty() ? Advertisement::kDefaultPlacement : Zone);
}

}  // namespace game
