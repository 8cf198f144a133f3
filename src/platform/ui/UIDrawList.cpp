/*
 * Records boxes, images and texts as commands in call order. Their strings share one buffer, and
 * each command keeps an offset and length into it, so the buffer can grow without breaking earlier
 * commands.
 */
#include "platform/ui/UIDrawList.h"

namespace ih {

std::span<const EnumName> EnumNames(FillMethod) {
  static constexpr EnumName kNames[] = {{"Horizontal", 0}, {"Vertical", 1}, {"Radial", 2}};
  return kNames;
}

// Both go together, since the commands' offsets mean nothing without their strings.
void UIDrawList::Clear() {
  commands_.clear();
  strings_.clear();
}

UICommand& UIDrawList::Add(UICommand::Kind kind, const Rect& rect, std::string_view string) {
  UICommand& c = commands_.emplace_back();
  c.kind = kind;
  c.rect = rect;
  // Must be read before the append: after "ab", the string "cde" starts at 2 with length 3.
  c.stringStart = static_cast<uint32_t>(strings_.size());
  c.stringLength = static_cast<uint32_t>(string.size());
  strings_.append(string);
  return c;
}

void UIDrawList::AddBox(const Rect& rect, const BoxStyle& style) {
  Add(UICommand::Kind::Box, rect, {}).box = style;
}

void UIDrawList::AddImage(const Rect& rect, std::string_view texture, Color tint, const ImageFill& fill,
                          float radius, Vec4 uv) {
  UICommand& c = Add(UICommand::Kind::Image, rect, texture);
  c.tint = tint;
  c.fill = fill;
  c.radius = radius;
  c.uv = uv;
}

void UIDrawList::AddText(const Rect& rect, std::string_view text, const TextStyle& style) {
  Add(UICommand::Kind::Text, rect, text).text = style;
}

}  // namespace ih
