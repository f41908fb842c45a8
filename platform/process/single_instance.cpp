// The per-user socket that lets a second start hand over to the running copy.
#include "platform/process/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orv::plat {
namespace {

// Decides over a Unix stream socket whether this process is the first copy: a connection that
// succeeds means another one listens, otherwise this one binds the same path. The object handed
// out through `held` owns the listening descriptor, the socket file and the accept thread, and its
// destructor ends all three. The accept loop closes each connection unread and runs the callback.
bool addressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The path must leave room for its terminating null, which the copy below includes.
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

const sockaddr* asSockaddr(const sockaddr_un& address) {
  return reinterpret_cast<const sockaddr*>(&address);
}

}  // namespace

std::string SingleInstance::defaultSocketPath() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  return folder && *folder == '/' ? std::string(folder) + "/orvane.socket" : std::string();
}

SingleInstance::Outcome SingleInstance::claim(const std::string& socketPath, std::function<void()> onHandOver,
                                              std::unique_ptr<SingleInstance>& held) {
  sockaddr_un address;
  if (socketPath.empty() || !addressOf(socketPath, address)) return Outcome::NotAvailable;
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return Outcome::NotAvailable;
  // A copy that answers is running: the connection itself is the request.
  if (connect(probe, asSockaddr(address), sizeof(address)) == 0) {
    close(probe);
    return Outcome::HandedOver;
  }
  // Read before close, which may overwrite errno. Only a refused connection marks the file as
  // stale.
  const bool stale = errno == ECONNREFUSED;
  close(probe);
  if (stale) unlink(socketPath.c_str());  // left by a copy that ended without removing it
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return Outcome::NotAvailable;
  if (bind(listener, asSockaddr(address), sizeof(address)) != 0 || ::listen(listener, 4) != 0) {
    close(listener);
    return Outcome::NotAvailable;
  }
  held.reset(new SingleInstance(listener, socketPath, std::move(onHandOver)));
  return Outcome::First;
}

SingleInstance::SingleInstance(int listener, std::string path, std::function<void()> onHandOver)
    : listener_(listener), path_(std::move(path)), onHandOver_(std::move(onHandOver)) {
  // Started in the body, when the members that the thread reads are set.
  thread_ = std::thread([this] { listen(); });
}

// Shutting the socket down ends the thread's accept.
SingleInstance::~SingleInstance() {
  // Must precede the join, which would otherwise wait on a blocked accept; the close follows it,
  // so the thread never uses a closed descriptor.
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
  unlink(path_.c_str());
}

void SingleInstance::listen() {
  for (;;) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR) continue;
      return;
    }
    close(connection);
    // Runs on the accept thread: a slow callback holds back the next accept, and one that
    // destroyed this object would make the thread join itself.
    onHandOver_();
  }
}

}  // namespace orv::plat
