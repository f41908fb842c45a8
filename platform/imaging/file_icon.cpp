// File type icons: GIO's content type and icon names, looked up as PNG files in the installed icon themes.
#include "platform/imaging/file_icon.h"

#include <cairo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/device_path.h"
#include "platform/fs/directory.h"
#include "platform/gfx/device_context.h"
#include "platform/imaging/image_file.h"

namespace orv::plat {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIconRoot = "/usr/share/icons";
constexpr const char* kThemes[] = {"Adwaita", "hicolor"};  // in the order they are searched

struct ThemeFile {
  int size;
  fs::path path;
};

// Every PNG named `name` in the fixed-size folders ("48x48/<context>/") of the
// first theme that has one; looked up once per name.
const std::vector<ThemeFile>& findThemeFiles(const std::string& name) {
  static std::map<std::string, std::vector<ThemeFile>> cache;
  auto cached = cache.find(name);
  if (cached != cache.end()) return cached->second;
  std::vector<ThemeFile>& found = cache[name];
  std::error_code error;
  for (const char* theme : kThemes) {
    const fs::path themeFolder = fs::path(kIconRoot) / theme;
    for (const std::string& folder : hostFolderEntries(themeFolder)) {
      const int size = std::atoi(folder.c_str());
      if (size <= 0 || folder != std::to_string(size) + "x" + std::to_string(size)) continue;
      for (const std::string& context : hostFolderEntries(themeFolder / folder)) {
        fs::path candidate = themeFolder / folder / context / (name + ".png");
        if (fs::is_regular_file(candidate, error)) found.push_back({size, std::move(candidate)});
      }
    }
    if (!found.empty()) break;
  }
  return found;
}

// The icon names GIO gives for the content type, best first, without symbolic variants.
std::vector<std::string> iconNames(const char* contentType) {
  std::vector<std::string> names;
  GIcon* icon = g_content_type_get_icon(contentType);
  if (G_IS_THEMED_ICON(icon)) {
    for (const char* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); *name; ++name) {
      if (!std::string_view(*name).ends_with("-symbolic")) names.emplace_back(*name);
    }
  }
  g_object_unref(icon);
  return names;
}

// The first of the type's icon names that a theme has; empty for none.
std::string themeIconName(const fs::path& hostPath) {
  std::error_code error;
  gchar* guessed = nullptr;
  const char* contentType = "inode/directory";
  if (!fs::is_directory(hostPath, error)) {
    guessed = g_content_type_guess(hostPath.filename().c_str(), nullptr, 0, nullptr);
    contentType = guessed;
  }
  std::string chosen;
  for (const std::string& name : iconNames(contentType)) {
    if (!findThemeFiles(name).empty()) {
      chosen = name;
      break;
    }
  }
  g_free(guessed);
  return chosen;
}

Bitmap transparentBitmap(int width, int height) {
  Bitmap bitmap(width, height);
  cairo_t* cairo = cairo_create(bitmap.surface());
  cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cairo);
  cairo_destroy(cairo);
  return bitmap;
}

// A white page with its top-right corner folded over, outlined in grey.
Bitmap genericDocument(int size) {
  Bitmap bitmap = transparentBitmap(size, size);
  cairo_t* cairo = cairo_create(bitmap.surface());
  const double left = std::round(size * 0.2) + 0.5;
  const double right = std::round(size * 0.8) - 0.5;
  const double top = std::round(size * 0.08) + 0.5;
  const double bottom = std::round(size * 0.92) - 0.5;
  const double fold = std::round(size * 0.25);
  cairo_move_to(cairo, left, top);
  cairo_line_to(cairo, right - fold, top);
  cairo_line_to(cairo, right, top + fold);
  cairo_line_to(cairo, right, bottom);
  cairo_line_to(cairo, left, bottom);
  cairo_close_path(cairo);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_fill_preserve(cairo);
  cairo_set_source_rgb(cairo, 0.5, 0.5, 0.5);
  cairo_set_line_width(cairo, std::max(1.0, std::round(size / 32.0)));
  cairo_stroke(cairo);
  cairo_move_to(cairo, right - fold, top);
  cairo_line_to(cairo, right - fold, top + fold);
  cairo_line_to(cairo, right, top + fold);
  cairo_stroke(cairo);
  cairo_destroy(cairo);
  return bitmap;
}

std::optional<Bitmap> readPng(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return in.bad() ? std::nullopt : decodeImage(bytes);
}

// The theme's picture nearest in size (the larger one on a tie), scaled to size × size.
std::optional<Bitmap> themeIcon(const std::string& name, int size) {
  const std::vector<ThemeFile>& files = findThemeFiles(name);
  if (files.empty()) return std::nullopt;
  const auto nearest =
      std::min_element(files.begin(), files.end(), [size](const ThemeFile& a, const ThemeFile& b) {
        const int da = std::abs(a.size - size), db = std::abs(b.size - size);
        return da != db ? da < db : a.size > b.size;
      });
  std::optional<Bitmap> picture = readPng(nearest->path);
  if (!picture) return std::nullopt;
  if (picture->width() == size && picture->height() == size) return picture;
  Bitmap scaled = transparentBitmap(size, size);
  DeviceContext dc(scaled);
  dc.drawBitmap(*picture, {0, 0, picture->width() - 1, picture->height() - 1}, {0, 0, size - 1, size - 1});
  return scaled;
}

// The icon list: the theme icon name of every index (empty for the plain
// document) and the pictures made so far, by index and size.
struct IconList {
  std::vector<std::string> names{""};
  std::map<std::pair<int, int>, Bitmap> pictures;
};

IconList& iconList() {
  static IconList list;
  return list;
}

}  // namespace

std::optional<Bitmap> fileTypeIcon(std::string_view devicePath, int size) {
  const Bitmap* icon = iconByIndex(fileTypeIconIndex(devicePath), size);
  if (!icon) return std::nullopt;
  Bitmap copy = transparentBitmap(size, size);
  DeviceContext dc(copy);
  dc.drawBitmap(*icon, {0, 0, size - 1, size - 1}, {0, 0, size - 1, size - 1});
  return copy;
}

int fileTypeIconIndex(std::string_view devicePath) {
  const fs::path hostPath = toHostPath(devicePath);
  std::error_code error;
  if (devicePath.empty() || !fs::exists(hostPath, error)) return -1;
  std::vector<std::string>& names = iconList().names;
  const std::string name = themeIconName(hostPath);
  const auto found = std::find(names.begin(), names.end(), name);
  if (found != names.end()) return static_cast<int>(found - names.begin());
  names.push_back(name);
  return static_cast<int>(names.size()) - 1;
}

const Bitmap* iconByIndex(int index, int size) {
  IconList& list = iconList();
  if (index < 0 || index >= static_cast<int>(list.names.size()) || size <= 0) return nullptr;
  auto found = list.pictures.find({index, size});
  if (found == list.pictures.end()) {
    const std::string& name = list.names[index];
    std::optional<Bitmap> picture = name.empty() ? std::nullopt : themeIcon(name, size);
    found =
        list.pictures.emplace(std::pair{index, size}, picture ? std::move(*picture) : genericDocument(size))
            .first;
  }
  return &found->second;
}

}  // namespace orv::plat
