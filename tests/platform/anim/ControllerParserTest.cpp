// A broken machine asset is refused with one message that says where the fault is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/AnimFixture.h"
#include "platform/anim/ControllerParser.h"
#include "platform/anim/StateBehaviourRegistry.h"

namespace ih::test {
namespace {

// Gives the registry a type with one whole-number field, so a case can get past the type lookup
// and fail on the field itself: "Slot" is found, then "two" is refused for attackNumber.
class SlotBehaviour : public StateBehaviour {
 public:
  int attackNumber = 0;
  // The name given to the visitor is the key looked for in the JSON and the one the error message
  // quotes, so renaming it changes both.
  void Fields(FieldVisitor& v) override { v("attackNumber", attackNumber); }
};

// One fault is one text edit to a machine that otherwise parses, so the refusal can only come from
// that edit.
struct BrokenCase {
  // Has to match the text of kBasicMachine to the letter, spaces included; a change to that text
  // may need the same change here.
  const char* from;  // text of kBasicMachine to replace...
  const char* to;    // ...with this
  // Compared as a substring, which lets the range cases leave out the layer at the front or the
  // allowed limits at the end.
  const char* message;
};
// GoogleTest finds this overload through the namespace of the type and uses it to show the
// parameter, so a failing case is named by the message it expected.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.message;
}

class ControllerParserTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // Runs before each case, so in one process the same name is registered many times over and
  // Register has to accept a repeat. It must come before the parse, or the Slot case would fail on
  // its type instead of its field.
  void SetUp() override { StateBehaviourRegistry::Register<SlotBehaviour>("Slot"); }
};

TEST_P(ControllerParserTest, FaultIsNamedWithFileAndPlace) {
  AnimatorController out;
  std::string error;
  const std::string text = Replace(kBasicMachine, GetParam().from, GetParam().to);
  // The unedited text parses, as the test of parameter ids below shows, so an edit that no longer
  // changes anything is caught here.
  EXPECT_FALSE(ParseAnimatorController(text, "anim/Bad.json", out, error));
  // A position of 0 means the message begins with the path that was passed in; finding the path
  // further along is not enough.
  EXPECT_EQ(0u, error.find("anim/Bad.json: ")) << error;
  EXPECT_THAT(error, ::testing::HasSubstr(GetParam().message));
  // Many faults sit in state 'Die', the fourth in its layer. A parser that filled the result as it
  // read would already have stored a layer by then, so the result has to stay empty until the
  // whole text is accepted.
  EXPECT_TRUE(out.layers.empty()) << "nothing half-read is left";
}

// Places are named where a name exists and counted from 0 elsewhere, as in "state 'Strike'
// transitions[0]". The second 'Walk' is reported as states[3], because its name would fit two
// states. For keys out of order the later one is blamed: 0.5 then 0.2 gives keys[1]. Several edits
// drop the length of 'Die', so a missing length must not be reported ahead of the fault under
// test.
INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerParserTest,
    ::testing::Values(
        BrokenCase{R"("layers": [{)", R"("layers": [{,)", "syntax error while parsing object key"},
        BrokenCase{R"("type": "int")", R"("type": "integer")",
                   "parameter 'Anim' field 'type': expected int, float, bool or trigger, found 'integer'"},
        BrokenCase{
            R"({"to": "Idle", "exitTime": 1})", R"({"to": "Idel", "exitTime": 1})",
            "layer 'Layer 0' state 'Strike' transitions[0] field 'to': no state 'Idel' in layer 'Layer 0'"},
        BrokenCase{R"("param": "Alive", "mode": "IfNot")", R"("param": "Alive", "mode": "Equals")",
                   "layer 'Layer 0' anyState[0] conditions[0] field 'mode': bool parameter 'Alive' takes If "
                   "or IfNot"},
        BrokenCase{R"("mode": "Equals", "value": 1)", R"("mode": "Equals", "value": 1.5)",
                   "layer 'Layer 0' state 'Idle' transitions[0] conditions[0] field 'value': expected a "
                   "whole number"},
        BrokenCase{R"({"name": "Die", "length": 1})", R"({"name": "Die", "length": 0})",
                   "layer 'Layer 0' state 'Die' field 'length': expected seconds above 0"},
        BrokenCase{R"({"name": "Die", "length": 1})", R"({"name": "Walk", "length": 1})",
                   "layer 'Layer 0' states[3]: the state name 'Walk' is used twice"},
        BrokenCase{R"({"name": "Die", "length": 1})", R"({"name": "Die", "lenght": 1})",
                   "layer 'Layer 0' state 'Die': unknown field 'lenght'"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "pose": [{"part": "Body", "property": "localPosition",
                       "keys": [{"t": 0.5, "v": [0, 0, 0]}, {"t": 0.2, "v": [0, 1, 0]}]}]})",
                   "layer 'Layer 0' state 'Die' pose[0] keys[1] field 't': keys must be in time order"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "events": [{"time": 1.5, "op": "Ping"}]})",
                   "layer 'Layer 0' state 'Die' events[0] field 'time': expected a normalised time, 0 to 1"},
        BrokenCase{
            R"({"name": "Die", "length": 1})", R"({"name": "Die", "behaviours": [{"type": "Nope"}]})",
            "layer 'Layer 0' state 'Die' behaviours[0] field 'type': no state behaviour type named 'Nope'"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "behaviours": [{"type": "Slot", "attackNumber": "two"}]})",
                   "layer 'Layer 0' state 'Die' behaviours[0] (Slot): field 'attackNumber': expected a whole "
                   "number, found a text"}));

// Numbers are range-checked before they are converted: one beyond its type is a fault like any other.
INSTANTIATE_TEST_SUITE_P(
    NumbersOutOfRange, ControllerParserTest,
    ::testing::Values(
        BrokenCase{
            R"({"name": "Anim", "type": "int"})", R"({"name": "Anim", "type": "int", "default": 3000000000})",
            "parameter 'Anim' field 'default': the number 3000000000 is out of range (whole numbers from "
            "-2147483648 to 2147483647)"},
        BrokenCase{R"({"name": "Anim", "type": "int"})",
                   R"({"name": "Anim", "type": "int", "default": 18446744073709551615})",
                   "parameter 'Anim' field 'default': the number 18446744073709551615 is out of range"},
        BrokenCase{R"("default": 0.5)", R"("default": 1e39)",
                   "parameter 'Speed' field 'default': the number 1e+39 is out of range for a float"},
        BrokenCase{
            R"("mode": "Equals", "value": 1)", R"("mode": "Equals", "value": -9999999999)",
            "state 'Idle' transitions[0] conditions[0] field 'value': the number -9999999999 is out of "
            "range"},
        BrokenCase{
            R"("param": "Anim", "mode": "Equals", "value": 1)",
            R"("param": "Speed", "mode": "Greater", "value": 1e300)",
            "state 'Idle' transitions[0] conditions[0] field 'value': the number 1e+300 is out of range "
            "for a float"},
        BrokenCase{R"({"name": "Die", "length": 1})", R"({"name": "Die", "length": 1e40})",
                   "state 'Die' field 'length': the number 1e+40 is out of range for a float"},
        BrokenCase{
            R"({"to": "Idle", "exitTime": 1})", R"({"to": "Idle", "exitTime": 1, "blend": -1e39})",
            "state 'Strike' transitions[0] field 'blend': the number -1e+39 is out of range for a float"},
        BrokenCase{R"("layers": [{)", R"("layers": [{"weight": 1e39,)",
                   "layer 'Layer 0' field 'weight': the number 1e+39 is out of range for a float"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "events": [{"time": 0.5, "op": "Ping", "arg": 4294967296}]})",
                   "state 'Die' events[0] field 'arg': the number 4294967296 is out of range"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "events": [{"time": 1e39, "op": "Ping", "arg": 2.5}]})",
                   "state 'Die' events[0] field 'time': the number 1e+39 is out of range for a float"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "events": [{"time": 0.5, "op": "Ping", "arg": 1e39}]})",
                   "state 'Die' events[0] field 'arg': the number 1e+39 is out of range for a float"},
        BrokenCase{R"({"name": "Die", "length": 1})",
                   R"({"name": "Die", "pose": [{"part": "Body", "property": "localScale",
                       "keys": [{"t": 0, "v": [1, 1e39, 1]}]}]})",
                   "state 'Die' pose[0] keys[0] field 'v': the number 1e+39 is out of range for a float"}));

TEST(ControllerParserNames, ParameterIdsAreStableAndIndexed) {
  AnimatorController out;
  std::string error;
  ASSERT_TRUE(ParseAnimatorController(kBasicMachine, "anim/Basic.json", out, error)) << error;
  // The expected value is above 2147483647, so as an int it is -468965076. Ids can therefore be
  // negative, and a negative id must not be taken to mean that there is none; only the index
  // returned by a lookup uses -1 for that.
  EXPECT_EQ(static_cast<int>(0xe40c292cu), AnimHash("a"));  // ids kept in fields stay valid across builds
  EXPECT_EQ(1, out.FindParameter(AnimHash("Attack")));
  // Lookup by name has to give the same index as lookup by hash, since callers may use either.
  EXPECT_EQ(1, out.FindParameter("Attack"));
  // Names are compared with their letter case: "Attack" is found at 1, "attack" is not found at
  // all.
  EXPECT_EQ(-1, out.FindParameter("attack"));
  EXPECT_EQ(3, out.FindState(0, "Die"));
  // A state is searched for within one layer only: 'Die' is at 3 in layer 0 and gives -1 when
  // layer 1 is asked.
  EXPECT_EQ(-1, out.FindState(1, "Die"));
}

}  // namespace
}  // namespace ih::test
