// Words of lesson lines as the item scanners read them: upper-cased
// words, word-table rows of the lesson language, cards and calls, and
// copies of growing lists into the lesson arena.
#pragma once

#include <cstring>
#include <vector>

#include "core/helpers.h"
#include "core/language.h"
#include "core/types.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_scan.h"

namespace lesson_words {

// Word-table rows of the lesson language.
inline constexpr int ROW_CONTRACT = 8, ROW_SCORING = 13, ROW_RESULT = 14, ROW_CARDS = 21, ROW_CARD = 22,
                     ROW_BIDS = 23, ROW_BID = 24, ROW_DECLARER = 27, ROW_ROLE = 31, ROW_FOR = 117,
                     ROW_AND = 128, ROW_OR = 129, ROW_IF = 161, ROW_CARD_SEQUENCE = 165,
                     ROW_TRICKS_PLAYED = 166, ROW_PLAY_STATE = 167, ROW_WAV = 176, ROW_NEW = 178,
                     ROW_ADD = 179, ROW_SWITCH = 180, ROW_CONVENTION = 181, ROW_ANY_BID = 187,
                     ROW_ANY_CARD = 188, ROW_OK_CARD = 189, ROW_CLEAR = 203, ROW_FINISH = 204,
                     ROW_CONTINUE = 205, ROW_IMMEDIATE = 206, ROW_LARGE = 207, ROW_NORM = 208,
                     ROW_OPTIONAL_VISIBLE = 209, ROW_LOAD_PLAY = 211, ROW_LEVEL = 212;

// An upper-cased copy of a word.
struct upper_word {
  char text[LESSON_LINE_MAX + 1];
  explicit upper_word(const char* word) {
    size_t i = 0;
    for (; word && word[i] && i < sizeof text - 1; ++i) text[i] = ascii_upper(word[i]);
    text[i] = '\0';
  }
  bool is(const char* other) const { return std::strcmp(text, other) == 0; }
  // The word of a word-table row in the lesson language.
  bool is_row(int row) const { return text[0] && std::strcmp(text, get_word_upper(row)) == 0; }
};

inline bool all_digits(const char* w) {
  if (!*w) return false;
  for (; *w; ++w)
    if (*w < '0' || *w > '9') return false;
  return true;
}

// A card of a strain letter and a rank letter; 255 when it is none, with
// the error given ("wrong suit" for a letter that is no suit).
inline int read_card(const char* word, const char* detail) {
  if (std::strlen(word) < 2) {
    report_lesson_error("wrong syntax", 0, detail);
    return NO_CARD;
  }
  const int strain = strain_from_letter(word[0]);
  const int rank = rank_from_letter(word[1]);
  if (strain == 255 || rank > 12) {
    report_lesson_error("wrong syntax", 0, detail);
    return NO_CARD;
  }
  if (strain > SPADES) {
    report_lesson_error("wrong suit", strain, detail);
    return NO_CARD;
  }
  return strain + 4 * rank;
}

// A call with its annotation (alert marks); 255 when it is none or, outside
// the Mini form, its level or strain is above 7.
inline int read_call_word(const char* word, int* annotation = nullptr) {
  int level = 0, strain = 0, flags = 0;
  const int call = parse_call_text(word, is_mini_reading(), &level, &strain, &flags);
  if (annotation) *annotation = flags & 3;
  if (call == NO_CALL) return NO_CALL;
  if (!is_mini_reading() && (level > 7 || strain > 7)) return NO_CALL;
  return call;
}

template <class T>
T* arena_copy(const std::vector<T>& v) {
  T* a = arena_array<T>(v.size());
  for (size_t i = 0; i < v.size(); ++i) a[i] = v[i];
  return a;
}

}  // namespace lesson_words
