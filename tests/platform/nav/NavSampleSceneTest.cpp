// The navigation sample scene: loading it bakes the course and its walker reaches the goal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavigationSystem.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// Drops the components of types this test does not link (camera, lights, renderers).
void KeepKnownComponents(nlohmann::json& object) {
  if (object.contains("components")) {
    auto& components = object["components"];
    // The global registry decides, so a type stays only if it was registered before this runs.
    // remove_if moves the kept components to the front in their old order and erase cuts off the
    // rest.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [](const nlohmann::json& c) {
                                      return !TypeRegistry::Global().Find(c["type"].get<std::string>());
                                    }),
                     components.end());
  }
  // Objects themselves stay even when no component is left, so names and nesting are unchanged.
  if (object.contains("children"))
    for (auto& child : object["children"]) KeepKnownComponents(child);
}

class SceneFolder {
 public:
  // The process id keeps test processes that run at once out of each other's folders. Two objects
  // in one process would share a folder, and the first one destroyed would delete it for both.
  SceneFolder() : root_(fs::temp_directory_path() / ("ih_nav_scene_" + std::to_string(getpid()))) {
    fs::create_directories(root_ / "scenes");
  }
  ~SceneFolder() { fs::remove_all(root_); }
  void Write(const std::string& name, const nlohmann::json& scene) const {
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // caller goes on to load it.
    std::ofstream(root_ / "scenes" / (name + ".json")) << scene.dump(1);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// The sample scene, less what this test does not link, in a scene folder of its own.
class NavSampleSceneTest : public testing::Test {
 protected:
  NavSampleSceneTest() {
    // Must come before KeepKnownComponents, which would otherwise drop the navigation components
    // too.
    RegisterNavTypes();
    std::ifstream in(fs::path(IH_ASSET_DIR) / "scenes" / "WorldSample.json");
    // parse throws on a missing or malformed file, so no test runs on an empty scene.
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& object : scene["objects"]) KeepKnownComponents(object);
    folder.Write("WorldSample", scene);
    SetLogToStderr(false);
    options.assetDir = folder.root();
  }

  SceneFolder folder;
  LogCapture log;
  RuntimeOptions options;
};

TEST_F(NavSampleSceneTest, WalkerCrossesTheCourseToTheGoal) {
  Runtime rt(options);
  NavigationSystem& nav = rt.AddService(std::make_unique<NavigationSystem>(rt));
  ASSERT_TRUE(rt.LoadSceneNow("WorldSample")) << testing::PrintToString(log.lines);
  EXPECT_TRUE(nav.hasNavMesh());
  EXPECT_EQ(1, log.Count("Navigation mesh baked in"));

  GameObject* walker = rt.Find("Walker");
  GameObject* goal = rt.Find("Goal");
  ASSERT_TRUE(walker && goal);
  auto* agent = walker->GetComponent<NavMeshAgent>();
  auto distanceToGoal = [&] {
    return glm::distance(walker->transform().position(), goal->transform().position());
  };
  for (int frame = 0; frame < 3; ++frame) rt.Frame(1.0f / 60);
  EXPECT_GT(agent->remainingDistance(), 40.0f);  // round three walls; 24 in a straight line
  // At most 60 * 40 = 2400 frames of 1/60 s, which is 40 simulated seconds; a walker that gets
  // stuck then fails the check below instead of looping for ever.
  for (int frame = 0; frame < 60 * 40 && distanceToGoal() > 0.8f; ++frame) rt.Frame(1.0f / 60);
  EXPECT_LT(distanceToGoal(), 0.8f);
}

TEST_F(NavSampleSceneTest, ReloadBakesAgainAndAgentsKeptAcrossItWalkOn) {
  Runtime rt(options);
  rt.AddService(std::make_unique<NavigationSystem>(rt));
  ASSERT_TRUE(rt.LoadSceneNow("WorldSample"));
  GameObject* keeper = rt.CreateObject("Keeper");
  keeper->transform().SetPosition({-12, 0, -8});
  rt.DontDestroyOnLoad(keeper);
  auto* kept = keeper->AddComponent<NavMeshAgent>();
  kept->SetDestination({12, 0, -8});
  for (int frame = 0; frame < 30; ++frame) rt.Frame(1.0f / 60);

  ASSERT_TRUE(rt.LoadSceneNow("WorldSample"));
  // The capture spans both loads: one bake from the first and one from the second.
  EXPECT_EQ(2, log.Count("Navigation mesh baked in"));
  // Taken after the reload, so ground covered in the first 30 frames does not count.
  const Vec3 before = keeper->transform().position();
  for (int frame = 0; frame < 30; ++frame) rt.Frame(1.0f / 60);
  EXPECT_TRUE(kept->isOnNavMesh());
  EXPECT_GT(glm::distance(before, keeper->transform().position()), 0.5f);
  EXPECT_GT(glm::distance(rt.Find("Walker")->transform().position(), Vec3(-12, 0, 0)), 0.5f);
}

}  // namespace
}  // namespace ih::test
