// The connected SDL game controllers, read as the keys and sticks they stand in for:
// A = space, B = c, X = mouse0, Y = f, LB = q, RB = e, left trigger = mouse1, right trigger = lshift,
// Back = tab, Start = escape, d-pad = arrows; the left stick also holds w/a/s/d when pushed past half way.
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
