/*
 * Scans an ini file for the rename section line, then appends one entry through the same stream,
 * writing the section line first if the scan met none.
 */
#include "src/update/wininit.h"

#include <cstdio>
#include <cstring>

#include "src/update/trace.h"

namespace {

bool begins_with_rename(const char* line) {
  static const char section[] = "[RENAME]";
  for (size_t i = 0; i < sizeof section - 1; ++i) {
    char c = line[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != section[i]) return false;
  }
  return true;
}

}  // namespace

int AppendWinInitRename(const char* wininit_path, const char* target, const char* source) {
  FILE* file = std::fopen(wininit_path, "a+");
  if (!file) {
    UpdTrace("cannot create/append to %s\n", wininit_path);
    return -1;
  }
  std::rewind(file);
  bool has_section = false;
  char line[260];
  // Lines longer than the buffer arrive in pieces; only a piece after a newline can start a line.
  bool line_start = true;
  while (std::fgets(line, sizeof line, file)) {
    if (line_start && begins_with_rename(line)) has_section = true;
    line_start = std::strchr(line, '\n') != nullptr;
  }
  int result = 0;
  // C requires a reposition between reading and writing one stream. The leading newline ends an
  // unfinished last line.
  if (std::fseek(file, 0, SEEK_END) != 0 || std::fputs("\n", file) < 0 ||
      (!has_section && std::fputs("[rename]\n", file) < 0) || std::fprintf(file, "%s=%s\n", target, source) < 0 ||
      std::fflush(file) != 0) {
    UpdTrace("cannot write to file\n");
    result = -2;
  }
  if (std::fclose(file) != 0 && result == 0) {
    UpdTrace("cannot write to file\n");
    result = -2;
  }
  return result;
}
