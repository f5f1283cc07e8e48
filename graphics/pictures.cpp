// Pictures of the picture folder: a file read whole and checked by the
// picture reader, and the logical palette of its colour table.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/dib_file.h"
#include "graphics/graphics_services.h"
#include "graphics/picture_file.h"
#include "platform/platform.h"

namespace {

// 64 MiB, 67,108,864 bytes.
constexpr long kMaxPictureBytes = 64L << 20;

}  // namespace

std::vector<uint8_t> read_picture_file(const char* path) {
  std::vector<uint8_t> bytes;
  FILE* f = path ? plat_fopen(path, "rb") : nullptr;
  if (!f) return bytes;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    // The lower bound turns away both an empty file and the -1 that ftell gives on failure.
    if (size > 0 && size <= kMaxPictureBytes && std::fseek(f, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<size_t>(size));
      // A short read empties the buffer, so a caller gets the whole file or nothing.
      if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    }
  }
  std::fclose(f);
  return bytes;
}

// Needs at most 256 colours, the room in dib_info. The height keeps its sign, which tells GDI the
// order of the rows.
void fill_dib_info(const dib_picture& picture, dib_info* info) {
  std::memset(info, 0, sizeof(*info));
  info->header.biSize = sizeof(info->header);
  info->header.biWidth = picture.width;
  info->header.biHeight = picture.height;
  info->header.biPlanes = 1;
  info->header.biBitCount = static_cast<WORD>(picture.bits);
  info->header.biCompression = BI_RGB;
  info->header.biClrUsed = static_cast<DWORD>(picture.colours);
  if (picture.colours > 0) std::memcpy(info->colours, picture.colour_table, 4 * static_cast<size_t>(picture.colours));
}

HPALETTE CreateDibPalette(const char* path, int* colour_count) {
  *colour_count = 0;
  // An unreadable file goes on as zero bytes; the count stays 0 unless read_dib accepts the
  // picture.
  const std::vector<uint8_t> file = read_picture_file(path);
  dib_picture picture;
  if (!read_dib(file.data(), file.size(), &picture)) return nullptr;
  *colour_count = picture.colours;
  std::vector<uint8_t> room(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY), 0);
  auto* palette = reinterpret_cast<LOGPALETTE*>(room.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(picture.colours);
  for (int i = 0; i < picture.colours; ++i) {
    const uint8_t* entry = picture.colour_table + 4 * i;  // blue, green, red, reserved
    // The file stores blue first and the palette wants red first: bytes 10, 20, 30 become red 30,
    // green 20, blue 10.
    palette->palPalEntry[i] = {entry[2], entry[1], entry[0], 0};
  }
  // The caller owns the palette; TLogo deletes its own in the destructor.
  return CreatePalette(palette);
}
