// Bidding-system files: the conventions list CONVLIST, DEFAULT.BRS and the
// system files it names, then DEFAULT.BRS written back and read again to
// the same systems.
#include <cstring>
#include <string>

#include "core/bidsys.h"
#include "core/memory.h"
#include "tests/fuzz/support.h"

// Cuts the input into four pieces, one for each file, and loads them as the engine would. A fatal
// exit of the engine arrives as an exception and counts as a normal end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  const std::vector<std::string> files = fuzz_split(fuzz_bytes(data, size), 4);
  fuzz_write("CONFIG/BIDSYS/CONVLIST.ZEX", files[0]);
  fuzz_write("CONFIG/BIDSYS/DEFAULT.BRS", files[1]);
  fuzz_write("CONFIG/BIDSYS/F-FOR-2012.RCE", files[2]);
  fuzz_write("CONFIG/BIDSYS/SYS.RCE", files[3]);
  try {
    load_convlist();
    load_default_bidding_systems(true);
    load_bidding_conventions(1, "SYS", true);
    const int count = get_conv_count();
    // Runs one place past both ends, so the name lookup must also answer for -1 and for count.
    for (int n = -1; n <= count; ++n) {
      FUZZ_CHECK(std::strlen(get_conv_name(n)) <= static_cast<size_t>(CONV_NAME_MAX));
      const int found = find_conv(get_conv_name(n));
      // The search may stop at an earlier entry of the same name, so the result can be below n but
      // not above it.
      FUZZ_CHECK(found >= -1 && found <= n);
    }
    // Copied into strings, because the reset and second load below replace the engine's names.
    std::string names[2] = {get_conventions_name(0), get_conventions_name(1)};
    for (const std::string& name : names) FUZZ_CHECK(name.size() <= static_cast<size_t>(BIDSYS_NAME_MAX));
    std::string label;
    conventions_label(0, label, true);
    conventions_label(1, label, true);

    write_bidding_defaults(true, true);
    // The names are compared only with a conventions list present and both systems named.
    if (has_convlist() && !names[0].empty() && !names[1].empty()) {
      reset_bidsys_for_test();
      load_convlist();
      load_default_bidding_systems(true);
      FUZZ_CHECK(names[0] == get_conventions_name(0));
      FUZZ_CHECK(names[1] == get_conventions_name(1));
    }
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
