// Form methods that open the device's dialogs: the contact picker and contact pictures.
#include "views/form_dialogs.h"

#include <algorithm>
#include <cmath>

#include "lib/system/contact_pictures.h"
#include "platform/controls/contact_picker.h"
#include "platform/text/utf.h"
#include "platform/wm/window_system.h"
#include "runtime/root.h"
#include "runtime/string_table.h"
#include "runtime/table.h"
#include "views/dip.h"
#include "views/form_window.h"
#include "views/image_holder.h"

namespace orv::views {
namespace {

using rt::Interpreter;

// Pictures are made for the screen: a box larger than this many pixels a side is cut down to it.
constexpr int kLargestPicture = 4096;

void setMember(Interpreter& in, rt::ScriptTable* table, const char* name, const rt::Value& value) {
  rt::TableSet(table, rt::makeStr(rt::InternUtf8(in, name)), value);
}

// A DIP length read as an unsigned number, in pixels at the dpi.
int pictureSide(double dips, int dpi) {
  const double whole = std::trunc(dips);
  if (!(whole > 0)) return 0;
  return std::min(ToPixels(std::min(whole, double{kLargestPicture}), dpi), kLargestPicture);
}

}  // namespace

// The chosen number's contact as name, number, id and, when it has a picture, picture = true.
int ChooseContact(Interpreter& in) {
  if (!rt::CheckArgs(in, 0, 0)) return 0;
  if (!FormOf(in, rt::Arg(in, 0))) return 0;
  rt::ScriptTable* result = rt::CreateTable(in);
  const rt::Root keep(in, rt::makeTable(result));
  if (const auto picked = plat::pickContactNumber(plat::WindowSystem::instance())) {
    setMember(in, result, "name", rt::makeStr(rt::InternUtf8(in, picked->contact.name)));
    setMember(in, result, "number", rt::makeStr(rt::InternUtf8(in, picked->number)));
    setMember(in, result, "id", rt::makeNum(picked->contact.id));
    if (lib::system::LoadContactPicture(picked->contact.id, 32, 32))
      setMember(in, result, "picture", rt::makeBool(true));
  }
  return rt::PushValue(in, rt::makeTable(result));
}

// A bitmap handle of the contact's picture fitted into width × height DIPs;
// its payload is empty when there is no picture.
int PoomBitmap(Interpreter& in) {
  if (!rt::CheckArgs(in, 3, 3)) return 0;
  const double id = rt::ArgNumber(in, 1);
  const double width = rt::ArgNumber(in, 2);
  const double height = rt::ArgNumber(in, 3);
  if (!in.errorRecord.ok()) return 0;
  FormWindow* form = FormOf(in, rt::Arg(in, 0));
  if (!form) return 0;
  form->measureDpi();
  // The store's ids are unsigned 32-bit numbers; a script may hold one as a negative.
  const double wrapped = std::isfinite(id) ? std::fmod(std::trunc(id), 4294967296.0) : 0;
  const auto contactId = static_cast<uint32_t>(static_cast<int64_t>(wrapped));
  auto picture = lib::system::LoadContactPicture(contactId, pictureSide(width, form->dpiX()),
                                                 pictureSide(height, form->dpiY()));
  void* handle = picture ? AddBitmapHandle(std::move(*picture)) : nullptr;
  return rt::PushValue(in, rt::makeBinary(handle));
}

}  // namespace orv::views
