// The desktop ad service that stands behind every network client: it decides each load's answer from the
// network's settings (latency, fill, failure) and the house-ad inventory, delivers the clients' callbacks
// on its callback thread as the mobile clients do, and shows full-screen ads in the game (AdPresenter).
// Load latencies count in frame time (unscaled), so a run with a fixed frame time is the same every time;
// with `waitForCallbacks` each frame also waits until the callbacks due so far have run.
//
// Added to the runtime as a system after the interface; each frame, at input time, it hands due loads to
// the callback thread, runs what the callbacks handed back to the main loop, and moves the ad on screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/adnet/AdInventory.h"
#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/AdPresenter.h"
#include "platform/adnet/CallbackThread.h"
#include "platform/adnet/MainLoopQueue.h"
#include "platform/adnet/NetworkBehaviour.h"
#include "platform/core/Random.h"
#include "platform/core/System.h"

namespace ih {

class SettingsStore;

struct AdServiceOptions {
  // Each frame waits for the callbacks that are due (repeatable runs with a fixed frame time).
  bool waitForCallbacks = false;
  uint64_t seed = 0x1ad5;  // the fill draws
};

// Where an ad's call to action leads: a scene of the game, and the words on the button that asked for it.
struct AdDestination {
  std::string scene;
  std::string callToAction;
};

struct AdLoadResult {
  std::shared_ptr<const AdCreative> creative;  // null when the load failed
  std::string error;                           // why it failed
};

class AdService : public System {
 public:
  explicit AdService(SettingsStore* settings = nullptr, AdServiceOptions options = {});
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The service of the running runtime, or null (then every client stays empty).
  static AdService* Current();

  AdInventory& inventory() { return inventory_; }
  AdNetworkSettings& settings() { return settings_; }
  MainLoopQueue& mainLoop() { return mainLoop_; }
  AdPresenter& presenter() { return presenter_; }

  // Main thread. After the network's latency `done` runs on the callback thread with the answer: an
  // empty unit identifier, a network set to fail or a load that draws no fill gets an error.
  void RequestLoad(AdNetwork network, AdFormat format, std::string_view unitId,
                   std::function<void(const AdLoadResult&)> done);
  // Any thread: runs `call` on the callback thread.
  void Deliver(std::function<void()> call) { callbacks_.Post(std::move(call)); }
  bool OnCallbackThread() const { return callbacks_.OnThisThread(); }
  // Main thread: waits until every callback posted so far has run (tests, repeatable runs).
  void WaitForCallbacks() { callbacks_.WaitIdle(); }

  // Whether the player lacks what the creative promotes (house ads never promote what one owns).
  bool Wanted(const AdCreative& creative) const;

  // The networks' frequency cap: `network` refuses an interstitial while fewer than its MinInterval
  // seconds (unscaled frame time) have passed since the last interstitial on screen. Main thread.
  bool InterstitialCapped(AdNetwork network) const;
  void NoteInterstitialShown();

  // A call to action opens its scene at once, unless the game holds destinations (a level and its loading
  // screen do, so an ad never abandons the level the player chose): then it is kept, the latest one,
  // until the game offers it (AdDestinationOffer) or drops it. Main thread.
  void OpenDestination(const AdDestination& destination);
  void SetHoldDestinations(bool hold) { holdDestinations_ = hold; }
  bool holdsDestinations() const { return holdDestinations_; }
  const std::optional<AdDestination>& heldDestination() const { return held_; }
  // Changes whenever the held destination does, so whoever shows it can tell without comparing texts.
  uint64_t heldDestinationVersion() const { return heldVersion_; }
  std::optional<AdDestination> TakeHeldDestination();
  void DropHeldDestination();

  // State the network's client keeps for the whole run (a network-wide singleton such as AdMob's
  // rewarded-video object), made on first use. Main thread.
  template <class T>
  T& Shared() {
    std::shared_ptr<void>& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }

  void PollInput() override;

 private:
  static std::vector<TextureData> PaintAll(const AdCreative& creative);
  static void AddTextures(std::vector<TextureData> textures);

  struct PendingLoad {
    double due;
    uint64_t order;
    std::function<void()> deliver;
  };

  AdServiceOptions options_;
  SettingsStore* store_;
  AdNetworkSettings settings_;
  AdInventory inventory_;
  Random random_;
  std::vector<PendingLoad> pending_;
  uint64_t nextOrder_ = 0;
  std::optional<double> lastInterstitial_;  // unscaled time it came on screen
  bool holdDestinations_ = false;
  std::optional<AdDestination> held_;
  uint64_t heldVersion_ = 0;
  std::unordered_set<std::string> painted_;  // creatives whose pictures are painted or being painted
  MainLoopQueue mainLoop_;
  AdPresenter presenter_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> shared_;
  // Last, so it stops first: no callback runs while the rest of the service goes.
  CallbackThread callbacks_;
};

}  // namespace ih
