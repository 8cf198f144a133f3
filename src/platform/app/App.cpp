/*
 * Hands a checked web address to the desktop's opener as a child process, and answers whether a
 * network is reachable. OpenAddress makes its checks in order and calls the spawner only when all
 * of them pass. The spawner is SpawnDetached unless the constructor is given another, so the
 * address rules can run without starting a process.
 */
#include "platform/app/App.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/app/Url.h"
#include "platform/core/Log.h"

extern char** environ;

namespace ih {

bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  // The pointers refer into argv's own strings, so argv must stay unchanged until the spawn call
  // returns. The list ends with the null pointer posix_spawnp needs.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  // The child must not read the game's terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns its error code, so the message uses rc and not errno.
    Log("cannot start " + argv[0] + ": " + std::strerror(rc));
    return false;
  }
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    // Without a waiter the child stays a zombie until the game exits; it has started all the same.
    Log("cannot start a waiter for " + argv[0] + ": " + e.what());
  }
  return true;
}

App::App(Spawner spawner) : spawner_(std::move(spawner)) {}

bool App::OpenAddress(std::string_view url) {
  if (url.empty()) {
    Log("OpenAddress: empty address, ignored");
    return false;
  }
  // Checked before `shown` is built, so such characters never reach the log.
  if (HasControlCharacters(url)) {
    Log("OpenAddress: refused an address with control characters");
    return false;
  }
  std::string scheme = UrlScheme(url);
  std::string shown = url.size() > 200 ? std::string(url.substr(0, 200)) + "..." : std::string(url);
  if (scheme != "http" && scheme != "https") {
    Log("OpenAddress: refused '" + shown + "': only http and https addresses are opened");
    return false;
  }
  if (url.size() == scheme.size() + 3) {
    Log("OpenAddress: refused '" + shown + "': no host");
    return false;
  }
  if (!spawner_({"xdg-open", std::string(url)})) {
    Log("OpenAddress: could not open '" + shown + "'");
    return false;
  }
  return true;
}

Reachability App::InternetReachability() const {
  return forced_ ? *forced_ : DetectReachability();
}

}  // namespace ih
