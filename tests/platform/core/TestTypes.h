// Small component types the core tests build scenes from.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace ih::test {

// Records every hook call into a shared journal as "<name>.<Hook>".
struct Journal {
  // The list is a function-local static, built on the first call and kept until the process ends.
  // Recorders in different scenes and tests append to the same one, so lines from an earlier test
  // are still there unless the caller clears them.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
};

class Recorder : public Component {
 public:
  std::string label = "r";
  int counter = 0;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Bump() { ++counter; }
  void Add(int n) { counter += n; }
  void Fields(FieldVisitor& v) override {
    v("label", label);
    v("counter", counter);
  }
  // Makes the two methods callable by name: Bump takes no argument and Add takes an int, which
  // covers both shapes of operation.
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Op<&Recorder::Bump>("Bump");
    t.Op<&Recorder::Add>("Add");
  }

 private:
  // The label is read at the moment of the call, so a hook that runs before the label is set is
  // logged under the default, as "r.Awake".
  void Note(const char* hook) { Journal::Lines().push_back(label + "." + hook); }
};

enum class Mood { Calm, Angry };
// The argument has no name because only its type matters: it picks this overload for Mood. The
// table is static because a span owns nothing and would dangle over a local array. Its numbers
// must stay equal to the enumerators' values.
inline std::span<const EnumName> EnumNames(Mood) {
  static const EnumName names[] = {{"Calm", 0}, {"Angry", 1}};
  return names;
}

struct Level {
  std::string name;
  int kills = 0;
  Ref<GameObject> root;
  void Fields(FieldVisitor& v) {
    v("name", name);
    v("kills", kills);
    v("root", root);
  }
};

// Every kind of field, for the loader tests.
class Everything : public Component {
 public:
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Vec3 v3{0};
  Color color;
  Quat q = kIdentity;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  // std::vector<bool> packs its elements into bits, so a visitor cannot bind a bool& to one as it
  // can with the ints in numbers.
  std::vector<bool> flags;
  std::vector<Level> levels;
  Ref<GameObject> other;
  Ref<Recorder> recorder;
  TemplateRef prefab;
  Event<> onClick;
  void Fields(FieldVisitor& v) override {
    v("i", i);
    v("f", f);
    v("b", b);
    v("s", s);
    v("v3", v3);
    v("color", color);
    v("q", q);
    v("mood", mood);
    v("numbers", numbers);
    v("flags", flags);
    v("levels", levels);
    v("other", other);
    v("recorder", recorder);
    v("prefab", prefab);
    v("onClick", onClick);
  }
};

inline void RegisterTestTypes() {
  TypeRegistry::Global().Register<Recorder>("Recorder");
  TypeRegistry::Global().Register<Everything>("Everything");
}

}  // namespace ih::test
