// Makes several writes to the settings and currency stores one step: either all of them are stored or
// none is (a purchase takes the cash and grants the item together, even when the game is killed between
// the two writes). Both stores live in one database, so one scope covers both.
//
//   ih::Transaction purchase(settings.database());
//   bool stored = currency.SetBalance("cash", left) && settings.SetInt(item, 1) && purchase.Commit();
//
// Scopes nest: an inner scope joins the outermost one, which alone commits. A write refused or failed
// inside, an inner scope ended without Commit, or a failed commit rolls the whole back, and the log says
// so. While a failed scope is open, further writes are refused. Main loop only.
#pragma once

namespace ih {

class Database;

class Transaction {
 public:
  explicit Transaction(Database& database);
  // Rolls back unless Commit was called.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // The outermost scope stores every write made since it began; an inner one hands them to it. False
  // when anything failed: then nothing of the whole is stored (or will be, for an inner scope).
  bool Commit();

 private:
  Database& database_;
  bool ended_ = false;
};

}  // namespace ih
