/*
 * Turns the two rewarded-video events into a revive or a renewed offer. While enabled, a relay is
 * subscribed to both events and posts them to the main loop, where Completed and Closed run.
 * VideoRequested sets awaiting_, and whichever event arrives first clears it, so one request has
 * one outcome and events without a request are ignored. OnDisable cancels the request and takes
 * the relay down.
 */
#include "level/ReviveVideo.h"

#include "ads/AdsSequence.h"
#include "level/MyGameManager.h"
#include "platform/adnet/AdService.h"
#include "platform/adnet/MainLoopQueue.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Text.h"

namespace game {

using namespace ih;

// Subscribed to the sequencer's events as a shared object, so a raise under way on the network's thread
// keeps the relay alive, never the component; closing the link drops what has not run yet.
class ReviveVideo::Relay {
 public:
  Relay(MainLoopQueue& queue, ReviveVideo& owner) : link_(queue), owner_(&owner) {}
  void Completed() const {
    link_.Post([owner = owner_] { owner->Completed(); });
  }
  void Closed() const {
    link_.Post([owner = owner_] { owner->Closed(); });
  }
  void Close() { link_.Close(); }

 private:
  MainLoopLink link_;
  ReviveVideo* owner_;
};

namespace {
constexpr float kOfferAgainAfter = 0;  // seconds: the next delayed-call step, once the click is over
}

void ReviveVideo::Describe(TypeBuilder<ReviveVideo>& t) {
  t.Op<&ReviveVideo::VideoRequested>("VideoRequested");
  t.Op<&ReviveVideo::OfferAgain>("OfferAgain");
}

void ReviveVideo::Fields(FieldVisitor& v) {
  v("notice", notice);
}

void ReviveVideo::OnEnable() {
  AdService* service = AdService::Current();
  if (!service) {
    RT().LogOnce("level.revive.no-ads", "ReviveVideo: the program runs no ad service; no video revives");
    return;
  }
  // The relay needs the ad service's main loop, so it exists only when there is a service.
  relay_ = std::make_shared<Relay>(service->mainLoop(), *this);
  AdsSequence::onRewardedVideoAdCompletedEvent.Subscribe(RewardHandler::OfShared<&Relay::Completed>(relay_));
  AdsSequence::onRewardedVideoAdClosedEvent.Subscribe(RewardHandler::OfShared<&Relay::Closed>(relay_));
}

void ReviveVideo::OnDisable() {
  awaiting_ = false;
  if (!relay_) return;
  // Closed first, so that an event raised during the lines below can no longer reach this
  // component. The relay must last until both handlers are removed, because the handlers to remove
  // are built from the same pointer.
  relay_->Close();
  AdsSequence::onRewardedVideoAdCompletedEvent.Unsubscribe(
      RewardHandler::OfShared<&Relay::Completed>(relay_));
  AdsSequence::onRewardedVideoAdClosedEvent.Unsubscribe(RewardHandler::OfShared<&Relay::Closed>(relay_));
  relay_.reset();
}

void ReviveVideo::VideoRequested() {
  const AdsSequence* ads = AdsSequence::instance.get();
  // Without a relay the end of the video would go unheard, so that case counts as no video even if
  // one is running.
  awaiting_ = relay_ && ads && ads->runRewarded;
  if (awaiting_) {
    Tell(nullptr);
    return;
  }
  Log("ReviveVideo: no rewarded video could be shown; the revive offer stays");
  Tell(kNoVideo);
  Invoke("OfferAgain", kOfferAgainAfter);
}

void ReviveVideo::Completed() {
  if (!awaiting_) return;
  // Cleared before the revive, so the close event after a full view finds nothing to do and the
  // offer stays away.
  awaiting_ = false;
  const MyGameManager* manager = MyGameManager::instance.get();
  GameObject* character = manager ? manager->ActivePlayer() : nullptr;
  ThirdPersonController* body = character ? character->GetComponent<ThirdPersonController>() : nullptr;
  if (!body) {
    Log("ReviveVideo: the level has no character to revive");
    return;
  }
  body->Revive();
  Log("ReviveVideo: " + character->name() + " stands up again after the video");
  Tell(nullptr);
}

void ReviveVideo::Closed() {
  if (!awaiting_) return;  // watched to the end (revived), or a video the offer did not ask for
  awaiting_ = false;
  Tell(kSkipped);
  OfferAgain();
}

void ReviveVideo::OfferAgain() {
  // Only the fourth of the nine flags is on; in the order of PanelFlags that is the revive panel.
  if (MyGameManager* manager = MyGameManager::instance.get())
    manager->PanelActivation(false, false, false, true, false, false, false, false, false);
}

void ReviveVideo::Tell(const char* text) {
  if (Text* label = notice.get()) label->text = text ? text : "";
}

}  // namespace game
