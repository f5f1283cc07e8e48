// The record of the configuration settings, shared by the reader, the keys
// and the writers (not for other modules: they use the accessors of
// config.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/config.h"

inline constexpr size_t EDITOR_TEXT_MAX = 159;

struct config_settings {
  int screen_cx = 0;
  int screen_cy = 0;
  char cards_pref = 'B';
  char init_cards_pref = 'B';
  int expl_box_pos = 0;
  int init_expl_box_pos = 0;
  std::string editor_txt;  // empty reads as "N"
  std::string editor_doc;  // empty reads as "D"
  int train_leadconv = 0;
  int train_signalling = 0;
  char bidbox_size = 'D';
  char bidbox_pos = 'W';
  int prog_hint_nr = 0;
  int south_player = 2;
  char cd_drive = 'D';
  int store_in_userdir = 1;
  int no_random_deal = 0;
  int eval_button = 2;
  std::string player_names[4];
  bool player_name_by_user[4] = {false, false, false, false};
  int init_config_mode = INIT_CONFIG_NONE;

  uint32_t flags = PREFERENCE_FLAGS_DEFAULT;
  uint32_t flags2 = PREFERENCE_FLAGS2_DEFAULT;
  uint32_t install_flags = PREFERENCE_FLAGS_DEFAULT;
  uint32_t install_flags2 = PREFERENCE_FLAGS2_DEFAULT;
  bool first_pass = false;
};

config_settings& config_state();

// The change letter of the line being read: 'I' in the first pass, else 'U'.
inline char config_change_letter() { return config_state().first_pass ? 'I' : 'U'; }

// The installation folder or the user folder with one trailing '/' or '\'
// removed, followed by "/CONFIG/" and the file name.
std::string config_file_path(const char* folder, const char* name);

// Forgets the reference copy of the writers.
void reset_config_writer();
