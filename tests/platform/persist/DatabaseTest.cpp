/*
 * Checks the settings and currency stores on real SQLite files: values survive a process that ends
 * without closing, and a store that is damaged, a FIFO or a link is renamed aside and replaced by
 * a fresh one. The tests share one Database between the stores, and several open a second Database
 * on the same folder to prove that a value reached the disk. What gets logged is checked as well,
 * so a LogCapture has to exist before the Database whose opening it records. MovedAside then finds
 * the renamed files by their prefix.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/persist/CurrencyStore.h"
#include "platform/persist/Database.h"
#include "platform/persist/SettingsStore.h"
#include "support/TempFolder.h"

namespace ih {
namespace {

namespace fs = std::filesystem;

// Store files moved aside in the folder (their -wal/-shm companions not listed).
std::vector<std::string> MovedAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    // A store's log is moved along under the store's new name plus "-wal"; without this filter one
    // incident would count as two files.
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with("ironhowl.db.damaged-") && !companion) names.push_back(name);
  }
  // Directory iteration has no fixed order, so sorting keeps the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// Creates the file if it is missing, so a damage case can start from nothing. It returns void
// because the ASSERT macros need that; a failed one leaves this helper but does not stop its
// caller.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A real second process: the child writes and leaves without closing anything; the parent reads.
TEST(DatabaseTest, ValuesOutliveTheProcessThatWroteThem) {
  test::TempFolder folder;
  // The fork comes before any database is opened, because an SQLite connection must not be carried
  // into a child process.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto database = std::make_shared<Database>(folder.Path());
    SettingsStore settings(database);
    CurrencyStore currency(database);
    // The child reports through its exit code, since a failed expectation recorded here would not
    // reach the parent. The InMemory check matters because writes to a memory store succeed too.
    // Cash is written twice: the parent must read 900, not 1200 or the sum 2100.
    bool ok = !database->InMemory() && settings.SetInt("CurrentLevel", 4) &&
              settings.SetFloat("Sensitivity", 0.75f) && settings.SetString("ID_0", "unit-0") &&
              currency.SetBalance("cash", 1200) && currency.SetBalance("cash", 900);
    // _exit runs no destructors, so the values must already be stored when the setters return.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // Waiting first makes sure the writer is gone before the parent opens the same file.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto database = std::make_shared<Database>(folder.Path());
  SettingsStore settings(database);
  CurrencyStore currency(database);
  EXPECT_EQ(settings.GetInt("CurrentLevel"), 4);
  EXPECT_EQ(settings.GetFloat("Sensitivity"), 0.75f);
  EXPECT_EQ(settings.GetString("ID_0"), "unit-0");
  EXPECT_EQ(currency.GetBalance("cash"), 900);
  EXPECT_EQ(currency.GetBalance("gems"), 0);
}

TEST(DatabaseTest, BalancesAndSettingsAreSeparate) {
  auto database = std::make_shared<Database>("");
  SettingsStore settings(database);
  CurrencyStore currency(database);
  // Each name is written to one store and looked up in the other; a shared table would give 5 for
  // the cash balance instead of 0.
  settings.SetInt("cash", 5);
  currency.SetBalance("TotalScore", -30);
  EXPECT_EQ(currency.GetBalance("cash"), 0);
  EXPECT_EQ(currency.GetBalance("TotalScore"), -30);
  EXPECT_FALSE(settings.HasKey("TotalScore"));
}

// One way to spoil a store. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; make gets the path of a file that does not exist yet.
struct Damage {
  const char* name;
  void (*make)(const std::string& path);
};

const Damage kDamages[] = {
    {"Garbage",
     [](const std::string& path) { test::WriteBytes(path, std::string(3000, 'x') + "not a database"); }},
    {"GarbageWithLog",
     [](const std::string& path) {
       test::WriteBytes(path, "garbage");
       test::WriteBytes(path + "-wal", "stale log");
     }},
    {"BrokenPages",
     [](const std::string& path) {
       // The page size only takes effect if set before the first table is created. The 2000 rows
       // make the file larger than the four pages the next steps rely on.
       RunSql(path,
              "PRAGMA page_size = 4096; CREATE TABLE filler (t TEXT);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
              "INSERT INTO filler SELECT printf('row %d of filler text', i) FROM n;");
       std::string bytes = test::ReadBytes(path);
       ASSERT_GT(bytes.size(), 4u * 4096);
       // Overwrites bytes 8192 to 16383, the third and fourth pages, and keeps the length. The
       // header and schema on page one stay intact, so the file still looks like a database at its
       // start.
       bytes.replace(2 * 4096, 2 * 4096, std::string(2 * 4096, '\xA5'));
       test::WriteBytes(path, bytes);
     }},
    {"ForeignSchema",
     [](const std::string& path) { RunSql(path, "CREATE TABLE settings (name TEXT, n INTEGER);"); }},
};

class DamagedDatabaseTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideAndAFreshStoreWorks) {
  test::TempFolder folder;
  const std::string path = folder.File(Database::kFileName);
  GetParam().make(path);
  // Taken before the Database opens, to prove later that the file was moved without being altered.
  const std::string original = test::ReadBytes(path);
  const bool hadLog = fs::exists(path + "-wal");
  const std::string originalLog = hadLog ? test::ReadBytes(path + "-wal") : "";

  LogCapture log;
  auto database = std::make_shared<Database>(folder.Path());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("'" + path + "' is damaged")) << log.lines[0];
  EXPECT_TRUE(log.Contains("started a fresh store")) << log.lines[0];
  EXPECT_EQ(database->Path(), path);

  std::vector<std::string> aside = MovedAside(folder.Path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(log.Contains(folder.File(aside[0])));
  EXPECT_TRUE(test::ReadBytes(folder.File(aside[0])) == original) << "the damaged file changed";
  if (hadLog) {
    EXPECT_TRUE(test::ReadBytes(folder.File(aside[0] + "-wal")) == originalLog) << "its log changed";
    // The fresh store may have a log of its own under this name; only one with the old content is
    // an error.
    EXPECT_FALSE(fs::exists(path + "-wal") && test::ReadBytes(path + "-wal") == originalLog)
        << "stale log left";
  }

  SettingsStore settings(database);
  EXPECT_FALSE(settings.HasKey("anything"));
  EXPECT_TRUE(settings.SetInt("Policy", 2));
  database.reset();
  // Reopening must find the value and add no log line, so the replacement is not itself taken for
  // damage.
  EXPECT_EQ(SettingsStore(std::make_shared<Database>(folder.Path())).GetInt("Policy"), 2);
  EXPECT_EQ(log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedDatabaseTest, ::testing::ValuesIn(kDamages),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Two damaged files within the same second must not overwrite one another.
TEST(DatabaseTest, EachDamagedFileKeepsItsOwnName) {
  test::TempFolder folder;
  const std::string path = folder.File(Database::kFileName);
  LogCapture log;
  test::WriteBytes(path, "first garbage");
  // The temporary is destroyed at the end of the statement, so the store is closed before the next
  // line overwrites it.
  Database{folder.Path()};
  test::WriteBytes(path, "second garbage");
  Database{folder.Path()};

  std::vector<std::string> aside = MovedAside(folder.Path());
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {test::ReadBytes(folder.File(aside[0])),
                                       test::ReadBytes(folder.File(aside[1]))};
  // The order of the new names need not follow the order of the damage, so contents are compared
  // sorted.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// SQLite would wait for ever for a writer to a FIFO; anything but a regular file is set aside as damage.
TEST(DatabaseTest, ANonRegularFileIsMovedAsideWithoutWaiting) {
  for (const char* suffix : {"", "-wal"}) {
    test::TempFolder folder;
    const std::string path = folder.File(Database::kFileName);
    { SettingsStore(std::make_shared<Database>(folder.Path())).SetInt("Policy", 2); }
    // The name must be free or mkfifo fails. The result is ignored because a log may already be
    // gone after a clean close.
    std::remove((path + suffix).c_str());
    ASSERT_EQ(::mkfifo((path + suffix).c_str(), 0600), 0);
    ::alarm(30);  // a hang fails the test instead of stalling the suite
    LogCapture log;
    auto database = std::make_shared<Database>(folder.Path());
    ::alarm(0);
    ASSERT_EQ(log.lines.size(), 1u) << suffix;
    EXPECT_TRUE(log.Contains("'" + path + suffix + "' is not a regular file")) << log.lines[0];
    EXPECT_TRUE(log.Contains("started a fresh store")) << log.lines[0];
    // Companions are not counted, so in the "-wal" round this one entry is the main store, moved
    // although only its log was replaced.
    ASSERT_EQ(MovedAside(folder.Path()).size(), 1u) << suffix;
    EXPECT_TRUE(SettingsStore(database).SetInt("Policy", 2));
  }
}

// A link at the store's name would put the settings and balances outside the data folder (a dangling one
// would make a new store where it points): the link is set aside like damage, and what it points at is
// never touched.
TEST(DatabaseTest, ALinkAtTheStoreIsSetAsideNotFollowed) {
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling" : "to a store");
    test::TempFolder folder, outside;
    const std::string target = outside.File("elsewhere.db");
    if (!dangling) SettingsStore(std::make_shared<Database>(outside.Path())).SetInt("Policy", 2);
    const std::string linkTarget = dangling ? target : outside.File(Database::kFileName);
    const std::string before = dangling ? "" : test::ReadBytes(linkTarget);
    const std::string path = folder.File(Database::kFileName);
    ASSERT_EQ(::symlink(linkTarget.c_str(), path.c_str()), 0);

    LogCapture log;
    auto database = std::make_shared<Database>(folder.Path());
    EXPECT_TRUE(log.Contains("is not a regular file (it is a link)")) << testing::PrintToString(log.lines);
    EXPECT_EQ(database->Path(), path);
    EXPECT_TRUE(SettingsStore(database).SetInt("Policy", 2));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    ASSERT_EQ(MovedAside(folder.Path()).size(), 1u);
    // is_symlink looks at the entry itself, so this shows that the link was renamed, not its
    // target copied.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File(MovedAside(folder.Path())[0])));
    if (dangling)
      EXPECT_FALSE(std::filesystem::exists(target));
    else
      EXPECT_EQ(test::ReadBytes(linkTarget), before);
  }
}

TEST(DatabaseTest, ANewStoreIsReadableByItsOwnerOnly) {
  test::TempFolder folder;
  auto database = std::make_shared<Database>(folder.Path());
  ASSERT_TRUE(SettingsStore(database).SetInt("Policy", 2));
  // The log holds the same data as the store, so it needs the same mode. The database stays open
  // here because SQLite normally deletes the log when the last connection closes.
  for (const char* suffix : {"", "-wal"}) {
    struct stat st {};
    ASSERT_EQ(::stat(folder.File(std::string(Database::kFileName) + suffix).c_str(), &st), 0) << suffix;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
  }
}

TEST(DatabaseTest, AnUnusableFolderFallsBackToMemory) {
  test::TempFolder folder;
  // A plain file in the middle of the path makes the folder impossible to create, even for root,
  // which permission bits would not stop.
  test::WriteBytes(folder.File("plain-file"), "");
  LogCapture log;
  auto database = std::make_shared<Database>(folder.File("plain-file/sub"));
  EXPECT_TRUE(database->InMemory());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("cannot open '" + folder.File("plain-file/sub/ironhowl.db") + "'"))
      << log.lines[0];
  EXPECT_TRUE(log.Contains("kept in memory"));

  SettingsStore settings(database);
  CurrencyStore currency(database);
  EXPECT_TRUE(settings.SetString("ID_1", "x"));
  EXPECT_TRUE(currency.SetBalance("cash", 3));
  EXPECT_EQ(settings.GetString("ID_1"), "x");
  EXPECT_EQ(currency.GetBalance("cash"), 3);
}

}  // namespace
}  // namespace ih
