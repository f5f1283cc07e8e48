/*
 * Holds the trick goal of the human side and builds the texts about a deal's result. Both parts
 * measure a deal by one number r, declarer's tricks minus level minus 6, so 0 is just made and -1
 * is one down. The goal is kept on that same scale even when the human side defends, which is why
 * the tests turn their direction with the declaring side. The goal functions share one state
 * record and read the contract afresh at each call. The sentences are put together piece by piece
 * in a bounded buffer, from literals chosen by language and rows of the word table.
 */
#include "core/goals.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_items.h"

namespace {

// The check flag gates goal_human_reached and match_contract_result, so with these defaults
// neither can hold until the check is switched on, except that the force argument passes over it.
struct goal_state {
  int goal = NO_GOAL;
  bool check = false;
  bool ignore_undo = false;
};

goal_state g_goal;
char g_contract_text[512];  // get_contract_text

// Appends formatted texts to a caller's buffer, cut to fit.
class text_out {
 public:
  // The buffer is emptied at once, so a caller that returns before adding anything still hands out
  // a valid empty string.
  text_out(char* buffer, size_t size) : buffer_(buffer), size_(size) {
    if (size_ > 0) buffer_[0] = '\0';
  }
  void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // Stops when only the place of the terminator is left; this also covers a size of 0.
    if (len_ + 1 >= size_) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer_ + len_, size_ - len_, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what fitted. With size 10, 6
    // characters used and a text of 8, the sum 14 is brought down to 9; without the limit, size_ -
    // len_ would wrap round in the next call.
    if (n > 0) len_ = std::min(len_ + static_cast<size_t>(n), size_ - 1);
  }

 private:
  char* buffer_;
  size_t size_;
  size_t len_ = 0;
};

const char* W(int row) { return get_word(row); }

int human_side() { return get_seat_kind(SOUTH) == SK_HUMAN ? 0 : 1; }

// The seat test comes first because there may be no declarer; the human side then counts as
// defending.
bool human_declares() {
  const int declarer = get_declarer();
  return is_seat(declarer) && side_of(declarer) == human_side();
}

// Declarer's over- (positive) or undertricks (negative) in the current deal.
int current_result() { return get_declarer_tricks() - get_contract_level() - 6; }

bool is_human(int seat) { return get_seat_kind(seat) == SK_HUMAN; }

const char* doubling_letters(int doubling) {
  return doubling == 4 ? "xx" : doubling == 2 ? "x" : "";
}

// The result sentence of a declaring human side.
void declarer_sentence(text_out& out, int lang, int r, const char* c, const char* d, bool doubled,
                       bool notrump) {
  // Languages other than German and French take the English literals.
  const bool german = lang == LANG_GERMAN, french = lang == LANG_FRENCH;
  const bool english = !german && !french;
  if (r < 0) {
    out.add("%s", german   ? "Sie haben gut abgespielt -\n"
                  : french ? "Bien jou\xE9 !\n"
                           : "You played the dummy well -\n");
    // One trick has its own word rows for the singular; -3 gives "3" and the plural row.
    if (r == -1) out.add("%s %s ", W(64), W(75));
    else out.add("%d %s ", -r, W(77));
    out.add("%s %s%s ", W(78), c, d);
    out.add("%s", german   ? "\nergibt eine gute Anschrift."
                  : french ? "\nest un bon r\xE9sultat."
                           : "\nis a good result for your side.");
    return;
  }
  if (german) {
    out.add("Sie haben gut abgespielt\n");
    out.add("und %s%s", c, d);
  } else if (french) {
    out.add("Bien jou\xE9 ! Vous avez gagn\xE9");
    out.add("%s", (doubled || r != 0) ? "\n" : " ");
    out.add("%s%s", c, d);
  } else {
    out.add("You played the dummy well\n");
    out.add("and made %s%s", c, d);
  }
  if (doubled || notrump) out.add(" ");
  // The French opening already says that the contract was won, so a result of exactly 0 adds
  // nothing there.
  if (r == 0 && !french) {
    out.add("%s", W(68));
    if (german) out.add(" ");
  } else if (r >= 1 && english) {
    out.add("\n");
  }
  if (r == 1) out.add("%s %s %s", W(69), W(65), W(70));
  else if (r > 1) out.add("%s %d %s", W(69), r, W(72));
  if (german) {
    if (r >= 1) out.add("\n");
    out.add("erf\xFCllt.");
  } else {
    out.add(".");
  }
}

// The result sentence of a defending human side.
void defender_sentence(text_out& out, int lang, int r, const char* c, const char* d,
                       const char* seat) {
  const bool german = lang == LANG_GERMAN, french = lang == LANG_FRENCH;
  if (r < 0) {
    const int down = -r;
    if (german) {
      out.add("Sie haben gut gegengespielt\n");
      out.add("und %s%s von %s\n", c, d, seat);
      static const char* const times[] = {"einmal", "zweimal", "dreimal"};
      // r is negative here, so down starts at 1 and the index runs from 0 to 2; from four down the
      // number itself is written.
      if (down <= 3) out.add("%s", times[down - 1]);
      else out.add("%d-mal", down);
      out.add(" zu Fall gebracht.");
    } else if (french) {
      // The literal is split after \xE9 because a hex escape takes in all hex digits that follow,
      // and the "fe" of "fense" would become part of it.
      out.add("%s", down == 1 ? "Bonne d\xE9" "fense, vous avez\n"
                              : "Excellente d\xE9" "fense, vous avez\n");
      out.add("fait chuter %s%s ", c, d);
      static const char* const tricks[] = {"d'une lev\xE9" "e.", "de deux lev\xE9" "es.",
                                           "de trois lev\xE9" "es."};
      if (down <= 3) out.add("%s", tricks[down - 1]);
      else out.add("%d lev\xE9" "es.", down);
    } else {
      out.add("Your defence was fine\n");
      out.add("and you have taken %s%s\n by %s down ", c, d, seat);
      static const char* const counts[] = {"one.", "two.", "three."};
      if (down <= 3) out.add("%s", counts[down - 1]);
      else out.add("%d.", down);
    }
    return;
  }
  if (german) {
    out.add("Sie haben gut gegengespielt\n");
    out.add("doch kann %s nicht daran\ngehindert werden,\n%s%s ", seat, c, d);
  } else if (french) {
    out.add("Votre flanc a \xE9t\xE9 excellent, mais il n'\xE9tait\n");
    out.add("pas possible d'emp\xEA" "cher %s\nde gagner %s%s ", seat, c, d);
  } else {
    out.add("Your defence was fine\n");
    out.add("but %s cannot be stopped to make\n%s%s ", seat, c, d);
  }
  if (r == 0 && !french) out.add("%s", W(68));
  else if (r == 1) out.add("%s %s %s", W(69), W(65), W(70));
  else if (r > 1) out.add("%s %d %s", W(69), r, W(72));
  if (german) {
    if (r >= 1) out.add("\n");
    out.add(" zu erf\xFCllen.");
  } else {
    out.add(".");
  }
}

// The sentence forms 3, 4 and 6 of get_contract_text.
void contract_sentence(text_out& out, int form, const deal_result_record& d, int r) {
  const int lang = get_ui_language();
  const char* dw = doubled_word(d.doubling);
  if (lang == LANG_FRENCH) {
    // Character 12 stands in the place of the contract, as with the marker of make_result_text;
    // level and strain are not written out in these sentence forms.
    out.add("\x0c%s", dw);
    if (r == 0) out.add("juste fait.");
    else out.add("%+d", r);
    return;
  }
  const bool italian = lang == LANG_ITALIAN;
  const bool doubled = d.doubling == 2 || d.doubling == 4;
  const bool trump_only = is_display_trump_only();
  out.add("%s", seat_name(d.declarer));
  if (r < 0) {
    out.add(" %s", W(73));
    out.add("%s", (italian || form == 6) ? "\n" : " ");
    if (r == -1) out.add("%s %s ", W(66), W(74));
    else out.add("%d %s ", -r, W(76));
    if (!trump_only) {
      // Only an undoubled contract in Italian stays on the same line.
      if (!(italian && !doubled)) out.add("\n");
      out.add("%s \x0c%s", W(78), dw);
    }
  } else {
    out.add("%s", form == 6 ? "\n" : " ");
    out.add("%s", W(67));
    out.add("%s", (doubled && italian) ? "\n" : " ");
    if (!trump_only) out.add("\x0c%s\n", dw);
    if (doubled) out.add(" ");
    if (r == 1) out.add("%s %s %s", W(69), W(65), W(70));
    else if (r > 1) out.add("%s %d %s", W(69), r, W(72));
    else out.add("%s", W(68));
  }
  out.add(".");
}

}  // namespace

// Setting a goal also switches the check on, whatever ignore_undo says.
void set_goal_human(int goal) {
  monitor_print(CH_BID_PLAY, " - set_goal_human %d\n", goal);
  g_goal.goal = goal;
  g_goal.check = true;
}

int get_goal_human() { return g_goal.goal; }

// Declarer and doubling must be settled before this call. Against a contract with doubling 2 the
// goal is two down, otherwise one down.
void init_goal_human() {
  if (human_declares()) set_goal_human(0);
  else set_goal_human(get_contract_doubled() == 2 ? -2 : -1);
}

void set_ignore_undo(bool flag) { g_goal.ignore_undo = flag; }

// The returned state lets a caller put the check back later. With ignore_undo set, switching on
// has no effect either.
bool switch_goal_check(bool on) {
  const bool before = g_goal.check;
  if (!g_goal.ignore_undo) g_goal.check = on;
  return before;
}

int get_goal_tricks_human() {
  if (g_goal.goal == NO_GOAL || !is_seat(get_declarer())) return 255;
  const int level = get_contract_level();
  if (human_declares()) return level + 6 + g_goal.goal;
  // This is 13 minus declarer's share, level + 6 + goal. Against a contract at level 4 with goal
  // -1 declarer is to be held to 9 tricks, so the defenders need 7 - 4 + 1 = 4.
  return 7 - level - g_goal.goal;
}

bool goal_human_reached(bool exact, bool force) {
  if (!g_goal.check && !force) return false;
  if (g_goal.goal == NO_GOAL || !is_seat(get_declarer())) return false;
  const int r = current_result();
  if (exact) return r == g_goal.goal;
  // A defending side wants r low: with goal -1, r = -2 reaches it and r = 0 does not.
  return human_declares() ? r >= g_goal.goal : r <= g_goal.goal;
}

// Needs no goal, only the check and a declarer. The flags combine: n = 0 with equal and more
// accepts r = 1 and refuses r = -1.
bool match_contract_result(int n, bool equal, bool less, bool more) {
  if (!g_goal.check || !is_seat(get_declarer())) return false;
  const int r = current_result();
  return (r == n && equal) || (r < n && less) || (r > n && more);
}

char* make_result_text(char* buffer, size_t size, bool marker) {
  if (!buffer || size == 0) return buffer;
  text_out out(buffer, size);
  const int declarer = get_declarer();
  if (!is_seat(declarer)) return buffer;
  const int lang = get_ui_language();
  const int strain = get_contract_strain();
  const int doubling = get_contract_doubled();
  const int r = current_result();
  char contract[40];
  // A bid is numbered level * 16 + strain, so level 4 with strain 3 is 67.
  std::snprintf(contract, sizeof contract, "%s",
                marker ? "\x0c" : call_text(get_contract_level() * 16 + strain, 'f'));
  char seat[16];
  std::snprintf(seat, sizeof seat, "%s", seat_name(declarer));
  const char* d = doubled_word(doubling);
  const bool doubled = doubling == 2 || doubling == 4;
  // The two tests are independent: with Human seats on both sides, the defenders' sentence follows
  // the declarer's in the same buffer, and with none the text stays empty.
  if (is_human(declarer) || is_human(partner_of(declarer)))
    declarer_sentence(out, lang, r, contract, d, doubled, strain == NOTRUMP);
  if (is_human(next_seat(declarer)) || is_human(prev_seat(declarer)))
    defender_sentence(out, lang, r, contract, d, seat);
  return buffer;
}

const char* get_contract_text(int form, const deal_result_record* record) {
  deal_result_record d;
  if (record) {
    d = *record;
  } else {
    d.declarer = get_declarer();
    d.strain = get_contract_strain();
    d.level = get_contract_level();
    d.doubling = get_contract_doubled();
    d.tricks = get_declarer_tricks();
  }
  text_out out(g_contract_text, sizeof g_contract_text);
  if (!is_seat(d.declarer)) {
    // Without a declarer the form only selects which word row stands for the missing contract.
    out.add("%s", W(form == 5 ? 62 : (form == 3 || form == 4 || form == 6) ? 60 : 61));
    return g_contract_text;
  }
  const int r = d.tricks - d.level - 6;
  const int call = d.level * 16 + d.strain;
  if (form == 1 || form == 2)
    out.add("%s %s %s ", call_text(call, 'p'), doubling_mark(d.doubling), seat_name_padded(d.declarer));
  if (form == 5) {
    out.add("%c %s ", seat_letter(d.declarer), call_text(call, 'f'));
    out.add("%s ", doubling_letters(d.doubling));
  }
  if (form == 2 || form == 5) {
    // Real deals give r from -13 (level 7, no trick) to 6 (level 1, all 13), so a value beyond 13
    // either way can only come from a record that does not hold a real result.
    if (r < -13 || r > 13) out.add(" ?");
    else if (r == 0) out.add(" =");
    else out.add("%+d", r);
  }
  if (form == 3 || form == 4 || form == 6) contract_sentence(out, form, d, r);
  return g_contract_text;
}

void reset_goals_for_test() { g_goal = goal_state{}; }
