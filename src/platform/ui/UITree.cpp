/*
 * Flattens the canvases' hierarchies into one list of elements in draw order. Layout starts a
 * depth-first Visit at each outermost canvas, which resolves rectangles from parent to child;
 * painting then walks the list forwards and hit testing backwards. The list holds plain pointers,
 * so it must be laid out anew once objects may have gone.
 */
#include "platform/ui/UITree.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace ih {
namespace {

// The search starts at the parent, since the canvas would otherwise find itself.
bool InsideAnotherCanvas(const Canvas& canvas) {
  const Transform* parent = canvas.transform().parent();
  return parent && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

void UITree::Layout(std::span<Canvas* const> canvases, Vec2 screen) {
  elements_.clear();
  aboveOverlay_ = SIZE_MAX;
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled() || InsideAnotherCanvas(*canvas)) continue;
    // Marks only the first such canvas; the split holds because the caller sorts these last.
    if (canvas->aboveOverlay && aboveOverlay_ == SIZE_MAX) aboveOverlay_ = elements_.size();
    const float scale = canvas->ScaleFor(screen);
    // Layout works in canvas units: a 1920x1080 screen at scale 1.5 gives a root of 1280x720.
    Visit(canvas->gameObject(), Rect{0, 0, screen.x / scale, screen.y / scale}, scale);
  }
  if (aboveOverlay_ == SIZE_MAX) aboveOverlay_ = elements_.size();
}

void UITree::Visit(GameObject& obj, const Rect& parent, float scale) {
  // An object without a RectLayout passes its parent's rectangle on unchanged.
  Rect rect = parent;
  if (RectLayout* layout = obj.GetComponent<RectLayout>()) {
    rect = layout->Resolve(parent);
    layout->rect_ = rect;
  }
  for (const auto& component : obj.components()) {
    if (!component->enabled()) continue;
    if (auto* element = dynamic_cast<UIElement*>(component.get())) {
      element->rect_ = rect.Scaled(scale);
      element->scale_ = scale;
      elements_.push_back(element);
    }
  }
  for (Transform* child : obj.transform().children()) {
    GameObject& next = child->gameObject();
    // A canvas switched off hides its part even inside another canvas.
    const Canvas* nested = next.GetComponent<Canvas>();
    // Children get the unscaled rectangle; only the elements' own copies are in pixels.
    if (next.activeSelf() && (!nested || nested->enabled())) Visit(next, rect, scale);
  }
}

UIElement* UITree::HitTest(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if ((*it)->pointerRole() != UIElement::PointerRole::None && (*it)->screenRect().Contains(p)) return *it;
  return nullptr;
}

void UITree::Paint(UIDrawList& out, const UIPaintContext& context) const {
  for (UIElement* e : elements_) e->Paint(out, context);
}

void UITree::PaintBelowOverlay(UIDrawList& out, const UIPaintContext& context) const {
  for (size_t i = 0; i < aboveOverlay_ && i < elements_.size(); ++i) elements_[i]->Paint(out, context);
}

void UITree::PaintAboveOverlay(UIDrawList& out, const UIPaintContext& context) const {
  for (size_t i = aboveOverlay_; i < elements_.size(); ++i) elements_[i]->Paint(out, context);
}

}  // namespace ih
