// A runtime for the kit tests: physics, navigation, animation, input (scripted), audio (null device) and
// interface services, the platform and player-side kit types registered, and helpers that build a floor,
// a character and a follow camera. Enemy-side tests derive from it and register their own types. The
// game's mech templates also carry the store's livery painter, so its type is registered too.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/KitPlayerTypes.h"
#include "platform/kit/MeleeInput.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavWalkable.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UITypes.h"
#include "store/StoreTypes.h"
#include "support/TestRuntime.h"

namespace ih::test {

class KitFixture : public ::testing::Test {
 protected:
  KitFixture() {
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterKitPlayerTypes();
    game::RegisterStoreTypes();
    input = &t->AddService(std::make_unique<InputSystem>());
    physics = &t->AddService(std::make_unique<PhysicsWorld>());
    nav = &t->AddService(std::make_unique<NavigationSystem>(t.rt()));
    audio = &t->AddService(
        std::make_unique<AudioSystem>(AudioSystem::Options{.device = AudioSystem::DeviceKind::Null}));
    ui = &t->AddService(std::make_unique<UISystem>(input));
  }

  // Plays an input script (see InputScript.h); its frame numbers count from the next frame.
  void Play(const std::string& script) {
    std::string error;
    auto parsed = InputScript::Parse(Renumbered(script), "test input", error);
    ASSERT_TRUE(parsed) << error;
    input->SetScript(std::move(*parsed));
  }

  GameObject* Object(const char* name, Vec3 position = Vec3(0), GameObject* parent = nullptr) {
    GameObject* obj = t->CreateObject(name, parent);
    obj->transform().SetPosition(position);
    return obj;
  }

  // A fixed walkable floor whose top is at y = 0.
  GameObject* Floor(Vec3 size = {60, 1, 60}) {
    GameObject* floor = Object("Floor", {0, -size.y / 2, 0});
    floor->AddComponent<BoxCollider>()->SetSize(size);
    floor->AddComponent<NavWalkable>()->size = size;
    return floor;
  }

  // A plain character tagged "Player": capsule body (feet at its position, 2 high), controller and input.
  GameObject* Character(Vec3 position = Vec3(0)) {
    GameObject* c = Object("Player", position);
    c->SetTag("Player");
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetHeight(2);
    capsule->SetRadius(0.45f);
    c->AddComponent<Rigidbody>()->SetFreezeRotation(true, true, true);
    c->AddComponent<ThirdPersonController>();
    c->AddComponent<MeleeInput>();
    return c;
  }

  // One of the mech templates, placed at `position` (facing +z).
  GameObject* Mech(const std::string& templ, Vec3 position = Vec3(0)) {
    GameObject* obj = t->Instantiate(TemplateRef{templ}, position, kIdentity);
    EXPECT_NE(obj, nullptr) << templ << ": " << (t.log().lines.empty() ? "" : t.log().lines.back());
    return obj;
  }

  // The main camera with a ThirdPersonCamera following `target`.
  ThirdPersonCamera* FollowCamera(GameObject* target) {
    GameObject* cam = Object("Main Camera", {0, 3, -6});
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* follow = cam->AddComponent<ThirdPersonCamera>();
    follow->SetTarget(target);
    return follow;
  }

  void Seconds(float seconds) { t.Seconds(seconds); }

  TestRuntime t{"kit"};
  InputSystem* input = nullptr;
  PhysicsWorld* physics = nullptr;
  NavigationSystem* nav = nullptr;
  AudioSystem* audio = nullptr;
  UISystem* ui = nullptr;

 private:
  // Scripts in tests count frames from the next frame the test runs, whatever ran before.
  std::string Renumbered(const std::string& script) const {
    const int64_t base = input->frame() + 1;
    std::string out;
    size_t start = 0;
    while (start < script.size()) {
      size_t end = script.find('\n', start);
      if (end == std::string::npos) end = script.size();
      std::string line = script.substr(start, end - start);
      start = end + 1;
      const size_t first = line.find_first_not_of(" \t");
      if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) {
        size_t digits = first;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        line = std::to_string(base + std::stoll(line.substr(first, digits - first))) + line.substr(digits);
      }
      out += line + "\n";
    }
    return out;
  }
};

}  // namespace ih::test
