// The main menu as a tree of entries, built from the numbered texts and the
// word table under the conditions of the installation and the settings. The
// window side turns it into a menu bar.
#pragma once

#include <string>
#include <vector>

struct menu_item {
  enum kind_t { COMMAND, SEPARATOR, POPUP } kind = COMMAND;
  int command = 0;
  std::string text;
  bool checked = false;
  std::vector<menu_item> items;  // a popup's entries
};

// Command ids of the menu that the program's code names.
inline constexpr int CM_EXIT = 24310, CM_FASTEXIT = 1561;
inline constexpr int CM_ARRANGEICONS = 24364, CM_CLOSECHILDREN = 24365;
inline constexpr int CM_OPENEXPLANATION = 1517;

// The popups of the menu bar in their order.
std::vector<menu_item> build_main_menu_items();
