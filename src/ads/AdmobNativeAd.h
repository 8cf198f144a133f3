// The AdMob native ad panel: each time the panel becomes active it loads a native ad and, on its next
// frame, writes the ad's headline, icon, picture, body and call to action into the panel. When AdMob has
// no ad it activates the Audience Network panel instead (`nativePnl`). The load answer arrives on the ad
// client's thread and only hands the ad over and raises the loaded flag; the panel is filled on the main
// loop.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/adnet/AdMobClient.h"
#include "platform/adnet/MainLoopQueue.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace game {

class AdmobNativeAd : public ih::Component {
 public:
  // The live AdMob panel: the first one made while no other is alive.
  static inline ih::Ref<AdmobNativeAd> Instance;

  ih::Ref<ih::Text> Heading;
  ih::Ref<ih::RawImage> image;
  ih::Ref<ih::Text> Body;
  ih::Ref<ih::RawImage> Logo;
  ih::Ref<ih::Button> CallToAction;
  ih::Ref<ih::GameObject> icon;  // kept for the record's shape; nothing reads it
  // The Audience Network panel that takes over when AdMob has no ad (the level's `nativePnl`).
  ih::Ref<ih::GameObject> nativePnl;

  std::shared_ptr<ih::admob::UnifiedNativeAd> contentAd;
  std::atomic<bool> AdmobNativeLoaded{false};
  bool active = true;
  std::string store;

  static void Describe(ih::TypeBuilder<AdmobNativeAd>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts loading an ad; returns whether one has arrived and waits to be shown (callers ignore it).
  bool RequestNativeAd();
  // Lets go of the ad shown (the game manager, when it hides the panel).
  void destroy();

 private:
  void Fill();
  void ShowParts(bool shown, bool withTexts);

  // Handed over by the load callback (any thread) together with the flag; taken by the next frame.
  std::shared_ptr<ih::admob::UnifiedNativeAd> arrived_;
  std::unique_ptr<ih::MainLoopLink> mainLoop_;
  // Last: it goes first, and no load callback runs after it.
  std::unique_ptr<ih::admob::AdLoader> loader_;
};

}  // namespace game
