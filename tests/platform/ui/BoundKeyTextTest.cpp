// A label naming bound keys: filled as it shows, again when the bindings change, not while it is hidden.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keys.h"
#include "platform/ui/BoundKeyText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITypes.h"
#include "support/TestRuntime.h"

namespace ih::test {
namespace {

TEST(BoundKeyTextTest, ItNamesTheKeysBoundNowAndFollowsARebinding) {
  RegisterUITypes();
  TestRuntime t;
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  GameObject* label = t->CreateObject("Hint");
  Text* text = label->AddComponent<Text>();
  BoundKeyText* keys = label->AddComponent<BoundKeyText>();
  // The plain form gives the key's full name and the one with "!" its short form. V reads the same
  // in both; the space key tells them apart, as "Space" and "SPC".
  keys->format = "{Ride} rides, {Ride!}";
  keys->Refresh();
  EXPECT_EQ("V rides, V", text->text);

  InputBindings rebound;
  rebound.Bind({Action::Ride, InputDevice::KeyboardMouse, 0}, KeyIndex("space"));
  // No Refresh follows: the shown label must pick up the new bindings by itself.
  input.SetBindings(rebound);
  EXPECT_EQ("Space rides, SPC", text->text);

  label->SetActive(false);
  // Default bindings put Ride back on V, so a hidden label that still updated would show here.
  input.SetBindings(InputBindings());
  EXPECT_EQ("Space rides, SPC", text->text) << "hidden, it waits";
  label->SetActive(true);
  EXPECT_EQ("V rides, V", text->text) << "shown again, it catches up";
}

}  // namespace
}  // namespace ih::test
