// Baked meshes kept between runs: the same geometry loads from the cache, other geometry bakes anew, and a
// damaged file is reported, baked over and never trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/nav/NavTestWorld.h"
#include "support/TempFolder.h"

namespace ih::test {
namespace {

// Bakes the test arena (ground and one obstacle, or a second obstacle with `moved`) in a fresh runtime
// with the cache in `folder`; returns the log and whether there is a mesh.
struct BakeRun {
  bool mesh = false;
  int polygons = 0;
  bool baked = false;
  bool loaded = false;
  std::vector<std::string> lines;
};

BakeRun BakeArena(const TempFolder& folder, bool moved = false) {
  NavTestWorld w(folder.Path());
  w.Ground();
  w.Obstacle({0, 0, 0}, {4, 2, 4});
  if (moved) w.Obstacle({8, 0, 8}, {2, 2, 2});
  BakeRun run;
  run.mesh = w.nav.Bake();
  run.polygons = w.nav.polygonCount();
  run.baked = w.t.log().Contains("Navigation mesh baked in");
  run.loaded = w.t.log().Contains("Navigation mesh loaded from the cache in");
  Vec3 p;
  // the kept mesh is a working mesh: there is floor beside the obstacle and none inside it
  if (run.mesh && (!w.nav.FindNearestPoint({6, 0, 0}, {0.5f, 1, 0.5f}, p) ||
                   w.nav.FindNearestPoint({0, 0, 0}, {1.5f, 1, 1.5f}, p)))
    run.mesh = false;
  run.lines = w.t.log().lines;
  return run;
}

std::string CacheFile(const TempFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().extension() == ".navmesh") return entry.path().string();
  return {};
}

TEST(NavMeshCacheTest, TheSameGeometryLoadsTheKeptMeshAndOtherGeometryBakesAnew) {
  TempFolder folder;
  const BakeRun first = BakeArena(folder);
  ASSERT_TRUE(first.mesh);
  EXPECT_TRUE(first.baked);
  ASSERT_FALSE(CacheFile(folder).empty());

  const BakeRun second = BakeArena(folder);
  ASSERT_TRUE(second.mesh);
  EXPECT_TRUE(second.loaded) << testing::PrintToString(second.lines);
  EXPECT_FALSE(second.baked);
  EXPECT_EQ(first.polygons, second.polygons);

  const BakeRun changed = BakeArena(folder, true);
  ASSERT_TRUE(changed.mesh);
  EXPECT_TRUE(changed.baked) << "a scene whose geometry changed must not get the old mesh";
  EXPECT_TRUE(BakeArena(folder, true).loaded);  // and the new mesh is kept in its place
}

TEST(NavMeshCacheTest, ADamagedFileIsReportedAndBakedOver) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& file);
  };
  const Case cases[] = {
      {"not a mesh file", [](const std::string& f) { WriteBytes(f, "hello, not a mesh"); }},
      {"cut short",
       [](const std::string& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
      {"a byte changed",
       [](const std::string& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(static_cast<std::streamoff>(std::filesystem::file_size(f) - 7));
         io.put('\x5a');
       }},
      {"empty", [](const std::string& f) { WriteBytes(f, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_TRUE(BakeArena(folder).mesh);
    c.damage(CacheFile(folder));
    const BakeRun run = BakeArena(folder);
    EXPECT_TRUE(run.mesh);
    EXPECT_TRUE(run.baked);
    int reports = 0;
    for (const std::string& line : run.lines)
      if (line.find("cannot be used") != std::string::npos &&
          line.find("baking it anew") != std::string::npos)
        ++reports;
    EXPECT_EQ(1, reports) << testing::PrintToString(run.lines);
    EXPECT_TRUE(BakeArena(folder).loaded);  // the fresh bake replaced the damaged file
  }
}

TEST(NavMeshCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheNextRunABake) {
  TempFolder folder;
  const std::string blocked = folder.File("blocked");
  WriteBytes(blocked, "a file where the cache folder should be");
  NavTestWorld w(blocked);
  w.Ground();
  EXPECT_TRUE(w.nav.Bake());
  EXPECT_TRUE(w.t.log().Contains("the baked mesh is not kept for the next run"));
}

}  // namespace
}  // namespace ih::test
