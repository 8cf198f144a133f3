/*
 * Checks which folders hold saved data, cache and logs, and what happens on disk when they are set
 * up. The tests steer the outcome through HOME, the XDG variables or an explicit override. Resolve
 * is judged by the strings it returns; the other tests construct a DataFolder, whose constructor
 * creates folders, moves older files and reports failure through Ready and the log. The variables
 * and any older files must therefore be in place before the object is constructed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ScopedEnv.h"
#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, ResolvesOverrideThenXdgThenHome) {
  test::TempFolder temp;
  test::ScopedEnv home("HOME", temp.File("home").c_str());
  struct Case {
    const char* xdg;  // the value of all three XDG variables; nullptr: unset
    std::string override;
    std::string data, cache, state;
  };
  const std::string h = temp.File("home");
  // XDG and HOME roots get "ironhowl" appended, an override does not: "/srv/xdg/" gives
  // "/srv/xdg/ironhowl", but "chosen/" gives just "chosen". Either way a trailing slash is
  // dropped.
  const Case cases[] = {
      {nullptr, "", h + "/.local/share/ironhowl", h + "/.cache/ironhowl", h + "/.local/state/ironhowl"},
      {"", "", h + "/.local/share/ironhowl", h + "/.cache/ironhowl", h + "/.local/state/ironhowl"},
      // relative XDG paths are ignored
      {"relative/x", "", h + "/.local/share/ironhowl", h + "/.cache/ironhowl", h + "/.local/state/ironhowl"},
      {"/srv/xdg/", "", "/srv/xdg/ironhowl", "/srv/xdg/ironhowl", "/srv/xdg/ironhowl"},
      // --data-dir keeps everything under the one folder
      {"/srv/xdg", temp.File("chosen/"), temp.File("chosen"), temp.File("chosen/cache"), temp.File("chosen")},
  };
  for (const Case& c : cases) {
    test::ScopedEnv data("XDG_DATA_HOME", c.xdg), cache("XDG_CACHE_HOME", c.xdg),
        state("XDG_STATE_HOME", c.xdg);
    const DataFolder::Places places = DataFolder::Resolve(c.override);
    const std::string trace = std::string(c.xdg ? c.xdg : "(unset)") + " / " + c.override;
    EXPECT_EQ(places.data, c.data) << trace;
    EXPECT_EQ(places.cache, c.cache) << trace;
    EXPECT_EQ(places.state, c.state) << trace;
  }
  // A relative override is taken from the working directory, unlike a relative XDG value, which is
  // passed over.
  fs::path relative = fs::current_path() / "saves";
  EXPECT_EQ(DataFolder::Resolve("saves").data, relative.string());
}

// Where an earlier build kept the log and the cache in the saved-data folder, they move to their own
// folders; what cannot move, or would replace something, stays where it is.
TEST(DataFolderTest, TheLogAndTheCacheMoveFromTheSavedDataFolder) {
  test::TempFolder temp;
  // Three separate roots, so a file found under the cache or state root must have been moved
  // there.
  test::ScopedEnv data("XDG_DATA_HOME", temp.File("data").c_str());
  test::ScopedEnv cache("XDG_CACHE_HOME", temp.File("cache").c_str());
  test::ScopedEnv state("XDG_STATE_HOME", temp.File("state").c_str());
  const std::string old = temp.File("data/ironhowl");
  fs::create_directories(old + "/cache/navmesh");
  test::WriteBytes(old + "/ironhowl.log", "old lines\n");
  test::WriteBytes(old + "/cache/navmesh/MainScene.navmesh", "a mesh");
  test::WriteBytes(old + "/LevelData.dat", "progress");

  // The constructor does the moving, so the old files have to exist before this line.
  const DataFolder folder;
  ASSERT_TRUE(folder.Ready());
  EXPECT_EQ(folder.LogFile(), temp.File("state/ironhowl/ironhowl.log"));
  EXPECT_EQ(folder.NavMeshCacheFolder(), temp.File("cache/ironhowl/navmesh"));
  EXPECT_EQ(test::ReadBytes(folder.LogFile()), "old lines\n");
  EXPECT_EQ(test::ReadBytes(folder.NavMeshCacheFolder() + "/MainScene.navmesh"), "a mesh");
  // The old copies must be gone: this is a move, not a copy.
  EXPECT_FALSE(fs::exists(old + "/ironhowl.log"));
  EXPECT_FALSE(fs::exists(old + "/cache"));
  EXPECT_EQ(test::ReadBytes(old + "/LevelData.dat"), "progress");

  // A log at the new place is not replaced by one at the old place.
  test::WriteBytes(old + "/ironhowl.log", "older lines\n");
  const DataFolder again;
  EXPECT_EQ(test::ReadBytes(again.LogFile()), "old lines\n");
  EXPECT_EQ(test::ReadBytes(old + "/ironhowl.log"), "older lines\n");
}

TEST(DataFolderTest, CreatesTheFolderWithItsParents) {
  test::TempFolder temp;
  test::ScopedEnv xdg("XDG_DATA_HOME", temp.File("a/b/share").c_str());
  test::ScopedEnv cache("XDG_CACHE_HOME", temp.File("a/cache").c_str());
  test::ScopedEnv state("XDG_STATE_HOME", temp.File("a/state").c_str());
  DataFolder folder;
  EXPECT_TRUE(folder.Ready());
  EXPECT_EQ(folder.Path(), temp.File("a/b/share/ironhowl"));
  EXPECT_TRUE(fs::is_directory(folder.Path()));
  EXPECT_EQ(folder.File("LevelData.dat"), temp.File("a/b/share/ironhowl/LevelData.dat"));
  struct stat st;
  ASSERT_EQ(::stat(folder.Path().c_str(), &st), 0);
  // The mask drops the file type bits; what remains must give access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  EXPECT_TRUE(DataFolder(folder.Path()).Ready());  // an existing folder is used as it is
}

TEST(DataFolderTest, AFolderThatCannotBeMadeIsReported) {
  test::TempFolder temp;
  // A regular file where a parent folder is needed makes creation fail for every user, even root,
  // which permission bits would not stop.
  test::WriteBytes(temp.File("file"), "in the way");
  // Made before the folder, because the message is logged during construction.
  LogCapture log;
  DataFolder folder(temp.File("file/saves"));
  EXPECT_FALSE(folder.Ready());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("cannot create the data folder '" + temp.File("file/saves") + "'"))
      << log.lines[0];
}

}  // namespace
}  // namespace ih
