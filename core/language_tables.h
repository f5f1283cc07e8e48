// The constant text tables behind core/language.h, one column per language
// (English, German, French, Italian, Danish, Polish). Polish texts are
// Windows code page 1250 bytes, the others code page 1252.
#pragma once

#include <cstddef>

#include "core/language.h"

namespace lang {

// One entry of a fixed-width table: the text blank-padded to W-1 characters
// and a NUL, so that entry i of a row starts at byte i * W.
template <std::size_t W>
struct fixed_entry {
  char text[W];
};

// Pads a text to a fixed-width entry at compile time; a text longer than
// W-1 characters does not compile.
template <std::size_t W>
consteval fixed_entry<W> pad(const char* text) {
  fixed_entry<W> e{};
  std::size_t n = 0;
  for (; text[n] != '\0'; ++n) {
    if (n >= W - 1) throw "text longer than its fixed-width entry";
    e.text[n] = text[n];
  }
  for (; n < W - 1; ++n) e.text[n] = ' ';
  e.text[W - 1] = '\0';
  return e;
}

// Letter strings: the code of a letter is its position.
extern const char* const strain_letters[LANGUAGE_COUNT];
extern const char* const rank_letters[LANGUAGE_COUNT];
extern const char* const seat_letters[LANGUAGE_COUNT];
extern const char* const view_letters[LANGUAGE_COUNT];
extern const char* const gmode_letters[LANGUAGE_COUNT];
extern const char* const scoring_letters[LANGUAGE_COUNT];
extern const char* const player_kind_letters[LANGUAGE_COUNT];
extern const char* const side_letters[LANGUAGE_COUNT];
extern const char* const step_kind_letters[LANGUAGE_COUNT];

// Fixed-width rows.
extern const fixed_entry<3> strain_abbrevs[LANGUAGE_COUNT][8];
extern const fixed_entry<11> strain_names[LANGUAGE_COUNT][8];
extern const fixed_entry<9> seat_names[LANGUAGE_COUNT][4];
extern const fixed_entry<14> view_names[LANGUAGE_COUNT][3];
extern const fixed_entry<13> gmode_names[LANGUAGE_COUNT][3];
extern const fixed_entry<14> scoring_names[LANGUAGE_COUNT][3];
extern const fixed_entry<14> scoring_long_names[LANGUAGE_COUNT][3];
extern const fixed_entry<14> player_kind_names[LANGUAGE_COUNT][3];
extern const fixed_entry<6> vulnerability_names[LANGUAGE_COUNT][4];
extern const fixed_entry<8> contract_kind_names[LANGUAGE_COUNT][2];
extern const fixed_entry<17> step_kind_names[LANGUAGE_COUNT][4];
extern const fixed_entry<18> step_kind_plurals[LANGUAGE_COUNT][4];
extern const fixed_entry<4> month_names[LANGUAGE_COUNT][12];

// The cheating modes, each name followed by one blank.
extern const char* const cheating_names[LANGUAGE_COUNT][7];

// Single words.
extern const char* const double_long[LANGUAGE_COUNT];
extern const char* const double_short[LANGUAGE_COUNT];
extern const char* const redouble_long[LANGUAGE_COUNT];
extern const char* const redouble_short[LANGUAGE_COUNT];
extern const char* const pass_long[LANGUAGE_COUNT];
extern const char* const doubled_words[LANGUAGE_COUNT];
extern const char* const redoubled_words[LANGUAGE_COUNT];
extern const char* const high_low_words[LANGUAGE_COUNT];
extern const char* const low_high_words[LANGUAGE_COUNT];
extern const char* const text_words[LANGUAGE_COUNT];
extern const char* const sound_words[LANGUAGE_COUNT];
extern const char* const missing_markers[LANGUAGE_COUNT];

// One-letter convention abbreviations, one letter per language.
extern const char count_letters[LANGUAGE_COUNT + 1];
extern const char attitude_letters[LANGUAGE_COUNT + 1];
extern const char none_letters[LANGUAGE_COUNT + 1];
extern const char high_letters[LANGUAGE_COUNT + 1];
extern const char lead_letters[LANGUAGE_COUNT + 1];
extern const char partner_letters[LANGUAGE_COUNT + 1];

// The word table: WORD_COUNT rows of one word or phrase per language.
extern const char* const word_table[WORD_COUNT][LANGUAGE_COUNT];

}  // namespace lang
