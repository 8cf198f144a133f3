// The connected SDL game controllers: their buttons, triggers (past half way) and d-pad hold the pad_...
// slots of Keys.h, the left stick pushed past half way holds its direction's lstick_... slot, and the two
// sticks' deflections feed the axes. What they do is the bindings' business (InputBindings.h).
#pragma once

#include <vector>

#include "platform/input/InputState.h"

union SDL_Event;
struct _SDL_GameController;

namespace ih {

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // Takes controller events (connect, disconnect, buttons, axes); false for any other event.
  bool HandleEvent(const SDL_Event& event, InputState& state);
  void CloseAll();
  // Feeds the sticks to the state after the frame's events.
  void UpdateSticks(InputState& state) const;

 private:
  struct Pad {
    int instance;
    _SDL_GameController* controller;
    float axes[6];
  };
  Pad* Find(int instance);
  void Close(int instance, InputState& state);

  std::vector<Pad> pads_;
};

}  // namespace ih
