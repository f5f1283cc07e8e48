// Fuzz target of the picture file reader: the input is a .BMP file. Whatever
// it accepts, its colour table and every row lie inside the input.
#include <cstdint>
#include <cstdlib>

#include "graphics/dib_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dib_picture p;
  if (!read_dib(data, size, &p)) return 0;
  const uint8_t* end = data + size;
  if (p.colours < 0 || p.colours > 256 || p.colour_table + 4 * p.colours > end) std::abort();
  const size_t rows = static_cast<size_t>(p.height < 0 ? -p.height : p.height);
  if (p.pixels < data || static_cast<size_t>(end - p.pixels) < rows * p.row_bytes) std::abort();
  volatile uint8_t sum = 0;  // touch the first and last byte read by a drawing
  if (p.colours) sum = sum + p.colour_table[4 * p.colours - 1];
  if (rows) sum = sum + p.pixels[0] + p.pixels[rows * p.row_bytes - 1];
  return 0;
}
