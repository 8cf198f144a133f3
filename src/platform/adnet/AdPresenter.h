// Shows one full-screen house ad at a time as an interface canvas above everything else, kept across
// scene loads: an interstitial (picture, texts, call to action, a close control that works after a short
// lock) or a rewarded video (an animated picture with captions, a countdown and a progress bar; it
// completes at its end, and a close before the end is a skip). While an ad is up the game's input is
// blocked under it; the game itself keeps running. Times count in unscaled frame time, so a paused game
// does not stop the ad. Main thread only.
//
// Objects, for scripts and tests: "AdScreen" (the canvas), "AdScreen/Close" (its caption counts down the
// lock, then reads "CLOSE ✕"; on a video "SKIP ✕" until the end; Esc presses it), "AdScreen/Countdown"
// ("Reward in 5 s", then "Reward earned!"), "AdScreen/Card/CallToAction".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdInventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ih {

class Button;
class Image;
class RawImage;
class RectLayout;
class Text;

// What a presentation reports to the client that showed it, on the main loop.
struct PresentationEvents {
  std::function<void()> opened;                // on screen
  std::function<void()> clicked;               // the call to action was pressed; the ad closes next
  std::function<void()> completed;             // rewarded: watched to the end; at most once
  std::function<void(bool completed)> closed;  // gone from the screen
};

struct AdDestination;

class AdPresenter {
 public:
  static constexpr int kSortOrder = 1000;
  // A finished video closes by itself after this many seconds.
  static constexpr float kCloseAfterVideo = 3;

  ~AdPresenter();

  bool busy() const { return active_; }
  // Shows an interstitial or rewarded creative; false when another ad is up or there is no runtime.
  bool Show(std::shared_ptr<const AdCreative> creative, PresentationEvents events);
  // Advances the ad on screen by `dt` seconds.
  void Update(float dt);
  // The close control: a skip before a video's end; ignored while an interstitial's close is locked.
  void Close();
  void CallToAction();

  // What the call to action does with the scene it promotes (by default: loads it).
  void SetDestinationOpener(std::function<void(const AdDestination&)> open) { open_ = std::move(open); }

  float elapsed() const { return elapsed_; }
  bool completed() const { return completed_; }

 private:
  void Build();
  void BuildInterstitial(GameObject& root);
  void BuildRewarded(GameObject& root);
  void Finish(bool viaCallToAction);
  void SetText(Text* label, const char* text);
  bool Closable() const;

  std::function<void(const AdDestination&)> open_;
  bool active_ = false;
  std::shared_ptr<const AdCreative> creative_;
  PresentationEvents events_;
  float elapsed_ = 0;
  bool completed_ = false;
  int shownSeconds_ = -1;
  Ref<GameObject> root_;
  Ref<Button> close_;
  Ref<Text> closeCaption_;
  Ref<Text> countdown_;
  Ref<Text> caption_;
  Ref<Image> progress_;
  Ref<RawImage> picture_;
  Ref<RectLayout> hero_;
};

}  // namespace ih
