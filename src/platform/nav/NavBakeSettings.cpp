/*
 * Checks a copy of the bake settings field by field, so the original stays untouched and one bad
 * field falls back without affecting the others.
 */
#include "platform/nav/NavBakeSettings.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace ih {
namespace {

void Check(std::string_view owner, const char* field, float& value, float fallback, float lowest,
           bool lowestAllowed, float highest) {
  // The upper limit is excluded, the lower one only when lowestAllowed is false: a maxSlope of 0
  // passes while 90 becomes 45, and a cellSize of 0 becomes 0.3, since the baker divides by it.
  const bool ok =
      std::isfinite(value) && (lowestAllowed ? value >= lowest : value > lowest) && value < highest;
  if (ok) return;
  Log(std::string(owner) + ": " + field + " " + FormatNumber(value) + " is out of range; using " +
      FormatNumber(fallback));
  value = fallback;
}

}  // namespace

NavBakeSettings NavBakeSettings::Checked(std::string_view owner) const {
  const NavBakeSettings defaults;
  NavBakeSettings s = *this;
  constexpr float kHuge = 1e6f;
  Check(owner, "agentRadius", s.agentRadius, defaults.agentRadius, 0, true, kHuge);
  Check(owner, "agentHeight", s.agentHeight, defaults.agentHeight, 0, false, kHuge);
  Check(owner, "agentClimb", s.agentClimb, defaults.agentClimb, 0, true, kHuge);
  Check(owner, "maxSlope", s.maxSlope, defaults.maxSlope, 0, true, 90);
  Check(owner, "cellSize", s.cellSize, defaults.cellSize, 0, false, kHuge);
  Check(owner, "cellHeight", s.cellHeight, defaults.cellHeight, 0, false, kHuge);
  return s;
}

}  // namespace ih
