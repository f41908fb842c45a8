// The vCard reader: any text gives a contact or none.
#include <cstdlib>

#include "fuzz/scratch.h"
#include "platform/device/contacts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto contact = orv::plat::parseVCard(orv::fuzz::bytesOf(data, size), "card.vcf");
  if (contact && contact->name.empty()) std::abort();  // a contact always has its name
  return 0;
}
