// The set-command and condition scanner, and the card grammars that the
// step scanner shares: card patterns, card sequences and card-condition
// lists.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/bidsys.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_words.h"

using namespace lesson_words;

namespace {

// Turns the words of a set command or an if condition into records of numeric codes and operands
// that the lesson runner acts on later. scan_set reads the command word, stores its code and
// passes the operands to a helper; scan_condition does the same for one condition, and a switch
// command chains several of those into alternatives. These scanners pull words from one shared
// reading position, so the order of the next_word calls is the grammar. The card scanners walk a
// plain text instead and return arena records. Errors are reported where they are found, and a
// record may then stay partly filled.
constexpr size_t WORD_MAX = 64;
constexpr int SEQUENCE_MAX = 52;
// A play list keeps at most 51 groups; one more is reported and dropped, together with the rest of
// the list.
constexpr int LIST_GROUPS_MAX = 51;
constexpr int GROUP_CARDS_MAX = 51;

// The colon is left out because scan_switch expects it as a word of its own. The equals sign
// counts as a blank, so an operand reads the same with or without it.
constexpr const char* SET_SEPARATORS = " \t=";
// The equals sign is not a separator here, since scan_condition has to receive the operator as a
// word to tell equal from not equal.
constexpr const char* COND_SEPARATORS = " :\t";

bool is_equal_op(const char* op) { return std::strcmp(op, "=") == 0 || std::strcmp(op, "==") == 0; }
bool is_not_equal_op(const char* op) { return std::strcmp(op, "!=") == 0 || std::strcmp(op, "<>") == 0; }

// The decimal value of the leading digits after blanks and one sign; a
// longer number stops at the largest 32-bit value of its sign.
int32_t signed_number(const char* word) {
  // A null word counts as an empty one and gives 0, the same result as a word without leading
  // digits.
  const char* p = word ? word : "";
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // The increment steps over the sign whether it is plus or minus, but only one sign is taken:
  // "--5" gives 0 because the second minus is not a digit.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  // The value is held in 64 bits and takes a further digit only while it is below 1000000000, so
  // it has ten digits at most and the multiplication cannot overflow.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (value < 1000000000) value = value * 10 + (*p - '0');
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(negative ? -value : value);
}

// A trick or move number, held to 16 bits as the short operands are, so
// that the position arithmetic cannot overflow.
int position_number(const char* word) {
  // A word such as 40000 becomes 32767, and the later 4 * (trick - 1) + move stays far inside an
  // int.
  const int32_t n = signed_number(word);
  return n > INT16_MAX ? INT16_MAX : n < INT16_MIN ? INT16_MIN : n;
}


// Prints a note for a trick outside 1 to 13 or a move outside the given range, but only in lesson
// check mode. It changes nothing: the caller stores the position whatever the outcome. The move
// range is a parameter because the box command counts moves from 1 to 4 and the autoclaim and
// autoopen commands from 0 to 3.
void check_position(const char* what, int trick, int move, int lowest_move, int highest_move) {
  if (!is_lesson_check_mode()) return;
  if (trick < 1 || trick > 13 || move < lowest_move || move > highest_move)
    monitor_print(CH_SYSERR, "%s position ? (trick %d move %d) in file %s line %d:\n%s\n", what, trick, move,
                  get_reading_file_name(), get_reading_line_number(), get_raw_line());
}

// ---- set commands -------------------------------------------------------------
void scan_highlight(set_record* r) {
  r->command = 42;
  int16_t entries[4] = {};
  int count = 0;
  for (;;) {
    const upper_word w(next_word(SET_SEPARATORS));
    if (!w.text[0] || w.is("OFF") || w.is("AUS")) break;
    // The fifth word has been read by now; it is reported, the four entries before it are kept and
    // the rest of the line is not looked at.
    if (count == 4) {
      report_lesson_error("wrong syntax", 4, "too many high set bids");
      break;
    }
    int16_t entry = 0;
    const char c = w.text[0];
    if (c >= '1' && c <= '7') {
      const int strain = strain_from_letter(w.text[1]);
      // The bid code is 16 * level + strain, the same form that set_highlights compares with the
      // calls of the auction. Level 2 with strain 3 gives 35.
      if (strain == 255)
        report_lesson_error("wrong syntax", static_cast<unsigned char>(w.text[1]), "incorrect bid h1");
      else
        entry = static_cast<int16_t>(16 * (c - '0') + strain);
    } else if (c == 'P' || strain_from_letter(c) != 255) {
      // The first letter only selects this form; the seat comes from the second letter and the
      // round from the digits after it.
      const int seat = seat_from_letter(w.text[1]);
      if (seat == 255) {
        report_lesson_error("wrong syntax", static_cast<unsigned char>(c), "incorrect player h1");
      } else {
        // Without a digit from 1 to 9 in third place the round is 1. The second character is
        // tested first so that a one-letter word is not read beyond its end.
        const int round = (w.text[1] && w.text[2] >= '1' && w.text[2] <= '9') ? number_value(w.text + 2) : 1;
        // The complement makes the value negative even for seat 0 in round 1, where 0 becomes -1,
        // so it cannot be taken for a bid or for the end of the list. Seat 2 in round 2 gives 4 *
        // 1 + 2 = 6, stored as -7.
        entry = static_cast<int16_t>(~(4 * (round - 1) + seat));
      }
    } else {
      report_lesson_error("wrong syntax", static_cast<unsigned char>(c), "incorrect bid h0");
    }
    // A faulty word still uses up its slot, with the value 0.
    entries[count++] = entry;
  }
  r->first.pair[0] = entries[0];
  r->first.pair[1] = entries[1];
  r->second.pair[0] = entries[2];
  r->second.pair[1] = entries[3];
}

// Builds the condition as a chain of alternatives, each holding a chain of nodes that are joined
// by AND. "A and B or C" becomes two alternatives, the first with nodes A and B, the second with
// C. The result is only stored here; the runner evaluates it each time the command is run and sets
// the switch to 1 or 0.
void scan_switch(set_record* r) {
  r->command = 6;
  const upper_word name(next_word(SET_SEPARATORS));
  r->first.number = add_switch_conv(name.text);
  // The colon must stand apart from the switch name. If it is missing, the command ends before any
  // condition is attached.
  if (next_word(SET_SEPARATORS)[0] != ':') {
    report_lesson_error("wrong syntax", 0, ": expected");
    return;
  }
  cond_alternative* first_alternative = nullptr;
  cond_alternative* alternative = nullptr;
  cond_node* last_node = nullptr;
  bool new_alternative = true;
  // The counter bounds the number of conditions read for one switch at 10000.
  for (int guard = 0; guard < 10000; ++guard) {
    // True for the first condition and after each OR. Clearing last_node makes the next node the
    // head of the new alternative instead of a successor in the old one.
    if (new_alternative) {
      cond_alternative* a = arena_new<cond_alternative>();
      if (alternative)
        alternative->next = a;
      else
        first_alternative = a;
      alternative = a;
      last_node = nullptr;
    }
    cond_node* node = arena_new<cond_node>();
    node->condition = arena_new<lesson_cond>();
    scan_condition(node->condition);
    if (last_node)
      last_node->next = node;
    else
      alternative->first = node;
    last_node = node;
    const char* word = next_word(SET_SEPARATORS);
    bool from_new_line = false;
    // At the end of a line the condition may go on in the next one, which has to begin with AND or
    // OR. The end of the input closes it.
    if (!word[0]) {
      if (get_next_key() == KEY_END) break;
      from_new_line = true;
      word = next_word(SET_SEPARATORS);
    }
    const upper_word w(word);
    if (w.is_row(ROW_AND)) {
      new_alternative = false;
    } else if (w.is_row(ROW_OR)) {
      new_alternative = true;
    } else {
      // The first word of the new line belongs to something else, so the line is handed back for
      // the next reader. Without this that line would be lost. A word on the same line needs no
      // such step.
      if (from_new_line) push_back_line();
      break;
    }
  }
  r->second.pointer = first_alternative;
}

// Reads the call, an optional X or XX, and the declarer's seat. Errors are reported, yet the
// values found are stored all the same, with seat 255 for an unknown player.
void scan_contract(set_record* r) {
  r->command = 20;
  const upper_word call_word(next_word(SET_SEPARATORS));
  int level = 0, strain = 0;
  const int call = parse_call_text(call_word.text, false, &level, &strain);
  if (level < 1 || level > 7 || strain < 0 || strain > 4) report_lesson_error("wrong syntax", 0, "bid expected");
  r->first.pair[0] = static_cast<int16_t>(call);
  upper_word w(next_word(SET_SEPARATORS));
  // The factor is 1 undoubled, 2 for X and 4 for XX. When the word is no doubling it is already
  // the seat word, so a new word is fetched only after an X.
  int16_t doubling = 1;
  if (w.text[0] == 'X') {
    doubling = w.text[1] == 'X' ? 4 : 2;
    w = upper_word(next_word(SET_SEPARATORS));
  }
  r->first.pair[1] = doubling;
  const int seat = seat_from_letter(w.text[0]);
  if (seat == 255) report_lesson_error("wrong player", 0, w.text);
  r->second.number = seat;
}

// The rest of a line as a play-state condition: "P:", "T:" and "H:" lists.
play_cond* scan_play_state(const char* text, bool with_move) {
  // The record is returned even after an error, holding whatever was read up to that point. A
  // letter that occurs twice keeps its last list.
  play_cond* cond = arena_new<play_cond>();
  size_t i = 0;
  while (text[i]) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == ',' || c == '=') {
      ++i;
      continue;
    }
    const char u = ascii_upper(c);
    if ((u == 'P' || u == 'T' || u == 'H') && text[i + 1] == ':') {
      i += 2;
      // The list scanner moves i past the cards it has read, so the loop goes on with the next
      // letter. It returns null only after reporting the error itself, which is why nothing is
      // reported here.
      const int16_t* const* list = scan_prog_play_list(text, &i);
      if (!list) break;
      (u == 'P' ? cond->played : u == 'T' ? cond->table : cond->hand) = list;
      continue;
    }
    // The move is a single digit and is accepted only when the caller asks for it; otherwise "M:"
    // ends the scan as a syntax error.
    if (with_move && u == 'M' && text[i + 1] == ':' && text[i + 2] >= '0' && text[i + 2] <= '9') {
      cond->move = text[i + 2] - '0';
      i += 3;
      continue;
    }
    report_lesson_error("wrong syntax", static_cast<int>(i), "unexpexted");
    break;
  }
  return cond;
}

// Reads two pairs of card and seat, optionally followed by a condition. Code 7 exchanges the cards
// as soon as the command runs, code 8 puts the exchange on the step's list together with its
// condition.
void scan_set_cards(set_record* r) {
  r->command = 7;
  const char* separators = " \t:=";
  cond_card_exchange* x = arena_new<cond_card_exchange>();
  r->first.pointer = x;
  bool complete = true;
  for (int pair = 0; pair < 2 && complete; ++pair) {
    const char* word = next_word(separators);
    if (!word[0] || word[0] == ';') {
      report_lesson_error("wrong syntax", 0, "two cards expected");
      complete = false;
      break;
    }
    const int card = parse_card_text(word);
    // A bad card does not stop this pass, so the seat beside it is still checked and both errors
    // can be reported at once. The second pair is then skipped.
    if (!is_card(card)) {
      report_lesson_error("wrong value", card, "card");
      complete = false;
    }
    const char* seat_word = next_word(separators);
    const int seat = seat_from_letter(seat_word[0]);
    if (seat == 255) {
      report_lesson_error("wrong player", 0, seat_word);
      complete = false;
    }
    (pair == 0 ? x->card1 : x->card2) = static_cast<uint8_t>(card);
    (pair == 0 ? x->seat1 : x->seat2) = static_cast<uint8_t>(seat);
  }
  // Seat 255 disables the whole exchange, because exchange_cards does nothing when a seat is above
  // 3. This is needed even when both seats were readable and only a card was wrong.
  if (!complete) x->seat2 = 255;
  const char* word = next_word(separators);
  // With nothing after the second seat the exchange stays unconditional.
  if (!word[0]) return;
  if (!upper_word(word).is_row(ROW_IF)) {
    report_lesson_error("wrong syntax", 0, "-if- expected");
    return;
  }
  const upper_word kind(next_word(separators));
  if (!kind.text[0]) return;
  // The kind tells what the untyped condition pointer refers to: 1 for a play_cond and 2 for a
  // card_pattern. Kind and pointer have to be set together.
  r->command = 8;
  const char* rest = rest_of_words();
  if (kind.is_row(ROW_PLAY_STATE)) {
    x->kind = 1;
    x->condition = scan_play_state(rest, false);
  } else if (kind.is_row(ROW_CARD_SEQUENCE)) {
    x->kind = 2;
    x->condition = scan_card_sequence(rest);
  }
}

// Leaves the command at 0 until an operand is recognized, and the test at the end relies on that.
// A position with an unknown seat is therefore reported in the same way as an unknown word.
void scan_box(set_record* r) {
  const upper_word w(next_word(SET_SEPARATORS));
  if (w.is_row(ROW_LARGE)) {
    r->command = 35;
  } else if (w.is_row(ROW_NORM)) {
    r->command = 36;
  } else if (w.is("MINIM")) {
    r->command = 37;
  } else if (w.is("KEEP-OPEN") || w.is("OFFEN")) {
    r->command = 39;
    const char* trick_word = next_word(SET_SEPARATORS);
    const int trick = position_number(trick_word);
    // A missing trick, or one below 1, gives index 99, which lies above the highest regular index
    // of 51 for trick 13, move 4.
    if (!trick_word[0] || trick < 1) {
      r->first.number = 99;
    } else {
      const char* move_word = next_word(SET_SEPARATORS);
      const int move = move_word[0] ? position_number(move_word) : 1;
      // The index counts moves from 0 over the whole deal: trick 3, move 2 gives 4 * 2 + 2 - 1 =
      // 9. A missing move counts as the first one.
      r->first.number = 4 * (trick - 1) + move - 1;
      check_position("box keep open", trick, move, 1, 4);
    }
  } else if (w.is("POS")) {
    const int seat = seat_from_letter(next_word(SET_SEPARATORS)[0]);
    if (seat != 255) {
      r->command = 38;
      r->first.number = seat;
    }
  }
  if (!r->command) report_lesson_error("wrong syntax", 0, "unknown Box command");
}

// The name of a player kind, upper-cased without its trailing blanks.
bool is_player_kind(const upper_word& w, int kind) {
  upper_word name(player_kind_name(kind));
  trim_blanks(name.text);
  // The test for an empty word keeps a missing operand from matching a kind whose name is blank.
  // The trimming works on the local copy, not on the name itself.
  return w.text[0] && w.is(name.text);
}

void scan_role(set_record* r) {
  const upper_word w(next_word(SET_SEPARATORS));
  int seat = 255;
  if (is_player_kind(w, SK_COMPUTER))
    r->command = 5;
  else if (is_player_kind(w, SK_HUMAN))
    r->command = 4;
  // The seat is read only after a known role. With a bad seat the command keeps its code and gets
  // seat 255, which the runner ignores.
  if (r->command) seat = seat_from_letter(next_word(SET_SEPARATORS)[0]);
  r->first.number = seat;
  if (!r->command || seat == 255) report_lesson_error("wrong syntax", 0, "role ?");
}

// Lets view commands be abbreviated. The word must be in upper case already, as only the name is
// converted, and an empty word matches every name.
bool is_prefix_of(const char* word, const char* name) {
  const upper_word n(name);
  return std::strncmp(n.text, word, std::strlen(word)) == 0;
}

void scan_view(set_record* r, const upper_word& command) {
  // The names are tried in a fixed order and the first match wins, so an abbreviation that fits
  // several of them means the earliest.
  if (is_prefix_of(command.text, view_name(0))) {
    r->command = 1;
    monitor_print(CH_BID_SCAN, " visib ");
  } else if (is_prefix_of(command.text, view_name(1))) {
    r->command = 2;
    monitor_print(CH_BID_SCAN, " invisib ");
  } else if (is_prefix_of(command.text, get_word_upper(ROW_OPTIONAL_VISIBLE))) {
    r->command = 3;
    monitor_print(CH_BID_SCAN, " optional ");
  } else {
    report_lesson_error("wrong syntax", 0, "unknown command");
    return;
  }
  const char* separators = " \t:=+";
  upper_word w(next_word(separators));
  if (w.is("FOLGEND") || w.is("FOLLOWING")) {
    // The flag travels with the view command and becomes the argument of
    // set_keep_hidden_after_play at run time.
    r->second.flag = 1;
    w = upper_word(next_word(separators));
  }
  const int seat = seat_from_letter(w.text[0]);
  if (seat <= 3)
    r->first.number = seat;
  else
    report_lesson_error("wrong syntax", seat, "player ?");
  monitor_print(CH_BID_SCAN, " p %c \n", w.text[0] ? w.text[0] : ' ');
}

// A number operand that must not be 0 (or below 0 with negative_only).
void number_operand(set_record* r, int code, bool sixteen_bits, bool negative_only, const char* error) {
  r->command = static_cast<uint16_t>(code);
  const int32_t n = signed_number(next_word(SET_SEPARATORS));
  if (sixteen_bits)
    r->first.pair[0] = static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n < INT16_MIN ? INT16_MIN : n);
  else
    r->first.number = n;
  if (error && (negative_only ? n < 0 : n == 0)) report_lesson_error("wrong syntax", 0, error);
}

void flag_operand(set_record* r, int code) {
  r->command = static_cast<uint16_t>(code);
  // Only the value 1 switches the flag on; a missing operand, 0 or 2 switches it off.
  r->first.flag = signed_number(next_word(SET_SEPARATORS)) == 1 ? 1 : 0;
}

// ---- card grammars --------------------------------------------------------------
bool is_sequence_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/' || c == ';' || c == '='; }

}  // namespace

// Reads one pattern as a suit with a lowest and a highest rank. The suit letter followed by 2-5,
// [2-5] or 25 gives the same range, and a single rank gives a range with equal ends. The pattern
// is set to suit 255 first, so after a failure the caller holds a defined entry that names no
// suit.
bool scan_card_pattern(const char* word, card_pattern_entry* pattern) {
  *pattern = {255, 0, 0};
  const size_t n = std::strlen(word);
  if (n >= WORD_MAX) {
    report_lesson_error("wrong syntax", static_cast<int>(n), "word too long");
    return false;
  }
  // A lone x stands for any card: the suit is NOTRUMP and the ranks run from 0 to 12. Further
  // characters after the x are refused.
  if (word[0] == 'x' || word[0] == 'X') {
    if (n == 1) {
      *pattern = {NOTRUMP, 0, 12};
      return true;
    }
    report_lesson_error("wrong syntax", static_cast<unsigned char>(word[0]), word);
    return false;
  }
  const int suit = strain_from_letter(word[0]);
  if (suit == 255 || suit > NOTRUMP) {
    report_lesson_error("wrong suit", static_cast<unsigned char>(word[0]), "card range suit");
    return false;
  }
  const bool bracket = word[1] == '[';
  size_t at = bracket ? 2 : 1;
  const int low = rank_from_letter(word[at]);
  // Rank 13 is accepted in a pattern, while scan_prog_play_list stops at 12.
  if (!word[at] || low > 13) {
    report_lesson_error("wrong value", static_cast<int>(at), "card range v1");
    return false;
  }
  ++at;
  int high = low;
  if (!word[at]) {
    if (bracket) {
      report_lesson_error("wrong syntax", 0, "expecting ']'");
      return false;
    }
  } else {
    if (word[at] == '-') ++at;
    high = rank_from_letter(word[at]);
    if (!word[at] || high > 13) {
      report_lesson_error("wrong value", static_cast<int>(at), "card range v2");
      return false;
    }
    // Equal ranks are refused too; a single card has to be written without a second rank.
    if (high <= low) {
      report_lesson_error("general error", 0, "right val must be higher");
      return false;
    }
    if (bracket && word[at + 1] != ']') {
      report_lesson_error("wrong syntax", 0, "expecting ']'");
      return false;
    }
  }
  *pattern = {static_cast<int16_t>(suit), static_cast<uint8_t>(low), static_cast<uint8_t>(high)};
  return true;
}

// Splits the text into words and turns each into one entry. Null or blank text gives a sequence
// with count 0, not a null pointer.
card_pattern* scan_card_sequence(const char* text) {
  std::vector<card_pattern_entry> patterns;
  for (size_t i = 0; text && text[i];) {
    if (is_sequence_separator(text[i]) || text[i] == '-') {
      ++i;
      continue;
    }
    size_t n = 0;
    while (text[i + n] && !is_sequence_separator(text[i + n])) ++n;
    // The check comes before the word is scanned, so the first 52 patterns are kept and the next
    // one is only reported.
    if (patterns.size() >= SEQUENCE_MAX) {
      report_lesson_error("wrong syntax", SEQUENCE_MAX, "too many patterns");
      break;
    }
    // A word cut to 64 characters still has length 64, which scan_card_pattern refuses; the
    // longest word it accepts has 63.
    char word[WORD_MAX + 1];
    if (n > WORD_MAX) n = WORD_MAX;  // reported as too long below
    std::memcpy(word, text + i, n);
    word[n] = '\0';
    card_pattern_entry p;
    scan_card_pattern(word, &p);
    // A faulty word is stored as well, with suit 255, so that the patterns after it keep their
    // places in the sequence.
    patterns.push_back(p);
    // After a cut word the rest of it must be skipped, or its tail would be scanned as another
    // pattern.
    i += n;
    while (text[i] && !is_sequence_separator(text[i])) ++i;
  }
  card_pattern* seq = arena_new<card_pattern>();
  card_pattern_entry* entries = arena_array<card_pattern_entry>(patterns.size());
  for (size_t i = 0; i < patterns.size(); ++i) entries[i] = patterns[i];
  seq->entries = entries;
  seq->count = static_cast<int>(patterns.size());
  return seq;
}

// Reads groups joined by "&", each made of alternatives joined by "|", and moves the position to
// where reading stopped. A group is an array of card codes closed by PLAY_COND_GROUP_END. The
// result is null when no group could be read; otherwise the groups completed before an error are
// still returned.
const int16_t* const* scan_prog_play_list(const char* text, size_t* position) {
  monitor_print(CH_BID_SCAN, "--> scan_prog_play_list at %s\n", text + *position);
  std::vector<const int16_t*> groups;
  size_t i = *position;
  auto skip_blanks = [&] {
    while (text[i] == ' ' || text[i] == '\t') ++i;
  };
  for (bool more = true; more;) {
    std::vector<int16_t> cards;
    bool faulty = false;
    for (;;) {
      while (text[i] == ' ' || text[i] == '\t' || text[i] == '&' || text[i] == '|') ++i;
      const char c = text[i];
      if (c == '#') {
        const int suit = strain_from_letter(text[i + 1]);
        // The seat is looked up only for a valid suit, and the digit is tested only after a valid
        // seat, so a text that breaks off is not read beyond the first character refused.
        const int seat = suit <= 3 ? seat_from_letter(text[i + 2]) : 255;
        if (suit > 3) {
          report_lesson_error("wrong suit", static_cast<unsigned char>(text[i + 1]), "card number suit");
          faulty = true;
        } else if (seat == 255) {
          report_lesson_error("wrong player", static_cast<unsigned char>(text[i + 2]), "card number player");
          faulty = true;
        } else if (text[i + 3] < '0' || text[i + 3] > '9') {
          report_lesson_error("wrong value", static_cast<unsigned char>(text[i + 3]), "card number digit");
          faulty = true;
        } else {
          // Codes from 52 upwards hold a seat, a digit and a suit instead of a card. Seat 2, digit
          // 3 and suit 1 give 52 + 104 + 12 + 1 = 169. Digit and suit add at most 39, so the
          // ranges of two seats do not overlap.
          cards.push_back(static_cast<int16_t>(52 + 52 * seat + 4 * (text[i + 3] - '0') + suit));
          i += 4;
        }
      } else if (is_ascii_letter(c)) {
        const int suit = strain_from_letter(c);
        const int rank = rank_from_letter(text[i + 1]);
        if (suit > 3) {
          report_lesson_error("wrong suit", static_cast<unsigned char>(c), "card list suit");
          faulty = true;
        } else if (rank > 12) {
          report_lesson_error("wrong value", static_cast<unsigned char>(text[i + 1]), "card list rank");
          faulty = true;
        } else {
          // A plain card is 4 * rank + suit and lies between 0 and 51, below the codes of the "#"
          // form.
          cards.push_back(static_cast<int16_t>(4 * rank + suit));
          i += 2;
        }
      } else {
        break;  // no alternative begins here: the group ends
      }
      if (faulty) break;
      if (cards.size() > GROUP_CARDS_MAX) {
        report_lesson_error("wrong syntax", GROUP_CARDS_MAX, "too many alternatives");
        faulty = true;
        break;
      }
      skip_blanks();
      if (text[i] != '|') break;
      ++i;
    }
    // This is also reached after a closing "&" with no card behind it: the error is reported and
    // the groups before it remain.
    if (cards.empty()) {
      if (!faulty) report_lesson_error("general error", 0, "no cond cards given");
      break;
    }
    if (groups.size() >= LIST_GROUPS_MAX) {
      report_lesson_error("wrong syntax", LIST_GROUPS_MAX, "too many groups");
      break;
    }
    cards.push_back(PLAY_COND_GROUP_END);
    int16_t* group = arena_array<int16_t>(cards.size());
    for (size_t k = 0; k < cards.size(); ++k) group[k] = cards[k];
    groups.push_back(group);
    // A group cut short by an error keeps the cards read before it, but no further group is
    // scanned.
    if (faulty) break;
    more = text[i] == '&';
    if (more) ++i;
  }
  *position = i;
  if (groups.empty()) return nullptr;
  const int16_t** list = arena_array<const int16_t*>(groups.size() + 1);
  for (size_t k = 0; k < groups.size(); ++k) list[k] = groups[k];
  return list;
}

play_cond* scan_play_state_text(const char* text, bool with_move) { return scan_play_state(text, with_move); }

// Reads one condition up to its last operand; joining several of them is left to scan_switch. Most
// comparisons use two neighbouring kinds, the first for equal and the next for not equal. Some
// errors return before the kind is set.
void scan_condition(lesson_cond* cond) {
  const upper_word first(next_word(COND_SEPARATORS));
  auto op = [] { return std::string_view(next_word(COND_SEPARATORS)); };
  auto conv = [&](int eq_kind, const char* error) {
    // The operator is judged before the next word is fetched, so the result does not depend on
    // next_word keeping its earlier text. In this helper and in signal_value whatever is not an
    // equal sign counts as not equal.
    const bool eq = is_equal_op(std::string(op()).c_str());
    const upper_word name(next_word(COND_SEPARATORS));
    cond->kind = eq ? eq_kind : eq_kind + 1;
    cond->operand.value = find_conv(name.text);
    if (cond->operand.value < 0) report_lesson_error("wrong syntax", 0, error);
  };
  auto call_operand = [&](int eq_kind) {
    const std::string o(op());
    if (!is_equal_op(o.c_str()) && !is_not_equal_op(o.c_str())) {
      report_lesson_error("wrong syntax", 0, "= or != needed");
      return;
    }
    cond->kind = is_equal_op(o.c_str()) ? eq_kind : eq_kind + 1;
    cond->operand.value = read_call_word(next_word(COND_SEPARATORS));
    if (cond->operand.value == NO_CALL) report_lesson_error("wrong syntax", 0, "incorrect bid in if");
  };
  auto sequence_operand = [&](int eq_kind) {
    const std::string o(op());
    if (!is_equal_op(o.c_str()) && !is_not_equal_op(o.c_str())) {
      report_lesson_error("wrong syntax", 0, "= or != needed");
      return;
    }
    cond->kind = is_equal_op(o.c_str()) ? eq_kind : eq_kind + 1;
    // The sequence takes the whole rest of the line, so nothing can follow it there; an AND or OR
    // has to start the next line.
    cond->operand.sequence = scan_card_sequence(rest_of_words());
  };
  auto signal_value = [&](int eq_kind, int (*value_of)(const char*)) {
    const bool eq = is_equal_op(std::string(op()).c_str());
    const upper_word value(next_word(COND_SEPARATORS));
    cond->kind = eq ? eq_kind : eq_kind + 1;
    cond->operand.value = value_of(value.text);
  };
  static const auto marking = [](const char* v) { return v[0] == 'H' ? 1 : 2; };
  // The values reach the record as small numbers: H gives 2, N gives 3, LAV gives 1 and other
  // words give 0.
  static const auto discard = [](const char* v) {
    return v[0] == 'H' ? 2 : v[0] == 'N' ? 3 : std::strncmp(v, "LAV", 3) == 0 ? 1 : 0;
  };
  static const auto lead_suit = [](const char* v) { return v[0] == '4' ? 1 : v[0] == '3' ? 3 : v[0] == '2' ? 2 : 0; };
  static const auto lead_nt = [](const char* v) { return v[0] == '4' ? 1 : v[0] == '3' ? 3 : 0; };

  if (first.is_row(ROW_CONVENTION)) {
    conv(5, "unknown convention");
  } else if (first.is_row(ROW_SWITCH)) {
    conv(7, "unknown switch");
  } else if (first.is_row(ROW_CONTRACT)) {
    if (!is_equal_op(std::string(op()).c_str())) report_lesson_error("wrong syntax", 0, "only = possible");
    int contract = 0;
    parse_contract_text(rest_of_words(), &contract);
    cond->kind = 9;
    cond->operand.value = contract;
  } else if (first.is_row(ROW_DECLARER)) {
    if (!is_equal_op(std::string(op()).c_str())) report_lesson_error("wrong syntax", 0, "only = possible");
    const int seat = seat_from_letter(next_word(COND_SEPARATORS)[0]);
    if (seat == 255) {
      report_lesson_error("wrong syntax", 0, "no player");
    } else {
      cond->kind = 10;
      cond->operand.value = seat;
    }
  } else if (first.is_row(ROW_RESULT)) {
    // Only strict comparisons are stored. As results are whole numbers, "<= 5" becomes kind 18
    // with 6 and ">= 5" becomes kind 19 with 4.
    const std::string o(op());
    int kind = 0, adjust = 0;
    if (is_equal_op(o.c_str())) kind = 17;
    else if (o == "<") kind = 18;
    else if (o == "<=") kind = 18, adjust = 1;
    else if (o == ">") kind = 19;
    else if (o == ">=") kind = 19, adjust = -1;
    if (!kind) {
      report_lesson_error("wrong syntax", 0, "no comparison");
      return;
    }
    cond->kind = kind;
    // The bound moves by one within the 32 bits: "<= largest" stays true
    // for every result.
    const int64_t bound = int64_t{signed_number(next_word(COND_SEPARATORS))} + adjust;
    cond->operand.value = static_cast<int32_t>(bound > INT32_MAX ? INT32_MAX : bound < INT32_MIN ? INT32_MIN : bound);
  } else if (first.is("HAVE-FAILED")) {
    cond->kind = 20;
  } else if (first.is("NOT-HAVE-FAILED")) {
    cond->kind = 21;
  } else if (first.is("PLAY-WITHOUT-UNDO")) {
    cond->kind = 22;
  } else if (first.is("PLAY-WITH-UNDO")) {
    cond->kind = 23;
  } else if (first.is("CODELIB")) {
    const bool eq = is_equal_op(std::string(op()).c_str());
    const upper_word name(next_word(COND_SEPARATORS));
    cond->kind = eq ? 40 : 41;
    cond->operand.value = name.is("OWL") ? 1 : name.is("FMX") ? 2 : name.is("WASM") ? 3 : 0;
    if (!cond->operand.value) report_lesson_error("general error", 0, "unknown code-lib");
  } else if (first.is("MARKIERUNG")) {
    signal_value(26, +marking);
  } else if (first.is("ZAEHLSIGNAL")) {
    signal_value(28, +marking);
  } else if (first.is("FARBVORZUGSSIGNAL")) {
    signal_value(30, +marking);
  } else if (first.is("ABWURFSIGNAL")) {
    signal_value(32, +discard);
  } else if (first.is("ABWURFSIGNAL-SANS")) {
    signal_value(34, +discard);
  } else if (first.is("AUSSP-KONV-FARB")) {
    signal_value(36, +lead_suit);
  } else if (first.is("AUSSP-KONV-SANS")) {
    signal_value(38, +lead_nt);
  } else if (first.is_row(ROW_CARD)) {
    // Here the card comes before the operator and the seat after it, unlike the other conditions,
    // where the operator follows the keyword directly.
    const int card = parse_card_text(next_word(COND_SEPARATORS));
    if (!is_card(card)) {
      report_lesson_error("wrong syntax", 0, "card expected");
      return;
    }
    if (!is_equal_op(std::string(op()).c_str())) report_lesson_error("wrong syntax", 0, "= needed");
    const int seat = seat_from_letter(next_word(COND_SEPARATORS)[0]);
    if (seat == 255) report_lesson_error("wrong syntax", 0, "player expected");
    cond->kind = 12;
    // The card sits in the low eight bits and the seat above them: card 20 with seat 2 gives 20 +
    // 512 = 532.
    cond->operand.value = card | (seat << 8);
  } else if (first.is_row(ROW_OK_CARD)) {
    if (!is_equal_op(std::string(op()).c_str())) report_lesson_error("wrong syntax", 0, "= or == needed");
    const int card = parse_card_text(next_word(COND_SEPARATORS));
    if (!is_card(card)) report_lesson_error("wrong syntax", 0, "card expected");
    cond->kind = 11;
    cond->operand.value = card;
  } else if (first.is_row(ROW_CARD_SEQUENCE)) {
    sequence_operand(13);
  } else if (first.is_row(ROW_TRICKS_PLAYED)) {
    sequence_operand(15);
  } else if (first.is_row(ROW_BID)) {
    call_operand(1);
  } else if (first.is("REIHENFOLGE")) {
    const std::string o(op());
    if (!is_equal_op(o.c_str()) && !is_not_equal_op(o.c_str())) {
      report_lesson_error("wrong syntax", 0, "= or != needed");
      return;
    }
    if (!upper_word(next_word(COND_SEPARATORS)).is("ZUFALL")) {
      report_lesson_error("wrong syntax", 0, "ZUFALL erwartet");
      return;
    }
    cond->kind = is_equal_op(o.c_str()) ? 24 : 25;
  } else if (first.is("GEBOT-GESCHEHEN")) {
    call_operand(3);
  } else {
    // A first word that is no keyword is taken as a bid and stored like an equal comparison with
    // it. A misspelled keyword therefore ends up here and is reported as an invalid bid.
    cond->kind = 1;
    cond->operand.value = read_call_word(first.text);
    if (is_lesson_check_mode())
      monitor_print(CH_SYSERR, "obsolete syntax in if (direct bid) in file %s line %d:\n%s\n",
                    get_reading_file_name(), get_reading_line_number(), get_raw_line());
    if (cond->operand.value == NO_CALL) report_lesson_error("wrong syntax", 0, "invalid condition bid in if");
  }
}

// Chooses the command by its first word, in either of two spellings for many of them, and stores
// the code that run_set_item switches on. A code changed here must be changed there too.
void scan_set(set_record* r) {
  const upper_word command(next_word(" \t:="));
  monitor_print(CH_BID_SCAN, "--> scan_set <%s>\n", command.text);
  const auto is = [&](const char* a, const char* b = nullptr) { return command.is(a) || (b && command.is(b)); };
  if (is("HIGH", "HERVOR")) {
    scan_highlight(r);
  } else if (is("OPEN", "OEFFNEN")) {
    r->command = 17;
    // Only blanks and tabs separate here, so an equals sign or a colon can be part of the text.
    // The text is stored in the arena because the record outlives the line it was read from.
    r->first.text = arena_string(next_word(" \t"));
  } else if (command.is_row(ROW_CONTINUE)) {
    r->command = 15;
  } else if (is("PAUSE")) {
    r->command = 16;
  } else if (command.is_row(ROW_CLEAR)) {
    r->command = 10;
  } else if (is("START")) {
    r->command = 11;
  } else if (command.is_row(ROW_FINISH)) {
    r->command = 13;
    if (upper_word(next_word(SET_SEPARATORS)).is("/U")) r->first.flag = 1;
  } else if (is("ENDE", "END")) {
    r->command = 14;
  } else if (is("REVIEW-MODE", "REVIEW-MODUS")) {
    r->command = 33;
  } else if (command.is_row(ROW_SWITCH)) {
    scan_switch(r);
  } else if (command.is_row(ROW_CONTRACT)) {
    scan_contract(r);
  } else if (is("MODE", "MODUS")) {
    r->command = 25;
    r->first.number = gmode_from_letter(next_word(SET_SEPARATORS)[0]);
  } else if (command.is_row(ROW_SCORING)) {
    r->command = 26;
    r->first.number = scoring_from_letter(next_word(SET_SEPARATORS)[0], false);
    if (r->first.number == 9) report_lesson_error("wrong syntax", 0, "invalid scoring");
  } else if (is("ALLOW-CLAIM", "ERLAUBE-ANSPRUCH")) {
    number_operand(r, 27, false, false, "allow_claim == 0");
  } else if (is("AUTOCLAIM") || is("AUTOOPEN")) {
    const bool claim = is("AUTOCLAIM");
    r->command = claim ? 28 : 29;
    const int trick = position_number(next_word(SET_SEPARATORS));
    const int move = position_number(next_word(SET_SEPARATORS));
    if (claim) r->second.number = signed_number(next_word(SET_SEPARATORS));
    if (trick == 0) report_lesson_error("wrong syntax", 0, claim ? "autoclaim trick == 0" : "autoopen trick == 0");
    // The trick counts from 1 and the move from 0: trick 3, move 2 gives 10. Trick 0 gives a
    // negative position for moves 0 to 3, which the run-time checks treat as not set.
    r->first.number = 4 * (trick - 1) + move;
    check_position(claim ? "autoclaim" : "autoopen", trick, move, 0, 3);
  } else if (is("RESTART-PLAY")) {
    r->command = 12;
  } else if (is("START-RESULT-CHECK")) {
    number_operand(r, 30, false, false, "start_result_check == 0");
  } else if (is("NO-RESULT-CHECK")) {
    r->command = 31;
  } else if (is("WITH-NEXT-BUTTON", "MIT-NAECHSTE-SCHALTFL")) {
    flag_operand(r, 45);
  } else if (is("CHAPTER-DIVISION", "KAPITEL-GLIEDERUNG")) {
    number_operand(r, 18, true, false, "1 or 2 expected");
  } else if (is("HERZ-STATT-COEUR")) {
    // No error text is passed, since 0 is a regular value here that switches the preference off.
    number_operand(r, 19, true, false, nullptr);
  } else if (command.is_row(ROW_CARDS)) {
    scan_set_cards(r);
  } else if (is("BOX")) {
    monitor_print(CH_BID_SCAN, " box ");
    scan_box(r);
  } else if (command.is_row(ROW_LEVEL)) {
    number_operand(r, 41, true, false, "difficulty == 0");
  } else if (is("STOP-DELAY-TIME")) {
    number_operand(r, 43, true, true, "stop_delay_time < 0");
  } else if (is("BID-DELAY-TIME")) {
    number_operand(r, 44, true, true, "bid_delay_time < 0");
  } else if (is("TOP-TRICKS", "SOFORTSTICHE")) {
    number_operand(r, 40, true, true, "top_tricks < 0");
  } else if (is("DISPLAY-BAP", "ZEIGE-GBS")) {
    flag_operand(r, 21);
  } else if (is("DISPLAY-TRUMP-ONLY", "ZEIGE-NUR-TRUMPF")) {
    flag_operand(r, 22);
  } else if (is("NO-CONTRACT-DISPLAY", "KEINE-KONTRAKT-ANZEIGE")) {
    flag_operand(r, 23);
  } else if (is("DISPLAY-DEFAULT-NAMES", "ZEIGE-DEFAULT-NAMEN")) {
    flag_operand(r, 24);
  } else if (command.is_row(ROW_ROLE)) {
    scan_role(r);
  } else {
    // This has to stay the last branch: view commands may be abbreviated, so a prefix is tried
    // only after the full command words have failed. It also reports unknown commands.
    scan_view(r, command);
  }
  monitor_print(CH_BID_SCAN, "<-- scan_set\n");
}
