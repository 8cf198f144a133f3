// How a piece of text is set: size in pixels, colour, alignment within its rectangle, wrapping,
// weight and a drop shadow. Usable as a component field ({"fontSize": 24, "alignment": "UpperLeft"}).
#pragma once

#include <span>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace ih {

// The three rows matter: AlignmentFactors reads them.
// clang-format off
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
// clang-format on
std::span<const EnumName> EnumNames(TextAlignment);

// 0 left / top, 0.5 centre / middle, 1 right / bottom.
Vec2 AlignmentFactors(TextAlignment alignment);

struct TextStyle {
  float fontSize = 18;
  Color color{1, 1, 1, 1};
  bool wrap = false;  // wrap at the rectangle's width; otherwise lines run past it
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;
  bool shadow = false;

  void Fields(FieldVisitor& v) {
    v("fontSize", fontSize);
    v("color", color);
    v("wrap", wrap);
    v("alignment", alignment);
    v("bold", bold);
    v("shadow", shadow);
  }
};

}  // namespace ih
