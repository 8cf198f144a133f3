// The named keys and buttons of the input layer: the keyboard's keys, the pointer's buttons and a
// gamepad's buttons and stick directions. Game code, input scripts and stored bindings use the names
// ("a".."z", "0".."9", "space", "lshift", "mouse0", "pad_a", "lstick_up" ...); the input system keeps
// one slot per name, and players read the captions ("Left Shift", "Left Mouse", "A").
#pragma once

#include <string_view>

namespace ih {

namespace keys {
// Slots of the pointer buttons; they sit in the same table as the keys so scripts can hold them.
inline constexpr int kMouse0 = 0;
inline constexpr int kMouse1 = 1;
inline constexpr int kMouse2 = 2;
inline constexpr int kMouseButtons = 3;
}  // namespace keys

// What makes a slot held.
enum class KeyKind {
  Pointer,    // a mouse button (the primary one is a finger too)
  Keyboard,   // a key
  PadButton,  // a gamepad button, trigger or d-pad direction
  PadStick,   // the gamepad's left stick pushed past half way in one direction
};

// Room for every named key (the table has fewer).
inline constexpr int kKeySlots = 128;
// Number of named keys.
int KeyCount();
// Slot of a key name (letters in either case); -1 when the name is unknown.
int KeyIndex(std::string_view name);
const char* KeyName(int index);
// What a player reads for the key: "W", "Left Shift", "Left Mouse", "RT", "D-pad Up"; "?" for no key.
const char* KeyCaption(int index);
// At most four characters, for the corner of a button: "W", "SPC", "LMB", "←".
const char* KeyShortCaption(int index);
KeyKind KindOfKey(int index);
// Slot of an SDL key code; -1 for keys without a name here.
int KeyFromSdl(int sdlKeycode);

}  // namespace ih
