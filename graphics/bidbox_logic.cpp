// The bidding box's decisions and the typed fields' readings; the windows
// in bidding_box.cpp apply them.
#include "graphics/bidbox_logic.h"

#include <cstring>

#include "core/auction.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/types.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_step_run.h"

namespace {

// Maps the bidding box's buttons and typed text to calls, picks its size, place and prompt, and
// decides what happens to an entered call. A bid is one number, level * 16 + strain, which the
// functions split with a shift by 4 and a mask of 15. For typed text, bid_text_lookup says whether
// it is acceptable and bid_text_call turns it into a call. submit_typed_call then checks the turn,
// the legality and the lesson quiz in that order, and acts through bidbox_actions. No state is
// kept here; language, game mode and bidder are read afresh from the game.
bool is_level_digit(char c) { return c >= '1' && c <= '7'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_word(char c) { return c == '\0' || c == ' '; }

// The text in capitals, cut to `limit` characters.
void upper_copy(char* out, size_t size, const char* text, size_t limit) {
  // A null text gives an empty string. The test n + 1 < size keeps a place for the terminator, so
  // size must be at least 1.
  size_t n = 0;
  if (text)
    for (; text[n] && n < limit && n + 1 < size; ++n) out[n] = ascii_upper(text[n]);
  out[n] = '\0';
}

// Only the word is converted here; the caller must pass text that is already in capitals.
bool equals_upper_word(const char* upper_text, const char* word) {
  char w[48];
  upper_copy(w, sizeof w, word, sizeof w - 1);
  return std::strcmp(upper_text, w) == 0;
}

bool is_german() { return get_ui_language() == LANG_GERMAN; }

// A strain letter of a typed bid: 0-4, or 255.
int bid_strain_letter(char c) {
  // German players type H for Herz, so it is tested before the general letter table.
  if (is_german() && ascii_upper(c) == 'H') return HEARTS;
  const int s = strain_from_letter(c);
  return s <= NOTRUMP ? s : 255;
}

// The strain of the text after the level (upper case), or 255. Of several
// matches the lowest strain wins.
int read_strain(const char* s) {
  if (s[0] == '\0') return 255;
  const bool one_letter = ends_word(s[1]);
  int found = 255;
  // The loop runs down and does not stop at a match, so a lower strain overwrites a higher one.
  for (int n = NOTRUMP; n >= CLUBS; --n) {
    bool match;
    if (n == HEARTS && is_german() && s[0] == 'H') {
      match = true;  // "Herz" beside the table's "Coeur"
    } else if (one_letter) {
      match = ascii_upper(strain_abbrev(n)[0]) == s[0];
    } else {
      const char* name = strain_name_padded(n);
      // For longer words the first two letters decide; whatever follows them is not checked.
      match = ascii_upper(name[0]) == s[0] && ascii_upper(name[1]) == s[1];
      // The notrump abbreviation as the two letters (1NT, 2SA).
      if (n == NOTRUMP) {
        const char* abbrev = strain_abbrev(n);
        match = match || (ascii_upper(abbrev[0]) == s[0] && ascii_upper(abbrev[1]) == s[1]);
      }
    }
    if (match) found = n;
  }
  return found;
}

// Leading blanks, a sign, then digits up to the first other character;
// bounded well past the 40 points a call can name.
int read_points(const char* t) {
  while (*t == ' ') ++t;
  bool negative = false;
  if (*t == '+' || *t == '-') negative = *t++ == '-';
  int value = 0;
  // Digits beyond the bound are skipped but not added, so the value cannot pass 9999 however many
  // are typed.
  for (; is_digit(*t); ++t)
    if (value < 1000) value = value * 10 + (*t - '0');
  return negative ? -value : value;
}

// Takes one digit, or two digits from 00 to 39, after at most one blank. The word must end there,
// so "12" passes while "40" and "123" do not.
bool is_point_text(const char* t) {
  if (*t == ' ') ++t;
  if (is_digit(t[0]) && ends_word(t[1])) return true;
  return t[0] >= '0' && t[0] <= '3' && is_digit(t[1]) && ends_word(t[2]);
}

}  // namespace

// Buttons are numbered down columns of seven, with the highest row first. As bids, index 0 is
// level 7 in strain 0 (112) and index 34 is level 1 in strain 4 (20). As points, index 0 stands
// for 31, index 6 for 1 and index 34 for 4 + 31 - 30 = 5.
int bid_button_call(int index, bool points_phase) {
  const int c = index / 7, r = index % 7;
  if (points_phase) return points_to_call_code(c + 31 - 5 * r);
  return (7 - r) * 16 + c;
}

// True for all bids at level 1, 3 notrump, 4 of a major and 5 of a minor. The index is always read
// as a bid, whatever phase the box is in.
bool is_mini_contract_button(int index) {
  const int call = bid_button_call(index, false);
  const int level = call >> 4, strain = call & 15;
  if (level == 1) return true;
  if (level == 3) return strain == NOTRUMP;
  if (level == 4) return strain == HEARTS || strain == SPADES;
  if (level == 5) return strain == CLUBS || strain == DIAMONDS;
  return false;
}

// The letters L and S are fixed choices; any other letter leaves the size to the screen mode.
char effective_bidbox_size(char size_letter, int screen_mode) {
  if (size_letter == 'L' || size_letter == 'S') return size_letter;
  return screen_mode > 2 ? 'L' : 'S';
}

int bidbox_template(char size_letter, int screen_mode) {
  return effective_bidbox_size(size_letter, screen_mode) == 'L' ? 3 : 2;
}

bidbox_place place_bidding_box(const bidbox_place_input& in) {
  // Seats are numbered 0 to 3, so adding 2 and masking with 3 gives the seat opposite.
  const int bottom = in.screen_south, top = (bottom + 2) & 3;
  const int left = next_seat(bottom), right = next_seat(top);
  auto is = [&](int seat, int kind) { return in.seat_kind[seat] == kind; };
  // The default is the left side; the right needs position letter E, a computer in East and an
  // expl_position other than 1.
  auto default_side = [&] {
    if (in.position_letter != 'E') return false;
    return is(EAST, SK_COMPUTER) && in.expl_position != 1;
  };
  // The order of the cases matters. With a human at the bottom and computers elsewhere, the first
  // case applies and the default side decides, although the second would also match and force the
  // right.
  bool to_right;
  if (is(left, SK_COMPUTER) && (is(top, SK_COMPUTER) || !is(bottom, SK_COMPUTER)))
    to_right = default_side();
  else if (is(right, SK_COMPUTER))
    to_right = true;
  else if (is(left, SK_HUMAN) && !is(right, SK_HUMAN))
    to_right = true;
  else
    to_right = default_side();

  const int* table = in.table_rect;
  const int* client = in.client_rect;
  // Centres the box in the gap beside the table. With the table ending at 600, the client at 800
  // and a box 100 wide, the right side gives 600 + (800 - 700) / 2 = 650.
  const int dx = to_right ? table[2] + (client[2] - (table[2] + in.box_w)) / 2 : (table[0] - in.box_w) / 2;
  int dy = (client[3] - in.box_h - client[1]) / 2;
  // When just one of the top and bottom seats is human, the box lines up with that edge of the
  // table instead of the middle.
  if (is(top, SK_HUMAN) && !is(bottom, SK_HUMAN)) dy = table[1];
  else if (is(bottom, SK_HUMAN) && !is(top, SK_HUMAN)) dy = table[3] - in.box_h;
  // The offsets so far are relative to the client area; the window's corner, frame and caption
  // turn them into screen positions.
  bidbox_place p{to_right, in.window_rect[0] + in.frame_x + dx, in.window_rect[1] + in.caption_y + dy};
  // A box larger than its gap can give a negative position, which is held at 0 so that its left
  // and top edges stay in view.
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  return p;
}

void bidbox_prompt(char* out, size_t size, int seat, bool mini, bool points_phase) {
  if (!out || size == 0) return;
  char name[24], word[48];
  copy_text_bounded(name, sizeof name, seat_name(seat));
  copy_text_bounded(word, sizeof word, get_word(mini ? (points_phase ? 97 : 8) : 24));
  // The prompt control holds 59 characters.
  char text[BIDBOX_PROMPT_SIZE] = "";
  // English, German and Danish put the player's name first as a possessive; other languages put
  // the word first and join the name with word 118.
  switch (get_ui_language()) {
    case LANG_ENGLISH:
      append4(text, sizeof text, name, "'s ", word, " :");
      break;
    case LANG_GERMAN:
    case LANG_DANISH:
      append4(text, sizeof text, name, "s ", word, " :");
      break;
    default:
      append6(text, sizeof text, word, " ", get_word(118), " ", name, " :");
      break;
  }
  copy_text_bounded(out, size, text);
}

// The answer depends on the current bidder's round, so it can change as the auction moves on.
bool typed_call_is_points() { return get_gmode() == GM_MINI && get_bid_round(get_bidder()) <= 1; }

bool matches_call_word(const char* text, int call_type) {
  char t[BID_TEXT_LIMIT + 1];
  upper_copy(t, sizeof t, text, BID_TEXT_LIMIT);
  // X, P and the dash work in every language, beside the language's own call word.
  if (call_type == CALL_DOUBLE && std::strcmp(t, "X") == 0) return true;
  if (call_type == CALL_PASS && (std::strcmp(t, "P") == 0 || std::strcmp(t, "-") == 0)) return true;
  return equals_upper_word(t, call_words(call_type));
}

bool bid_text_lookup(const char* text, bool points_phase) {
  // An empty field is acceptable here, although bid_text_call gives NO_CALL for it.
  if (!text || text[0] == '\0') return true;
  if (points_phase) return is_point_text(text);
  // A copy first: the text may be the call words' own buffer.
  char t[24];
  upper_copy(t, sizeof t, text, sizeof t - 1);
  if (matches_call_word(t, CALL_PASS) || matches_call_word(t, CALL_DOUBLE)) return true;
  if (equals_upper_word(t, call_words(CALL_REDOUBLE))) return true;
  if (!is_level_digit(t[0]) || t[1] == '\0') return false;
  const char* p = t + 1;
  if (*p == ' ') {
    if (p[1] == '\0') return false;  // a level and a blank alone
    ++p;
  }
  // Only the first letter of the strain is checked. bid_text_call reads a longer word more
  // strictly and may still return NO_CALL.
  return bid_strain_letter(*p) != 255;
}

int bid_text_call(const char* text, bool points_phase) {
  char t[24];
  upper_copy(t, sizeof t, text, sizeof t - 1);
  if (points_phase) {
    // An empty announcement names nothing (it would read as 40 points).
    if (t[0] == '\0') return NO_CALL;
    return points_to_call_code(read_points(t));
  }
  // The call words come before the level test, as they do not start with a level digit.
  if (matches_call_word(t, CALL_PASS)) return CALL_PASS;
  if (matches_call_word(t, CALL_DOUBLE)) return CALL_DOUBLE;
  if (equals_upper_word(t, call_words(CALL_REDOUBLE))) return CALL_REDOUBLE;
  if (t[0] == '\0' || t[1] == '\0' || !is_level_digit(t[0])) return NO_CALL;
  const char* s = t + 1;
  if (*s == ' ') ++s;
  const int strain = read_strain(s);
  // The level's digit moves into the upper bits: level 3 with strain 4 gives 3 * 16 + 4 = 52.
  return strain == 255 ? NO_CALL : (t[0] - '0') * 16 + strain;
}

int card_text_card(const char* text) {
  if (!text || text[0] == '\0' || text[1] == '\0') return NO_CARD;
  auto suit_of = [](char c) {
    // The letter lookup also knows notrump, which is no suit for a card, so strains above spades
    // are refused.
    const int s = strain_from_letter(c);
    return s <= SPADES ? s : 255;
  };
  int suit, rank;
  // Both orders are read, suit first ("SA", "S10") or rank first ("AS", "10S"). The suit is tried
  // first, so a letter that could be either counts as a suit when it leads.
  if ((suit = suit_of(text[0])) != 255) {
    rank = rank_from_letter(text[1]);
    // A result of 15 means the character is no rank letter. The ten needs two characters, so "10"
    // is matched by hand and gets rank 8.
    if (rank == 15) rank = (text[1] == '1' && text[2] == '0') ? 8 : 255;
  } else if (text[0] == '1' && text[1] == '0') {
    rank = 8;
    suit = suit_of(text[2]);
  } else {
    rank = rank_from_letter(text[0]);
    suit = suit_of(text[1]);
  }
  // Rank letter 13 (Y) names no card of the deck.
  if (suit == 255 || rank > RANK_ACE) return NO_CARD;
  return make_card(rank, suit);
}

bool card_text_lookup(const char* text) { return !text || text[0] == '\0' || card_text_card(text) != NO_CARD; }

bool click_submits(int kind, bool field_had_call, unsigned preference_flags) {
  // A field that already held a call, or the preference for all bids, submits on any kind of
  // click; the pass preference covers only a pass.
  if (field_had_call || (preference_flags & PREF_SC_BIDS)) return true;
  return kind == CLICK_PASS && (preference_flags & PREF_SC_PASS);
}

bool bidbox_call_enabled(int seat, int call, bool enable_all) {
  // enable_all lifts only the lesson quiz's restriction; an illegal call stays disabled either
  // way.
  return check_call_legal(seat, call >> 4, call & 15, false) && (enable_all || is_bid_allowed_in_bquiz(call));
}

bool bidbox_actions::in_lesson_step() { return get_current_step() != nullptr; }
bool bidbox_actions::train_bid_rejected(int call, int* score) { return check_train_bid(call, score) != 0; }

void submit_typed_call(int call, int prepared_seat, bidbox_actions& box) {
  const int bidder = get_bidder();
  monitor_print(CH_DEBUG, "- BidBox: CmOk p %c (b %c)\n", seat_letter(bidder), seat_letter(prepared_seat));
  // The auction may have moved on since the box was prepared. A call for another seat, or for a
  // bidder who is not human, is dropped without a message.
  if (bidder != prepared_seat || get_seat_kind(bidder) != SK_HUMAN) return;
  // An unreadable call is caught before the legality check, which would otherwise split NO_CALL
  // into a level and a strain. The focus returns to the field for another try.
  if (call == NO_CALL) {
    box.show_error(66);
    box.focus_field();
    return;
  }
  if (!check_call_legal(bidder, call >> 4, call & 15, false)) {
    box.show_error(67);
    box.focus_field();
    return;
  }
  // Outside a lesson step there is no quiz to ask: the call is made.
  int score = 0;
  if (!box.in_lesson_step() || !box.train_bid_rejected(call, &score)) {
    box.post_call(call);
    return;
  }
  // Reached only after the quiz has rejected the call, which is not posted. The restricted choice
  // is offered if the general flag is set, or if the zero-bid flag is set and the score is 0.
  const uint32_t flags = get_preference_flags2();
  if ((flags & PREF2_DISABLE_UNHANDLED_BIDS) || ((flags & PREF2_DISABLE_UNHANDLED_ZERO_BIDS) && score == 0))
    box.offer_quiz_calls_only();
}
