// What the interface draws in one pass, in order, in screen pixels: rounded boxes, images (whole or
// partly filled) and text. Canvases and the overlay fill one each; with a GL context it is handed to
// Dear ImGui, without one it is only kept, so headless runs and tests can look at it. Its storage is
// kept between frames: a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextStyle.h"

namespace ih {

// Horizontal: origin 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
// Radial: a sweep around the centre starting at 0 top, 1 right, 2 bottom, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial };
std::span<const EnumName> EnumNames(FillMethod);

struct ImageFill {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  bool clockwise = true;
  float amount = 1;  // 0..1
};

struct BoxStyle {
  Color fill{1, 1, 1, 1};
  Color fillBottom{1, 1, 1, 1};  // vertical gradient from `fill` at the top
  float radius = 0;
  Color border{0, 0, 0, 0};
  float borderWidth = 0;
};

struct UICommand {
  enum class Kind : uint8_t { Box, Image, Text };
  Kind kind = Kind::Box;
  Rect rect;
  BoxStyle box;            // Box
  Color tint{1, 1, 1, 1};  // Image
  ImageFill fill;          // Image
  float radius = 0;        // Image corners
  Vec4 uv{0, 0, 1, 1};     // Image: u, v of the top-left corner, then width and height in texture space
  TextStyle text;          // Text
  uint32_t stringStart = 0, stringLength = 0;  // the text, or the texture name of an image
};

class UIDrawList {
 public:
  void Clear();
  void AddBox(const Rect& rect, const BoxStyle& style);
  // An empty texture name draws the tint colour alone.
  void AddImage(const Rect& rect, std::string_view texture, Color tint, const ImageFill& fill = {},
                float radius = 0, Vec4 uv = {0, 0, 1, 1});
  void AddText(const Rect& rect, std::string_view text, const TextStyle& style);

  std::span<const UICommand> commands() const { return commands_; }
  // The text of a Text command or the texture name of an Image command.
  std::string_view StringOf(const UICommand& command) const {
    return std::string_view(strings_).substr(command.stringStart, command.stringLength);
  }

 private:
  UICommand& Add(UICommand::Kind kind, const Rect& rect, std::string_view string);
  std::vector<UICommand> commands_;
  std::string strings_;
};

}  // namespace ih
