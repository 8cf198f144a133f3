// The Unity Ads client as the game uses it: one per service, initialised with a game identifier, keeping
// an ad ready per placement by itself ("defaultPlacement" interstitials, "rewardedVideo" rewarded videos:
// a placement loads when first asked about, again after each showing and after a failure), and showing
// a placement with a result callback. Callbacks arrive on the service's callback thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/adnet/AdSlot.h"
#include "platform/adnet/MainLoopQueue.h"

namespace ih {

class AdService;

namespace unityads {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class Advertisement {
 public:
  static constexpr const char* kDefaultPlacement = "defaultPlacement";
  static constexpr const char* kRewardedPlacement = "rewardedVideo";

  explicit Advertisement(AdService& service);
  ~Advertisement();
  Advertisement(const Advertisement&) = delete;
  Advertisement& operator=(const Advertisement&) = delete;

  static Advertisement& Of(AdService& service);

  // An empty identifier leaves the client uninitialised: nothing gets ready. The same identifier again
  // changes nothing.
  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return !gameId_.empty(); }
  bool IsReady() const { return IsReady(kDefaultPlacement); }
  bool IsReady(const std::string& placementId) const;
  void Show() { Show(kDefaultPlacement, {}); }
  // The result callback runs on the callback thread: Finished after a video watched to its end,
  // Skipped after one closed before, Failed when nothing could be shown.
  void Show(const std::string& placementId, ShowOptions options);

 private:
  AdSlot& Placement(const std::string& placementId) const;
  void Prepare(AdSlot& slot) const;

  AdService& service_;
  ChannelPtr channel_ = std::make_shared<ClientChannel>();
  std::string gameId_;
  mutable std::map<std::string, std::unique_ptr<AdSlot>> placements_;  // made when first asked about
  MainLoopLink mainLoop_;
};

}  // namespace unityads
}  // namespace ih
