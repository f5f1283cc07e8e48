// Fuzz target of the lesson file reader: the input is a text-block file and
// a script, split at the first line "====", read from a lesson folder in a
// temporary folder. Every input must read without a crash, a leak or a
// write past a buffer.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lessons/lesson_reader.h"
#include "lessons/lesson_settings.h"

namespace {

std::string g_folder;

void write_file(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

void make_folder() {
  char name[] = "/tmp/fuzz-lesson-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  g_folder = name;
  if (chdir(name) != 0) std::abort();
  std::string train = g_folder + "/TRAIN";
  if (mkdir(train.c_str(), 0700) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_folder.empty()) make_folder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t split = text.find("\n====\n");
  const size_t script_at = split == std::string::npos ? 0 : split + 6;
  write_file(g_folder + "/TRAIN/L-SUM.BBE", data, split == std::string::npos ? 0 : split);
  write_file(g_folder + "/TRAIN/L-SUM.LKE", data + script_at, size - script_at);
  // The same script as a SEPARATE sub-file, so that sub-files are read too.
  write_file(g_folder + "/TRAIN/SUB.LKE", data + script_at, size - script_at);
  if (size > 0 && (data[0] & 1)) set_lesson_check_mode();
  read_lection();
  reset_lessons_for_test();
  return 0;
}
