// The contact store's vCards: properties, folding, escapes, photos, ids, the
// folder's order, answers naming numbers, and fitting pictures into boxes.
#include "platform/device/contacts.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "lib/system/contact_pictures.h"
#include "platform/controls/contact_picker.h"
#include "scratch_folder.h"

namespace orv {
namespace {

// Parses vCards from literals and from files in a scratch folder, looks up contacts and numbers
// among them, and fits picture sizes into boxes. crcOf computes the expected contact id with
// zlib's CRC-32, taken over the card's UID or, without one, over its file name. The folder tests
// write their cards first and then call loadContacts or findContact, which use the folder set by
// the fixture.
uint32_t crcOf(std::string_view text) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

TEST(VCard, ReadsNameNumbersUidAndPhotoOfBothVersions) {
  // The card combines a group prefix, escaped characters, a quoted parameter containing a comma, a
  // property name in lower case and a folded line. The name after END:VCARD must not replace the
  // first.
  const auto three = plat::parseVCard(
      "BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.FN:Carl\\, the \\;Smith\r\nTEL;TYPE=\"cell,voice\":555-1\r\n"
      "tel:555-2\r\nPHOTO;ENCODING=b;TYPE=JPEG:QUJ\r\n DRA==\r\nUID:abc\r\nEND:VCARD\r\nFN:After\r\n",
      "carl.vcf");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->name, "Carl, the ;Smith");
  EXPECT_EQ(three->numbers, (std::vector<std::string>{"555-1", "555-2"}));
  EXPECT_EQ(std::string(three->photo.begin(), three->photo.end()), "ABCD");  // folded base64 joined
  EXPECT_EQ(three->id, crcOf("abc"));

  const auto four = plat::parseVCard(
      "BEGIN:VCARD\nVERSION:4.0\nFN:Anna\nTEL;VALUE=uri:tel:+1-222\nPHOTO:data:image/"
      "png;base64,QUJD\nEND:VCARD\n",
      "anna.vcf");
  ASSERT_TRUE(four);
  // The number is given as a URI, and its "tel:" prefix is dropped.
  EXPECT_EQ(four->numbers, (std::vector<std::string>{"+1-222"}));
  EXPECT_EQ(std::string(four->photo.begin(), four->photo.end()), "ABC");
  EXPECT_EQ(four->id, crcOf("anna.vcf"));  // no UID: the file name with its extension
}

TEST(VCard, DamagedOrNamelessCardsAndUnreachablePhotosAreLeftOut) {
  EXPECT_FALSE(plat::parseVCard("garbage\n", "a.vcf"));
  EXPECT_FALSE(plat::parseVCard("BEGIN:VCARD\nTEL:1\nEND:VCARD\n", "a.vcf"));
  EXPECT_FALSE(plat::parseVCard("", "a.vcf"));
  // A photo given by a web address leaves the picture empty, but the contact is kept.
  const auto remote =
      plat::parseVCard("BEGIN:VCARD\nFN:A\nPHOTO:http://example.org/a.jpg\nEND:VCARD\n", "a.vcf");
  ASSERT_TRUE(remote);
  EXPECT_TRUE(remote->photo.empty());
}

class ContactFolder : public testing::Test {
 protected:
  void SetUp() override { plat::setContactsFolder(folder_.path()); }
  // The folder setting outlives the fixture object, so it is reset before the scratch folder goes
  // away.
  void TearDown() override { plat::setContactsFolder({}); }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the card is complete on disk
    // before it is loaded.
    std::ofstream(folder_.path() + "/" + name) << text;
  }
  test::ScratchFolder folder_{"contacts"};
};

TEST_F(ContactFolder, SortsByNameWithoutCaseThenByFileAndSkipsOtherFiles) {
  write("2.vcf", "BEGIN:VCARD\nFN:bob\nTEL:2\nEND:VCARD\n");
  write("1.VCF", "BEGIN:VCARD\nFN:Bob\nTEL:1\nEND:VCARD\n");
  write("a.vcf", "BEGIN:VCARD\nFN:Émile\nEND:VCARD\n");
  write("b.vcf", "BEGIN:VCARD\nFN:alice\nEND:VCARD\n");
  write("note.txt", "BEGIN:VCARD\nFN:Not a card\nEND:VCARD\n");
  write("broken.vcf", "\x01\x02");
  std::vector<std::string> order;
  for (const plat::Contact& contact : plat::loadContacts())
    order.push_back(contact.name + "/" + contact.fileName);
  // "Bob" and "bob" are equal without case, so the file names decide. The extension matches in
  // capitals too, while note.txt is skipped despite its valid card.
  EXPECT_EQ(order, (std::vector<std::string>{"alice/b.vcf", "Bob/1.VCF", "bob/2.vcf", "Émile/a.vcf"}));
  EXPECT_EQ(plat::findContact(crcOf("2.vcf"))->name, "bob");
  EXPECT_FALSE(plat::findContact(crcOf("none.vcf")));
}

TEST_F(ContactFolder, AnswersNameANumberByNameAndIndex) {
  write("a.vcf", "BEGIN:VCARD\nFN:Ann Lee\nTEL:10\nTEL:11\nEND:VCARD\n");
  write("b.vcf", "BEGIN:VCARD\nFN:A/B\nTEL:20\nEND:VCARD\n");
  write("c.vcf", "BEGIN:VCARD\nFN:Nobody\nEND:VCARD\n");
  const auto contacts = plat::loadContacts();
  struct Case {
    const char* word;
    const char* number;  // null: none
  };
  // Indexes count from 0, so "/1" is the second number and "/2" is out of range; without an index
  // the first number is taken. "a/b" matches a whole name although it contains a slash.
  const Case cases[] = {{"ann lee", "10"},      {"ANN LEE/1", "11"},   {"Ann Lee/2", nullptr},
                        {"Ann Lee/x", nullptr}, {"Ann Lee/", nullptr}, {"a/b", "20"},
                        {"cancel", nullptr},    {"Nobody", nullptr},   {"Carl", nullptr}};
  for (const Case& c : cases) {
    const auto picked = plat::numberNamedBy(c.word, contacts);
    EXPECT_EQ(picked ? picked->number : "(none)", c.number ? c.number : "(none)") << c.word;
  }
}

TEST(ContactPicture, FitsTheBoxKeepingTheProportion) {
  struct Case {
    plat::Size image, box, fitted;
  };
  // The smaller of the two ratios applies, and it may enlarge: 10x10 in 96x48 grows by 4.8 to
  // 48x48. Fractions are dropped, so 3x1 at width 2 gets height 0, and an image without width
  // gives an empty size.
  const Case cases[] = {
      {{40, 20}, {80, 80}, {80, 40}}, {{20, 40}, {80, 80}, {40, 80}}, {{640, 480}, {32, 32}, {32, 24}},
      {{10, 10}, {96, 48}, {48, 48}}, {{3, 1}, {2, 100}, {2, 0}},     {{0, 10}, {10, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lib::system::FitPicture(c.image, c.box), c.fitted) << c.image.width << "x" << c.image.height;
  }
}

}  // namespace
}  // namespace orv
