// Writing the --audio-out file: the canonical 44-byte header, then the samples.
#include "platform/audio/wav_recording.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace orv::plat {
namespace {

// Builds a WAV file that is complete after each successful append: samples go to the end, then the
// header is rewritten in place with the new size. Numbers are stored low byte first, whatever the
// host's order. One process-wide slot owns the current recording.
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kDataLimit = 0xFFFFFFFFu - kHeaderBytes;

std::unique_ptr<WavRecording>& recordingSlot() {
  static std::unique_ptr<WavRecording> recording;
  return recording;
}

void put16(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
  put16(bytes, value & 0xFFFF);
  put16(bytes, value >> 16);
}

void putTag(std::vector<uint8_t>& bytes, const char* tag) {
  bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

std::unique_ptr<WavRecording> WavRecording::create(const std::string& hostPath, std::string& error) {
  std::FILE* file = std::fopen(hostPath.c_str(), "wb");
  if (!file) {
    error = hostPath + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<WavRecording> recording(new WavRecording(file));
  // No samples yet, so this header announces zero data bytes and an unused recording is still a
  // valid file.
  recording->writeHeader();
  return recording;
}

WavRecording::~WavRecording() {
  std::fclose(file_);
}

void WavRecording::writeHeader() {
  std::vector<uint8_t> header;
  putTag(header, "RIFF");
  // The RIFF size leaves out its own tag and size field: 200 bytes of samples give 236.
  put32(header, kHeaderBytes - 8 + dataBytes_);
  putTag(header, "WAVE");
  putTag(header, "fmt ");
  put32(header, 16);
  put16(header, 1);  // PCM
  put16(header, 1);  // mono
  put32(header, kSampleRate);
  put32(header, kSampleRate * 2);
  put16(header, 2);   // block align
  put16(header, 16);  // bits per sample
  putTag(header, "data");
  put32(header, dataBytes_);
  std::fseek(file_, 0, SEEK_SET);
  std::fwrite(header.data(), 1, header.size(), file_);
  // Back to the end, or the next append would overwrite the start of the samples.
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
}

void WavRecording::append(std::span<const int16_t> samples) {
  const std::lock_guard guard(lock_);
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  // Compared by subtraction because dataBytes_ + bytes could wrap around in 32 bits. A block that
  // does not fit is left out whole.
  if (bytes > kDataLimit - dataBytes_) return;
  std::vector<uint8_t> data;
  data.reserve(bytes);
  for (const int16_t sample : samples) put16(data, static_cast<uint16_t>(sample));
  if (std::fwrite(data.data(), 1, data.size(), file_) != data.size()) return;
  dataBytes_ += bytes;
  writeHeader();
}

void setAudioRecording(std::unique_ptr<WavRecording> recording) {
  recordingSlot() = std::move(recording);
}

// The slot keeps ownership: setting another recording destroys this one and closes its file.
WavRecording* audioRecording() {
  return recordingSlot().get();
}

}  // namespace orv::plat
