// Icons for file types from the desktop's icon themes, and the process's list of them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/bitmap.h"

namespace orv::plat {

// The icon of the type of the file at a device path, size × size pixels with
// alpha: the icon theme's picture for the file's content type (guessed from its
// name; folders get the folder icon), or a plain document drawn by us when the
// themes have none. None when the file does not exist.
std::optional<Bitmap> fileTypeIcon(std::string_view devicePath, int size);

// The file type icon's place in the process's icon list, or −1 when the file
// does not exist. Index 0 is always the plain document; every other icon gets
// the next free index the first time a file asks for it, and keeps it for the
// rest of the run, so equal indexes mean equal icons.
int fileTypeIconIndex(std::string_view devicePath);
// The listed icon at size × size pixels (made once per size), or null for an index not handed out.
const Bitmap* iconByIndex(int index, int size = 32);

}  // namespace orv::plat
