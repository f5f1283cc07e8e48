// Fuzz target of the login: the input's first line is the name typed into
// the login dialog (its first byte's low bit picks Contents over Play). The
// program starts on a copy of the shipped installation and logs in; the
// name it stored must read back equal after a restart, and progress saved
// under it must be found at the next login (the user is not new again).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/helpers.h"
#include "core/startup.h"
#include "core/types.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"
#include "shell/login.h"
#include "tests/fuzz/support.h"

namespace fs = std::filesystem;

namespace {

// The shipped installation, read once and written once.
void write_installation() {
  static const bool written = [] {
    const fs::path install = fuzz_source_path("install");
    for (const auto& entry : fs::recursive_directory_iterator(install)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      fuzz_write("inst/" + fs::relative(entry.path(), install).generic_string(), text.str());
    }
    return true;
  }();
  (void)written;
}

void start() {
  const fs::path root = fuzz_folder();
  fs::current_path(root);
  fuzz_reset_engine();
  plat_setenv("HOMEDRIVE", nullptr);
  plat_setenv("HOMEPATH", (root / "home").string().c_str());
  plat_setenv("HOME", nullptr);
  plat_setenv("KVLOGDIR", (root / "log").string().c_str());
  plat_setenv("KVLOGBUF", nullptr);
  fs::current_path(root / "inst");
  const char* argv[] = {"velmora"};
  FUZZ_CHECK(start_up(1, argv) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = fuzz_folder();
  fs::current_path(root);
  write_installation();
  std::error_code ec;
  for (const char* folder : {"home", "log"}) fs::remove_all(root / folder, ec);
  fs::create_directories(root / "home/Documents");
  fs::create_directories(root / "log");
  // The dialog's field holds one line.
  std::string typed = fuzz_text(fuzz_bytes(data, size), 200);
  typed.resize(std::min(typed.find_first_of("\r\n"), typed.size()));
  const bool contents = size > 0 && (data[0] & 1);
  try {
    start();
    const login_result first = login_start(typed.c_str(), contents, "");
    FUZZ_CHECK(first.ends == !typed.empty());
    if (!first.ends) {
      FUZZ_CHECK(first.command == 0);
      shut_down();
      return 0;
    }
    const std::string name = get_player_name(SOUTH, false);
    FUZZ_CHECK(name.size() <= static_cast<size_t>(PLAYER_NAME_MAX));
    // A visit of the lesson's first step is saved as progress.
    lesson_node* section = get_first_section(false);
    while (section && !section->first_step) section = next_lesson_node(section);
    char path[PATH_BUFFER];
    const bool saved = section && get_user_data_path(path);
    if (saved) {
      set_current_step(section->first_step, false, false);
      count_step_visit(false);
    }
    FUZZ_CHECK(shut_down() == 0);

    start();
    FUZZ_CHECK_EQUAL(std::string(get_player_name(SOUTH, false)), name);
    const login_result again = login_start(typed.c_str(), false, get_player_name(SOUTH, false));
    FUZZ_CHECK(again.ends);
    if (saved) FUZZ_CHECK(!again.new_user);
    FUZZ_CHECK(shut_down() == 0);
  } catch (const fuzz_fatal_exit&) {
    fuzz_fail("the login ended the program", __FILE__, __LINE__);
  }
  return 0;
}
