/*
 * Turns the JSON text of a state machine into an AnimatorController, replacing names with indices
 * and checking each value on the way. ParseAnimatorController runs a Parser over the document,
 * which fills the output in place from the parameters down through layers, states and their parts.
 * The order matters: a reference can only be resolved once its target is stored, so parameters
 * precede layers and a layer's state names precede its state bodies. The first fault throws
 * ParseError, which ends the parse and leaves the caller an empty controller and one message
 * saying where the fault is.
 */
#include "platform/anim/ControllerParser.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/anim/StateBehaviourRegistry.h"
#include "platform/core/JsonNumbers.h"
#include "platform/core/SceneLoader.h"

namespace ih {
namespace {

using nlohmann::json;

// Kept apart from the JSON library's exceptions because its text already starts with the file
// name, while theirs still needs it added.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// Serves one parse of one file. It holds references to the file name and the output, so both must
// outlive it, and the output must start empty because parsed items are appended. The `where`
// strings handed from method to method describe the current place in the file and end up in the
// error message.
class Parser {
 public:
  Parser(const std::string& file, AnimatorController& out) : file_(file), out_(out) {}

  void Parse(const json& root) {
    Expect(root.is_object(), "", "the file must hold one JSON object");
    // "description" is accepted so that authors can leave a note in the file; nothing reads it.
    CheckKeys(root, "", {"parameters", "layers", "description"});
    // Comes before the layers, whose conditions and speedParameter fields look up parameters by
    // name. The contains test is needed because operator[] on a const json must not be given a
    // missing key.
    if (root.contains("parameters")) ParseParameters(root["parameters"]);
    const json* layers = root.contains("layers") ? &root["layers"] : nullptr;
    Expect(layers && layers->is_array() && !layers->empty(), "layers",
           "expected a list of at least one layer");
    for (size_t i = 0; i < layers->size(); ++i) ParseLayer((*layers)[i], i);
    std::string clash;
    // Built last, when no more parameters can be added. clash is passed on by reference, so the
    // message holds what IndexParameters wrote into it, whichever argument is evaluated first.
    Expect(out_.IndexParameters(clash), "parameters", clash);
  }

 private:
  // ---- parameters ----
  void ParseParameters(const json& list) {
    Expect(list.is_array(), "parameters", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& p = list[i];
      std::string where = "parameters[" + std::to_string(i) + "]";
      Expect(p.is_object(), where, "expected {\"name\": ..., \"type\": ...}");
      CheckKeys(p, where, {"name", "type", "default"});
      ParamDef def;
      def.name = Text(p, "name", where);
      where = "parameter " + Quoted(def.name);
      // def is stored only at the end of the loop body, so it is not compared with itself.
      // Catching equal names here leaves IndexParameters to report only different names that share
      // an id.
      for (const ParamDef& other : out_.parameters)
        Expect(other.name != def.name, where, "the name is used twice");
      def.hash = AnimHash(def.name);
      const std::string type = Text(p, "type", where);
      // Null means the field is absent, in which case the zero or false from ParamDef stays.
      const json* d = p.contains("default") ? &p["default"] : nullptr;
      if (type == "int") {
        def.type = ParamType::Int;
        if (d) def.defaultInt = Whole(*d, where + " field 'default'");
      } else if (type == "float") {
        def.type = ParamType::Float;
        if (d) def.defaultFloat = Float(*d, where + " field 'default'");
      } else if (type == "bool") {
        def.type = ParamType::Bool;
        if (d) {
          Expect(d->is_boolean(), where + " field 'default'", "expected true or false");
          def.defaultBool = d->get<bool>();
        }
      } else if (type == "trigger") {
        def.type = ParamType::Trigger;
        Expect(!d, where + " field 'default'", "a trigger starts unset and has no default");
      } else {
        Fail(where + " field 'type'", "expected int, float, bool or trigger, found " + Quoted(type));
      }
      out_.parameters.push_back(std::move(def));
    }
  }

  // ---- layers and states ----
  void ParseLayer(const json& node, size_t index) {
    // Places are given by index until the name has been read, then by name, which is easier to
    // find in the file.
    std::string where = "layers[" + std::to_string(index) + "]";
    Expect(node.is_object(), where, "expected an object");
    CheckKeys(node, where, {"name", "weight", "blending", "defaultState", "anyState", "states"});
    // The reference stays valid for the whole method because no other layer is added until it
    // returns.
    LayerDef& layer = out_.layers.emplace_back();
    layer.name = node.contains("name") ? Text(node, "name", where) : "Layer " + std::to_string(index);
    where = "layer " + Quoted(layer.name);
    // Shared with ParseState and StateIndex, so it must be set before either of them is called for
    // this layer.
    layerWhere_ = where;
    if (node.contains("weight")) {
      layer.weight = Number(node, "weight", where);
      Expect(layer.weight >= 0 && layer.weight <= 1, where + " field 'weight'", "expected 0 to 1");
    }
    if (node.contains("blending")) {
      const std::string b = Text(node, "blending", where);
      if (b == "override")
        layer.blending = LayerBlending::Override;
      else if (b == "additive")
        layer.blending = LayerBlending::Additive;
      else
        Fail(where + " field 'blending'", "expected override or additive, found " + Quoted(b));
    }
    const json* states = node.contains("states") ? &node["states"] : nullptr;
    Expect(states && states->is_array() && !states->empty(), where + " field 'states'",
           "expected a list of at least one state");
    // Names first: transitions may lead to states listed later.
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      const std::string at = where + " states[" + std::to_string(i) + "]";
      Expect(s.is_object(), at, "expected an object");
      // Use this reference within this pass only: the next emplace_back may move the states to new
      // storage.
      StateDef& state = layer.states.emplace_back();
      state.name = Text(s, "name", at);
      Expect(!state.name.empty(), at + " field 'name'", "a state needs a name");
      state.hash = AnimHash(state.name);
      // j + 1 stops short of the state just added, which would otherwise match itself.
      for (size_t j = 0; j + 1 < layer.states.size(); ++j)
        Expect(layer.states[j].name != state.name, at,
               "the state name " + Quoted(state.name) + " is used twice");
    }
    // From here on the list of states no longer grows, so references into it hold and every
    // transition target can be found.
    for (size_t i = 0; i < states->size(); ++i) ParseState((*states)[i], layer, layer.states[i]);
    // Without this field defaultState stays 0, the first state listed.
    if (node.contains("defaultState")) {
      const std::string name = Text(node, "defaultState", where);
      layer.defaultState = StateIndex(layer, name, where + " field 'defaultState'");
    }
    if (node.contains("anyState")) {
      const json& list = node["anyState"];
      Expect(list.is_array(), where + " field 'anyState'", "expected a list of transitions");
      // Passing true is what permits canTransitionToSelf in these transitions.
      for (size_t i = 0; i < list.size(); ++i)
        layer.anyState.push_back(
            ParseTransition(list[i], layer, where + " anyState[" + std::to_string(i) + "]", true));
    }
  }

  // Fills in a state that so far has only its name and hash. Absent fields keep the StateDef
  // defaults, so an empty state body gives one second at speed 1 without looping.
  void ParseState(const json& s, LayerDef& layer, StateDef& state) {
    const std::string where = layerWhere_ + " state " + Quoted(state.name);
    CheckKeys(
        s, where,
        {"name", "length", "loop", "speed", "speedParameter", "pose", "events", "behaviours", "transitions"});
    if (s.contains("length")) {
      state.length = Number(s, "length", where);
      Expect(state.length > 0, where + " field 'length'", "expected seconds above 0");
    }
    if (s.contains("speed")) {
      state.speed = Number(s, "speed", where);
      // Zero is allowed here, unlike for length, which must be above 0.
      Expect(state.speed >= 0, where + " field 'speed'", "expected 0 or more");
    }
    if (s.contains("loop")) {
      Expect(s["loop"].is_boolean(), where + " field 'loop'", "expected true or false");
      state.loop = s["loop"].get<bool>();
    }
    if (s.contains("speedParameter")) {
      const std::string name = Text(s, "speedParameter", where);
      // ParamIndex throws for an unknown name, so the index is valid for the type check that
      // follows.
      state.speedParam = ParamIndex(name, where + " field 'speedParameter'");
      Expect(out_.parameters[state.speedParam].type == ParamType::Float, where + " field 'speedParameter'",
             "parameter " + Quoted(name) + " is not a float");
    }
    if (s.contains("pose")) ParsePose(s["pose"], layer, state, where);
    if (s.contains("events")) ParseEvents(s["events"], state, where);
    if (s.contains("behaviours")) ParseBehaviours(s["behaviours"], state, where);
    if (s.contains("transitions")) {
      const json& list = s["transitions"];
      Expect(list.is_array(), where + " field 'transitions'", "expected a list");
      for (size_t i = 0; i < list.size(); ++i)
        state.transitions.push_back(
            ParseTransition(list[i], layer, where + " transitions[" + std::to_string(i) + "]", false));
    }
  }

  // ---- poses ----
  void ParsePose(const json& list, LayerDef& layer, StateDef& state, const std::string& stateWhere) {
    // Each track is checked in full before it is added to the state, and its channel is also noted
    // in the layer's list. Channels are numbered for the whole machine, so states in different
    // layers that drive the same part and property get the same number.
    Expect(list.is_array(), stateWhere + " field 'pose'", "expected a list of tracks");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& t = list[i];
      const std::string where = stateWhere + " pose[" + std::to_string(i) + "]";
      Expect(t.is_object(), where, "expected {\"part\": ..., \"property\": ..., \"keys\": [...]}");
      CheckKeys(t, where, {"part", "property", "interpolation", "keys"});
      const std::string part = Text(t, "part", where);
      // The order of the tests matters: front and back may not be called on an empty string.
      Expect(!part.empty() && part.front() != '/' && part.back() != '/', where + " field 'part'",
             "expected a path below the machine's object, like \"Body/ArmL\"");
      const std::string property = Text(t, "property", where);
      // Needs no initial value, since each branch below either sets it or ends in Fail, which does
      // not return.
      TrackProperty prop;
      if (property == "localPosition")
        prop = TrackProperty::Position;
      else if (property == "localRotation")
        prop = TrackProperty::Rotation;
      else if (property == "localScale")
        prop = TrackProperty::Scale;
      else
        Fail(where + " field 'property'", "expected localPosition, localRotation or localScale");
      TrackDef track;
      track.channel = Channel(part, prop);
      // Equal channels mean the same part and the same property, so one comparison finds a pair
      // driven twice within this state. Other states may drive it too.
      for (const TrackDef& other : state.tracks)
        Expect(other.channel != track.channel, where, "a second track for " + Quoted(part) + " " + property);
      if (t.contains("interpolation")) {
        const std::string mode = Text(t, "interpolation", where);
        if (mode == "smooth")
          track.smooth = true;
        else
          Expect(mode == "linear", where + " field 'interpolation'", "expected linear or smooth");
      }
      const json* keys = t.contains("keys") ? &t["keys"] : nullptr;
      Expect(keys && keys->is_array() && !keys->empty(), where + " field 'keys'",
             "expected a list of at least one key {\"t\": 0..1, \"v\": [x, y, z]}");
      for (size_t k = 0; k < keys->size(); ++k) {
        const json& key = (*keys)[k];
        const std::string at = where + " keys[" + std::to_string(k) + "]";
        Expect(key.is_object(), at, "expected {\"t\": 0..1, \"v\": [x, y, z]}");
        CheckKeys(key, at, {"t", "v"});
        Keyframe kf;
        kf.time = Number(key, "t", at);
        Expect(kf.time >= 0 && kf.time <= 1, at + " field 't'", "expected a normalised time, 0 to 1");
        // TrackDef::Sample relies on this order. Equal times are allowed and make a jump: with
        // keys at 0, 0.5, 0.5 and 1, sampling at 0.5 gives the second key's value, and just after
        // it the blend starts from the third.
        Expect(track.keys.empty() || kf.time >= track.keys.back().time, at + " field 't'",
               "keys must be in time order");
        kf.value = Vector(key, "v", at);
        track.keys.push_back(kf);
      }
      state.tracks.push_back(std::move(track));
      // track has been moved from, so the channel is read back from the stored copy. The search
      // keeps each channel in the layer's list once, however many of its states drive it.
      if (std::find(layer.channels.begin(), layer.channels.end(), state.tracks.back().channel) ==
          layer.channels.end())
        layer.channels.push_back(state.tracks.back().channel);
    }
  }

  // Returns the index of the (part, property) pair, adding the part and the pair when they are
  // new. In an empty machine, "Body" position becomes part 0 and channel 0, "Body" rotation reuses
  // part 0 as channel 1, and "Body" position again returns 0. Indices already handed out stay
  // correct because both lists only grow at the end.
  int Channel(const std::string& part, TrackProperty prop) {
    int partIndex = -1;
    for (size_t i = 0; i < out_.parts.size(); ++i)
      if (out_.parts[i] == part) partIndex = static_cast<int>(i);
    if (partIndex < 0) {
      partIndex = static_cast<int>(out_.parts.size());
      out_.parts.push_back(part);
    }
    for (size_t i = 0; i < out_.channels.size(); ++i)
      if (out_.channels[i].part == partIndex && out_.channels[i].property == prop) return static_cast<int>(i);
    out_.channels.push_back({partIndex, prop});
    return static_cast<int>(out_.channels.size() - 1);
  }

  // ---- events and behaviours ----
  void ParseEvents(const json& list, StateDef& state, const std::string& stateWhere) {
    Expect(list.is_array(), stateWhere + " field 'events'", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      const std::string where = stateWhere + " events[" + std::to_string(i) + "]";
      Expect(e.is_object(), where, "expected {\"time\": 0..1, \"op\": name}");
      CheckKeys(e, where, {"time", "op", "arg"});
      EventDef def;
      def.time = Number(e, "time", where);
      Expect(def.time >= 0 && def.time <= 1, where + " field 'time'", "expected a normalised time, 0 to 1");
      def.op = Text(e, "op", where);
      Expect(!def.op.empty(), where + " field 'op'", "expected the name of an operation");
      if (e.contains("arg")) {
        const json& a = e["arg"];
        // Must be tested before is_number, which also holds for integers. So 2 becomes an Int
        // argument, while 2.0 becomes a Float.
        if (a.is_number_integer())
          def.arg = Arg::Int(Whole(a, where + " field 'arg'"));
        else if (a.is_number())
          def.arg = Arg::Float(Float(a, where + " field 'arg'"));
        else if (a.is_boolean())
          def.arg = Arg::Bool(a.get<bool>());
        else if (a.is_string())
          def.arg = Arg::Text(a.get<std::string>());
        else
          Fail(where + " field 'arg'", "expected a number, a bool or a text");
      }
      state.events.push_back(std::move(def));
    }
    // Events may be listed in any order, unlike keys. The stable sort puts them in ascending time
    // and leaves events with equal times in the order of the file.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const EventDef& a, const EventDef& b) { return a.time < b.time; });
  }

  void ParseBehaviours(const json& list, StateDef& state, const std::string& stateWhere) {
    Expect(list.is_array(), stateWhere + " field 'behaviours'", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& b = list[i];
      const std::string where = stateWhere + " behaviours[" + std::to_string(i) + "]";
      Expect(b.is_object(), where, "expected {\"type\": name, ...fields}");
      BehaviourDef def;
      def.type = Text(b, "type", where);
      // This instance exists only to check the JSON: its fields are read once, so a wrong one
      // fails at load, and it is destroyed at the end of the pass. What is kept is the type name
      // and the JSON object.
      std::unique_ptr<StateBehaviour> probe = StateBehaviourRegistry::Create(def.type);
      Expect(probe != nullptr, where + " field 'type'", "no state behaviour type named " + Quoted(def.type));
      std::string error;
      const bool ok = ReadFieldsFromJson(
          b, [&](FieldVisitor& v) { probe->Fields(v); }, error);
      // Fail already puts ": " before the text, so a leading space would show up double.
      if (!error.empty() && error.front() == ' ') error.erase(0, 1);
      Expect(ok, where + " (" + def.type + ")", error);
      // A copy, because the parsed document is gone once ParseAnimatorController returns, while
      // the controller lives on.
      def.fields = std::make_shared<const json>(b);
      state.behaviours.push_back(std::move(def));
    }
  }

  // ---- transitions ----
  TransitionDef ParseTransition(const json& t, const LayerDef& layer, const std::string& where,
                                bool fromAny) {
    Expect(t.is_object(), where, "expected {\"to\": state, ...}");
    // Two lists of fields, so that canTransitionToSelf on an ordinary transition is reported as
    // unknown instead of being silently ignored.
    if (fromAny)
      CheckKeys(t, where, {"to", "conditions", "exitTime", "blend", "canTransitionToSelf"});
    else
      CheckKeys(t, where, {"to", "conditions", "exitTime", "blend"});
    TransitionDef def;
    // Searches only the given layer, so a transition cannot lead into another one.
    def.to = StateIndex(layer, Text(t, "to", where), where + " field 'to'");
    if (t.contains("exitTime")) {
      // A separate flag is needed because 0 is a legal exit time and cannot stand for "none".
      // There is no upper limit, so 1.5 is accepted as well.
      def.hasExitTime = true;
      def.exitTime = Number(t, "exitTime", where);
      Expect(def.exitTime >= 0, where + " field 'exitTime'", "expected a normalised time of 0 or more");
    }
    if (t.contains("blend")) {
      def.blend = Number(t, "blend", where);
      Expect(def.blend >= 0, where + " field 'blend'", "expected seconds, 0 or more");
    }
    if (t.contains("canTransitionToSelf")) {
      Expect(t["canTransitionToSelf"].is_boolean(), where + " field 'canTransitionToSelf'",
             "expected true or false");
      def.canTransitionToSelf = t["canTransitionToSelf"].get<bool>();
    }
    if (t.contains("conditions")) {
      const json& list = t["conditions"];
      Expect(list.is_array(), where + " field 'conditions'", "expected a list");
      for (size_t i = 0; i < list.size(); ++i)
        def.conditions.push_back(ParseCondition(list[i], where + " conditions[" + std::to_string(i) + "]"));
    }
    return def;
  }

  // The parameter's type decides which modes are legal and whether a value is required or
  // forbidden. For example, a float parameter with "Greater" and 0.5 gives threshold 0.5, while
  // "Equals" on it is refused.
  ConditionDef ParseCondition(const json& c, const std::string& where) {
    Expect(c.is_object(), where, "expected {\"param\": name, \"mode\": ..., \"value\": ...}");
    CheckKeys(c, where, {"param", "mode", "value"});
    ConditionDef def;
    const std::string name = Text(c, "param", where);
    def.param = ParamIndex(name, where + " field 'param'");
    const ParamType type = out_.parameters[def.param].type;
    // A missing mode becomes an empty text, which only the trigger case accepts; the other types
    // fail on it with a list of their modes.
    const std::string mode = c.contains("mode") ? Text(c, "mode", where) : "";
    const std::string modeWhere = where + " field 'mode'";
    const json* value = c.contains("value") ? &c["value"] : nullptr;
    auto noValue = [&] { Expect(!value, where + " field 'value'", "this condition takes no value"); };
    switch (type) {
      case ParamType::Trigger:
        Expect(mode.empty() || mode == "If", modeWhere, "a trigger condition holds while it is set; no mode");
        def.mode = CondMode::If;
        noValue();
        break;
      case ParamType::Bool:
        if (mode == "If")
          def.mode = CondMode::If;
        else if (mode == "IfNot")
          def.mode = CondMode::IfNot;
        else
          Fail(modeWhere, "bool parameter " + Quoted(name) + " takes If or IfNot");
        noValue();
        break;
      case ParamType::Int:
        if (mode == "Equals")
          def.mode = CondMode::Equals;
        else if (mode == "NotEquals")
          def.mode = CondMode::NotEquals;
        else if (mode == "Greater")
          def.mode = CondMode::Greater;
        else if (mode == "Less")
          def.mode = CondMode::Less;
        else
          Fail(modeWhere, "int parameter " + Quoted(name) + " takes Equals, NotEquals, Greater or Less");
        // Tests the pointer, not the number, so "value": 0 counts as given.
        Expect(value, where + " field 'value'", "expected a whole number");
        def.value = Whole(*value, where + " field 'value'");
        // Ints fill both fields, since Equals and NotEquals use value while Greater and Less use
        // threshold.
        def.threshold = static_cast<float>(def.value);
        break;
      case ParamType::Float:
        if (mode == "Greater")
          def.mode = CondMode::Greater;
        else if (mode == "Less")
          def.mode = CondMode::Less;
        else
          Fail(modeWhere, "float parameter " + Quoted(name) + " takes Greater or Less");
        Expect(value, where + " field 'value'", "expected a number");
        def.threshold = Float(*value, where + " field 'value'");
        break;
    }
    return def;
  }

  // ---- lookups and checks ----
  int ParamIndex(const std::string& name, const std::string& where) const {
    // Compares names one by one because the id table does not exist until the end of Parse. An
    // unknown name throws, so callers may use the result as an index unchecked.
    for (size_t i = 0; i < out_.parameters.size(); ++i)
      if (out_.parameters[i].name == name) return static_cast<int>(i);
    Fail(where, "no parameter " + Quoted(name));
  }
  // Needs the names of all the layer's states to be stored already, which the first loop over the
  // states in ParseLayer ensures.
  int StateIndex(const LayerDef& layer, const std::string& name, const std::string& where) const {
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    Fail(where, "no state " + Quoted(name) + " in " + layerWhere_);
  }
  // Reads a required text, with separate messages for a missing field and a wrong type. An empty
  // text passes, so callers that need more must check it themselves.
  std::string Text(const json& node, const char* key, const std::string& where) const {
    auto it = node.find(key);
    Expect(it != node.end(), where, std::string("missing field '") + key + "'");
    Expect(it->is_string(), where + " field '" + key + "'", "expected a text");
    return it->get<std::string>();
  }
  float Number(const json& node, const char* key, const std::string& where) const {
    auto it = node.find(key);
    Expect(it != node.end(), where, std::string("missing field '") + key + "'");
    return Float(*it, where + " field '" + key + "'");
  }
  Vec3 Vector(const json& node, const char* key, const std::string& where) const {
    auto it = node.find(key);
    // Each test guards the next: the iterator is not read at the end of the object, and the
    // elements are not read unless there are exactly three.
    const bool ok = it != node.end() && it->is_array() && it->size() == 3 && (*it)[0].is_number() &&
                    (*it)[1].is_number() && (*it)[2].is_number();
    const std::string field = where + " field '" + key + "'";
    Expect(ok, field, "expected [x, y, z]");
    return {Float((*it)[0], field), Float((*it)[1], field), Float((*it)[2], field)};
  }
  // A whole number written as one (1, not 1.0) that fits an int.
  int Whole(const json& v, const std::string& where) const {
    // Looks at how the number is written, so 1.0 is refused here; whether it fits an int is
    // checked next.
    Expect(v.is_number_integer(), where, "expected a whole number");
    const std::optional<int> number = WholeNumber(v);
    if (!number) Fail(where, WholeNumberProblem(v));
    return *number;
  }
  float Float(const json& v, const std::string& where) const {
    Expect(v.is_number(), where, "expected a number");
    const std::optional<float> number = FloatNumber(v);
    if (!number) Fail(where, FloatNumberProblem(v));
    return *number;
  }
  // Catches misspelt fields. Without it "lenght" would be ignored and the state would quietly keep
  // the default length. A field added to the format must also be added to the list at the matching
  // call.
  void CheckKeys(const json& node, const std::string& where, std::initializer_list<const char*> known) const {
    for (const auto& [key, unused] : node.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      Expect(found, where, "unknown field '" + key + "'");
    }
  }
  // Its arguments are evaluated even when ok is true, so a message expression must be valid in the
  // good case too.
  void Expect(bool ok, const std::string& where, const std::string& what) const {
    if (!ok) Fail(where, what);
  }
  // Produces, for example, "anim/door.json: layer 'Base' state 'Open' field 'length': expected
  // seconds above 0". An empty where leaves out the middle part. Being noreturn, it lets callers
  // end a branch or a non-void method with it.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ParseError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  const std::string& file_;
  AnimatorController& out_;
  // Place text of the layer being parsed, such as "layer 'Base'"; replaced at the start of each
  // layer.
  std::string layerWhere_;
};

}  // namespace

// Returns true with out filled, or false with out empty and error set; error is left untouched on
// success. Faults in the JSON syntax and in the content both arrive here as exceptions.
bool ParseAnimatorController(std::string_view text, const std::string& file, AnimatorController& out,
                             std::string& error) {
  // Whatever the caller had in out is dropped first, because the Parser appends to its lists.
  out = AnimatorController{};
  try {
    const json root = json::parse(text);
    Parser(file, out).Parse(root);
    return true;
  } catch (const ParseError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = file + ": " + e.what();
  }
  // The parse may have stopped halfway, so the partly filled controller is thrown away.
  out = AnimatorController{};
  return false;
}

}  // namespace ih
