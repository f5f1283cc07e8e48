// The help files of a language: BRIDGE.HLZ through show_help and the
// convention help BID-CNV.HLZ with its language sections. The input gives
// the key (first line), then the two files.
#include <string>

#include "core/help.h"
#include "core/language.h"
#include "tests/fuzz/support.h"
#include "tests/fuzz/support_language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_reset_engine();
  fuzz_select_language(data[0]);
  const std::vector<std::string> parts = fuzz_split(fuzz_bytes(data + 1, size - 1), 3);
  std::string key = fuzz_text(parts[0], 200);
  if (!key.empty() && key.back() == '\n') key.pop_back();
  const std::string folder = std::string("MANUAL/") + language_dir_name() + "/";
  fuzz_write(folder + "BRIDGE.HLZ", parts[1]);
  fuzz_write(folder + "BID-CNV.HLZ", parts[2]);
  try {
    FUZZ_CHECK(show_help(key.c_str()) == 1);
    FUZZ_CHECK(show_convention_help(key.c_str()) == 1);
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
