// Services of the shell's window side that the application object and the
// main client call: the login, the status bar, the program hints, the text
// windows' owner, the language library, sounds and the control line; and
// the hooks through which the test harness answers the login and the
// message boxes and reads the traces.
#pragma once

#include <windows.h>

class TWindow;
class TDecoratedMDIFrame;

// The login dialog's end code: 1 after Play or Contents, 2 after Cancel.
int run_login_dialog(TWindow* parent);
void setup_statusbar(TDecoratedMDIFrame* frame);
void load_program_hints();
void set_text_window_owner(TWindow* owner);
void free_language_library();
// Stops and closes the open sound device; true when one was open.
bool ZCloseSound(const char* trace_label);
void ZNoteEndeSound();
// Rebuilds the play window's control line.
void make_play_control_line(const char* tag, int force);

// Test hooks; every one is null in the program itself.
struct shell_hooks {
  int (*message_box)(int kind, int buttons, const char* caption, const char* text) = nullptr;
  int (*login)() = nullptr;
  void (*trace)(const char* text) = nullptr;
};
extern shell_hooks g_shell_hooks;
