// Services of the shell's window side that the application object and the
// main client call: the login, the status bar, the text windows' owner, the
// language library, sounds and the control line; and
// the hooks through which the test harness answers the login and the
// message boxes and reads the traces.
#pragma once

#include <windows.h>

class TWindow;
class TDecoratedMDIFrame;

// The login dialog's end code: 1 after Play or Contents, 2 after Cancel.
int run_login_dialog(TWindow* parent);
void setup_statusbar(TDecoratedMDIFrame* frame);
void set_text_window_owner(TWindow* owner);
void free_language_library();
// Stops and closes the open sound device; true when one was open.
bool ZCloseSound(const char* trace_label);
void ZNoteEndeSound();

// Test hooks; every one is null in the program itself.
struct shell_hooks {
  int (*message_box)(int kind, int buttons, const char* caption, const char* text) = nullptr;
  // The login dialog is open (set up, not yet shown): the harness acts in it.
  void (*login_opened)(HWND dialog) = nullptr;
  void (*trace)(const char* text) = nullptr;
  // Whether trace lines reach the monitor window; the harness switches
  // channels to the screen for itself and lets lines through only once a
  // configuration line set a screen switch.
  bool monitor_window = true;
  // The intro of a new user is left out (commands 1107 and 1109 go straight
  // on); the harness keeps it out unless its script asks for it.
  bool skip_intro = false;
};
extern shell_hooks g_shell_hooks;

// ---- window places, text files and popups -----------------------------------
// Window places: shell/dialog_texts.h; text files: shell/doc_launch.h.
