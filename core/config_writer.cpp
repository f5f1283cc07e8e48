// The configuration writers: the user's V-AUTO.CFB with its reference copy,
// the user's V-PREFER.CFB, and single keys of the installation's
// V-INIT.CFB. Every file is written beside its place and renamed into it,
// so that a failed write never leaves a cut or empty file behind.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/bidsys.h"
#include "core/bridge.h"
#include "core/config.h"
#include "core/config_state.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/scoring.h"
#include "core/startup.h"
#include "core/timing.h"
#include "core/types.h"
#include "graphics/graphics_settings.h"
#include "knowledge/conventions.h"
#include "lessons/lesson_settings.h"
#include "platform/platform.h"
#include "playengine/strength.h"

namespace {

// The configuration text as read or last written, to tell at the end of a
// run whether anything changed.
std::optional<std::string> g_reference;

void add_line(std::string& out, const char* key1, const char* key2, const std::string& value) {
  out += key1;
  out += '.';
  out += key2;
  out += " = ";
  out += value;
  out += '\n';
}

void add_number(std::string& out, const char* key1, const char* key2, int value) {
  add_line(out, key1, key2, std::to_string(value));
}

void add_letter(std::string& out, const char* key1, const char* key2, char value) {
  add_line(out, key1, key2, std::string(1, value));
}

// A value that holds a point, a blank or a tab, or begins with a quotation
// mark, is written in quotation marks, each of its own marks doubled, so
// that it reads back as one word and unchanged (a player's name may hold
// any of them).
std::string quoted_if_needed(const std::string& value) {
  if (value.find_first_of(". \t") == std::string::npos && (value.empty() || value[0] != '"')) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string strength_line_value(int side, char mode) {
  char text[STRENGTH_TEXT_MAX];
  return strength_text(text, sizeof text, *get_strength(side, mode), 1, ',');
}

// A file's text as the text mode reads it: a line feed for each carriage
// return and line feed (files are read in binary and written in text mode).
std::string as_text_mode(std::string text) {
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') text[out++] = text[i];
  text.resize(out);
  return text;
}

std::string user_config_path(const char* name) { return config_file_path(get_user_dir(), name); }

// The header of V-AUTO.CFB, with the description line when asked for (in the
// user's language).
std::string config_header(bool with_description, const char* description) {
  std::string out = "# ";
  out += VELMORA_PRODUCT_NAME;
  out += " configuration file\n\n";
  out += ".version = ";
  out += VELMORA_PRODUCT_VERSION;
  out += '\n';
  if (with_description) {
    out += ".description.";
    out += language_code_lower();
    out += " = \"";
    out += description ? description : "";
    out += "\"\n\n";
  }
  return out;
}

// The settings of V-AUTO.CFB, in English. own_file: the user's own file is
// written, whose bidding systems go to DEFAULT.BRS instead.
std::string config_body(bool own_file) {
  english_phase english;
  std::string out;
  const config_settings& cs = config_state();
  if (get_gmode() == GM_TOURNAMENT) {
    add_line(out, "general", "gmode", gmode_name_padded(GM_TOURNAMENT));
    for (int seat = 0; seat < 4; ++seat) {
      const int kind = get_seat_kind(seat);
      if (kind == SK_EXTERN) continue;
      out += "general.role.";
      out += seat_name_padded(seat);
      out += " = ";
      out += player_kind_name_padded(kind);
      out += '\n';
    }
  } else if (get_cheating() != CHEAT_NONE) {
    add_line(out, "general", "cheating", cheating_name(get_cheating()));
  }
  static constexpr const char* NAME_KEYS[4] = {"north_player_name", "east_player_name",
                                               "south_player_name", "west_player_name"};
  for (int seat = 0; seat < 4; ++seat)
    if (cs.player_name_by_user[seat] && has_custom_player_name(seat))
      add_line(out, "preference", NAME_KEYS[seat], quoted_if_needed(get_player_name(seat, true)));
  if (cs.south_player != SOUTH) add_number(out, "preference", "south_player", cs.south_player);
  if (get_analyse_bids()) add_number(out, "general", "analyse_bids", get_analyse_bids());
  if (get_analyse_cards()) add_number(out, "general", "analyse_cards", get_analyse_cards());
  if (get_memory_model() != get_initial_memory_model())
    add_number(out, "memory", "model", get_memory_model());
  static constexpr const char* SIDE_KEYS[2] = {"N/S", "E/W"};
  for (int side = 0; side < 2; ++side) {
    const std::string current = strength_line_value(side, 'U');
    if (current != strength_line_value(side, 'I')) add_line(out, "strength", SIDE_KEYS[side], current);
  }
  if (has_convlist()) {
    if (!own_file) conventions_to_config("conv.bidding", out, false);
  } else {
    conv_values_to_config("conv.bidding", out);
  }
  write_lead_conv_config("conv.lead", out, false);
  write_signal_conv_config("conv.signals", out, false);
  return out;
}

void add_switch(std::string& out, const char* key, int word, uint32_t bit) {
  const uint32_t flags = word == 1 ? get_preference_flags() : get_preference_flags2();
  if ((flags ^ get_install_pref_flags(word)) & bit) add_number(out, "preference", key, (flags & bit) ? 1 : 0);
}

std::string preferences_text() {
  std::string out = "# ";
  out += VELMORA_PRODUCT_NAME;
  out += " - stored preferences\n.version = ";
  out += VELMORA_PRODUCT_VERSION;
  out += "\n\n";
  english_phase english;
  const config_settings& cs = config_state();
  int delay = 0;
  if (get_delay(&delay)) add_number(out, "preference", "delay", delay);

  add_switch(out, "SC_pass", 1, PREF_SC_PASS);
  add_switch(out, "SC_bids", 1, PREF_SC_BIDS);
  add_switch(out, "SC_forced", 1, PREF_SC_FORCED);
  add_switch(out, "SC_all", 1, PREF_SC_ALL);
  add_switch(out, "take_forced", 1, PREF_TAKE_FORCED);
  add_switch(out, "show_alert", 1, PREF_SHOW_ALERT);
  add_switch(out, "show_self_alert", 1, PREF_SHOW_SELF_ALERT);
  add_switch(out, "show_stop", 1, PREF_SHOW_STOP);
  add_switch(out, "switch_ns_hands", 1, PREF_SWITCH_NS_HANDS);
  add_switch(out, "north_to_south", 1, PREF_NORTH_TO_SOUTH);
  add_switch(out, "bidding_start_west", 1, PREF_BIDDING_START_WEST);
  add_switch(out, "bidding_start_south", 1, PREF_BIDDING_START_SOUTH);
  add_switch(out, "may_ask", 1, PREF_MAY_ASK);
  if (cs.bidbox_size != 'D') add_letter(out, "preference", "bidbox_size", cs.bidbox_size);
  if (cs.bidbox_pos != 'W') add_letter(out, "preference", "bidbox_pos", cs.bidbox_pos);
  add_switch(out, "no_logging", 1, PREF_NO_LOGGING);
  add_switch(out, "pbn_logging", 1, PREF_PBN_LOGGING);
  add_switch(out, "suit_seq_shcd", 1, PREF_SUIT_SEQ_SHCD);
  add_switch(out, "suit_seq_trump_first", 1, PREF_SUIT_SEQ_TRUMP_FIRST);
  add_switch(out, "display_inv_cards", 1, PREF_DISPLAY_INV_CARDS);
  add_switch(out, "autosave_prefs", 1, PREF_AUTOSAVE_PREFS);
  add_switch(out, "ask_before_autosave_prefs", 1, PREF_ASK_BEFORE_AUTOSAVE_PREFS);
  add_switch(out, "display_ns_hands_as_arc", 1, PREF_DISPLAY_NS_HANDS_AS_ARC);
  add_switch(out, "enhance_color", 1, PREF_ENHANCE_COLOR);
  add_switch(out, "enhance_contrast", 1, PREF_ENHANCE_CONTRAST);
  add_switch(out, "enhance_frame", 1, PREF_ENHANCE_FRAME);
  add_number(out, "preference", "prog_hint_nr", cs.prog_hint_nr);
  add_switch(out, "show_vuln", 1, PREF_SHOW_VULN);
  add_switch(out, "verified_display", 1, PREF_VERIFIED_DISPLAY);
  if (get_score_for_ew()) add_number(out, "preference", "score_for_ew", 1);
  const uint32_t moved = get_preference_flags() & PREF_MOVED_CARDS;
  if (moved != (get_install_pref_flags(1) & PREF_MOVED_CARDS) ||
      GetAnimationSpeed(false) != GetAnimationSpeed(true))
    add_line(out, "preference", "moved_cards",
             std::to_string(moved ? 1 : 0) + "." + std::to_string(GetAnimationSpeed(false)));
  add_switch(out, "use_native_cards", 1, PREF_USE_NATIVE_CARDS);
  add_switch(out, "verbose_network_messages", 1, PREF_VERBOSE_NETWORK_MESSAGES);
  add_switch(out, "sound_method_2", 2, PREF2_SOUND_METHOD_2);
  add_switch(out, "show_progress_bar", 2, PREF2_SHOW_PROGRESS_BAR);
  add_switch(out, "warn_wrong_bid", 2, PREF2_WARN_WRONG_BID);
  add_switch(out, "warn_weak_bid", 2, PREF2_WARN_WEAK_BID);
  add_switch(out, "warn_different_bid", 2, PREF2_WARN_DIFFERENT_BID);
  add_switch(out, "warn_bidlist_also", 2, PREF2_WARN_BIDLIST_ALSO);
  add_switch(out, "warn_wrong_defense", 2, PREF2_WARN_WRONG_DEFENSE);
  add_switch(out, "warn_weak_card", 2, PREF2_WARN_WEAK_CARD);
  add_switch(out, "warn_wrong_signal", 2, PREF2_WARN_WRONG_SIGNAL);
  add_switch(out, "show_team_tricks", 2, PREF2_SHOW_TEAM_TRICKS);
  add_switch(out, "show_ns_score", 2, PREF2_SHOW_NS_SCORE);
  add_switch(out, "disable_unhandled_bids", 2, PREF2_DISABLE_UNHANDLED_BIDS);
  add_switch(out, "disable_unhandled_zero_bids", 2, PREF2_DISABLE_UNHANDLED_ZERO_BIDS);
  add_switch(out, "query_more_tricks", 2, PREF2_QUERY_MORE_TRICKS);
  add_switch(out, "herz_statt_coeur", 2, PREF2_HERZ_STATT_COEUR);
  add_switch(out, "no_symbols", 2, PREF2_NO_SYMBOLS);

  if (get_explain_mode() != get_init_explain_mode())
    add_letter(out, "train", "explain_mode", get_explain_mode_letter(get_explain_mode()));
  if (get_sound_cache() != get_init_sound_cache())
    add_number(out, "train", "sound_cache", get_sound_cache());
  if (get_have_mp3()) add_number(out, "train", "use_mp3", get_use_mp3() ? 1 : 0);
  if (get_open_explanation() != get_open_explanation_default())
    add_number(out, "train", "open_explanation", get_open_explanation());

  if (cs.screen_cx > 0) add_number(out, "screen", "cx", cs.screen_cx);
  if (cs.screen_cy > 0) add_number(out, "screen", "cy", cs.screen_cy);
  if (cs.cards_pref != cs.init_cards_pref) add_letter(out, "screen", "cards_pref", cs.cards_pref);
  if (cs.expl_box_pos != cs.init_expl_box_pos) add_number(out, "screen", "expl_box_pos", cs.expl_box_pos);
  if (!cs.editor_txt.empty() && cs.editor_txt != "N")
    add_line(out, "screen", "editor_txt", "\"" + cs.editor_txt + "\"");
  if (!cs.editor_doc.empty() && cs.editor_doc != "D")
    add_line(out, "screen", "editor_doc", "\"" + cs.editor_doc + "\"");
  const char* color_file = get_color_file();
  if (color_file && color_file[0]) {
    out += "colorfile = ";
    out += color_file;
    out += '\n';
  }
  return out;
}

// Splits a key such as "directory.CD_drive" or the key part of a setting
// line into its key words; false for a line that holds no setting.
bool key_words_of_line(const std::string& line, std::string words[4], int* count) {
  config_line split;
  if (!split_config_line(line.c_str(), &split)) return false;
  *count = 0;
  for (int i = 0; i < 4 && split.keys[i][0] != '='; ++i) {
    words[i] = split.keys[i];
    ++*count;
  }
  return true;
}

bool same_key(const std::string& line, const std::string key_words[4], int key_count) {
  std::string words[4];
  int count = 0;
  if (!key_words_of_line(line, words, &count) || count != key_count) return false;
  for (int i = 0; i < count; ++i)
    if (words[i] != key_words[i]) return false;
  return true;
}

bool is_setting_line(const std::string& line) {
  return !line.empty() && line[0] != '\n' && line[0] != '\r' && line[0] != '#' && line[0] != '.';
}

}  // namespace

void reset_config_writer() { g_reference.reset(); }

bool write_config_file(FILE* file, const char* description, int mode) {
  switch (mode) {
    case CONFIG_TAKE_REFERENCE:
      g_reference = config_body(false);
      return true;
    case CONFIG_COMPARE:
      return !g_reference || *g_reference != config_body(false);
    case CONFIG_DROP_REFERENCE:
      g_reference.reset();
      return true;
    case CONFIG_WRITE_TO_FILE: {
      if (!file) return false;
      const std::string text = config_header(true, description) + config_body(false);
      return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    }
    case CONFIG_WRITE_USER:
    case CONFIG_WRITE_USER_END: {
      const std::string text = config_header(true, description) + config_body(true);
      if (!replace_file(user_config_path("V-AUTO.CFB").c_str(), text)) return false;
      // The bidding systems of the user's own file live in DEFAULT.BRS.
      if (has_convlist()) write_bidding_defaults(true, true);
      if (mode == CONFIG_WRITE_USER) g_reference = config_body(false);
      else g_reference.reset();
      return true;
    }
    default:
      return false;
  }
}

bool config_changed() { return write_config_file(nullptr, "", CONFIG_COMPARE); }

bool write_preferences() {
  const std::string text = preferences_text();
  const std::string path = user_config_path("V-PREFER.CFB");
  std::string old;
  // Equal text in a file kept unread must not count as written.
  if (!is_unreadable_file_kept(path.c_str()) && read_whole_file(path.c_str(), old) == file_read::ok &&
      as_text_mode(old) == text)
    return true;
  return replace_file(path.c_str(), text);
}

int make_init_config_path(std::string& path) {
  path = config_file_path(get_install_dir(), "V-INIT.CFB");
  return static_cast<int>(path.size() - std::strlen("/CONFIG/V-INIT.CFB"));
}

bool rewrite_init_config_key(const char* key, const char* value) {
  if (!key || !key[0]) return false;
  if (!value) value = "";
  std::string path;
  make_init_config_path(path);
  // The key words of the key, split as a setting line would be.
  std::string key_words[4];
  int key_count = 0;
  if (!key_words_of_line(std::string(key) + " = x", key_words, &key_count)) return false;
  const std::string new_line = value[0] ? std::string(key) + " = " + value + "\n" : "";

  // A file that is there but cannot be read is never made the one key: it
  // is kept as it is (the user is told once), and the key is not stored.
  if (is_unreadable_file_kept(path.c_str())) return false;
  std::string old, text, reason;
  bool inserted = false;
  const file_read got = read_whole_file(path.c_str(), old, &reason);
  if (got == file_read::unreadable) {
    keep_unreadable_file(path.c_str(), reason.c_str());
    return false;
  }
  const bool readable = got == file_read::ok;
  if (!readable && new_line.empty()) return true;  // nothing to remove
  old = as_text_mode(std::move(old));
  if (readable) {
    size_t start = 0;
    while (start < old.size()) {
      size_t end = old.find('\n', start);
      end = end == std::string::npos ? old.size() : end + 1;
      std::string line = old.substr(start, end - start);
      start = end;
      if (!is_setting_line(line)) {
        text += line;
        continue;
      }
      if (!inserted) {
        text += new_line;
        inserted = true;
      }
      if (same_key(line, key_words, key_count)) continue;
      if (line.back() != '\n') line += '\n';
      text += line;
    }
  }
  if (!inserted && !new_line.empty()) {
    // After a last line without its line end, the key goes on a line of its own.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += new_line;
  }
  return replace_file(path.c_str(), text);
}

bool store_cd_drive_of_path(const char* path) {
  if (!path) path = "";
  const bool stored = rewrite_init_config_key("directory.sound_dir", quoted_if_needed(path).c_str());
  const char drive = path[0];
  if (has_drive_letter(path) && drive != config_state().cd_drive) {
    config_state().cd_drive = drive;
    const char value[3] = {drive, ':', '\0'};
    rewrite_init_config_key("directory.CD_drive", value);
  }
  return stored;
}

bool store_userdir_setting() {
  return rewrite_init_config_key("directory.store_in_userdir",
                                 std::to_string(config_state().store_in_userdir).c_str());
}

bool store_init_config() {
  english_phase english;
  if (has_convlist()) write_bidding_defaults(true, true);
  bool ok = rewrite_init_config_key("memory.model", std::to_string(get_memory_model()).c_str());
  ok = rewrite_init_config_key("strength.N/S", strength_line_value(0, 'U').c_str()) && ok;
  ok = rewrite_init_config_key("strength.E/W", strength_line_value(1, 'U').c_str()) && ok;
  rewrite_init_config_key("train.explain_mode",
                          std::string(1, get_explain_mode_letter(get_explain_mode())).c_str());
  if (get_use_mp3()) rewrite_init_config_key("train.use_mp3", "1");
  ok = rewrite_init_config_key("is_init_config", "1") && ok;
  const int mode = config_state().init_config_mode;
  if (mode != INIT_CONFIG_FIRST_START) {
    // A user file kept unread this run is left as it is, as for a write.
    for (const char* name : {"V-AUTO.CFB", "V-PREFER.CFB"}) {
      const std::string path = user_config_path(name);
      if (!is_unreadable_file_kept(path.c_str())) plat_remove(path.c_str());
    }
  }
  if (mode != INIT_CONFIG_FIRST_START) g_reference = config_body(false);
  return ok;
}
