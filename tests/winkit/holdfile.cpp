// holdfile: keeps a file open without sharing, so that the program under
// test finds it in use.
//
//   holdfile <path> <stop-file> [timeout-ms]
//
// Prints "held" once the file is open, then waits until the stop file
// exists (or the time is up) and closes the file.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: holdfile <path> <stop-file> [timeout-ms]\n");
    return 1;
  }
  HANDLE h = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "holdfile: cannot open %s (%lu)\n", argv[1], GetLastError());
    return 2;
  }
  std::printf("held\n");
  std::fflush(stdout);
  DWORD timeout = argc > 3 ? static_cast<DWORD>(std::atol(argv[3])) : 120000;
  DWORD start = GetTickCount();
  while (GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < timeout)
    Sleep(50);
  CloseHandle(h);
  return 0;
}
