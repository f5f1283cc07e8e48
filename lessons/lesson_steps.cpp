// The step scanner: the step line and the item lines of a step, up to the
// next line that belongs to the section or to an enclosing quiz.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/bidsys.h"
#include "core/dealing.h"
#include "core/helpers.h"
#include "core/types.h"
#include "core/language.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "playengine/prog_play.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_sound.h"

namespace {

dsp_deal* g_cards;  // the cards item being read
// Item lists nested in quiz cases and playhints: each level is a call of
// the scanner, so their depth is bounded.
int g_nesting;
constexpr int NESTING_MAX = 16;

// State of one call of the scanner: a nested item list has its own.
struct step_scan {
  lesson_step* step;
  lesson_item* last_item;
  bool play_part;  // the items read so far belong to the play
  bool trick;      // a Trick item was read: Quiz reads a play quiz
  int quiz_number;
  int if_count;
  int end_if_count;
  int item_count;
};

bool is_safe_sound_name(const char* name) {
  if (name[0] == '$') ++name;
  return is_plain_file_name(name) && !std::strpbrk(name, "*?\"<>|");
}

bool read_step_line(lesson_step* step) {
  const char* w = next_word();
  const size_t n = std::strlen(w);
  int sub = 0;
  if (n > 1 && w[1] == '.')
    sub = number_value(w + 2);
  else if (n > 2 && w[2] == '.')
    sub = number_value(w + 3);
  step->number = static_cast<int16_t>(number_value(w));
  step->sub_number = static_cast<int16_t>(sub);
  if (step->number == 0) {
    report_lesson_error("wrong syntax", 0, "nr missing");
    return false;
  }
  w = next_word();
  if (w[0] == '/') {
    step->kind = static_cast<uint8_t>(step_kind_from_letter(w[1]));
    w = next_word();
  }
  if (w[0]) {
    step->title = arena_string(w);
    w = next_word();
    if (w[0] == '/' && (w[1] == 'b' || w[1] == 'B') && !w[2]) step->title_flag = 1;
  }
  return true;
}

void scan_level(step_scan& s) {
  int value = number_value(next_word());
  if (value > 255) value = 255;
  if (value == 0) {
    report_lesson_error("wrong syntax", 0, s.play_part ? "play difficulty == 0" : "bid difficulty == 0");
    return;
  }
  if (s.play_part)
    s.step->play_difficulty = static_cast<uint8_t>(value);
  else
    s.step->bid_difficulty = static_cast<uint8_t>(value);
}

lesson_sound* scan_wav() {
  monitor_print(CH_BID_SCAN, "--> scan_wav\n");
  const char* name = next_word();
  if (std::strcmp(name, "=") == 0 || std::strcmp(name, ":") == 0) name = next_word();
  if (!name[0]) {
    report_lesson_error("wrong syntax", 0, "name missing");
    return nullptr;
  }
  if (!is_safe_sound_name(name)) {
    report_lesson_error("wrong syntax", 0, "invalid name");
    return nullptr;
  }
  lesson_sound* sound = arena_new<lesson_sound>();
  sound->purpose = static_cast<uint16_t>(get_text_purpose());
  sound->name = arena_string(name);
  if (is_lesson_check_mode()) {
    const int lesson_language = get_ui_language();
    set_ui_language(get_reading_ui_language());
    char path[PATH_BUFFER];
    get_wav_file_path(path, sound, get_step_being_read(), true);
    set_ui_language(lesson_language);
  }
  monitor_print(CH_BID_SCAN, "<-- scan_wav %s (k %d)\n", sound->name, sound->purpose);
  return sound;
}

lesson_item* new_item(step_scan& s) {
  lesson_item* item = arena_new<lesson_item>();
  if (s.last_item)
    s.last_item->next = item;
  else
    s.step->items = item;
  s.last_item = item;
  ++s.item_count;
  return item;
}


// ---- word helpers -------------------------------------------------------------------
constexpr int ROW_NEW = 178, ROW_ADD = 179, ROW_IMMEDIATE = 206, ROW_AND = 128, ROW_FOR = 117,
              ROW_PLAY_STATE = 167, ROW_CARD_SEQUENCE = 165, ROW_ANY_BID = 187, ROW_ANY_CARD = 188,
              ROW_WAV = 176;

struct upper_word {
  char text[LESSON_LINE_MAX + 1];
  explicit upper_word(const char* word) {
    size_t i = 0;
    for (; word && word[i] && i < sizeof text - 1; ++i) text[i] = ascii_upper(word[i]);
    text[i] = '\0';
  }
  bool is(const char* other) const { return std::strcmp(text, other) == 0; }
  bool is_row(int row) const { return text[0] && std::strcmp(text, get_word_upper(row)) == 0; }
};

bool all_digits(const char* w) {
  if (!*w) return false;
  for (; *w; ++w)
    if (*w < '0' || *w > '9') return false;
  return true;
}

// A card of a strain letter and a rank letter; 255 when it is none, with
// the error given ("wrong suit" for a letter that is no suit).
int read_card(const char* word, const char* detail) {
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

int read_call_word(const char* word, int* annotation) {
  int level = 0, strain = 0, flags = 0;
  const int call = parse_call_text(word, is_mini_reading(), &level, &strain, &flags);
  *annotation = flags & 3;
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

// ---- items ------------------------------------------------------------------------------
deal_item* scan_deal() {
  monitor_print(CH_BID_SCAN, "--> scan_deal ");
  set_text_purpose(TP_PLAIN);
  set_mini_reading(false);
  deal_item* d = arena_new<deal_item>();
  const char* separators = " \t:=";
  const char* w = next_word(separators);
  if (w[0] == '[') {
    const char* p = w;
    while (*p == '[' || *p == ' ') ++p;
    size_t n = 0;
    while (p[n] && p[n] != ']') ++n;
    d->name = arena_string_n(p, n);
    w = next_word(" \t");
  }
  const upper_word mode(w);
  if (mode.is_row(ROW_NEW)) d->mode = MODE_NEW;
  else if (mode.is_row(ROW_ADD)) d->mode = MODE_ADD;
  else if (mode.is("PUSH")) d->mode = MODE_PUSH;
  else if (mode.is("POP")) d->mode = MODE_POP;
  else report_lesson_error("wrong syntax", 0, "type missing");
  const upper_word more(next_word(separators));
  if (more.text[0]) {
    if (more.is_row(ROW_IMMEDIATE))
      d->mode |= MODE_IMMEDIATE;
    else
      report_lesson_error("wrong syntax", 0, more.text);
  }
  monitor_print(CH_BID_SCAN, "r %s t %d\n", d->name ? d->name : "-", d->mode);
  monitor_print(CH_BID_SCAN, "<-- scan_deal\n");
  return d;
}

dsp_deal* scan_cards() {
  set_text_purpose(TP_PLAIN);
  dsp_deal* deal = arena_new<dsp_deal>();
  g_cards = deal;
  for (int line = 0;; ++line) {
    const char* rest = get_line_rest();
    if (seat_from_letter(rest[0]) != 255)
      scan_hand_cards(line > 0, report_deal_card);
    else
      scan_suit_cards(line, report_deal_card);
    if (get_next_key() != KEY_CARDS) {
      push_back_line();
      break;
    }
  }
  g_cards = nullptr;
  trace_deal(CH_BID_SCAN, deal->cards);
  return deal;
}

bids_item* scan_bids(step_scan& s) {
  monitor_print(CH_BID_SCAN, "--> scan_bids\n");
  set_text_purpose(TP_PLAIN);
  bids_item* b = arena_new<bids_item>();
  b->count = -1;
  const char* separators = " \t:=";
  const upper_word mode(next_word(separators));
  if (mode.is_row(ROW_NEW)) b->mode = MODE_NEW;
  else if (mode.is_row(ROW_ADD)) b->mode = MODE_ADD;
  else if (mode.is("HIDE")) b->mode = MODE_HIDE;
  else if (mode.is("PUSH")) b->mode = MODE_PUSH;
  else if (mode.is("POP")) b->mode = MODE_POP;
  else report_lesson_error("wrong syntax", 0, "type missing");
  const char* w = next_word(separators);
  if (w[0] == '/' && all_digits(w + 1)) {
    b->count = static_cast<int16_t>(number_value(w + 1));
    w = next_word(separators);
  }
  if (w[0]) report_lesson_error("wrong syntax", 0, "extra word");
  std::vector<bid_entry*> entries;
  std::vector<int> refs;
  bid_entry* last = nullptr;
  for (;;) {
    const int key = get_next_key();
    if (key == KEY_BIDS) {
      for (const char* word = next_word(); word[0]; word = next_word()) {
        if (word[0] == '<') {
          if (!entries.empty()) refs.back() = number_value(word + 1);
          continue;
        }
        int annotation = 0;
        const int call = read_call_word(word, &annotation);
        if (call == NO_CALL) {
          report_lesson_error("wrong syntax", 0, "incorrect bid");
          continue;
        }
        bid_entry* e = arena_new<bid_entry>();
        e->call = static_cast<uint16_t>(call);
        e->annotation = static_cast<uint16_t>(annotation);
        (last ? last->next : b->first) = e;
        last = e;
        entries.push_back(e);
        refs.push_back(0);
      }
      continue;
    }
    if (key == KEY_REFERENCE) {
      const char* ref = next_word();
      if (ref[0] != '<') {
        report_lesson_error("wrong syntax", 0, "bid ref ?");
        continue;
      }
      const int number = number_value(ref + 1);
      if (number == 0) {
        report_lesson_error("wrong syntax", 0, "bid ref = 0");
        continue;
      }
      bid_entry* target = nullptr;
      for (size_t i = 0; i < entries.size(); ++i)
        if (refs[i] == number) target = entries[i];
      if (!target) {
        report_lesson_error("bid ref no match", number, "");
        continue;
      }
      upper_word sub(next_word());
      bool info = false;
      if (sub.is("INFO")) {
        info = true;
        sub = upper_word(next_word());
      }
      const char* quote = std::strchr(get_raw_line(), '"');
      if (sub.is("TEXT") || sub.is("TEXT:") || std::strncmp(sub.text, "TXT-", 4) == 0) {
        lesson_text* text = arena_new<lesson_text>();
        scan_text_at(text, quote ? quote : "");
        if (sub.text[0] == 'T' && sub.text[1] == 'X' &&
            sub.text[4] != language_letter(get_reading_ui_language()))
          continue;  // a text of another language: read and dropped
        target->attached = text;
        target->attached_kind = IK_TEXT;
      } else if (sub.is_row(ROW_WAV)) {
        lesson_sound* sound = scan_wav();
        if (!sound) continue;
        target->attached = sound;
        target->attached_kind = IK_WAV;
      } else {
        report_lesson_error("wrong syntax", 0, "unknown ref subkey");
        continue;
      }
      target->annotation = info ? 3 : 5;
      continue;
    }
    push_back_line();
    break;
  }
  s.play_part = false;
  monitor_print(CH_BID_SCAN, "<-- scan_bids\n");
  return b;
}

auction_item* scan_auction() {
  monitor_print(CH_BID_SCAN, "--> scan_auction\n");
  set_text_purpose(TP_PLAIN);
  std::vector<uint16_t> calls, annotations;
  for (int key = KEY_AUCTION;; key = get_next_key()) {
    if (key != KEY_AUCTION && key != KEY_REFERENCE) {
      push_back_line();
      break;
    }
    for (const char* word = next_word(); word[0]; word = next_word()) {
      int annotation = 0;
      const int call = read_call_word(word, &annotation);
      if (call == NO_CALL) {
        report_lesson_error("wrong syntax", 0, "incorrect bid");
        continue;
      }
      calls.push_back(static_cast<uint16_t>(call));
      annotations.push_back(static_cast<uint16_t>(annotation));
    }
  }
  auction_item* a = arena_new<auction_item>();
  if (calls.empty()) report_lesson_error("general error", 0, "no bids");
  a->count = static_cast<uint16_t>(calls.size() > UINT16_MAX ? UINT16_MAX : calls.size());
  a->calls = arena_copy(calls);
  a->annotations = arena_copy(annotations);
  monitor_print(CH_BID_SCAN, "<-- scan_auction\n");
  return a;
}

// The optional wav line and the required TEXT line of a playhint or result.
void scan_sound_and_text(lesson_sound** sound, lesson_text** text) {
  int key = get_next_key();
  if (key == KEY_WAV) {
    *sound = scan_wav();
    key = get_next_key();
  }
  if (key != KEY_TEXT) {
    report_lesson_error("unexpected key", 0, "text expected");
    return;
  }
  *text = arena_new<lesson_text>();
  scan_text(*text);
}

lesson_step* new_nested_list(int owner_kind, void* owner) {
  lesson_step* nested = arena_new<lesson_step>();
  nested->owner_kind = static_cast<int16_t>(owner_kind);
  nested->owner = owner;
  return nested;
}

playhint_item* scan_playhint() {
  set_text_purpose(TP_PLAIN);
  playhint_item* h = arena_new<playhint_item>();
  if (upper_word(next_word()).is("/E")) {
    h->nested = new_nested_list(IK_PLAYHINT, h);
    scan_step(h->nested, false);
    if (get_next_key() != KEY_END_PLAYHINT) report_lesson_error("unexpected key", 0, "");
  } else {
    scan_sound_and_text(&h->sound, &h->text);
  }
  return h;
}

result_item* scan_result() {
  monitor_print(CH_BID_SCAN, "--> scan_result\n");
  set_text_purpose(TP_PLAIN);
  result_item* r = arena_new<result_item>();
  const char* separators = " :\t";
  const char* w = next_word(separators);
  if (upper_word(w).is("/UX")) {
    r->ux = 1;
    w = next_word(separators);
    if (!w[0]) report_lesson_error("wrong syntax", 0, "result op2 ?");
  }
  if (!w[0]) {
    report_lesson_error("wrong syntax", 0, "result op ?");
  } else if (!std::strcmp(w, "=") || !std::strcmp(w, "==")) {
    r->comparison = CMP_EQUAL;
  } else if (!std::strcmp(w, ">=")) {
    r->comparison = CMP_AT_LEAST;
  } else if (!std::strcmp(w, ">")) {
    r->comparison = CMP_GREATER;
  } else if (!std::strcmp(w, "<=")) {
    r->comparison = CMP_AT_MOST;
  } else if (!std::strcmp(w, "<")) {
    r->comparison = CMP_LESS;
  } else {
    report_lesson_error("wrong value", 0, w);
  }
  const char* number = next_word(separators);
  if (!number[0]) report_lesson_error("wrong syntax", 0, "result ?");
  r->number = number_value(number);
  const upper_word more(next_word(separators));
  if (more.is_row(ROW_AND)) {
    r->condition = arena_new<lesson_cond>();
    scan_condition(r->condition);
  } else if (more.text[0]) {
    report_lesson_error("wrong syntax", 0, "extra word after result");
  }
  monitor_print(CH_BID_SCAN, "<-- scan_result %d\n", r->number);
  scan_sound_and_text(&r->sound, &r->text);
  return r;
}

trick_item* scan_trick() {
  monitor_print(CH_BID_SCAN, "--> scan_trick\n");
  set_text_purpose(TP_PLAIN);
  std::vector<uint16_t> cards;
  for (const char* w = next_word(); w[0]; w = next_word()) {
    const int card = read_card(w, "trick ?");
    if (card == NO_CARD) break;
    cards.push_back(static_cast<uint16_t>(card));
  }
  trick_item* t = arena_new<trick_item>();
  t->count = static_cast<uint16_t>(cards.size() > UINT16_MAX ? UINT16_MAX : cards.size());
  t->cards = arena_copy(cards);
  monitor_print(CH_BID_SCAN, "<-- scan_trick %d\n", t->count);
  return t;
}

// prep-play: each line one alternative of the core's prepared play.
prepared_play* scan_prep_play() {
  monitor_print(CH_BID_SCAN, "--> scan_prep_play\n");
  set_text_purpose(TP_PLAIN);
  prepared_play* play = arena_new<prepared_play>();
  prepared_alt* last = nullptr;
  bool first_line = true;
  for (int key = KEY_PREP_PLAY;; key = get_next_key()) {
    if (key != KEY_PREP_PLAY && key != KEY_REFERENCE) {
      push_back_line();
      break;
    }
    const char* text = get_line_rest();
    std::vector<card_pattern_entry> sequence;
    bool any = false;
    for (size_t i = 0; text[i];) {
      const char c = text[i];
      if (std::strchr(" \t,-/;=", c)) {
        ++i;
        continue;
      }
      if (c == '>') {
        ++i;
        while (text[i] && std::strchr(" \t,-/;=", text[i])) ++i;
        if (sequence.empty()) {
          report_lesson_error("general error", 0, "missing sequence");
          break;
        }
        size_t n = 0;
        while (text[i + n] && !std::strchr(" \t,/;=", text[i + n])) ++n;
        char word[LESSON_LINE_MAX + 1];
        std::memcpy(word, text + i, n);
        word[n] = '\0';
        i += n;
        card_pattern_entry card;
        if (!word[0] || !scan_card_pattern(word, &card) || card.suit > SPADES || card.low_rank != card.high_rank) {
          report_lesson_error("general error", 0, "inv to be played");
          break;
        }
        prepared_alt* alt = arena_new<prepared_alt>();
        alt->pattern.entries = arena_copy(sequence);
        alt->pattern.count = static_cast<int>(sequence.size());
        alt->cards_played = alt->pattern.count;
        alt->card = card.suit + 4 * card.low_rank;
        if (last)
          last->next = alt;
        else
          play->alternatives = alt;
        last = alt;
        sequence.clear();
        continue;
      }
      size_t n = 0;
      while (text[i + n] && !std::strchr(" \t,/;=", text[i + n])) ++n;
      char word[LESSON_LINE_MAX + 1];
      std::memcpy(word, text + i, n);
      word[n] = '\0';
      i += n;
      card_pattern_entry p;
      scan_card_pattern(word, &p);
      sequence.push_back(p);
      any = true;
    }
    if (first_line && !any) report_lesson_error("general error", 0, "empty!");
    if (!sequence.empty()) report_lesson_error("general error", 0, "missing to be played");
    first_line = false;
  }
  monitor_print(CH_BID_SCAN, "<-- scan_prep_play\n");
  return play;
}

def_entry* scan_def() {
  monitor_print(CH_BID_SCAN, "--> scan_def\n");
  struct def_name {
    const char* word;
    uint16_t kind;
    int values;  // after the seat: suit and numbers
    bool suit;
  };
  static const def_name NAMES[] = {
      {"L_AVG", DEF_L_AVG, 1, true},      {"L_MIN", DEF_L_MIN, 1, true},     {"L_MAX", DEF_L_MAX, 1, true},
      {"L_RANGE", DEF_L_RANGE, 3, true},  {"HP_AVG", DEF_HP_AVG, 1, false},  {"HP_MIN", DEF_HP_MIN, 1, false},
      {"HP_MAX", DEF_HP_MAX, 1, false},   {"HP_RANGE", DEF_HP_RANGE, 3, false}, {"TP_AVG", DEF_TP_AVG, 1, true},
      {"TP_MIN", DEF_TP_MIN, 1, true},    {"TP_MAX", DEF_TP_MAX, 1, true},   {"TP_RANGE", DEF_TP_RANGE, 3, true},
      {"STOPPER", DEF_STOPPER, 0, true}};
  const char* separators = " \t,";
  def_entry* first = nullptr;
  def_entry* last = nullptr;
  for (int key = KEY_DEF;; key = get_next_key()) {
    if (key != KEY_DEF && key != KEY_CONTINUED) {
      push_back_line();
      break;
    }
    for (const char* w = next_word(separators); w[0]; w = next_word(separators)) {
      if (!std::strcmp(w, "&")) continue;
      const upper_word kind_word(w);
      const def_name* name = nullptr;
      for (const def_name& n : NAMES)
        if (kind_word.is(n.word)) name = &n;
      if (!name) {
        report_lesson_error("wrong def", 0, kind_word.text);
        break;
      }
      def_entry* e = arena_new<def_entry>();
      e->kind = name->kind;
      e->values = arena_array<uint16_t>(4);
      const int seat = seat_from_letter(next_word(separators)[0]);
      if (seat == 255) {
        report_lesson_error("wrong player", 0, kind_word.text);
        break;
      }
      e->seat = static_cast<uint16_t>(seat);
      int at = 0;
      bool ok = true;
      if (name->suit) {
        const int strain = strain_from_letter(next_word(separators)[0]);
        if (strain == 255 || (name->kind != DEF_STOPPER && strain > SPADES) || strain > NOTRUMP) ok = false;
        e->values[at++] = static_cast<uint16_t>(strain);
      }
      for (int v = 0; ok && v < name->values; ++v) {
        const char* number = next_word(separators);
        if (!all_digits(number)) ok = false;
        e->values[at++] = static_cast<uint16_t>(number_value(number));
      }
      if (name->kind == DEF_STOPPER) e->values[at] = 16;
      if (!ok) {
        report_lesson_error("wrong def", 0, kind_word.text);
        break;
      }
      (last ? last->next : first) = e;
      last = e;
    }
  }
  monitor_print(CH_BID_SCAN, "<-- scan_def\n");
  return first;
}

// The class word and the valuation of a quiz case.
void scan_class_and_valuation(const char* class_word, uint16_t* quiz_class, uint16_t* valuation,
                              int* last_ok_valuation) {
  if (class_word[0] != '<') {
    report_lesson_error("wrong syntax", 0, "class missing");
    return;
  }
  const char c = ascii_upper(class_word[1]);
  if (c == 'F' || c == 'W')
    *quiz_class = QC_WRONG;
  else if (c == 'O')
    *quiz_class = QC_OK;
  else
    report_lesson_error("wrong syntax", 0, "unknown class");
  const char* v = next_word(" \t:");
  if (all_digits(v)) {
    *valuation = static_cast<uint16_t>(number_value(v));
  } else if (v[0] || *last_ok_valuation != 0) {
    report_lesson_error("wrong syntax", 0, "valuation missing");
  }
  if (*quiz_class == QC_OK) *last_ok_valuation = *valuation;
}

uint16_t class_of_key(int key) {
  return key == KEY_HINT ? QC_HINT : key == KEY_BEFORE ? QC_BEFORE : key == KEY_AFTER ? QC_AFTER : QC_PLAIN;
}

bool is_case_key(int key) { return key >= KEY_CASE && key <= KEY_AFTER; }

// The end of a quiz: its Quizend line, and at least one ok case.
void end_quiz(bool have_ok, const char* missing) {
  if (get_current_key() == KEY_QUIZEND) {
    if (!have_ok) report_lesson_error("general error", 0, missing);
  } else {
    report_lesson_error("unexpected key", 0, "");
  }
}

// A convention test ("=", "==", "!=" and, with not_equal_alias, "<>").
bool scan_conv_test(const char* op, uint16_t* test, uint16_t* index, bool not_equal_alias) {
  const bool eq = !std::strcmp(op, "=") || !std::strcmp(op, "==");
  const bool ne = !std::strcmp(op, "!=") || (not_equal_alias && !std::strcmp(op, "<>"));
  if (!eq && !ne) return false;
  const upper_word name(next_word(" \t:"));
  const int found = find_conv(name.text);
  if (found < 0) report_lesson_error("wrong syntax", 0, "unknown convention");
  *test = eq ? 5 : 6;
  *index = static_cast<uint16_t>(found < 0 ? 0 : found);
  return true;
}

bquiz_item* scan_bquiz(step_scan& s) {
  monitor_print(CH_BID_SCAN, "--> scan_bquiz (%d)\n", s.quiz_number);
  bquiz_item* q = arena_new<bquiz_item>();
  q->number = static_cast<uint16_t>(s.quiz_number);
  const upper_word option(next_word());
  if (option.is("/KEINE-FOLGE") || option.is("/NO-FOLLOW")) q->no_follow = 1;
  bquiz_case* last = nullptr;
  bool have_ok = false;
  int last_ok_valuation = 100;
  for (int key = get_next_key(); is_case_key(key); key = get_next_key()) {
    bquiz_case* c = arena_new<bquiz_case>();
    c->quiz_class = class_of_key(key);
    const char* separators = " \t:";
    if (key == KEY_HINT) {
      scan_conv_test(next_word(separators), &c->conv_test, &c->conv_index, false);
    } else if (key == KEY_CASE) {
      const upper_word call_word(next_word(separators));
      int annotation = 0;
      if (call_word.is_row(ROW_ANY_BID)) {
        c->call = ANY_BID;
      } else {
        const int call = read_call_word(call_word.text, &annotation);
        if (call == NO_CALL) report_lesson_error("wrong syntax", 0, "incorrect bid");
        c->call = static_cast<uint16_t>(call);
        c->annotation = static_cast<uint16_t>(annotation);
      }
      const char* w = next_word(separators);
      if (scan_conv_test(w, &c->conv_test, &c->conv_index, true)) w = next_word(separators);
      scan_class_and_valuation(w, &c->quiz_class, &c->valuation, &last_ok_valuation);
      have_ok = have_ok || c->quiz_class == QC_OK;
      if (annotation) {
        if (get_next_key() == KEY_REFERENCE) {
          next_word();
          const upper_word second(next_word());
          if (second.is("TEXT") || second.is("TEXT:")) {
            const char* quote = std::strchr(get_raw_line(), '"');
            c->alert_text = arena_new<lesson_text>();
            scan_text_at(c->alert_text, quote ? quote : "");
          }
        } else {
          push_back_line();
        }
      }
    }
    c->nested = new_nested_list(IK_BQUIZ, q);
    scan_step(c->nested, false);
    (last ? last->next : q->first) = c;
    last = c;
  }
  end_quiz(have_ok, "bquiz: ok case missing");
  s.play_part = false;
  monitor_print(CH_BID_SCAN, "<-- scan_bquiz\n");
  return q;
}

bool is_for_word(const upper_word& w) {
  const size_t n = std::strlen(w.text);
  return (w.text[0] == 'F' && ((n > 2 && w.text[2] == 'R') || (n > 3 && w.text[3] == 'R'))) || w.is_row(ROW_FOR);
}

// A seat after the for word; 255 with the error when there is none.
int scan_for_seat(const char* separators) {
  const char* w = next_word(separators);
  const int seat = seat_from_letter(w[0]);
  if (seat == 255) report_lesson_error("wrong player", static_cast<unsigned char>(w[0]), "player expected");
  return seat;
}

pquiz_item* scan_pquiz(step_scan& s) {
  monitor_print(CH_BID_SCAN, "--> scan_pquiz (%d)\n", s.quiz_number);
  pquiz_item* q = arena_new<pquiz_item>();
  q->number = static_cast<uint16_t>(s.quiz_number);
  q->seat = NO_SEAT;
  const char* separators = " \t:=";
  upper_word w(next_word(separators));
  if (w.is("/PH") || w.is("/ST")) {
    q->ph = 1;
    w = upper_word(next_word(separators));
  }
  if (w.text[0] && is_for_word(w)) {
    q->seat = static_cast<uint16_t>(scan_for_seat(separators));
    w = upper_word(next_word(separators));
  }
  if (w.text[0]) {
    const char* rest = rest_of_words();
    if (w.is_row(ROW_PLAY_STATE)) {
      q->cond_kind = 1;
      q->condition = scan_play_state_text(rest, true);
    } else if (w.is_row(ROW_CARD_SEQUENCE)) {
      q->cond_kind = 2;
      q->condition = scan_card_sequence(rest);
    } else {
      report_lesson_error("wrong syntax", 0, "unknown condition");
    }
  }
  pquiz_case* last = nullptr;
  bool have_ok = false;
  int last_ok_valuation = 100;
  for (int key = get_next_key(); is_case_key(key); key = get_next_key()) {
    pquiz_case* c = arena_new<pquiz_case>();
    c->quiz_class = class_of_key(key);
    c->seat = NO_SEAT;
    c->card = {ANY_CARD_SUIT, 0, 12};
    const char* seps = " \t:";
    if (key != KEY_CASE) {
      if (upper_word(next_word(seps)).is_row(ROW_AND)) {
        c->condition = arena_new<lesson_cond>();
        scan_condition(c->condition);
      }
    } else {
      const upper_word card_word(next_word(seps));
      if (!card_word.is_row(ROW_ANY_CARD)) {
        if (!scan_card_pattern(card_word.text, &c->card)) report_lesson_error("wrong syntax", 0, "incorrect card");
        // The pattern of any card stands for any card here too.
        if (c->card.suit == NOTRUMP) c->card = {ANY_CARD_SUIT, 0, 12};
      }
      upper_word next(next_word(seps));
      if (is_for_word(next)) {
        c->seat = scan_for_seat(seps);
        next = upper_word(next_word(seps));
      }
      if (next.is_row(ROW_AND)) {
        c->condition = arena_new<lesson_cond>();
        scan_condition(c->condition);
        next = upper_word(next_word(seps));
      }
      scan_class_and_valuation(next.text, &c->quiz_class, &c->valuation, &last_ok_valuation);
      have_ok = have_ok || c->quiz_class == QC_OK;
    }
    c->nested = new_nested_list(IK_PQUIZ, q);
    scan_step(c->nested, false);
    (last ? last->next : q->first) = c;
    last = c;
  }
  end_quiz(have_ok, "pquiz: ok case missing");
  monitor_print(CH_BID_SCAN, "<-- scan_pquiz\n");
  return q;
}

gquiz_item* scan_gquiz(step_scan& s) {
  monitor_print(CH_BID_SCAN, "--> scan_gquiz (%d)\n", s.quiz_number);
  gquiz_item* q = arena_new<gquiz_item>();
  q->number = static_cast<uint16_t>(s.quiz_number);
  q->position = NO_SEAT;
  q->embedded = get_quiz_default(1);
  q->keep_state = get_quiz_default(2);
  struct option {
    const char* a;
    const char* b;
    uint16_t* field;
    uint16_t value;
  } options[] = {{"/EMBEDDED", nullptr, &q->embedded, 1},       {"/!EMBEDDED", nullptr, &q->embedded, 0},
                 {"/KLAR", "/CLEAR", &q->clear, 1},            {"/KEEP-STATE", "/HALTE-STATUS", &q->keep_state, 1},
                 {"/!KEEP-STATE", "/!HALTE-STATUS", &q->keep_state, 0}, {"/SHOW-OK", "/ZEIGE-OK", &q->show_ok, 1},
                 {"/CONT", nullptr, &q->cont, 1},              {"/WITH-UNDO", nullptr, &q->with_undo, 1}};
  upper_word w(next_word());
  for (const option& o : options) {
    if (w.is(o.a) || (o.b && w.is(o.b))) {
      *o.field = o.value;
      w = upper_word(next_word());
    }
  }
  if (std::strncmp(w.text, "/POS", 4) == 0) {
    if (w.text[4] != ':' && w.text[4] != '=') {
      report_lesson_error("wrong syntax", 0, "= expected");
    } else {
      const int seat = seat_from_letter(w.text[5]);
      if (seat == 255)
        report_lesson_error("wrong syntax", 0, "player expected (after pos)");
      else
        q->position = static_cast<uint16_t>(seat);
    }
  }
  if (get_next_key() != KEY_HEADING) {
    report_lesson_error("wrong syntax", 0, "quiz heading missing");
    return q;
  }
  const char* first = next_word();
  if (first[0] && std::strcmp(first, "=") && std::strcmp(first, ":")) {
    q->heading = arena_new<lesson_text>();
    scan_text(q->heading);
  } else {
    int key = get_next_key();
    if (key == KEY_WAV) {
      q->heading_sound = scan_wav();
      key = get_next_key();
    }
    if (key != KEY_TEXT) {
      report_lesson_error("wrong syntax", 0, "text missing");
      return q;
    }
    q->heading = arena_new<lesson_text>();
    scan_text(q->heading);
  }
  gquiz_choice* last = nullptr;
  bool have_ok = false;
  int last_ok_valuation = 100;
  for (int key = get_next_key(); is_case_key(key); key = get_next_key()) {
    gquiz_choice* c = arena_new<gquiz_choice>();
    c->quiz_class = class_of_key(key);
    c->seat = NO_SEAT;
    if (key == KEY_CASE) {
      const char* seps = " \t:=";
      c->label = arena_string(next_word(seps));
      upper_word next(next_word(seps));
      if (next.is("/NL")) {
        c->nl = 1;
        next = upper_word(next_word(seps));
      }
      if (is_for_word(next)) {
        c->seat = static_cast<uint16_t>(scan_for_seat(seps));
        next = upper_word(next_word(seps));
      }
      scan_class_and_valuation(next.text, &c->quiz_class, &c->valuation, &last_ok_valuation);
      have_ok = have_ok || c->quiz_class == QC_OK;
    }
    c->nested = new_nested_list(IK_GQUIZ, q);
    scan_step(c->nested, false);
    (last ? last->next : q->first) = c;
    last = c;
  }
  end_quiz(have_ok, "gquiz: ok case missing");
  monitor_print(CH_BID_SCAN, "<-- scan_gquiz\n");
  return q;
}

// prog-play: one entry a line, chained as alternatives.
prog_play* scan_prog_play() {
  monitor_print(CH_BID_SCAN, "--> scan_prog_play\n");
  set_text_purpose(TP_PLAIN);
  prog_play* first = nullptr;
  prog_play* last = nullptr;
  for (int key = KEY_PROG_PLAY;; key = get_next_key()) {
    if (key != KEY_PROG_PLAY && key != KEY_REFERENCE) {
      push_back_line();
      break;
    }
    monitor_print(CH_BID_SCAN, "--> scan_prog_play_entry\n");
    prog_play* e = arena_new<prog_play>();
    std::vector<uint16_t> cards;
    const char* text = get_line_rest();
    bool ok = true;
    for (size_t i = 0; ok && text[i];) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == ',') {
        ++i;
        continue;
      }
      const char u = ascii_upper(c);
      if (e->weight == 0) {
        if (c == '+' || c == '-') {
          size_t n = 1;
          while (text[i + n] && text[i + n] != ' ' && text[i + n] != '\t') ++n;
          int value = number_value(text + i + 1);
          e->weight = c == '-' ? -value : value;
          i += n;
          continue;
        }
        if (is_ascii_letter(c) && text[i + 1]) {
          const char two[3] = {c, text[i + 1], '\0'};
          const int strain = strain_from_letter(c);
          if (strain > SPADES && strain != 255) {
            report_lesson_error("wrong suit", strain, two);
            ok = false;
            break;
          }
          const int card = parse_card_text(two);
          if (!is_card(card)) {
            report_lesson_error("wrong value", 0, two);
            ok = false;
            break;
          }
          cards.push_back(static_cast<uint16_t>(card));
          i += 2;
          continue;
        }
      } else {
        if ((u == 'P' || u == 'T' || u == 'H') && text[i + 1] == ':') {
          i += 2;
          const int16_t* const* list = scan_prog_play_list(text, &i);
          if (!list) {
            ok = false;
            break;
          }
          (u == 'P' ? e->condition.played : u == 'T' ? e->condition.table : e->condition.hand) = list;
          continue;
        }
        if (u == 'L' || u == 'F' || u == 'D') {
          e->kind = u == 'L' ? 1 : u == 'F' ? 2 : 3;
          ++i;
          if (text[i] >= '0' && text[i] <= '9') e->position = static_cast<int16_t>(text[i++] - '0');
          continue;
        }
      }
      report_lesson_error("wrong syntax", static_cast<int>(i), "unexpexted");
      ok = false;
    }
    if (ok && cards.empty()) report_lesson_error("general error", 0, "no to play cards given");
    if (ok && !cards.empty() && e->weight == 0) report_lesson_error("general error", 0, "change 0");
    cards.push_back(PROG_PLAY_CARDS_END);
    e->cards = arena_copy(cards);
    if (last)
      last->alternative = e;
    else
      first = e;
    last = e;
  }
  monitor_print(CH_BID_SCAN, "<-- scan_prog_play\n");
  return first;
}

// load-play: up to four cards a line, at most 52 in all. The first line's
// words may already have begun (showplay).
loadplay_item* scan_loadplay() {
  monitor_print(CH_BID_SCAN, "--> scan_loadplay\n");
  loadplay_item* l = arena_new<loadplay_item>();
  const char* separators = " \t:=";
  for (bool first = true;; first = false) {
    if (!first) {
      if (get_next_key() != KEY_LOAD_PLAY) {
        push_back_line();
        break;
      }
    }
    for (int words = 0; words < 4;) {
      const char* w = next_word(separators);
      if (!w[0]) break;
      if (l->count == 0 && w[0] == '/' && ascii_upper(w[1]) == 'S' && ascii_upper(w[2]) == 'T' && !w[3]) {
        const char* number = next_word(separators);
        if (!all_digits(number)) report_lesson_error("wrong syntax", 0, "missing start number");
        l->start = static_cast<uint16_t>(number_value(number));
        continue;
      }
      if (w[0] == '+') {
        l->change = number_value(w + 1);
        break;
      }
      const int card = parse_card_text(w);
      if (!is_card(card)) {
        report_lesson_error("wrong value", card, "card");
        break;
      }
      if (l->count >= LOADPLAY_CARDS) {
        report_lesson_error("general error", LOADPLAY_CARDS, "too many cards");
        break;
      }
      l->cards[l->count++] = static_cast<uint16_t>(card);
      ++words;
    }
    if (is_lesson_reading_stopped()) break;
  }
  return l;
}

overview_item* scan_overview() {
  monitor_print(CH_BID_SCAN, "--> scan_overview\n");
  const int purpose = get_text_purpose();
  set_text_purpose(TP_OVERVIEW);
  overview_item* o = arena_new<overview_item>();
  const char* w = next_word();
  if (w[0] == '[') {
    const char* p = w;
    while (*p == '[' || *p == ' ') ++p;
    size_t n = 0;
    while (p[n] && p[n] != ']') ++n;
    o->key = arena_string_n(p, n);
    w = next_word();
  } else {
    char path[STEP_ID_MAX], key[STEP_ID_MAX + 16];
    format_section_number(get_section_being_read(), false, path, sizeof path);
    const lesson_step* step = get_step_being_read();
    std::snprintf(key, sizeof key, "Tab.%s%d", path, step ? step->number : 0);
    o->key = arena_string(key);
  }
  if (!std::strcmp(w, "=") || !std::strcmp(w, ":")) w = next_word();
  o->title = w[0] ? arena_string(w) : o->key;
  monitor_print(CH_BID_SCAN, "r %s n %s\n", o->key, o->title);
  int key = get_next_key();
  if (key == KEY_HEADING) {
    const char* h = next_word();
    if (!std::strcmp(h, "=") || !std::strcmp(h, ":")) h = next_word();
    if (!h[0]) {
      report_lesson_error("wrong syntax", 0, "text missing");
    } else {
      o->heading = arena_new<lesson_text>();
      scan_text(o->heading);
    }
    key = get_next_key();
  }
  overview_elem* last = nullptr;
  for (; key == KEY_ELEM; key = get_next_key()) {
    const char* p = get_line_rest();
    while (*p == ' ' || *p == '\t') ++p;
    char raw_label[LESSON_LINE_MAX + 1];
    size_t n = 0;
    if (*p == '"') {
      ++p;
      while (p[n] && p[n] != '"') ++n;
      std::memcpy(raw_label, p, n);
      raw_label[n] = '\0';
      p += p[n] ? n + 1 : n;
    } else {
      while (p[n] && p[n] != ' ' && p[n] != '\t') ++n;
      std::memcpy(raw_label, p, n);
      raw_label[n] = '\0';
      p += n;
    }
    char label[LESSON_TEXT_MAX / 4] = "";
    if (!convert_text_line(label, sizeof label, raw_label)) report_lesson_error("wrong syntax", 0, "text too long");
    while (*p == ' ' || *p == '\t') ++p;
    overview_elem* e = arena_new<overview_elem>();
    e->label = arena_string(label);
    e->text = arena_new<lesson_text>();
    monitor_print(CH_BID_SCAN, "e <%s>\n", e->label);
    scan_text_at(e->text, p);
    if (last)
      last->next = e;
    else
      o->first = e;
    last = e;
  }
  if (key != KEY_OVERVIEW_END) report_lesson_error("unexpected key", 0, "");
  set_text_purpose(purpose);
  monitor_print(CH_BID_SCAN, "<-- scan_overview\n");
  return o;
}

constexpr int SHOWPLAY_PAIRS_MAX = 103;
constexpr int ROW_BIDS = 23, ROW_CLEAR = 203, ROW_LOAD_PLAY = 211;

// Pairs of a card and a seat up to the line's end or ";" (with highlight,
// after HIGH single cards marked 10). Returns the word that ended them.
std::string scan_card_pairs(std::vector<uint16_t>& list, bool allow_highlight) {
  bool highlight = false;
  for (;;) {
    const upper_word card_word(next_word());
    if (!card_word.text[0] || card_word.is(";")) return card_word.text;
    if (allow_highlight && (card_word.is("HIGH") || card_word.is("HERVOR"))) {
      highlight = true;
      continue;
    }
    if (static_cast<int>(list.size()) >= SHOWPLAY_PAIRS_MAX) {
      report_lesson_error("wrong syntax", SHOWPLAY_PAIRS_MAX, "too many cards");
      return "";
    }
    const int card = parse_card_text(card_word.text);
    if (!is_card(card)) {
      report_lesson_error("wrong value", card, "card");
      return "";
    }
    int seat = 10;
    if (!highlight) {
      const char* seat_word = next_word();
      seat = seat_from_letter(seat_word[0]);
      if (seat == 255) {
        report_lesson_error("wrong player", 0, seat_word);
        return "";
      }
    }
    list.push_back(static_cast<uint16_t>(card | (seat << 8)));
  }
}

void finish_card_list(showplay_item* sp, std::vector<uint16_t>& list) {
  list.push_back(SHOWPLAY_LIST_END);
  sp->card_list = arena_copy(list);
}

// The seat, the entries and the following '&' lines of the new and trick forms.
void scan_showplay_play(showplay_item* sp, bool first_position) {
  upper_word w(next_word());
  if (w.text[0] == '/' && all_digits(w.text + 1)) {
    sp->count = static_cast<int16_t>(number_value(w.text + 1));
    w = upper_word(next_word());
  }
  if (!w.text[0]) {
    report_lesson_error("wrong syntax", 0, "no play ?");
    return;
  }
  const int seat = seat_from_letter(w.text[0]);
  if (seat == 255 || (w.text[1] && w.text[1] != '/')) {
    report_lesson_error("wrong player", 0, w.text);
    return;
  }
  sp->seat = static_cast<uint16_t>(seat);
  sp->steps = first_position ? 5 : 0;
  if (w.text[1] == '/') sp->steps = static_cast<uint16_t>(number_value(w.text + 2));
  std::vector<showplay_entry> entries;
  int cards_since_seat = 0;
  for (bool first_line = true;; first_line = false) {
    if (!first_line) {
      if (get_next_key() != KEY_CONTINUED) {
        push_back_line();
        break;
      }
    }
    for (upper_word e(next_word()); e.text[0]; e = upper_word(next_word())) {
      if (first_line == false && e.is("&")) continue;
      if (!std::strncmp(e.text, "SCORE-TRICKS=", 13) || !std::strncmp(e.text, "SCORE-STICHE=", 13)) {
        const char* number = e.text[13] ? e.text + 13 : next_word();
        const int n = number_value(number);
        if (n < 1) report_lesson_error("wrong syntax", 0, "score_tricks");
        sp->score_tricks = static_cast<uint16_t>(n);
        break;
      }
      const int entry_seat = seat_from_letter(e.text[0]);
      const int strain = strain_from_letter(e.text[0]);
      if (entry_seat != 255 && (!e.text[1] || e.text[1] == '/')) {
        const int16_t count = e.text[1] == '/' ? static_cast<int16_t>(number_value(e.text + 2)) : -1;
        entries.push_back({static_cast<uint8_t>(entry_seat), 10, count});
        cards_since_seat = 0;
        continue;
      }
      if (strain > SPADES) {
        report_lesson_error("wrong value", strain, "card(s)");
        return;
      }
      int rank = rank_from_letter(e.text[1]);
      size_t at = 2;
      if (e.text[1] == '%') {
        const char m = e.text[2];
        rank = (m == 'L' || m == 'N') ? 13 : m == 'H' ? 14 : 15;
        at = 3;
      }
      if (rank > 14 || (e.text[1] != '%' && rank > 12)) {
        report_lesson_error("wrong value", rank, "card(v)");
        return;
      }
      uint8_t flag = 0;
      if (e.text[at] == '-' || e.text[at] == '+') {
        flag = 1;
        ++at;
      }
      const int16_t count = e.text[at] == '/' ? static_cast<int16_t>(number_value(e.text + at + 1)) : -1;
      entries.push_back({static_cast<uint8_t>(strain + 4 * rank), flag, count});
      if (++cards_since_seat > 3 && is_lesson_check_mode())
        monitor_print(CH_SYSERR, "no trick winner (at %d %d) in file %s line %d:\n%s\n", sp->form, sp->move,
                      get_reading_file_name(), get_reading_line_number(), get_raw_line());
    }
  }
  sp->entry_count = static_cast<int32_t>(entries.size());
  sp->entries = arena_copy(entries);
}

showplay_item* scan_showplay() {
  monitor_print(CH_BID_SCAN, "--> scan_showplay\n");
  showplay_item* sp = arena_new<showplay_item>();
  sp->seat = NO_SEAT;
  sp->count = -1;
  const upper_word form(next_word(" \t:="));
  std::vector<uint16_t> list;
  if (form.is_row(ROW_CLEAR)) {
    sp->form = SHOWPLAY_CLEAR;
  } else if (form.is_row(ROW_BIDS)) {
    sp->form = SHOWPLAY_BIDS;
    std::vector<showplay_entry> entries;
    for (const char* w = next_word(); w[0]; w = next_word()) {
      int annotation = 0;
      const int call = read_call_word(w, &annotation);
      if (call == NO_CALL) {
        report_lesson_error("wrong syntax", 0, "incorrect bid in showplay");
        break;
      }
      entries.push_back({static_cast<uint8_t>(call), static_cast<uint8_t>(annotation), -1});
    }
    sp->entry_count = static_cast<int32_t>(entries.size());
    sp->entries = arena_copy(entries);
  } else if (form.is_row(ROW_LOAD_PLAY)) {
    sp->form = SHOWPLAY_LOADPLAY;
    sp->entries = scan_loadplay();
  } else if (form.is("DEALING") || form.is("TEILEN")) {
    sp->form = SHOWPLAY_DEALING;
    std::string end;
    upper_word w(next_word());
    if (w.text[0] == '/' && all_digits(w.text + 1)) {
      sp->count = static_cast<int16_t>(number_value(w.text + 1));
    } else if (w.text[0]) {
      // The first word is already the first card of the pairs.
      const int card = parse_card_text(w.text);
      const char* seat_word = next_word();
      const int seat = seat_from_letter(seat_word[0]);
      if (!is_card(card)) report_lesson_error("wrong value", card, "card");
      else if (seat == 255) report_lesson_error("wrong player", 0, seat_word);
      else list.push_back(static_cast<uint16_t>(card | (seat << 8)));
    }
    end = scan_card_pairs(list, false);
    if (end == ";") {
      const char* seat_word = next_word();
      const int seat = seat_from_letter(seat_word[0]);
      if (seat == 255)
        report_lesson_error("wrong player", 0, seat_word);
      else
        sp->seat = static_cast<uint16_t>(seat);
    }
    finish_card_list(sp, list);
  } else if (form.is_row(ROW_NEW)) {
    sp->form = 0;
    // "SET" pairs come first when the next word is SET.
    const char* rest = rest_of_words();
    if (!std::strncmp(upper_word(rest).text, "SET", 3) && (rest[3] == ' ' || rest[3] == '\t' || !rest[3])) {
      next_word();
      scan_card_pairs(list, true);
    }
    finish_card_list(sp, list);
    scan_showplay_play(sp, true);
  } else if (all_digits(form.text) && std::strlen(form.text) <= 2) {
    const int trick = number_value(form.text);
    if (trick < 1 || trick > 13) {
      report_lesson_error("wrong syntax", trick, "trick_no");
    } else {
      const int move = number_value(next_word());
      if (move < 1 || move > 4) report_lesson_error("wrong syntax", move, "move");
      sp->form = static_cast<uint16_t>(trick - 1);
      sp->move = static_cast<uint16_t>(move > 0 ? move - 1 : 0);
      scan_showplay_play(sp, trick == 1 && move == 1);
    }
  } else {
    report_lesson_error("wrong syntax", 0, "trick_no ??");
  }
  monitor_print(CH_BID_SCAN, "<-- scan_showplay\n");
  return sp;
}

int32_t* new_number(int32_t value) {
  int32_t* n = arena_new<int32_t>();
  *n = value;
  return n;
}

// Reads the item of the key into a new item of the step.
void scan_item(step_scan& s, int key) {
  lesson_item* item = new_item(s);
  auto set = [item](int kind, void* payload) {
    item->kind = kind;
    item->payload = payload;
  };
  switch (key) {
    case KEY_SET: {
      set_record* r = arena_new<set_record>();
      set(IK_SET, r);
      scan_set(r);
      if (r->command == 13) {
        set_text_purpose(TP_PLAY_EXPLAIN);
        s.play_part = true;
      } else if (r->command == 10 || r->command == 11) {
        set_text_purpose(TP_START);
      } else if (r->command == 25) {
        set_mini_reading(r->first.number == GM_MINI);
      }
      return;
    }
    case KEY_WAV:
      if (lesson_sound* sound = scan_wav()) set(IK_WAV, sound);
      return;
    case KEY_TEXT:
    case KEY_PRINTTEXT:
    case KEY_PLAYTEXT: {
      lesson_text* text = arena_new<lesson_text>();
      set(key == KEY_TEXT ? IK_TEXT : key == KEY_PRINTTEXT ? IK_PRINTTEXT : IK_PLAYTEXT, text);
      scan_text(text);
      return;
    }
    case KEY_DEAL:
      set(IK_DEAL, scan_deal());
      return;
    case KEY_DEALER: {
      set_text_purpose(TP_PLAIN);
      const int seat = seat_from_letter(next_word(" :\t")[0]);
      if (seat > 3) report_lesson_error("wrong syntax", seat, "dealer ?");
      set(IK_DEALER, new_number(seat));
      return;
    }
    case KEY_VULN: {
      set_text_purpose(TP_PLAIN);
      const int vul = parse_vulnerability(next_word(), false);
      if (vul < 0 || vul > 3) report_lesson_error("wrong syntax", 0, "vuln ?");
      set(IK_VULN, new_number(vul));
      return;
    }
    case KEY_CARDS:
      set(IK_CARDS, scan_cards());
      return;
    case KEY_BIDS:
      set(IK_BIDS, scan_bids(s));
      return;
    case KEY_AUCTION:
      set(IK_AUCTION, scan_auction());
      return;
    case KEY_LEAD: {
      monitor_print(CH_BID_SCAN, "--> scan_lead\n");
      set_text_purpose(TP_PLAIN);
      const char* w = next_word(" :\t");
      const int card = read_card(w, "lead ?");
      set(IK_LEAD, new_number(card));
      monitor_print(CH_BID_SCAN, "<-- scan_lead %s\n", w);
      return;
    }
    case KEY_CATEGORY: {
      monitor_print(CH_BID_SCAN, "--> scan_category\n");
      set_text_purpose(TP_PLAIN);
      const char* rest = rest_of_words();
      if (!rest[0]) report_lesson_error("wrong syntax", 0, "category ?");
      char* text = arena_string(rest);
      set(IK_CATEGORY, text);
      s.play_part = true;
      monitor_print(CH_BID_SCAN, "<-- scan_category %s\n", text);
      return;
    }
    case KEY_GOAL: {
      monitor_print(CH_BID_SCAN, "--> scan_goal\n");
      set_text_purpose(TP_PLAIN);
      const char* w = next_word(" :\t");
      if (!w[0]) report_lesson_error("wrong syntax", 0, "goal ?");
      int32_t* goal = new_number(number_value(w));
      set(IK_GOAL, goal);
      s.play_part = true;
      monitor_print(CH_BID_SCAN, "<-- scan_goal %d\n", *goal);
      return;
    }
    case KEY_PLAYHINT:
      set(IK_PLAYHINT, scan_playhint());
      s.play_part = true;
      return;
    case KEY_RESULT:
      set(IK_RESULT, scan_result());
      s.play_part = true;
      return;
    case KEY_TRICK:
      set(IK_TRICK, scan_trick());
      s.play_part = true;
      s.trick = true;
      return;
    case KEY_PREP_PLAY:
      set(IK_PREP_PLAY, scan_prep_play());
      s.play_part = true;
      return;
    case KEY_PROG_PLAY:
      set(IK_PROG_PLAY, scan_prog_play());
      s.play_part = true;
      return;
    case KEY_LOAD_PLAY:
      set(IK_LOADPLAY, scan_loadplay());
      s.play_part = true;
      return;
    case KEY_OVERVIEW:
      set(IK_OVERVIEW, scan_overview());
      return;
    case KEY_SHOWPLAY:
      set(IK_SHOWPLAY, scan_showplay());
      s.play_part = true;
      return;
    case KEY_DEF:
      set(IK_DEF, scan_def());
      s.play_part = false;
      return;
    case KEY_QUIZ:
    case KEY_CARD_QUIZ:
    case KEY_CHOICE_QUIZ: {
      const int purpose = get_text_purpose();
      set_text_purpose(TP_QUIZ);
      if (key == KEY_CHOICE_QUIZ)
        set(IK_GQUIZ, scan_gquiz(s));
      else if (key == KEY_CARD_QUIZ || s.trick)
        set(IK_PQUIZ, scan_pquiz(s));
      else
        set(IK_BQUIZ, scan_bquiz(s));
      set_text_purpose(purpose);
      ++s.quiz_number;
      return;
    }
    case KEY_IF: {
      lesson_cond* cond = arena_new<lesson_cond>();
      set(IK_IF, cond);
      scan_condition(cond);
      ++s.if_count;
      return;
    }
    case KEY_END_IF:
      item->kind = IK_END_IF;
      ++s.end_if_count;
      return;
    default:
      report_lesson_error("unexpected key", 0, "item expected");
      return;
  }
}

}  // namespace

// ---- cards of a deal line --------------------------------------------------------

void report_deal_card(int seat, int card) {
  if (!g_cards) return;
  if (seat < 0 || seat > 3) {
    report_lesson_error("wrong player", seat, "");
    return;
  }
  if (card_suit(card) > 3) {
    report_lesson_error("wrong suit", card_suit(card), "");
    return;
  }
  if (card_rank(card) > 12) {
    report_lesson_error("wrong value", card_rank(card), "");
    return;
  }
  for (int s = 0; s < 4; ++s)
    if (g_cards->cards[s][card_suit(card)][card_rank(card)]) {
      report_lesson_error("wrong value", card, "card given twice");
      return;
    }
  g_cards->cards[seat][card_suit(card)][card_rank(card)] = 1;
  ++g_cards->cards[seat][card_suit(card)][13];
}


bool scan_step(lesson_step* step, bool header) {
  step_scan s{step, nullptr, false, false, 1, 0, 0, 0};
  struct nesting_level {
    nesting_level() { ++g_nesting; }
    ~nesting_level() { --g_nesting; }
  } level;
  if (g_nesting > NESTING_MAX) {
    report_lesson_error("wrong syntax", g_nesting, "items nested too deep");
    return false;
  }
  if (header) {
    monitor_print(CH_BID_SCAN, "--> scan_step\n");
    if (!read_step_line(step)) return false;
  }
  for (bool done = false; !done;) {
    const int key = get_next_key();
    switch (key) {
      case KEY_SECTION:
      case KEY_DIVISION:
      case KEY_STEP:
      case KEY_QUIZEND:
      case KEY_CASE:
      case KEY_HINT:
      case KEY_BEFORE:
      case KEY_AFTER:
      case KEY_END_PLAYHINT:
      case KEY_OVERVIEW_END:
        push_back_line();
        done = true;
        break;
      case KEY_END:
        done = true;
        break;
      case KEY_LEVEL:
        scan_level(s);
        break;
      case KEY_EXPLANATION:
        set_text_purpose(s.play_part ? TP_PLAY_EXPLAIN : TP_BID_EXPLAIN);
        break;
      case KEY_PRAISE:
        set_text_purpose(TP_PRAISE);
        break;
      default:
        scan_item(s, key);
        break;
    }
  }
  if (s.if_count != s.end_if_count)
    report_lesson_error("general error", s.if_count, "different number IF - ENDIF");
  monitor_print(CH_BID_SCAN, "<-- scan_step (items %d)\n", s.item_count);
  return true;
}
