// Loads state machine assets (assets/anim/NAME.json) once per runtime and shares them between Animators.
// A broken asset is reported once, when it is first asked for; later requests get the same failure quietly.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace ih {

class ControllerLibrary {
 public:
  struct Result {
    std::shared_ptr<const AnimatorController> controller;  // null on failure
    std::string error;
    bool firstFailure = false;  // this request is the one that found the fault
  };

  // The library of the current runtime, made on first use.
  static ControllerLibrary& Current();

  Result Get(std::string_view name);

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
  };
  Entry Load(const std::string& name) const;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ih
