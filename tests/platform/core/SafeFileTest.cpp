// The one way of opening files: only regular files, links refused where asked, FIFOs never waited on,
// new files owner-only, and a finished file put in place without writing through anything at its names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/SafeFile.h"
#include "support/TempFolder.h"

namespace ih::test {
namespace {

namespace fs = std::filesystem;

// Lays out real files, links, FIFOs and folders in temporary folders, calls the helpers that read,
// append, replace and clear files, then checks both the reported FileError and what is left on
// disk. Files that must stay untouched live in a second folder, outside, so a write that went
// through a link shows up as changed "theirs" bytes. ModeOf supplies the permission bits for the
// mode checks; it uses lstat, so a link at the name is measured itself and not its target.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST(SafeFileTest, ReadsOnlyRegularFilesAndNeverWaitsOnAFifo) {
  TempFolder temp;
  WriteBytes(temp.File("file"), "contents");
  ASSERT_EQ(0, ::symlink(temp.File("file").c_str(), temp.File("link").c_str()));
  ASSERT_EQ(0, ::mkfifo(temp.File("fifo").c_str(), 0600));
  fs::create_directory(temp.File("folder"));
  struct Case {
    std::string path;
    Links links;
    FileError::Kind kind;
    const char* text;
  };
  // The same link stands in two rows: followed, it reads as the file behind it; refused, it is
  // NotRegular. "file/below" asks for an entry under a regular file, which the system reports as
  // "not a directory" rather than "no such file", so it counts as System and not as Missing.
  const Case cases[] = {
      {temp.File("file"), Links::Refuse, FileError::Kind::None, ""},
      {temp.File("link"), Links::Follow, FileError::Kind::None, ""},
      {temp.File("link"), Links::Refuse, FileError::Kind::NotRegular, "is a link"},
      {temp.File("fifo"), Links::Refuse, FileError::Kind::NotRegular, "is not a regular file (it is a FIFO)"},
      {temp.File("folder"), Links::Follow, FileError::Kind::NotRegular, "is not a regular file"},
      {"/dev/zero", Links::Follow, FileError::Kind::NotRegular, "(it is a device)"},
      {temp.File("missing"), Links::Refuse, FileError::Kind::Missing, "does not exist"},
      {temp.File("file/below"), Links::Refuse, FileError::Kind::System, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string bytes;
    FileError error;
    // The limit of 100 bytes is well above the 8 bytes of "contents", so size decides none of
    // these rows. The FIFO has no writer, so a blocking open would hang the test here instead of
    // failing it.
    EXPECT_EQ(ReadFile(c.path, bytes, error, 100, c.links), c.kind == FileError::Kind::None);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_NE(error.text.find(c.text), std::string::npos) << error.text;
    if (c.kind == FileError::Kind::None) {
      EXPECT_EQ(bytes, "contents");
    }
  }
  std::string bytes;
  FileError error;
  // The same 8-byte file with a limit of 4 is refused, and the message gives both numbers.
  EXPECT_FALSE(ReadFile(temp.File("file"), bytes, error, 4));
  EXPECT_EQ(error.kind, FileError::Kind::TooLarge);
  EXPECT_EQ(error.text, "is larger than 4 bytes (8 bytes)");
}

TEST(SafeFileTest, AppendsOnlyToAnOwnerOnlyRegularFile) {
  TempFolder temp, outside;
  const std::string target = outside.File("target");
  WriteBytes(target, "theirs");

  FileError error;
  FileHandle created = OpenForAppending(temp.File("log"), error);
  ASSERT_TRUE(created) << error.text;
  EXPECT_TRUE(created.WriteAll("one\n"));
  EXPECT_EQ(ModeOf(temp.File("log")), 0600u);

  WriteBytes(temp.File("shared"), "old\n");
  ::chmod(temp.File("shared").c_str(), 0644);
  // Opening a file that is already there has to do two things: keep its old text, so that "new"
  // lands after "old", and narrow its mode from 0644 to 0600.
  FileHandle shared = OpenForAppending(temp.File("shared"), error);
  ASSERT_TRUE(shared);
  EXPECT_TRUE(shared.WriteAll("new\n"));
  EXPECT_EQ(ReadBytes(temp.File("shared")), "old\nnew\n");
  EXPECT_EQ(ModeOf(temp.File("shared")), 0600u);

  // Neither a link (to a file or to nothing) nor a FIFO without a reader is opened.
  ASSERT_EQ(0, ::symlink(target.c_str(), temp.File("link").c_str()));
  // The target does not exist, so an open that followed this link would create it. The exists
  // check after the loop catches that.
  ASSERT_EQ(0, ::symlink(outside.File("new").c_str(), temp.File("dangling").c_str()));
  ASSERT_EQ(0, ::mkfifo(temp.File("fifo").c_str(), 0600));
  for (const char* name : {"link", "dangling", "fifo"}) {
    SCOPED_TRACE(name);
    FileError refused;
    EXPECT_FALSE(OpenForAppending(temp.File(name), refused));
    EXPECT_EQ(refused.kind, FileError::Kind::NotRegular) << refused.text;
  }
  EXPECT_EQ(ReadBytes(target), "theirs");
  EXPECT_FALSE(fs::exists(outside.File("new")));
}

TEST(SafeFileTest, ANewFileReplacesOnlyARegularFileAndLeavesNothingBehind) {
  TempFolder temp;
  const std::string path = temp.File("save");
  FileError error;
  // The first write creates the file and the second replaces it, once with each durability. With
  // no access named the result is 0600; only the picture, written as Readable, gets 0644.
  ASSERT_TRUE(WriteWholeFile(path, "first", error, NewFile::Durability::Flushed)) << error.text;
  ASSERT_TRUE(WriteWholeFile(path, "second", error, NewFile::Durability::Unflushed)) << error.text;
  EXPECT_EQ(ReadBytes(path), "second");
  EXPECT_EQ(ModeOf(path), 0600u);
  ASSERT_TRUE(WriteWholeFile(temp.File("picture"), "png", error, NewFile::Durability::Unflushed,
                             NewFile::Access::Readable));
  EXPECT_EQ(ModeOf(temp.File("picture")), 0644u);

  // A temporary name is never predictable: a link at the old fixed names is not written through.
  TempFolder outside;
  WriteBytes(outside.File("target"), "theirs");
  ASSERT_EQ(0, ::symlink(outside.File("target").c_str(), (path + ".tmp").c_str()));
  ASSERT_TRUE(WriteWholeFile(path, "third", error, NewFile::Durability::Unflushed));
  EXPECT_EQ(ReadBytes(outside.File("target")), "theirs");

  // Something other than a regular file at the final name is left as it is.
  ASSERT_EQ(0, ::symlink(outside.File("target").c_str(), temp.File("linked").c_str()));
  ASSERT_EQ(0, ::mkfifo(temp.File("fifo").c_str(), 0600));
  for (const char* name : {"linked", "fifo"}) {
    SCOPED_TRACE(name);
    FileError refused;
    EXPECT_FALSE(WriteWholeFile(temp.File(name), "x", refused, NewFile::Durability::Unflushed));
    EXPECT_EQ(refused.kind, FileError::Kind::NotRegular) << refused.text;
  }
  EXPECT_TRUE(fs::is_symlink(temp.File("linked")));
  EXPECT_EQ(ReadBytes(outside.File("target")), "theirs");
  EXPECT_TRUE(fs::is_fifo(temp.File("fifo")));

  {
    // This NewFile is never put in place, so its destructor has to remove the temporary file. The
    // file exists while the object lives, and the end of the block is what clears it.
    std::optional<NewFile> dropped = NewFile::Create(temp.File("unfinished"), error);
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(fs::exists(dropped->temporaryPath()));
  }
  int temporaries = 0;
  // Finished, refused and dropped writes alike must leave no temporary behind. The link planted
  // above as "save.tmp" is not counted, because its name has no dash after ".tmp".
  for (const auto& entry : fs::directory_iterator(temp.Path()))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++temporaries;
  EXPECT_EQ(temporaries, 0);
}

TEST(SafeFileTest, LeftoversGoWithoutFollowingLinksAndAFolderLinkIsRefused) {
  TempFolder temp, outside;
  WriteBytes(outside.File("target"), "theirs");
  WriteBytes(temp.File("mesh.navmesh.tmp-abc123"), "half");
  ASSERT_EQ(0, ::symlink(outside.File("target").c_str(), temp.File("mesh.navmesh.part").c_str()));
  WriteBytes(temp.File("mesh.navmesh"), "kept");
  // The prefix ends in a dot, so the ".tmp-abc123" and ".part" entries match while "mesh.navmesh"
  // itself does not. For the link, the entry goes and the file it points to stays.
  RemoveEntriesStartingWith(temp.Path(), "mesh.navmesh.");
  EXPECT_EQ(ReadBytes(outside.File("target")), "theirs");
  EXPECT_FALSE(fs::exists(temp.File("mesh.navmesh.tmp-abc123")));
  EXPECT_FALSE(fs::is_symlink(temp.File("mesh.navmesh.part")));
  EXPECT_EQ(ReadBytes(temp.File("mesh.navmesh")), "kept");

  ASSERT_EQ(0, ::symlink(outside.Path().c_str(), temp.File("cache").c_str()));
  FileError error;
  // One link to an existing folder is asked for twice, so only the Links argument decides between
  // success and refusal.
  EXPECT_TRUE(MakeFolders(temp.File("cache"), error, Links::Follow));
  EXPECT_FALSE(MakeFolders(temp.File("cache"), error, Links::Refuse));
  EXPECT_NE(error.text.find("is a link"), std::string::npos) << error.text;
  EXPECT_TRUE(MakeFolders(temp.File("a/b/c"), error, Links::Refuse));
  // Checks the middle folder, not the last, because folders made on the way down must be
  // owner-only too.
  EXPECT_EQ(ModeOf(temp.File("a/b")), 0700u);
}

}  // namespace
}  // namespace ih::test
