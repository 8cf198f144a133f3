// The revive offer's video: a rewarded video asked for from the offer (its WATCH VIDEO button) and watched
// to its end stands the fallen character up again, at full health; one closed early, or none to show,
// revives nothing, and the offer comes back saying so. The offer closes as the video starts, so this sits
// on an object that stays active (the game manager's) and hears the sequencer's rewarded-video events,
// carried to the main loop, while it is enabled. A video another screen asked for revives nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace ih {
class Text;
}

namespace game {

class ReviveVideo : public ih::Component {
 public:
  static constexpr const char* kNoVideo = "No video is ready right now. Try again in a few seconds.";
  static constexpr const char* kSkipped = "The video was closed before its end, so there was no revive.";

  ih::Ref<ih::Text> notice;  // on the offer: why the last video brought no revive (optional)

  static void Describe(ih::TypeBuilder<ReviveVideo>& t);
  void Fields(ih::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Bound on the offer's video button, after its rewarded-ad request: from now on a completed view revives.
  void VideoRequested();
  // The offer again, with the notice (a delayed call: the click that asked is still closing the offer).
  void OfferAgain();

 private:
  class Relay;
  void Completed();
  void Closed();
  void Tell(const char* text);

  std::shared_ptr<Relay> relay_;
  bool awaiting_ = false;
};

}  // namespace game
