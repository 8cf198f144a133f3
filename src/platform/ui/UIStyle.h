// Colour helpers and the shared look of the controls (shadows, bevel gradients, borders).
#pragma once

#include "platform/core/Math.h"

namespace ih::ui {

inline Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color Lighten(Color c, float t) {
  return Mix(c, {1, 1, 1, c.a}, t);
}
inline Color Darken(Color c, float t) {
  return Mix(c, {0, 0, 0, c.a}, t);
}
inline Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}
inline Color Faded(Color c, float alphaScale) {
  return {c.r, c.g, c.b, c.a * alphaScale};
}

// Soft drop shadow under raised surfaces, in canvas units.
inline constexpr float kShadowOffset = 4;
inline constexpr float kShadowAlpha = 0.35f;

inline constexpr Color kPanelColor{0.10f, 0.12f, 0.17f, 0.92f};
inline constexpr Color kButtonColor{0.16f, 0.46f, 0.86f, 1};
inline constexpr Color kButtonHover{0.24f, 0.56f, 0.95f, 1};
inline constexpr Color kButtonPressed{0.11f, 0.34f, 0.68f, 1};
inline constexpr Color kButtonDisabled{0.34f, 0.36f, 0.41f, 0.85f};
inline constexpr Color kTrackColor{0.05f, 0.06f, 0.09f, 0.85f};
inline constexpr Color kAccentColor{0.98f, 0.64f, 0.16f, 1};
inline constexpr Color kHandleColor{0.96f, 0.97f, 1.0f, 1};

}  // namespace ih::ui
