// The dialog methods that TForm and TTodayForm share: contacts and their pictures.
#pragma once

#include "runtime/native.h"

namespace orv::views {

int ChooseContact(rt::Interpreter& interpreter);
int PoomBitmap(rt::Interpreter& interpreter);

}  // namespace orv::views
