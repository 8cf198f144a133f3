// A horizontal slider: a track, its filled part and a round handle the pointer drags. The value stays
// within minValue..maxValue (whole numbers when asked); onValueChanged fires once for each change, while
// the handle moves. onValueCommitted fires once the value has settled: when a drag that changed it ends
// (or is cut short), or at once for a change made without the pointer. Listeners that store the value
// take it from there, so a drag stores once, not once per step.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIStyle.h"

namespace ih {

class Slider : public UIControl {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;  // read freely; set through SetValue so listeners hear of it
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  Event<float> onValueCommitted;
  Color trackColor = ui::kTrackColor;
  Color fillColor = ui::kAccentColor;
  Color handleColor = ui::kHandleColor;

  static void Describe(TypeBuilder<Slider>& t);
  // Clamps (and rounds) the value; tells the listeners when it changed.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  float normalizedValue() const;

  void Awake() override;
  void PointerDown(Vec2 pixels) override;
  void PointerDrag(Vec2 pixels) override;
  void PointerUp(Vec2 pixels, bool inside) override;
  void OnDisable() override;
  bool dragging() const { return dragging_; }
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;

 private:
  float Constrained(float v) const;
  float ValueAt(Vec2 pixels) const;
  float HandleRadius() const;
  void EndDrag();

  bool dragging_ = false;
  float valueAtPress_ = 0;
};

}  // namespace ih
