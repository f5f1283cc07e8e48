// The items of the play: tricks, prepared plays, programmed plays, loaded
// plays and show-play.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/bidsys.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "lessons/lesson_item_scanners.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_words.h"

using namespace lesson_words;
#include "core/playcond.h"
#include "playengine/prog_play.h"

namespace {

// Copies the pattern word at text (up to a blank, ',', '/', ';' or '=')
// into word and gives its length.
size_t take_pattern_word(const char* text, char (&word)[LESSON_LINE_MAX + 1]) {
  // n stops at LESSON_LINE_MAX, so the terminator below still fits into word. A '-' does not end
  // the word, although scan_prep_play skips one between words; when text starts with a stop
  // character the result is 0 and word is empty.
  size_t n = 0;
  while (text[n] && n < LESSON_LINE_MAX && !std::strchr(" \t,/;=", text[n])) ++n;
  std::memcpy(word, text, n);
  word[n] = '\0';
  return n;
}

}  // namespace

// Collects cards until the words run out or read_card gives NO_CARD; cards before a rejected word
// are kept. They are gathered in a vector because their number is not known beforehand, then
// copied into the arena for the item.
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
  // Every '>' closes one alternative: the patterns gathered since the previous one become its
  // sequence and the word after it the card to play. A line "a b > c d > e" gives the sequence a b
  // with card c, then the sequence d with card e.
  monitor_print(CH_BID_SCAN, "--> scan_prep_play\n");
  set_text_purpose(TP_PLAIN);
  prepared_play* play = arena_new<prepared_play>();
  prepared_alt* last = nullptr;
  bool first_line = true;
  // The first pass works on the line already being read, so the key starts as KEY_PREP_PLAY and
  // get_next_key is called from the second pass on.
  for (int key = KEY_PREP_PLAY;; key = get_next_key()) {
    if (key != KEY_PREP_PLAY && key != KEY_REFERENCE) {
      // The line belongs to another item, so it is put back; without this its key would be lost to
      // the next reader.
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
        char word[LESSON_LINE_MAX + 1];
        i += take_pattern_word(text + i, word);
        card_pattern_entry card;
        // The card to play is one real card: a pattern's wider ranks (the
        // rank letters past the ace) name no card.
        if (!word[0] || !scan_card_pattern(word, &card) || card.suit > SPADES || card.low_rank != card.high_rank ||
            card.low_rank > RANK_ACE) {
          report_lesson_error("general error", 0, "inv to be played");
          break;
        }
        prepared_alt* alt = arena_new<prepared_alt>();
        alt->pattern.entries = arena_copy(sequence);
        alt->pattern.count = static_cast<int>(sequence.size());
        alt->cards_played = alt->pattern.count;
        // Cards are numbered suit + 4 * rank: suit 2 with rank 5 gives 22. The check above has
        // made both ranks of the pattern equal.
        alt->card = card.suit + 4 * card.low_rank;
        // last survives from line to line, so the alternatives of all lines form one chain in
        // reading order.
        if (last)
          last->next = alt;
        else
          play->alternatives = alt;
        last = alt;
        sequence.clear();
        continue;
      }
      char word[LESSON_LINE_MAX + 1];
      i += take_pattern_word(text + i, word);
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


// prog-play: one entry a line, chained as alternatives.
prog_play* scan_prog_play() {
  // Reads an entry in two phases told apart by e->weight. While it is 0 the text may hold
  // two-character cards and the signed weight; once it is set, conditions and the kind letter
  // follow. The same letter can thus mean a suit before the weight and a kind or condition after
  // it.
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
          // The sign is skipped for number_value and applied afterwards: "-20" gives 20 and then
          // -20. A value of 0 leaves the entry in its card phase, which the "change 0" check below
          // reports when there are cards.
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
          // The index goes in by address so that the list scanner can move it past the list; a
          // null result ends the scan of this line.
          const int16_t* const* list = scan_prog_play_list(text, &i);
          if (!list) {
            ok = false;
            break;
          }
          (u == 'P' ? e->condition.played : u == 'T' ? e->condition.table : e->condition.hand) = list;
          continue;
        }
        // L, F and D become kinds 1, 2 and 3, with one optional digit as the position: "F3" gives
        // kind 2 and position 3. A second digit would reach the syntax error below.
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
    // The end mark is added even when the line failed or held no cards, so that e->cards is a
    // terminated list in every entry that gets chained.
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
  // Errors and a "+" word end the current line only; the outer loop goes on with the next
  // load-play line, appending to the same cards array until another key comes or reading is
  // stopped.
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
    // words counts accepted cards, so "/ST" and its number do not use up one of the line's four
    // places.
    for (int words = 0; words < 4;) {
      const char* w = next_word(separators);
      if (!w[0]) break;
      // The start number is accepted only before the first card. With '=' among the separators,
      // "/ST=5" arrives as two words and sets start to 5. The tests run left to right, so a short
      // word is not read past its end.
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
      // Checked before the store, which would otherwise go past the LOADPLAY_CARDS limit.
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

namespace {

constexpr int SHOWPLAY_PAIRS_MAX = 103;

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
    // The card sits in the low byte and the seat, or 10, in the high byte: card 50 with seat 2
    // gives 2 * 256 + 50 = 562.
    list.push_back(static_cast<uint16_t>(card | (seat << 8)));
  }
}

void finish_card_list(showplay_item* sp, std::vector<uint16_t>& list) {
  list.push_back(SHOWPLAY_LIST_END);
  sp->card_list = arena_copy(list);
}

// The seat, the entries and the following '&' lines of the new and trick forms.
void scan_showplay_play(showplay_item* sp, bool first_position) {
  // Expects an optional "/n" count, then the seat with an optional "/n" for steps, then the
  // entries. The entries are stored after the last line has been read, so an early return on a bad
  // word leaves sp without those gathered so far.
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
  // steps defaults to 5 for the first position of a play and to 0 elsewhere; "/3" after the seat
  // replaces either with 3.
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
      // 13 is the length of both keywords with their '='. The number may be attached or be the
      // next word, and the break ends this line while '&' lines are still read.
      if (!std::strncmp(e.text, "SCORE-TRICKS=", 13) || !std::strncmp(e.text, "SCORE-STICHE=", 13)) {
        const char* number = e.text[13] ? e.text + 13 : next_word();
        const int n = number_value(number);
        if (n < 1) report_lesson_error("wrong syntax", 0, "score_tricks");
        sp->score_tricks = static_cast<uint16_t>(n);
        break;
      }
      const int entry_seat = seat_from_letter(e.text[0]);
      const int strain = strain_from_letter(e.text[0]);
      // One letter can name a seat and a suit. A lone letter, or one followed by '/', is taken as
      // the seat; with a rank behind it, as in "SA", it is a card.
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
      // Plain ranks end at 12. After '%' an L or N gives 13 and an H gives 14; other characters,
      // the word's end included, give 15 and are refused below before text[3] is looked at.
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
      // The numbering is the same as for real cards, so the '%' ranks 13 and 14 give values from
      // 52 to 59, outside the 52 cards.
      entries.push_back({static_cast<uint8_t>(strain + 4 * rank), flag, count});
      if (++cards_since_seat > 3 && is_lesson_check_mode())
        monitor_print(CH_SYSERR, "no trick winner (at %d %d) in file %s line %d:\n%s\n", sp->form, sp->move,
                      get_reading_file_name(), get_reading_line_number(), get_raw_line());
    }
  }
  sp->entry_count = static_cast<int32_t>(entries.size());
  sp->entries = arena_copy(entries);
}

}  // namespace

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
    // entries points to a loadplay_item here and not to showplay_entry values; form must be
    // checked before the pointer is used, and entry_count is not set.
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
    // rest_of_words lets the next word be tested before it is taken. The blank or end after SET is
    // required, so a longer word starting with SET is left for scan_showplay_play; rest[3] is read
    // only when three characters have matched.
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
      // Trick and move are stored from zero: "3 2" gives form 2 and move 1. A move below 1 is
      // reported and stored as 0, so the unsigned field does not wrap.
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

