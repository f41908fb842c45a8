// The Today screen's window: its watermark and date, the items' layout and their refresh queries.
#include "platform/controls/today_screen.h"

#include <charconv>
#include <string>

#include "platform/clock/clock.h"
#include "platform/gfx/device_context.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"

namespace orv::plat {
namespace {

constexpr Color kWatermarkTop{198, 216, 242};
constexpr Color kWatermarkBottom{255, 255, 255};
constexpr Color kHeaderColor{0, 51, 153};
constexpr int kHeaderDips = 22;
// The Today screen asks its items again this often, so that a changed height takes effect.
constexpr uint32_t kRefreshTimer = 1;
constexpr uint32_t kRefreshMs = 2000;

constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Holds the screens that exist right now: the constructor adds itself and the destructor takes
// itself out, so the raw pointers here stay valid. of() searches this list to get from a window to
// its screen.
std::vector<TodayScreen*>& screens() {
  static std::vector<TodayScreen*> open;
  return open;
}

// Sakamoto's rule: 0 for Sunday.
int weekday(int year, int month, int day) {
  // The month's shift within the week, with the year taken to begin in March so that a leap day
  // comes last. For 1 March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5,
  // a Friday.
  static constexpr int kOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, whose leap day rule applies to them: 1
  // January 2024 is reckoned from 2023.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

std::u16string longDate(const LocalTime& time) {
  return utf8ToUtf16(std::string(kWeekdays[weekday(time.year, time.month, time.day)]) + ", " +
                     kMonths[time.month - 1] + " " + std::to_string(time.day) + ", " +
                     std::to_string(time.year));
}

// "R,G,B", each 0–255, blanks around the numbers allowed.
std::optional<Color> parseColor(std::string_view text) {
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // from_chars accepts no leading blanks, hence the skipping before it. On empty text, a
    // non-digit or an overflow it leaves parts[i] unset, so the error has to be tested before the
    // range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parts[i]);
    if (error != std::errc() || parts[i] < 0 || parts[i] > 255) return std::nullopt;
    text.remove_prefix(end - text.data());
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (i < 2) {
      if (text.empty() || text.front() != ',') return std::nullopt;
      text.remove_prefix(1);
    }
  }
  // Anything left after the third number spoils the whole value: "1, 2 ,3 " is a colour, "1,2,3,4"
  // is not.
  if (!text.empty()) return std::nullopt;
  return Color{static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
               static_cast<uint8_t>(parts[2])};
}

}  // namespace

Color TodayScreen::registryTextColor() {
  const auto value = readRegistryValue("HKEY_CURRENT_USER\\Software\\Orvane\\Today", "TextColor");
  // A missing value and one that does not parse both end up black.
  return value ? parseColor(*value).value_or(kBlack) : kBlack;
}

TodayScreen* TodayScreen::of(WindowId window) {
  if (window == kNoWindow) return nullptr;
  for (TodayScreen* screen : screens()) {
    // window_ keeps its id after the window has closed, so an equal id alone is not enough.
    if (screen->window_ == window && screen->exists()) return screen;
  }
  return nullptr;
}

TodayScreen::TodayScreen(WindowSystem& windows) : windows_(windows), textColor_(registryTextColor()) {
  screens().push_back(this);
}

TodayScreen::~TodayScreen() {
  // The window has this object as its procedure, so it must go before the object does. It may
  // already be gone when the user closed it.
  if (exists()) windows_.destroyWindow(window_);
  std::erase(screens(), this);
}

bool TodayScreen::open() {
  window_ = windows_.createWindow(this, {.title = u"Today"});
  if (window_ == kNoWindow) return false;
  windows_.setDoneButton(window_, DoneButton::None);
  // The timer message comes back through handle(), which then runs layoutItems().
  windows_.setTimer(window_, kRefreshTimer, kRefreshMs);
  return true;
}

bool TodayScreen::exists() const {
  return window_ != kNoWindow && windows_.exists(window_);
}

void TodayScreen::runUntilClosed() {
  // The loop ends through the quit message that handle() posts on Destroy. Without a window that
  // message would never come, so the loop is not entered at all.
  if (exists()) windows_.runLoop();
}

int TodayScreen::headerHeight() const {
  return windows_.metrics().dip(kHeaderDips);
}

// Rectangles here include their right and bottom pixels. With a header of 22 pixels and open items
// of 40 and 30, a new item 20 high gets top 92 and bottom 111.
Rect TodayScreen::nextItemRect(int height) const {
  int top = headerHeight();
  for (const Item& item : items_) {
    if (windows_.exists(item.window)) top += item.record.height;
  }
  return {0, top, windows_.clientRect(window_).right - 1, top + height - 1};
}

void TodayScreen::addItem(WindowId window, TodayItem& item) {
  // The record starts with height 0; the layout that follows at once asks the item for its real
  // height.
  items_.push_back({window, &item, {}});
  layoutItems();
}

void TodayScreen::layoutItems() {
  // Closed items go before the queries, because an item only has to outlive its window and its
  // pointer may be dead afterwards.
  std::erase_if(items_, [this](const Item& item) { return !windows_.exists(item.window); });
  // An item may close itself while it answers; the places come after every answer.
  for (size_t i = 0; i < items_.size(); ++i) items_[i].item->queryRefresh(items_[i].record);
  const int width = windows_.clientRect(window_).right;
  int top = headerHeight();
  for (const Item& item : items_) {
    // An item that closed itself during the queries takes up no room; its entry is removed by the
    // next layout.
    if (!windows_.exists(item.window)) continue;
    // A negative height from an item would pull the following items upwards over the earlier ones,
    // so it counts as 0.
    const int height = std::max(0, item.record.height);
    windows_.moveChild(item.window, {0, top, width - 1, top + height - 1});
    top += height;
  }
}

void TodayScreen::drawWatermark(DeviceContext& dc, const Rect& clientRect, WindowId window) const {
  // The window's client origin in the Today window's client pixels.
  const Point at = windows_.toScreen(window, {0, 0}), today = windows_.toScreen(window_, {0, 0});
  // Both points are in screen pixels, so their difference is the place of the window inside the
  // Today window, wherever that stands on the screen.
  const Point origin{at.x - today.x, at.y - today.y};
  // Restores the dc on return, so that the clip set below does not stay in force for the caller's
  // own drawing.
  DeviceContext::StateSaver saver(dc);
  dc.clipTo(clientRect);
  paintWatermark(dc, origin);
}

// The gradient over the Today window's whole client area, drawn shifted so that `origin` lands on 0, 0.
void TodayScreen::paintWatermark(DeviceContext& dc, Point origin) const {
  // The gradient always spans the full Today client area, or each item would show a complete
  // gradient of its own. For a client height of 320 and an item at y 62 it runs from -62 to 258,
  // so the item's row 0 gets the colour of row 62.
  const Rect client = windows_.clientRect(window_);
  dc.gradient(-origin.x, -origin.y, client.right - origin.x, client.bottom - origin.y, kWatermarkTop,
              kWatermarkBottom, false);
}

void TodayScreen::paint(DeviceContext& dc) const {
  // The watermark covers the whole client area, so the header band and the date have to be drawn
  // after it.
  paintWatermark(dc, {0, 0});
  const Rect client = windows_.clientRect(window_);
  const Rect header{0, 0, client.right - 1, headerHeight() - 1};
  dc.fillRect(header, kHeaderColor);
  const int fontHeight = windows_.metrics().dip(13);
  dc.setFont({.family = "Tahoma", .height = fontHeight, .weight = 700});
  dc.setTextColor(kWhite);
  dc.drawText(windows_.metrics().dip(4), (header.height() - fontHeight) / 2, longDate(localTime()), header);
}

bool TodayScreen::handle(Message& message) {
  switch (message.kind) {
    case MessageKind::Paint:
      paint(*message.dc);
      return true;
    case MessageKind::Timer:
      // Other timers are swallowed without effect; only the refresh timer lays the items out.
      if (message.timerId == kRefreshTimer) layoutItems();
      return true;
    case MessageKind::Destroy:
      windows_.postQuit(0);
      return true;
    default:
      return false;
  }
}

}  // namespace orv::plat
