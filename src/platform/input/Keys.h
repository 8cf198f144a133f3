// The named keys and pointer buttons of the input layer. Game code and input scripts use the names
// ("a".."z", "0".."9", "space", "lshift", "mouse0" ...); the input system keeps one slot per name.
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

// Room for every named key (the table has fewer).
inline constexpr int kKeySlots = 96;
// Number of named keys.
int KeyCount();
// Slot of a key name (letters in either case); -1 when the name is unknown.
int KeyIndex(std::string_view name);
const char* KeyName(int index);
// Slot of an SDL key code; -1 for keys without a name here.
int KeyFromSdl(int sdlKeycode);

}  // namespace ih
