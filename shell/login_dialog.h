// The login dialog as the test harness reads it while it is open.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct login_dialog_state {
  HWND dialog;  // null when none is open
  int template_id;
  std::string logo;
  // "type: background / text" for every colour question answered, each
  // colour as "r g b" (text "-" when left unchanged); one line per type.
  std::vector<std::string> colours;
};
const login_dialog_state& get_login_dialog_state();
