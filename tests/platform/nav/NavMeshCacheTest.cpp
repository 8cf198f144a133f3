// Baked meshes kept between runs: the same geometry loads from the cache, other geometry bakes anew, and a
// damaged file is reported, baked over and never trusted.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

// A cache file is outside input: one with a consistent checksum and a mesh whose counts or indices are out
// of place is a stale cache, never handed to Detour.
TEST(NavMeshCacheTest, ACraftedMeshWithAConsistentChecksumIsBakedOver) {
  struct Case {
    const char* what;
    std::function<void(unsigned char* tile)> craft;
  };
  auto header = [](unsigned char* tile) { return reinterpret_cast<dtMeshHeader*>(tile); };
  auto polys = [&](unsigned char* tile) {
    const std::size_t verts = (sizeof(float) * 3 * header(tile)->vertCount + 3) & ~std::size_t{3};
    return reinterpret_cast<dtPoly*>(tile + ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}) + verts);
  };
  const Case cases[] = {
      {"polyCount 100000", [&](unsigned char* t) { header(t)->polyCount = 100000; }},
      {"vertCount -1e8", [&](unsigned char* t) { header(t)->vertCount = -100000000; }},
      {"detailMeshCount 5e6", [&](unsigned char* t) { header(t)->detailMeshCount = 5000000; }},
      {"offMeshConCount 1e5", [&](unsigned char* t) { header(t)->offMeshConCount = 100000; }},
      {"a polygon's vertex index", [&](unsigned char* t) { polys(t)[0].verts[1] = 60000; }},
      {"a polygon's neighbour", [&](unsigned char* t) { polys(t)[0].neis[0] = 0x7fff; }},
      {"a polygon's corner count", [&](unsigned char* t) { polys(t)[0].vertCount = 200; }},
      {"bounds", [&](unsigned char* t) { header(t)->bmax[0] = header(t)->bmin[0]; }},
      // A ray of the crowd would bounce between two polygons for ever.
      {"a polygon wound the other way",
       [&](unsigned char* t) { std::reverse(polys(t)[0].verts, polys(t)[0].verts + polys(t)[0].vertCount); }},
      {"a neighbour that does not have the edge",
       [&](unsigned char* t) {
         dtPoly& poly = polys(t)[0];
         for (int j = 0; j < poly.vertCount; ++j)
           if (poly.neis[j] != 0 && !(poly.neis[j] & DT_EXT_LINK))
             poly.neis[j] = static_cast<unsigned short>(poly.neis[j] % header(t)->offMeshBase + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ASSERT_TRUE(BakeArena(folder).mesh);
    const std::string file = CacheFile(folder);
    const std::string kept = ReadBytes(file);
    // The file: a header (magic 8 bytes, format and data size 4 each, the key 8, ...), then Detour's tile.
    uint64_t key = 0;
    std::memcpy(&key, kept.data() + 16, sizeof key);
    const std::size_t headerSize = NavMeshCache::Encode(0, {}, NavBakeResult{}).size();
    std::string tile = kept.substr(headerSize);
    c.craft(reinterpret_cast<unsigned char*>(tile.data()));
    WriteBytes(file, NavMeshCache::Encode(
                         key, std::span(reinterpret_cast<const unsigned char*>(tile.data()), tile.size()),
                         NavBakeResult{}));

    const BakeRun run = BakeArena(folder);
    EXPECT_TRUE(run.mesh);
    EXPECT_TRUE(run.baked) << testing::PrintToString(run.lines);
    EXPECT_TRUE(BakeArena(folder).loaded);  // the fresh bake replaced it
  }
}

// The cache's files are read and written as every file of the game is: a FIFO never blocks the load, and
// a link (at the file's name or at the name of an earlier build's temporary file) is never followed.
TEST(NavMeshCacheTest, NeitherAFifoNorALinkInTheCacheIsFollowed) {
  TempFolder folder;
  ASSERT_TRUE(BakeArena(folder).mesh);
  const std::string file = CacheFile(folder);
  TempFolder outside;
  const std::string target = outside.File("precious");
  WriteBytes(target, "not the game's");

  // A link at the temporary name of earlier builds, which they opened truncating.
  ASSERT_EQ(0, ::symlink(target.c_str(), (file + ".part").c_str()));
  std::filesystem::remove(file);
  EXPECT_TRUE(BakeArena(folder).baked);
  EXPECT_EQ(ReadBytes(target), "not the game's");
  EXPECT_TRUE(BakeArena(folder).loaded);

  // A link and a FIFO at the file's own name: reported, baked, and left as they are.
  std::filesystem::remove(file);
  ASSERT_EQ(0, ::symlink(target.c_str(), file.c_str()));
  BakeRun run = BakeArena(folder);
  EXPECT_TRUE(run.mesh && run.baked);
  EXPECT_EQ(ReadBytes(target), "not the game's");
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_NE(testing::PrintToString(run.lines).find("is a link"), std::string::npos);

  std::filesystem::remove(file);
  ASSERT_EQ(0, ::mkfifo(file.c_str(), 0600));
  run = BakeArena(folder);
  EXPECT_TRUE(run.mesh && run.baked);
  EXPECT_NE(testing::PrintToString(run.lines).find("not a regular file"), std::string::npos);
  EXPECT_NE(testing::PrintToString(run.lines).find("not kept for the next run"), std::string::npos);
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
