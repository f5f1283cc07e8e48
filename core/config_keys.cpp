// The configuration keys: what each line means, the settings the keys
// store, the two preference flag words and the player names.
#include <climits>
#include <cstring>
#include <string>

#include "core/auction.h"
#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/goals.h"
#include "core/help.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/timing.h"
#include "core/types.h"
#include "dialogs/dialog_settings.h"
#include "graphics/graphics_settings.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_settings.h"
#include "playengine/playparams.h"
#include "playengine/strength.h"
#include "shell/shell_settings.h"

namespace {

// Turns the words of one split configuration line into settings, part of them kept in this one
// shared object and the rest passed to setters of other modules. Control enters at
// interpret_config_key, which replaces null words by empty ones and picks a handler by the first
// key. The handler's bool result travels back to read_config_text, which reports the line when it
// is false. While first_pass is set, some values are also kept as initial ones, and
// load_config_files copies the flag words after that pass, so the installation's file has to be
// read before the user's files. The getters and setters further down work on the same object.
config_settings g_config;

// The switches of the group "preference": key, flag word (1 or 2), bit.
struct pref_switch {
  const char* key;
  int word;
  uint32_t bit;
};
// A bit has a meaning only together with its word, so code that looks for one switch has to
// compare both. find_switch takes the first entry whose key matches.
constexpr pref_switch PREF_SWITCHES[] = {
    {"SC_pass", 1, PREF_SC_PASS},
    {"SC_bids", 1, PREF_SC_BIDS},
    {"SC_forced", 1, PREF_SC_FORCED},
    {"SC_all", 1, PREF_SC_ALL},
    {"take_forced", 1, PREF_TAKE_FORCED},
    {"show_alert", 1, PREF_SHOW_ALERT},
    {"show_self_alert", 1, PREF_SHOW_SELF_ALERT},
    {"show_stop", 1, PREF_SHOW_STOP},
    {"bidding_start_west", 1, PREF_BIDDING_START_WEST},
    {"bidding_start_south", 1, PREF_BIDDING_START_SOUTH},
    {"switch_ns_hands", 1, PREF_SWITCH_NS_HANDS},
    {"suit_seq_shcd", 1, PREF_SUIT_SEQ_SHCD},
    {"suit_seq_trump_first", 1, PREF_SUIT_SEQ_TRUMP_FIRST},
    {"display_inv_cards", 1, PREF_DISPLAY_INV_CARDS},
    {"verified_display", 1, PREF_VERIFIED_DISPLAY},
    {"display_ns_hands_as_arc", 1, PREF_DISPLAY_NS_HANDS_AS_ARC},
    {"show_vuln", 1, PREF_SHOW_VULN},
    {"moved_cards", 1, PREF_MOVED_CARDS},
    {"may_ask", 1, PREF_MAY_ASK},
    {"verbose_network_messages", 1, PREF_VERBOSE_NETWORK_MESSAGES},
    {"autosave_prefs", 1, PREF_AUTOSAVE_PREFS},
    {"ask_before_autosave_prefs", 1, PREF_ASK_BEFORE_AUTOSAVE_PREFS},
    {"no_logging", 1, PREF_NO_LOGGING},
    {"pbn_logging", 1, PREF_PBN_LOGGING},
    {"enhance_color", 1, PREF_ENHANCE_COLOR},
    {"enhance_contrast", 1, PREF_ENHANCE_CONTRAST},
    {"enhance_frame", 1, PREF_ENHANCE_FRAME},
    {"north_to_south", 1, PREF_NORTH_TO_SOUTH},
    {"use_native_cards", 1, PREF_USE_NATIVE_CARDS},
    {"sound_method_2", 2, PREF2_SOUND_METHOD_2},
    {"show_progress_bar", 2, PREF2_SHOW_PROGRESS_BAR},
    {"show_team_tricks", 2, PREF2_SHOW_TEAM_TRICKS},
    {"show_ns_score", 2, PREF2_SHOW_NS_SCORE},
    {"warn_wrong_bid", 2, PREF2_WARN_WRONG_BID},
    {"warn_weak_bid", 2, PREF2_WARN_WEAK_BID},
    {"warn_different_bid", 2, PREF2_WARN_DIFFERENT_BID},
    {"warn_bidlist_also", 2, PREF2_WARN_BIDLIST_ALSO},
    {"warn_wrong_defense", 2, PREF2_WARN_WRONG_DEFENSE},
    {"warn_weak_card", 2, PREF2_WARN_WEAK_CARD},
    {"warn_wrong_signal", 2, PREF2_WARN_WRONG_SIGNAL},
    {"herz_statt_coeur", 2, PREF2_HERZ_STATT_COEUR},
    {"disable_unhandled_bids", 2, PREF2_DISABLE_UNHANDLED_BIDS},
    {"disable_unhandled_zero_bids", 2, PREF2_DISABLE_UNHANDLED_ZERO_BIDS},
    {"query_more_tricks", 2, PREF2_QUERY_MORE_TRICKS},
    {"no_symbols", 2, PREF2_NO_SYMBOLS},
};

// The largest fixed block the configuration may ask for (the block is only
// reserved, never handed out).
constexpr int FIXPOOL_CONFIG_MAX = 16 * 1024 * 1024;

// Exact and case-sensitive; neither pointer may be null, which the entry functions ensure by
// turning null into "".
bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A decimal number as the configuration reads it: leading blanks allowed,
// trailing text ignored, no number 0; beyond the range of an int it stays
// at the nearest end.
int config_number(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // One sign at most, directly before the digits: "-5" gives -5, while "--5" and "- 5" give 0.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // The cap keeps the sum from overflowing however many digits follow. It lies one above INT_MAX
    // so that INT_MIN stays reachable: "99999999999" sticks at 2147483648, which becomes
    // -2147483648 after a minus sign and is lowered to 2147483647 without one.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

// Compares text, not a number: "1" is on, while "01", "2", "yes" and an empty value are off.
bool is_switch_on(const char* value) { return same(value, "1"); }

bool is_ascii_alnum(char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9'); }

// A name that becomes part of a folder or file name: letters, digits, '-'
// and '_' only (and a '+' at the position allowed, for the abbreviation).
bool is_plain_product_name(const char* name, int plus_at) {
  if (!name[0]) return false;
  for (int i = 0; name[i]; ++i) {
    const char c = name[i];
    // Points, blanks and path separators fail here, so the name cannot lead into another folder.
    // With plus_at -1 no '+' passes at all, because i starts at 0.
    if (!(is_ascii_alnum(c) || c == '-' || c == '_' || (c == '+' && i == plus_at))) return false;
  }
  return true;
}

// Returns false so that a handler can report the key and refuse the line in one return statement.
bool unknown_second(const char* key2) {
  monitor_print(CH_SYSERR, "--- unknown second keyword <%s>\n", key2);
  return false;
}

const pref_switch* find_switch(const char* key) {
  for (const pref_switch& s : PREF_SWITCHES)
    if (same(s.key, key)) return &s;
  return nullptr;
}

// A word other than 1 selects flags2. The other bits of the word keep their state.
void set_bit(int word, uint32_t bit, bool on) {
  uint32_t& flags = word == 1 ? g_config.flags : g_config.flags2;
  flags = on ? (flags | bit) : (flags & ~bit);
}

int seat_of_name_key(const char* key2) {
  static constexpr const char* NAME_KEYS[4] = {"north_player_name", "east_player_name",
                                               "south_player_name", "west_player_name"};
  // The position in NAME_KEYS is the seat number returned, so the order of the names must follow
  // the numbering of the seats.
  for (int seat = 0; seat < 4; ++seat)
    if (same(key2, NAME_KEYS[seat])) return seat;
  return -1;
}

bool interpret_preference(const char* key2, const char* value, const char* value2) {
  // The switches are tried first. Their bit is stored before any follow-up call, and a switch
  // without a follow-up ends with the stored bit.
  if (const pref_switch* sw = find_switch(key2)) {
    const bool on = is_switch_on(value);
    set_bit(sw->word, sw->bit, on);
    if (sw->bit == PREF_MOVED_CARDS && sw->word == 1) {
      // Without a second value the speed stays as it is.
      if (value2[0]) SetAnimationSpeed(config_number(value2), 'C');
    } else if (sw->bit == PREF_NO_LOGGING && sw->word == 1) {
      // The switch is worded negatively, so on turns the log off. Storing the bit alone would not
      // start or stop it.
      if (on) disable_game_log();
      else enable_game_log();
    } else if (sw->bit == PREF_PBN_LOGGING && sw->word == 1) {
      set_pbn_logging(on);
    } else if (sw->word == 1 && (sw->bit == PREF_SUIT_SEQ_SHCD || sw->bit == PREF_SUIT_SEQ_TRUMP_FIRST)) {
      // Called for on and off alike and without the new state, hence after set_bit has stored it.
      reorder_suits_trump_first();
    }
    return true;
  }
  if (same(key2, "delay")) {
    set_delay(config_number(value), 'U');
    return true;
  }
  if (same(key2, "score_for_ew")) {
    set_score_for_ew(is_switch_on(value));
    return true;
  }
  if (same(key2, "bidbox_size") || same(key2, "bidbox_pos")) {
    // Only the first character is kept. An empty value is refused, as it would store the
    // terminating zero as the letter.
    if (!value[0]) return false;
    (same(key2, "bidbox_size") ? g_config.bidbox_size : g_config.bidbox_pos) = value[0];
    return true;
  }
  if (same(key2, "prog_hint_nr")) {
    g_config.prog_hint_nr = config_number(value);
    return true;
  }
  if (same(key2, "south_player")) {
    const int seat = config_number(value);
    // get_screen_south returns this value as a seat, so a number that is no seat must not get in.
    // Text without a number counts as 0.
    if (!is_seat(seat)) return false;
    g_config.south_player = seat;
    return true;
  }
  const int seat = seat_of_name_key(key2);
  if (seat >= 0) {
    // set_player_name leaves a name that is too long unstored and merely returns its length, so
    // the line is refused here. A name of exactly PLAYER_NAME_MAX characters still passes.
    if (std::strlen(value) > static_cast<size_t>(PLAYER_NAME_MAX)) return false;
    // The 'U' marks the name as given by the user, unless it turns out to be the seat's default
    // name.
    set_player_name(seat, value, 'U');
    return true;
  }
  return unknown_second(key2);
}

bool interpret_general(const char* key2, const char* key3, const char* value, char letter) {
  if (same(key2, "role")) {
    const int seat = seat_from_letter(key3[0]);
    const int kind = player_kind_from_letter(value[0]);
    // 255 is the answer for a letter that stands for no player kind. Seat and kind are both
    // checked before anything is set.
    if (!is_seat(seat) || kind == 255) return false;
    // In batch mode a valid line is accepted without effect, so it causes no error report.
    if (!is_batch_mode()) set_seat_kind(seat, kind, letter);
    return true;
  }
  if (same(key2, "view")) {
    const int seat = seat_from_letter(key3[0]);
    const int view = view_from_letter(value[0]);
    // A letter that yields HV_AUTO is refused, so a line cannot set that view explicitly.
    if (!is_seat(seat) || view == HV_AUTO) return false;
    set_seat_view(seat, view);
    return true;
  }
  if (same(key2, "cheating")) {
    // Refused before the value is looked at, so during a tournament even a valid line is reported
    // as an error.
    if (get_gmode() == GM_TOURNAMENT) return false;
    const int mode = cheating_from_letter(value[0]);
    if (mode == 255) return false;
    set_cheating(mode, 'U');
    return true;
  }
  if (same(key2, "scoring")) {
    const int method = scoring_from_letter(value[0], false);
    // The letter may yield a method outside the range from SCORING_RUBBER to SCORING_PAIRS; such a
    // result is refused, and the method in force stays.
    if (method < SCORING_RUBBER || method > SCORING_PAIRS) return false;
    set_scoring_method(method, letter);
    return true;
  }
  if (same(key2, "analyse_bids")) {
    set_analyse_bids(config_number(value));
    return true;
  }
  if (same(key2, "analyse_cards")) {
    set_analyse_cards(config_number(value));
    return true;
  }
  // These keys are accepted whatever their value and change nothing, so files that contain them
  // load without error reports.
  static constexpr const char* IGNORED[] = {
      "gmode",      "savestate",  "deal_file", "deal_number",   "deal_pair",     "deal_team",
      "deal_score", "deal_own",   "deal_imported", "deal_source", "file_read_mode"};
  for (const char* key : IGNORED)
    if (same(key2, key)) return true;
  return unknown_second(key2);
}

bool interpret_engine(const char* key2, const char* key3, const char* value) {
  const int side = side_from_letter(key2[0]);
  if (side == 255) return false;
  int engine;
  // Three names lead to the same engine 0. The name is resolved before the third key is looked at,
  // so an unknown engine is refused for playing and bidding alike.
  if (same(value, "korveln") || same(value, "korvel1") || same(value, "korvel2")) engine = 0;
  else if (same(value, "zo5")) engine = 1;
  else return false;
  if (same(key3, "playing")) set_playing_engine(side, engine);
  else if (same(key3, "bidding")) set_bidding_engine(side, engine);
  else return false;
  return true;
}

bool interpret_memory(const char* key2, const char* value, char letter) {
  if (same(key2, "model")) {
    memory_model(config_number(value), letter);
    return true;
  }
  if (same(key2, "fixpool")) {
    const int size = config_number(value);
    // The lower bound matters because of the cast below: -1 would become 4294967295 where unsigned
    // has 32 bits. Exactly 16777216 bytes are still accepted.
    if (size < 0 || size > FIXPOOL_CONFIG_MAX) return false;
    def_pool_fix(static_cast<unsigned>(size));
    return true;
  }
  // These three keys are accepted without effect. Another key is refused without a message from
  // here; the caller of interpret_config_key learns of it by the result.
  return same(key2, "vars") || same(key2, "states") || same(key2, "bid_ids");
}

// One trailing 'n' or 'x' of a strength value is dropped.
std::string strength_word(const char* value) {
  std::string word = value;
  // Just one letter goes: "7n" becomes "7", but "7nx" becomes "7n".
  if (!word.empty() && (word.back() == 'n' || word.back() == 'x')) word.pop_back();
  return word;
}

bool interpret_strength(const char* key2, const char* value, const char* value2, char letter) {
  const int side = seat_from_letter(key2[0]);
  if (!is_seat(side)) return false;
  const std::string strength = strength_word(value);
  // Two values fill the first two fields of a record directly, the others being fixed: "7n" and
  // "4x" give a record that starts with 7 and 4. A single value is left to parse_strength, which
  // receives it as text.
  if (value2[0]) {
    const strength_rec record = {config_number(strength.c_str()),
                                 config_number(strength_word(value2).c_str()),
                                 STRENGTH_DEFAULT, 0, 9, 0};
    set_strength(side, record, letter);
  } else {
    parse_strength(side, strength.c_str(), 9, letter);
  }
  return true;
}

bool interpret_train(const char* key2, const char* value, char letter) {
  // Converted once for all the keys below. For those that take text or a letter the number is
  // simply not used; text without a number gives 0.
  const int n = config_number(value);
  if (same(key2, "explain_mode")) {
    const int code = get_explain_mode_code(value[0]);
    if (code == 255) return false;
    set_explain_mode(code, letter);
  } else if (same(key2, "sound_cache")) {
    set_sound_cache(n, letter);
  } else if (same(key2, "have_mp3")) {
    set_have_mp3(n == 1);
  } else if (same(key2, "use_mp3")) {
    set_use_mp3(n == 1, false);
  } else if (same(key2, "suffix_mp3")) {
    // The tests for "on" differ from key to key. A 2 is off where n == 1 is asked but on here, and
    // -1 is off here but on where n != 0 is asked. Keep the test of each key, or existing files
    // change their meaning.
    set_suffix_mp3(n > 0);
  } else if (same(key2, "open_explanation")) {
    set_open_explanation(n, letter);
  } else if (same(key2, "about_dialog")) {
    set_about_dialog(n);
  } else if (std::strncmp(key2, "greeting", 8) == 0 && key2[8] >= '2' && key2[8] <= '5' &&
             key2[9] == '\0') {
    // Reached for "greeting2" to "greeting5" only; "greeting3" passes 3. The conditions above go
    // from left to right, so the characters 8 and 9 are read only once those before them are known
    // to exist.
    set_greeting(key2[8] - '0', value);
  } else if (same(key2, "caption")) {
    set_caption_override(value);
  } else if (same(key2, "abbrev")) {
    // Position 3 counts from 0, so "abc+" is accepted and "ab+c" is refused.
    if (!is_plain_product_name(value, 3)) return false;
    set_abbrev(value);
  } else if (same(key2, "solved_mode")) {
    set_solved_mode(value[0]);
  } else if (same(key2, "ignore_undo")) {
    set_ignore_undo(n != 0);
  } else if (same(key2, "dealid_wo_chapter")) {
    set_dealid_wo_chapter(n != 0);
  } else if (same(key2, "can_skip_bidding")) {
    set_can_skip_bidding(n != 0);
  } else if (same(key2, "nr_wrongb_expr")) {
    set_nr_wrongb_expr(n);
  } else if (same(key2, "extra_praise")) {
    set_extra_praise(n);
  } else if (same(key2, "diff_call_bid")) {
    set_diff_call_bid(n == 1);
  } else if (same(key2, "delay_alert")) {
    set_delay_alert(n == 1);
  } else if (same(key2, "eval_button")) {
    g_config.eval_button = n;
  } else if (same(key2, "no_random_deal")) {
    g_config.no_random_deal = n;
  } else if (same(key2, "gquiz_is_embedded")) {
    set_quiz_default(1, n);
  } else if (same(key2, "gquiz_keep_stat")) {
    set_quiz_default(2, n);
  } else {
    // The chain ends in a common return true, so every branch that can fail has to return by
    // itself.
    return unknown_second(key2);
  }
  return true;
}

// screen.bidhelpitem.<n>, or with a Windows-family prefix "w9?" (only on the
// 95/98/ME family) or "wX?" (only on the others) before the number.
bool interpret_bidhelp_item(const char* key3, const char* value, const char* value2) {
  const char* number = key3;
  if (key3[0] == 'w' || key3[0] == 'W') {
    bool applies = false;
    if (key3[1] == '9') applies = windows_family == 3;
    else if (key3[1] == 'X' || key3[1] == 'x') applies = windows_family != 3;
    // An item meant for the other Windows family counts as handled, not as an error. The same goes
    // for a 'w' followed by neither '9' nor 'X'.
    if (!applies) return true;
    // The third character of the prefix may be anything and is skipped: "w9x12" leaves "12". When
    // the key ends after two characters, the pointer stands on the terminating zero and the number
    // is read as 0.
    number = key3[2] ? key3 + 3 : key3 + 2;
  }
  return set_bidhelp_item(config_number(number), value, value2);
}

bool interpret_screen(const char* key2, const char* key3, const char* value, const char* value2) {
  const int n = config_number(value);
  if (same(key2, "cx")) {
    g_config.screen_cx = n;
  } else if (same(key2, "cy")) {
    g_config.screen_cy = n;
  } else if (same(key2, "cards_pref")) {
    if (!value[0]) return false;
    g_config.cards_pref = value[0];
    // Keeps the installation's choice beside the current one. The user's files, read later with
    // first_pass off, replace cards_pref but leave this copy alone.
    if (g_config.first_pass) g_config.init_cards_pref = value[0];
  } else if (same(key2, "expl_box_pos")) {
    g_config.expl_box_pos = n;
    // The same pair of current and initial value as for cards_pref.
    if (g_config.first_pass) g_config.init_expl_box_pos = n;
  } else if (same(key2, "editor_txt")) {
    set_editor_txt(value);
  } else if (same(key2, "editor_doc")) {
    set_editor_doc(value);
  } else if (same(key2, "bidhelpitem")) {
    // The only key of this group that uses the third key word.
    return interpret_bidhelp_item(key3, value, value2);
  } else if (same(key2, "product_info")) {
    return set_product_info(value, value2);
  } else if (same(key2, "tablemanager")) {
  } else if (same(key2, "skip_init_playing_strength")) {
    set_skip_init_playing_strength(n);
  } else if (same(key2, "skip_init_sound_text")) {
    set_skip_init_sound_text(n);
  } else if (same(key2, "train_leadconv")) {
    g_config.train_leadconv = n;
  } else if (same(key2, "train_signalling")) {
    g_config.train_signalling = n;
  } else {
    // Refused without naming the key, unlike in most other groups.
    return false;
  }
  return true;
}

bool interpret_directory(const char* key2, const char* value) {
  if (same(key2, "store_in_userdir")) {
    g_config.store_in_userdir = config_number(value);
  } else if (same(key2, "suffix")) {
    // The -1 allows no '+' at any position.
    if (!is_plain_product_name(value, -1)) return false;
    set_product_suffix(value);
  } else if (same(key2, "CD_drive")) {
    if (!value[0]) return false;
    g_config.cd_drive = value[0];
  } else if (same(key2, "sound_dir")) {
    set_sound_dir(value);
  } else if (same(key2, "sound_CD_location")) {
    set_sound_cd_location(value);
  } else if (same(key2, "sound_disk_location")) {
    set_sound_disk_location(value);
  } else if (same(key2, "lesson_dir")) {
    set_lesson_dir(value);
  } else if (same(key2, "help_dir")) {
    set_help_dir(value);
  } else if (same(key2, "logo")) {
    set_logo(value);
  } else if (same(key2, "logo2")) {
    set_logo2(value);
  } else if (!(same(key2, "bidrule_suffix") || same(key2, "network_addr") ||
               same(key2, "network_phonenum") || same(key2, "tcp_port"))) {
    // The four keys named in the condition are accepted without effect; whatever is left is
    // unknown.
    return unknown_second(key2);
  }
  return true;
}

}  // namespace

// Gives out the object itself, not a copy: the reader switches first_pass and fills the install
// flags through this reference.
config_settings& config_state() { return g_config; }

bool interpret_config_key(const char* key1, const char* key2, const char* key3,
                          const char* key4, const char* value, const char* value2) {
  // From here on a missing word is an empty string, so the handlers may read its first character
  // without a null check.
  key1 = key1 ? key1 : "";
  key2 = key2 ? key2 : "";
  key3 = key3 ? key3 : "";
  key4 = key4 ? key4 : "";
  value = value ? value : "";
  value2 = value2 ? value2 : "";
  // Fetched once for the line and handed to those handlers whose setters take a change letter.
  const char letter = config_change_letter();

  if (same(key1, "language")) {
    set_language_from_code(value);
    return true;
  }
  if (same(key1, "lk_language")) {
    set_lk_language(value);
    return true;
  }
  if (same(key1, "is_init_config")) {
    // Acts on 0, or on text without a number, and only while no mode has been set. A mode that was
    // chosen earlier is therefore not overwritten.
    if (config_number(value) == 0 && g_config.init_config_mode == INIT_CONFIG_NONE)
      g_config.init_config_mode = INIT_CONFIG_FIRST_START;
    return true;
  }
  if (same(key1, "general")) return interpret_general(key2, key3, value, letter);
  if (same(key1, "engine")) return interpret_engine(key2, key3, value);
  if (same(key1, "memory")) return interpret_memory(key2, value, letter);
  if (same(key1, "strength")) return interpret_strength(key2, value, value2, letter);
  if (same(key1, "bidsimul")) return true;
  if (same(key1, "preference")) return interpret_preference(key2, value, value2);
  // Both spellings lead to the same function.
  if (same(key1, "conv") || same(key1, "convention")) return interpret_conv_key(key2, key3, key4, value);
  if (same(key1, "parameter")) return set_param_from_config(key2, key3, value);
  if (same(key1, "train")) return interpret_train(key2, value, letter);
  if (same(key1, "screen")) return interpret_screen(key2, key3, value, value2);
  if (same(key1, "screen_owl") || same(key1, "screen_fmx")) return true;
  if (same(key1, "directory")) return interpret_directory(key2, value);
  if (same(key1, "startfile")) {
    set_startfile(value);
    return true;
  }
  if (same(key1, "Monitor")) return set_monitor_option(key2, key3, key4, value);
  // The name is tested first, and the colour file is read only if it passes. A failed read refuses
  // the line as well.
  if (same(key1, "colorfile")) return is_plain_file_name(value) && read_color_file(value);
  monitor_print(CH_SYSERR, "--- unknown first keyword <%s>\n", key1);
  return false;
}

bool interpret_conv_key(const char* key2, const char* key3, const char* key4, const char* value) {
  // Can be called without passing through interpret_config_key, so it replaces null words itself.
  key2 = key2 ? key2 : "";
  key3 = key3 ? key3 : "";
  key4 = key4 ? key4 : "";
  value = value ? value : "";
  if (same(key2, "bidding")) {
    const bool name = same(key3, "name"), val = same(key3, "val"), fixval = same(key3, "fixval");
    if (!name && !val && !fixval) return unknown_second(key3);
    // config_number would turn a word without digits into 0 and so address convention 0. Requiring
    // a digit in front also keeps out signs and leading blanks.
    if (!(key4[0] >= '0' && key4[0] <= '9')) return false;
    const int n = config_number(key4);
    if (name) return add_conv(n, value);
    // "val" and "fixval" both set the value first. If it is refused, the convention is not fixed
    // either.
    if (!set_conv_value(n, g_config.first_pass, config_number(value))) return false;
    // For "val" the work is done and fix_conv is not called; for "fixval" its result decides about
    // the line.
    return val || fix_conv(n);
  }
  if (same(key2, "lead")) {
    const int side = side_from_letter(key3[0]);
    const int kind = lead_kind_from_letter(key4[0]);
    // Side and kind each use 255 for an unknown letter; one of them is enough to refuse the line.
    if (side == 255 || kind == 255) return false;
    return set_lead_conv_from_code(side, kind, value);
  }
  if (same(key2, "signals")) {
    const int side = side_from_letter(key3[0]);
    if (side == 255) return false;
    return set_signal_conv_from_code(side, value);
  }
  return unknown_second(key2);
}

// ---- flag words and settings --------------------------------------------------

uint32_t get_preference_flags() { return g_config.flags; }
// Replaces the whole word and does nothing else. The follow-up calls of interpret_preference, such
// as starting or stopping the log, are not made here.
void set_preference_flags(uint32_t flags) { g_config.flags = flags; }
uint32_t get_preference_flags2() { return g_config.flags2; }
void set_preference_flags2(uint32_t flags) { g_config.flags2 = flags; }
// The words as they stood after the installation's file was read; load_config_files copies them
// before the user's files can change them. A word other than 2 gives the first.
uint32_t get_install_pref_flags(int word) {
  return word == 2 ? g_config.install_flags2 : g_config.install_flags;
}

int get_init_config_mode() { return g_config.init_config_mode; }
void set_init_config_mode(int mode) { g_config.init_config_mode = mode; }

int get_screen_cx() { return g_config.screen_cx; }
void set_screen_cx(int value) { g_config.screen_cx = value; }
int get_screen_cy() { return g_config.screen_cy; }
void set_screen_cy(int value) { g_config.screen_cy = value; }
char get_cards_pref() { return g_config.cards_pref; }
void set_cards_pref(char letter) { g_config.cards_pref = letter; }
int get_expl_box_pos() { return g_config.expl_box_pos; }
void set_expl_box_pos(int value) { g_config.expl_box_pos = value; }

const char* get_editor_txt() {
  // An empty text is replaced in the setting itself, so after set_editor_txt("") the getter
  // returns "N". The pointer holds only until the text is changed.
  if (g_config.editor_txt.empty()) g_config.editor_txt.assign(1, 'N');
  return g_config.editor_txt.c_str();
}
void set_editor_txt(const char* text) {
  g_config.editor_txt.assign(text ? text : "");
  // Longer text is cut without notice, unlike a player name, which is refused.
  if (g_config.editor_txt.size() > EDITOR_TEXT_MAX) g_config.editor_txt.resize(EDITOR_TEXT_MAX);
}
const char* get_editor_doc() {
  // Works as get_editor_txt does, with "D" as the replacement.
  if (g_config.editor_doc.empty()) g_config.editor_doc.assign(1, 'D');
  return g_config.editor_doc.c_str();
}
void set_editor_doc(const char* text) {
  g_config.editor_doc.assign(text ? text : "");
  if (g_config.editor_doc.size() > EDITOR_TEXT_MAX) g_config.editor_doc.resize(EDITOR_TEXT_MAX);
}

int get_store_in_userdir() { return g_config.store_in_userdir; }
void set_store_in_userdir(int value) { g_config.store_in_userdir = value; }
char get_bidbox_size() { return g_config.bidbox_size; }
void set_bidbox_size(char letter) { g_config.bidbox_size = letter; }
char get_bidbox_pos() { return g_config.bidbox_pos; }
int get_prog_hint_nr() { return g_config.prog_hint_nr; }
void set_prog_hint_nr(int value) { g_config.prog_hint_nr = value; }
char get_cd_drive() { return g_config.cd_drive; }
int get_no_random_deal() { return g_config.no_random_deal; }
int get_eval_button() { return g_config.eval_button; }
int get_train_leadconv() { return g_config.train_leadconv; }
int get_train_signalling() { return g_config.train_signalling; }

int get_screen_south() {
  // Without the switch the configured seat is used, and who plays the hands does not matter.
  if (!(g_config.flags & PREF_NORTH_TO_SOUTH)) return g_config.south_player;
  const int north = get_seat_kind(NORTH), south = get_seat_kind(SOUTH);
  // North moves to the bottom of the screen when a human plays there and none plays South.
  if (north == SK_HUMAN && south != SK_HUMAN) return NORTH;
  // With humans on both seats the configured seat stays, unless the declarer's player kind has
  // been swapped and the swapped declarer is North.
  if (north == SK_HUMAN && south == SK_HUMAN && is_declarer_kind_swapped() &&
      get_swapped_declarer() == NORTH)
    return NORTH;
  // With both seats external, North is shown at the bottom while South is declarer. In any other
  // case the configured seat applies.
  if (north == SK_EXTERN && south == SK_EXTERN && get_declarer() == SOUTH) return NORTH;
  return g_config.south_player;
}

// ---- player names ------------------------------------------------------------

int set_player_name(int seat, const char* name, char letter) {
  if (!name) name = "";
  const size_t length = std::strlen(name);
  // Nothing is stored for a wrong seat or a name that is too long. The result is the length in
  // both cases, so a value above PLAYER_NAME_MAX shows that the name was refused, but a wrong seat
  // cannot be told from success.
  if (!is_seat(seat) || length > static_cast<size_t>(PLAYER_NAME_MAX)) return static_cast<int>(length);
  std::string stored = name;
  // An unquoted blank ends a word in a configuration line, so names may be written with
  // underscores there: "Anna_B" is stored as "Anna B".
  for (char& c : stored)
    if (c == '_') c = ' ';
  g_config.player_names[seat] = stored;
  if (letter == 'U') g_config.player_name_by_user[seat] = true;
  const std::string shown = stored.empty() ? seat_name(seat) : stored;
  // An empty name, or one equal to the seat's own name, is not kept as a custom one. The entry
  // stays empty and the user mark is taken back, so the getter goes on asking seat_name.
  if (shown == seat_name(seat)) {
    g_config.player_names[seat].clear();
    g_config.player_name_by_user[seat] = false;
    return 0;
  }
  return static_cast<int>(stored.size());
}

const char* get_player_name(int seat, bool underscores) {
  // One buffer serves all calls: the returned pointer is overwritten by the next call for any
  // seat, so copy the text before asking for a second name.
  static std::string buffer;
  if (!is_seat(seat)) return "??";
  const std::string& stored = g_config.player_names[seat];
  buffer = stored.empty() ? seat_name(seat) : stored;
  // Reverses the replacement made in set_player_name, so the name forms a single word again. A
  // default name is returned unchanged.
  if (underscores && !stored.empty())
    for (char& c : buffer)
      if (c == ' ') c = '_';
  return buffer.c_str();
}

bool has_custom_player_name(int seat) {
  // A wrong seat counts as having a custom name.
  if (!is_seat(seat)) return true;
  return std::string(get_player_name(seat, false)) != seat_name(seat);
}

void reset_config_for_test() {
  // Sets everything in g_config back to its initial values, including the install flags and player
  // names. Settings that the handlers passed on to other modules are not part of this object.
  g_config = config_settings{};
  reset_config_writer();
}
