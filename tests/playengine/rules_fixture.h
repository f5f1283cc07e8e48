// A real deal played up to the card under test, the situation of the seat
// on turn filled as the card choice fills it, and the plausibility record
// analysed; tests then set the figures a rule reads and check what the rule
// gives the candidates.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/auction.h"
#include "core/cards.h"
#include "core/gamestate.h"
#include "core/memory.h"
#include "core/tricks.h"
#include "knowledge/play_know.h"
#include "playengine/engine.h"
#include "tests/support/deal_driver.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

class RulesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (pool_fix2_used() == 0) alloc_pool_fix();
    memory_model(2, 'U');
    set_dealer(NORTH);
  }
  void TearDown() override {
    use_deal_stats(nullptr);
    EngineTest::TearDown();
  }
  // Four Computer seats, the hands given ("N:spades.hearts.diamonds.clubs
  // ..."), the auction entered and the cards played.
  void start(const char* hands, const char* calls, const char* cards = "") {
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER);
    driver_deal_hands(hands);
    ASSERT_TRUE(driver_bid(calls));
    ASSERT_EQ(get_gstat(), GS_OPENING_LEAD);
    const std::string played = cards;
    int count = 0;
    for (size_t at = 0; at < played.size(); at = played.find(' ', at + 1)) ++count;
    if (!played.empty()) {
      ASSERT_EQ(driver_play_cards(played), count) << played;
    }
  }
  // The situation of the seat as the card choice fills it, with the seat's
  // cards (of the led suit when it can follow) as candidates in the card
  // choice's order.
  static void choose_for(int seat) {
    set_active_player(seat, 13);
    fill_play_context(seat);
    uint8_t held[4][13] = {};
    for (int card = 0; card < 52; ++card)
      if (get_card_status(card) == 'H' && card_owner(card) == seat) held[card_suit(card)][card_rank(card)] = 1;
    int cards[MAX_CANDIDATES];
    cand_table = candidate_table{};
    const int strain = cur_play.strain >= 0 && cur_play.strain < 4 ? cur_play.strain : NOTRUMP;
    cand_table.count = order_candidates(held, strain, cur_play.must_follow ? cur_play.lead_suit : -1, cards);
    for (int i = 0; i < cand_table.count; ++i) cand_table.c[i].card = cards[i];
  }
  // The seat on turn as candidates, the record analysed and 24 deals as the
  // scale.
  void choose() {
    choose_for(get_current_player());
    first_plausis(false, *prepare_contr());
    get_plausi().n = 24;
  }
  // The probabilities of the hidden cards as the sampled deals would give
  // them: per seat and card, in per cent; the record analysed again.
  void stats(std::initializer_list<std::pair<int, const char*>> probs, std::initializer_list<int> percents) {
    stats_ = deal_stats{};
    stats_.n = 30;
    stats_.normalised = 1;
    use_deal_stats(nullptr);
    for (int slot = 0; slot < 2; ++slot) {
      const int seat = know_player_of_slot(cur_play.seat, slot);
      if (!is_seat(seat)) continue;
      for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
          stats_.c[slot][suit][rank] = static_cast<uint16_t>(holds_prob(seat, suit, rank));
    }
    auto p = percents.begin();
    for (const auto& [seat, card] : probs) {
      const int c = card_of(card);
      stats_.c[know_slot_of(cur_play.seat, seat)][card_suit(c)][card_rank(c)] = static_cast<uint16_t>(*p++);
    }
    for (int slot = 0; slot < 2; ++slot)
      for (int suit = 0; suit < 4; ++suit) {
        const int seat = know_player_of_slot(cur_play.seat, slot);
        stats_.c[slot][suit][DS_LEN_SUM] = static_cast<uint16_t>(is_seat(seat) ? get_plausi().suit[suit].exp[seat] : 0);
      }
    use_deal_stats(&stats_);
    const int n = get_plausi().n;
    analyse_plausi_suits();
    get_plausi().n = n;
  }
  static int at(const char* card) {
    for (int i = 0; i < cand_table.count; ++i)
      if (cand_table.c[i].card == card_of(card)) return i;
    ADD_FAILURE() << "no candidate " << card;
    return 0;
  }
  static void clear_mods() {
    plausi& p = get_plausi();
    for (int i = 0; i < PLAUSI_PLACES; ++i) p.sum_mods[i] = p.loc_mods[i] = plausi_mod_list{};
    for (card_candidate& c : cand_table.c) std::memset(c.terms, 0, sizeof c.terms);
  }
  // The value of the label in the candidate's sum (or loc) list; 0 when absent.
  static int sum_mod(const char* card, const char* label) { return find(get_plausi().sum_mods[at(card)], label); }
  static int loc_mod(const char* card, const char* label) { return find(get_plausi().loc_mods[at(card)], label); }
  static int find(const plausi_mod_list& l, const char* label) {
    for (int k = 0; k < l.count && k < PLAUSI_MODS; ++k)
      if (std::string(l.mods[k].label) == label) return l.mods[k].value;
    return 0;
  }
  // The number of modifications of all candidates, both lists.
  static int mod_count() {
    int n = 0;
    for (int i = 0; i < PLAUSI_PLACES; ++i) n += get_plausi().sum_mods[i].count + get_plausi().loc_mods[i].count;
    return n;
  }
  static void shares(const char* card, int mine, int partners = 0) {
    card_candidate& c = cand_table.c[at(card)];
    c.percent[cur_play.seat] = static_cast<int16_t>(mine);
    c.percent[cur_play.partner] = static_cast<int16_t>(partners);
  }
  deal_stats stats_{};
};
