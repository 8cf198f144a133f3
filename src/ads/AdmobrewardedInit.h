// The AdMob rewarded-video adapter. AdMob has one rewarded-video object for the whole client, so its
// handlers are attached at the first initialisation only: every later configuration just loads for the
// new unit, and each finished view raises the completion event exactly once.
#pragma once

#include <string>
#include <vector>

#include "ads/AdAdapter.h"
#include "ads/NetworkLink.h"
#include "platform/adnet/AdMobClient.h"

namespace game {

class AdmobrewardedInit : public RewardedAdAdapter, NetworkLink {
 public:
  ih::admob::RewardBasedVideoAd* rewarded = nullptr;
  std::string adID;

  ~AdmobrewardedInit() override;

  void Initialize(const std::string& id) override;
  bool Show() override { return ShowAdmob(); }
  void Loadreward() override;

  void Requestrewarded(const std::string& id);
  bool ShowAdmob();

 private:
  void AttachHandlers();
  void DetachHandlers();

  bool handlersAttached_ = false;
  // Handler ids per event of the shared object, in the order AttachHandlers adds them.
  std::vector<int> handlerIds_;
};

}  // namespace game
