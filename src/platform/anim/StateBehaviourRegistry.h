// State behaviour types by name, so assets can name them: StateBehaviourRegistry::Register<Attack>("Attack").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/anim/StateBehaviour.h"

namespace ih {

class StateBehaviourRegistry {
 public:
  using Factory = std::unique_ptr<StateBehaviour> (*)();

  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<StateBehaviour, T>);
    Add(std::move(name), [] { return std::unique_ptr<StateBehaviour>(new T()); });
  }
  // A new instance with default fields, or null for an unknown name.
  static std::unique_ptr<StateBehaviour> Create(std::string_view name);
  static bool Has(std::string_view name);

 private:
  static void Add(std::string name, Factory factory);
};

}  // namespace ih
