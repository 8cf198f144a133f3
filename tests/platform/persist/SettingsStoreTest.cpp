/*
 * Checks what SettingsStore gives back for absent keys, for each value type, for a read of another
 * type and for refused writes. The fixture opens a new folder on disk for each test, and Reopen
 * puts a new Database and store on that same folder, so that a test can read from the file what an
 * earlier store wrote. Tests that also need balances share the fixture's Database with a
 * CurrencyStore.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

class SettingsStoreTest : public ::testing::Test {
 protected:
  void Reopen() {
    store_.reset();
    // The new Database is opened before the assignment lets go of the old one, so on a second call
    // both can be open on the folder for a moment.
    database_ = std::make_shared<Database>(folder_.Path());
    // A store in memory would lose its values on reopening. When this fails in SetUp, the test
    // body is skipped.
    ASSERT_FALSE(database_->InMemory());
    store_ = std::make_unique<SettingsStore>(database_);
  }
  void SetUp() override { Reopen(); }

  test::TempFolder folder_;
  std::shared_ptr<Database> database_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheDefault) {
  EXPECT_EQ(store_->GetInt("Policy", 1), 1);
  EXPECT_EQ(store_->GetInt("CurrentLevel"), 0);
  EXPECT_EQ(store_->GetFloat("MinimapCameraHeight", 40.5f), 40.5f);
  EXPECT_EQ(store_->GetString("ID_0"), "");
  EXPECT_EQ(store_->GetString("ID_0", "fallback"), "fallback");
  // Reading with a default must not store that default.
  EXPECT_FALSE(store_->HasKey("Policy"));
}

TEST_F(SettingsStoreTest, ValuesOverwriteAndDelete) {
  EXPECT_TRUE(store_->SetInt("TotalScore", 100));
  EXPECT_TRUE(store_->SetInt("TotalScore", 250));
  EXPECT_TRUE(store_->HasKey("TotalScore"));
  EXPECT_EQ(store_->GetInt("TotalScore"), 250);

  EXPECT_TRUE(store_->DeleteKey("TotalScore"));
  EXPECT_FALSE(store_->HasKey("TotalScore"));
  EXPECT_EQ(store_->GetInt("TotalScore", -1), -1);
  // Deleting an absent key succeeds: true means that the key is gone, not that something was
  // removed.
  EXPECT_TRUE(store_->DeleteKey("NeverStored"));
}

TEST_F(SettingsStoreTest, NumbersKeepTheirExactValues) {
  const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  for (int value : ints) {
    store_->SetInt("i", value);
    // The default 12345 is not among the values, so a lost value cannot pass for a stored one, as
    // 0 could with the usual default.
    EXPECT_EQ(store_->GetInt("i", 12345), value);
  }
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     1e-40f /* subnormal */,
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  for (float value : floats) {
    store_->SetFloat("f", value);
    float back = store_->GetFloat("f", 12345.0f);
    EXPECT_EQ(back, value);
    // -0.0f == 0.0f holds, so the comparison above cannot see a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
  }
}

// Reading a key with another type than it was written with.
TEST_F(SettingsStoreTest, ReadingAnotherTypeConvertsOnlyIntToFloat) {
  store_->SetInt("int", 7);
  store_->SetFloat("float", 2.5f);
  store_->SetString("text", "12");

  // The int 7 reads as 7.0f. The other mismatched reads give the caller's default, and the text
  // "12" is not parsed as a number.
  EXPECT_EQ(store_->GetFloat("int", -1.0f), 7.0f);
  EXPECT_EQ(store_->GetString("int", "d"), "d");
  EXPECT_EQ(store_->GetInt("float", -1), -1);
  EXPECT_EQ(store_->GetString("float", "d"), "d");
  EXPECT_EQ(store_->GetInt("text", -1), -1);
  EXPECT_EQ(store_->GetFloat("text", -1.0f), -1.0f);

  // A write of another type replaces the value and its type.
  store_->SetString("int", "now text");
  EXPECT_EQ(store_->GetInt("int", -1), -1);
  EXPECT_EQ(store_->GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, HostileKeysAndValuesAreStoredExactly) {
  std::string big;
  // Grows to at least 102400 bytes. The numbered lines differ, so a missing or repeated piece
  // would show in the comparison.
  for (int i = 0; big.size() < 100 * 1024; ++i) big += "line " + std::to_string(i) + ": ' \" ; -- é ✓\n";
  const std::vector<std::string> texts = {
      "it's",
      "say \"hi\"",
      "a;b;c",
      "'; DROP TABLE settings; --",
      "x'); DELETE FROM currency; --",
      "%_*?[]\\",
      "",
      "日本語テキスト ✓ 🦾 Ünïcödé",
      big,
  };
  CurrencyStore currency(database_);
  ASSERT_TRUE(currency.SetBalance("cash", 500));
  // The sentinel and the cash balance are written first and checked last: they would be lost if
  // one of the texts ran as SQL instead of being stored.
  ASSERT_TRUE(store_->SetInt("sentinel", 42));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Each text serves as key and as value, the empty one included; the "n" prefix below gives it
    // a second key holding an int.
    ASSERT_TRUE(store_->SetString(texts[i], texts[i])) << i;
    ASSERT_TRUE(store_->SetInt("n" + texts[i], static_cast<int>(i))) << i;
  }
  Reopen();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(store_->GetString(texts[i], "absent"), texts[i]) << i;
    EXPECT_EQ(store_->GetInt("n" + texts[i], -1), static_cast<int>(i)) << i;
  }
  EXPECT_EQ(store_->GetInt("sentinel"), 42);
  EXPECT_EQ(CurrencyStore(database_).GetBalance("cash"), 500);
}

TEST_F(SettingsStoreTest, ValuesMayHoldNulCharacters) {
  // The length is 6 + 1 + 5 = 12. Without it the string would end at the NUL and hold only
  // "before".
  const std::string value("before\0after", 12);
  store_->SetString("k", value);
  EXPECT_EQ(store_->GetString("k"), value);
}

TEST_F(SettingsStoreTest, RefusedWritesKeepTheEarlierValue) {
  store_->SetFloat("speed", 3.0f);
  LogCapture log;
  // Only NaN is refused here; infinities are stored, as NumbersKeepTheirExactValues shows.
  EXPECT_FALSE(store_->SetFloat("speed", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(store_->GetFloat("speed"), 3.0f);
  EXPECT_TRUE(log.Contains("'speed': value is not a number"));

  const std::string nulKey("a\0b", 3);
  EXPECT_FALSE(store_->SetInt(nulKey, 1));
  EXPECT_FALSE(store_->HasKey(nulKey));
  // A key cut off at its NUL would have been stored as "a".
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_TRUE(log.Contains("contains a NUL character"));
}

}  // namespace
}  // namespace ih
