/*
 * Keeps a component's enabled flag in step with the runtime and passes its delayed calls and
 * routines on to it. `enabled_` is what was asked for; `live_` is whether the component is
 * actually running.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace ih {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active owner just the flag changes.
  if (!owner_ || !owner_->activeInHierarchy()) return;
  Runtime& rt = Runtime::Get();
  if (enabled) {
    rt.Wake(*this);
    // Tested again after Wake: the component may already be live, or no longer wanted.
    if (!live_ && enabled_ && owner_->activeInHierarchy()) rt.ComponentOn(*this);
  } else if (live_) {
    rt.ComponentOff(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return live_;
}

void Component::Invoke(std::string_view op, float seconds) {
  // An unknown name is logged now, and nothing is scheduled.
  const Operation* o = type_->FindOp(op);
  if (!o) {
    Log("Invoke: " + type_->name + " has no operation '" + std::string(op) + "'");
    return;
  }
  Runtime::Get().ScheduleInvoke(*this, *o, seconds);
}

void Component::CancelInvoke() {
  Runtime::Get().CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view op) const {
  return Runtime::Get().HasInvoke(*this, op);
}

void Component::StartRoutine(Routine routine) {
  Runtime::Get().AddRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  Runtime::Get().StopRoutinesOf(*this);
}

}  // namespace ih
