// The script binding of charts: one view property per engine input, read afresh at every paint.
#include "views/chart_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "runtime/table.h"
#include "runtime/text_form.h"
#include "views/property.h"

namespace orv::views {

namespace {

// Counts beyond this are held to it, so that a stray number cannot keep a paint busy for hours.
constexpr int kMaxCount = 1 << 20;

// The order must match ChartKind, because kindOf turns the position of a name straight into the
// enumerator.
constexpr std::array<std::u16string_view, 7> kKindNames = {u"bars",     u"lines",   u"markedLines",  u"pie",
                                                           u"xyPoints", u"xyLines", u"xyMarkedLines"};

// Accepts an exact name or a number from 0 to 6 with its fraction cut off, so 3.7 means Pie. Other
// values, NaN among them since it fails both comparisons, give Bars.
ChartKind kindOf(const rt::Value& value) {
  if (value.isStr()) {
    const auto found = std::find(kKindNames.begin(), kKindNames.end(), value.str->view());
    if (found != kKindNames.end()) return static_cast<ChartKind>(found - kKindNames.begin());
  }
  if (value.isNum()) {
    const double whole = std::trunc(value.num);
    if (whole >= 0 && whole <= 6) return static_cast<ChartKind>(static_cast<int>(whole));
  }
  return ChartKind::Bars;
}

// Null becomes the empty text, which ChartInputs takes as no title or an unnamed series.
std::u16string textOf(const rt::Value& value) {
  std::u16string text;
  if (!value.isNull()) rt::AppendText(text, value, rt::Quoted::No);
  return text;
}

rt::Value at(rt::ScriptTable* table, int key) {
  return rt::TableGet(table, rt::makeNum(key));
}

// The entries at keys 0, 1, 2 … up to the first missing one.
template <typename Visit>
void walkList(rt::ScriptTable* table, Visit visit) {
  if (!table) return;
  // A gap ends the list: with keys 0, 1 and 3, only the first two entries are visited.
  for (int key = 0;; ++key) {
    const rt::Value value = at(table, key);
    if (value.isNull()) return;
    visit(value);
  }
}

// An entry without a table of values yields a blank record, without even its name. It still takes
// its place in the records, so the ones after it keep their index.
ChartRecord recordOf(rt::Interpreter& in, const rt::Value& entry) {
  ChartRecord record;
  if (!entry.isTable()) return record;
  const rt::Value values = rt::FindMember(in, entry.table, "values");
  if (!values.isTable()) return record;
  record.name = textOf(rt::FindMember(in, entry.table, "name"));
  // A value that is no number counts as 0 rather than being skipped, which keeps later values in
  // their column.
  walkList(values.table, [&](const rt::Value& v) { record.values.push_back(v.isNum() ? v.num : 0); });
  return record;
}

// Negative numbers are raised to 0, so a count from the script cannot be mistaken for the -1 that
// refill passes as its mark for a missing one.
int countOf(rt::Interpreter& in, rt::ScriptTable* table, const char* name, int fallback) {
  const rt::Value value = Property(in, table, name);
  if (!value.isNum()) return fallback;
  if (std::isnan(value.num)) return 0;  // no count at all, and no number to convert
  return static_cast<int>(std::clamp(std::trunc(value.num), 0.0, static_cast<double>(kMaxCount)));
}

}  // namespace

void TChart::refill() {
  ChartInputs& inputs = engine_.inputs;
  // Starting from fresh defaults keeps records and names of the previous paint from piling up,
  // since both lists are filled by appending.
  inputs = ChartInputs{};
  rt::Interpreter& in = interpreter_;
  inputs.kind = kindOf(Property(in, table_, "kind"));
  inputs.title = textOf(Property(in, table_, "title"));
  inputs.xTitle = textOf(Property(in, table_, "xTitle"));
  inputs.yTitle = textOf(Property(in, table_, "yTitle"));
  const struct {
    const char* name;
    bool ChartInputs::*flag;
  } flags[] = {{"legend", &ChartInputs::legend},
               {"xLabels", &ChartInputs::xLabels},
               {"yLabels", &ChartInputs::yLabels},
               {"verticalGrid", &ChartInputs::verticalGrid},
               {"horizontalGrid", &ChartInputs::horizontalGrid},
               {"zeroBased", &ChartInputs::zeroBased}};
  // A flag the view does not set keeps the default from ChartInputs, for example true for
  // horizontalGrid.
  for (const auto& flag : flags)
    inputs.*flag.flag = BoolProperty(in, table_, flag.name).value_or(inputs.*flag.flag);

  // The counts first: they may run script functions, which could free a table read before them.
  const int valueCount = countOf(in, table_, "valueCount", -1);
  const int seriesCount = countOf(in, table_, "seriesCount", -1);
  const rt::Value records = Property(in, table_, "records");
  walkList(records.isTable() ? records.table : nullptr,
           [&](const rt::Value& entry) { inputs.records.push_back(recordOf(in, entry)); });
  int longest = 0;
  for (const ChartRecord& record : inputs.records)
    longest = std::max(longest, static_cast<int>(record.values.size()));
  // Without a valueCount the longest record decides; shorter ones read as 0 past their end through
  // ChartRecord::value.
  inputs.valueCount = valueCount >= 0 ? valueCount : std::min(longest, kMaxCount);
  inputs.seriesCount =
      seriesCount >= 0 ? seriesCount : std::max(static_cast<int>(inputs.records.size()) - 1, 0);

  // Names come last because series() depends on the kind and both counts. Unlike walkList, this
  // loop passes over gaps: a missing name becomes an empty one and the later names keep their
  // series.
  const rt::Value names = Property(in, table_, "names");
  if (names.isTable()) {
    for (int k = 0; k < inputs.series(); ++k) inputs.names.push_back(textOf(at(names.table, k)));
  }
}

// The clip rectangle plays no part: the inputs are read and the chart is laid out in the whole
// content rectangle each time.
void TChart::drawContent(plat::DeviceContext& dc, const plat::Rect& /*clip*/) {
  refill();
  engine_.draw(dc, contentRect());
}

}  // namespace orv::views
