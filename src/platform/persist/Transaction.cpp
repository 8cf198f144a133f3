/*
 * Ties one Database scope to an object's lifetime: the constructor begins it, and Commit or the
 * destructor ends it once.
 */
#include "platform/persist/Transaction.h"

#include "platform/persist/Database.h"

namespace ih {

Transaction::Transaction(Database& database) : database_(database) {
  database_.BeginScope();
}

Transaction::~Transaction() {
  if (!ended_) database_.EndScope(false);
}

bool Transaction::Commit() {
  if (ended_) return false;
  ended_ = true;
  return database_.EndScope(true);
}

}  // namespace ih
