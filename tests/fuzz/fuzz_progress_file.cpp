// Fuzz target of the progress-file reader: the input is the user's .USR
// file, read against a small fixed lesson in the private folder. Every input
// must read without a crash, a leak or a write past a buffer; a damaged
// file is set aside, so both names are removed after each run.
#include <cstdint>
#include <string>

#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"
#include "tests/fuzz/support.h"

namespace {

constexpr const char SCRIPT[] =
    "section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 2.1 /T\nwav S3\n"
    "section [B] 2 = B\nstep 1\nwav S4\n"
    "division\nsection [C] 1 = C\nstep 1 = C.1.S.2\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_folder();
  static const bool prepared = [] {
    fuzz_write("TRAIN/L-SUM.LKE", std::string_view(SCRIPT, sizeof SCRIPT - 1));
    fuzz_write("DATA/.keep", "");
    return true;
  }();
  (void)prepared;
  // The file of the default player name of South, at the path the reader
  // uses.
  char path[256];
  if (!get_user_data_path(path)) return 0;
  std::string name(path);
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.rfind("./", 0) == 0) name.erase(0, 2);
  fuzz_write(name, fuzz_bytes(data, size));
  read_lection();
  load_user_data();
  set_user_data_dirty(true);
  save_user_data(false);
  fuzz_remove(name);
  fuzz_remove(name.substr(0, name.size() - 4) + ".BAD");
  reset_lessons_for_test();
  reset_lesson_settings_for_test();
  return 0;
}
