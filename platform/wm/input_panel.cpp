// The input panel's soft keyboard: one table of rows, laid out in equal columns.
#include "platform/wm/input_panel.h"

#include <string_view>

namespace orv::plat {
namespace {

using Action = PanelKey::Action;

// Describes the soft keyboard as rows of keys with widths in columns and turns that table into
// rectangles for a given panel. layoutPanelKeys walks the table in order, so a key's index in the
// result is fixed by its place in the table and stays the same for every panel size. The drawing
// and the hit test call it separately and rely on that.
struct KeyDefinition {
  Action action;
  char16_t unit = 0;
  char16_t shifted = 0;
  int columns = 1;
};

constexpr KeyDefinition type(char16_t unit, char16_t shifted) {
  return {Action::Type, unit, shifted, 1};
}

// Five rows of twelve columns at most; the space bar is six columns wide.
const std::vector<std::vector<KeyDefinition>>& rows() {
  // clang-format off
  static const std::vector<std::vector<KeyDefinition>> table = {
      {type(u'1', u'!'), type(u'2', u'@'), type(u'3', u'#'), type(u'4', u'$'), type(u'5', u'%'),
       type(u'6', u'^'), type(u'7', u'&'), type(u'8', u'*'), type(u'9', u'('), type(u'0', u')'),
       type(u'-', u'_'), type(u'=', u'+')},
      {type(u'q', u'Q'), type(u'w', u'W'), type(u'e', u'E'), type(u'r', u'R'), type(u't', u'T'),
       type(u'y', u'Y'), type(u'u', u'U'), type(u'i', u'I'), type(u'o', u'O'), type(u'p', u'P'),
       {Action::Back, 0, 0, 2}},
      {type(u'a', u'A'), type(u's', u'S'), type(u'd', u'D'), type(u'f', u'F'), type(u'g', u'G'),
       type(u'h', u'H'), type(u'j', u'J'), type(u'k', u'K'), type(u'l', u'L'), type(u';', u':'),
       {Action::Return, 0, 0, 2}},
      {{Action::Shift, 0, 0, 2}, type(u'z', u'Z'), type(u'x', u'X'), type(u'c', u'C'), type(u'v', u'V'),
       type(u'b', u'B'), type(u'n', u'N'), type(u'm', u'M'), type(u',', u'<'), type(u'.', u'>'),
       type(u'/', u'?')},
      {type(u'`', u'~'), type(u'[', u'{'), type(u']', u'}'), {Action::Type, u' ', u' ', 6}, type(u'\\', u'|'),
       type(u'\'', u'"')},
  };
  // clang-format on
  return table;
}

// The width every row is measured against. A row with more columns would start left of the panel.
constexpr int kColumns = 12;

}  // namespace

std::u16string PanelKey::label(bool shift) const {
  switch (action) {
    case Action::Shift:
      return u"Shift";
    case Action::Back:
      return u"Back";
    case Action::Return:
      return u"Enter";
    case Action::Type:
      break;
  }
  // The space bar is named, since its own character would leave the key blank.
  if (unit == u' ') return u"space";
  return std::u16string(1, shift ? shifted : unit);
}

std::vector<PanelKey> layoutPanelKeys(const Rect& panel) {
  std::vector<PanelKey> keys;
  const int count = static_cast<int>(rows().size());
  for (int row = 0; row < count; ++row) {
    int columns = 0;
    for (const KeyDefinition& definition : rows()[row]) columns += definition.columns;
    // Multiplying before dividing spreads the rounding and leaves no gap between rows: a height of
    // 82 puts the five tops at 0, 16, 32, 49 and 65, and the last row ends at 81.
    const int top = panel.top + panel.height() * row / count;
    const int bottom = panel.top + panel.height() * (row + 1) / count - 1;
    // Shorter rows are centred: they start half a column in per missing column.
    int halfColumn = kColumns - columns;
    for (const KeyDefinition& definition : rows()[row]) {
      const int left = panel.left + panel.width() * halfColumn / (2 * kColumns);
      // Positions count half columns, so a key moves on by twice its width.
      halfColumn += 2 * definition.columns;
      const int right = panel.left + panel.width() * halfColumn / (2 * kColumns) - 1;
      // Each key is drawn in by a pixel on all sides. The two-pixel gaps between neighbours belong
      // to no key, and a press there does nothing.
      keys.push_back(
          {definition.action, definition.unit, definition.shifted, {left + 1, top + 1, right - 1, bottom - 1}});
    }
  }
  return keys;
}

}  // namespace orv::plat
