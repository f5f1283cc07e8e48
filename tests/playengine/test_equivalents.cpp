// Sampled results of equal cards made equal, and the trace of one deal.
#include <string>

#include "core/monitor.h"
#include "playengine/engine.h"
#include "tests/playengine/suit_fixture.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// Gives the candidates fixed results in the first deal and checks which of them
// correct_equivalent_cards lowers to another card's result. South is to play at notrump, and the
// correction works on shared state: the suit stacks, cur_play, cand_table and pdi 0. A test
// therefore pushes the holdings first, fills the remaining suits, sets the trick if one is under
// way, and writes the candidates last. Tests after that read the results, the status codes and the
// monitor text back. The final test checks the printed trace of a deal instead.
class Equivalents : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    start_psuit_table(1);
    reset_psuit_stacks_for_test();
    set_monitor_entry(CH_PLAY_GENER, 2, true, false, false);
    set_engine_trace_flags(SOUTH, -1);
    trace_on.gener[2] = true;
    prepare_pdi();
    cand_table = candidate_table{};
    cur_play = play_context{};
    cur_play.seat = SOUTH;
    cur_play.partner = NORTH;
    cur_play.side = 0;
    cur_play.strain = NOTRUMP;
    cur_play.current = trick_record{{NO_CARD, NO_CARD, NO_CARD, NO_CARD}, NO_SEAT, NO_SEAT, 0};
    cur_play.lead_suit = cur_play.win_suit = NO_CARD;
    cur_play.win_rank = 15;
  }
  // Each entry is popped and released before the purge, and the base class is torn down last.
  void TearDown() override {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    purge_psuits_when_due();
    EngineTest::TearDown();
  }
  static void hold(int suit, const char* n, const char* e, const char* s, const char* w) {
    suit_holdings h(n, e, s, w);
    push_psuit(psuit_from_hands(suit, h.rows, nullptr, false));
  }
  // Call this after hold: a suit that already has an entry is skipped, so -1 fills just the suits
  // still without one.
  static void others_empty(int except) {
    for (int suit = 0; suit < 4; ++suit)
      if (suit != except && psuit_stack_depth(suit) == 0) hold(suit, "", "", "", "");
  }
  // Candidates with their results for North-South, in table order.
  static void candidates(std::initializer_list<std::pair<const char*, int>> list) {
    pdi& d = get_pdi()[0];
    cand_table.count = 0;
    for (auto [card, tricks] : list) {
      int i = cand_table.count++;
      cand_table.c[i].card = card_of(card);
      // Tricks are split out of 13, so 10 for North-South leaves 3 for East-West. Status restarts
      // at 0, so a nonzero status later comes from the correction.
      d.slots[i] = pdi_slot{line_result{{tricks, 13 - tricks}, {0, 0}, NO_SEAT, 0, 0}, 0};
    }
  }
  static int value(int i) { return get_pdi()[0].slots[i].result.sum[0]; }
  static int status(int i) { return get_pdi()[0].slots[i].status; }
  // The trick so far: cards by seat from the leader.
  static void trick(int leader, std::initializer_list<const char*> cards) {
    trick_record& t = cur_play.current;
    t.leader = leader;
    int seat = leader, best = NO_CARD;
    for (const char* text : cards) {
      int c = card_of(text);
      t.card[seat] = c;
      // A card takes over only by outranking the best one in the same suit, so a discard never
      // wins. There is no case for trumps, which suits the notrump set in SetUp.
      if (!is_card(best) || (card_suit(c) == card_suit(best) && card_rank(c) > card_rank(best))) best = c;
      seat = next_seat(seat);
    }
    t.position = static_cast<int>(cards.size());
    cur_play.lead_suit = card_suit(t.card[leader]);
    cur_play.win_suit = card_suit(best);
    cur_play.win_rank = card_rank(best);
  }
};

TEST_F(Equivalents, PartnersCardsAllHigherHandTheLowestResultUp) {
  hold(SPADES, "KQJT", "A87", "952", "643");
  others_empty(SPADES);
  candidates({{"s9", 10}, {"s5", 9}, {"s2", 8}});
  // The reference is passed upward: the five drops from 9 to the deuce's 8, then the nine from 10
  // to the five's new 8. A corrected slot's status is 10 plus the index of its reference, hence 12
  // and 11.
  correct_equivalent_cards(0);
  EXPECT_EQ(value(0), 8);
  EXPECT_EQ(value(1), 8);
  EXPECT_EQ(value(2), 8);
  EXPECT_EQ(status(2), 0);   // the first visited in its suit
  EXPECT_EQ(status(1), 12);  // ref->2
  EXPECT_EQ(status(0), 11);  // ref->1
  // The other side's sum moves along, from 3 to 5, so that both still add up to 13.
  EXPECT_EQ(get_pdi()[0].slots[0].result.sum[1], 5);
  EXPECT_TRUE(sink.monitor_has("#! correcting s9 from 10 to 8 (pa all higher)\n")) << sink.monitor_text;
  // Not better than the reference: left alone.
  candidates({{"s9", 7}, {"s5", 9}, {"s2", 9}});
  // The five's 9 only equals the deuce's 9, and the nine's 7 is below it, so nothing is lowered
  // and both statuses stay 0.
  correct_equivalent_cards(0);
  EXPECT_EQ(value(0), 7);
  EXPECT_EQ(status(0), 0);
  EXPECT_EQ(status(1), 0);
}

TEST_F(Equivalents, ADiscardFromTheShorterOfTwoHolders) {
  hold(HEARTS, "K2", "A3", "", "Q4");
  hold(CLUBS, "Q", "AK", "74", "32");
  others_empty(-1);
  // South has no heart, so both clubs are discards on the ace. South holds two clubs to North's
  // one, and the seven drops from 6 to the four's 5.
  trick(EAST, {"hA"});
  candidates({{"c7", 6}, {"c4", 5}});
  correct_equivalent_cards(0);
  EXPECT_EQ(value(0), 5);
  EXPECT_TRUE(sink.monitor_has("(discard from long)")) << sink.monitor_text;
}

TEST_F(Equivalents, TheCheapestWinnerInThirdHandUnlessFourthCanBeatIt) {
  struct row {
    const char* west;
    int king, ten;  // North-South's results of the king and ten afterwards
  } rows[] = {
      {"43", 7, 7},   // the eight wins as well: both take its result
      {"J4", 9, 8},   // West's knave beats eight and ten: nothing from the eight
  };
  for (const row& r : rows) {
    for (int suit = 0; suit < 4; ++suit)
      while (psuit_stack_depth(suit) > 0) release_psuit(pop_psuit(suit));
    hold(SPADES, "7", "", "KT8", r.west);
    others_empty(SPADES);
    // The deuce and six are in no hand above, as the holdings are what remains after they were
    // played. With 43 West cannot beat the eight, so king and ten both fall to 7; with J4 they
    // keep 9 and 8.
    trick(NORTH, {"s2", "s6"});
    candidates({{"sK", 9}, {"sT", 8}, {"s8", 7}});
    correct_equivalent_cards(0);
    EXPECT_EQ(value(0), r.king) << r.west;
    EXPECT_EQ(value(1), r.ten) << r.west;
    EXPECT_EQ(value(2), 7) << r.west;
  }
  EXPECT_TRUE(sink.monitor_has("(cheaper win)")) << sink.monitor_text;
}

TEST_F(Equivalents, TheTraceOfOneDeal) {
  candidates({{"sA", 9}, {"sK", 9}});
  cand_table.c[1].equivalence = 2;
  pdi& d = get_pdi()[0];
  d.weight = 100;
  d.alg = 1;
  d.tc = 4000;
  // Status 10 is 10 plus index 0 and prints as ref->0, while the ace's 0 prints as ok.
  d.slots[1].status = 10;
  sink.clear();
  dump_sampled_deal(0, false);
  EXPECT_EQ(sink.monitor_text,
            "- prob deal 100 (alg 1, tc 4000) - tricks:\n"
            "   sA cok sum 09 04  loc 0 0   \n"
            "   sK ref->0 sum 09 04  loc 0 0    (equiv) \n");
  sink.clear();
  // With true the dump is a single line without the candidates. The sink is cleared first because
  // the whole text is compared.
  dump_sampled_deal(0, true);
  EXPECT_EQ(sink.monitor_text, "unlikely hand (dcl should have cashed)!\n");
}

}  // namespace
