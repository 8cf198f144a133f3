// The Audience Network native ad panel: each time the panel becomes active it loads a native ad, lets the
// client place its media and icon, writes the ad's texts into the panel and shows the call to action once
// the media has arrived. When the network has no ad it activates the AdMob panel instead
// (`AdmobNativepnl`). The client's callbacks arrive on its thread and are carried out on the main loop.
#pragma once

#include <memory>
#include <string>

#include "platform/adnet/AdChoices.h"
#include "platform/adnet/AudienceNetworkClient.h"
#include "platform/adnet/MainLoopQueue.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class FbNativeAd : public ih::Component {
 public:
  // The Audience Network panel made most recently.
  static inline ih::Ref<FbNativeAd> ins;

  ih::Ref<ih::Text> advertiserName;
  ih::Ref<ih::Text> socialContext;
  ih::Ref<ih::Text> body;
  ih::Ref<ih::Text> sponsored;
  ih::Ref<ih::GameObject> mediaView;
  ih::Ref<ih::GameObject> iconImage;
  ih::Ref<ih::Button> callToActionButton;
  ih::Ref<ih::audience::AdChoices> adChoices;
  // The AdMob panel that takes over when the Audience Network has no ad (the level's `AdmobNativepnl`).
  ih::Ref<ih::GameObject> AdmobNativepnl;

  std::unique_ptr<ih::audience::NativeAd> nativeAd;
  bool fbnativeLoaded = false;
  bool active = true;

  static void Describe(ih::TypeBuilder<FbNativeAd>& t);
  void Fields(ih::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Releases any earlier ad and starts loading a new one.
  void LoadAd();
  // Releases the ad (when the component goes, and the game manager's call when it hides the panel).
  void Release();
  void Log(const std::string& s);

 private:
  void Loaded();

  std::unique_ptr<ih::MainLoopLink> mainLoop_;
};

}  // namespace game
