// The file dialogs and the contact picker on a screen: walking folders, types,
// typing a name, searching, choosing by the pen and keys, cancelling; the camera dialog; and filters.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/controls/camera_dialog.h"
#include "platform/controls/contact_picker.h"
#include "platform/controls/file_dialog.h"
#include "platform/display/display.h"
#include "platform/fs/device_path.h"
#include "platform/wm/window_system.h"
#include "tests/unit/scratch_folder.h"

namespace orv::plat {
namespace {

// A desktop-like display that plays queued input and gives up (quits) when it runs out.
class QueuedScreen final : public Display {
 public:
  std::deque<InputEvent> input;
  bool ranOut = false;

  void present(const Bitmap&) override {}
  std::optional<InputEvent> nextEvent(int) override {
    if (input.empty()) {
      ranOut = true;
      return InputEvent{.kind = InputEvent::Kind::Quit};
    }
    InputEvent event = std::move(input.front());
    input.pop_front();
    return event;
  }
  uint64_t now() const override { return 0; }
  bool headless() const override { return false; }
};

// The dialog fills the work area, 26..319 at 96 dpi: rows of 16 pixels from 73, OK at 111..170 and
// Cancel at 175..235 across 294..315, the top line at 50..67.
constexpr Point kOk{140, 304};
constexpr Point kTopLine{120, 58};
Point row(int index) {
  return {60, 81 + 16 * index};
}

class DialogWindows : public testing::Test {
 protected:
  DialogWindows() {
    auto display = std::make_unique<QueuedScreen>();
    screen = display.get();
    system.start(std::move(display), ScreenMetrics::forScreen({240, 320}, 96));
    setDeviceRoot(folder.path());
    std::filesystem::create_directory(folder.path() + "/sub");
    for (const char* name : {"a.txt", "c.log", "d.TXT", "sub/b.txt"})
      std::ofstream(folder.path() + "/" + name);
  }
  ~DialogWindows() override { setDeviceRoot("/"); }

  void tap(Point point, int times = 1) {
    for (int i = 0; i < times; ++i) {
      screen->input.push_back({.kind = InputEvent::Kind::PenDown, .point = point});
      screen->input.push_back({.kind = InputEvent::Kind::PenUp, .point = point});
    }
  }
  void type(std::u16string text) { screen->input.push_back({.kind = InputEvent::Kind::Text, .text = text}); }
  void key(int code) { screen->input.push_back({.kind = InputEvent::Kind::Key, .key = code}); }

  std::optional<std::string> open(FileDialogKind kind, std::string name = {}) {
    auto path = runFileDialog(system, {.kind = kind,
                                       .title = "Pick",
                                       .types = parseFileFilter("Text|*.txt|All files|*.*"),
                                       .folder = "\\",
                                       .fileName = std::move(name)});
    EXPECT_FALSE(screen->ranOut);
    return path;
  }

  test::ScratchFolder folder{"dialogs"};
  WindowSystem system;
  QueuedScreen* screen = nullptr;
};

TEST_F(DialogWindows, OpenWalksIntoAFolderAndChoosesAFileByTappingItTwice) {
  tap(row(0), 2);  // [sub]
  tap(row(1), 2);  // b.txt, below ".."
  EXPECT_EQ(open(FileDialogKind::Open), "\\sub\\b.txt");
}

TEST_F(DialogWindows, TheTypeListAndTheParentFolder) {
  tap(kTopLine);   // All files: [sub], a.txt, c.log, d.TXT
  tap(row(2), 2);  // c.log
  EXPECT_EQ(open(FileDialogKind::Open), "\\c.log");
  tap(row(0), 2);  // [sub]
  tap(row(0), 2);  // ..
  tap(row(2), 2);  // d.TXT: Text allows it without regard to case
  EXPECT_EQ(open(FileDialogKind::Open), "\\d.TXT");
}

TEST_F(DialogWindows, SaveTakesTheTypedNameInTheShownFolder) {
  tap(row(0), 2);  // [sub]
  key(0x08);       // back: the first name loses its last letter
  type(u"s.txt");
  tap(kOk);
  EXPECT_EQ(open(FileDialogKind::Save, "note"), "\\sub\\nots.txt");
}

TEST_F(DialogWindows, EscapeOrOkWithNothingChosenAndTooLongPaths) {
  key(0x1B);
  EXPECT_EQ(open(FileDialogKind::Open), std::nullopt);
  tap(kOk);  // nothing selected: the dialog stays
  key(0x1B);
  EXPECT_EQ(open(FileDialogKind::Open), std::nullopt);
  type(std::u16string(300, u'x'));
  tap(kOk);  // a path past the buffer: the dialog stays
  key(0x1B);
  EXPECT_EQ(open(FileDialogKind::Save), std::nullopt);
}

TEST_F(DialogWindows, ThePickerSearchesAndChoosesANumberWithTheKeys) {
  setContactsFolder(folder.path() + "/contacts");
  std::filesystem::create_directory(folder.path() + "/contacts");
  std::ofstream(folder.path() + "/contacts/a.vcf") << "BEGIN:VCARD\nFN:Ann\nTEL:1\nTEL:2\nEND:VCARD\n";
  std::ofstream(folder.path() + "/contacts/b.vcf") << "BEGIN:VCARD\nFN:Bob\nTEL:3\nEND:VCARD\n";
  type(u"bo");
  key(0x28);  // down: the first row, Bob: 3
  key(0x0D);
  auto picked = pickContactNumber(system);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->contact.name + ": " + picked->number, "Bob: 3");
  tap(row(1), 2);  // Ann: 2
  picked = pickContactNumber(system);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->number, "2");
  key(0x1B);
  EXPECT_FALSE(pickContactNumber(system));
  EXPECT_FALSE(screen->ranOut);
  setContactsFolder({});
}

// The camera dialog: Capture at 92..161 and Cancel at 166..235 across 294..315.
TEST_F(DialogWindows, TheCameraDialogTakesAStillFromTheTestSourceOrCancels) {
  setCameraSource(CameraSource::Test);
  const std::string file = folder.path() + "/still.jpg";
  tap({140, 304});
  EXPECT_TRUE(runCameraDialog(system, u"Camera", {.width = 64, .height = 48, .hostPath = file}));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  key(0x1B);
  EXPECT_FALSE(runCameraDialog(system, u"Camera", {.hostPath = folder.path() + "/none.jpg"}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/none.jpg"));
  EXPECT_FALSE(screen->ranOut);
  setCameraSource(CameraSource::Device);
}

TEST(FileFilter, PairsOfLabelsAndMasks) {
  const auto types = parseFileFilter("Text|*.txt;*.log|Odd|*.*|Dangling");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].label, "Text");
  EXPECT_EQ(types[0].masks, (std::vector<std::string>{"*.txt", "*.log"}));
  EXPECT_EQ(types[1].masks, (std::vector<std::string>{"*.*"}));
  EXPECT_TRUE(parseFileFilter("").empty());
  EXPECT_TRUE(parseFileFilter("No masks|").empty());
}

}  // namespace
}  // namespace orv::plat
