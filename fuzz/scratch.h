// What the fuzz targets share: a scratch folder for the files an input becomes, and the input as text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::fuzz {

// A folder of this process's own, made on first use and removed at exit; also the device root.
const std::string& scratchFolder();
// Writes the bytes to the file of that name in the scratch folder and returns its host path.
std::string writeScratchFile(std::string_view name, std::string_view bytes);
// A script and its include files: the input's parts between "\x01\x01" separators are the
// script and the files 1.ovc, 2.ovc, … beside it (written to the scratch folder).
struct ScriptInput {
  std::u16string text;        // the decoded script, as the host decodes script files
  std::u16string devicePath;  // where the script lies, which its includes are found beside
};
ScriptInput scriptInput(std::string_view bytes);
// The input as the bytes of a string.
inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace orv::fuzz

// The one entry point every target defines; libFuzzer or the replay program calls it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
