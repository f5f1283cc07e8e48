// The engine's window sink and the lessons' sink as the shell implements
// them, and the table of their entries that the window tests check.
#pragma once

#include <span>

#include "core/window_sink.h"
#include "lessons/lesson_sink.h"

window_sink& shell_sink();
lesson_sink& shell_lesson_sink();

// One virtual entry of a sink: overridden by the shell, or left at its
// empty default for the reason given.
struct sink_entry {
  const char* sink;  // "window_sink" or "lesson_sink"
  const char* name;
  bool overridden;
  const char* reason;  // null when overridden
};
std::span<const sink_entry> shell_sink_entries();

struct HMENU__;
// The lesson entries of a menu bar that is not on the main frame yet (the
// main menu as it is built).
void update_lesson_menu_of(HMENU__* bar);
