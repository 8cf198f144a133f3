// The level's two native ad panels, AdMob's and the Audience Network's: opening one makes its filler load
// and show an ad (each falls over to the other by itself); closing hides each one that is open and has
// its filler let go of the ad. It works on the game manager's references and reports through it what is
// missing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class NativeAdPanels {
 public:
  NativeAdPanels(const ih::Component& owner, const ih::Ref<ih::GameObject>& audienceNetwork,
                 const ih::Ref<ih::GameObject>& admob)
      : owner_(owner), audienceNetwork_(audienceNetwork), admob_(admob) {}

  // Each opens only once the privacy notice has been agreed to.
  void OpenAdmob() const;            // pause and win
  void OpenAudienceNetwork() const;  // failure
  // Both hidden and nothing released (the level's start).
  void HideBoth() const;
  // Hides whichever is open and releases its ad; nothing happens to a panel that is hidden.
  void Close() const;

 private:
  const ih::Component& owner_;
  const ih::Ref<ih::GameObject>& audienceNetwork_;
  const ih::Ref<ih::GameObject>& admob_;
};

}  // namespace game
