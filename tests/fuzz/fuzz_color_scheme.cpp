// Fuzz target of the colour-scheme reader: the input is a scheme file. Every
// input must read without a crash or a read past a line, and the entry no
// scheme can name stays black.
#include <cstdint>
#include <cstdlib>

#include "graphics/color_table.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder();
  fuzz_reset_engine();
  reset_color_table_for_test();
  fuzz_write("CONFIG/COLOR/fuzz.COL", fuzz_bytes(data, size));
  if (!read_color_scheme("fuzz")) std::abort();
  if (color_ref(COLOR_TABLE_SIZE - 1) != 0x02000000u || color_ref(COLOR_TABLE_SIZE) != 0) std::abort();
  fuzz_remove("CONFIG/COLOR/fuzz.COL");
  return 0;
}
