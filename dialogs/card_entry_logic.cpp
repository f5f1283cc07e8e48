// The card-entry dialog's logic: the offered cards, the button places, the
// dialog's place, the check and play of the entered card, and the four
// seats' records with their deferred deletion.
#include "dialogs/card_entry_logic.h"

#include <algorithm>

#include "core/bridge.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/stringstore.h"
#include "core/textformat.h"
#include "core/tricks.h"
#include "core/types.h"
#include "shell/play_access.h"
#include "shell/shell_messages.h"

namespace {

// The highest trick limit asked for when the seat's letters are read.
constexpr int TRICK_LIMIT = 13;
constexpr int SUIT_ORDER[4] = {SPADES, HEARTS, DIAMONDS, CLUBS};

bool is_present_letter(int letter) { return letter == 'H' || letter == 'P'; }

// The first place of each suit's run (by suit code) under the row rules.
std::array<int, 4> run_starts(const int count[4], bool east_west) {
  const int s = count[SPADES], h = count[HEARTS], d = count[DIAMONDS], c = count[CLUBS];
  const int n = s + h + d + c;
  // These defaults stand when no rule below replaces them: hearts follow spades directly, one
  // place stays free before diamonds, and clubs end on 245.
  int hearts = 218 + s, diamonds = 219 + s + h, clubs = 246 - c;
  // A row has 14 places, 218-231 and 232-245. Spades and hearts share the first, diamonds and
  // clubs the second.
  const bool rows_fit = s + h < 15 && d + c < 15;
  if (!east_west) {
    if (rows_fit) {
      // Hearts end on 231 and clubs on 245, so the spare places lie inside each row. A 4-3-3-3
      // hand gets 218-221, 229-231, 232-234 and 243-245.
      hearts = 232 - h;
      diamonds = 232;
    } else if (CARD_ENTRY_PLACES - n >= 3) {
      // With three or more places spare, one stays free after spades and one after hearts.
      hearts = 219 + s;
      diamonds = 220 + s + h;
    }
  } else {
    if (rows_fit) {
      // Each row splits into halves of seven: hearts start at 225 while both suits fit their
      // halves, else straight after spades.
      hearts = s < 8 && h < 8 ? 225 : 218 + s;
      diamonds = 232;
    } else if (h + d + c >= 20) {
      // With hearts fixed at 225, eight spades (218-225) would meet the first heart. assign_runs
      // reports such a clash and the caller packs the runs.
      hearts = 225;
      diamonds = h == 7 ? 232 : 226 + h;
    }
    // Clubs start at 239 when the diamonds leave 238 free and there are at most seven clubs;
    // otherwise they end on 245.
    clubs = d + diamonds < 239 && c < 8 ? 239 : 246 - c;
  }
  std::array<int, 4> first{};
  first[SPADES] = 218;
  first[HEARTS] = hearts;
  first[DIAMONDS] = diamonds;
  first[CLUBS] = clubs;
  return first;
}

// Gives the present cards consecutive places from each suit's first one,
// spades to clubs and aces down; false when a place is taken twice or lies
// outside 218-245.
bool assign_runs(const card_marks& present, const std::array<int, 4>& first, card_ids* ids) {
  bool taken[CARD_ENTRY_PLACES] = {};
  for (int suit : SUIT_ORDER) {
    int id = first[suit];
    for (int rank = RANK_ACE; rank >= 0; --rank) {
      const int card = make_card(rank, suit);
      if (!present[card]) continue;
      // On false the ids given so far stay in place, so the caller clears them before a second
      // try.
      if (id < CARD_ENTRY_FIRST_ID || id > CARD_ENTRY_LAST_ID || taken[id - CARD_ENTRY_FIRST_ID]) return false;
      taken[id - CARD_ENTRY_FIRST_ID] = true;
      (*ids)[card] = id++;
    }
  }
  return true;
}

}  // namespace

// Reads the seat's letters suit by suit. A null row becomes zeros, which count as neither held nor
// possible.
std::array<suit_letters, 4> entry_card_letters(int seat) {
  std::array<suit_letters, 4> letters{};
  for (int suit : SUIT_ORDER) {
    int* row = nullptr;
    suit_card_states_shown(TRICK_LIMIT, seat, suit, &row);
    // The row is the seat's shared buffer: the next suit overwrites it.
    for (int rank = 0; rank < 13; ++rank) letters[suit][rank] = row ? row[rank] : 0;
  }
  return letters;
}

card_marks mark_entry_cards(int seat) {
  card_marks present{};
  const std::array<suit_letters, 4> letters = entry_card_letters(seat);
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) present[make_card(rank, suit)] = is_present_letter(letters[suit][rank]);
  return present;
}

bool card_entry_layout(const card_marks& present, bool east_west, card_ids* ids) {
  ids->fill(0);
  int count[4] = {};
  for (int card = 0; card < 52; ++card)
    if (present[card]) ++count[card_suit(card)];
  // This limit is also what lets the packed runs below find a place for each card.
  if (count[0] + count[1] + count[2] + count[3] > CARD_ENTRY_PLACES) return false;
  if (assign_runs(present, run_starts(count, east_west), ids)) return true;
  // Only cards that other hands may hold can crowd the rows so: packed runs
  // give every one a place.
  ids->fill(0);
  // Example: 8-8-6-6 makes 28 cards. The north-south rules put the last diamond and the first club
  // both on 240; packed, the suits start at 218, 226, 234 and 240 and end on 245.
  std::array<int, 4> packed{};
  packed[SPADES] = CARD_ENTRY_FIRST_ID;
  packed[HEARTS] = packed[SPADES] + count[SPADES];
  packed[DIAMONDS] = packed[HEARTS] + count[HEARTS];
  packed[CLUBS] = packed[DIAMONDS] + count[DIAMONDS];
  // The result needs no test: the runs touch without overlapping, and the last id is 217 plus the
  // card count, at most 245.
  assign_runs(present, packed, ids);
  return true;
}

void card_entry_caption(int seat, char* out, int size) {
  if (!out || size <= 0) return;
  // A larger buffer is still held to 40 bytes; a smaller one shortens the caption further.
  const size_t room = static_cast<size_t>(std::min(size, CARD_ENTRY_CAPTION_SIZE));
  format_text_args(out, room, get_text(CARD_ENTRY_CAPTION_TEXT), {seat_name(seat)});
}

card_entry_point place_card_entry(const card_entry_place_input& in, int seat, int width, int height) {
  const int left = in.table_rect[0], top = in.table_rect[1], right = in.table_rect[2], bottom = in.table_rect[3];
  int x = 0, y = 0;
  if (seat == NORTH || seat == SOUTH) {
    x = left + (right - left - width) / 2;
    // North's dialog ends 2 units above the table, South's begins at the table's lower edge.
    y = seat == NORTH ? top - height - 2 : bottom;
  } else {
    // Centred in the strip beside the table. With the table from 200 to 600, a client width of 900
    // and a dialog 100 wide, East gets 600 + (300 - 100) / 2 = 700 and West (200 - 100) / 2 = 50.
    x = seat == EAST ? right + (in.client_width - right - width) / 2 : (left - width) / 2;
    y = top + (bottom - top - height) / 2;
  }
  // Up to here x and y are client coordinates; the window's corner, frame and caption turn them
  // into screen coordinates before the clamp.
  return {std::max(0, in.window_left + in.frame_x + x), std::max(0, in.window_top + in.caption_y + y)};
}

card_verdict check_entered_card(int seat, int card) {
  if (!is_card(card)) return card_verdict::no_card;
  const std::array<suit_letters, 4> letters = entry_card_letters(seat);
  if (get_gmode() == GM_TOURNAMENT) return card_verdict::accepted;
  // A card marked 'P' can have a button and still fail here, because just 'H' counts as held.
  if (letters[card_suit(card)][card_rank(card)] != 'H') return card_verdict::not_held;
  if (get_trick_pos() <= 0) return card_verdict::accepted;
  const int led = get_lead_suit();
  // The range test also guards the index into letters below; without a valid led suit there is
  // nothing to follow.
  if (led < 0 || led > 3 || card_suit(card) == led) return card_verdict::accepted;
  for (int letter : letters[led])
    if (letter == 'H') return card_verdict::must_follow;
  return card_verdict::accepted;
}

// ---- the dialog ----------------------------------------------------------------

card_entry_dialog::card_entry_dialog(int seat) : seat_(seat) {
  // The places are fixed here for the object's life. RefreshButtons later changes which buttons
  // are enabled, not which cards have one.
  card_marks present = mark_entry_cards(seat);
  no_buttons_ = !card_entry_layout(present, (seat & 1) != 0, &ids_);
}

// A retired dialog can be deleted after a new one took its slot; the comparison keeps it from
// emptying its successor's slot.
card_entry_dialog::~card_entry_dialog() {
  card_entry_records& r = card_enter_records();
  if (is_seat(seat_) && r.dialogs[seat_] == this) r.dialogs[seat_] = nullptr;
}

// Searches ids_ backwards, from id to card. The range test must come first: 0 stands for no button
// and would match the first card without one.
int card_entry_dialog::FindCardButton(int id) const {
  if (id < CARD_ENTRY_FIRST_ID || id > CARD_ENTRY_LAST_ID) return NO_CARD;
  for (int suit : SUIT_ORDER)
    for (int rank = RANK_ACE; rank >= 0; --rank)
      if (ids_[make_card(rank, suit)] == id) return make_card(rank, suit);
  return NO_CARD;
}

// A first click puts the card into the field; a second click on the same card, or a single one
// with PREF_SC_ALL set, plays it.
bool card_entry_dialog::CardCommand(int id) {
  if (get_current_player() != seat_ || played_) {
    post_play_command();
    return false;
  }
  const int card = FindCardButton(id);
  if (card == NO_CARD) return true;
  const bool had = set_field_card(card);
  if (had || (get_preference_flags() & PREF_SC_ALL)) PlayEnteredCard();
  return true;
}

void card_entry_dialog::PlayEnteredCard() {
  // The message boxes and the play can lead to a deletion pass, and this object's members are
  // still used afterwards; the guard puts such a pass off.
  card_entry_busy_guard busy;
  // Tested again because Ok calls this method directly, without CardCommand.
  if (get_current_player() != seat_ || played_) {
    post_play_command();
    return;
  }
  const int card = read_card();
  switch (check_entered_card(seat_, card)) {
    case card_verdict::accepted:
      break;
    case card_verdict::no_card:
      message_box(3, MBX_OK, NO_CARD_ENTERED_TEXT, nullptr, nullptr);
      return;
    case card_verdict::not_held:
      message_box(0, MBX_OK, CARD_NOT_HELD_TEXT, nullptr, nullptr, {card_text(card)});
      return;
    case card_verdict::must_follow:
      show_follow_suit();
      return;
  }
  if (get_trick_nr() == 0 && get_trick_pos() == 0) clear_table_trick();
  // A refusal leaves played_ false and the buttons as they were, so another card can be entered.
  if (!play_card(card, true)) {
    monitor_print(CH_DEBUG, "- card entry: %s refused for %s\n", card_text(card), seat_name(seat_));
    message_box(4, MBX_OK, CARD_REFUSED_TEXT, nullptr, nullptr);
    return;
  }
  // Must come before played_ is set below, because RefreshButtons resets that flag.
  RefreshButtons(card);
  // A dialog without buttons counted its cards when it was built: the
  // seat's next turn builds it anew.
  if (no_buttons_ && close_window_ok()) card_entry_mark_closed(seat_);
  // Set before follow_play, so that a command arriving during it cannot play a second card from
  // this dialog.
  played_ = true;
  follow_play();
}

void card_entry_dialog::RefreshButtons(int card) {
  if (card == NO_CARD) {
    const card_marks present = mark_entry_cards(seat_);
    for (int c = 0; c < 52; ++c)
      if (ids_[c]) enable_button(ids_[c], present[c]);
  } else if (int id = button_id(card)) {
    enable_button(id, false);
  }
  clear_field();
  played_ = false;
}

void card_entry_dialog::clear_table_trick() {
  if (play_table_api* table = get_table()) table->ClearTrick();
}

void card_entry_dialog::show_follow_suit() { show_follow_suit_message(message_owner()); }

// ---- the records ---------------------------------------------------------------

card_entry_records& card_enter_records() {
  static card_entry_records records;
  return records;
}

void card_entry_delete_pass() {
  card_entry_records& r = card_enter_records();
  if (r.busy > 0) return;
  std::vector<card_entry_dialog*> retired;
  // Taken out before deleting: a destructor destroys a window and may lead back here, and the
  // nested pass then finds an empty list.
  retired.swap(r.retired);
  for (card_entry_dialog* d : retired) delete d;
  for (int seat = 0; seat < 4; ++seat) {
    if (!r.delete_pending[seat]) continue;
    // Cleared before the delete, so that a nested pass does not delete the same dialog again.
    r.delete_pending[seat] = false;
    delete r.dialogs[seat];  // its destructor empties the slot
    r.dialogs[seat] = nullptr;
  }
}

void card_entry_mark_closed(int seat) {
  if (is_seat(seat)) card_enter_records().delete_pending[seat] = true;
}

void card_entry_open(int seat, card_entry_dialog* (*make)(int seat, void* context), void* context) {
  if (!is_seat(seat)) return;
  card_entry_records& r = card_enter_records();
  card_entry_delete_pass();
  // A closed dialog that a card play still holds cannot go yet; the turn
  // gets a fresh one all the same.
  if (r.dialogs[seat] && r.delete_pending[seat]) {
    r.retired.push_back(r.dialogs[seat]);
    r.dialogs[seat] = nullptr;
    r.delete_pending[seat] = false;
  }
  // A dialog that is still open is kept, and the refresh below prepares it for the new turn.
  if (!r.dialogs[seat]) {
    card_entry_dialog* d = make(seat, context);
    // The slot stays empty after a failure, so the next opening tries again.
    if (!d) return;
    r.dialogs[seat] = d;
  }
  r.dialogs[seat]->RefreshButtons(NO_CARD);
}

void card_entry_close_all(void (*close_window)(card_entry_dialog* dialog)) {
  card_entry_records& r = card_enter_records();
  for (int seat = 0; seat < 4; ++seat) {
    if (!r.dialogs[seat]) continue;
    close_window(r.dialogs[seat]);
    // Marked rather than deleted: a card play further up the call stack may still be using the
    // object.
    r.delete_pending[seat] = true;
  }
  card_entry_delete_pass();
}

void reset_card_entry_for_test() {
  card_entry_records& r = card_enter_records();
  // A count left above zero would make the pass below return without deleting anything.
  r.busy = 0;
  for (bool& p : r.delete_pending) p = true;
  for (int seat = 0; seat < 4; ++seat)
    if (!r.dialogs[seat]) r.delete_pending[seat] = false;
  card_entry_delete_pass();
}
