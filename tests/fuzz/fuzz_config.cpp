// The configuration files: V-INIT.CFB, then the user's V-AUTO.CFB and
// V-PREFER.CFB, through the reader and the keys; then the writers. What the
// writers save must read back to itself: the second and the third save of a
// run on the saved files are equal.
#include <cstdio>

#include "core/config.h"
#include "tests/fuzz/support.h"

namespace {

struct saved_files {
  std::string config;
  std::string preferences;
  bool operator==(const saved_files&) const = default;
};

// One run of the program's configuration: both passes, then both writers.
saved_files run_once(const std::string& init) {
  fuzz_reset_engine();
  fuzz_write("CONFIG/V-INIT.CFB", init);
  saved_files out;
  try {
    if (!load_config_files(true)) return out;
    load_config_files(false);
    FILE* file = std::fopen("CONFIG/V-AUTO.CFB", "w");
    if (!file) return out;
    const bool written = write_config_file(file, "", CONFIG_WRITE_TO_FILE);
    std::fclose(file);
    FUZZ_CHECK(written);
    FUZZ_CHECK(write_preferences());
  } catch (const fuzz_fatal_exit&) {
    return out;
  }
  out.config = fuzz_read("CONFIG/V-AUTO.CFB");
  out.preferences = fuzz_read("CONFIG/V-PREFER.CFB");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> files = fuzz_split(fuzz_bytes(data, size), 3);
  fuzz_write("CONFIG/V-AUTO.CFB", files[1]);
  fuzz_write("CONFIG/V-PREFER.CFB", files[2]);
  run_once(files[0]);
  const saved_files second = run_once(files[0]);
  const saved_files third = run_once(files[0]);
  FUZZ_CHECK(second == third);
  return 0;
}
