// Programs started with posix_spawn, each reaped by a small detached thread of its own.
#include "platform/process/spawn.h"

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

// Checks a host path, spawns it with this process's environment and leaves the wait for the child
// to a detached thread, so the caller is not held up until the program ends. When that thread
// cannot be made, the pid goes to a list that the next start sweeps before anything else. Opening
// a target with the desktop takes the same route after a $PATH search for the handler.
extern char** environ;

namespace orv::plat {
namespace {

constexpr size_t kReaperStack = 64 * 1024;

void* reapChild(void* child) {
  // The pid travels in the pointer's own value, so there is no argument object to keep alive or
  // free.
  const auto pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(child));
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return nullptr;
}

// Children whose reaper thread could not be made; collected at later starts.
std::vector<pid_t> unreaped;

void sweepUnreaped() {
  // 0 means the child still runs and stays listed; its pid means it was reaped just now, and −1
  // that the wait failed, so both leave the list.
  std::erase_if(unreaped, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void reapLater(pid_t pid) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, kReaperStack);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, reapChild, reinterpret_cast<void*>(static_cast<intptr_t>(pid))) !=
      0) {
    unreaped.push_back(pid);
  }
  pthread_attr_destroy(&attributes);
}

// The spawn settings: descriptors from 3 up closed (the script's open files
// must not leak into the program), signals as a fresh process has them.
class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    // The mask and the default set stored above take effect only with these flags; without them
    // the child would inherit this process's mask and its ignored signals.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

}  // namespace

bool isExecutableFile(const std::string& hostPath) {
  struct stat info;
  // The regular-file test is needed because X_OK also succeeds for a folder that may be searched.
  // stat follows links, so a link to a program passes.
  return stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(hostPath.c_str(), X_OK) == 0;
}

std::optional<std::string> findOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (true) {
    const size_t colon = folders.find(':');
    // In the last entry `colon` is npos, and substr then takes all that is left.
    const std::string_view folder = folders.substr(0, colon);
    if (!folder.empty() && folder.front() == '/') {  // relative entries would depend on the current folder
      std::string candidate(folder);
      if (candidate.back() != '/') candidate += '/';
      candidate += name;
      if (isExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    folders.remove_prefix(colon + 1);
  }
}

bool startProgram(const std::string& hostPath, const std::vector<std::string>& arguments) {
  sweepUnreaped();
  if (!isExecutableFile(hostPath)) return false;
  std::vector<char*> argv;
  // The entries point into the caller's strings without copying, which suffices because both
  // outlive the posix_spawn call.
  argv.push_back(const_cast<char*>(hostPath.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const SpawnSettings settings;
  pid_t pid;
  if (posix_spawn(&pid, hostPath.c_str(), settings.actions(), settings.attributes(), argv.data(), environ) !=
      0) {
    return false;
  }
  reapLater(pid);
  return true;
}

bool openWithDesktop(const std::string& target) {
  const auto handler = findOnPath("xdg-open");
  // The target is one argv entry, so spaces in it need no quoting.
  return handler && startProgram(*handler, {target});
}

}  // namespace orv::plat
