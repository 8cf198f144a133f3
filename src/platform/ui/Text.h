// A text label: its text set in DejaVu Sans inside the object's rectangle. `fontSize` is in canvas units
// and scales with the canvas.
#pragma once

#include <string>

#include "platform/ui/TextStyle.h"
#include "platform/ui/UIElement.h"

namespace ih {

class Text : public UIElement {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 28;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  bool wrap = true;
  bool shadow = true;  // a soft drop shadow keeps labels readable over the 3D view

  // The style in screen pixels at the current canvas scale.
  TextStyle style() const;
  void Paint(UIDrawList& out, const UIPaintContext& context) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace ih
