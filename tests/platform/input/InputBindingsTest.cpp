// The binding table: conflicts resolved by swapping, the fixed inputs, reset, the stored text's round trip
// and damaged or clashing stored texts; reading actions through the bound keys, the axes included; the
// help texts naming the bound keys.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyHelp.h"
#include "support/TestRuntime.h"

namespace ih {
namespace {

// Checks the binding table as a plain value, changed through Bind, Clear and ResetToDefaults and
// read back by cell, by key through Holder, and as stored texts. A cell is an action, a device and
// an index within that device, and the rule behind most checks is that a key sits in one cell at
// most. FromTexts builds a table from stored texts and collects problems instead of failing. The
// last test gives a table to an InputSystem in a running frame loop and plays an InputScript, so
// that Input reads actions through the bound keys.
constexpr InputDevice kKeys = InputDevice::KeyboardMouse, kPad = InputDevice::Gamepad;

int Key(const char* name) {
  return KeyIndex(name);
}

TEST(InputBindingsTest, BindingATakenKeySwapsItWithTheInputThatHeldIt) {
  InputBindings b;
  const BindingCell strike{Action::LightStrike, kKeys, 0}, crouch{Action::Crouch, kKeys, 0};
  std::optional<BindingCell> swapped;
  // By default Crouch holds c and LightStrike holds kMouse0, so this call trades the two, and
  // swapped names the other cell that changed.
  ASSERT_TRUE(b.Bind(strike, Key("c"), &swapped));
  ASSERT_TRUE(swapped);
  EXPECT_EQ(crouch, *swapped);
  EXPECT_EQ(Key("c"), b.Key(strike));
  EXPECT_EQ(keys::kMouse0, b.Key(crouch)) << "crouch takes strike's old key";

  // A free key changes one input only; its old key is then free.
  ASSERT_TRUE(b.Bind(strike, Key("k"), &swapped));
  // swapped still named crouch from the call before, so Bind has to empty it when no other cell is
  // touched.
  EXPECT_FALSE(swapped);
  EXPECT_FALSE(b.Holder(Key("c")));
  EXPECT_EQ(strike, b.Holder(Key("k")));

  // Into an empty second input: the first input that held the key is left without one.
  const BindingCell jumpToo{Action::Jump, kKeys, 1};
  ASSERT_TRUE(b.Bind(jumpToo, Key("k"), &swapped));
  EXPECT_EQ(strike, *swapped);
  EXPECT_EQ(InputBindings::kNone, b.Key(strike));

  // An action's own two inputs swap too.
  const BindingCell aimFirst{Action::Aim, kKeys, 0}, aimSecond{Action::Aim, kKeys, 1};
  // Aim starts with q first and kMouse1 second. Asking for kMouse1 in the first input moves q to
  // the second rather than losing it.
  ASSERT_TRUE(b.Bind(aimFirst, keys::kMouse1, &swapped));
  EXPECT_EQ(aimSecond, *swapped);
  EXPECT_EQ(Key("q"), b.Key(aimSecond));
}

TEST(InputBindingsTest, FixedInputsAndKeysOfTheWrongKindAreRefused) {
  InputBindings b;
  // Compared after each refusal, so that a refused Bind is shown to leave the whole table as it
  // was.
  const InputBindings before = b;
  struct Case {
    BindingCell cell;
    const char* key;
    const char* why;
  };
  // Some rows fail because of the cell and some because of the key. p, for one, is no forbidden
  // key: Pause's first input refuses it here, and its second takes it below.
  const Case refused[] = {
      {{Action::Pause, kKeys, 0}, "p", "Esc always pauses"},
      {{Action::MoveForward, kPad, 0}, "pad_y", "the left stick always moves"},
      {{Action::Jump, kKeys, 0}, "escape", "Esc cancels"},
      {{Action::Jump, kKeys, 0}, "delete", "Delete clears"},
      {{Action::Jump, kKeys, 0}, "pad_a", "a gamepad button is no keyboard input"},
      {{Action::Jump, kPad, 0}, "space", "a key is no gamepad input"},
      {{Action::Jump, kPad, 0}, "lstick_up", "the stick's directions move"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(b.Bind(c.cell, Key(c.key))) << c.why;
    EXPECT_EQ(before, b) << c.why;
  }
  EXPECT_FALSE(b.Clear({Action::Pause, kKeys, 0}));
  EXPECT_TRUE(b.Bind({Action::Pause, kKeys, 1}, Key("p"))) << "Esc's action may have a second key";
  EXPECT_TRUE(b.Bind({Action::Jump, kPad, 1}, Key("pad_lt"))) << "triggers are buttons";
  EXPECT_EQ(BindingCell({Action::Jump, kPad, 1}), b.Holder(Key("pad_lt")));
  // Jump's second gamepad input was empty, so the trade for pad_lt hands Aim that emptiness.
  EXPECT_EQ(InputBindings::kNone, b.Key({Action::Aim, kPad, 1})) << "taken from aim";
}

TEST(InputBindingsTest, ResetBringsEveryDefaultBack) {
  InputBindings b;
  // One key replaced and one cleared, so the reset has to undo both kinds of change.
  b.Bind({Action::Ride, kKeys, 0}, Key("r"));
  b.Clear({Action::Fire, kKeys, 0});
  EXPECT_FALSE(b.IsDefault(Action::Ride));
  b.ResetToDefaults();
  EXPECT_EQ(InputBindings(), b);
  EXPECT_EQ(Key("v"), b.Key({Action::Ride, kKeys, 0}));
  EXPECT_EQ(Key("e"), b.Key({Action::Fire, kKeys, 0}));
}

TEST(InputBindingsTest, NoKeyWorksTwoActionsByDefault) {
  const InputBindings b;
  for (const ActionInfo& info : Actions())
    for (const InputDevice device : {kKeys, kPad})
      for (int i = 0; i < InputBindings::kPerDevice; ++i) {
        const BindingCell cell{info.action, device, i};
        if (b.Key(cell) != InputBindings::kNone) {
          // Holder gives one cell for a key. If two cells shared a default key, at least one of
          // them would get the other cell back and fail here.
          EXPECT_EQ(cell, b.Holder(b.Key(cell))) << info.name;
        }
      }
}

// One entry per action, indexed by the action's enum value. An entry without a text means nothing
// is stored, and the action takes its defaults.
std::vector<std::optional<std::string>> NoTexts() {
  return std::vector<std::optional<std::string>>(kActionCount);
}

TEST(InputBindingsTest, TheStoredTextsGiveTheSameTableBack) {
  InputBindings b;
  b.Bind({Action::LightStrike, kKeys, 0}, Key("k"));
  b.Bind({Action::Jump, kPad, 0}, Key("pad_b"));  // swaps with crouch
  b.Clear({Action::Aim, kKeys, 1});
  // A text has four fields: two keyboard or mouse inputs, then two gamepad inputs, with "-" for an
  // empty one. Aim's second field is "-" because its kMouse1 was cleared above.
  EXPECT_EQ("k - pad_x -", b.Text(Action::LightStrike));
  EXPECT_EQ("q - pad_lb pad_lt", b.Text(Action::Aim));
  auto texts = NoTexts();
  // Only actions that differ from their defaults get a text. Crouch is among them although it was
  // never bound here, since Jump's swap gave it pad_a; without its text the table would not come
  // back the same.
  for (const ActionInfo& info : Actions())
    if (!b.IsDefault(info.action)) texts[static_cast<int>(info.action)] = b.Text(info.action);
  std::vector<std::string> problems;
  EXPECT_EQ(b, InputBindings::FromTexts(texts, problems));
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(InputBindingsTest, ADamagedStoredTextLeavesItsActionOnItsDefaultsWithAMessage) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"spaec - pad_a -", "unknown key 'spaec'"}, {"space", "names 1 inputs"},
      {"space - pad_a - extra", "more than 4"},   {"pad_a - pad_a -", "cannot be a keyboard or mouse input"},
      {"space space pad_a -", "named twice"},     {"", "names 0 inputs"},
  };
  for (const auto& c : cases) {
    auto texts = NoTexts();
    texts[static_cast<int>(Action::Jump)] = c.text;
    texts[static_cast<int>(Action::Crouch)] = "k - pad_b -";  // a sound choice beside it still holds
    std::vector<std::string> problems;
    const InputBindings b = InputBindings::FromTexts(texts, problems);
    // One bad word rejects the whole text, so Jump falls back to its defaults on both devices, and
    // one message is recorded, not one for each field.
    EXPECT_EQ(Key("space"), b.Key({Action::Jump, kKeys, 0})) << c.text;
    EXPECT_EQ(Key("pad_a"), b.Key({Action::Jump, kPad, 0})) << c.text;
    EXPECT_EQ(Key("k"), b.Key({Action::Crouch, kKeys, 0})) << c.text;
    ASSERT_EQ(1u, problems.size()) << c.text;
    EXPECT_NE(std::string::npos, problems[0].find("keys of Jump are damaged")) << problems[0];
    EXPECT_NE(std::string::npos, problems[0].find(c.why)) << problems[0];
  }
}

TEST(InputBindingsTest, AStoredChoiceWinsOverADefaultAndNoKeyEndsUpTwice) {
  auto texts = NoTexts();
  texts[static_cast<int>(Action::Crouch)] = "v - pad_b -";  // V, which is Ride's default now
  texts[static_cast<int>(Action::Fire)] = "v - pad_rb -";   // and again, by hand
  texts[static_cast<int>(Action::Pause)] = "p - pad_start -";
  std::vector<std::string> problems;
  // Three actions want v. Crouch gets it, Fire's stored v is dropped, and Ride's default v finds
  // the key taken. The two losers are left empty in that cell and get no substitute.
  const InputBindings b = InputBindings::FromTexts(texts, problems);
  EXPECT_EQ(Key("v"), b.Key({Action::Crouch, kKeys, 0}));
  EXPECT_EQ(InputBindings::kNone, b.Key({Action::Fire, kKeys, 0}));
  EXPECT_EQ(InputBindings::kNone, b.Key({Action::Ride, kKeys, 0}));
  EXPECT_EQ(Key("escape"), b.Key({Action::Pause, kKeys, 0})) << "a fixed input stays whatever is stored";
  // One message for each lost v. The stored p for Pause is passed over without a message.
  ASSERT_EQ(2u, problems.size());
  EXPECT_NE(std::string::npos, problems[0].find("stored key v of Fire already works Crouch"));
  EXPECT_NE(std::string::npos, problems[1].find("default key v of Ride already works Crouch"));
}

TEST(InputBindingsTest, HelpTextsNameTheBoundKeys) {
  InputBindings b;
  // A name in braces becomes the action's key. With "*" all its keyboard and mouse keys are
  // listed, joined by "or"; with "!" the short form is used, as in SPC below. A name that is no
  // action stays as written, braces included.
  EXPECT_EQ("Move: W A S D.   Aim: hold Q or Right Mouse.   G calls an ally.   {Nothing} stays",
            ExpandKeyNames("Move: {MoveForward} {MoveLeft} {MoveBack} {MoveRight}.   Aim: hold {Aim*}.   "
                           "{CallAlly} calls an ally.   {Nothing} stays",
                           b));
  b.Bind({Action::CallAlly, kKeys, 0}, Key("space"));
  EXPECT_EQ("SPC", ExpandKeyNames("{CallAlly!}", b));
  EXPECT_EQ("Jump: G", ExpandKeyNames("Jump: {Jump}", b)) << "the two swapped";
  b.Clear({Action::Jump, kKeys, 0});
  EXPECT_EQ("Jump: (no key)", ExpandKeyNames("Jump: {Jump}", b));
  // The same missing key gives "(no key)" in a sentence but an empty text here, so callers of the
  // two must not expect the same result.
  EXPECT_EQ("", ShortKey(b, Action::Jump)) << "a button's corner stays empty";
  b.Clear({Action::MoveForward, kKeys, 0});
  EXPECT_EQ("Up Arrow", FirstKey(b, Action::MoveForward)) << "the second key when the first is not set";
}

// Reading actions in the frame: through the bound keys, the pointer's buttons told apart, the axes from the
// bound movement keys, nothing while muted.
TEST(InputBindingsTest, ActionsReadThroughTheBoundKeysInARunningFrameLoop) {
  test::TestRuntime t;
  // The runtime takes ownership of the service; input is a reference that is good only while t
  // lives.
  InputSystem& input = t->AddService(std::make_unique<InputSystem>());
  InputBindings b;
  b.Bind({Action::MoveForward, kKeys, 0}, Key("i"));
  b.Bind({Action::LightStrike, kKeys, 1}, Key("k"));
  int told = 0;
  input.bindingsChanged.AddListener([&] { ++told; });
  input.SetBindings(b);
  input.SetBindings(b);
  EXPECT_EQ(1, told) << "only a change is told";

  std::string error;
  // i has replaced w as the forward key, yet both go down on frame 1 and only i comes up on frame
  // 3. w stays held to the end, to show that it no longer moves anything.
  auto script =
      InputScript::Parse("1 down i\n1 down w\n1 down k\n2 down mouse0\n3 up i\n", "keys.txt", error);
  ASSERT_TRUE(script) << error;
  input.SetScript(std::move(*script));
  // Runs frames 0 and 1: i, w and k are down, while mouse0 is not pressed before frame 2. That is
  // why the strike shows through OtherInputs and not yet through PointerButtons.
  t.Frames(2);
  EXPECT_TRUE(Input::GetAction(Action::MoveForward));
  EXPECT_FLOAT_EQ(1.0f, Input::GetAxisRaw("Vertical")) << "i moves forward";
  EXPECT_TRUE(Input::GetActionDown(Action::LightStrike, Through::OtherInputs));
  EXPECT_FALSE(Input::GetActionDown(Action::LightStrike, Through::PointerButtons));
  t.Frames(1);
  EXPECT_TRUE(Input::GetActionDown(Action::LightStrike, Through::PointerButtons));
  t.Frames(1);
  EXPECT_FLOAT_EQ(0.0f, Input::GetAxisRaw("Vertical")) << "w moves no more";
  // k and mouse0 are both still held, so the false after muting comes from the mute and not from a
  // released key.
  EXPECT_TRUE(Input::GetAction(Action::LightStrike));
  input.SetActionsMuted(true);
  EXPECT_FALSE(Input::GetAction(Action::LightStrike));
  EXPECT_TRUE(Input::GetKey("k")) << "the keys themselves still read";
}

}  // namespace
}  // namespace ih
