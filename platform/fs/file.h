// Files with the handheld's open and share modes, on POSIX.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::plat {

enum class Access { Read, Write, ReadWrite };
// Which other opens of the same file this open tolerates while it stays open.
enum class Share { None, Read, Write, ReadWrite };
enum class Disposition { CreateNew, CreateAlways, OpenExisting, OpenAlways, TruncateExisting };

// A move-only handle to an open file. Paths are device paths in UTF-8 (see
// device_path.h); an open that conflicts with the share mode of another open of
// the same file in this process fails.
class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  static File open(std::string_view devicePath, Access access, Share share, Disposition disposition);
  // A host path opened for reading, outside the device mapping and the share modes.
  static File openHost(const std::string& hostPath);

  bool valid() const { return fd_ >= 0; }
  // Bytes read (0 at the end), or −1 on failure.
  int64_t read(void* destination, size_t count);
  bool write(const void* source, size_t count);
  bool seek(int64_t offset);
  // The file's size, now the position; −1 on failure.
  int64_t seekEnd();
  int64_t size() const;
  void close();

 private:
  int fd_ = -1;
  int shareSlot_ = -1;  // this open's entry in the in-process share registry
};

// The most a script, include, registry or events file may hold; a larger one
// (or a device that never ends) is refused rather than read without bound.
inline constexpr size_t kMaxSourceFileBytes = size_t{256} << 20;
inline constexpr const char* kSourceFileTooLarge = "larger than 256 MB";

// The whole content of a file opened for reading without sharing, or none; none
// too for more than `limit` bytes, and then `*tooLarge` is set.
std::optional<std::vector<uint8_t>> readWholeFile(std::string_view devicePath, size_t limit = SIZE_MAX,
                                                  bool* tooLarge = nullptr);
// The same for a host path.
std::optional<std::vector<uint8_t>> readWholeHostFile(const std::string& hostPath, size_t limit,
                                                      bool* tooLarge = nullptr);

}  // namespace orv::plat
