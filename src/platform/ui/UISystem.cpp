/*
 * Drives the interface through a frame. PollInput lays the canvases out, then sends the pointer
 * and bound keys to what lies topmost; RenderCanvases lays out again and paints the canvases under
 * the overlay; BeginOverlay opens the overlay's list, and EndOverlay closes it and paints the
 * canvases above it. RenderCanvases begins the Dear ImGui frame that EndOverlay ends, so the
 * drawing calls must keep that order. Canvases and the hovered and pressed controls are held as
 * Refs and tested before use, since handlers may change the scene between steps.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keys.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EscapeKey.h"
#include "platform/ui/ImGuiBackend.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"

namespace ih {
namespace {

// The cast is unchecked, so whatever reports the Control role must derive from UIControl. Null
// passes through, which lets a hit test that found nothing be handed straight in.
UIControl* AsControl(UIElement* e) {
  return e && e->pointerRole() == UIElement::PointerRole::Control ? static_cast<UIControl*>(e) : nullptr;
}

std::string PathOf(const GameObject& obj) {
  std::string path = obj.name();
  for (const Transform* t = obj.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  return out.append(1, '\'').append(s).append(1, '\'');
}

// The path is built last and only for a name with a slash, as a path without one is just a root
// object's name, compared already.
bool Names(const UIControl& control, std::string_view name) {
  const GameObject& obj = control.gameObject();
  if (obj.name() == name) return true;
  if (const Text* caption = control.caption(); caption && caption->text == name) return true;
  return name.find('/') != std::string_view::npos && PathOf(obj) == name;
}

}  // namespace

UISystem::UISystem(InputSystem* input, RenderSystem* render) : input_(input), render_(render) {
  Connect();
  // Canvases already live (a scene loaded before this system was added) join now.
  if (Runtime::Exists())
    for (GameObject* obj : RT().objects())
      if (Canvas* canvas = obj->GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        AddCanvas(*canvas);
}

UISystem::~UISystem() {
  Disconnect();
  // The target is shared by all systems, so it is cleared only while it points at this one's list,
  // which is about to go.
  if (Overlay::target_ == &overlayCommands_) Overlay::target_ = nullptr;
}

// Clicks need only the input system and are connected without a renderer too. Disconnect takes the
// same early exits, so both must change together.
void UISystem::Connect() {
  if (!input_) return;
  input_->SetClickHandler([this](std::string_view name, std::string& why) { return Click(name, why); });
  if (!render_) return;
  RenderSystem* render = render_;
  input_->SetScreenSource([render] {
    return InputSystem::ScreenMetrics{
        Vec2(static_cast<float>(render->ScreenWidth()), static_cast<float>(render->ScreenHeight())),
        Vec2(static_cast<float>(render->WindowWidth()), static_cast<float>(render->WindowHeight()))};
  });
  input_->SetScreenshotHandler([render](const std::string& file, std::string& why) {
    if (!render->hasGL()) {
      why = "no GL context in this run (it needs a window or the offscreen driver)";
      return false;
    }
    render->RequestScreenshot(file);
    return true;
  });
  eventListener_ = input_->AddEventListener([this](const SDL_Event& e) {
    // The backend is first made in RenderCanvases; events that arrive before then are dropped
    // here.
    if (imgui_) imgui_->HandleEvent(e);
  });
}

void UISystem::Disconnect() {
  if (!input_) return;
  input_->SetClickHandler({});
  if (!render_) return;
  input_->SetScreenSource({});
  input_->SetScreenshotHandler({});
  input_->RemoveEventListener(eventListener_);
}

Vec2 UISystem::screenSize() const {
  if (!render_) return {1280, 720};
  return {static_cast<float>(render_->ScreenWidth()), static_cast<float>(render_->ScreenHeight())};
}

void UISystem::AddCanvas(Canvas& canvas) {
  // A canvas added twice keeps its first place, which decides the order among equal sort orders.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.emplace_back(&canvas);
}

void UISystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c; });
}

void UISystem::Layout() {
  ordered_.clear();
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* canvas = c.get()) ordered_.push_back(canvas);
  // Few canvases, and equal orders must keep their enable order: an insertion sort, which allocates nothing.
  // Those drawn above the overlay come after all the others.
  const auto after = [](const Canvas* a, const Canvas* b) {
    // The overlay flag outranks the sort order: order 1 above the overlay still comes after order
    // 9 below it. The strict comparison leaves equal orders unswapped.
    return a->aboveOverlay != b->aboveOverlay ? a->aboveOverlay : a->sortOrder > b->sortOrder;
  };
  // Orders 2, 1, 1 become 1, 2, 1 and then 1, 1, 2, with the two equal ones still in enable order.
  for (size_t i = 1; i < ordered_.size(); ++i)
    for (size_t j = i; j > 0 && after(ordered_[j - 1], ordered_[j]); --j)
      std::swap(ordered_[j - 1], ordered_[j]);
  tree_.Layout(ordered_, screenSize());
}

void UISystem::PollInput() {
  const auto now = std::chrono::steady_clock::now();
  // The first poll has no earlier time to measure from, so it records nothing.
  if (framed_) perf_.RecordFrame(std::chrono::duration<float>(now - lastFrame_).count());
  lastFrame_ = now;
  framed_ = true;

  Layout();
  if (!input_) return;
  const InputState& in = input_->state();
  if (input_->ActionPressed(Action::PerfOverlay)) perf_.Toggle();
  if (input_->ActionPressed(Action::Fullscreen) && render_) render_->ToggleFullscreen();
  if (input_->ActionPressed(Action::Pause)) PressEscape();
  const Vec2 p = input_->pointerPosition();
  // A captured mouse has no pointer on the screen: its buttons are the game's, never the interface's.
  UIElement* top = input_->pointerCaptured() ? nullptr : tree_.HitTest(p);
  UIControl* under = AsControl(top);
  pointerOverUI_ = top != nullptr;
  hovered_ = under;
  if (input_->pointerCaptured()) LetGo(p);

  if (in.Pressed(keys::kMouse0) && !input_->pointerCaptured()) {
    // A press on nothing or on a disabled control leaves this null, so the drag and release that
    // follow reach no control.
    pressed_ = under && under->interactable ? under : nullptr;
    if (pressed_) pressed_->PointerDown(p);  // listeners may change the scene: only handles from here on
  }
  // Checked after PointerDown, whose listeners may have removed or disabled the control just
  // pressed.
  if (pressed_ && (!pressed_->isActiveAndEnabled() || !pressed_->interactable)) LetGo(p);
  if (pressed_ && in.Held(keys::kMouse0)) pressed_->PointerDrag(p);
  if (pressed_ && in.Released(keys::kMouse0)) {
    UIControl* target = pressed_.get();
    // Cleared before the call, so code run by PointerUp finds no press in progress.
    pressed_ = nullptr;
    target->PointerUp(p, hovered_.get() == target && target->interactable);
  }
}

// The pointer leaves a pressed control without a release over it (the control went, or the mouse was
// captured): the control hears of it as a release elsewhere, which clicks nothing.
void UISystem::LetGo(Vec2 pointer) {
  UIControl* target = pressed_.get();
  pressed_ = nullptr;
  if (target) target->PointerUp(pointer, false);
}

void UISystem::PressEscape() {
  const auto elements = tree_.elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    // The key is looked up on the objects of laid out elements, last drawn first; an object with
    // no enabled UI element is never asked.
    if (EscapeKey* escape = (*it)->gameObject().GetComponent<EscapeKey>(); escape && escape->enabled()) {
      escape->Press();  // may change the scene: nothing of the tree is used after it
      return;
    }
  }
}

// Tries matches in draw order and works the first that is enabled and uncovered. Failures are only
// remembered, so a later match can still succeed; if none does, a covered control is reported
// ahead of a disabled one.
bool UISystem::Click(std::string_view name, std::string& why) {
  Layout();
  const UIControl* firstBlocked = nullptr;
  const UIElement* blocker = nullptr;
  const UIControl* firstDisabled = nullptr;
  for (UIElement* e : tree_.elements()) {
    UIControl* control = AsControl(e);
    if (!control || !control->TakesClicks() || !Names(*control, name)) continue;
    if (!control->interactable) {
      if (!firstDisabled) firstDisabled = control;
      continue;
    }
    // Null when nothing takes the pointer at the centre; the reason then names the blocker as '?'.
    const UIElement* top = tree_.HitTest(control->screenRect().center());
    if (top != control) {
      if (!firstBlocked) {
        firstBlocked = control;
        blocker = top;
      }
      continue;
    }
    // Returns at once, because the click may change the scene and leave the element list stale.
    control->Click();
    return true;
  }
  if (firstBlocked) {
    why = Quoted(PathOf(firstBlocked->gameObject())) + " is covered by " +
          Quoted(blocker ? PathOf(blocker->gameObject()) : "?");
  } else if (firstDisabled) {
    why = Quoted(PathOf(firstDisabled->gameObject())) + " is not interactable";
  } else {
    why = "no active button with that path, name or caption";
  }
  return false;
}

void UISystem::SetClipboardText(std::string_view text) {
  // Copied first because SDL needs a terminated string, which a view does not promise.
  clipboard_ = text;
  if (render_ && render_->window() && SDL_SetClipboardText(clipboard_.c_str()) != 0)
    Log(std::string("Interface: the clipboard cannot be set: ") + SDL_GetError());
}

void UISystem::StartDrawing() {
  // Set before the attempt, so a failed start is logged once and not retried every frame.
  drawingTried_ = true;
  if (!render_ || !render_->hasGL()) return;
  auto backend = std::make_unique<ImGuiBackend>();
  std::string error;
  if (!backend->Start(*render_, error)) {
    Log("Interface: drawing is off: " + error);
    return;
  }
  imgui_ = std::move(backend);
}

void UISystem::RenderCanvases() {
  if (!drawingTried_) StartDrawing();
  // Laid out again because input handlers and game code may have changed the scene since
  // PollInput.
  Layout();
  canvasCommands_.Clear();
  const UIPaintContext context{hovered_.get(), pressed_.get()};
  tree_.PaintBelowOverlay(canvasCommands_, context);
  if (imgui_) {
    imgui_->BeginFrame();
    imgui_->Draw(canvasCommands_);
  }
}

void UISystem::BeginOverlay() {
  overlayCommands_.Clear();
  Overlay::target_ = &overlayCommands_;
  Overlay::screen_ = screenSize();
}

void UISystem::EndOverlay() {
  Overlay::target_ = nullptr;
  // Drawn after the overlay pass has filled the list, so it lies over the rest of the overlay.
  if (perf_.visible() && Runtime::Exists()) perf_.Draw(overlayCommands_, screenSize(), RT());
  topCommands_.Clear();
  tree_.PaintAboveOverlay(topCommands_, UIPaintContext{hovered_.get(), pressed_.get()});
  // Both lists are complete by now, so runs without drawing can still read them.
  if (!imgui_) return;
  imgui_->Draw(overlayCommands_);
  imgui_->Draw(topCommands_);
  imgui_->EndFrame();
}

}  // namespace ih
