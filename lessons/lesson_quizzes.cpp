// Bid, card and choice quizzes with their cases and nested item lists, and
// overviews.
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
#include "lessons/lesson_reader.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_words.h"

using namespace lesson_words;

namespace {

// The class word and the valuation of a quiz case.
void scan_class_and_valuation(const char* class_word, uint16_t* quiz_class, uint16_t* valuation,
                              int* last_ok_valuation) {
  // The caller has already read class_word, so a missing '<' ends here with neither output
  // changed. The reported error sets the reader's stop, which ends the caller's case loop at its
  // next get_next_key.
  if (class_word[0] != '<') {
    report_lesson_error("wrong syntax", 0, "class missing");
    return;
  }
  // Only the letter after '<' counts, in either case: "<ok>" and "<O" both give QC_OK, "<false>"
  // and "<wrong>" both give QC_WRONG.
  const char c = ascii_upper(class_word[1]);
  if (c == 'F' || c == 'W')
    *quiz_class = QC_WRONG;
  else if (c == 'O')
    *quiz_class = QC_OK;
  else
    report_lesson_error("wrong syntax", 0, "unknown class");
  // A word that all_digits refuses passes without an error only if it is empty and the last ok
  // case was worth 0. The scanners start last_ok_valuation at 100, so until an ok case worth 0 has
  // been read such a gap is an error.
  const char* v = next_word(" \t:");
  if (all_digits(v)) {
    *valuation = static_cast<uint16_t>(number_value(v));
  } else if (v[0] || *last_ok_valuation != 0) {
    report_lesson_error("wrong syntax", 0, "valuation missing");
  }
  // A wrong case leaves the remembered value alone, so the rule for a left-out valuation depends
  // on the nearest ok case before it in the same quiz.
  if (*quiz_class == QC_OK) *last_ok_valuation = *valuation;
}

// A plain case line gets QC_PLAIN here, and scan_class_and_valuation then replaces it with the
// class written on the line. Hint, before and after lines keep the class given here.
uint16_t class_of_key(int key) {
  return key == KEY_HINT ? QC_HINT : key == KEY_BEFORE ? QC_BEFORE : key == KEY_AFTER ? QC_AFTER : QC_PLAIN;
}

// This relies on the case keys lying side by side in the key enumeration: a key inserted between
// KEY_CASE and KEY_AFTER would be read as a case line.
bool is_case_key(int key) { return key >= KEY_CASE && key <= KEY_AFTER; }

// Rows of the word table; report_missing_end looks them up with get_word to name the expected end
// line in its message.
constexpr int WORD_QUIZEND = 186, WORD_OVERVIEW_END = 202;

// The end of a quiz begun at the line: its Quizend line, and at least one
// ok case.
void end_quiz(bool have_ok, const char* missing, int begun) {
  // The current key is still the one that broke the caller's case loop. After an earlier error it
  // is KEY_END, and the report made here is then dropped because the reader has already stopped.
  if (get_current_key() == KEY_QUIZEND) {
    if (!have_ok) report_lesson_error("general error", 0, missing);
  } else {
    report_missing_end(WORD_QUIZEND, begun);
  }
}

// A convention test ("=", "==", "!=" and, with not_equal_alias, "<>").
bool scan_conv_test(const char* op, uint16_t* test, uint16_t* index, bool not_equal_alias) {
  // When op is no test, false is returned before another word is taken, so the caller can go on to
  // use the same word as the class word.
  const bool eq = !std::strcmp(op, "=") || !std::strcmp(op, "==");
  const bool ne = !std::strcmp(op, "!=") || (not_equal_alias && !std::strcmp(op, "<>"));
  if (!eq && !ne) return false;
  const upper_word name(next_word(" \t:"));
  const int found = find_conv(name.text);
  // An unknown convention still returns true with index 0, because its words have been used up.
  // The error ends the reading, so the index does not count.
  if (found < 0) report_lesson_error("wrong syntax", 0, "unknown convention");
  *test = eq ? 5 : 6;
  *index = static_cast<uint16_t>(found < 0 ? 0 : found);
  return true;
}

}  // namespace

// Reads the options of the quiz line, then one case per line until a key that is no case key. Each
// case hands its nested items to scan_step, and the loop depends on that call leaving the line
// that ended the list to be read again. After an error get_next_key returns KEY_END, so the loop
// ends and the part built so far is returned.
bquiz_item* scan_bquiz(int quiz_number) {
  monitor_print(CH_BID_SCAN, "--> scan_bquiz (%d)\n", quiz_number);
  // Taken before the case lines move the count on, so that a missing end can be reported with the
  // line where the quiz began.
  const int begun = get_reading_line_number();
  bquiz_item* q = arena_new<bquiz_item>();
  q->number = static_cast<uint16_t>(quiz_number);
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
      // The result is not looked at: a hint without a test is valid and simply has no convention
      // condition. "<>" is not taken as a test here, unlike on a case line.
      scan_conv_test(next_word(separators), &c->conv_test, &c->conv_index, false);
    } else if (key == KEY_CASE) {
      const upper_word call_word(next_word(separators));
      int annotation = 0;
      // For any bid the annotation stays 0, so no alert text is looked for after the case line.
      if (call_word.is_row(ROW_ANY_BID)) {
        c->call = ANY_BID;
      } else {
        const int call = read_call_word(call_word.text, &annotation);
        if (call == NO_CALL) report_lesson_error("wrong syntax", 0, "incorrect bid");
        c->call = static_cast<uint16_t>(call);
        c->annotation = static_cast<uint16_t>(annotation);
      }
      const char* w = next_word(separators);
      // The test must be tried before the class word is scanned, since "<>" begins with '<' just
      // as "<ok>" does. With "<>" the convention name is used up and the next word becomes the
      // class; with "<ok>" w stays as it is.
      if (scan_conv_test(w, &c->conv_test, &c->conv_index, true)) w = next_word(separators);
      scan_class_and_valuation(w, &c->quiz_class, &c->valuation, &last_ok_valuation);
      have_ok = have_ok || c->quiz_class == QC_OK;
      if (annotation) {
        // Looks one line ahead for the alert text of an annotated bid. A line that is no reference
        // belongs to the nested items and is pushed back for scan_step.
        if (get_next_key() == KEY_REFERENCE) {
          // Passes over the bracketed word: classify_line sets the rest of a reference line to 0,
          // so its words start with the reference itself.
          next_word();
          const upper_word second(next_word());
          if (second.is("TEXT") || second.is("TEXT:")) {
            // scan_text_at expects its text to start at the opening quote, so the quote is looked
            // for in the raw line. Without one the empty string is passed, which scan_text_at
            // reports as a missing text.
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
  end_quiz(have_ok, "bquiz: ok case missing", begun);
  monitor_print(CH_BID_SCAN, "<-- scan_bquiz\n");
  return q;
}

namespace {

// An F followed by an R in third or fourth place is enough: FOR has the R at index 2, FUER at
// index 3, as has a word whose middle letter takes two bytes. The word row covers the other forms.
bool is_for_word(const upper_word& w) {
  const size_t n = std::strlen(w.text);
  return (w.text[0] == 'F' && ((n > 2 && w.text[2] == 'R') || (n > 3 && w.text[3] == 'R'))) || w.is_row(ROW_FOR);
}

// A seat after the for word; 255 with the error when there is none.
int scan_for_seat(const char* separators) {
  // Only the first letter of the word names the seat. A missing word gives the terminating zero as
  // its letter.
  const char* w = next_word(separators);
  const int seat = seat_from_letter(w[0]);
  if (seat == 255) report_lesson_error("wrong player", static_cast<unsigned char>(w[0]), "player expected");
  return seat;
}

}  // namespace

// The quiz line holds an option, a for word with a seat and a condition, in this order and each
// optional. Each part moves w on only when it has used it, so the next test sees the first word
// not yet taken.
pquiz_item* scan_pquiz(int quiz_number) {
  monitor_print(CH_BID_SCAN, "--> scan_pquiz (%d)\n", quiz_number);
  const int begun = get_reading_line_number();
  pquiz_item* q = arena_new<pquiz_item>();
  q->number = static_cast<uint16_t>(quiz_number);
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
    // The rest of the line is taken as one piece, because the condition scanners split it
    // themselves. cond_kind records which of the two made the condition: 1 for a play state, 2 for
    // a card sequence.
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
    // Starts as any card, so a hint, before or after line, which names no card, keeps this
    // pattern. A case line replaces it unless its word is the any-card word.
    c->card = {ANY_CARD_SUIT, 0, 12};
    const char* seps = " \t:";
    if (key != KEY_CASE) {
      // These lines carry no class word; a first word other than the and word is passed over
      // without an error.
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
      // After the card come the seat, the condition and the class, the first two optional. Each
      // branch reads one word further, so at scan_class_and_valuation next holds the class word;
      // scan_condition must therefore stop in front of it.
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
  end_quiz(have_ok, "pquiz: ok case missing", begun);
  monitor_print(CH_BID_SCAN, "<-- scan_pquiz\n");
  return q;
}

gquiz_item* scan_gquiz(int quiz_number) {
  monitor_print(CH_BID_SCAN, "--> scan_gquiz (%d)\n", quiz_number);
  const int begun = get_reading_line_number();
  gquiz_item* q = arena_new<gquiz_item>();
  q->number = static_cast<uint16_t>(quiz_number);
  q->position = NO_SEAT;
  // The defaults go in before the options are read, so that an option can turn them either way:
  // with embedded on by default, "/!EMBEDDED" puts it back to 0.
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
  // The table is gone through once, so the options are taken in table order: "/CLEAR /CONT" sets
  // both, while in "/CONT /CLEAR" the second word is no longer compared with its row.
  for (const option& o : options) {
    if (w.is(o.a) || (o.b && w.is(o.b))) {
      *o.field = o.value;
      w = upper_word(next_word());
    }
  }
  if (std::strncmp(w.text, "/POS", 4) == 0) {
    // Separator and seat are parts of the same word: in "/POS=S" index 4 is the sign and index 5
    // the seat letter. A bare "/POS" has the terminating zero at index 4 and fails before index 5
    // is read.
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
  // The first word only tells where the heading is. If it is text, scan_text takes the whole rest
  // of this line; if it is empty or a lone "=" or ":", the heading follows on a text line of its
  // own, with a sound line allowed before it.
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
      // The word "/NL" and the for word with its seat may stand between label and class, in this
      // order. Each one found moves next on, so the class word is what remains.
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
  end_quiz(have_ok, "gquiz: ok case missing", begun);
  monitor_print(CH_BID_SCAN, "<-- scan_gquiz\n");
  return q;
}

overview_item* scan_overview() {
  monitor_print(CH_BID_SCAN, "--> scan_overview\n");
  const int begun = get_reading_line_number();
  // scan_text_at stamps each text with the reader's current purpose, so it is switched for the
  // overview and put back at the end. There is no return in between that would leave the wrong
  // purpose behind.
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
    // Without a key in brackets one is made from the section path and the step number, with 0 when
    // no step is being read. It therefore depends on the place in the lesson and changes when the
    // step is renumbered.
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
    // The text follows a word "=" or ":", when there is one.
    const char* h = get_line_rest();
    // The sign counts only as a word by itself: in = "Title" it is skipped with the blanks after
    // it, while in ="Title" it stays part of the text.
    if ((h[0] == '=' || h[0] == ':') && (h[1] == ' ' || h[1] == '\t' || !h[1])) {
      ++h;
      while (*h == ' ' || *h == '\t') ++h;
    }
    if (!h[0]) {
      report_lesson_error("wrong syntax", 0, "text missing");
    } else {
      o->heading = arena_new<lesson_text>();
      scan_text_at(o->heading, h);
    }
    key = get_next_key();
  }
  overview_elem* last = nullptr;
  for (; key == KEY_ELEM; key = get_next_key()) {
    const char* p = get_line_rest();
    while (*p == ' ' || *p == '\t') ++p;
    // As large as a whole script line with its terminator, so a label cut from one line fits
    // whatever its length.
    char raw_label[LESSON_LINE_MAX + 1];
    size_t n = 0;
    if (*p == '"') {
      ++p;
      while (p[n] && p[n] != '"') ++n;
      std::memcpy(raw_label, p, n);
      raw_label[n] = '\0';
      // Steps over the closing quote only if there is one. For the label "a b", n is 3 and p moves
      // 4 on; with the quote missing, p stops at the end of the line instead of passing it.
      p += p[n] ? n + 1 : n;
    } else {
      while (p[n] && p[n] != ' ' && p[n] != '\t') ++n;
      std::memcpy(raw_label, p, n);
      raw_label[n] = '\0';
      p += n;
    }
    // Must start empty, because convert_text_line appends to what the buffer already holds.
    char label[LESSON_TEXT_MAX / 4] = "";
    if (!convert_text_line(label, sizeof label, raw_label)) report_lesson_error("wrong syntax", 0, "text too long");
    while (*p == ' ' || *p == '\t') ++p;
    overview_elem* e = arena_new<overview_elem>();
    e->label = arena_string(label);
    e->text = arena_new<lesson_text>();
    monitor_print(CH_BID_SCAN, "e <%s>\n", e->label);
    // Reads the text lines that follow as well and pushes back the first other line, which the
    // loop's get_next_key then delivers as the next element or the end. p points into the current
    // line, which those reads overwrite, so the label has to be stored before this call.
    scan_text_at(e->text, p);
    if (last)
      last->next = e;
    else
      o->first = e;
    last = e;
  }
  if (key != KEY_OVERVIEW_END) report_missing_end(WORD_OVERVIEW_END, begun);
  set_text_purpose(purpose);
  monitor_print(CH_BID_SCAN, "<-- scan_overview\n");
  return o;
}

