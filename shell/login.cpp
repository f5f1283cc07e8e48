// The login dialog's rules, without the dialog: the window side asks them
// and does the posting.
#include "shell/login.h"

#include <cstring>
#include <string>

#include "core/bridge.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/types.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "platform/platform.h"
#include "shell/shell_settings.h"

namespace {
bool g_no_login = false;
}

int login_template(int about_dialog, bool known_name) {
  return 140 + 2 * (about_dialog == 1 ? 1 : 0) + (known_name ? 1 : 0);
}

// The horizontal gap is halved and shifted 10 to the left: a 400 wide dialog on a 1024 wide screen
// stands at 624 / 2 - 10 = 302. With less than 24 to spare x is 1. The height has no such limit,
// so y turns negative for a dialog taller than the screen.
login_place login_position(int screen_w, int screen_h, int w, int h) {
  const int x = screen_w - w >= 24 ? (screen_w - w) / 2 - 10 : 1;
  return {x, (screen_h - h) / 2};
}

bool login_uses_second_logo(bool known_name, const char* logo2, bool config_exists, int config_day,
                            int run_day) {
  // Days 3 and 8 differ in parity and give the second logo. Days 31 and 1 are both odd, so the
  // choice does not flip across such a month's end.
  return known_name && logo2 && logo2[0] && config_exists && (config_day % 2) != (run_day % 2);
}

const char* login_logo_name(bool known_name) {
  std::string path;
  make_init_config_path(path);
  // A negative time means there is no file; the day then stays 0 and is not compared, because the
  // rule tests the file's existence first.
  const int64_t created = plat_file_created(path.c_str());
  const std::tm* start = get_session_start_time();
  const int config_day = created >= 0 ? plat_local_time_of(created).day : 0;
  const int run_day = start ? start->tm_mday : plat_local_time_of(plat_time_now()).day;
  if (login_uses_second_logo(known_name, get_logo2(), created >= 0, config_day, run_day)) return get_logo2();
  return get_logo();
}

void set_no_login_flag(bool on) { g_no_login = on; }
bool get_no_login_flag() { return g_no_login; }

int login_command(bool new_user, bool contents, int init_config_mode) {
  if (init_config_mode == INIT_CONFIG_FIRST_START) return 0;
  if (new_user) return contents ? 1109 : 1107;
  return contents ? 1103 : 1105;
}

login_result login_start(const char* typed_name, bool contents, const char* known_name) {
  char name[PLAYER_NAME_MAX + 1] = "";
  if (typed_name) {
    // strncpy writes no terminator when the typed name fills the whole length, hence the explicit
    // one.
    std::strncpy(name, typed_name, PLAYER_NAME_MAX);
    name[PLAYER_NAME_MAX] = '\0';
  }
  if (!name[0]) {
    message_box(4, MBX_OK, 127, nullptr, nullptr);
    return {false, 0, false};
  }
  // An unchanged name, compared case by case, skips the configuration write.
  if (std::strcmp(name, known_name ? known_name : "") != 0) {
    set_player_name(SOUTH, name, 'U');
    write_config_file(nullptr, "", CONFIG_WRITE_USER);
  }
  g_no_login = false;
  read_lection();
  const bool new_user = load_user_data() == 0;
  return {true, login_command(new_user, contents, get_init_config_mode()), new_user};
}
