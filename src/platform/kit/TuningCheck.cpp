/*
 * Repairs settings in place: a bad number is logged and overwritten by the caller's fallback,
 * while a bad window is corrected silently.
 */
#include "platform/kit/TuningCheck.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"

namespace ih {

void TuningCheck::Positive(float& value, float fallback, const char* name) const {
  if (std::isfinite(value) && value > 0) return;
  Log(who_ + name + " must be above 0; using " + FormatNumber(fallback));
  value = fallback;
}

void TuningCheck::Positive(int& value, int fallback, const char* name) const {
  if (value > 0) return;
  Log(who_ + name + " must be above 0; using " + std::to_string(fallback));
  value = fallback;
}

void TuningCheck::Window(Vec2& window) {
  window = glm::clamp(window, Vec2(0), Vec2(1));
  // Swapping after the clamp turns (1.4, 0.2) into (1, 0.2) and then (0.2, 1).
  if (window.y < window.x) std::swap(window.x, window.y);
}

}  // namespace ih
