// The registry file: any text gives keys and values to look up, however deep or long its lines.
#include <string>

#include "fuzz/scratch.h"
#include "platform/registry/registry.h"

namespace {

// Asks for the key, its default value and its subkeys, a few levels down.
void walk(const std::string& key, int depth) {
  orv::plat::registryKeyExists(key);
  orv::plat::readRegistryValue(key, "");
  if (depth == 0) return;
  for (const std::string& subkey : orv::plat::registrySubkeys(key)) walk(key + "\\" + subkey, depth - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orv::plat::setRegistryFile(orv::fuzz::writeScratchFile("registry.txt", orv::fuzz::bytesOf(data, size)));
  for (const char* root : {"HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"}) walk(root, 3);
  orv::plat::browserPath();
  return 0;
}
