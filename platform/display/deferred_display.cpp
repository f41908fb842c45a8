// Opening the display backend on first use.
#include "platform/display/deferred_display.h"

namespace orv::plat {

DeferredDisplay::DeferredDisplay(std::function<std::unique_ptr<Display>()> open) : open_(std::move(open)) {}

DeferredDisplay::~DeferredDisplay() = default;

// Opened on the loop's thread, the only one that calls anything but wake().
Display& DeferredDisplay::backend() const {
  if (!backend_) {
    backend_ = open_();
    opened_.store(backend_.get());
  }
  return *backend_;
}

void DeferredDisplay::wake() {
  if (Display* backend = opened_.load()) backend->wake();
}

}  // namespace orv::plat
