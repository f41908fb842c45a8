// The byte-stream base shared by memory and file streams, with its text layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/collectable.h"

namespace orv::rt {
class Interpreter;
}

namespace orv::lib {

class TextLayer;

// A stream made with an interpreter belongs to its collector; one made without
// is internal and released by its user (see OwnedStream). Streams reference no
// collected objects, so they mark nothing.
class Stream : public rt::Collectable {
 public:
  explicit Stream(rt::Interpreter* interpreter);

  // Bytes delivered into `destination`, at most `count`.
  virtual int32_t Read(void* destination, int32_t count) = 0;
  virtual void Write(const void* source, int32_t count) = 0;
  // Hands the stream's byte array to the caller; empty when the stream has none.
  virtual std::vector<uint8_t> Data() { return {}; }
  virtual void Flush() {}
  virtual void Close() {}
  virtual void Seek(int32_t offset) = 0;
  // Moves to the end; returns the size there.
  virtual int32_t SeekEnd() { return Size(); }
  virtual int32_t Size() { return 0; }

  // The text layer, made on first use.
  TextLayer& text();
  rt::Interpreter* interpreter() const { return interpreter_; }

  int32_t position = 0;
  int32_t size = 0;

 protected:
  ~Stream() override;

 private:
  rt::Interpreter* interpreter_;
  std::unique_ptr<TextLayer> text_;
};

struct DestroyStream {
  void operator()(Stream* stream) const { stream->destroy(); }
};
// An internal stream, not registered with any collector.
template <class T>
using OwnedStream = std::unique_ptr<T, DestroyStream>;

}  // namespace orv::lib
