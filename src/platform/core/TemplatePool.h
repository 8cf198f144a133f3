// Copies of templates kept for reuse: an effect shown for a while (a muzzle flash, a spark) is put away
// when its time is over, and the next one of the same template takes it out again, instead of a new copy
// being made and removed each time. How long a copy shows is asked of the first copy of each template.
// Copies are scene objects: a scene load removes them, and new ones are made as needed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ih {

class GameObject;

class TemplatePool {
 public:
  // `showFor` tells how many seconds of game time a copy of a template shows.
  explicit TemplatePool(std::function<float(GameObject&)> showFor) : showFor_(std::move(showFor)) {}

  // A copy of `templ` at a placement, active, from those put away or made anew; null when the template
  // cannot be built (logged).
  GameObject* Spawn(const TemplateRef& templ, Vec3 position, Quat rotation);
  // Puts away the copies whose time is over; once a frame.
  void PutAwayDue();
  // Copies in use and put away (those a scene load removed are forgotten at the next call).
  size_t size() const { return copies_.size(); }

 private:
  struct Kind {
    std::string name;
    float showFor = 0;
  };
  struct Copy {
    Ref<GameObject> object;
    uint32_t kind = 0;
    double until = 0;  // game time when it is put away
    bool inUse = false;
  };
  uint32_t KindOf(const TemplateRef& templ, bool& known);

  std::function<float(GameObject&)> showFor_;
  std::vector<Kind> kinds_;
  std::vector<Copy> copies_;
};

}  // namespace ih
