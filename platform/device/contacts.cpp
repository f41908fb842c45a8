// Reading contacts from vCard files: unfolding, property lines, escapes,
// embedded photos, ids, and the folder's sorted listing.
#include "platform/device/contacts.h"

#include <glib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs/directory.h"
#include "platform/process/user_folders.h"
#include "platform/text/unicode.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

constexpr std::uintmax_t kLargestCard = 16 * 1024 * 1024;  // bytes; a larger file is no address card

std::string& folderSetting() {
  static std::string folder;
  return folder;
}

// Changes only A to Z, whatever the locale, so property names compare the same everywhere and
// UTF-8 bytes stay untouched.
char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool startsWithAscii(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameAscii(text.substr(0, prefix.size()), prefix);
}

// The logical lines: a line that starts with a space or a tab continues the one before it.
std::vector<std::string> unfoldedLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Just the one folding character is removed, so "FN:An" followed by " na" becomes "FN:Anna". A
    // blank at the very start of the text has no line to continue and stays an ordinary line.
    if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      lines.back().append(line.substr(1));
    } else {
      lines.emplace_back(line);
    }
    // Steps over the newline. At the end of the text this passes its size and ends the loop, so a
    // final newline adds no empty line.
    start = end + 1;
  }
  return lines;
}

// The parts are views into the line they were split from and must not be kept longer than that
// line.
struct Property {
  std::string_view name{};    // without its group
  std::string_view params{};  // after the name's ';', empty without any
  std::string_view value{};
};

// "group.NAME;param=x;param:value"; the colon inside a quoted parameter value does not count.
std::optional<Property> splitProperty(std::string_view line) {
  bool quoted = false;
  size_t colon = std::string_view::npos;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view head = line.substr(0, colon);
  // For "item1.TEL;TYPE=cell:555" the value is "555", the params "TYPE=cell" and the name "TEL".
  Property property{.value = line.substr(colon + 1)};
  const size_t semicolon = head.find(';');
  if (semicolon != std::string_view::npos) {
    property.params = head.substr(semicolon + 1);
    head = head.substr(0, semicolon);
  }
  // The parameters are cut off before this search, so a dot inside them cannot be taken for the
  // end of a group.
  const size_t dot = head.rfind('.');
  property.name = dot == std::string_view::npos ? head : head.substr(dot + 1);
  return property;
}

// A text value with its backslash escapes undone.
std::string unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    // Apart from n and N, the escaped character stands for itself: "Smith\, Ann" becomes "Smith,
    // Ann".
    text += next == 'n' || next == 'N' ? '\n' : next;
  }
  return text;
}

std::vector<uint8_t> decodeBase64(std::string_view text) {
  // GLib reads up to a terminating zero, which a view into a longer line does not have, hence the
  // copy.
  const std::string copy(text);
  gsize length = 0;
  guchar* bytes = g_base64_decode(copy.c_str(), &length);
  std::vector<uint8_t> data(bytes, bytes + length);
  g_free(bytes);
  return data;
}

// The picture of a PHOTO line: base64 with ENCODING=b (3.0) or BASE64 (2.1),
// or a data: URI (4.0). Pictures behind other URIs stay out of reach.
std::vector<uint8_t> photoOf(const Property& property) {
  if (startsWithAscii(property.value, "data:")) {
    const size_t comma = property.value.find(',');
    if (comma == std::string_view::npos) return {};
    const std::string_view header = property.value.substr(0, comma);
    // The seven characters of ";base64" must end the header; a data: URI in any other encoding
    // gives no photo.
    if (header.size() < 7 || !sameAscii(header.substr(header.size() - 7), ";base64")) return {};
    return decodeBase64(property.value.substr(comma + 1));
  }
  std::string params(property.params);
  std::transform(params.begin(), params.end(), params.begin(), lowerAscii);
  if (params.find("encoding=b") == std::string::npos) return {};  // "b" and "base64"
  return decodeBase64(property.value);
}

uint32_t crc32Of(std::string_view text) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()),
                                     static_cast<uInt>(text.size())));
}

std::optional<std::string> readCard(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overloads do not throw. If the size cannot be read, file_size returns the
  // largest possible value, which is over the limit, so such a file is refused too.
  if (!std::filesystem::is_regular_file(path, error) ||
      std::filesystem::file_size(path, error) > kLargestCard)
    return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

void setContactsFolder(std::string hostPath) {
  folderSetting() = std::move(hostPath);
}

std::string contactsFolder() {
  if (!folderSetting().empty()) return folderSetting();
  return userFolder(UserFolder::Data) + "/orvane/contacts";
}

// The key for comparing names without regard to case. It works on whole code points, because
// toLower() could not change a character that is split into two UTF-16 units.
std::u32string foldedName(std::string_view name) {
  std::u32string folded;
  const std::u16string units = utf8ToUtf16(name);
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t point = units[i];
    if (point >= 0xD800 && point < 0xDC00 && i + 1 < units.size()) {
      // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The index
      // moves past the second unit here.
      point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    folded += toLower(point);
  }
  return folded;
}

// Goes through the unfolded lines once: everything before BEGIN:VCARD is skipped, and the
// properties are gathered until END or the end of the text, so a card without an END still counts.
// Of repeated properties, the last FN and UID win, every non-empty TEL is kept, and the first
// PHOTO that yields a picture stays.
std::optional<Contact> parseVCard(std::string_view text, std::string_view fileName) {
  Contact contact{.fileName = std::string(fileName)};
  std::optional<std::string> uid;
  bool inside = false;
  for (const std::string& line : unfoldedLines(text)) {
    const std::optional<Property> property = splitProperty(line);
    // Lines without a colon outside quotes, blank ones among them, are passed over without
    // spoiling the card.
    if (!property) continue;
    if (!inside) {
      inside = sameAscii(property->name, "BEGIN") && sameAscii(property->value, "VCARD");
      continue;
    }
    if (sameAscii(property->name, "END")) break;  // one contact a file: the first card
    if (sameAscii(property->name, "FN")) {
      contact.name = unescaped(property->value);
    } else if (sameAscii(property->name, "TEL")) {
      std::string_view number = property->value;
      // A number may be written as a URI; "tel:+1555" is kept as "+1555".
      if (startsWithAscii(number, "tel:")) number.remove_prefix(4);
      if (!number.empty()) contact.numbers.push_back(unescaped(number));
    } else if (sameAscii(property->name, "UID")) {
      uid = std::string(property->value);
    } else if (sameAscii(property->name, "PHOTO") && contact.photo.empty()) {
      contact.photo = photoOf(*property);
    }
  }
  // Without a card or a name there is no contact; a card without numbers or a photo is still
  // accepted.
  if (!inside || contact.name.empty()) return std::nullopt;
  // The id is computed, not stored, so it is the same each time the folder is read. With a UID it
  // survives renaming the file; without one it depends on the file name.
  contact.id = crc32Of(uid ? *uid : fileName);
  return contact;
}

std::vector<Contact> loadContacts() {
  std::vector<Contact> contacts;
  const std::filesystem::path folder = contactsFolder();
  for (const std::string& fileName : hostFolderEntries(folder)) {
    // The length is tested first because substr() with a start beyond the end would throw.
    if (fileName.size() < 4 || !sameAscii(std::string_view(fileName).substr(fileName.size() - 4), ".vcf"))
      continue;
    const std::optional<std::string> text = readCard(folder / fileName);
    if (!text) continue;
    if (std::optional<Contact> contact = parseVCard(*text, fileName)) contacts.push_back(std::move(*contact));
  }
  std::sort(contacts.begin(), contacts.end(), [](const Contact& a, const Contact& b) {
    const std::u32string left = foldedName(a.name), right = foldedName(b.name);
    // Equal names fall back to the file name, so the order does not depend on how the folder was
    // listed.
    return left != right ? left < right : a.fileName < b.fileName;
  });
  return contacts;
}

// Reads the whole folder again on each call, so changes to the files show at once, at the price of
// parsing every card. If two contacts share an id, the first in name order is returned.
std::optional<Contact> findContact(uint32_t id) {
  for (Contact& contact : loadContacts()) {
    // The list is a temporary of this loop, so the contact, photo included, can be moved out of
    // it.
    if (contact.id == id) return std::move(contact);
  }
  return std::nullopt;
}

}  // namespace orv::plat
