// The shell's canned messages and the required-file check: see
// shell_messages.h.
#include "shell/shell_messages.h"

#include "core/bridge.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/tricks.h"

namespace {

constexpr int CANNOT_OPEN_TEXT = 74;
constexpr int FOLLOW_SUIT_TEXT = 81;

bool g_language_loaded = false;

}  // namespace

void set_language_library_loaded(bool loaded) { g_language_loaded = loaded; }
bool is_language_library_loaded() { return g_language_loaded; }
char ui_language_letter() { return language_letter(get_ui_language()); }

void CheckAndReport(const char* path) {
  if (path && file_exists(path)) return;
  // A breakdown box (caption word 221) traces the fatal line and ends the
  // program with code 8.
  const char* format = g_language_loaded ? get_text(CANNOT_OPEN_TEXT) : "File missing: %s";
  message_box(5, MBX_OK, 0, format, nullptr, {path ? path : ""});
}

void show_follow_suit_message(TWindow*) {
  const int suit = get_lead_suit();
  const char* suit_name = suit >= 0 && suit <= 3 ? strain_name(suit) : "";
  message_box(0, MBX_OK, FOLLOW_SUIT_TEXT, nullptr, nullptr, {seat_name(get_trick_leader()), suit_name, suit_name});
}
