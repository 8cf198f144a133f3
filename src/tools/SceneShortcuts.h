// Two shortcuts for buttons: Scene() loads the first scene of the build (the main menu), Scene1() the
// second (the hangar).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace game {

class test : public ih::Component {
 public:
  static void Describe(ih::TypeBuilder<test>& t);

  void Scene();
  void Scene1();
};

}  // namespace game
