// A value passed to an operation called by name (delayed calls, messages, button bindings, animation events).
#pragma once

#include <string>

namespace ih {

// `kind` tells which member was set; the others keep their defaults. The number and bool readers
// convert between each other, so Float(2.9f) reads as the int 2.
struct Arg {
  enum class Kind { None, Int, Float, Text, Bool };
  Kind kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string text;

  static Arg Int(int v) {
    Arg a;
    a.kind = Kind::Int;
    a.i = v;
    return a;
  }
  static Arg Float(float v) {
    Arg a;
    a.kind = Kind::Float;
    a.f = v;
    return a;
  }
  static Arg Bool(bool v) {
    Arg a;
    a.kind = Kind::Bool;
    a.b = v;
    return a;
  }
  static Arg Text(std::string v) {
    Arg a;
    a.kind = Kind::Text;
    a.text = std::move(v);
    return a;
  }

  // None and Text also end at `i`, which is still 0 for them.
  int AsInt() const { return kind == Kind::Float ? static_cast<int>(f) : kind == Kind::Bool ? b : i; }
  float AsFloat() const { return kind == Kind::Int ? static_cast<float>(i) : kind == Kind::Bool ? b : f; }
  bool AsBool() const { return kind == Kind::Int ? i != 0 : kind == Kind::Float ? f != 0 : b; }
  // No conversion here: anything but a Text argument gives an empty string.
  const std::string& AsText() const { return text; }
};

}  // namespace ih
