// The network functions of the system library: whole files by HTTP and FTP.
#include <optional>
#include <string>
#include <vector>

#include "lib/system/system_library.h"
#include "platform/fs/file.h"
#include "platform/net/transfer.h"
#include "runtime/native.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "runtime/text_form.h"

namespace orv::lib::system {
namespace {

using rt::CheckArgs;

constexpr const char* kHttpAgent = "Orvane";
constexpr const char* kFtpAgent = "Wexa";

std::string argUtf8(Interpreter& interpreter, int index) {
  return rt::ArgText(interpreter, index)->utf8();
}

// A login part given as an empty text counts as none.
std::optional<std::string> loginPart(Interpreter& interpreter, int index) {
  if (rt::ArgsGiven(interpreter) < index) return std::nullopt;
  std::string text = argUtf8(interpreter, index);
  if (text.empty()) return std::nullopt;
  return text;
}

// The arguments 2, 4 and 5: server, user and password.
plat::Endpoint endpointOf(Interpreter& interpreter, const char* agent) {
  return {argUtf8(interpreter, 2), loginPart(interpreter, 4), loginPart(interpreter, 5), agent};
}

// Writes a download to a local file that it creates, replacing an old one,
// only once the server delivers, so a failed connection leaves no new file.
class FileSink final : public plat::TransferSink {
 public:
  explicit FileSink(std::string path) : path_(std::move(path)) {}

  bool begin() override {
    file_ = plat::File::open(path_, plat::Access::Write, plat::Share::None, plat::Disposition::CreateAlways);
    return file_.valid();
  }
  bool write(std::span<const uint8_t> chunk) override { return file_.write(chunk.data(), chunk.size()); }

 private:
  std::string path_;
  plat::File file_;
};

class FileSource final : public plat::TransferSource {
 public:
  explicit FileSource(plat::File file) : file_(std::move(file)) {}
  int64_t read(std::span<uint8_t> buffer) override { return file_.read(buffer.data(), buffer.size()); }

 private:
  plat::File file_;
};

// The remote names of a table's entries in bucket order, leaving out empty texts.
std::vector<std::string> remoteNames(Interpreter& interpreter, const rt::ScriptTable* table) {
  std::vector<std::string> names;
  rt::BucketIterator entries(table);
  while (const rt::TableEntry* entry = entries.Next()) {
    std::string name = rt::ToText(interpreter, entry->value)->utf8();
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

int HTTPDownload(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 3, 5)) return 0;
  const plat::Endpoint endpoint = endpointOf(interpreter, kHttpAgent);
  FileSink sink(argUtf8(interpreter, 1));
  const bool done = plat::httpGet(endpoint, argUtf8(interpreter, 3), sink);
  return rt::PushValue(interpreter, rt::makeBool(done));
}

// The local file is opened first: when it cannot be read the remote file is
// not touched, where opening the remote one first would empty it.
int FTPUpload(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 5, 5)) return 0;
  const plat::Endpoint endpoint = endpointOf(interpreter, kFtpAgent);
  const std::string localFile = argUtf8(interpreter, 1);
  const std::string remoteFile = argUtf8(interpreter, 3);
  auto session = plat::FtpSession::open(endpoint);
  bool done = false;
  if (session) {
    plat::File file =
        plat::File::open(localFile, plat::Access::Read, plat::Share::Read, plat::Disposition::OpenExisting);
    if (file.valid()) {
      FileSource source(std::move(file));
      done = session->upload(remoteFile, source);
    }
  }
  return rt::PushValue(interpreter, rt::makeBool(done));
}

// A table names several remote files, each stored under localFile followed
// by its name; the first failure ends the visit.
int FTPDownload(Interpreter& interpreter) {
  if (!CheckArgs(interpreter, 5, 5)) return 0;
  const plat::Endpoint endpoint = endpointOf(interpreter, kFtpAgent);
  const std::string localFile = argUtf8(interpreter, 1);
  const rt::Value& remote = rt::Arg(interpreter, 3);
  const bool many = remote.isTable();
  const std::vector<std::string> names =
      many ? remoteNames(interpreter, remote.table) : std::vector<std::string>{argUtf8(interpreter, 3)};
  auto session = plat::FtpSession::open(endpoint);
  bool done = session.has_value();
  for (size_t i = 0; done && i < names.size(); ++i) {
    FileSink sink(many ? localFile + names[i] : localFile);
    done = session->download(names[i], sink);
  }
  return rt::PushValue(interpreter, rt::makeBool(done));
}

}  // namespace

void registerNetwork(Interpreter& interpreter) {
  static constexpr rt::NativeEntry kFunctions[] = {
      {"FTPUpload", FTPUpload},
      {"FTPDownload", FTPDownload},
      {"HTTPDownload", HTTPDownload},
  };
  rt::RegisterFunctions(interpreter, kFunctions);
}

}  // namespace orv::lib::system
