// A runtime whose anim/ folder is a scratch folder the test writes machines into (the game's assets are
// searched after it), plus a model with the parts the sample mech uses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"

namespace ih::test {

// Receives animation events: records the argument of every "Step" and counts "Ping".
class EventListener : public Component {
 public:
  std::vector<int> steps;
  int pings = 0;
  void Step(int n) { steps.push_back(n); }
  void Ping() { ++pings; }
  static void Describe(TypeBuilder<EventListener>& t) {
    t.Op<&EventListener::Step>("Step");
    t.Op<&EventListener::Ping>("Ping");
  }
};

// Idle <-> Walk on "Anim", Idle -> Strike on the trigger "Attack" and back when Strike ends, any state ->
// Die while "Alive" is false. Every state lasts 1 s; Idle and Walk loop.
inline const char* kBasicMachine = R"({
  "parameters": [
    {"name": "Anim", "type": "int"}, {"name": "Attack", "type": "trigger"},
    {"name": "Alive", "type": "bool", "default": true}, {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "layers": [{
    "anyState": [{"to": "Die", "conditions": [{"param": "Alive", "mode": "IfNot"}]}],
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
        {"to": "Walk", "conditions": [{"param": "Anim", "mode": "Equals", "value": 1}]},
        {"to": "Strike", "conditions": [{"param": "Attack"}]}]},
      {"name": "Walk", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"param": "Anim", "mode": "Equals", "value": 0}]}]},
      {"name": "Strike", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Die", "length": 1}
    ]
  }]
})";

// `text` with its first `from` replaced (a variation of a machine).
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() {
    RegisterAnimTypes();
    TypeRegistry::Global().Register<EventListener>("AnimEventListener");
    SetLogToStderr(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string label = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(label.begin(), label.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("ih_anim_" + label);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "anim");
    RuntimeOptions options;
    options.assetDir = dir_;
    options.extraAssetDirs = {IH_ASSET_DIR};
    log_ = std::make_unique<LogCapture>();
    rt_ = std::make_unique<Runtime>(options);
  }
  ~AnimFixture() override {
    rt_.reset();
    log_.reset();
    std::filesystem::remove_all(dir_);
  }

  void WriteMachine(const std::string& name, const std::string& json) {
    WriteAsset("anim/" + name + ".json", json);
  }
  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative) << text;
  }
  // Root "Mech" with Body (Head, ArmL, ArmR) and LegL, LegR; each part rests somewhere distinct.
  GameObject* MakeModel(const std::string& name = "Mech") {
    GameObject* root = rt_->CreateObject(name);
    GameObject* body = Part("Body", root, {0, 1.5f, 0});
    Part("Head", body, {0, 0.8f, 0});
    Part("ArmL", body, {-0.7f, 0.4f, 0});
    Part("ArmR", body, {0.7f, 0.4f, 0});
    Part("LegL", root, {-0.3f, 1, 0});
    Part("LegR", root, {0.3f, 1, 0});
    return root;
  }
  Animator* AddAnimator(GameObject* obj, const std::string& machine) {
    auto* a = obj->AddComponent<Animator>();
    a->SetController(machine);
    return a;
  }
  // An object with an animator playing `machine`, after its first frame.
  Animator* Start(const std::string& machine, GameObject* obj = nullptr) {
    Animator* a = AddAnimator(obj ? obj : MakeModel(), machine);
    Frames(1);
    return a;
  }
  void Frames(int count, float dt = 0.01f) {
    for (int i = 0; i < count; ++i) rt_->Frame(dt);
  }
  void Seconds(float seconds, float dt = 0.01f) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }
  Transform& PartOf(GameObject* root, const std::string& path) {
    Transform* t = &root->transform();
    size_t start = 0;
    while (t && start <= path.size()) {
      const size_t end = std::min(path.find('/', start), path.size());
      Transform* next = nullptr;
      for (Transform* c : t->children())
        if (c->gameObject().name() == path.substr(start, end - start)) next = c;
      t = next;
      start = end + 1;
    }
    EXPECT_NE(nullptr, t) << path;
    return *t;
  }

  Runtime& rt() { return *rt_; }
  LogCapture& log() { return *log_; }

 private:
  GameObject* Part(const char* name, GameObject* parent, Vec3 at) {
    GameObject* p = rt_->CreateObject(name, parent);
    p->transform().SetLocalPosition(at);
    return p;
  }

  std::filesystem::path dir_;
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace ih::test
