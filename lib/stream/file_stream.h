// A byte stream over an open file, optionally with a read-ahead buffer or a read cache.
#pragma once

#include <cstring>
#include <memory>

#include "lib/stream/stream.h"
#include "platform/fs/file.h"

namespace orv::lib {

class FileStream final : public Stream {
 public:
  // An invalid `file` gives a stream that acts as an empty, unwritable file.
  FileStream(rt::Interpreter* interpreter, plat::File file) : Stream(interpreter), file_(std::move(file)) {}

  // Unbuffered: one file read; a failed or empty read reports errFileRead to the
  // interpreter. Cached: the same bytes and reports. Buffered: always `count`
  // bytes, zero bytes past the end.
  int32_t Read(void* destination, int32_t count) override {
    if (count > 0 && count <= ioFill_ - ioReadPos_) {  // most reads of a line: all in the buffer
      std::memcpy(destination, ioBuffer_.get() + ioReadPos_, static_cast<size_t>(count));
      ioReadPos_ += count;
      return count;
    }
    return readFile(destination, count);
  }
  // Writes go straight to the file; a failure is ignored.
  void Write(const void* source, int32_t count) override;
  // Closes the file; later operations do nothing.
  void Close() override;
  // Moves the file pointer, records it as `position` and empties the buffer.
  void Seek(int32_t offset) override;
  // Moves the file pointer to the end and empties the buffer.
  int32_t SeekEnd() override;
  int32_t Size() override;
  // False once closed, or when the file could not be opened.
  bool isOpen() const { return file_.valid(); }

  // Gives the stream a read-ahead buffer of `requested` bytes, or of a sixteenth
  // of that when so much memory is not available; without any it stays unbuffered.
  void useReadAhead(int32_t requested);
  // Reads go through a cache of up to `requested` bytes that hands out exactly
  // what unbuffered reads would, with one file read for many small ones. Only
  // for a stream whose file position no write moves: one opened for reading.
  void cacheReads(int32_t requested);
  int32_t readAheadCapacity() const { return ioCapacity_; }

 private:
  void allocateBuffer(int32_t requested);
  void dropBuffer() { ioReadPos_ = ioFill_ = 0; }
  int32_t readFile(void* destination, int32_t count);
  int32_t readUnbuffered(void* destination, int32_t count);
  int32_t readBuffered(uint8_t* destination, int32_t count);

  plat::File file_;
  std::unique_ptr<uint8_t[]> ioBuffer_;
  bool padded_ = false;  // read-ahead: past the end of the file the buffer holds zeros
  int32_t ioCapacity_ = 0;
  int32_t ioFill_ = 0;     // the bytes the buffer holds
  int32_t ioReadPos_ = 0;  // ioFill_ when the buffer is used up
};

}  // namespace orv::lib
