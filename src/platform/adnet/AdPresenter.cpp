/*
 * Builds a full-screen ad from interface objects, animates it and takes it down again. Show stores
 * the creative and its events and has Build create the nodes, keeping Refs to those that change;
 * Update then derives captions, progress and motion from elapsed_. The close control, the call to
 * action and the end of a finished video's extra time all lead to Finish, which clears the state,
 * unblocks game input and reports the result. active_ marks an ad as up: Show refuses a second
 * one, and the other entry points do nothing without one.
 */
#include "platform/adnet/AdPresenter.h"

#include <cmath>
#include <cstdio>

#include "platform/adnet/AdService.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIStyle.h"

namespace ih {
namespace {

constexpr Color kBackdrop{0.01f, 0.012f, 0.02f, 0.94f};
constexpr Color kCard{0.07f, 0.08f, 0.11f, 1};
constexpr Color kMuted{0.74f, 0.77f, 0.84f, 1};
constexpr Color kDim{0.52f, 0.56f, 0.64f, 1};
constexpr Color kCloseColor{0.2f, 0.22f, 0.28f, 0.95f};

struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

// Anchors on opposite corners and no size of its own: the node covers its parent.
const Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

GameObject& Node(GameObject& parent, const char* name, const Place& at) {
  GameObject& obj = *RT().CreateObject(name, &parent);
  auto* layout = obj.AddComponent<RectLayout>();
  layout->anchorMin = at.anchorMin;
  layout->anchorMax = at.anchorMax;
  layout->pivot = at.pivot;
  layout->anchoredPosition = at.position;
  layout->sizeDelta = at.size;
  return obj;
}

Text& Label(GameObject& parent, const char* name, const Place& at, const std::string& text, float size,
            Color color, TextAlignment alignment = TextAlignment::MiddleLeft, bool bold = false) {
  auto* label = Node(parent, name, at).AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->bold = bold;
  return *label;
}

Panel& Surface(GameObject& obj, Color color, float radius, bool shadow = false) {
  auto* panel = obj.AddComponent<Panel>();
  panel->color = color;
  panel->cornerRadius = radius;
  panel->shadow = shadow;
  return *panel;
}

Button& MakeButton(GameObject& parent, const char* name, const Place& at, Color color,
                   const std::string& caption, float fontSize) {
  GameObject& obj = Node(parent, name, at);
  auto* button = obj.AddComponent<Button>();
  button->normalColor = color;
  button->highlightedColor = ui::Lighten(color, 0.15f);
  button->pressedColor = ui::Darken(color, 0.2f);
  button->cornerRadius = at.size.y * 0.5f;
  // Close buttons start with an empty caption; the layouts look this Text up again so that Update
  // can fill it.
  Label(obj, "Caption", kFill, caption, fontSize, {1, 1, 1, 1}, TextAlignment::MiddleCenter, true);
  return *button;
}

RawImage& Picture(GameObject& parent, const char* name, const Place& at, const std::string& texture) {
  auto* image = Node(parent, name, at).AddComponent<RawImage>();
  image->texture.asset = texture;
  return *image;
}

void Badge(GameObject& parent, const Place& at, const char* text, Color color) {
  GameObject& badge = Node(parent, "AdBadge", at);
  Surface(badge, color, at.size.y * 0.5f);
  Label(badge, "Text", kFill, text, 16, {0.05f, 0.05f, 0.07f, 1}, TextAlignment::MiddleCenter, true);
}

void BlockGameInput(bool blocked) {
  if (InputSystem* input = InputSystem::Current()) input->SetGameInputBlocked(blocked);
}

}  // namespace

// The block is set on the input system, so it would outlast a presenter destroyed with an ad still
// up.
AdPresenter::~AdPresenter() {
  if (active_) BlockGameInput(false);
}

bool AdPresenter::Show(std::shared_ptr<const AdCreative> creative, PresentationEvents events) {
  // A refused call raises no event, not even `closed`.
  if (active_ || !creative || !Runtime::Exists()) return false;
  active_ = true;
  creative_ = std::move(creative);
  events_ = std::move(events);
  elapsed_ = 0;
  completed_ = false;
  // A value the countdown does not start from, so the first Update writes its text.
  shownSeconds_ = -1;
  Build();
  BlockGameInput(true);
  // Sets captions, lock state and picture position before `opened` runs, without advancing the
  // time.
  Update(0);
  if (events_.opened) events_.opened();
  return true;
}

void AdPresenter::Build() {
  GameObject& root = *RT().CreateObject("AdScreen");
  RT().DontDestroyOnLoad(&root);
  Canvas* canvas = root.AddComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->aboveOverlay = true;  // nothing of the scene (a mini-map, a crosshair) draws over an ad
  root_ = &root;
  Surface(Node(root, "Backdrop", kFill), kBackdrop, 0);
  // Any format other than Rewarded gets the interstitial layout; Closable and Update split the
  // same way.
  if (creative_->format == AdFormat::Rewarded)
    BuildRewarded(root);
  else
    BuildInterstitial(root);
}

void AdPresenter::BuildInterstitial(GameObject& root) {
  const AdCreative& c = *creative_;
  GameObject& card = Node(root, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {1080, 600}});
  Surface(card, kCard, 20, true);
  picture_ = &Picture(card, "Picture", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 370}}, c.PictureTexture());
  Badge(card, {{0, 0}, {0, 0}, {0, 0}, {20, 18}, {52, 28}}, "AD", c.accent);
  // Offsets are stacked by hand: the picture is 370 high, the headline takes 388 to 440 and the
  // body 446 to 516 of the card's 600, so changing one means moving the rest.
  Label(card, "Headline", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 388}, {-64, 52}}, c.headline, 40, c.accent,
        TextAlignment::MiddleLeft, true);
  Text& body = Label(card, "Body", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 446}, {-64, 70}}, c.body, 22, kMuted,
                     TextAlignment::UpperLeft);
  body.wrap = true;
  Label(card, "Advertiser", {{0, 1}, {0, 1}, {0, 1}, {32, -30}, {560, 32}},
        c.advertiser + "  \u00b7  " + c.sponsored, 18, kDim);
  // Without a caption there is no button, and the close control is the only way out on screen.
  if (!c.callToAction.empty()) {
    Button& cta = MakeButton(card, "CallToAction", {{1, 1}, {1, 1}, {1, 1}, {-28, -22}, {320, 64}}, c.accent,
                             c.callToAction, 24);
    cta.onClick.AddListener([this] { CallToAction(); });
  }
  // A child of the root, not of the card, because scripts look for "AdScreen/Close" in both
  // layouts.
  Button& close =
      MakeButton(root, "Close", {{1, 0}, {1, 0}, {1, 0}, {-24, 16}, {160, 52}}, kCloseColor, "", 22);
  close.onClick.AddListener([this] { Close(); });
  close.gameObject().AddComponent<EscapeKey>();  // Esc closes it too, once it may be closed
  close_ = &close;
  closeCaption_ = close.gameObject().GetComponentInChildren<Text>(true);
}

// Makes no call to action button: on screen, a video ends through the close control or on its own
// after the end.
void AdPresenter::BuildRewarded(GameObject& root) {
  const AdCreative& c = *creative_;
  picture_ = &Picture(root, "Video", kFill, c.PictureTexture());
  if (!c.hero.empty()) {
    RawImage& hero = Picture(root, "Hero", {{0, 1}, {0, 1}, {0.5f, 1}, {0, 0}, {360, 360}}, c.HeroTexture());
    hero_ = hero.gameObject().GetComponent<RectLayout>();
  }
  Text& title = Label(root, "Title", {{0, 0}, {0, 0}, {0, 0}, {40, 24}, {820, 56}}, c.headline, 38,
                      {1, 1, 1, 1}, TextAlignment::MiddleLeft, true);
  title.wrap = false;
  Badge(root, {{0, 0}, {0, 0}, {0, 0}, {40, 86}, {150, 28}}, "AD \u00b7 REWARDED", c.accent);
  countdown_ = &Label(root, "Countdown", {{1, 0}, {1, 0}, {1, 0}, {-200, 22}, {300, 56}}, "", 26,
                      {1, 1, 1, 1}, TextAlignment::MiddleRight, true);
  GameObject& captionBox = Node(root, "Caption", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 136}, {900, 64}});
  Surface(captionBox, {0, 0, 0, 0.45f}, 32).blocksPointer = false;
  caption_ = captionBox.AddComponent<Text>();
  caption_->fontSize = 34;
  caption_->color = c.accent;
  caption_->bold = true;
  GameObject& track = Node(root, "Progress", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {-80, 16}});
  auto* trackImage = track.AddComponent<Image>();
  trackImage->color = ui::kTrackColor;
  trackImage->cornerRadius = 8;
  auto* fill = Node(track, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-4, -4}}).AddComponent<Image>();
  fill->color = c.accent;
  fill->cornerRadius = 6;
  fill->fillMethod = FillMethod::Horizontal;
  fill->SetFillAmount(0);
  progress_ = fill;
  Button& close =
      MakeButton(root, "Close", {{1, 0}, {1, 0}, {1, 0}, {-24, 22}, {160, 52}}, kCloseColor, "", 22);
  close.onClick.AddListener([this] { Close(); });
  close.gameObject().AddComponent<EscapeKey>();  // Esc skips the video, as its SKIP does
  close_ = &close;
  closeCaption_ = close.gameObject().GetComponentInChildren<Text>(true);
}

void AdPresenter::SetText(Text* label, const char* text) {
  if (label && label->text != text) label->text = text;
}

// A video may be left at any time; an interstitial with a closeLock of 3 can be closed once
// elapsed_ reaches 3.
bool AdPresenter::Closable() const {
  return creative_->format == AdFormat::Rewarded || elapsed_ >= creative_->closeLock;
}

void AdPresenter::Update(float dt) {
  if (!active_) return;
  elapsed_ += dt;
  const AdCreative& c = *creative_;
  char line[40];
  if (c.format != AdFormat::Rewarded) {
    const bool closable = Closable();
    if (close_) close_->SetInteractable(closable);
    // Rounded up, so the count never shows 0 while locked: with a lock of 3, 0.4 s in gives
    // ceil(2.6) = 3.
    const int left = static_cast<int>(std::ceil(c.closeLock - elapsed_));
    std::snprintf(line, sizeof line, "CLOSE IN %d", left);
    SetText(closeCaption_.get(), closable ? "CLOSE \u2715" : line);
    if (picture_) {  // a slow push into the picture
      // Zoom falls from 1 to 0.92 over 12 seconds and stays there. At 6 s it is 0.96 and the
      // visible part starts at (0.02, 0.012).
      const float zoom = 1 - 0.08f * std::min(1.0f, elapsed_ / 12);
      picture_->uvRect = {(1 - zoom) * 0.5f, (1 - zoom) * 0.3f, zoom, zoom};
    }
    return;
  }

  const float t = std::min(1.0f, elapsed_ / c.duration);
  if (progress_) progress_->SetFillAmount(t);
  // The flag is set before the handler runs, so the event comes once per ad and `closed` reports
  // true from here on.
  if (!completed_ && elapsed_ >= c.duration) {
    completed_ = true;
    if (events_.completed) events_.completed();
    if (!active_) return;  // the handler closed the ad
  }
  const int left = static_cast<int>(std::ceil(c.duration - elapsed_));
  // `left` falls to 0 only once the duration has passed, so the switch to "Reward earned!" always
  // comes with a change of number. For 8 s of video, 7.2 s in gives ceil(0.8) = 1.
  if (left != shownSeconds_) {
    shownSeconds_ = left;
    std::snprintf(line, sizeof line, "Reward in %d s", left);
    SetText(countdown_.get(), completed_ ? "Reward earned!" : line);
  }
  SetText(closeCaption_.get(), completed_ ? "CLOSE \u2715" : "SKIP \u2715");
  if (caption_ && !c.captions.empty()) {
    // Captions share the video evenly: with four, t = 0.6 gives 2.4 and so index 2. At t = 1 the
    // product is 4, which the min brings back to the last index, 3.
    const size_t shot = std::min(c.captions.size() - 1, static_cast<size_t>(t * c.captions.size()));
    if (caption_->text != c.captions[shot]) caption_->text = c.captions[shot];
    caption_->color.a = 0.85f + 0.15f * std::sin(elapsed_ * 5);
  }
  if (picture_) {  // the camera drifts across the scene
    const float zoom = 0.82f;
    // A window of 0.82 leaves 0.18 to travel: x goes from 0 to 0.18 with t and y sways between 0
    // and 0.108, so the window stays within the texture.
    picture_->uvRect = {(1 - zoom) * t, (1 - zoom) * (0.5f + 0.5f * std::sin(elapsed_ * 0.7f)) * 0.6f, zoom,
                        zoom};
  }
  if (hero_) {  // the mech strides across, bobbing with each step
    // x runs from 180 to 1100 as t goes from 0 to 1; abs turns each half wave into one step, with
    // y between -60 and -74.
    hero_->anchoredPosition = {180 + 920 * t, -60 - 14 * std::abs(std::sin(elapsed_ * 4))};
  }
  if (completed_ && elapsed_ >= c.duration + kCloseAfterVideo) Finish(false);
}

void AdPresenter::Close() {
  // The lock is checked here too, because Close is public and can be called without the button.
  if (active_ && Closable()) Finish(false);
}

void AdPresenter::CallToAction() {
  // The close lock does not apply here: the call to action ends an interstitial at any time.
  if (active_) Finish(true);
}

void AdPresenter::Finish(bool viaCallToAction) {
  // State is moved out and active_ cleared before the handlers run, so a `closed` handler can Show
  // the next ad without this call wiping its creative and events.
  const std::shared_ptr<const AdCreative> creative = std::move(creative_);
  const PresentationEvents events = std::move(events_);
  const bool completed = completed_;
  active_ = false;
  if (GameObject* root = root_.get()) RT().Destroy(root);
  root_ = nullptr;
  // Also ahead of the handlers: an ad shown from `closed` blocks input again, and unblocking after
  // that would undo it.
  BlockGameInput(false);
  if (viaCallToAction && events.clicked) events.clicked();
  if (events.closed) events.closed(completed);
  // The destination opens last, after the client has heard of the closing; a plain close or a
  // creative with no scene ends here.
  if (!viaCallToAction || creative->scene.empty()) return;
  const AdDestination destination{creative->scene, creative->callToAction};
  if (open_)
    open_(destination);
  else
    RT().LoadScene(destination.scene);
}

}  // namespace ih
