// HTTP and FTP transfers over libcurl, bounded by stall and connect timeouts.
#include "platform/net/transfer.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace orv::plat {
namespace {

using Clock = std::chrono::steady_clock;
using Handle = std::unique_ptr<CURL, FtpSession::HandleDeleter>;

constexpr long kConnectSeconds = 60;
// A transfer that moves less than one byte a second for this long fails.
constexpr long kStallSeconds = 60;
constexpr auto kQuietTime = std::chrono::seconds(1);  // short transfers show no progress
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// Characters besides letters and digits that pass into a URL as they are;
// everything else is escaped. An HTTP object keeps its query and escapes; an
// FTP path is a plain file name, where even `;type=` would change the mode.
constexpr std::string_view kHttpObjectSafe = "-._~/!$&'()*+,;=:@?%";
constexpr std::string_view kFtpPathSafe = "-._~/";

void initializeOnce() {
  static const CURLcode status = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)status;  // a failed init shows as handles that cannot be made
}

bool isAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A server text is a host name, an IPv4 or bracketed IPv6 address, and an
// optional port; anything else could change what the URL means.
bool validServer(std::string_view server) {
  const auto allowed = [](char c) {
    return isAlphanumeric(c) || std::string_view(".-_:[]").find(c) != std::string_view::npos;
  };
  return !server.empty() && std::all_of(server.begin(), server.end(), allowed);
}

std::string escaped(std::string_view text, std::string_view safe) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (isAlphanumeric(c) || safe.find(c) != std::string_view::npos) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The progress line on standard error, for transfers that last over a second
// while a person may be watching; it is ended when the transfer ends.
class Progress {
 public:
  explicit Progress(std::string label) : label_(std::move(label)), start_(Clock::now()) {}
  ~Progress() {
    if (shown_) std::fputc('\n', stderr);
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  static int report(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                    curl_off_t upNow) {
    auto& progress = *static_cast<Progress*>(self);
    const bool up = upNow > 0 || upTotal > 0;
    progress.show(up ? upNow : downNow, up ? upTotal : downTotal);
    return 0;
  }

 private:
  void show(curl_off_t now, curl_off_t total) {
    const auto time = Clock::now();
    if (!terminal_ || time - start_ < kQuietTime || (shown_ && time - lastShown_ < kProgressInterval)) return;
    if (total > 0) {
      std::fprintf(stderr, "\r%s: %lld of %lld bytes", label_.c_str(), static_cast<long long>(now),
                   static_cast<long long>(total));
    } else {
      std::fprintf(stderr, "\r%s: %lld bytes", label_.c_str(), static_cast<long long>(now));
    }
    std::fflush(stderr);
    shown_ = true;
    lastShown_ = time;
  }

  const bool terminal_ = isatty(STDERR_FILENO) != 0;
  std::string label_;
  Clock::time_point start_;
  Clock::time_point lastShown_;
  bool shown_ = false;
};

// Hands a body to a sink in pieces of at most `chunk` bytes, starting it at
// the first byte.
struct Receiver {
  TransferSink& sink;
  size_t chunk;
  bool begun = false;
  uint64_t received = 0;

  bool start() {
    if (begun) return true;
    begun = true;
    return sink.begin();
  }

  static size_t receive(char* data, size_t size, size_t count, void* self) {
    auto& receiver = *static_cast<Receiver*>(self);
    const std::span<const uint8_t> body(reinterpret_cast<const uint8_t*>(data), size * count);
    if (!receiver.start()) return 0;  // anything short of the whole makes the library fail
    for (size_t at = 0; at < body.size(); at += receiver.chunk) {
      if (!receiver.sink.write(body.subspan(at, std::min(receiver.chunk, body.size() - at)))) return 0;
    }
    receiver.received += body.size();
    return body.size();
  }
};

struct Supplier {
  TransferSource& source;

  static size_t supply(char* buffer, size_t size, size_t count, void* self) {
    auto& supplier = *static_cast<Supplier*>(self);
    const size_t room = std::min(size * count, kFtpChunk);
    const int64_t got = supplier.source.read({reinterpret_cast<uint8_t*>(buffer), room});
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
  }
};

size_t discard(char*, size_t size, size_t count, void*) {
  return size * count;
}

// A handle with the settings every transfer shares: direct access, bounded
// waits, no signals, only the one protocol, and the login when given.
Handle newHandle(const Endpoint& endpoint, const char* protocol, size_t chunk) {
  initializeOnce();
  Handle handle(curl_easy_init());
  if (!handle) return handle;
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, protocol);
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, static_cast<long>(chunk));
  curl_easy_setopt(h, CURLOPT_USERAGENT, endpoint.agent.c_str());
  if (endpoint.user) curl_easy_setopt(h, CURLOPT_USERNAME, endpoint.user->c_str());
  if (endpoint.password) curl_easy_setopt(h, CURLOPT_PASSWORD, endpoint.password->c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progress::report);
  return handle;
}

bool perform(CURL* handle, const std::string& url) {
  Progress progress(url);  // the URL holds no login: that goes separately
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
  return curl_easy_perform(handle) == CURLE_OK;
}

// The Content-Length headers of the last response: a body that ends short of
// its declared length, or lengths that disagree or are no number that fits,
// mean the document did not arrive whole.
struct DeclaredLength {
  std::optional<uint64_t> length;
  bool unusable = false;

  static size_t header(char* data, size_t size, size_t count, void* self) {
    auto& declared = *static_cast<DeclaredLength*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) declared = {};  // a new response (after 100 Continue)
    constexpr std::string_view kName = "content-length:";
    if (line.size() < kName.size() || !std::equal(kName.begin(), kName.end(), line.begin(), [](char a, char b) {
          return a == std::tolower(static_cast<unsigned char>(b));
        })) {
      return size * count;
    }
    std::string_view value = line.substr(kName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    uint64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        (declared.length && *declared.length != length)) {
      declared.unusable = true;
    }
    declared.length = length;
    return size * count;
  }
};

bool receiveInto(CURL* handle, const std::string& url, TransferSink& sink, size_t chunk,
                 DeclaredLength* declared = nullptr) {
  Receiver receiver{sink, chunk};
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receiver::receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
  const bool done = perform(handle, url);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, discard);  // the receiver ends here
  if (declared && (declared->unusable || (declared->length && *declared->length != receiver.received))) {
    return false;
  }
  return done && receiver.start();  // an empty body still begins
}

// A path without a file name would ask for the folder's listing instead.
bool namesFile(std::string_view remotePath) {
  return !remotePath.empty() && !remotePath.ends_with('/');
}

}  // namespace

void FtpSession::HandleDeleter::operator()(void* handle) const {
  curl_easy_cleanup(handle);
}

bool httpGet(const Endpoint& endpoint, std::string_view object, TransferSink& sink) {
  if (!validServer(endpoint.server)) return false;
  Handle handle = newHandle(endpoint, "http", kHttpChunk);
  if (!handle) return false;
  // The request names no accepted types.
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(curl_slist_append(nullptr, "Accept:"),
                                                             curl_slist_free_all);
  curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
  const std::string slash = object.starts_with('/') ? "" : "/";
  const std::string url = "http://" + endpoint.server + slash + escaped(object, kHttpObjectSafe);
  DeclaredLength declared;
  curl_easy_setopt(handle.get(), CURLOPT_HEADERFUNCTION, DeclaredLength::header);
  curl_easy_setopt(handle.get(), CURLOPT_HEADERDATA, &declared);
  return receiveInto(handle.get(), url, sink, kHttpChunk, &declared);
}

std::optional<FtpSession> FtpSession::open(const Endpoint& endpoint) {
  if (!validServer(endpoint.server)) return std::nullopt;
  Handle handle = newHandle(endpoint, "ftp", kFtpChunk);
  if (!handle) return std::nullopt;
  curl_easy_setopt(handle.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, kStallSeconds);
  // A request for the login folder without its listing: the connection and
  // the login, which later requests of this handle reuse.
  std::string root = "ftp://" + endpoint.server + "/";
  curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 1L);
  if (!perform(handle.get(), root)) return std::nullopt;
  curl_easy_setopt(handle.get(), CURLOPT_NOBODY, 0L);
  return FtpSession(std::move(handle), std::move(root));
}

bool FtpSession::download(std::string_view remotePath, TransferSink& sink) {
  if (!namesFile(remotePath)) return false;
  curl_easy_setopt(handle_.get(), CURLOPT_UPLOAD, 0L);
  // No SIZE first: a server may refuse it for a file it serves, and the transfer's end is the end.
  curl_easy_setopt(handle_.get(), CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
  return receiveInto(handle_.get(), root_ + escaped(remotePath, kFtpPathSafe), sink, kFtpChunk);
}

bool FtpSession::upload(std::string_view remotePath, TransferSource& source) {
  if (!namesFile(remotePath)) return false;
  Supplier supplier{source};
  curl_easy_setopt(handle_.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(handle_.get(), CURLOPT_READFUNCTION, Supplier::supply);
  curl_easy_setopt(handle_.get(), CURLOPT_READDATA, &supplier);
  return perform(handle_.get(), root_ + escaped(remotePath, kFtpPathSafe));
}

}  // namespace orv::plat
