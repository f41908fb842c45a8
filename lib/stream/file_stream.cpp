// The file stream: unbuffered reads that report failures, or reads through a zero-padded read-ahead buffer.
#include "lib/stream/file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "runtime/error.h"
#include "runtime/interpreter.h"

namespace orv::lib {

int32_t FileStream::Read(void* destination, int32_t count) {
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
  for (int32_t delivered = 0; delivered < count;) {
    if (ioReadPos_ == ioCapacity_) {
      // Whatever the file no longer fills stays zero, so readers that stop at a zero byte end here.
      const int64_t got = std::max<int64_t>(file_.read(ioBuffer_.get(), static_cast<size_t>(ioCapacity_)), 0);
      std::memset(ioBuffer_.get() + got, 0, static_cast<size_t>(ioCapacity_ - got));
      ioReadPos_ = 0;
    }
    const int32_t chunk = std::min(count - delivered, ioCapacity_ - ioReadPos_);
    std::memcpy(destination + delivered, ioBuffer_.get() + ioReadPos_, static_cast<size_t>(chunk));
    ioReadPos_ += chunk;
    delivered += chunk;
  }
  return count;
}

void FileStream::Write(const void* source, int32_t count) {
  if (count > 0) (void)file_.write(source, static_cast<size_t>(count));
}

void FileStream::Close() {
  file_.close();
}

void FileStream::Seek(int32_t offset) {
  (void)file_.seek(offset);
  position = offset;
  ioReadPos_ = ioCapacity_;
}

void FileStream::SeekEnd() {
  (void)file_.seekEnd();
}

int32_t FileStream::Size() {
  return static_cast<int32_t>(std::clamp<int64_t>(file_.size(), 0, INT32_MAX));
}

void FileStream::useReadAhead(int32_t requested) {
  for (const int32_t capacity : {requested, requested / 16}) {
    if (capacity <= 0) break;
    ioBuffer_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity)]);
    if (ioBuffer_) {
      ioCapacity_ = capacity;
      ioReadPos_ = capacity;
      return;
    }
  }
  ioCapacity_ = 0;
  ioReadPos_ = 0;
}

}  // namespace orv::lib
