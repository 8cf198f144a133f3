/*
 * Checks how DataFolder turns an override, XDG_DATA_HOME and HOME into one path, creates that
 * folder, and logs a failure. ScopedEnv points the variables at chosen values, and the folders
 * that get created lie inside a temporary folder that belongs to the test, so the player's real
 * data folder is not involved.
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
    const char* xdg;  // nullptr: unset
    std::string override;
    std::string expected;
  };
  const Case cases[] = {
      {nullptr, "", temp.File("home/.local/share/ironhowl")},
      {"", "", temp.File("home/.local/share/ironhowl")},
      {"relative/data", "", temp.File("home/.local/share/ironhowl")},  // relative XDG paths are ignored
      {"/srv/xdg", "", "/srv/xdg/ironhowl"},
      {"/srv/xdg/", "", "/srv/xdg/ironhowl"},
      {"/srv/xdg", temp.File("chosen"), temp.File("chosen")},
      {"/srv/xdg", temp.File("chosen/"), temp.File("chosen")},
  };
  for (const Case& c : cases) {
    // HOME stays fixed while this changes per row, so an unset, empty or relative XDG value ends
    // at the same path under HOME.
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataFolder::Resolve(c.override), c.expected)
        << (c.xdg ? c.xdg : "(unset)") << " / " << c.override;
  }
  fs::path relative = fs::current_path() / "saves";
  EXPECT_EQ(DataFolder::Resolve("saves"), relative.string());
}

TEST(DataFolderTest, CreatesTheFolderWithItsParents) {
  test::TempFolder temp;
  // The test makes none of a, b or share itself, so Ready() also proves that missing parents were
  // created.
  test::ScopedEnv xdg("XDG_DATA_HOME", temp.File("a/b/share").c_str());
  DataFolder folder;
  EXPECT_TRUE(folder.Ready());
  EXPECT_EQ(folder.Path(), temp.File("a/b/share/ironhowl"));
  EXPECT_TRUE(fs::is_directory(folder.Path()));
  EXPECT_EQ(folder.File("LevelData.dat"), temp.File("a/b/share/ironhowl/LevelData.dat"));
  struct stat st;
  ASSERT_EQ(::stat(folder.Path().c_str(), &st), 0);
  // The mask drops the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  EXPECT_TRUE(DataFolder(folder.Path()).Ready());  // an existing folder is used as it is
}

TEST(DataFolderTest, AFolderThatCannotBeMadeIsReported) {
  test::TempFolder temp;
  // A regular file in the place of a parent folder makes creation fail even for root, unlike a
  // permission bit.
  test::WriteBytes(temp.File("file"), "in the way");
  LogCapture log;
  DataFolder folder(temp.File("file/saves"));
  EXPECT_FALSE(folder.Ready());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("cannot create the data folder '" + temp.File("file/saves") + "'"))
      << log.lines[0];
}

}  // namespace
}  // namespace ih
