// A headless runtime with the input and interface systems and the test menu scene
// (tests/data/ui/scenes/Menu.json), in canvas coordinates at 1280x720:
//   Play    button "Play Game", centre (640, 260)      Confirm  button "OK", centre (640, 460)
//   Locked  button, not interactable, centre (240, 360) Volume   slider 0..10 whole numbers, x 890..1190, y
//   360 Sound   toggle, centre (1040, 460)                  Health   image, half filled Dialog  panel
//   (inactive) over Confirm, holding Accept "OK" at (640, 540) Top     canvas of sort order 5 (first in the
//   file) with Shade (inactive) over Play
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "support/TestRuntime.h"

namespace ih::test {

// Receives the scene's bindings.
class ClickLog : public Component {
 public:
  std::vector<std::string> hits;
  std::vector<float> values;
  std::vector<bool> flags;
  void Hit(const std::string& what) { hits.push_back(what); }
  void Value(float v) { values.push_back(v); }
  void Flag(bool on) { flags.push_back(on); }
  static void Describe(TypeBuilder<ClickLog>& t) {
    t.Op<&ClickLog::Hit>("Hit");
    t.Op<&ClickLog::Value>("Value");
    t.Op<&ClickLog::Flag>("Flag");
  }
};

inline void RegisterTestUITypes() {
  RegisterUITypes();
  TypeRegistry::Global().Register<ClickLog>("ClickLog");
}

class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestUITypes();
    ASSERT_TRUE(t->LoadSceneNow("Menu")) << t.log().lines.back();
  }

  void Play(const std::string& script) {
    std::string error;
    auto parsed = InputScript::Parse(script, "test.txt", error);
    ASSERT_TRUE(parsed) << error;
    input.SetScript(std::move(*parsed));
  }
  // Any object of that name, active or not.
  GameObject& Obj(std::string_view name) {
    for (GameObject* obj : t->objects())
      if (obj->name() == name) return *obj;
    throw std::runtime_error("no object " + std::string(name));
  }
  template <class T>
  T& Get(std::string_view name) {
    T* c = Obj(name).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(name));
    return *c;
  }
  std::vector<std::string>& hits() { return Get<ClickLog>("Log").hits; }

  TestRuntime t{"ui"};
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  UISystem& ui = t->AddService(std::make_unique<UISystem>(&input));
};

}  // namespace ih::test
