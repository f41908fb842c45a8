// The stream base: collector registration and the lazily made text layer.
#include "lib/stream/stream.h"

#include "lib/stream/text_layer.h"
#include "runtime/interpreter.h"

namespace orv::lib {

Stream::Stream(rt::Interpreter* interpreter) : interpreter_(interpreter) {
  if (interpreter) interpreter->collector.Register(this);
}

Stream::~Stream() = default;

TextLayer& Stream::text() {
  if (!text_) text_ = std::make_unique<TextLayer>(*this);
  return *text_;
}

}  // namespace orv::lib
