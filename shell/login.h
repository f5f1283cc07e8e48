// The login dialog's rules: which template, where it stands, which logo it
// shows, and what starting from it does (the player's name, the lesson and
// the progress read, the command that continues the run).
#pragma once

inline constexpr int LOGIN_NAME_FIELD = 105, LOGIN_LABEL = 108, LOGIN_PLAY = 106, LOGIN_CONTENTS = 107;
inline constexpr int LOGIN_LOGO = 19, LOGIN_FIRST_INFO_LINE = 12;

// 140 small, 142 large; one more when the user is known (the buttons come
// first in the tab order).
int login_template(int about_dialog, bool known_name);

struct login_place {
  int x, y;
};
// Centred on the screen, a little to the left; hard at the left edge when
// it is nearly as wide as the screen.
login_place login_position(int screen_w, int screen_h, int w, int h);

// The second logo shows on alternate days: when the installation's
// configuration file was made on a day of the month of the other parity
// than the run's start.
bool login_uses_second_logo(bool known_name, const char* logo2, bool config_exists, int config_day,
                            int run_day);
// The logo picture of this run: the second when the rule above holds for
// the installation's V-INIT.CFB and the session's start.
const char* login_logo_name(bool known_name);

// Set when the login dialog ended without a start; a start clears it.
void set_no_login_flag(bool on);
bool get_no_login_flag();

struct login_result {
  bool ends;      // false: the name was empty, the dialog stays
  int command;    // posted to the main client, 0 none
  bool new_user;  // no progress was found for the name
};
// The command a start posts to the main client: continue (1105) or the
// contents (1103) for a user with progress, the introduction (1107, 1109)
// for a new one; none in the first-start mode, whose dialog follows.
int login_command(bool new_user, bool contents, int init_config_mode);
// Play (contents false) or Contents with the typed name; the known name
// is the one the dialog showed ("" when none).
login_result login_start(const char* typed_name, bool contents, const char* known_name);
