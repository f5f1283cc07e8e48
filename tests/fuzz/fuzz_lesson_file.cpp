// Fuzz target of the lesson file reader: the input is a text-block file and
// a script, split at the first line "====", read from the lesson folder of
// the private folder (the script also as a SEPARATE sub-file, so that
// sub-files are read too). An odd first byte reads in check mode. Every
// input must read without a crash, a leak or a write past a buffer.
#include <cstdint>
#include <string>

#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "tests/fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_reset_engine();
  const std::string_view text = fuzz_bytes(data, size);
  const size_t split = text.find("\n====\n");
  const size_t script_at = split == std::string_view::npos ? 0 : split + 6;
  fuzz_write("TRAIN/L-SUM.BBE", text.substr(0, split == std::string_view::npos ? 0 : split));
  fuzz_write("TRAIN/L-SUM.LKE", text.substr(script_at));
  fuzz_write("TRAIN/SUB.LKE", text.substr(script_at));
  if (size > 0 && (data[0] & 1)) set_lesson_check_mode();
  try {
    read_lection();
  } catch (const fuzz_fatal_exit&) {
  }
  return 0;
}
