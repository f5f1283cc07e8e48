// The analysis of one sampled deal: for each candidate card of the seat to
// play, the tricks each side takes in the rest of the deal, through the
// first scenario of the trick (every line of the trick in progress) and the
// continuation after each completed trick.
#include <algorithm>
#include <cstring>

#include "core/auction.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "playengine/engine.h"

namespace {

// Plays each candidate card into one sampled deal and stores the tricks of both sides in that
// deal's slots. analyse_deal saves the shared state and calls analyse, which pushes the four suit
// positions, builds the scenario requests and then takes the candidates in turn. An unfinished
// trick with scenario lines goes through search_scenario, which walks the lines recursively, while
// other cases are estimated directly. The file-level state is shared by these steps, so two
// analyses cannot overlap. Pushes onto the suit stacks are undone in reverse order, except when a
// full table unwinds the search and the table is restarted.
struct analysis_state {
  int remaining;            // tricks after the current one
  int player;               // the seat to play
  int card;                 // the analysed card
  int played;               // cards in the current trick, the analysed one included
  int scen_suit;            // the scenario suit; -1 none
  int counter;              // the move counter
  const scen* line;         // the current scenario line
  const fscen* fline;       // and its first-scenario record
  int lines;                // the scenario's number of lines
};
analysis_state st{};
scen_request requests[4];
first_scen_request firsts[4];
trick_move trick_so_far;    // the current trick with the analysed card
search_stats stats{};       // the trick estimates of the analysed deals, summed

trick_move move_of(const scen& l) {
  trick_move m{};
  std::memcpy(m.card, l.card, 4);
  std::memcpy(m.mark, l.mark, 4);
  m.leader = l.leader;
  m.winner = l.winner;
  m.count = l.count;
  m.side = static_cast<uint8_t>(side_of(l.winner));
  return m;
}

// Notrump and out-of-range strains become 4, so callers can test for a trump suit with a single
// comparison below 4.
int trump_strain() {
  int s = get_contract_strain();
  return s >= 0 && s < 4 ? s : 4;
}

// Handles place a of the trick, counted from the leader, and leaves in best the result that the
// seat at that place prefers. Place 3 evaluates a complete line; earlier places recurse. The
// levels share st.line, so the list is consumed in one forward pass and a caller resumes where the
// deeper level stopped.
void search_scenario(int a, line_result& best) {
  const int mask = 1 << a;
  const scen* M = st.line;
  const int p = (M->leader + a) & 3;
  const int remaining = st.remaining;
  int tried = 0;
  bool pushed_level = false;
  for (;;) {
    M = st.line;
    const fscen* R = st.fline;
    line_result line{};
    if (a == 3) {
      // Room for the worst case: one led-suit position, one trump position and four first-scenario
      // positions. The suits are remembered so that the pops can run backwards.
      int pushed[6], n = 0;
      if (M->suit_after) push_psuit(M->suit_after), pushed[n++] = st.scen_suit;
      int trumps = trump_strain();
      if (trumps < 4 && trumps != st.scen_suit && M->trump_after) push_psuit(M->trump_after), pushed[n++] = trumps;
      if (R)
        for (int s = 3; s >= 0; --s)
          if (R->suit_pos[s]) push_psuit(R->suit_pos[s]), pushed[n++] = s;
      if (trace_on.gener[4]) {
        monitor_print(CH_PLAY_GENER, "-> sz %d first: %s", st.counter, trick_move_text(move_of(*M), false).c_str());
        monitor_print(CH_PLAY_GENER, "\n");
      }
      suit_trick_estimate(st.player, st.card, line);
      int led = is_card(M->card[M->leader]) ? card_suit(M->card[M->leader]) : -1;
      int suit = card_suit(st.card);
      // The local count credits the trick only when it was won in the analysed card's own suit,
      // and that suit was led or is trump.
      if ((suit == trumps || suit == led) && is_card(M->card[M->winner]) && card_suit(M->card[M->winner]) == suit)
        ++line.loc[side_of(M->winner)];
      apply_local_modification(line);
      trick_move m = move_of(*M);
      // Since remaining is 12 minus the trick number, 12 - remaining is the current trick again.
      update_scheme_tab(12 - remaining, m, st.played);
      trick_tally tally = 0;
      if (remaining > get_trick_rm_alpha()) trump_tricks(M->winner, remaining, &tally);
      calc_scen_tricks(M->winner, remaining, 0, &tally, nullptr);
      select_scheme_tab(12 - remaining);
      int w = side_of(M->winner);
      // The tally covers the tricks after this one, so the current trick is added to its winner's
      // side. A tally of 3 and 2 with side 0 winning becomes 4 and 2.
      line.sum[0] = tally_tricks(tally, 0) + (w == 0);
      line.sum[1] = tally_tricks(tally, 1) + (w == 1);
      line.winner = M->winner;
      undo_local_modification();
      if (trace_on.gener[4]) monitor_print(CH_PLAY_GENER, "<- sz %d res: %s\n", st.counter, line_result_text(line).c_str());
      while (n > 0) pop_psuit(pushed[--n]);
    } else {
      search_scenario(a + 1, line);
    }
    // The first alternative is taken unconditionally because best holds nothing comparable yet.
    // Later ones must win the comparison from the view of seat p.
    if (tried == 0 || compare_results(1, p, st.played, st.card, line, st.card, best)) {
      if (tried > 0 && trace_on.gener[4])
        monitor_print(CH_PLAY_GENER, "%*snew best for %c %s at l %d\n", 2 * a, "", seat_letter_en(p),
                      line_result_text(line).c_str(), a);
      best = line;
    }
    ++tried;
    // The next line is another alternative here when it branched at this place.
    const scen* next_line = st.line->next;
    const fscen* next_f = st.fline ? st.fline->next : nullptr;
    // Goes on only while the next line branches at this very place. A line branching elsewhere is
    // left unconsumed for an outer level, and an exhausted work ceiling ends the loop with the
    // best found so far.
    if (st.counter + 1 >= st.lines || !next_line || !next_f || !(next_f->branch_mask & mask) ||
        next_f->branch_pos != a || tried >= MAX_CANDIDATES || work_exhausted())
      break;
    ++st.counter;
    st.line = next_line;
    st.fline = next_f;
    // The selection level is pushed once, when a second alternative exists, and renewed with the
    // best result before each further one. The flag keeps the single pop after the loop matched.
    if (!pushed_level) {
      push_tm_select(side_of(p));
      pushed_level = true;
    }
    set_tm_min(make_tally(best.sum[0], best.sum[1]), 0);
    set_tm_est(make_tally(best.loc[0], best.loc[1]));
  }
  if (pushed_level) pop_tm_select();
}

// Whether the leader's not-flag is set in the request of every suit he
// holds.
bool leads_nothing_that_counts(const hand_block& sample, int leader) {
  // A leader without cards must give false, although no suit of his fails the test.
  bool holds = false;
  for (int suit = 0; suit < 4; ++suit) {
    if (sample[leader][suit][13] == 0) continue;
    holds = true;
    if (!requests[suit].key[6 + leader]) return false;
  }
  return holds;
}

uint8_t analyse(const hand_block& sample, int deal);

}  // namespace

search_stats& get_search_stats() { return stats; }

uint8_t analyse_deal(const hand_block& sample, int deal) {
  // Returning 0 here leaves the tables untouched when no slot exists for the deal.
  if (!get_pdi() || deal < 0 || deal >= pdi_capacity()) return 0;
  // What a deal given up half-way must leave as it found them.
  const candidate_table candidates = cand_table;
  const search_stats stats_before = stats;
  const sim_budget_record budget_before = get_sim_budget();
  const int depth_before = trace_depth;
  // The destructor switches the restart point off on every way out of the function, the exception
  // path included.
  struct restart_point {
    restart_point() { set_psuit_restart_point(true); }
    ~restart_point() { set_psuit_restart_point(false); }
  } point;
  try {
    return analyse(sample, deal);
  } catch (const psuit_table_full&) {
    // The search is unwound: nothing it held is used again.
    for (int suit = 0; suit < 4; ++suit) drop_first_scen(requests[suit], firsts[suit]);
    restart_psuit_tab();
    // The abandoned analysis may already have raised win and low-card counters. Restoring the copy
    // keeps a half-counted deal out of the percentages.
    cand_table = candidates;
    stats = stats_before;
    edit_sim_budget() = budget_before;
    trace_depth = depth_before;
    restore_trick_rm_alpha();
    set_alpha_hands_filled(false);
    const int trick = std::clamp(cur_play.trick, 0, 12);
    start_tm_select(13 - trick);
    select_scheme_tab(trick);
    monitor_print(CH_PLAY_GENER, "- suit-position table full in deal %d: deal given up, table restarted\n", deal + 1);
    // A value of its own lets the caller tell a deal given up from the 0 or 1 that analyse
    // returns.
    return DEAL_TABLE_RESTARTED;
  }
}

namespace {

uint8_t analyse(const hand_block& sample, int deal) {
  search_work = 0;
  alpha_work = 0;
  const int trick = std::clamp(cur_play.trick, 0, 12);
  st = analysis_state{};
  st.remaining = 12 - trick;
  st.player = cur_play.seat & 3;
  const int player = st.player, side = side_of(player);
  const int declarer_before = get_declarer_tricks_before();
  const trick_record& cur = cur_play.current;
  int in_trick = 0;
  for (int s = 0; s < 4; ++s) in_trick += is_card(cur.card[s]);
  const int strain = trump_strain();
  // -1 stands for a new trick and can equal no suit.
  const int led = in_trick ? card_suit(cur.card[cur.leader & 3]) : -1;
  if (trace_on.gener[2]) {
    monitor_print(CH_PLAY_GENER, "--> %s - trick:", seat_name(player));
    if (!in_trick) monitor_print(CH_PLAY_GENER, " NEW ");
    for (int k = 0; k < 4 && in_trick; ++k) {
      int s = (cur.leader + k) & 3;
      if (!is_card(cur.card[s])) break;
      monitor_print(CH_PLAY_GENER, " %c: %s %s", seat_letter_en(s), card_text(cur.card[s]), s == cur.winner ? "* " : "");
    }
    monitor_print(CH_PLAY_GENER, " - [ %d%c by %c ]  open %d, dcl %d\n", get_contract_level(),
                  "CDHSN"[std::clamp(get_contract_strain(), 0, 4)], seat_letter_en(get_declarer()), st.remaining + 1,
                  declarer_before);
    trace_deal(CH_PLAY_GENER, sample);
  }
  if (trace_on.gener[3]) {
    monitor_print(CH_PLAY_GENER, "possible cards (nr %d): ", cand_table.count);
    for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i)
      if (is_card(cand_table.c[i].card)) monitor_print(CH_PLAY_GENER, " %s ", card_text(cand_table.c[i].card));
    monitor_print(CH_PLAY_GENER, "\n");
  }
  // The suit positions of the deal.
  for (int suit = SPADES; suit >= CLUBS; --suit) {
    // One position per suit is pushed here and stays at the bottom of its stack for the whole
    // deal; the peeks below depend on it. The matching pops are at the end of the function.
    const uint8_t* rows[4] = {sample[0][suit], sample[1][suit], sample[2][suit], sample[3][suit]};
    push_psuit(psuit_from_hands(suit, rows, in_trick ? &cur : nullptr, false));
  }
  {
    scheme_deal known{};
    for (int s = 0; s < 4; ++s)
      for (int suit = 0; suit < 4; ++suit) {
        // A row holds 13 rank flags and, at index 13, the number of cards, which goes into the
        // separate length table.
        std::memcpy(known.held[s][suit], sample[s][suit], 13);
        known.length[s][suit] = sample[s][suit][13];
      }
    scheme_sample ss{};
    ss.deep = get_deep_search() ? 1 : 0;
    for (int suit = 0; suit < 4; ++suit) ss.suits[suit] = &get_suit_position(peek_psuit(suit));
    ss.engine_seat = player;
    ss.trick = trick;
    ss.current = in_trick ? &cur : nullptr;
    comp_scheme(known, ss, deal);
  }
  if (trace_on.gener[4]) {
    monitor_print(CH_PLAY_GENER, "rowed cards (nr %d): ", cand_table.count);
    for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
      int c = cand_table.c[i].card;
      if (!is_card(c)) continue;
      int order = get_suit_position(peek_psuit(card_suit(c))).order_by_rank[card_rank(c)];
      monitor_print(CH_PLAY_GENER, " %c%d ", "cdhs"[card_suit(c)], card_suit(c) + 4 * order);
    }
    monitor_print(CH_PLAY_GENER, "\n");
  }
  pdi& record = get_pdi()[deal];
  record.alg = 1;
  set_nr_choices(st.remaining + 1, false);
  // The estimate and the scenario requests.
  std::memset(requests, 0, sizeof requests);
  std::memset(firsts, 0, sizeof firsts);
  dcl_tops_request q{};
  q.requests = requests;
  q.seat = player;
  q.tricks = st.remaining + 1;
  q.declarer_tricks = declarer_before;
  // The declaring side's old tops on an empty trick (the analysis adds no
  // trick of its own): more winners between its hands than tricks left
  // means declarer left winners uncashed that he can no longer take. A
  // defender on lead weighs the sample's hidden declaring hand by it; the
  // declaring side sees both its hands, every sample would answer alike, so
  // for it the count only marks its winning seats.
  q.check_tops = !cur_play.skip_unlikely && in_trick == 0;
  q.tops_seat = get_declarer();
  q.base = 0;
  q.limit = q.tricks;
  const uint8_t unlikely = (old_dcl_tops(q) & 1) && side != get_declaring_side();
  // A leader none of whose suits makes a trick for his side with him on
  // lead gets fewer follow lines in the first scenario (one branching seat,
  // two cards each): the opponents' hold-up, duck or win cannot change
  // what his lead brings.
  if (in_trick == 0 && st.remaining > get_trick_rm_alpha() && leads_nothing_that_counts(sample, player)) {
    if (trace_on.gener[4]) monitor_print(CH_PLAY_GENER, " - no extra first scenarios\n");
    set_nr_choices(st.remaining + 1, true);
  }
  if (!unlikely) add_tt_record(stats.sum, get_estimate_state().record);
  trick_so_far = trick_move{};
  std::fill(std::begin(trick_so_far.card), std::end(trick_so_far.card), NO_CARD);
  if (in_trick) {
    for (int s = 0; s < 4; ++s) trick_so_far.card[s] = static_cast<uint8_t>(cur.card[s]);
    trick_so_far.leader = static_cast<uint8_t>(cur.leader);
    // A trick record without a valid winner falls back on the leader, so the comparison with the
    // played card has a seat to index.
    trick_so_far.winner = static_cast<uint8_t>(is_seat(cur.winner) ? cur.winner : cur.leader);
    trick_so_far.count = static_cast<uint8_t>(in_trick);
  }
  // For an unlikely deal the candidates are skipped, but the cleanup below still runs and the
  // function returns 1.
  if (!unlikely) {
    for (int i = 0; i < cand_table.count && i < MAX_CANDIDATES; ++i) {
      card_candidate& x = cand_table.c[i];
      pdi_slot& slot = record.slots[i];
      if (!is_card(x.card)) continue;
      const int c = x.card, s = card_suit(c);
      if (trace_on.gener[2]) monitor_print(CH_PLAY_GENER, "# analysing card %s #\n", card_text(c));
      const suit_position& ps = get_suit_position(peek_psuit(s));
      const int index = ps.order_by_rank[card_rank(c)];
      // Counts the deals in which the card lies beyond the boundary of its suit position.
      if (index != NO_ORDER && index > get_lohi(peek_psuit(s)).boundary) ++x.low;
      // Two neighbouring candidates of one suit whose orders differ by exactly 1 have no card
      // between them: orders 3 and 4 are equivalent, 3 and 5 are not. The mark is set in deal 0
      // and read from cand_table afterwards.
      if (deal == 0 && i > 0 && is_card(cand_table.c[i - 1].card) && card_suit(cand_table.c[i - 1].card) == s &&
          index == ps.order_by_rank[card_rank(cand_table.c[i - 1].card)] + 1) {
        x.equivalence = 2;
        const int partner = partner_of(player);
        // The exception: declarer's side leads from order 2 while an opponent owns the top card
        // and partner is void but holds trumps. The value 1 keeps the card from copying its
        // neighbour, so it is analysed itself.
        if (index == 2 && in_trick == 0 && side == get_declaring_side() && strain < 4 && strain != s &&
            ps.hand[partner].count == 0 && ps.owner_by_order[0] != player && ps.owner_by_order[0] != partner &&
            get_suit_position(peek_psuit(strain)).hand[partner].count > 0)
          x.equivalence = 1;
      }
      // The trick is currently won in this suit although another suit was led, so the exact rank
      // decides whether the card wins. Neighbours are then analysed separately.
      bool overruff = in_trick && cur_play.win_suit == s && led != s;
      if (x.equivalence == 2 && i > 0 && !overruff) {
        slot.result = record.slots[i - 1].result;
        // Non-zero marks a copied result; an analysed card gets 0 below.
        slot.status = i + 9;
        continue;
      }
      // Play the card.
      st.card = c;
      // The card joins the trick of the led suit even when it is a discard or a ruff.
      const int into = in_trick ? led : s;
      const uint16_t before = peek_psuit(into);
      uint16_t with = psuit_with_trick_card(before, player, c, 0);
      trick_move m = trick_so_far;
      m.card[player] = static_cast<uint8_t>(c);
      if (m.count == 0) m.leader = m.winner = static_cast<uint8_t>(player);
      else if (is_card_higher(m.card[m.winner], c)) m.winner = static_cast<uint8_t>(player);
      ++m.count;
      const bool completes = m.count == 4;
      int pushed[2], n = 0;
      if (completes) {
        // The closed position is derived from the open one, so the open one is released
        // afterwards.
        uint16_t closed = psuit_close_trick(with);
        release_psuit(with);
        with = closed;
        update_scheme_tab(trick, m, 3);
      }
      push_psuit(with);
      pushed[n++] = into;
      uint16_t removed = 0;
      // A card of another suit must also leave its own suit position, or it could be played again
      // later in the deal.
      if (s != into) {
        removed = psuit_without_card(peek_psuit(s), player, c);
        push_psuit(removed);
        pushed[n++] = s;
      }
      st.played = m.count;
      if (!completes) {
        free_first_scen(requests[into], firsts[into]);
        clear_scen_flag();
        // Points at the local m, so the scenario has to be freed before this iteration ends.
        firsts[into].move = &m;
        requests[into].key[1] = static_cast<uint8_t>(player);
        start_first_scen(requests[into], firsts[into], into, strain, side);
      }
      start_tm_select(st.remaining + 1);
      st.scen_suit = -1;
      for (int suit = 0; suit < 4 && st.scen_suit < 0; ++suit)
        if (requests[suit].key[0] == 5 && requests[suit].list) st.scen_suit = suit;
      line_result r{};
      if (st.scen_suit < 0) {
        // The estimate without a scenario lets the current winner of the trick lead to the
        // remaining tricks.
        trick_tally tally = 0;
        int leader = m.winner;
        if (st.remaining > get_trick_rm_alpha()) trump_tricks(leader, st.remaining, &tally);
        calc_scen_tricks(leader, st.remaining, 0, &tally, nullptr);
        r.sum[0] = tally_tricks(tally, 0);
        r.sum[1] = tally_tricks(tally, 1);
        suit_trick_estimate(player, c, r);
        r.winner = NO_SEAT;
      } else {
        scen_request& sq = requests[st.scen_suit];
        st.counter = 0;
        st.line = sq.list;
        st.fline = firsts[st.scen_suit].list;
        st.lines = sq.lines;
        int level = get_sim_level();
        // Many lines lower the simulation level to limit the work: level 6 with 10 lines gives 6 -
        // 2 - 2 = 2, and negative values become 0. The full level is set again after the search.
        int w = level - (st.lines > 3 ? 2 : 0) - (st.lines > 7 ? 2 : 0) - (st.lines > 15 ? 2 : 0);
        set_sim_budget(std::max(w, 0), trick, cur_play.cheating);
        search_scenario(0, r);
        set_sim_budget(level, trick, cur_play.cheating);
      }
      r.node = 0;
      if (!completes) free_first_scen(requests[into], firsts[into]);
      // A card that ends the trick fixes its winner, so the trick is added here; the estimate
      // counted only the tricks after it.
      if (completes) {
        int ws = side_of(m.winner);
        ++r.sum[ws];
        int lead_suit = card_suit(m.card[m.leader]);
        if ((s == strain || s == lead_suit) && card_suit(m.card[m.winner]) == s) ++r.loc[ws];
        r.winner = m.winner;
      }
      slot.result = r;
      slot.status = 0;
      if (is_seat(r.winner)) ++x.wins[r.winner];
      if (trace_on.gener[2])
        monitor_print(CH_PLAY_GENER, "# result for card %s: %s#\n", card_text(c), line_result_text(r).c_str());
      while (n > 0) release_psuit(pop_psuit(pushed[--n]));
      // Selects the current trick's scheme again, since closing the trick updated it for this card
      // and the next candidate starts from the position before it.
      if (completes) select_scheme_tab(trick);
    }
    // Equivalent cards are corrected only in the earlier tricks: numbers 0 to 5 when cheating,
    // else 0 to 6.
    if (trick < (cur_play.cheating ? 6 : 7)) correct_equivalent_cards(deal);
  }
  for (int suit = 0; suit < 4; ++suit)
    if (requests[suit].key[0] == 5) free_first_scen(requests[suit], firsts[suit]);
  for (int suit = 0; suit < 4; ++suit) release_psuit(pop_psuit(suit));
  restore_trick_rm_alpha();
  record.tc = search_work;
  if (trace_on.gener[2]) dump_sampled_deal(deal, unlikely);
  return unlikely;
}

}  // namespace
