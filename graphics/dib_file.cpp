// The header checks of picture files.
#include "graphics/dib_file.h"

namespace {

// Bytes are combined from the lowest up, so the result doesn't depend on the machine's byte order
// or on p being aligned. Each byte is widened first, so that shifting by 24 can't run into a sign
// bit.
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

}  // namespace

bool read_dib(const uint8_t* data, size_t size, dib_picture* out) {
  // The size test comes first: the fixed offsets read below all lie within these 54 bytes.
  if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixel_offset = u32(data + 10);
  const uint8_t* info = data + kFileHeader;
  const uint32_t info_size = u32(info);
  // This bound keeps table_at within size, so size - table_at can't wrap below.
  if (info_size < kInfoHeader || info_size > size - kFileHeader) return false;
  const int32_t width = static_cast<int32_t>(u32(info + 4));
  const int32_t height = static_cast<int32_t>(u32(info + 8));
  const int bits = u16(info + 14);
  const uint32_t compression = u32(info + 16);
  const uint32_t used = u32(info + 32);
  if (u16(info + 12) != 1 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (width < 1 || width > DIB_MAX_SIDE || height == 0 || height < -DIB_MAX_SIDE || height > DIB_MAX_SIDE)
    return false;
  uint32_t colours = used;
  // A stored count of zero means the full palette, for example 16 entries at 4 bits, and none at
  // 24 bits.
  if (colours == 0) colours = bits == 24 ? 0 : (1u << bits);
  if (colours > 256) return false;

  const size_t table_at = kFileHeader + info_size;
  if (colours * 4 > size - table_at) return false;
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32
  // = 2 words, 8 bytes.
  const size_t row_bytes = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
  const size_t rows = static_cast<size_t>(height < 0 ? -height : height);
  if (pixel_offset < table_at || pixel_offset > size || row_bytes * rows > size - pixel_offset) return false;

  out->width = width;
  out->height = height;
  out->bits = bits;
  out->colours = static_cast<int32_t>(colours);
  // Both pointers point into data, so the caller must keep that buffer as long as it uses the
  // picture.
  out->colour_table = data + table_at;
  out->pixels = data + pixel_offset;
  out->row_bytes = row_bytes;
  return true;
}
