/*
 * Keeps the state of the current deal in three static records and answers from them what each seat
 * may show, who plays it and how the deal is set up. Setters store a value and then redraw or
 * notify where the screen depends on it. Changes of seat kinds feed compute_auto_views, whose
 * results get_hand_view combines with the user's settings, the deal's state and hands opened on
 * demand. Stored results such as automatic views and cheat flags are only as fresh as the last
 * call that computed them, so a change of their inputs needs that call afterwards.
 */
#include "core/gamestate.h"

#include "core/auction.h"
#include "core/bridge.h"
#include "core/dealflow.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_items.h"

namespace {

struct game_state_record {
  int gstat = GS_NOTHING;
  int demand_open_seat = NO_SEAT;
  int temp_views[4] = {HV_AUTO, HV_AUTO, HV_AUTO, HV_AUTO};
  int chosen_kinds[4] = {255, 255, 255, 255};
  int seat_kinds[4] = {255, 255, 255, 255};
  int view_settings[4] = {HV_AUTO, HV_AUTO, HV_AUTO, HV_AUTO};
};

struct deal_settings {
  int gmode = GM_PLAY;
  int gstat_detail = 0;
  int dealer = NORTH;
  int vulnerability = 0;
  // Steps taken by next_vulnerability since it last skipped a value or since set_vulnerability; 3
  // means that the next step skips.
  int vulnerability_count = 0;
  int cheating = CHEAT_NONE;
  bool keep_hidden_after_play = false;
  bool declarer_uses_dummy_view = false;
};

struct seat_values {
  int cheat_flags[4] = {0, 0, 0, 0};
  bool open_all = false;       // for the rest of the deal
  bool user_open_all = false;  // the user's switch
  bool shown_after_auction[4] = {false, false, false, false};
  int auto_views[4] = {HV_HIDDEN, HV_HIDDEN, HV_HIDDEN, HV_HIDDEN};
  // Both counts come from compute_auto_views and keep their old values until it runs again, so a
  // seat kind set with the letter 'T' does not alter them.
  int human_seats = 0;
  int extern_seats = 0;
  int analyse_bids = 0;
  int analyse_cards = 0;
  int open_explanation = 0;
  int open_explanation_default = 0;
  bool cheating_changed = false;
  int playing_engine[2] = {0, 0};
  int bidding_engine[2] = {0, 0};
};

game_state_record g_gs;
deal_settings g_deal;
seat_values g_seats;

bool valid_view(int view) {
  return view == HV_VISIBLE || view == HV_HIDDEN || view == HV_ON_REQUEST || view == HV_AUTO;
}

bool valid_side(int side) { return side == 0 || side == 1; }

// The trick whose hands the windows show now: the played cards after the
// deal, the cards still held otherwise.
int display_trick() { return g_gs.gstat == GS_DEAL_OVER ? 255 : 13; }

// The opening lead lies on the table (or play has gone beyond it).
bool opening_lead_played() {
  const int trick_nr = get_trick_nr();
  if (trick_nr > 0) return true;
  if (const trick_record* t = get_trick(trick_nr))
    for (int card : t->card)
      if (card != NO_CARD) return true;
  const int declarer = get_declarer();
  if (!is_seat(declarer)) return false;
  return get_trick(0)->card[next_seat(declarer)] != NO_CARD;
}

// A setting of 1 (invisible) answers with the temporary view.
int temp_view_or_hidden(int seat) {
  return g_gs.temp_views[seat] == HV_AUTO ? HV_HIDDEN : g_gs.temp_views[seat];
}

// Gives the view of a seat while cards are played. Dummy is tested first because the opening lead
// exposes it whatever its setting says; before the lead it is treated like the other hands.
int view_in_play(int seat, int declarer, int dummy) {
  if (seat == dummy && opening_lead_played()) return HV_VISIBLE;
  if (g_gs.view_settings[seat] == HV_HIDDEN) return temp_view_or_hidden(seat);
  // Declarer playing dummy's cards sees its own hand as dummy's is seen.
  const int from = (g_deal.declarer_uses_dummy_view && seat == declarer && is_seat(dummy)) ? dummy : seat;
  int v = g_gs.view_settings[from];
  if (v == HV_AUTO) v = g_seats.auto_views[from];
  // When the only two humans are declarer and dummy, declarer's hand needs no request during
  // GS_PLAY. Without this, two humans would leave it at HV_ON_REQUEST, the automatic view that
  // compute_auto_views gives them.
  if (g_gs.gstat == GS_PLAY && v == HV_ON_REQUEST && g_seats.human_seats == 2 && seat == declarer &&
      g_gs.seat_kinds[seat] == SK_HUMAN && is_seat(dummy) && g_gs.seat_kinds[dummy] == SK_HUMAN)
    v = HV_VISIBLE;
  return v;
}

}  // namespace

// Enters a state and drops what belonged to the earlier one. The hand opened on demand and the
// detail value are cleared even when the same state is set again, so a caller that wants a detail
// must set it after this call.
void set_gstat(int s) {
  monitor_print(CH_DEBUG, "-- set_gstat from %d to %d\n", g_gs.gstat, s);
  const int before = g_gs.gstat;
  g_gs.gstat = s;
  g_gs.demand_open_seat = NO_SEAT;
  g_deal.gstat_detail = 0;
  // Temporary views last through bidding and play; only a return to GS_DEALT or an earlier state
  // ends them.
  if (s <= GS_DEALT)
    for (int& v : g_gs.temp_views) v = HV_AUTO;
  if (s <= GS_BIDDING) {
    g_deal.keep_hidden_after_play = false;
    g_deal.declarer_uses_dummy_view = false;
    if (s == GS_BIDDING) send_player_msg_all(20, "");
  }
  if (s == GS_OPENING_LEAD) send_player_msg_all(30, "");
  // The mark that the deal was scored survives only into the last card and the end of the deal;
  // any other state means that a score is still to come.
  if (s != GS_LAST_CARD && s != GS_DEAL_OVER) clear_deal_scored();
  rebuild_control_line(0);
  // The boxes draw by the state (role icons, the dummy's name, the levels).
  if (s != before) redraw_changed_boxes();
}

int get_gstat() { return g_gs.gstat; }
void set_gstat_detail(int value) { g_deal.gstat_detail = value; }
int get_gstat_detail() { return g_deal.gstat_detail; }

void set_gmode(int form) {
  if (form == g_deal.gmode) return;
  g_deal.gmode = form;
  update_status_bar();
}

int get_gmode() { return g_deal.gmode; }

// The letter tells where the change comes from and how far it reaches: 'I' and 'U' also record the
// kind as chosen, 'T' swaps the kind without touching views, and 'U' also resets the view setting.
void set_seat_kind(int seat, int kind, char letter) {
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "invalid player <%d>\n", seat);
    return;
  }
  // Stored before the test for an unchanged kind, so that choosing the kind already in force is
  // still recorded.
  if (letter == 'I' || letter == 'U') g_gs.chosen_kinds[seat] = kind;
  if (kind == g_gs.seat_kinds[seat]) return;
  // Must be read before the kind changes, since the hand is redrawn at the end only if its view
  // differs from this one.
  const int view_before = get_hand_view(seat);
  g_gs.seat_kinds[seat] = kind;
  if (letter == 'T') {
    show_player_to_play(NO_SEAT);
    redraw_seat(seat);
    return;
  }
  compute_auto_views();
  // A seat given a new kind by 'U' falls back to the automatic view, except that a hand set to
  // hidden stays hidden.
  if (letter == 'U' && g_gs.view_settings[seat] != HV_HIDDEN) g_gs.view_settings[seat] = HV_AUTO;
  show_player_to_play(NO_SEAT);
  redraw_seat(seat);
  if (get_hand_view(seat) != view_before) show_hand(display_trick(), seat, true);
}

int get_seat_kind(int seat) {
  if (!is_seat(seat)) {
    monitor_print(CH_SYSERR, "invalid player <%d>\n", seat);
    return SK_EXTERN;
  }
  return g_gs.seat_kinds[seat];
}

bool all_seats_not_human() {
  for (int kind : g_gs.seat_kinds)
    if (kind == SK_HUMAN) return false;
  return true;
}

void set_seat_view(int seat, int view) {
  if (!is_seat(seat) || !valid_view(view)) {
    monitor_print(CH_SYSERR, "invalid view %d of player <%d>\n", view, seat);
    return;
  }
  g_gs.view_settings[seat] = view;
}

int get_seat_view(int seat) { return is_seat(seat) ? g_gs.view_settings[seat] : HV_AUTO; }

// Derives each seat's default view from the mix of kinds. One human sees only the own hand; two
// humans each get HV_ON_REQUEST, so neither sees the other's cards unasked; with no human the
// computer hands lie open, and an external seat does so only if it is the sole one.
void compute_auto_views() {
  int humans = 0, externs = 0;
  for (int kind : g_gs.seat_kinds) {
    humans += kind == SK_HUMAN;
    externs += kind == SK_EXTERN;
  }
  g_seats.human_seats = humans;
  g_seats.extern_seats = externs;
  for (int seat = 0; seat < 4; ++seat) {
    int v;
    switch (g_gs.seat_kinds[seat]) {
      case SK_HUMAN: v = humans == 1 ? HV_VISIBLE : HV_ON_REQUEST; break;
      case SK_EXTERN: v = (humans == 0 && externs == 1) ? HV_VISIBLE : HV_HIDDEN; break;
      default: v = humans == 0 ? HV_VISIBLE : HV_HIDDEN; break;
    }
    g_seats.auto_views[seat] = v;
  }
  set_delay(humans > 0 ? 85 : 0, 'P');
}

// The tests run from strongest to weakest: a one-hand lesson item, the open-all switch, a hidden
// setting, the mini form's dummy, then the rules of the state. This query also writes: when it
// reaches the switch outside GS_PLAY and GS_LAST_CARD, it clears declarer_uses_dummy_view.
int get_hand_view(int seat) {
  if (!is_seat(seat)) return HV_HIDDEN;
  const int g = g_gs.gstat;
  if (seat != SOUTH && get_cards_item_hand_count() == 1) return HV_HIDDEN;
  if (g_seats.open_all) return HV_VISIBLE;
  // Once the deal is over a hidden setting no longer counts and the hand is shown, unless
  // keep_hidden_after_play holds it back.
  if (g < GS_DEAL_OVER || g_deal.keep_hidden_after_play) {
    if (g_gs.view_settings[seat] == HV_HIDDEN) return HV_HIDDEN;
    if (g == GS_AUCTION_OVER && g_seats.open_explanation == 1 && g_seats.shown_after_auction[seat])
      return HV_VISIBLE;
  }
  const int declarer = get_declarer();
  const int dummy = get_dummy();
  if (g_deal.gmode == GM_MINI && seat == dummy) return HV_VISIBLE;
  int v;
  switch (g) {
    case GS_NOTHING:
      g_deal.declarer_uses_dummy_view = false;
      return HV_HIDDEN;
    case GS_DEALT:
    case GS_BIDDING:
    case GS_AUCTION_OVER:
    case GS_OPENING_LEAD: {
      g_deal.declarer_uses_dummy_view = false;
      const int setting = g_gs.view_settings[seat];
      if (setting == HV_HIDDEN) {
        v = temp_view_or_hidden(seat);
      } else if (setting == HV_AUTO) {
        v = g_seats.auto_views[seat];
        // From the end of the auction a human sees the partner's hand on the declaring side. With
        // a human North declaring and a computer South as dummy, South's automatic HV_HIDDEN
        // becomes HV_VISIBLE here.
        if (g >= GS_AUCTION_OVER && (seat == dummy || seat == declarer) &&
            g_gs.seat_kinds[partner_of(seat)] == SK_HUMAN)
          v = HV_VISIBLE;
      } else {
        v = setting;
      }
      break;
    }
    case GS_PLAY:
    case GS_LAST_CARD:
      v = view_in_play(seat, declarer, dummy);
      break;
    case GS_DEAL_OVER:
      g_deal.declarer_uses_dummy_view = false;
      return HV_VISIBLE;
    default:
      return HV_VISIBLE;
  }
  if (v != HV_ON_REQUEST) return v;
  const int open = g_gs.demand_open_seat;
  // A request opens the requested hand, and declarer's request opens dummy along with it; a
  // request for dummy does not open declarer's hand.
  if (seat == open || (seat == dummy && is_seat(declarer) && declarer == open)) return HV_VISIBLE;
  return HV_ON_REQUEST;
}

void set_demand_open_seat(int seat) { g_gs.demand_open_seat = seat; }
int get_demand_open_seat() { return g_gs.demand_open_seat; }

void set_temp_screen_view(int seat, int view) {
  monitor_print(CH_DEBUG, "-- set_temp_screen_view p %c s %d\n", seat_letter_en(seat), view);
  if (!is_seat(seat) || !valid_view(view)) return;
  g_gs.temp_views[seat] = view;
}

void set_keep_hidden_after_play(bool flag) { g_deal.keep_hidden_after_play = flag; }
// Has no counterpart to switch it off: set_gstat clears it up to GS_BIDDING and get_hand_view
// outside play, so it holds only when set during play.
void set_declarer_uses_dummy_view() { g_deal.declarer_uses_dummy_view = true; }

void open_all_hands(bool redraw) {
  g_seats.open_all = true;
  if (redraw) show_all_hands(display_trick(), true);
}

// Ends an opening made for one deal by open_all_hands, but leaves the hands open if the user's own
// switch is on.
void reset_open_all_hands() { g_seats.open_all = g_seats.user_open_all; }

bool toggle_open_all_hands() {
  g_seats.user_open_all = !g_seats.user_open_all;
  g_seats.open_all = g_seats.user_open_all;
  return g_seats.user_open_all;
}

// Reports the user's switch, not whether open_all_hands has opened the present deal.
bool get_open_all_hands() { return g_seats.user_open_all; }

void set_seat_shown_after_auction(int seat, bool flag) {
  if (is_seat(seat)) g_seats.shown_after_auction[seat] = flag;
}

bool any_seat_shown_after_auction() {
  for (bool shown : g_seats.shown_after_auction)
    if (shown) return true;
  return false;
}

void set_open_explanation(int value, char letter) {
  g_seats.open_explanation = value;
  if (letter == 'I') g_seats.open_explanation_default = value;
}

int get_open_explanation() { return g_seats.open_explanation; }
int get_open_explanation_default() { return g_seats.open_explanation_default; }
void set_analyse_bids(int value) { g_seats.analyse_bids = value; }
int get_analyse_bids() { return g_seats.analyse_bids; }
void set_analyse_cards(int value) { g_seats.analyse_cards = value; }
int get_analyse_cards() { return g_seats.analyse_cards; }
int analyse_cards_active() { return g_deal.gmode == GM_TOURNAMENT ? 0 : g_seats.analyse_cards; }

// NO_SEAT is accepted and stored, but then the bidder and the display stay as they were. A real
// seat also becomes the first bidder.
void set_dealer(int seat) {
  if (!is_seat(seat) && seat != NO_SEAT) {
    monitor_print(CH_SYSERR, "invalid dealer <%d>\n", seat);
    return;
  }
  g_deal.dealer = seat;
  if (seat == NO_SEAT) return;
  set_bidder(seat);
  if (g_gs.gstat == GS_NOTHING || g_gs.gstat == GS_DEAL_OVER) show_player_to_play(seat);
  redraw_seat_tabs();
}

int get_dealer() { return g_deal.dealer; }

void next_dealer() {
  g_deal.dealer = next_seat(g_deal.dealer);
  set_bidder(g_deal.dealer);
}

void set_vulnerability(int value) {
  if (g_deal.gmode == GM_MINI) return;
  if (value < 0 || value > 3) {
    monitor_print(CH_SYSERR, "invalid vulnerability %d\n", value);
    return;
  }
  g_deal.vulnerability = value;
  // Restarts the cycle at the given value: after 2 the next boards get 3, 0 and 1, and the fourth
  // step skips 2 and gives 3.
  g_deal.vulnerability_count = 0;
  redraw_seat_tabs();
}

int get_vulnerability() { return g_deal.vulnerability; }

// The value works as two bits, 1 for North-South and 2 for East-West, so 3 covers both sides and 0
// neither.
bool is_vulnerable(int seat) {
  switch (g_deal.vulnerability) {
    case 1: return seat == NORTH || seat == SOUTH;
    case 2: return seat == EAST || seat == WEST;
    case 3: return true;
    default: return false;
  }
}

void next_vulnerability() {
  if (g_deal.gmode == GM_MINI) return;
  if (get_scoring_method() == SCORING_RUBBER) {
    g_deal.vulnerability = rubber_vulnerability();
    return;
  }
  // Three boards run on in turn, the fourth skips one: boards 1-16 of a
  // duplicate set.
  int v = (g_deal.vulnerability + 1) & 3;
  // Starting from 0 the boards run 0, 1, 2, 3; the fourth step finds the count at 3, so 0 is
  // passed over and the next four are 1, 2, 3, 0.
  if (g_deal.vulnerability_count++ > 2) {
    g_deal.vulnerability_count = 0;
    v = (v + 1) & 3;
  }
  g_deal.vulnerability = v;
}

void set_cheating(int mode, char letter) {
  if (mode < CHEAT_NONE || mode > CHEAT_ALL) {
    monitor_print(CH_SYSERR, "invalid cheating mode %d\n", mode);
    return;
  }
  if (mode != g_deal.cheating) {
    g_deal.cheating = mode;
    // A change marked 'T' is not flagged, so it does not count as a changed setting for whoever
    // reads the flag.
    if (letter != 'T') g_seats.cheating_changed = true;
  }
  // Runs even for an unchanged mode, because the declaring side or the seat kinds may differ from
  // those of the last computation.
  compute_cheat_flags();
}

int get_cheating() { return g_deal.cheating; }

// Hands back the former flag, so a caller can test and clear it in one call.
bool set_cheating_changed(bool flag) {
  const bool old = g_seats.cheating_changed;
  g_seats.cheating_changed = flag;
  return old;
}

// Before the bidding it returns early and the flags of the previous computation stand. They are a
// snapshot: set_gstat and set_seat_kind do not call it.
void compute_cheat_flags() {
  if (g_gs.gstat < GS_BIDDING) return;
  const int declaring = get_declaring_side();
  for (int seat = 0; seat < 4; ++seat) {
    const bool defends = side_of(seat) != declaring;
    bool flag = false;
    switch (g_deal.cheating) {
      case CHEAT_COMPUTER_DEFENDERS:
        // The test looks at the partner's kind, not the seat's own: a defender gets the flag when
        // a computer sits opposite.
        flag = defends && g_gs.seat_kinds[partner_of(seat)] == SK_COMPUTER;
        break;
      case CHEAT_DEFENDERS: flag = defends; break;
      case CHEAT_DECLARERS: flag = !defends; break;
      case CHEAT_NORTH_SOUTH: flag = side_of(seat) == 0; break;
      case CHEAT_EAST_WEST: flag = side_of(seat) == 1; break;
      case CHEAT_ALL: flag = true; break;
      default: break;
    }
    g_seats.cheat_flags[seat] = flag;
  }
}

int seat_engine_cheats(int seat) { return is_seat(seat) ? g_seats.cheat_flags[seat] : 0; }

void set_playing_engine(int side, int number) {
  if (valid_side(side)) g_seats.playing_engine[side] = number;
}

void set_bidding_engine(int side, int number) {
  if (valid_side(side)) g_seats.bidding_engine[side] = number;
}

int get_playing_engine(int side) { return valid_side(side) ? g_seats.playing_engine[side] : 0; }

const char* engine_name(int number) {
  if (number == 0) return "KVP";
  if (number == 1) return "ZO5";
  return "E??";
}

void reset_gamestate_for_test() {
  g_gs = game_state_record{};
  g_deal = deal_settings{};
  g_seats = seat_values{};
}
