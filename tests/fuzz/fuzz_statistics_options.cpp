// The statistics options of the progress file's "S" line: any text leaves a
// sort letter and a number of days that write back and read the same.
#include <cstring>
#include <string>

#include "dialogs/step_table.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  reset_step_table_for_test();
  const std::string text(fuzz_bytes(data, size));
  read_statistics_options(text.c_str());
  const char sort = get_statistics_sort();
  const int days = get_statistics_days();
  char out[32];
  write_statistics_options(out, sizeof out);
  FUZZ_CHECK(std::strlen(out) < sizeof out);
  reset_step_table_for_test();
  read_statistics_options(out);
  FUZZ_CHECK(get_statistics_sort() == sort);
  FUZZ_CHECK(get_statistics_days() == days);
  return 0;
}
