// The file stream: unbuffered reads that report failures, the same reads through a cache, or reads
// through a zero-padded read-ahead buffer.
#include "lib/stream/file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/error.h"
#include "runtime/interpreter.h"

namespace orv::lib {

int32_t FileStream::readFile(void* destination, int32_t count) {
  if (count <= 0) return 0;
  if (ioBuffer_) return readBuffered(static_cast<uint8_t*>(destination), count);
  return readUnbuffered(destination, count);
}

int32_t FileStream::readUnbuffered(void* destination, int32_t count) {
  const int64_t got = file_.read(destination, static_cast<size_t>(count));
  if (got > 0) return static_cast<int32_t>(got);
  if (interpreter()) rt::ReportError(*interpreter(), rt::ErrorCode::errFileRead);
  return 0;
}

int32_t FileStream::readBuffered(uint8_t* destination, int32_t count) {
  int32_t delivered = 0;
  while (delivered < count) {
    if (ioReadPos_ == ioFill_) {
      const int64_t got = std::max<int64_t>(file_.read(ioBuffer_.get(), static_cast<size_t>(ioCapacity_)), 0);
      ioReadPos_ = 0;
      ioFill_ = static_cast<int32_t>(got);
      if (padded_) {
        // Whatever the file no longer fills stays zero, so readers that stop at a zero byte end here.
        std::memset(ioBuffer_.get() + got, 0, static_cast<size_t>(ioCapacity_ - got));
        ioFill_ = ioCapacity_;
      }
      if (ioFill_ == 0) break;
    }
    const int32_t chunk = std::min(count - delivered, ioFill_ - ioReadPos_);
    std::memcpy(destination + delivered, ioBuffer_.get() + ioReadPos_, static_cast<size_t>(chunk));
    ioReadPos_ += chunk;
    delivered += chunk;
  }
  // Only a cache can come up empty, at the end of the file, as an unbuffered read would.
  if (delivered == 0 && interpreter()) rt::ReportError(*interpreter(), rt::ErrorCode::errFileRead);
  return delivered;
}

void FileStream::Write(const void* source, int32_t count) {
  if (count > 0) (void)file_.write(source, static_cast<size_t>(count));
}

void FileStream::Close() {
  file_.close();
  dropBuffer();
}

void FileStream::Seek(int32_t offset) {
  (void)file_.seek(offset);
  position = offset;
  dropBuffer();
}

int32_t FileStream::SeekEnd() {
  const int64_t end = file_.seekEnd();
  dropBuffer();
  return static_cast<int32_t>(std::clamp<int64_t>(end, 0, INT32_MAX));
}

int32_t FileStream::Size() {
  return static_cast<int32_t>(std::clamp<int64_t>(file_.size(), 0, INT32_MAX));
}

void FileStream::useReadAhead(int32_t requested) {
  padded_ = true;
  allocateBuffer(requested);
}

void FileStream::cacheReads(int32_t requested) {
  padded_ = false;
  allocateBuffer(requested);
}

void FileStream::allocateBuffer(int32_t requested) {
  dropBuffer();
  for (const int32_t capacity : {requested, requested / 16}) {
    if (capacity <= 0) break;
    ioBuffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
    if (ioBuffer_) {
      ioCapacity_ = capacity;
      return;
    }
  }
  ioCapacity_ = 0;
}

}  // namespace orv::lib
