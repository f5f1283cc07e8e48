// The description of each of the program's 28 font kinds: face, size,
// weight and character set from the language, the system and the screen.
#pragma once

#include <cstdint>

inline constexpr int FONT_KINDS = 28;
inline constexpr int POLISH_LANGUAGE = 5;

// What shapes the fonts, read when a font is first created.
struct font_inputs {
  int ui_language = 0;
  int windows_family = 5;  // 3 for the 95/98/Me family
  bool narrow = false;     // average character width below 10
  bool tall = false;
  int xl = 0;              // extra line spacing: 0, 2, 4 or 6
  int screen_mode = 0;     // 0-5
  int font_size_class = 0;  // 0-2
  // The card-index heights of the hand set and the smaller set.
  int hand_strip_rank = 0, hand_rank = 0, hand_strip_suit = 0, hand_suit = 0;
  int small_strip_rank = 0, small_rank = 0, small_strip_suit = 0, small_suit = 0;
};

struct font_description {
  const char* face;  // "" lets the system choose a fixed-pitch face
  int height;        // negative: character height; positive: cell height; 0: default
  int width;
  int weight;        // 400 or 700
  bool italic;
  bool fixed_pitch;
  int charset;       // 1 default, 2 symbol, 238 Central European
};

// The card-index heights of the loaded card sets, read by the window side
// when it creates an index font.
void read_card_index_heights(font_inputs* in);

// A kind outside 0-27 is kind 0.
int reduce_font_kind(int kind);
font_description describe_font(int kind, const font_inputs& in);
