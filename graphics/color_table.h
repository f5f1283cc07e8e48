// The table of named colours every window paints with, its palette-relative
// colour references, and the reading of colour-scheme files into it.
#pragma once

#include <cstdint>

inline constexpr int COLOR_TABLE_SIZE = 75;
inline constexpr int COLOR_NAME_MAX = 31;  // longest scheme name and colour word

struct color_entry {
  const char* name;  // null for the last entry, which no scheme can name
  uint16_t red, green, blue;  // as a scheme gave them; only the low 8 bits count
};

// The entry of an index 0-74 (callers pass the table's constants).
const color_entry& color_table_entry(int index);
// The palette-relative reference of an entry: 0x02 then blue, green, red.
// 0 (plain black) above index 74.
uint32_t color_ref(int index);

// The colour of a text colour code 0-8: the help red, green and notrump
// entries palette-relative, greys, white and yellow plain; black otherwise.
uint32_t text_color(int code);

// Reads CONFIG/COLOR/<name>.COL below the installation folder into the table.
// False, with nothing changed, when the file cannot be opened (a name that is
// no plain file name, or longer than 31 characters, cannot be). On success
// the name becomes the current scheme; the caller rebuilds the palette.
bool read_color_scheme(const char* name);
// The scheme that loaded last; empty before any.
const char* current_color_scheme();

void reset_color_table_for_test();
