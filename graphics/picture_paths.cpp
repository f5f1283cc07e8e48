// The paths of the installation's picture files.
#include "graphics/picture_paths.h"

#include <cctype>
#include <cstring>

#include "core/helpers.h"

namespace {

bool ends_in_bmp(const char* name, size_t length) {
  if (length < 4 || name[length - 4] != '.') return false;
  const char* ext = name + length - 3;
  return std::tolower(static_cast<unsigned char>(ext[0])) == 'b' &&
         std::tolower(static_cast<unsigned char>(ext[1])) == 'm' &&
         std::tolower(static_cast<unsigned char>(ext[2])) == 'p';
}

}  // namespace

bool logo_picture_path(const char* name, char out[LOGO_PATH_ROOM]) {
  out[0] = '\0';
  if (!is_plain_file_name(name)) return false;
  const size_t length = std::strlen(name);
  // The length test leaves a name of four characters or fewer as it is: "logo" gives
  // LIB\BITMAPS\logo, while "title" gives LIB\BITMAPS\title.BMP.
  const char* extension = length >= 5 && !ends_in_bmp(name, length) ? ".BMP" : "";
  char path[PATH_BUFFER];
  // The folder part takes 12 characters, so name and extension share the other 115. On failure out
  // keeps the empty string set at the start.
  if (!format_path(path, "LIB\\BITMAPS\\%s%s", name, extension) || std::strlen(path) >= LOGO_PATH_ROOM)
    return false;
  std::memcpy(out, path, std::strlen(path) + 1);
  return true;
}
