// Pictures stored as device-independent bitmap files (.BMP): the header
// checks that make a file safe to draw, and the colour count of its palette.
// Portable: the window side copies the header, colour table and rows it
// finds here to the screen.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int DIB_MAX_SIDE = 16384;  // pixels, either direction

struct dib_picture {
  int32_t width = 0;
  int32_t height = 0;          // as stored: negative for rows stored top down
  int32_t bits = 0;            // 1, 4, 8 or 24
  int32_t colours = 0;         // entries of the colour table, at most 256
  const uint8_t* colour_table = nullptr;  // blue, green, red, reserved per entry
  const uint8_t* pixels = nullptr;        // the rows, each padded to 4 bytes
  size_t row_bytes = 0;
};

// Reads a whole file image. False, leaving out unchanged, unless it is an
// uncompressed picture of 1, 4, 8 or 24 bits with a 40-byte (or larger)
// information header, one plane, sides of 1 to DIB_MAX_SIDE pixels, at most
// 256 colours, and its colour table and every row inside the file (the rows
// start at the file header's pixel offset).
bool read_dib(const uint8_t* data, size_t size, dib_picture* out);
