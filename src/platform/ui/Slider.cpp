/*
 * Turns pointer positions into a constrained value and draws the track, its filled part and the
 * handle from that value. Pointer input and outside calls both go through SetValue, which reports
 * each change at once. The drag flag decides when the commit event fires: immediately without a
 * drag, otherwise from EndDrag, which release, disabling and a new press all reach.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace ih {

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Op<&Slider::SetValue>("SetValue");
}

void Slider::Awake() {
  // Brings a value written straight into the field within the limits, without telling listeners.
  SetValueWithoutNotify(value);
}

float Slider::Constrained(float v) const {
  // The limits may be given in reverse order, while std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Not-a-number would pass through the clamp, since its comparisons are all false.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float newValue) {
  const float v = Constrained(newValue);
  if (v == value) return;
  value = v;
  onValueChanged.Invoke(v);
  if (!dragging_) onValueCommitted.Invoke(v);
}

void Slider::SetValueWithoutNotify(float newValue) {
  value = Constrained(newValue);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed limits still work: from 10 to 0, a value of 10
  // gives 0 and a value of 0 gives 1.
  return maxValue == minValue ? 0.0f : Clamp01((value - minValue) / (maxValue - minValue));
}

float Slider::HandleRadius() const {
  return screenRect().height * 0.5f;
}

float Slider::ValueAt(Vec2 pixels) const {
  const Rect& r = screenRect();
  // The handle's centre stays one radius inside both ends. For a 200x20 slider at x = 0 the travel
  // is 180, so a pointer at 55 gives (55 - 10) / 180 = 0.25.
  const float travel = r.width - 2 * HandleRadius();
  const float t = travel > 0 ? Clamp01((pixels.x - r.x - HandleRadius()) / travel) : 0.0f;
  return minValue + (maxValue - minValue) * t;
}

void Slider::PointerDown(Vec2 pixels) {
  EndDrag();  // a drag the interface never ended
  dragging_ = true;
  // Must be taken before SetValue moves the value, or EndDrag could not see a change made by the
  // press itself.
  valueAtPress_ = value;
  SetValue(ValueAt(pixels));
}
void Slider::PointerDrag(Vec2 pixels) {
  SetValue(ValueAt(pixels));
}
void Slider::PointerUp(Vec2, bool) {
  EndDrag();
}
void Slider::OnDisable() {
  EndDrag();
}

void Slider::EndDrag() {
  if (!dragging_) return;
  // Cleared before the listeners run, so a SetValue call from one of them commits at once. A drag
  // that ends on its starting value commits nothing.
  dragging_ = false;
  if (value != valueAtPress_) onValueCommitted.Invoke(value);
}

void Slider::Paint(UIDrawList& out, const UIPaintContext& context) {
  const Rect& r = screenRect();
  const float s = canvasScale();
  const float fade = interactable ? 1.0f : 0.5f;
  const float handle = HandleRadius() * 0.9f;
  const float trackHeight = std::max(6 * s, r.height * 0.3f);
  // Covers the same travel as ValueAt, so the handle is centred under the pointer unless the value
  // was clamped or rounded.
  const Rect track{r.x + HandleRadius(), r.center().y - trackHeight / 2, r.width - 2 * HandleRadius(),
                   trackHeight};
  const float handleX = track.x + track.width * normalizedValue();

  BoxStyle groove;
  groove.fill = ui::Faded(ui::Darken(trackColor, 0.2f), fade);
  groove.fillBottom = ui::Faded(trackColor, fade);
  groove.radius = trackHeight / 2;
  groove.border = ui::Faded({1, 1, 1, 0.12f}, fade);
  groove.borderWidth = 1 * s;
  out.AddBox(track, groove);

  BoxStyle filled;
  filled.fill = ui::Faded(ui::Lighten(fillColor, 0.2f), fade);
  filled.fillBottom = ui::Faded(ui::Darken(fillColor, 0.1f), fade);
  filled.radius = trackHeight / 2;
  out.AddBox({track.x, track.y, handleX - track.x, track.height}, filled);

  const bool active = interactable && (context.pressed == this || context.hovered == this);
  const Color knob = ui::Faded(active ? ui::Lighten(handleColor, 0.1f) : handleColor, fade);
  const Rect knobRect{handleX - handle, r.center().y - handle, 2 * handle, 2 * handle};
  BoxStyle drop;
  drop.fill = drop.fillBottom = {0, 0, 0, ui::kShadowAlpha * fade};
  drop.radius = handle;
  out.AddBox(knobRect.Offset({0, 2 * s}), drop);
  BoxStyle face;
  face.fill = knob;
  face.fillBottom = ui::Darken(knob, 0.15f);
  face.radius = handle;
  face.border = ui::Darken(knob, 0.45f);
  face.borderWidth = 1.5f * s;
  out.AddBox(knobRect, face);
}

void Slider::Fields(FieldVisitor& v) {
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("value", value);
  v("wholeNumbers", wholeNumbers);
  v("interactable", interactable);
  v("onValueChanged", onValueChanged);
  v("onValueCommitted", onValueCommitted);
  v("trackColor", trackColor);
  v("fillColor", fillColor);
  v("handleColor", handleColor);
}

}  // namespace ih
