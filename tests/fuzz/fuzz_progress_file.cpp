// Fuzz target of the progress-file reader: the input is the user's .USR
// file, read against a small fixed lesson in a temporary folder. Every input
// must read without a crash, a leak or a write past a buffer; a damaged
// file is set aside, so the folder is emptied after each run.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"

namespace {

std::string g_folder;

constexpr const char SCRIPT[] =
    "section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 2.1 /T\nwav S3\n"
    "section [B] 2 = B\nstep 1\nwav S4\n"
    "division\nsection [C] 1 = C\nstep 1 = C.1.S.2\n";

void write_file(const std::string& path, const void* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

void make_folder() {
  char name[] = "/tmp/fuzz-progress-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  g_folder = name;
  if (chdir(name) != 0) std::abort();
  if (mkdir((g_folder + "/TRAIN").c_str(), 0700) != 0 || mkdir((g_folder + "/DATA").c_str(), 0700) != 0)
    std::abort();
  write_file(g_folder + "/TRAIN/L-SUM.LKE", SCRIPT, sizeof SCRIPT - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_folder.empty()) make_folder();
  // The file of the default player name of South, at the path the reader
  // uses.
  char path[256];
  if (!get_user_data_path(path)) return 0;
  std::string native(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  write_file(native, data, size);
  read_lection();
  load_user_data();
  set_user_data_dirty(true);
  save_user_data(false);
  std::remove(native.c_str());
  std::remove((native.substr(0, native.size() - 4) + ".BAD").c_str());
  reset_lessons_for_test();
  reset_lesson_settings_for_test();
  return 0;
}
