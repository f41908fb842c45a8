// Whole-file transfers: an HTTP GET and passive FTP downloads and uploads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv::plat {

// Chunk sizes of the transfers: the most a sink or a source sees at once.
constexpr size_t kHttpChunk = 4096;
constexpr size_t kFtpChunk = 8192;

// Where a transfer goes: a host name or address, optionally followed by
// `:port` (else the service's own port), and the login, none when absent.
struct Endpoint {
  std::string server;
  std::optional<std::string> user;
  std::optional<std::string> password;
  std::string agent;  // the client's name that the server is told
};

// Receives a download. `begin` is called once the server has delivered the
// first byte of the body, or has finished an empty one, and before any
// `write`; either returning false ends the transfer as failed.
class TransferSink {
 public:
  virtual ~TransferSink() = default;
  virtual bool begin() = 0;
  virtual bool write(std::span<const uint8_t> chunk) = 0;
};

// Feeds an upload: the bytes placed in `buffer`, 0 at the end, −1 on failure.
class TransferSource {
 public:
  virtual ~TransferSource() = default;
  virtual int64_t read(std::span<uint8_t> buffer) = 0;
};

// GET http://server/object (a `/` is put before an object without one). Any
// response that arrives completely counts, whatever its status; its body goes
// to the sink. True when the transfer completed.
bool httpGet(const Endpoint& endpoint, std::string_view object, TransferSink& sink);

// One logged-in FTP connection in passive, binary mode. Remote paths are file
// names as the server knows them; no character in them has a URL meaning.
class FtpSession {
 public:
  // Connects and logs in; none when either fails.
  static std::optional<FtpSession> open(const Endpoint& endpoint);

  // True when the whole file arrived (an empty one included).
  bool download(std::string_view remotePath, TransferSink& sink);
  // Creates or replaces the remote file; true when every byte was sent.
  bool upload(std::string_view remotePath, TransferSource& source);

  struct HandleDeleter {
    void operator()(void* handle) const;
  };

 private:
  FtpSession(std::unique_ptr<void, HandleDeleter> handle, std::string root)
      : handle_(std::move(handle)), root_(std::move(root)) {}

  std::unique_ptr<void, HandleDeleter> handle_;  // the library's easy handle, which keeps the connection
  std::string root_;                             // ftp://server/
};

}  // namespace orv::plat
