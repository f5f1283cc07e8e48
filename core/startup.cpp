#include "core/startup.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "core/cards.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/timing.h"
#include "core/types.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"
#include "shell/shell_settings.h"

namespace {

// The program runs in its installation folder for the whole run.
constexpr const char* INSTALL_DIR = ".";

// The deepest file the program writes below the user folder: a user folder
// too long to hold it is not taken.
constexpr const char* DEEPEST_USER_FILE = "\\DATA\\LOG\\log-001.bdl";

struct startup_state {
  int start_switches = 0;
  int start_number = 0;             // the number of /n; 0 when none was given
  char documents_dir[PATH_BUFFER] = "";
  char user_dir[PATH_BUFFER] = ".";
  char product_abbrev[4] = "ZEX";
  char product_suffix[4] = "---";   // "-" first: not set
  char eval_line_prefix[3] = "ZE";
  int shutdown_count = 0;
};

startup_state g_start;

// The first `count` characters of text, upper-cased (fewer when it is shorter).
void copy_upper(char* out, const char* text, int count) {
  int n = 0;
  for (; text && n < count && text[n]; ++n) out[n] = ascii_upper(text[n]);
  out[n] = '\0';
}

// The decimal number at the start of text, capped at INT_MAX; 0 when none.
int leading_number(const char* text) {
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(value);
}

// The bits of the switches l and s: third character 'p' gives the first
// value, 'b' or none the second, any other nothing.
int switch_bits(char third, int with_p, int plain) {
  if (third == 'p') return with_p;
  if (third == 'b' || third == '\0') return plain;
  return 0;
}

// Reads the switches from argument 1 on; the first argument that is no
// switch, or a switch of an unknown letter, ends them.
void read_start_switches(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!arg || (arg[0] != '/' && arg[0] != '-')) return;
    const bool two_characters = arg[1] != '\0' && arg[2] == '\0';
    switch (ascii_lower(arg[1])) {
      case 'a':
        if (two_characters && i + 1 < argc) ++i;  // the argument after /a is skipped
        break;
      case 'i':
        set_init_config_mode(INIT_CONFIG_FORCED);
        break;
      case 'l':
        g_start.start_switches |= switch_bits(arg[2], 0x4, 0x1);
        break;
      case 'n':
        g_start.start_number = two_characters ? 2 : leading_number(arg + 2);
        break;
      case 'q':
        disable_game_log();
        break;
      case 's':
        g_start.start_switches |= switch_bits(arg[2], 0x8, 0x2);
        break;
      case 'v':
        set_lesson_check_mode();
        break;
      default:
        return;
    }
  }
}

// The folder exists, or is created now. An existing one is traced with the
// format.
bool ensure_folder(const char* path, const char* ok_format) {
  if (is_directory(path)) {
    monitor_print(CH_USER, ok_format, path);
    return true;
  }
  return make_dir(path) && is_directory(path);
}

void write_note(const char* path) {
  FILE* file = nullptr;
  if (!open_file(&file, path, "w", false)) return;
  std::fprintf(file, "This folder contains user data for \"%s\",\n", get_caption_override());
  std::fputs("It can be removed when the program is (permanently) uninstalled.\n", file);
  std::fclose(file);
}

// The user folder <Documents>\BRIDGE-<suffix> with CONFIG, DATA and NOTE.TXT.
// It becomes the user folder once DATA exists; a step that fails leaves the
// later ones out, and a folder too long for the files below it is not used.
void prepare_user_folder() {
  if (get_store_in_userdir() != 1) return;
  char documents[PLAT_PATH_MAX];
  if (!plat_documents_dir(documents) || !is_directory(documents)) return;
  copy_text_bounded(g_start.documents_dir, sizeof g_start.documents_dir, documents);
  monitor_print(CH_USER, "- user_documents_path = %s\n", g_start.documents_dir);

  char folder[PATH_BUFFER], path[PATH_BUFFER];
  if (!format_path(folder, "%s%cBRIDGE-%s", g_start.documents_dir, '\\', get_product_suffix()) ||
      !format_path(path, "%s%s", folder, DEEPEST_USER_FILE))
    return;
  if (!ensure_folder(folder, "- user_dir %s ok\n")) return;
  if (!format_path(path, "%s%cCONFIG", folder, '\\') || !ensure_folder(path, "- CONFIG %s ok\n")) return;
  if (!format_path(path, "%s%cDATA", folder, '\\') || !ensure_folder(path, "- DATA %s ok\n")) return;
  copy_text_bounded(g_start.user_dir, sizeof g_start.user_dir, folder);
  if (format_path(path, "%s%cNOTE.TXT", folder, '\\') && !file_exists(path)) write_note(path);
}

}  // namespace

int start_up(int argc, const char* const* argv) {
  start_elapsed_clock();
  open_trace_file(nullptr);
  read_start_switches(argc, argv);

  // Without V-INIT.CFB the built-in settings stand and start-up goes on, so
  // that the user folder, the game log and engine memory still exist.
  const bool config_read = load_config_files(true);

  prepare_user_folder();

  open_game_log();
  query_windows_version();
  measure_free_disk();
  monitor_print(CH_DEBUG, "--> start_up\n");

  if (!init_engine_memory()) return 1;

  init_card_status();
  for (int seat : {NORTH, EAST, WEST}) set_seat_kind(seat, SK_COMPUTER, 'I');
  set_seat_kind(SOUTH, is_batch_mode() ? SK_COMPUTER : SK_HUMAN, 'I');
  set_dealer(NORTH);
  set_vulnerability(0);

  load_config_files(false);
  monitor_print(CH_DEBUG, "<-- start_up\n");
  return config_read ? 0 : 1;
}

int shut_down() {
  if (g_start.shutdown_count++ > 0) return 0;
  poolfix();
  close_game_log();
  close_trace_file();
  return 0;
}

const char* get_install_dir() { return INSTALL_DIR; }
const char* get_user_dir() { return g_start.user_dir; }
int get_start_switches() { return g_start.start_switches; }
int get_start_number() { return g_start.start_number; }
bool is_batch_mode() { return false; }

const char* get_product_suffix() {
  return g_start.product_suffix[0] != '-' ? g_start.product_suffix : g_start.product_abbrev;
}

void set_product_suffix(const char* text) {
  if (!text || !*text) {
    copy_text_bounded(g_start.product_suffix, sizeof g_start.product_suffix, "---");
    return;
  }
  copy_upper(g_start.product_suffix, text, 3);
}

void set_abbrev(const char* text) {
  if (!text || !*text) return;
  copy_upper(g_start.product_abbrev, text, 3);
  const size_t n = std::strlen(text);
  if (n >= 7 && text[3] == '+') copy_upper(g_start.eval_line_prefix, text + 4, 2);
  else copy_upper(g_start.eval_line_prefix, g_start.product_abbrev, 2);
}

const char* get_product_abbrev() { return g_start.product_abbrev; }
const char* get_eval_line_prefix() { return g_start.eval_line_prefix; }

void reset_startup_for_test() { g_start = startup_state{}; }
