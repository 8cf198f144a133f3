/*
 * Holds the fixed table of actions with their names, captions and default inputs, and answers
 * lookups in it. Rows stand in enumeration order, which the build checks, so an action's number is
 * its row index. Going from a name back to an action is a linear search instead.
 */
#include "platform/input/Actions.h"

namespace ih {
namespace {

using A = Action;

// clang-format off
constexpr ActionInfo kActions[] = {
    {A::MoveForward, "MoveForward", "MOVE FORWARD", {"w", "up"}, {"lstick_up", "pad_up"}, false, true},
    {A::MoveBack, "MoveBack", "MOVE BACK", {"s", "down"}, {"lstick_down", "pad_down"}, false, true},
    {A::MoveLeft, "MoveLeft", "MOVE LEFT", {"a", "left"}, {"lstick_left", "pad_left"}, false, true},
    {A::MoveRight, "MoveRight", "MOVE RIGHT", {"d", "right"}, {"lstick_right", "pad_right"}, false, true},
    {A::Run, "Run", "RUN", {"lshift", nullptr}, {"pad_rt", nullptr}},
    {A::LightStrike, "LightStrike", "LIGHT STRIKE", {"mouse0", nullptr}, {"pad_x", nullptr}},
    {A::HeavyStrike, "HeavyStrike", "HEAVY STRIKE", {"f", nullptr}, {"pad_y", nullptr}},
    {A::Jump, "Jump", "JUMP", {"space", nullptr}, {"pad_a", nullptr}},
    {A::Aim, "Aim", "AIM", {"q", "mouse1"}, {"pad_lb", "pad_lt"}},
    {A::Crouch, "Crouch", "CROUCH", {"c", nullptr}, {"pad_b", nullptr}},
    {A::Fire, "Fire", "FIRE", {"e", nullptr}, {"pad_rb", nullptr}},
    {A::CallAlly, "CallAlly", "CALL ALLY", {"g", nullptr}, {"pad_back", nullptr}},
    {A::Ride, "Ride", "RIDE / STEP OFF", {"v", nullptr}, {"pad_lstick", nullptr}},
    {A::Special, "Special", "SPECIAL ATTACK", {"x", nullptr}, {"pad_rstick", nullptr}},
    {A::Pause, "Pause", "PAUSE / BACK", {"escape", nullptr}, {"pad_start", nullptr}, true, false},
    {A::MapZoomIn, "MapZoomIn", "MAP ZOOM IN", {"equals", nullptr}, {nullptr, nullptr}},
    {A::MapZoomOut, "MapZoomOut", "MAP ZOOM OUT", {"minus", nullptr}, {nullptr, nullptr}},
    {A::Fullscreen, "Fullscreen", "FULLSCREEN", {"f11", nullptr}, {nullptr, nullptr}},
    {A::PerfOverlay, "PerfOverlay", "FRAME STATS", {"f3", nullptr}, {nullptr, nullptr}},
};
// clang-format on

static_assert(std::size(kActions) == kActionCount);

// The size check alone would miss rows in the wrong order. If the Run and LightStrike rows changed
// places, row 4 would hold action 5, this would return false and the build would stop.
constexpr bool InEnumOrder() {
  for (int i = 0; i < kActionCount; ++i)
    if (static_cast<int>(kActions[i].action) != i) return false;
  return true;
}
static_assert(InEnumOrder());

}  // namespace

std::span<const ActionInfo> Actions() {
  return kActions;
}

// Indexes without a range check, so the action must be a real one: Action::Count lies one past the
// last row.
const ActionInfo& Describe(Action action) {
  return kActions[static_cast<int>(action)];
}

// Compares the stored name exactly, including case, and not the caption: "LightStrike" is found,
// "LIGHT STRIKE" gives nullopt.
std::optional<Action> ActionNamed(std::string_view name) {
  for (const ActionInfo& info : kActions)
    if (name == info.name) return info.action;
  return std::nullopt;
}

}  // namespace ih
