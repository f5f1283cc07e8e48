// Picture files on the window side: a file read whole, and the header and
// colour table of a checked picture in the form GDI takes them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "graphics/dib_file.h"

// The file's bytes; empty when it cannot be read or is too large to be a
// picture of the program.
std::vector<uint8_t> read_picture_file(const char* path);

// A BITMAPINFO with room for a full colour table.
struct dib_info {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
  const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};
void fill_dib_info(const dib_picture& picture, dib_info* info);
// The rows of the picture, whichever way they are stored.
inline int dib_rows(const dib_picture& picture) { return picture.height < 0 ? -picture.height : picture.height; }
