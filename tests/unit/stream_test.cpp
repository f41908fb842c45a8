// Byte streams and their text layer: line reading, encodings, appending, growth.
#include <gtest/gtest.h>

#include "tests/unit/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "lib/stream/file_stream.h"
#include "lib/stream/memory_stream.h"
#include "lib/stream/text_layer.h"
#include "runtime/interpreter.h"

namespace orv::lib {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives each test a fresh folder, one file path in it and an interpreter whose error record the
// stream reads report to. Members are destroyed in reverse order, so the interpreter goes before
// the scratch folder does.
class StreamTest : public testing::Test {
 protected:
  orv::test::ScratchFolder scratch_{"stream"};
  void SetUp() override {
    folder_ = scratch_.path();
    ASSERT_FALSE(folder_.empty());
    path_ = folder_ + "/text.txt";
  }

  void putFile(const Bytes& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a test opens it.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  Bytes fileBytes() {
    std::ifstream in(path_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // A file stream owned by the interpreter's collector.
  FileStream* openStream(plat::Access access, plat::Disposition disposition) {
    return new FileStream(&interpreter_, plat::File::open(path_, access, plat::Share::None, disposition));
  }

  rt::Interpreter interpreter_;
  std::string folder_;
  std::string path_;
};

// Every line up to none.
std::vector<std::u16string> allLines(Stream& stream) {
  std::vector<std::u16string> lines;
  while (auto line = ReadLine(stream)) {
    lines.push_back(*line);
    // Stops after 11 lines, more than a case here expects, so an endless reader fails the
    // comparison instead of hanging the run.
    if (lines.size() > 10) break;  // a reader that never ends
  }
  return lines;
}

TEST_F(StreamTest, ReadLineSplitsLinesAndDetectsTheEncoding) {
  struct Case {
    const char* name;
    Bytes bytes;
    int codePage;  // 0: no SetEncoding
    std::vector<std::u16string> lines;
    // A buffered stream pads the file with zero bytes, which can complete a last unit.
    std::optional<std::vector<std::u16string>> paddedLines = {};
  };
  // The end of the file closes a last line even if it is empty: a final CR LF adds u"", and an
  // empty file is one empty line. CR LF is one line end, CR CR two. With no mark and no code page,
  // bytes pair up low byte first, so 'a' 'b' (0x61 0x62) becomes U+6261. In the padded results a
  // zero byte completes the lone 'b' to a whole unit.
  const Case cases[] = {
      {"marked, no final end", {0xFF, 0xFE, 'a', 0, 'b', 0, 13, 0, 10, 0, 'c', 0}, 0, {u"ab", u"c"}},
      {"marked, final CR LF", {0xFF, 0xFE, 'a', 0, 13, 0, 10, 0, 'c', 0, 13, 0, 10, 0}, 0, {u"a", u"c", u""}},
      {"CR CR", {0xFF, 0xFE, 'a', 0, 13, 0, 13, 0, 'b', 0}, 0, {u"a", u"", u"b"}},
      {"lone LF and LF LF", {0xFF, 0xFE, 'a', 0, 10, 0, 10, 0, 'b', 0}, 0, {u"a", u"", u"b"}},
      {"empty file", {}, 0, {u""}},
      {"8-bit without SetEncoding", {'a', 'b', 'c', 'd'}, 0, {u"\u6261\u6463"}},
      {"second byte 0 despite 1252", {'a', 0, 'b', 0}, 1252, {u"ab"}},
      {"1252", {'c', 'a', 'f', 0xE9, 13, 10, 0x80}, 1252, {u"caf\u00e9", u"\u20ac"}},
      {"1252 byte without a unit ends the text", {'a', 0x81, 'b'}, 1252, {u"a"}},
      {"mark overrides 1252", {0xFF, 0xFE, 0xE9, 0}, 1252, {u"\u00e9"}},
      {"UTF-8 mark is three 1252 characters", {0xEF, 0xBB, 0xBF, 'a'}, 1252, {u"\u00ef\u00bb\u00bfa"}},
      {"1201 marked", {0xFE, 0xFF, 0, 'a', 0, 13, 0, 10, 0x20, 0xAC}, 0, {u"a", u"\u20ac"}},
      {"1201 guessed", {0, 'a', 0, 'b'}, 0, {u"ab"}},
      {"odd last byte", {0xFF, 0xFE, 'a', 0, 'b'}, 0, {u"a"}, {{u"ab"}}},
      {"one byte, UTF-16", {'a'}, 0, {u""}, {{u"a"}}},
      {"one byte, 1252", {'a'}, 1252, {u"a"}},
      {"UTF-8 multi-byte characters",
       {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 13, 10, 0xF0, 0x9F, 0x98, 0x80, 'z'}, 65001,
       {u"a\u00e9\u20ac", u"\U0001F600z"}},
      {"UTF-8 mark skipped under 65001", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}, 65001, {u"a\u00e9"}},
      {"UTF-8 broken sequences", {0xE9, 'a', 0xC3, 13, 10, 0x80, 'b'}, 65001, {u"\uFFFDa\uFFFD", u"\uFFFDb"}},
  };
  // Each stream kind delivers the same bytes, so each reads the same lines.
  struct Kind {
    const char* name;
    bool padded;
    std::function<Stream*(const Bytes&)> make;
  };
  const Kind kinds[] = {
      {"unbuffered file", false,
       [&](const Bytes& bytes) {
         putFile(bytes);
         return openStream(plat::Access::Read, plat::Disposition::OpenExisting);
       }},
      {"cached file", false,
       [&](const Bytes& bytes) {
         putFile(bytes);
         FileStream* stream = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
         stream->cacheReads(3);  // refills mid-line and mid-unit
         return stream;
       }},
      {"buffered file", true,
       [&](const Bytes& bytes) {
         putFile(bytes);
         FileStream* stream = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
         stream->useReadAhead(3);  // smaller than most cases, so refills happen mid-line
         return stream;
       }},
      {"memory", false,
       [&](const Bytes& bytes) {
         auto* stream = new MemoryStream(&interpreter_);
         // Write leaves the position behind the last byte and nothing seeks back, so the expected
         // lines also require the first ReadLine to find the start of the text itself.
         stream->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
         return stream;
       }},
  };
  for (const Kind& kind : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
      Stream* stream = kind.make(c.bytes);
      // The code page is set before the first line is read; a UTF-16 mark in the bytes still wins
      // over it.
      if (c.codePage) SetEncoding(*stream, c.codePage);
      EXPECT_EQ(allLines(*stream), kind.padded && c.paddedLines ? *c.paddedLines : c.lines);
      // allLines already ran into the end once; asking again must give none again, not another
      // empty line.
      EXPECT_EQ(ReadLine(*stream), std::nullopt);
      EXPECT_TRUE(interpreter_.errorRecord.ok());  // the end of a file is not an error
      stream->Close();                             // releases the file for the next case
    }
  }
}

TEST_F(StreamTest, ReadLineClearsOnlyWhatTheEndLeaves) {
  putFile({0xFF, 0xFE, 'a', 0, 13, 0, 10, 0});
  FileStream* stream = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
  // An unrelated error is planted first, to tell a read that leaves the record alone from one that
  // clears it.
  rt::ReportError(interpreter_, rt::ErrorCode::errNumberExpected);
  EXPECT_EQ(ReadLine(*stream), u"a");
  EXPECT_EQ(interpreter_.errorRecord.code,
            rt::ErrorCode::errNumberExpected);  // a line read without reaching the end
  // The text after the final CR LF is empty, so this read reaches the end. Clearing the record
  // there removes the older error too.
  EXPECT_EQ(ReadLine(*stream), u"");
  EXPECT_TRUE(interpreter_.errorRecord.ok());
}

TEST_F(StreamTest, UnbufferedReadsReportTheEndBufferedOnesPadWithZeros) {
  putFile({'a', 'b', 'c', 'd', 'e', 'f'});
  FileStream* plain = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
  uint8_t bytes[8] = {};
  // Getting 6 of 8 bytes is a short read, not an error; only the next read, which gets nothing,
  // sets errFileRead.
  EXPECT_EQ(plain->Read(bytes, 8), 6);
  EXPECT_TRUE(interpreter_.errorRecord.ok());
  EXPECT_EQ(plain->Read(bytes, 8), 0);
  EXPECT_EQ(interpreter_.errorRecord.code, rt::ErrorCode::errFileRead);
  interpreter_.errorRecord.clear();
  plain->Close();

  // With no interpreter the collector does not own this stream, so OwnedStream holds it.
  OwnedStream<FileStream> buffered(new FileStream(
      nullptr,
      plat::File::open(path_, plat::Access::Read, plat::Share::None, plat::Disposition::OpenExisting)));
  buffered->useReadAhead(65536);
  EXPECT_EQ(buffered->readAheadCapacity(), 65536);
  EXPECT_EQ(buffered->Read(bytes, 2), 2);
  // The first read could buffer all six bytes. After the seek to 4 only 'e' and 'f' remain in the
  // file, and the other two bytes asked for come back as zeros.
  buffered->Seek(4);  // the buffered bytes are dropped, not read on
  EXPECT_EQ(buffered->Read(bytes, 4), 4);
  EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{'e', 'f', 0, 0}));
  // Past the end a buffered read still returns the full count, so a caller cannot recognise the
  // end by it.
  EXPECT_EQ(buffered->Read(bytes, 8), 8);
  EXPECT_EQ(Bytes(bytes, bytes + 8), Bytes(8, 0));
  // Still the target of the last Seek: the two buffered reads since then did not advance it.
  EXPECT_EQ(buffered->position, 4);
  EXPECT_EQ(buffered->Size(), 6);
}

// The cache hands out what reads of the file itself give: short reads at the
// end, errFileRead once nothing is left, bytes appended later, and nothing of
// a buffer that a seek or a close dropped.
TEST_F(StreamTest, CachedReadsDeliverWhatUnbufferedReadsDo) {
  putFile({'a', 'b', 'c', 'd', 'e', 'f', 'g'});
  FileStream* cached = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
  // Seven bytes with a cache of 4 make the fills "abcd" and "efg", so the second read of 3 takes
  // 'd' from one and 'e', 'f' from the other.
  cached->cacheReads(4);
  uint8_t bytes[8] = {};
  EXPECT_EQ(cached->Read(bytes, 3), 3);
  EXPECT_EQ(cached->Read(bytes, 3), 3);  // the rest of one fill, then the next
  EXPECT_EQ(Bytes(bytes, bytes + 3), (Bytes{'d', 'e', 'f'}));
  EXPECT_EQ(cached->Read(bytes, 3), 1);
  EXPECT_TRUE(interpreter_.errorRecord.ok());
  EXPECT_EQ(cached->Read(bytes, 3), 0);
  EXPECT_EQ(interpreter_.errorRecord.code, rt::ErrorCode::errFileRead);
  interpreter_.errorRecord.clear();

  // The file grows while the stream stands at its end. The cache must ask the file again rather
  // than remember that nothing was left.
  std::ofstream(path_, std::ios::binary | std::ios::app) << "hi";
  EXPECT_EQ(cached->Read(bytes, 8), 2);
  EXPECT_EQ(Bytes(bytes, bytes + 2), (Bytes{'h', 'i'}));

  cached->Seek(1);
  EXPECT_EQ(cached->Read(bytes, 2), 2);
  // The next unread byte is 'd' at offset 3, so getting 'f' shows that the seek was not answered
  // from the old place in the cache.
  cached->Seek(5);
  EXPECT_EQ(cached->Read(bytes, 1), 1);
  EXPECT_EQ(bytes[0], 'f');
  cached->SeekEnd();
  EXPECT_EQ(cached->Read(bytes, 1), 0);
  // The empty read above set errFileRead; the record is emptied so that it does not carry over.
  interpreter_.errorRecord.clear();
  cached->Seek(0);
  EXPECT_EQ(cached->Read(bytes, 1), 1);
  // Only one byte was taken since the seek, so the cache can still hold more. Close has to drop
  // those bytes too, or the next read would deliver them.
  cached->Close();
  EXPECT_EQ(cached->Read(bytes, 1), 0);
  interpreter_.errorRecord.clear();
}

TEST_F(StreamTest, AppendLineWritesTheMarkOnceAndAlwaysUtf16) {
  FileStream* stream = openStream(plat::Access::ReadWrite, plat::Disposition::CreateAlways);
  SetEncoding(*stream, 1252);  // reading only
  AppendLine(*stream, u"h\u00e9");
  // The file is read while the stream is still open, so the line must have reached it without
  // waiting for Close. The é is stored as the unit E9 00, not as the single 1252 byte.
  EXPECT_EQ(fileBytes(), (Bytes{0xFF, 0xFE, 'h', 0, 0xE9, 0, 13, 0, 10, 0}));
  AppendLine(*stream, u"\u20ac");
  EXPECT_EQ(fileBytes(), (Bytes{0xFF, 0xFE, 'h', 0, 0xE9, 0, 13, 0, 10, 0, 0xAC, 0x20, 13, 0, 10, 0}));
  // Offset 2 is just behind the mark. WriteText replaces the 'h' in place and adds neither a mark
  // nor a line end, so the size stays at 2 + 8 + 6 = 16 bytes.
  stream->Seek(2);
  WriteText(*stream, u"H");
  EXPECT_EQ(fileBytes().size(), 16u);
  EXPECT_EQ(fileBytes()[2], 'H');
  stream->Close();

  FileStream* reader = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
  EXPECT_EQ(allLines(*reader), (std::vector<std::u16string>{u"H\u00e9", u"\u20ac", u""}));
}

TEST_F(StreamTest, ClosedAndUnopenedFilesActEmptyAndUnwritable) {
  // No file exists yet and OpenExisting does not create one, but the stream object is still
  // usable: writes vanish and reading gives the single empty line of an empty file.
  FileStream* missing = openStream(plat::Access::Read, plat::Disposition::OpenExisting);
  AppendLine(*missing, u"lost");
  EXPECT_EQ(missing->Size(), 0);
  EXPECT_EQ(allLines(*missing), std::vector<std::u16string>{u""});
  EXPECT_FALSE(std::filesystem::exists(path_));

  FileStream* closed = openStream(plat::Access::ReadWrite, plat::Disposition::CreateAlways);
  closed->Close();
  AppendLine(*closed, u"lost");
  EXPECT_TRUE(fileBytes().empty());
  // Reading to the end clears the record, so after allLines above this check mainly covers the
  // append to the closed stream.
  EXPECT_TRUE(interpreter_.errorRecord.ok());
}

TEST(MemoryStream, GrowsInWholeSteps) {
  OwnedStream<MemoryStream> stream(new MemoryStream);
  EXPECT_EQ(stream->capacity(), 0);
  const Bytes bytes(5000, 7);
  stream->Write(bytes.data(), 5000);
  // Capacity grows in steps of 4096: 5000 bytes need two steps, 8192. One byte written at offset
  // 8192 needs 8193, hence three steps, 12288.
  EXPECT_EQ(stream->capacity(), 8192);
  EXPECT_EQ(stream->size, 5000);
  stream->Seek(8192);
  stream->Write(bytes.data(), 1);
  EXPECT_EQ(stream->capacity(), 12288);
  EXPECT_EQ(stream->size, 8193);
}

TEST(MemoryStream, ReadsWritesAndHandsOverItsBytes) {
  OwnedStream<MemoryStream> stream(new MemoryStream);
  stream->Write("abcdef", 6);
  stream->Seek(2);
  stream->Write("XY", 2);
  EXPECT_EQ(stream->size, 6);  // overwriting does not lengthen
  char out[8] = {};
  // Reads and writes share one position: writing "XY" at 2 left it at 4, so two bytes remain.
  EXPECT_EQ(stream->Read(out, 8), 2);
  EXPECT_STREQ(out, "ef");
  EXPECT_EQ(stream->Read(out, 8), 0);
  // A negative position is accepted, but reads there give nothing and writes are dropped.
  stream->Seek(-1);
  EXPECT_EQ(stream->Read(out, 8), 0);
  stream->Write("z", 1);  // nothing lands before the array
  // The size is 6, so writing at 8 leaves offsets 6 and 7 to be filled with zeros.
  stream->Seek(8);
  stream->Write("!", 1);  // the gap reads as zeros
  // Data() empties the stream as it returns the bytes, so the size and capacity checks must come
  // after it.
  EXPECT_EQ(stream->Data(), (Bytes{'a', 'b', 'X', 'Y', 'e', 'f', 0, 0, '!'}));
  EXPECT_EQ(stream->size, 0);  // the bytes went to the caller
  EXPECT_EQ(stream->capacity(), 0);
  stream->Write("q", 1);
  // Close discards the 'q' just written, which is why Data() then returns nothing.
  stream->Close();
  EXPECT_EQ(stream->Read(out, 8), 0);
  EXPECT_EQ(stream->Data(), Bytes{});
}

TEST(Stream, OnlyStreamsMadeWithAnInterpreterAreCollected) {
  rt::Interpreter interpreter;
  // Counts are compared with this starting value, so objects the interpreter makes for itself do
  // not matter.
  const int32_t before = interpreter.collector.objectCount;
  // The pointer is not kept: a stream made with an interpreter registers with its collector, which
  // then owns it.
  new MemoryStream(&interpreter);
  EXPECT_EQ(interpreter.collector.objectCount, before + 1);
  OwnedStream<MemoryStream> internal(new MemoryStream);
  EXPECT_EQ(interpreter.collector.objectCount, before + 1);
}

}  // namespace
}  // namespace orv::lib
