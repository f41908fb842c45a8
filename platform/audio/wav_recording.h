// The --audio-out file: every buffer the mixer's output is handed, appended
// to one 16-bit mono 44.1 kHz WAV file whose header always gives its size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace orv::plat {

class WavRecording {
 public:
  // Creates (or empties) the file at the host path; none, with the reason in
  // `error`, when it cannot be written.
  static std::unique_ptr<WavRecording> create(const std::string& hostPath, std::string& error);
  ~WavRecording();

  // Appends samples and rewrites the header's sizes, so the file is whole
  // however the program ends. A file that reached the format's 4 GB limit takes no more.
  void append(std::span<const int16_t> samples);

 private:
  explicit WavRecording(std::FILE* file) : file_(file) {}
  void writeHeader();

  std::mutex lock_;
  std::FILE* file_;
  uint32_t dataBytes_ = 0;
};

// The recording of --audio-out, kept for the whole run; null without the option.
void setAudioRecording(std::unique_ptr<WavRecording> recording);
WavRecording* audioRecording();

}  // namespace orv::plat
