#include "support/KillBeforeWrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/ptrace.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <span>

namespace ih::test {
namespace {

// System calls that change files, besides writes and opens. The old single-path calls exist on x86-64
// only; other machines have just the *at forms.
constexpr long kChangingCalls[] = {
    SYS_fsync,     SYS_fdatasync, SYS_sync_file_range,
    SYS_ftruncate, SYS_truncate,  SYS_fallocate,
    SYS_renameat,  SYS_renameat2, SYS_unlinkat,
    SYS_linkat,    SYS_symlinkat, SYS_mkdirat,
    SYS_fchmod,    SYS_fchmodat,
#ifdef SYS_rename
    SYS_rename,    SYS_unlink,    SYS_link,
    SYS_symlink,   SYS_mkdir,     SYS_rmdir,
    SYS_chmod,     SYS_creat,
#endif
};
constexpr long kWriteCalls[] = {SYS_write, SYS_pwrite64, SYS_writev, SYS_pwritev, SYS_pwritev2};

bool Among(unsigned long long nr, std::span<const long> calls) {
  for (long call : calls)
    if (nr == static_cast<unsigned long long>(call)) return true;
  return false;
}

// glibc's <sys/ptrace.h> clashes with the kernel's header, which alone knows PTRACE_GET_SYSCALL_INFO; the
// requests used here need no wrapper, so they go to the kernel directly.
long Trace(long request, pid_t pid, unsigned long address, unsigned long data) {
  return ::syscall(SYS_ptrace, request, pid, address, data);
}

bool ChangesFiles(const ptrace_syscall_info& info) {
  const auto nr = info.entry.nr;
  const auto* args = info.entry.args;
  if (Among(nr, kWriteCalls)) return args[0] > 2;  // log lines on the standard streams change no stored file
  if (Among(nr, kChangingCalls)) return true;
  const unsigned long long kCreatesOrEmpties = O_CREAT | O_TRUNC;
#ifdef SYS_open
  if (nr == SYS_open) return (args[1] & kCreatesOrEmpties) != 0;
#endif
  return nr == SYS_openat && (args[2] & kCreatesOrEmpties) != 0;
}

}  // namespace

ChildEnd RunKilledBeforeWrite(int n, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return ChildEnd::Failed;
  if (child == 0) {
    Trace(PTRACE_TRACEME, 0, 0, 0);
    ::raise(SIGSTOP);
    ::_exit(work() ? 0 : 3);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return ChildEnd::Failed;
  Trace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int seen = 0;
  int signal = 0;
  for (;;) {
    Trace(PTRACE_SYSCALL, child, 0, static_cast<unsigned long>(signal));
    signal = 0;
    if (::waitpid(child, &status, 0) != child) return ChildEnd::Failed;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Failed;
    if (WIFSIGNALED(status)) return ChildEnd::Failed;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);  // the child's own signal: deliver it
      continue;
    }
    ptrace_syscall_info info{};
    if (Trace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, reinterpret_cast<unsigned long>(&info)) <= 0)
      continue;
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !ChangesFiles(info) || ++seen < n) continue;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return ChildEnd::Killed;
  }
}

int KillBeforeEachWrite(const std::function<bool()>& work, const std::function<void(int n)>& afterKill) {
  constexpr int kMostWrites = 10000;  // a run that never finishes is a fault of its own
  for (int n = 1; n <= kMostWrites; ++n) {
    const ChildEnd end = RunKilledBeforeWrite(n, work);
    if (end == ChildEnd::Finished) return n - 1;
    if (end == ChildEnd::Failed) {
      ADD_FAILURE() << "the child failed by itself, with the kill set before write " << n;
      return n - 1;
    }
    afterKill(n);
    if (::testing::Test::HasFatalFailure()) return n;
  }
  ADD_FAILURE() << "the work made more than " << kMostWrites << " file-changing calls";
  return kMostWrites;
}

}  // namespace ih::test
