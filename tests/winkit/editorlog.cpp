// editorlog: stands in for the text editor of the program under test and
// shows what it was given.
//
//   editorlog <file>...
//
// Writes editorlog.txt beside itself: the number of arguments on the first
// line, each argument on a line of its own, then the first line of the file
// the last argument names ("<unreadable>" when it cannot be opened).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  char self[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  if (n == 0 || n >= sizeof self) return 1;
  std::string out(self);
  out = out.substr(0, out.find_last_of('\\') + 1) + "editorlog.txt";
  FILE* log = std::fopen(out.c_str(), "w");
  if (!log) return 2;
  std::fprintf(log, "%d\n", argc - 1);
  for (int i = 1; i < argc; ++i) std::fprintf(log, "%s\n", argv[i]);
  char line[256] = "<unreadable>";
  if (argc > 1) {
    if (FILE* f = std::fopen(argv[argc - 1], "r")) {
      if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
      line[std::strcspn(line, "\r\n")] = '\0';
      std::fclose(f);
    }
  }
  std::fprintf(log, "%s\n", line);
  std::fclose(log);
  return 0;
}
