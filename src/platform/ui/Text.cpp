/*
 * Emits the label as one text command, skipping empty or fully transparent text. style() converts
 * the font size from canvas units to pixels; the rectangle is already in screen space.
 */
#include "platform/ui/Text.h"

namespace ih {

TextStyle Text::style() const {
  TextStyle s;
  s.fontSize = fontSize * canvasScale();
  s.color = color;
  s.wrap = wrap;
  s.alignment = alignment;
  s.bold = bold;
  s.shadow = shadow;
  return s;
}

void Text::Paint(UIDrawList& out, const UIPaintContext&) {
  if (text.empty() || color.a <= 0) return;
  out.AddText(screenRect(), text, style());
}

void Text::Fields(FieldVisitor& v) {
  v("text", text);
  v("color", color);
  v("fontSize", fontSize);
  v("alignment", alignment);
  v("bold", bold);
  v("wrap", wrap);
  v("shadow", shadow);
}

}  // namespace ih
