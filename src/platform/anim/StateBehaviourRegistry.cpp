/*
 * Keeps one process-wide table of factories by name, from which Create makes instances.
 */
#include "platform/anim/StateBehaviourRegistry.h"

#include <map>

namespace ih {
namespace {
// The table is built on first use, so registration works during static initialisation too;
// std::less<> lets a string_view be looked up directly.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
  return factories;
}
}  // namespace

void StateBehaviourRegistry::Add(std::string name, Factory factory) {
  // A second registration under the same name replaces the first.
  Factories()[std::move(name)] = factory;
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

bool StateBehaviourRegistry::Has(std::string_view name) {
  return Factories().count(name) > 0;
}

}  // namespace ih
