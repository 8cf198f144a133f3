// Crash tests: runs work in a child process and kills it with SIGKILL just before one of its
// file-changing system calls (writes, syncs, renames, truncations, creations, removals), so a test can
// prove that what is stored survives a crash at every such moment, not only at random ones.
//
//   int kills = test::KillBeforeEachWrite(
//       [&] { return Buy(folder); },                  // in the child: true when it ran to its end
//       [&](int n) { ExpectOldOrNew(folder, n); });   // in the parent, after each kill (n from 1)
//
// The child is traced with ptrace, so the kill lands exactly at the n-th call and the call never runs.
#pragma once

#include <functional>

namespace ih::test {

enum class ChildEnd {
  Killed,    // at the n-th file-changing call
  Finished,  // the work returned true before making n such calls
  Failed,    // the work returned false, or the child ended some other way
};

// Writes to the standard streams (log lines) are not counted.
ChildEnd RunKilledBeforeWrite(int n, const std::function<bool()>& work);

// Kills the work before its first, second, ... file-changing call, calling `afterKill(n)` after each
// kill, until a run finishes by itself. Returns the number of kills (gtest failures on a failed run).
int KillBeforeEachWrite(const std::function<bool()>& work, const std::function<void(int n)>& afterKill);

}  // namespace ih::test
