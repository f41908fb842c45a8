// One running copy per user with a display: later starts hand over to the first and exit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orv::plat {

// The first copy listens on a per-user socket in $XDG_RUNTIME_DIR; a later
// start connects to it, which asks the first copy to come to the front.
class SingleInstance {
 public:
  enum class Outcome { First, HandedOver, NotAvailable };

  // Tries to be the first copy. HandedOver: another copy runs and was asked to
  // come forward. First: this copy now listens and calls `onHandOver` (from a
  // thread of its own) for every later start. NotAvailable: there is no
  // runtime folder, or its socket cannot be used; the copy runs on its own.
  static Outcome claim(const std::string& socketPath, std::function<void()> onHandOver,
                       std::unique_ptr<SingleInstance>& held);
  // The socket's place: $XDG_RUNTIME_DIR/orvane.socket; empty without the variable.
  static std::string defaultSocketPath();

  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

 private:
  SingleInstance(int listener, std::string path, std::function<void()> onHandOver);
  void listen();

  int listener_;
  std::string path_;
  std::function<void()> onHandOver_;
  std::thread thread_;
};

}  // namespace orv::plat
