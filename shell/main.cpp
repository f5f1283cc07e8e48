// The Windows entry of velmora (and of its scripted test build).
#include <windows.h>

#include <cstdlib>

#include "shell/app.h"

#ifdef VELMORA_TESTHOOKS
#include "shell/testhooks.h"
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifdef VELMORA_TESTHOOKS
  install_test_hooks();
#endif
  return program_main(__argc, const_cast<const char* const*>(__argv));
}
