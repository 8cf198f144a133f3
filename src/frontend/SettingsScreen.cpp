/*
 * Connects the settings controls to the stored settings and to the running back ends. Awake
 * attaches the listeners; each OnEnable collects the scene's cameras and fills the controls from
 * the store or, where a back end is running, from its live state. After that a change goes from
 * the control through its listener to the back end and the store. Window size and shadow quality
 * have no control value of their own: buttons step an index into a table of offers, and the text
 * and the enabled buttons are redrawn from that index. Filling uses the setters that do not
 * notify, so a refresh is not stored as a change.
 */
#include "frontend/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>

#include "frontend/BindingList.h"
#include "frontend/PlayerSettings.h"
#include "frontend/StoredSettings.h"
#include "frontend/StoredVolumes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIStyle.h"
#include "platform/ui/UISystem.h"

namespace game {
namespace {

constexpr ih::Color kSelectedTab{0.91f, 0.54f, 0.11f, 1};
constexpr ih::Color kOtherTab{0.17f, 0.2f, 0.27f, 1};

// Indexed by the number of the page, so the entries must stay in the order of Page: General 0,
// Keyboard 1, Gamepad 2. A further page needs its hint here, or ShowPage would read past the end.
constexpr const char* kHints[] = {
    "Every change applies at once and is kept for your next game.",
    "Click an input, then press its new key or mouse button.",
    "Click an input, then press its new gamepad button.",
};

void SetText(const ih::Ref<ih::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Rounds to the nearest whole percent where a plain cast would cut off: 0.456 gives 45.6 and reads
// "46%", not "45%".
std::string Percent(float volume) {
  return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%";
}

// Sixteen bytes are ample for the sensitivity range of 1 to 20 ("12.5"); snprintf would cut a
// longer text short rather than write past the array.
std::string OneDecimal(float value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Null without a renderer and also when the renderer runs in a mode other than a window, so
// callers need just one test before they touch fullscreen or the window size.
ih::RenderSystem* WindowRenderer() {
  ih::RenderSystem* render = ih::RT().Service<ih::RenderSystem>();
  return render && render->mode() == ih::RenderMode::Window ? render : nullptr;
}

// Splits a slider's work in two: `change` follows the value while it moves, `commit` gets the
// settled one and is where the callers write to the store.
void Listen(const ih::Ref<ih::Slider>& slider, std::function<void(float)> change,
            std::function<void(float)> commit) {
  if (!slider) return;
  slider->onValueChanged.AddListener(std::move(change));
  slider->onValueCommitted.AddListener(std::move(commit));
}

void Listen(const ih::Ref<ih::Toggle>& toggle, std::function<void(bool)> change) {
  if (toggle) toggle->onValueChanged.AddListener(std::move(change));
}

void Enable(const ih::Ref<ih::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

void SettingsScreen::Describe(ih::TypeBuilder<SettingsScreen>& t) {
  t.Op<&SettingsScreen::Open>("Open");
  t.Op<&SettingsScreen::Close>("Close");
  t.Op<&SettingsScreen::ShowGeneral>("ShowGeneral");
  t.Op<&SettingsScreen::ShowKeyboard>("ShowKeyboard");
  t.Op<&SettingsScreen::ShowGamepad>("ShowGamepad");
  t.Op<&SettingsScreen::SmallerWindow>("SmallerWindow");
  t.Op<&SettingsScreen::LargerWindow>("LargerWindow");
  t.Op<&SettingsScreen::LowerShadows>("LowerShadows");
  t.Op<&SettingsScreen::HigherShadows>("HigherShadows");
}

// The strings name the fields to the visitor independently of the C++ members: renaming a member
// can leave its string alone, while changing a string changes what the visitor sees.
void SettingsScreen::Fields(ih::FieldVisitor& v) {
  v("generalPage", generalPage);
  v("keyboardPage", keyboardPage);
  v("gamepadPage", gamepadPage);
  v("generalTab", generalTab);
  v("keyboardTab", keyboardTab);
  v("gamepadTab", gamepadTab);
  v("resetButton", resetButton);
  v("hint", hint);
  v("masterVolume", masterVolume);
  v("musicVolume", musicVolume);
  v("effectsVolume", effectsVolume);
  v("lookSensitivity", lookSensitivity);
  v("masterValue", masterValue);
  v("musicValue", musicValue);
  v("effectsValue", effectsValue);
  v("sensitivityValue", sensitivityValue);
  v("invertLook", invertLook);
  v("fullscreen", fullscreen);
  v("perfOverlay", perfOverlay);
  v("windowSizeValue", windowSizeValue);
  v("shadowValue", shadowValue);
  v("windowSmaller", windowSmaller);
  v("windowLarger", windowLarger);
  v("shadowLower", shadowLower);
  v("shadowHigher", shadowHigher);
  v("onClose", onClose);
}

// Listeners are added here and not in OnEnable, which comes again with later openings; added there
// they would pile up and run several times for one change.
void SettingsScreen::Awake() {
  Listen();
}

// Both steps are repeated on each enabling, because the cameras and the settings may have changed
// while the screen was hidden.
void SettingsScreen::OnEnable() {
  cameras_ = SceneCameras();
  ShowStored();
}

// Starts on the general page, whichever page was showing at the last Close.
void SettingsScreen::Open() {
  gameObject().SetActive(true);
  ShowPage(Page::General);
}

// Closing a hidden screen does nothing, so onClose fires once per closing. A binding still waiting
// for its key is cancelled before the object goes inactive, and onClose comes last so that its
// listeners find the screen already hidden.
void SettingsScreen::Close() {
  if (!gameObject().activeSelf()) return;
  if (BindingList* list = gameObject().GetComponent<BindingList>()) list->CancelAwaiting();
  gameObject().SetActive(false);
  onClose.Invoke();
}

void SettingsScreen::ShowPage(Page page) {
  page_ = page;
  const auto show = [&](const ih::Ref<ih::GameObject>& pageObject, const ih::Ref<ih::Button>& tab,
                        Page which) {
    if (pageObject) pageObject->SetActive(page == which);
    if (ih::Button* button = tab.get()) {
      button->normalColor = page == which ? kSelectedTab : kOtherTab;
      // Derived again whenever normalColor changes; otherwise a highlighted tab would keep the
      // shade of its former state.
      button->highlightedColor = ih::ui::Lighten(button->normalColor, 0.12f);
    }
  };
  show(generalPage, generalTab, Page::General);
  show(keyboardPage, keyboardTab, Page::Keyboard);
  show(gamepadPage, gamepadTab, Page::Gamepad);
  if (resetButton) resetButton->SetActive(page != Page::General);
  SetText(hint, kHints[static_cast<int>(page)]);
}

// Each control applies its change at once; a slider stores when its drag has settled, a toggle at once.
void SettingsScreen::Listen() {
  // The sensitivity listener captures a reference it can test instead of a bare `this`, and does
  // nothing once the screen is gone.
  const ih::Ref<SettingsScreen> self(this);
  for (const auto& [slider, label, which] : {std::tuple{masterVolume, masterValue, Volume::Master},
                                             std::tuple{musicVolume, musicValue, Volume::Music},
                                             std::tuple{effectsVolume, effectsValue, Volume::Effects}}) {
    // The qualified name is needed, since plain Listen would find the member function, which takes
    // no arguments. The captures copy the label and the volume's name, because the tuple they are
    // bound to does not outlive the loop.
    game::Listen(
        slider,
        [label = label, which = which](float v) {
          SetVolume(which, v);
          SetText(label, Percent(v));
        },
        [which = which](float v) { StoreVolume(which, v); });
  }
  game::Listen(
      lookSensitivity,
      [self](float v) {
        if (!self) return;
        ApplyLookSensitivity(self->cameras_, v);
        SetText(self->sensitivityValue, OneDecimal(v));
      },
      [](float v) { StoreFloat(keys::LookSensitivity, v); });
  game::Listen(invertLook, [](bool on) {
    ApplyInvertLook(on);
    StoreInt(keys::InvertLook, on ? 1 : 0);
  });
  game::Listen(fullscreen, [](bool on) {
    // The renderer offers a flip here, not a set, so it is called only when the window differs
    // from the toggle. The choice is stored even without a window, for the next run that has one.
    if (ih::RenderSystem* render = WindowRenderer(); render && render->fullscreen() != on)
      render->ToggleFullscreen();
    StoreInt(keys::Fullscreen, on ? 1 : 0);
  });
  game::Listen(perfOverlay, [](bool on) {
    ApplyPerfOverlay(on);
    StoreInt(keys::ShowPerfOverlay, on ? 1 : 0);
  });
}

void SettingsScreen::ShowStored() {
  for (const auto& [slider, label, which] : {std::tuple{masterVolume, masterValue, Volume::Master},
                                             std::tuple{musicVolume, musicValue, Volume::Music},
                                             std::tuple{effectsVolume, effectsValue, Volume::Effects}}) {
    const float volume = StoredVolume(which);
    if (slider) slider->SetValueWithoutNotify(volume);
    SetText(label, Percent(volume));
  }
  const float sensitivity = StoredLookSensitivity();
  if (lookSensitivity) lookSensitivity->SetValueWithoutNotify(sensitivity);
  SetText(sensitivityValue, OneDecimal(sensitivity));
  if (invertLook) invertLook->SetIsOnWithoutNotify(StoredInvertLook());
  const ih::RenderSystem* window = WindowRenderer();
  // The window's real state goes before the stored one; the two differ, for example, when the
  // command line asked for fullscreen.
  if (fullscreen) fullscreen->SetIsOnWithoutNotify(window ? window->fullscreen() : StoredFullscreen());
  if (perfOverlay) {
    ih::UISystem* ui = ih::RT().Service<ih::UISystem>();
    perfOverlay->SetIsOnWithoutNotify(ui ? ui->perfOverlay().visible() : StoredPerfOverlay());
  }

  const auto sizes = WindowSizes();
  const WindowSize stored = StoredWindowSize();
  windowSize_ = 0;
  // Picks the last offer whose area is not above the stored one, which relies on the list running
  // from smallest to largest. If 1280x720 (921,600) and 1600x900 (1,440,000) were neighbours in
  // it, a stored 1400x800 (1,120,000) would select 1280x720. Even 16384x16384, the largest size
  // ParseWindowSize takes, is 268,435,456 and fits an int.
  for (size_t i = 0; i < sizes.size(); ++i)
    if (sizes[i].width * sizes[i].height <= stored.width * stored.height) windowSize_ = static_cast<int>(i);
  SetText(windowSizeValue, WindowSizeText(stored));
  // A stored size between the first two offers has index 0 but can still be made smaller: the step
  // is clamped to 0 and applies the first offer.
  Enable(windowSmaller, windowSize_ > 0 || stored != sizes[0]);
  Enable(windowLarger, windowSize_ + 1 < static_cast<int>(sizes.size()));

  const ih::RenderSystem* render = ih::RT().Service<ih::RenderSystem>();
  // The size in use goes before the stored one, because the renderer checks what it is given. A
  // size between two qualities selects the lower of them.
  const int drawn = render ? render->shadowMapSize() : StoredShadowMapSize();
  const auto qualities = ShadowQualities();
  shadowQuality_ = 0;
  for (size_t i = 0; i < qualities.size(); ++i)
    if (qualities[i].size <= drawn) shadowQuality_ = static_cast<int>(i);
  ShowShadowQuality();
}

// For use after a step, when the size is an entry of the table. ShowStored writes its own text
// because a stored size need not be one of the offers.
void SettingsScreen::ShowWindowSize() {
  const auto sizes = WindowSizes();
  SetText(windowSizeValue, WindowSizeText(sizes[windowSize_]));
  Enable(windowSmaller, windowSize_ > 0);
  Enable(windowLarger, windowSize_ + 1 < static_cast<int>(sizes.size()));
}

void SettingsScreen::ShowShadowQuality() {
  const ShadowQuality& quality = ShadowQualities()[shadowQuality_];
  SetText(shadowValue, std::string(quality.name) + " (" + std::to_string(quality.size) + ")");
  Enable(shadowLower, shadowQuality_ > 0);
  Enable(shadowHigher, shadowQuality_ + 1 < static_cast<int>(ShadowQualities().size()));
}

void SettingsScreen::StepWindowSize(int step) {
  const auto sizes = WindowSizes();
  // Clamping keeps the index inside the table, so a step past an end applies that end again. The
  // table must not be empty, as the upper bound would then be -1, below the lower one.
  windowSize_ = std::clamp(windowSize_ + step, 0, static_cast<int>(sizes.size()) - 1);
  const WindowSize size = sizes[windowSize_];
  if (ih::RenderSystem* render = WindowRenderer()) render->SetWindowSize(size.width, size.height);
  StoreText(keys::WindowSize, WindowSizeText(size));
  ShowWindowSize();
}

void SettingsScreen::StepShadowQuality(int step) {
  shadowQuality_ = std::clamp(shadowQuality_ + step, 0, static_cast<int>(ShadowQualities().size()) - 1);
  const int size = ShadowQualities()[shadowQuality_].size;
  // Goes to the renderer in whatever mode it runs, unlike the window size, which needs a window.
  if (ih::RenderSystem* render = ih::RT().Service<ih::RenderSystem>()) render->SetShadowMapSize(size);
  StoreInt(keys::ShadowMapSize, size);
  ShowShadowQuality();
}

}  // namespace game
