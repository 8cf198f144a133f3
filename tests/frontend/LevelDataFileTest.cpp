/*
 * Checks how the level record is saved and read back, and what happens when the file is missing,
 * damaged, a link, a FIFO or too large. Most tests share a fixture with a folder, a LevelDataFile
 * over it and a captured log. Good records go in through Save, while damaged ones are made from
 * the codec's bytes and written straight to the save's path. Results are then judged by what Load
 * and KeepDamagedAside return, by the log and by the names left in the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/LevelDataCodec.h"
#include "frontend/LevelDataFile.h"
#include "frontend/LevelDataTestFolder.h"
#include "platform/core/Log.h"

namespace game::test {
namespace {

// The high score keeps its default here; WithHighScore sets it where a case needs one.
LevelData Record(std::vector<int32_t> stars, std::vector<bool> levels, bool firstTime) {
  LevelData data;
  data.setStars(std::move(stars));
  data.setLevels(std::move(levels));
  data.setIsGameStartedFirstTime(firstTime);
  return data;
}

// Levels 8 and 9 have stars although they are locked, so neither list could be worked out from the
// other.
LevelData TenLevels() {
  return Record({3, 2, 0, 1, 3, 0, 0, 2, 1, 0},
                {true, true, true, true, true, true, false, false, false, false}, false);
}

// Names in the folder that start with the temporary files' prefix.
int Temporaries(const LevelDataTestFolder& folder) {
  // Each match adds 1. The prefix also fits the bare name LevelData.dat.tmp, which the planted
  // link test relies on.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    count += entry.path().filename().string().starts_with("LevelData.dat.tmp");
  return count;
}

// Built from iterators because the bytes contain zeros, at which a string made from a plain char
// pointer would end.
std::string Encoded(const LevelData& data) {
  const std::vector<uint8_t> bytes = LevelDataCodec::Encode(data);
  return std::string(bytes.begin(), bytes.end());
}

class LevelDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ih::SetLogToStderr(false); }
  void TearDown() override { ih::SetLogToStderr(true); }

  // The folder must be declared before the file, whose initializer asks for its path.
  LevelDataTestFolder folder;
  LevelDataFile file{folder.path()};
  ih::LogCapture log;
};

struct RoundTripCase {
  const char* name;
  LevelData data;
};

class LevelDataRoundTrip : public LevelDataFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

// A good save and load must also be quiet and leave no temporary file behind.
TEST_P(LevelDataRoundTrip, GivesBackTheFourFields) {
  ASSERT_TRUE(file.Save(GetParam().data));
  const std::optional<LevelData> loaded = file.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(GetParam().data, *loaded);
  EXPECT_EQ(Temporaries(folder), 0);
  EXPECT_TRUE(log.lines.empty());
}

LevelData WithHighScore(LevelData data, int32_t score) {
  data.setHighScore(score);
  return data;
}

// Empty and ExtremeValues have no unlocked level, so they must have the first-start flag set:
// without it Load would make level 1 playable and the record would not come back equal. The names
// become part of the test names, so GoogleTest wants letters, digits or underscores in them.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelDataRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", Record({}, {}, true)},
                      RoundTripCase{"OneLevel", Record({0}, {true}, false)},
                      RoundTripCase{"TenLevelsMixedStars", TenLevels()},
                      RoundTripCase{"FirstStartFlagSet", Record({0, 0}, {true, false}, true)},
                      RoundTripCase{
                          "ExtremeValues",
                          WithHighScore(Record({-1, INT32_MAX, INT32_MIN}, {false}, true), INT32_MIN)}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A missing file is an ordinary first start, not damage: nothing is loaded, moved or logged.
TEST_F(LevelDataFileTest, NoFileGivesNothingQuietly) {
  EXPECT_FALSE(file.Load());
  EXPECT_FALSE(file.KeepDamagedAside());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LevelDataFileTest, SavingReplacesTheEarlierRecord) {
  ASSERT_TRUE(file.Save(Record({1}, {true}, false)));
  ASSERT_TRUE(file.Save(TenLevels()));
  EXPECT_EQ(TenLevels(), file.Load());
}

TEST_F(LevelDataFileTest, EveryTruncationIsRejected) {
  const std::string valid = Encoded(TenLevels());
  // Starts with an empty file and stops one byte short of the whole record, which would be valid.
  for (size_t length = 0; length < valid.size(); ++length) {
    WriteBytes(file.path(), valid.substr(0, length));
    EXPECT_FALSE(file.Load()) << "cut to " << length << " bytes";
  }
  EXPECT_TRUE(log.Contains("truncated"));
}

TEST_F(LevelDataFileTest, EveryFlippedByteIsRejected) {
  const std::string valid = Encoded(TenLevels());
  for (size_t offset = 0; offset < valid.size(); ++offset) {
    // The masks flip the lowest bit, the highest bit and all eight. None is zero, so the byte
    // changes each time.
    for (unsigned char mask : {0x01, 0x80, 0xFF}) {
      std::string damaged = valid;
      damaged[offset] = static_cast<char>(damaged[offset] ^ mask);
      WriteBytes(file.path(), damaged);
      EXPECT_FALSE(file.Load()) << "byte " << offset << " xor " << int(mask);
    }
  }
}

// Each patch hits one field and leaves the checksum as it was. The message expected is still the
// field's own, so a bad field must be reported ahead of the checksum mismatch it also causes.
TEST_F(LevelDataFileTest, DamageIsNamedInTheLog) {
  // With one star and one level the unlocked flag lies at offset 24; another star or level count
  // would move the fields that the offsets below point at.
  const std::string valid = Encoded(Record({2}, {true}, false));
  auto patched = [&](size_t offset, std::string bytes) {
    std::string s = valid;
    s.replace(offset, bytes.size(), bytes);
    return s;
  };
  struct Case {
    std::string bytes;
    const char* message;
  };
  // Numbers are stored lowest byte first: 11 27 00 00 is 0x2711, or 10001, one above the limit of
  // 10000. Patches with zero bytes give their length of 4, since the literal would otherwise end
  // at the first zero.
  const Case cases[] = {
      {patched(0, "PK\x03\x04"), "wrong magic number"},
      {patched(4, std::string("\x02\0\0\0", 4)), "unknown version 2"},
      {patched(8, "\xff\xff\xff\xff"), "star count is 4294967295, more than 10000"},
      {patched(8, std::string("\x11\x27\0\0", 4)), "star count is 10001"},
      {patched(24, "\x02"), "unlocked flag holds 2"},
      {valid + "x", "1 stray bytes after the record"},
      {patched(valid.size() - 1, std::string(1, static_cast<char>(valid.back() ^ 1))), "checksum mismatch"},
      {"", "truncated at the magic number"},
  };
  for (const Case& c : cases) {
    // All cases share one log, so it is emptied for the check below that a damaged file gives
    // exactly one line.
    log.lines.clear();
    WriteBytes(file.path(), c.bytes);
    EXPECT_FALSE(file.Load());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find(c.message)) << log.lines[0];
    EXPECT_NE(std::string::npos, log.lines[0].find("LevelData.dat cannot be read")) << log.lines[0];
  }
}

// The files in the folder kept aside as damaged, in the order of their names.
std::vector<std::string> KeptAside(const LevelDataTestFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("LevelData.dat.damaged-"))
      names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LevelDataFileTest, EachDamagedFileIsKeptAsideUnderItsOwnName) {
  const std::string first = Encoded(TenLevels()).substr(0, 17);
  const std::string second = "PK\x03\x04 not a save";
  WriteBytes(file.path(), first);
  // Load has not been called, so KeepDamagedAside has to find the damage by itself.
  EXPECT_TRUE(file.KeepDamagedAside());
  EXPECT_FALSE(std::filesystem::exists(file.path()));
  EXPECT_TRUE(log.Contains("kept as"));
  // Fresh progress written afterwards leaves the kept file alone, and so does a second damaged file.
  ASSERT_TRUE(file.Save(Record({0}, {true}, false)));
  WriteBytes(file.path(), second);
  EXPECT_TRUE(file.KeepDamagedAside());

  const std::vector<std::string> kept = KeptAside(folder);
  ASSERT_EQ(kept.size(), 2u);
  // The order of the names need not be the order in which the files were set aside, so the
  // contents are sorted and compared as a set.
  std::vector<std::string> contents = {ReadBytes(folder.File(kept[0])), ReadBytes(folder.File(kept[1]))};
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

TEST_F(LevelDataFileTest, ReadableFileIsNotMovedAside) {
  ASSERT_TRUE(file.Save(TenLevels()));
  // False means there was nothing to set aside; the save stays in place and can still be read.
  EXPECT_FALSE(file.KeepDamagedAside());
  EXPECT_EQ(TenLevels(), file.Load());
  EXPECT_TRUE(KeptAside(folder).empty());
}

// A record that is read well but leaves nothing to play comes back with level 1 playable, and says so; a
// record that asks for a fresh start is left for the fresh start.
TEST_F(LevelDataFileTest, ARecordWithNoPlayableLevelGetsLevelOneBack) {
  struct Case {
    const char* what;
    LevelData stored, loaded;
  };
  // With no levels at all, one unlocked level with 0 stars is added. With level 1 locked, its flag
  // alone changes and the stars 3, 2, 0 stay.
  const Case cases[] = {
      {"no levels", Record({}, {}, false), Record({0}, {true}, false)},
      {"level 1 locked", Record({3, 2, 0}, {false, true, false}, false),
       Record({3, 2, 0}, {true, true, false}, false)},
      {"a fresh start asked for", Record({}, {}, true), Record({}, {}, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.lines.clear();
    // The bytes bypass Save, so any repair seen below was made while reading.
    WriteBytes(file.path(), Encoded(c.stored));
    EXPECT_EQ(file.Load(), c.loaded);
    // The message must appear exactly when the record was changed, which makes the fresh start
    // case a check for silence.
    EXPECT_EQ(log.Contains("level 1 is playable again"), c.stored != c.loaded);
    // A mended record counts as readable, so it is not moved away as damage.
    EXPECT_FALSE(file.KeepDamagedAside());
  }
}

// A link at the save's name would bring progress in from outside the data folder; it is set aside, and
// what it points at is never touched.
TEST_F(LevelDataFileTest, ALinkAtTheSaveIsDamageNotFollowed) {
  const auto elsewhere = folder.File("elsewhere.dat");
  // The target is a valid record, so Load can refuse it for being behind a link but not for its
  // contents.
  WriteBytes(elsewhere, Encoded(TenLevels()));
  std::filesystem::create_symlink(elsewhere, file.path());
  EXPECT_FALSE(file.Load());
  EXPECT_TRUE(log.Contains("is a link")) << log.lines[0];
  EXPECT_TRUE(file.KeepDamagedAside());
  ASSERT_TRUE(file.Save(Record({0}, {true}, false)));
  // The link itself was moved aside, so the new save is a regular file and the target keeps its
  // bytes.
  EXPECT_FALSE(std::filesystem::is_symlink(file.path()));
  EXPECT_EQ(ReadBytes(elsewhere), Encoded(TenLevels()));
}

TEST_F(LevelDataFileTest, FailedSaveKeepsThePreviousRecord) {
  ASSERT_TRUE(file.Save(TenLevels()));
  // A full disk, as far as this process can tell: writes beyond 8 bytes fail.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error that Save can report.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = before;
  // Only the soft limit drops. The hard limit stays, so the process may raise the soft one again
  // afterwards. The magic number and version already fill 8 bytes, so no record fits.
  tiny.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  // The result is kept and checked after the limit is lifted, because the limit covers the whole
  // process, including any test output that goes to a file.
  const bool saved = file.Save(Record({1}, {true}, false));
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(log.Contains("LevelData.dat not saved")) << log.lines.back();
  EXPECT_TRUE(log.Contains("cannot be written")) << log.lines.back();
  EXPECT_EQ(TenLevels(), file.Load());
  // The failed attempt must also clear away its own partly written file.
  EXPECT_EQ(Temporaries(folder), 0);
}

// A link planted at the temporary file's old fixed name must not be written through: neither its target
// nor the save file may become anything else than they should.
TEST_F(LevelDataFileTest, SavingNeverWritesThroughALink) {
  const auto victim = folder.File("elsewhere.txt");
  WriteBytes(victim, "someone else's file");
  std::filesystem::create_symlink(victim, folder.File("LevelData.dat.tmp"));

  ASSERT_TRUE(file.Save(TenLevels()));
  EXPECT_EQ(ReadBytes(victim), "someone else's file");
  EXPECT_FALSE(std::filesystem::is_symlink(file.path()));
  EXPECT_EQ(TenLevels(), file.Load());
  // The link's name has the prefix that Temporaries counts, so zero means that the save removed
  // the link as well.
  EXPECT_EQ(Temporaries(folder), 0) << "the planted link stays";
}

TEST_F(LevelDataFileTest, TheSaveIsReadableByItsOwnerOnly) {
  ASSERT_TRUE(file.Save(TenLevels()));
  struct stat info {};
  ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions: read and write for the owner,
  // nothing for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Opening a FIFO for reading would wait for a writer for ever.
TEST_F(LevelDataFileTest, AFifoIsDamageNotAHang) {
  // Nobody opens the other end, so a plain blocking open would not return.
  ASSERT_EQ(::mkfifo(file.path().c_str(), 0600), 0);
  ::alarm(30);  // a hang fails the test instead of stalling the suite
  EXPECT_FALSE(file.Load());
  EXPECT_TRUE(log.Contains("LevelData.dat cannot be read: it is not a regular file")) << log.lines[0];
  EXPECT_TRUE(file.KeepDamagedAside());
  ::alarm(0);
  EXPECT_FALSE(std::filesystem::exists(file.path()));
  ASSERT_TRUE(file.Save(TenLevels()));
  EXPECT_EQ(TenLevels(), file.Load());
}

TEST_F(LevelDataFileTest, RecordTooLargeToReadBackIsNotSaved) {
  ASSERT_TRUE(file.Save(TenLevels()));
  // 10001 stars is one more than reading accepts. Refusing at the save keeps the earlier record,
  // where a written file would be rejected at the next load.
  EXPECT_FALSE(file.Save(Record(std::vector<int32_t>(10001), {}, false)));
  EXPECT_TRUE(log.Contains("more than 10000 levels"));
  EXPECT_EQ(TenLevels(), file.Load());
}

TEST_F(LevelDataFileTest, MissingFolderFailsWithAMessage) {
  // Save does not create the missing folders; it returns false and logs why, and Load finds
  // nothing there.
  const LevelDataFile nowhere(folder.File("no/such/folder"));
  EXPECT_FALSE(nowhere.Save(TenLevels()));
  EXPECT_TRUE(log.Contains("LevelData.dat not saved"));
  EXPECT_FALSE(nowhere.Load());
}

}  // namespace

}  // namespace game::test
