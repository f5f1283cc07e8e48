// The step scanner: the step line and the item lines of a step, up to the
// next line that belongs to the section or to an enclosing quiz.
#include <algorithm>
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
#include "lessons/lesson_item_scanners.h"
#include "lessons/lesson_sound.h"
#include "lessons/lesson_words.h"

using namespace lesson_words;

namespace {

// Non-null only while scan_cards runs. The card scanners hand each card they read to
// report_deal_card, which writes it through this pointer and ignores cards when the pointer is
// null.
dsp_deal* g_cards;  // the cards item being read
// Item lists nested in quiz cases and playhints: each level is a call of
// the scanner, so their depth is bounded.
int g_nesting;
// The counter is raised before it is tested, so the outermost step counts as level 1: sixteen
// levels pass and the seventeenth is refused.
constexpr int NESTING_MAX = 16;

// State of one call of the scanner: a nested item list has its own.
struct step_scan {
  // Items are appended here in the order of their lines; last_item is the tail, null while the
  // list is empty.
  lesson_step* step;
  lesson_item* last_item;
  // Picks the difficulty that a level line sets and the purpose that an explanation line gives to
  // later texts. Bids, DEF and a bid quiz turn it off again, so it can change several times within
  // a step.
  bool play_part;  // the items read so far belong to the play
  bool trick;      // a Trick item was read: Quiz reads a play quiz
  // Starts at 1, goes to the quiz scanners and is raised after each quiz, whatever its kind.
  int quiz_number;
  // The end-if count cannot pass the if count, because scan_item refuses a surplus end-if. A
  // difference at the end of the scan therefore means that an if was left open.
  int if_count;
  int end_if_count;
  int item_count;
};

// One leading '$' is skipped for the test only; the caller still stores the name with it.
bool is_safe_sound_name(const char* name) {
  if (name[0] == '$') ++name;
  return is_plain_file_name(name) && !std::strpbrk(name, "*?\"<>|");
}

// Reads number, optional kind, optional title and optional flag, in that order. The sub number is
// looked for behind a point at the second or third character: "12.4" has it at w[2], so "4" is
// read as the sub number. A number of 0 counts as missing and makes scan_step give up the step.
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
  // The kind is optional, so the word is replaced only when it was a kind; otherwise the same word
  // is taken as the title below.
  if (w[0] == '/') {
    step->kind = static_cast<uint8_t>(step_kind_from_letter(w[1]));
    w = next_word();
  }
  // The flag is looked for only after a title and must be exactly "/b" or "/B"; a longer word that
  // starts the same way is ignored.
  if (w[0]) {
    step->title = arena_string(w);
    w = next_word();
    if (w[0] == '/' && (w[1] == 'b' || w[1] == 'B') && !w[2]) step->title_flag = 1;
  }
  return true;
}

// The limit of 255 comes before the cast to eight bits: 300 is stored as 255, where the bare cast
// would leave 44. A level of 0 is reported and leaves the difficulty as it was.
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

}  // namespace

// Serves wav items, sounds attached to a bid, and the sounds of playhints and results. It answers
// null when the name is missing or refused, after reporting it, so callers must be ready to go on
// without a sound.
lesson_sound* scan_wav() {
  monitor_print(CH_BID_SCAN, "--> scan_wav\n");
  const char* name = next_word();
  // The "=" or ":" may stand as a word of its own between the key and the name.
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
  // The purpose is the one in force at this line, so the explanation, praise or set line read
  // before decides it.
  sound->purpose = static_cast<uint16_t>(get_text_purpose());
  sound->name = arena_string(name);
  // The path is looked up under the language being read, and the previous UI language is put back
  // straight after so that the rest of the scan keeps it. The path itself is not used here.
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

namespace {

// The item joins the list before its line is read. When the reading then fails, the item stays in
// the list and in the count, but without the kind and payload it would have been given.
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


// ---- items ------------------------------------------------------------------------------
deal_item* scan_deal() {
  monitor_print(CH_BID_SCAN, "--> scan_deal ");
  set_text_purpose(TP_PLAIN);
  // Ends a mini reading that a set command of an earlier item may have turned on.
  set_mini_reading(false);
  deal_item* d = arena_new<deal_item>();
  const char* separators = " \t:=";
  const char* w = next_word(separators);
  // The optional name stands in brackets before the mode: for "[D4]" the bracket is skipped and
  // two characters are copied, giving "D4". Without a bracket the word just read is already the
  // mode.
  if (w[0] == '[') {
    const char* p = w;
    while (*p == '[' || *p == ' ') ++p;
    size_t n = 0;
    while (p[n] && p[n] != ']') ++n;
    d->name = arena_string_n(p, n);
    w = next_word(" \t");
  }
  const upper_word mode(w);
  // An unknown mode is only reported; the item is still returned and the rest of the line is still
  // read.
  if (mode.is_row(ROW_NEW)) d->mode = MODE_NEW;
  else if (mode.is_row(ROW_ADD)) d->mode = MODE_ADD;
  else if (mode.is("PUSH")) d->mode = MODE_PUSH;
  else if (mode.is("POP")) d->mode = MODE_POP;
  else report_lesson_error("wrong syntax", 0, "type missing");
  const upper_word more(next_word(separators));
  if (more.text[0]) {
    // Immediate is a bit added to the mode, not a mode of its own, so code that compares the mode
    // has to allow for it.
    if (more.is_row(ROW_IMMEDIATE))
      d->mode |= MODE_IMMEDIATE;
    else
      report_lesson_error("wrong syntax", 0, more.text);
  }
  monitor_print(CH_BID_SCAN, "r %s t %d\n", d->name ? d->name : "-", d->mode);
  monitor_print(CH_BID_SCAN, "<-- scan_deal\n");
  return d;
}

// Takes the current cards line and all cards lines directly after it as one deal. The cards arrive
// through report_deal_card, so g_cards must be set before the first line is scanned and cleared
// after the last.
dsp_deal* scan_cards() {
  set_text_purpose(TP_PLAIN);
  dsp_deal* deal = arena_new<dsp_deal>();
  g_cards = deal;
  std::string last_raw;
  int last_line = 0;
  for (int line = 0;; ++line) {
    // The first letter of each line chooses its layout: a seat letter means a line by hand,
    // anything else a line by suit, for which the line's index within the deal is passed on.
    const char* rest = get_line_rest();
    if (seat_from_letter(rest[0]) != 255)
      scan_hand_cards(line > 0, report_deal_card);
    else
      scan_suit_cards(line, report_deal_card);
    // Kept before get_next_key moves on, because the count check after the loop has to report the
    // last cards line and not the line that follows it.
    last_raw = get_raw_line();
    last_line = get_reading_line_number();
    if (get_next_key() != KEY_CARDS) {
      push_back_line();
      break;
    }
  }
  // Four given hands are the whole deal (or the same cards each, for an
  // ending): nothing tops them up at run time.
  int held[4] = {0, 0, 0, 0};
  // Index 13 of a suit row holds the number of cards in that suit; indexes 0 to 12 are the flags
  // of the ranks.
  for (int seat = 0; seat < 4; ++seat)
    for (int suit = 0; suit < 4; ++suit) held[seat] += deal->cards[seat][suit][13];
  const int most = std::max({held[0], held[1], held[2], held[3]});
  // Checked only when every seat has cards. Hands of 13, 13, 13 and 12 report the last one, while
  // four hands of 5 pass. Only the first seat that differs is reported.
  if (held[0] && held[1] && held[2] && held[3])
    for (int seat = 0; seat < 4; ++seat)
      if (held[seat] != most) {
        char detail[48];
        std::snprintf(detail, sizeof detail, "%c holds %d cards, not %d", seat_letter(seat), held[seat], most);
        report_lesson_error_at("wrong value", held[seat], detail, last_line, last_raw.c_str());
        break;
      }
  g_cards = nullptr;
  trace_deal(CH_BID_SCAN, deal->cards);
  return deal;
}

// The opening line gives the mode and perhaps a count; the calls come on the bids lines after it.
// Reference lines may be mixed in, each attaching a text or sound to a call read before it. The
// first line with another key is pushed back and ends the item.
bids_item* scan_bids(step_scan& s) {
  monitor_print(CH_BID_SCAN, "--> scan_bids\n");
  set_text_purpose(TP_PLAIN);
  bids_item* b = arena_new<bids_item>();
  // Stays -1 when the line has no count; "/3" makes it 3.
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
  // Parallel lists for the length of this scan: refs[i] is the reference number of entries[i], 0
  // while it has none. They let a reference line find its call without walking the linked entries.
  std::vector<bid_entry*> entries;
  std::vector<int> refs;
  bid_entry* last = nullptr;
  for (;;) {
    const int key = get_next_key();
    if (key == KEY_BIDS) {
      for (const char* word = next_word(); word[0]; word = next_word()) {
        // A word such as "<2" numbers the call just before it: after "1H <2" the entry of 1H has
        // reference 2. Before the first call there is nothing to number and the word is skipped.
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
      // 0 marks calls without a number, so a search for 0 would match one of those.
      if (number == 0) {
        report_lesson_error("wrong syntax", 0, "bid ref = 0");
        continue;
      }
      bid_entry* target = nullptr;
      // The search does not stop at the first match: when two calls have the same number, the
      // later one gets the attachment.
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
      // The text is taken from the raw line, starting at its first quote; without a quote an empty
      // text is scanned.
      const char* quote = std::strchr(get_raw_line(), '"');
      if (sub.is("TEXT") || sub.is("TEXT:") || std::strncmp(sub.text, "TXT-", 4) == 0) {
        lesson_text* text = arena_new<lesson_text>();
        scan_text_at(text, quote ? quote : "");
        // In a word such as "TXT-E" the letter at index 4 is the language. A plain "TEXT" fails
        // the test for 'X' and is kept for every language.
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
      // Reached only when something was attached; it replaces the annotation that was read with
      // the call.
      target->annotation = info ? 3 : 5;
      continue;
    }
    push_back_line();
    break;
  }
  // Level and explanation lines after the bids refer to the bidding again.
  s.play_part = false;
  monitor_print(CH_BID_SCAN, "<-- scan_bids\n");
  return b;
}

// The loop starts with the key of the line already begun, so the rest of that line is read before
// the next one is fetched. Reference lines are read as further calls. A word that is no call is
// reported and skipped in both lists, so calls and annotations keep matching by index.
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
  // The count is a 16-bit field: it stops at 65535 instead of wrapping round. An auction without
  // calls is reported but still returned, with a count of 0.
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
    // The text line is looked for even when the sound was refused, since a null sound only leaves
    // the item silent.
    key = get_next_key();
  }
  if (key != KEY_TEXT) {
    report_lesson_error("unexpected key", 0, "text expected");
    return;
  }
  *text = arena_new<lesson_text>();
  scan_text(*text);
}

}  // namespace

// A nested list is a lesson_step without a step line, filled by scan_step with header false. The
// kind and the pointer lead from the list back to the item that owns it.
lesson_step* new_nested_list(int owner_kind, void* owner) {
  lesson_step* nested = arena_new<lesson_step>();
  nested->owner_kind = static_cast<int16_t>(owner_kind);
  nested->owner = owner;
  return nested;
}

namespace {

// Has two forms: with "/E" a whole item list up to the end-playhint line, otherwise an optional
// sound and one text.
playhint_item* scan_playhint() {
  set_text_purpose(TP_PLAIN);
  playhint_item* h = arena_new<playhint_item>();
  if (upper_word(next_word()).is("/E")) {
    // Kept before the nested scan moves on, so that a missing end can be reported with the line
    // where the playhint began.
    const int begun = get_reading_line_number();
    h->nested = new_nested_list(IK_PLAYHINT, h);
    scan_step(h->nested, false);
    constexpr int WORD_END_PLAYHINT = 196;
    // The nested scan stops at the end line and pushes it back, so it is read a second time here
    // and consumed.
    if (get_next_key() != KEY_END_PLAYHINT) report_missing_end(WORD_END_PLAYHINT, begun);
  } else {
    scan_sound_and_text(&h->sound, &h->text);
  }
  return h;
}

// The line holds an optional "/ux", a comparison, a number and an optional condition; ">= 10"
// gives CMP_AT_LEAST and 10. Errors in it are reported without stopping, so the sound and text
// lines that follow are still taken as part of this result.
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
  // The condition stands on the result line itself, so it must be read before scan_sound_and_text
  // fetches the next line.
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

// Reads one or more definitions per line, over DEF and continued lines, into one linked list. Each
// is a name, a seat, a suit if the table asks for one, and the table's count of numbers: "L_MIN N
// S 5" stores spades in values[0] and 5 in values[1].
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
      // The "&" between definitions is optional; it is skipped wherever a name could start.
      if (!std::strcmp(w, "&")) continue;
      const upper_word kind_word(w);
      const def_name* name = nullptr;
      for (const def_name& n : NAMES)
        if (kind_word.is(n.word)) name = &n;
      if (!name) {
        report_lesson_error("wrong def", 0, kind_word.text);
        // An error drops the rest of this line only; the next DEF or continued line is still read.
        break;
      }
      def_entry* e = arena_new<def_entry>();
      e->kind = name->kind;
      // Four is the largest need: L_RANGE and TP_RANGE store a suit and three numbers.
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
        // Notrump is accepted for a stopper only; the other definitions with a suit end at spades.
        if (strain == 255 || (name->kind != DEF_STOPPER && strain > SPADES) || strain > NOTRUMP) ok = false;
        e->values[at++] = static_cast<uint16_t>(strain);
      }
      for (int v = 0; ok && v < name->values; ++v) {
        const char* number = next_word(separators);
        if (!all_digits(number)) ok = false;
        e->values[at++] = static_cast<uint16_t>(number_value(number));
      }
      // A stopper has no number on the line; the fixed value goes into the slot after its suit,
      // values[1].
      if (name->kind == DEF_STOPPER) e->values[at] = 16;
      // The entry is linked only after this test, so a definition with a wrong suit or number
      // never enters the list.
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

// An item's payload is a pointer, so a plain number needs arena storage that outlives this call.
int32_t* new_number(int32_t value) {
  int32_t* n = arena_new<int32_t>();
  *n = value;
  return n;
}

// Reads the item of the key into a new item of the step.
void scan_item(step_scan& s, int key) {
  lesson_item* item = new_item(s);
  // Sets kind and payload together. The pointer to the item is captured by value and stays right
  // while a payload's scanner adds items to a nested list of its own.
  auto set = [item](int kind, void* payload) {
    item->kind = kind;
    item->payload = payload;
  };
  switch (key) {
    case KEY_SET: {
      set_record* r = arena_new<set_record>();
      set(IK_SET, r);
      scan_set(r);
      // These commands also change how later lines are read. Command 13 switches texts and levels
      // to the play; 10 and 11 change the text purpose but leave play_part alone.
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
    // Sounds and texts leave the text purpose as it is, while deals, cards and bids set it back to
    // plain. One explanation line therefore covers several texts in a row.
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
      // A goal is a signed result: -1 asks the defenders to set the contract.
      int32_t* goal = new_number(w[0] == '-' ? -number_value(w + 1) : number_value(w));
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
    // Leaves play_part unchanged, so a level or explanation line after an overview refers to the
    // same part as before it.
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
      // The quiz is read under its own purpose, and the earlier one is put back so that texts
      // after the quiz continue as before it.
      const int purpose = get_text_purpose();
      set_text_purpose(TP_QUIZ);
      // Once this list has had a Trick item, each later plain quiz is read as a play quiz, for
      // nothing clears the flag. A nested list starts with its own flag off.
      if (key == KEY_CHOICE_QUIZ) {
        set(IK_GQUIZ, scan_gquiz(s.quiz_number));
      } else if (key == KEY_CARD_QUIZ || s.trick) {
        set(IK_PQUIZ, scan_pquiz(s.quiz_number));
      } else {
        set(IK_BQUIZ, scan_bquiz(s.quiz_number));
        s.play_part = false;
      }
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
      // An end-if closes an if before it; the runner would pass it unmatched.
      if (s.end_if_count >= s.if_count) {
        report_lesson_error("general error", 0, "end-if without if");
        return;
      }
      // An end-if carries no data, so only the kind is set.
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
  // Suit and rank are checked before the searches below use them as array indexes. Every check
  // returns on failure, so a refused card leaves the deal unchanged.
  if (card_suit(card) > 3) {
    report_lesson_error("wrong suit", card_suit(card), "");
    return;
  }
  if (card_rank(card) > 12) {
    report_lesson_error("wrong value", card_rank(card), "no rank letter");
    return;
  }
  // Looks through all four hands, so a card repeated in its own hand is refused as well as one
  // given to two seats.
  for (int s = 0; s < 4; ++s)
    if (g_cards->cards[s][card_suit(card)][card_rank(card)]) {
      report_lesson_error("wrong value", card, "card given twice");
      return;
    }
  int held = 0;
  for (int suit = 0; suit < 4; ++suit) held += g_cards->cards[seat][suit][13];
  // With 13 cards held, the next would be the fourteenth, which is the number reported.
  if (held >= 13) {
    report_lesson_error("wrong value", held + 1, "more than 13 cards in a hand");
    return;
  }
  // The flag and the suit's count must change together: both the limit above and the comparison of
  // hands in scan_cards rely on the count.
  g_cards->cards[seat][card_suit(card)][card_rank(card)] = 1;
  ++g_cards->cards[seat][card_suit(card)][13];
}


// Reads a step with its step line, or with header false a nested list that has none. It answers
// false only when the nesting is too deep or the step line has no number; errors inside items are
// reported and the reading goes on.
bool scan_step(lesson_step* step, bool header) {
  step_scan s{step, nullptr, false, false, 1, 0, 0, 0};
  // The destructor lowers the depth on every way out, including the early returns, so a failed
  // step does not use up levels for those after it.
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
        // These keys belong to the caller, which fetches the line again, as scan_playhint does
        // with its end line.
        push_back_line();
        done = true;
        break;
      case KEY_END:
        // Here nothing is pushed back, as no line is left for a caller.
        done = true;
        break;
      case KEY_LEVEL:
        scan_level(s);
        break;
      case KEY_EXPLANATION:
        // The purpose outlasts this call: it stays in force until another line or item sets it,
        // also across nested lists.
        set_text_purpose(s.play_part ? TP_PLAY_EXPLAIN : TP_BID_EXPLAIN);
        break;
      case KEY_PRAISE:
        set_text_purpose(TP_PRAISE);
        break;
      default:
        // A key that fits nowhere ends up here too; scan_item reports it and the loop continues
        // with the next line.
        scan_item(s, key);
        break;
    }
  }
  if (s.if_count != s.end_if_count)
    report_lesson_error("general error", s.if_count, "different number IF - ENDIF");
  monitor_print(CH_BID_SCAN, "<-- scan_step (items %d)\n", s.item_count);
  return true;
}
