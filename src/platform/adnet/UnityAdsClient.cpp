/*
 * Keeps one slot per placement, made when first asked for, and loads them without the game asking:
 * after initializing, on a readiness check that finds nothing, and after an ad closes. Load
 * answers are ignored, so the game learns of an ad by asking IsReady. A showing reports its result
 * through the callback given with it.
 */
#include "platform/adnet/UnityAdsClient.h"

#include "platform/adnet/AdService.h"

namespace ih::unityads {

Advertisement::Advertisement(AdService& service) : service_(service), mainLoop_(service.mainLoop()) {}

Advertisement::~Advertisement() {
  channel_->Detach();
}

Advertisement& Advertisement::Of(AdService& service) {
  return service.Shared<Advertisement>();
}

void Advertisement::Initialize(const std::string& gameId, bool) {
  if (gameId == gameId_) return;
  gameId_ = gameId;
  // Ads loaded for the earlier game identifier go before the two standard placements load for the
  // new one.
  for (auto& [name, slot] : placements_) slot->Clear();
  if (isInitialized()) {
    Prepare(Placement(kDefaultPlacement));
    Prepare(Placement(kRewardedPlacement));
  }
}

AdSlot& Advertisement::Placement(const std::string& placementId) const {
  std::unique_ptr<AdSlot>& slot = placements_[placementId];
  if (!slot) {
    const AdFormat format = placementId == kRewardedPlacement ? AdFormat::Rewarded : AdFormat::Interstitial;
    // The map holds pointers, so a slot stays where it is as placements are added; Show's close
    // event relies on that.
    slot = std::make_unique<AdSlot>(service_, *channel_, channel_, AdNetwork::UnityAds, format);
  }
  return *slot;
}

void Advertisement::Prepare(AdSlot& slot) const {
  if (isInitialized())
    slot.Load(
        gameId_, [] {}, [](const std::string&) {});
}

bool Advertisement::IsReady(const std::string& placementId) const {
  if (!isInitialized()) return false;
  AdSlot& slot = Placement(placementId);
  if (slot.Ready()) return true;
  Prepare(slot);  // loads by itself: the next ask may find it ready
  return false;
}

void Advertisement::Show(const std::string& placementId, ShowOptions options) {
  // Shared because both the close event and the failure path below may need the callback, and Show
  // takes the events over.
  auto result = std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
  auto report = [result](ShowResult r) {
    if (*result) (*result)(r);
  };
  AdSlot* slot = isInitialized() ? &Placement(placementId) : nullptr;
  const bool shown = slot && slot->Show({{}, {}, {}, [this, slot, report](bool completed) {
                                           report(completed ? ShowResult::Finished : ShowResult::Skipped);
                                           // The close event comes on the callback thread, but
                                           // loads start on the main thread; the link drops this
                                           // call if the client goes first.
                                           mainLoop_.Post([this, slot] { Prepare(*slot); });
                                         }});
  // Even a refused showing answers through the callback thread, not from within Show.
  if (!shown)
    service_.Deliver([channel = channel_, report] { channel->Run([&] { report(ShowResult::Failed); }); });
}

}  // namespace ih::unityads
