/*
 * Holds the table of every key, button and stick direction the input code knows, and the lookups
 * over it. A key's position in the table is its slot number, which InputState uses as a bit index
 * and the bindings and scripts pass around as an int. Names and SDL key codes are turned into
 * slots by a linear search that gives -1 when nothing matches; the other lookups index the table
 * directly and give a fallback for a slot outside it.
 */
#include "platform/input/Keys.h"

#include <SDL2/SDL_keycode.h>

#include <cctype>
#include <iterator>

namespace ih {
namespace {

// One row of the table. Moving a row changes its slot number, and the mouse buttons must stay at 0
// to 2.
struct KeyEntry {
  // Must be lower case, as EqualsIgnoringCase folds only the text it is given.
  const char* name;
  // SDLK_UNKNOWN for pointer, pad and stick rows, which are not reached through a key code.
  SDL_Keycode sdl;
  KeyKind kind;
  // Shown to players and not unique: the keyboard's "a" and the pad's "pad_a" both read "A", so
  // only the name identifies a key.
  const char* caption;
  const char* shortCaption;  // null: the caption is short enough
};

constexpr KeyKind P = KeyKind::Pointer, K = KeyKind::Keyboard, B = KeyKind::PadButton, S = KeyKind::PadStick;

// clang-format off
// Pointer buttons first: their slots are keys::kMouse0..2.
constexpr KeyEntry kKeys[] = {
    {"mouse0", SDLK_UNKNOWN, P, "Left Mouse", "LMB"}, {"mouse1", SDLK_UNKNOWN, P, "Right Mouse", "RMB"},
    {"mouse2", SDLK_UNKNOWN, P, "Middle Mouse", "MMB"},
    {"a", SDLK_a, K, "A", nullptr}, {"b", SDLK_b, K, "B", nullptr}, {"c", SDLK_c, K, "C", nullptr},
    {"d", SDLK_d, K, "D", nullptr}, {"e", SDLK_e, K, "E", nullptr}, {"f", SDLK_f, K, "F", nullptr},
    {"g", SDLK_g, K, "G", nullptr}, {"h", SDLK_h, K, "H", nullptr}, {"i", SDLK_i, K, "I", nullptr},
    {"j", SDLK_j, K, "J", nullptr}, {"k", SDLK_k, K, "K", nullptr}, {"l", SDLK_l, K, "L", nullptr},
    {"m", SDLK_m, K, "M", nullptr}, {"n", SDLK_n, K, "N", nullptr}, {"o", SDLK_o, K, "O", nullptr},
    {"p", SDLK_p, K, "P", nullptr}, {"q", SDLK_q, K, "Q", nullptr}, {"r", SDLK_r, K, "R", nullptr},
    {"s", SDLK_s, K, "S", nullptr}, {"t", SDLK_t, K, "T", nullptr}, {"u", SDLK_u, K, "U", nullptr},
    {"v", SDLK_v, K, "V", nullptr}, {"w", SDLK_w, K, "W", nullptr}, {"x", SDLK_x, K, "X", nullptr},
    {"y", SDLK_y, K, "Y", nullptr}, {"z", SDLK_z, K, "Z", nullptr},
    {"0", SDLK_0, K, "0", nullptr}, {"1", SDLK_1, K, "1", nullptr}, {"2", SDLK_2, K, "2", nullptr},
    {"3", SDLK_3, K, "3", nullptr}, {"4", SDLK_4, K, "4", nullptr}, {"5", SDLK_5, K, "5", nullptr},
    {"6", SDLK_6, K, "6", nullptr}, {"7", SDLK_7, K, "7", nullptr}, {"8", SDLK_8, K, "8", nullptr},
    {"9", SDLK_9, K, "9", nullptr},
    {"minus", SDLK_MINUS, K, "-", nullptr}, {"equals", SDLK_EQUALS, K, "=", nullptr},
    {"space", SDLK_SPACE, K, "Space", "SPC"}, {"backspace", SDLK_BACKSPACE, K, "Backspace", "BKSP"},
    {"tab", SDLK_TAB, K, "Tab", "TAB"}, {"return", SDLK_RETURN, K, "Enter", "ENT"},
    {"escape", SDLK_ESCAPE, K, "Esc", "ESC"}, {"delete", SDLK_DELETE, K, "Delete", "DEL"},
    {"lshift", SDLK_LSHIFT, K, "Left Shift", "SHFT"}, {"rshift", SDLK_RSHIFT, K, "Right Shift", "RSHF"},
    {"lctrl", SDLK_LCTRL, K, "Left Ctrl", "CTRL"}, {"rctrl", SDLK_RCTRL, K, "Right Ctrl", "RCTL"},
    {"lalt", SDLK_LALT, K, "Left Alt", "ALT"}, {"ralt", SDLK_RALT, K, "Right Alt", "RALT"},
    {"up", SDLK_UP, K, "Up Arrow", "↑"}, {"down", SDLK_DOWN, K, "Down Arrow", "↓"},
    {"left", SDLK_LEFT, K, "Left Arrow", "←"}, {"right", SDLK_RIGHT, K, "Right Arrow", "→"},
    {"f1", SDLK_F1, K, "F1", nullptr}, {"f2", SDLK_F2, K, "F2", nullptr}, {"f3", SDLK_F3, K, "F3", nullptr},
    {"f4", SDLK_F4, K, "F4", nullptr}, {"f5", SDLK_F5, K, "F5", nullptr}, {"f6", SDLK_F6, K, "F6", nullptr},
    {"f7", SDLK_F7, K, "F7", nullptr}, {"f8", SDLK_F8, K, "F8", nullptr}, {"f9", SDLK_F9, K, "F9", nullptr},
    {"f10", SDLK_F10, K, "F10", nullptr}, {"f11", SDLK_F11, K, "F11", nullptr},
    {"f12", SDLK_F12, K, "F12", nullptr},
    {"comma", SDLK_COMMA, K, ",", nullptr}, {"period", SDLK_PERIOD, K, ".", nullptr},
    {"slash", SDLK_SLASH, K, "/", nullptr}, {"semicolon", SDLK_SEMICOLON, K, ";", nullptr},
    {"quote", SDLK_QUOTE, K, "'", nullptr}, {"leftbracket", SDLK_LEFTBRACKET, K, "[", nullptr},
    {"rightbracket", SDLK_RIGHTBRACKET, K, "]", nullptr}, {"backslash", SDLK_BACKSLASH, K, "\\", nullptr},
    {"backquote", SDLK_BACKQUOTE, K, "`", nullptr}, {"capslock", SDLK_CAPSLOCK, K, "Caps Lock", "CAPS"},
    {"pad_a", SDLK_UNKNOWN, B, "A", nullptr}, {"pad_b", SDLK_UNKNOWN, B, "B", nullptr},
    {"pad_x", SDLK_UNKNOWN, B, "X", nullptr}, {"pad_y", SDLK_UNKNOWN, B, "Y", nullptr},
    {"pad_lb", SDLK_UNKNOWN, B, "LB", nullptr}, {"pad_rb", SDLK_UNKNOWN, B, "RB", nullptr},
    {"pad_lt", SDLK_UNKNOWN, B, "LT", nullptr}, {"pad_rt", SDLK_UNKNOWN, B, "RT", nullptr},
    {"pad_back", SDLK_UNKNOWN, B, "Back", "BCK"}, {"pad_start", SDLK_UNKNOWN, B, "Start", "STRT"},
    {"pad_up", SDLK_UNKNOWN, B, "D-pad Up", "D↑"}, {"pad_down", SDLK_UNKNOWN, B, "D-pad Down", "D↓"},
    {"pad_left", SDLK_UNKNOWN, B, "D-pad Left", "D←"}, {"pad_right", SDLK_UNKNOWN, B, "D-pad Right", "D→"},
    {"pad_lstick", SDLK_UNKNOWN, B, "L3", nullptr}, {"pad_rstick", SDLK_UNKNOWN, B, "R3", nullptr},
    {"lstick_up", SDLK_UNKNOWN, S, "Left Stick Up", "LS↑"},
    {"lstick_down", SDLK_UNKNOWN, S, "Left Stick Down", "LS↓"},
    {"lstick_left", SDLK_UNKNOWN, S, "Left Stick Left", "LS←"},
    {"lstick_right", SDLK_UNKNOWN, S, "Left Stick Right", "LS→"},
};
// clang-format on

constexpr int kCount = static_cast<int>(std::size(kKeys));
// InputState keeps kKeySlots bits per source, so a longer table would have keys it cannot hold.
static_assert(kCount <= kKeySlots);

// `b` must already be lower case. Both texts have to end together: "f1" against "f10" stops with
// "0" left over and does not match. The cast is needed because std::tolower is undefined for
// negative char values.
bool EqualsIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

// Has a row in the table. This is stricter than InputState's own check, which accepts slots up to
// kKeySlots.
bool Named(int index) {
  return index >= 0 && index < kCount;
}

}  // namespace

int KeyCount() {
  return kCount;
}

// "A" gives 3, the first slot after the three mouse buttons; an empty name gives -1.
int KeyIndex(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (EqualsIgnoringCase(name, kKeys[i].name)) return i;
  return -1;
}

// Gives "?" and not null for a slot without a row, so the result can go straight into a string.
const char* KeyName(int index) {
  return Named(index) ? kKeys[index].name : "?";
}

const char* KeyCaption(int index) {
  return Named(index) ? kKeys[index].caption : "?";
}

// "space" gives "SPC", while "a" has no short form and gives its caption "A".
const char* KeyShortCaption(int index) {
  if (!Named(index)) return "?";
  return kKeys[index].shortCaption ? kKeys[index].shortCaption : kKeys[index].caption;
}

// A slot without a row, -1 included, counts as a keyboard key, so callers that care must check the
// slot first.
KeyKind KindOfKey(int index) {
  return Named(index) ? kKeys[index].kind : KeyKind::Keyboard;
}

// Takes the key code, which follows the keyboard layout, not the physical position of the key.
int KeyFromSdl(int sdlKeycode) {
  // Many rows carry SDLK_UNKNOWN, so it stands for no key and must not be searched for.
  if (sdlKeycode == SDLK_UNKNOWN) return -1;
  for (int i = keys::kMouseButtons; i < kCount; ++i)
    if (kKeys[i].kind == KeyKind::Keyboard && kKeys[i].sdl == sdlKeycode) return i;
  return -1;
}

}  // namespace ih
