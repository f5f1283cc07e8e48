// Picture file headers: what a sound file gives, and the files that would
// make a drawing read outside the file.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/dib_file.h"

namespace {

// Checks read_dib() on picture files built in memory. put32() and put16() store header fields with
// the low byte first, and bmp() uses them to lay out a 14-byte file header, a 40-byte picture
// header, the colour table and rows of zeros. One test expects sizes and pointers into that
// buffer; the other spoils a good picture in one way at a time and expects a refusal.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A picture file of the given side, depth and colour count (0: by depth),
// with its colour table and rows.
std::vector<uint8_t> bmp(int32_t width, int32_t height, int bits, uint32_t used = 0) {
  // A count of 0 means the full table for the depth, 1 << bits entries, and no table at 24 bits.
  const uint32_t colours = used ? used : (bits == 24 ? 0 : 1u << bits);
  // Rows are padded to 4 bytes: 9 pixels at 4 bits are 36 bits, (36 + 31) / 32 = 2 words, so 8
  // bytes.
  const size_t row = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  const size_t offset = 14 + 40 + colours * 4;
  // A negative height means rows stored from the top down, so the buffer needs its absolute value.
  std::vector<uint8_t> b(offset + row * static_cast<size_t>(height < 0 ? -height : height), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<uint32_t>(b.size()));
  put32(b, 10, static_cast<uint32_t>(offset));
  put32(b, 14, 40);
  put32(b, 18, static_cast<uint32_t>(width));
  put32(b, 22, static_cast<uint32_t>(height));
  put16(b, 26, 1);
  put16(b, 28, static_cast<uint16_t>(bits));
  put32(b, 46, used);
  if (colours) b[54] = 0x11;  // blue of entry 0
  return b;
}

TEST(DibFile, SoundPicturesGiveTheirTableAndRows) {
  struct row {
    int32_t width, height;
    int bits;
    uint32_t used;
    int32_t colours;
    size_t row_bytes;
  } rows[] = {
      {3, 2, 1, 0, 2, 4},   {9, 2, 4, 0, 16, 8},    {5, -3, 8, 0, 256, 8},
      {7, 1, 8, 20, 20, 8}, {120, 40, 24, 0, 0, 360},
  };
  for (const row& r : rows) {
    const std::vector<uint8_t> b = bmp(r.width, r.height, r.bits, r.used);
    dib_picture p;
    ASSERT_TRUE(read_dib(b.data(), b.size(), &p)) << r.width << "x" << r.height << " " << r.bits;
    EXPECT_EQ(p.width, r.width);
    // The height keeps its sign, -3 in one row, so the caller can still see the row order.
    EXPECT_EQ(p.height, r.height);
    EXPECT_EQ(p.colours, r.colours);
    EXPECT_EQ(p.row_bytes, r.row_bytes);
    EXPECT_EQ(p.colour_table, b.data() + 54);
    EXPECT_EQ(p.pixels, b.data() + 54 + 4 * r.colours);
    if (r.colours) {
      EXPECT_EQ(p.colour_table[0], 0x11);
    }
  }
}

TEST(DibFile, FilesThatCannotBeDrawnSafelyAreRefused) {
  // 0x80000000 as a height has no positive counterpart in 32 bits, and offsets near 0xFFFFFFFF
  // would wrap if a size were added in 32 bits.
  struct bad {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
  } cases[] = {
      {"not a picture", [](std::vector<uint8_t>& b) { b[1] = 'X'; }},
      {"300 colours", [](std::vector<uint8_t>& b) { put32(b, 46, 300); }},
      {"colour table past the end", [](std::vector<uint8_t>& b) { put32(b, 46, 200); }},
      {"rows past the end", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
      {"pixel offset past the end", [](std::vector<uint8_t>& b) { put32(b, 10, 0xFFFFFFF0u); }},
      {"pixel offset inside the header", [](std::vector<uint8_t>& b) { put32(b, 10, 20); }},
      {"compressed", [](std::vector<uint8_t>& b) { put32(b, 30, 1); }},
      {"16 bits", [](std::vector<uint8_t>& b) { put16(b, 28, 16); }},
      {"two planes", [](std::vector<uint8_t>& b) { put16(b, 26, 2); }},
      {"small header", [](std::vector<uint8_t>& b) { put32(b, 14, 12); }},
      {"huge header", [](std::vector<uint8_t>& b) { put32(b, 14, 0xFFFFFFFFu); }},
      {"no width", [](std::vector<uint8_t>& b) { put32(b, 18, 0); }},
      {"negative width", [](std::vector<uint8_t>& b) { put32(b, 18, 0xFFFFFFFFu); }},
      {"no height", [](std::vector<uint8_t>& b) { put32(b, 22, 0); }},
      {"huge height", [](std::vector<uint8_t>& b) { put32(b, 22, 0x80000000u); }},
      {"cut header", [](std::vector<uint8_t>& b) { b.resize(40); }},
  };
  for (const bad& c : cases) {
    // The good picture has 54 + 16 * 4 + 4 * 8 = 150 bytes. A count of 200 colours is valid for 8
    // bits but needs 800 table bytes, more than the file holds.
    std::vector<uint8_t> b = bmp(8, 4, 8, 16);
    c.spoil(b);
    dib_picture p;
    // The 77 shows that a refused file leaves the caller's record unchanged.
    p.width = 77;
    EXPECT_FALSE(read_dib(b.data(), b.size(), &p)) << c.what;
    EXPECT_EQ(p.width, 77) << c.what;
  }
}

}  // namespace
