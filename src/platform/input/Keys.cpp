/*
 * Keeps one table of named keys and pointer buttons and searches it by name, by slot or by SDL key
 * code. A slot is simply the row's index, so moving a row changes the slot that the input state
 * and the constants in Keys.h rely on. Searches run from the front and return the first match.
 */
#include "platform/input/Keys.h"

#include <SDL2/SDL_keycode.h>

#include <cctype>
#include <iterator>

namespace ih {
namespace {

// `name` must be in lower case, because the comparison lowers only the text it is given. Pointer
// buttons have no key code and carry SDLK_UNKNOWN.
struct KeyEntry {
  const char* name;
  SDL_Keycode sdl;
};

// clang-format off
// Pointer buttons first: their slots are keys::kMouse0..2.
constexpr KeyEntry kKeys[] = {
    {"mouse0", SDLK_UNKNOWN}, {"mouse1", SDLK_UNKNOWN}, {"mouse2", SDLK_UNKNOWN},
    {"a", SDLK_a}, {"b", SDLK_b}, {"c", SDLK_c}, {"d", SDLK_d}, {"e", SDLK_e}, {"f", SDLK_f}, {"g", SDLK_g},
    {"h", SDLK_h}, {"i", SDLK_i}, {"j", SDLK_j}, {"k", SDLK_k}, {"l", SDLK_l}, {"m", SDLK_m}, {"n", SDLK_n},
    {"o", SDLK_o}, {"p", SDLK_p}, {"q", SDLK_q}, {"r", SDLK_r}, {"s", SDLK_s}, {"t", SDLK_t}, {"u", SDLK_u},
    {"v", SDLK_v}, {"w", SDLK_w}, {"x", SDLK_x}, {"y", SDLK_y}, {"z", SDLK_z},
    {"0", SDLK_0}, {"1", SDLK_1}, {"2", SDLK_2}, {"3", SDLK_3}, {"4", SDLK_4},
    {"5", SDLK_5}, {"6", SDLK_6}, {"7", SDLK_7}, {"8", SDLK_8}, {"9", SDLK_9},
    {"minus", SDLK_MINUS}, {"equals", SDLK_EQUALS}, {"space", SDLK_SPACE}, {"backspace", SDLK_BACKSPACE},
    {"tab", SDLK_TAB}, {"return", SDLK_RETURN}, {"escape", SDLK_ESCAPE}, {"delete", SDLK_DELETE},
    {"lshift", SDLK_LSHIFT}, {"rshift", SDLK_RSHIFT}, {"lctrl", SDLK_LCTRL}, {"rctrl", SDLK_RCTRL},
    {"lalt", SDLK_LALT}, {"ralt", SDLK_RALT},
    {"up", SDLK_UP}, {"down", SDLK_DOWN}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
    {"f1", SDLK_F1}, {"f2", SDLK_F2}, {"f3", SDLK_F3}, {"f4", SDLK_F4}, {"f5", SDLK_F5}, {"f6", SDLK_F6},
    {"f7", SDLK_F7}, {"f8", SDLK_F8}, {"f9", SDLK_F9}, {"f10", SDLK_F10}, {"f11", SDLK_F11}, {"f12", SDLK_F12},
};
// clang-format on

constexpr int kCount = static_cast<int>(std::size(kKeys));
// A row too many stops the build here instead of yielding a slot beyond the limit.
static_assert(kCount <= kKeySlots);

// The cast matters because tolower is undefined for negative char values. Both texts must end
// together: "f1" against "f10" stops with '0' left over and does not match.
bool EqualsIgnoringCase(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

}  // namespace

int KeyCount() {
  return kCount;
}

int KeyIndex(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (EqualsIgnoringCase(name, kKeys[i].name)) return i;
  return -1;
}

// Takes any number, including the -1 of a failed lookup, and still returns printable text.
const char* KeyName(int index) {
  return index >= 0 && index < kCount ? kKeys[index].name : "?";
}

int KeyFromSdl(int sdlKeycode) {
  // The pointer rows share this code, so it is refused here and the loop starts behind them, at
  // "a" in slot 3.
  if (sdlKeycode == SDLK_UNKNOWN) return -1;
  for (int i = keys::kMouseButtons; i < kCount; ++i)
    if (kKeys[i].sdl == sdlKeycode) return i;
  return -1;
}

}  // namespace ih
