// Card selection and play on a known deal, through a recording fake of what
// the decisions ask of the play window: clicks, the one-click options, the
// follow-suit rule, clicks that let the computer play on, typed cards and
// the control-line keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "shell/card_selection.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"

namespace {

// South holds K T 8 of hearts.
const char* const kThreeHearts = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43";
// South holds the king of hearts alone.
const char* const kOneHeart = "N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.K.Q9842.KT6543 J97.JT8743.K3.AJ";
// South holds no heart, and the king of spades.
const char* const kNoHeart = "N:A6432.Q962.AT7.9 QT5.AK5.J65.Q872 K8..Q9842.KT6543 J97.JT8743.K3.AJ";

struct fake_port : selection_port {
  std::vector<std::string> log;
  int posted = 0, follow_messages = 0, beeps = 0;
  bool auto_play = false, hit = false;
  bool warning = false;   // the play warning keeps the card back
  bool hot_key = false;   // a button underlines the letter

  void note(const std::string& s) { log.push_back(s); }
  bool logged(const std::string& s) const {
    for (const std::string& l : log)
      if (l == s) return true;
    return false;
  }

  int hand_count_suit(int seat, int suit) override { return count_suit_cards(seat, suit, false); }
  bool hand_holds_card(int seat, int card) override {
    return card_owner(card) == seat && get_card_status(card) == 'H';
  }
  void hand_mark_card(int seat, int card, bool marked) override {
    note("mark " + std::to_string(seat) + " " + card_text(card) + (marked ? "+" : "-"));
  }
  bool hand_hit_test(int seat, int, int) override {
    note("hit " + std::to_string(seat));
    return hit;
  }
  void clear_table_trick() override { note("clear"); }
  void post_next_card() override { ++posted; }
  bool auto_play_running() override { return auto_play; }
  void stop_auto_play() override {
    auto_play = false;
    note("stop");
  }
  void follow_play(int seat) override { note("follow " + std::to_string(seat)); }
  void start_step_timer(int ms) override { note("timer " + std::to_string(ms)); }
  void post_card_selected(int card, int seat) override {
    note("post " + std::string(card_text(card)) + " " + std::to_string(seat));
  }
  void make_control_line(const char* tag, int flag) override {
    note(std::string("line ") + tag + " " + std::to_string(flag));
  }
  void focus_next_button() override { note("next"); }
  void focus_previous_button() override { note("previous"); }
  void press_focused_button(bool down) override { note(down ? "press" : "release"); }
  bool press_hot_key(char letter) override {
    note(std::string("hot ") + letter);
    return hot_key;
  }
  bool play_warning(int seat, int card) override {
    note("warn " + std::to_string(seat) + " " + card_text(card));
    return warning;
  }
  void follow_suit_message() override { ++follow_messages; }
  void beep() override { ++beeps; }
};

class CardSelection : public EngineTest {
 protected:
  uint8_t typed_suit = 255, typed_rank = 15;
  card_selection sel{typed_suit, typed_rank};
  fake_port port;

  // Declarer North in 3NT; East leads the heart five, South to play.
  void deal(const char* hands, bool lead = true) {
    give_deal(hands);
    set_declarer(NORTH);
    set_contract_strain(NOTRUMP);
    set_contract_level(3);
    set_trick_leader(EAST);
    set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER);
    set_gmode(GM_PLAY);
    set_gstat(GS_PLAY);
    if (lead) {
      ASSERT_TRUE(play("h5"));
      ASSERT_EQ(get_current_player(), SOUTH);
    }
  }
  // Back to a new deal within one test.
  void fresh() {
    reset_engine_for_test();
    set_window_sink(&sink);
    port = fake_port{};
    typed_suit = 255, typed_rank = 15;
    sel.selected_card = sel.selected_seat = 255;
    sel.wrong_suit_count = 0;
  }
  void click(const char* card) { card_selected(port, sel, card_of(card), SOUTH); }
  bool key(char k) { return typed_card_key(port, sel, static_cast<unsigned>(k)); }
  static bool played(const char* card) { return get_card_status(card_of(card)) == 'P'; }
};

TEST_F(CardSelection, ClicksSelectAndPlayByTheOneClickOptions) {
  struct row {
    const char* what;
    const char* hands;
    uint32_t flags;
    std::vector<const char*> clicks;
    const char* played;    // null: nothing played
    const char* selected;  // null: nothing selected
  };
  const row rows[] = {
      {"two clicks: the first selects", kThreeHearts, 0, {"hK"}, nullptr, "hK"},
      {"another card moves the selection", kThreeHearts, 0, {"hK", "hT"}, nullptr, "hT"},
      {"the selected card again plays it", kThreeHearts, 0, {"hK", "hT", "hT"}, "hT", nullptr},
      {"SC_all: one click plays", kThreeHearts, PREF_SC_ALL, {"h8"}, "h8", nullptr},
      {"SC_forced: the only heart plays at once", kOneHeart, PREF_SC_FORCED, {"hK"}, "hK", nullptr},
      {"SC_forced: a card with a choice is selected", kThreeHearts, PREF_SC_FORCED, {"hK"}, nullptr, "hK"},
      {"SC_forced: a club beside the only heart is refused", kOneHeart, PREF_SC_FORCED, {"c5"}, nullptr, nullptr},
      {"SC_all: a club while holding hearts is refused", kThreeHearts, PREF_SC_ALL, {"c5"}, nullptr, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    fresh();
    deal(r.hands);
    set_preference_flags((get_preference_flags() & ~(PREF_SC_ALL | PREF_SC_FORCED)) | r.flags);
    for (const char* c : r.clicks) click(c);
    if (r.played) {
      EXPECT_TRUE(played(r.played));
      EXPECT_TRUE(port.logged("follow 2"));
    } else {
      EXPECT_EQ(get_trick_pos(), 1);
      EXPECT_FALSE(port.logged("follow 2"));
    }
    EXPECT_EQ(sel.selected_card, r.selected ? card_of(r.selected) : 255);
    EXPECT_EQ(port.posted, 0);
  }
}

TEST_F(CardSelection, MovingTheSelectionUnmarksTheOldCard) {
  deal(kThreeHearts);
  click("hK");
  click("hT");
  EXPECT_EQ(port.log, (std::vector<std::string>{"mark 2 hK+", "mark 2 hK-", "mark 2 hT+"}));
  EXPECT_EQ(sel.selected_seat, SOUTH);
}

TEST_F(CardSelection, NotFollowingSuitIsSilentOnceThenTheRuleIsShown) {
  deal(kThreeHearts);
  click("c5");
  EXPECT_EQ(port.follow_messages, 0);
  click("c5");
  click("sA");  // not South's card, and a spade: the rule again
  EXPECT_EQ(port.follow_messages, 2);
  EXPECT_EQ(sel.selected_card, 255);
  // A heart played sets the count back.
  set_preference_flags(get_preference_flags() | PREF_SC_ALL);
  click("hK");
  EXPECT_TRUE(played("hK"));
  EXPECT_EQ(sel.wrong_suit_count, 0);
}

TEST_F(CardSelection, TheWarningKeepsTheCardBackAndARefusedCardKeepsTheSelection) {
  deal(kThreeHearts);
  port.warning = true;
  click("hK");
  click("hK");
  EXPECT_FALSE(played("hK"));
  EXPECT_EQ(sel.selected_card, 255);
  EXPECT_TRUE(port.logged("mark 2 hK-"));

  // A card that is not South's own is not even selected.
  port.warning = false;
  click("hQ");
  EXPECT_EQ(sel.selected_card, 255);
  // card_click refuses a card the engine will not play.
  EXPECT_FALSE(card_click(port, SOUTH, card_of("hQ")));
  EXPECT_FALSE(port.logged("follow 2"));
}

TEST_F(CardSelection, ClicksOutOfTurnLetTheComputerPlayOn) {
  // West on lead of a new trick: South's card asks the play to go on.
  deal(kThreeHearts, false);
  set_trick_leader(WEST);
  click("hK");
  EXPECT_EQ(port.posted, 1);
  EXPECT_EQ(sel.selected_card, 255);
  EXPECT_EQ(get_gstat(), GS_PLAY);
  EXPECT_TRUE(port.logged("clear"));

  // A Computer seat's card, even on lead.
  fresh();
  deal(kThreeHearts, false);
  card_selected(port, sel, card_of("hA"), EAST);
  EXPECT_EQ(port.posted, 1);
  EXPECT_EQ(get_card_status(card_of("hA")), 'H');
}

TEST_F(CardSelection, HandAndBackgroundClicks) {
  deal(kThreeHearts);
  hand_click(port, sel, 0, 0, 0);  // the background in the play
  EXPECT_EQ(port.posted, 1);

  set_gstat(GS_OPENING_LEAD);
  hand_click(port, sel, 0, 0, 0);
  hand_click(port, sel, HAND_CLICK_SEAT_FLAG + WEST, 5, 5);
  EXPECT_EQ(port.posted, 1);

  // Automatic play: any click stops it and nothing else.
  set_gstat(GS_PLAY);
  port.auto_play = true;
  hand_click(port, sel, HAND_CLICK_SEAT_FLAG + WEST, 5, 5);
  EXPECT_EQ(port.log, (std::vector<std::string>{"stop", "line PAP 0"}));
  EXPECT_EQ(port.posted, 1);

  // East, winning the trick so far: a hit on its card is its choice, a miss
  // moves on; North (seat 0, flagged) is a seat too.
  port.log.clear();
  port.hit = true;
  hand_click(port, sel, HAND_CLICK_SEAT_FLAG + EAST, 5, 5);
  EXPECT_EQ(port.posted, 1);
  port.hit = false;
  hand_click(port, sel, HAND_CLICK_SEAT_FLAG + EAST, 5, 5);
  hand_click(port, sel, HAND_CLICK_SEAT_FLAG + NORTH, 5, 5);
  EXPECT_EQ(port.posted, 3);
  EXPECT_EQ(port.log, (std::vector<std::string>{"hit 1", "hit 1"}));
}

TEST_F(CardSelection, ADragPlaysTheSelectedCardAgain) {
  deal(kThreeHearts);
  repeat_select(port, sel, SOUTH);
  EXPECT_TRUE(port.log.empty());
  click("hT");
  repeat_select(port, sel, SOUTH);
  EXPECT_TRUE(port.logged("post hT 2"));
}

TEST_F(CardSelection, TypedCardsFollowTheSuitLed) {
  struct row {
    const char* what;
    const char* hands;
    std::string keys;
    const char* selected;
    int beeps, messages;
  };
  const row rows[] = {
      {"a rank of the suit led selects at once", kThreeHearts, "K", "hK", 0, 0},
      {"the suit led, then its rank", kThreeHearts, "HT", "hT", 0, 0},
      {"another suit while holding hearts beeps, then the rule", kThreeHearts, "SS", nullptr, 1, 1},
      {"after the beep the rank of the suit led", kThreeHearts, "SK", "hK", 1, 0},
      {"void in hearts: the spade king", kNoHeart, "SK", "sK", 0, 0},
      {"a rank not held waits for another", kThreeHearts, "H2T", "hT", 0, 0},
      {"a strain letter that is no suit sets none", kThreeHearts, "N", nullptr, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    fresh();
    deal(r.hands);
    for (char k : r.keys) key(k);
    EXPECT_EQ(sel.selected_card, r.selected ? card_of(r.selected) : 255);
    EXPECT_EQ(port.beeps, r.beeps);
    EXPECT_EQ(port.follow_messages, r.messages);
    if (r.selected) {
      EXPECT_EQ(typed_suit, 255);
      EXPECT_EQ(typed_rank, 15);
    }
  }
}

TEST_F(CardSelection, EnterPlaysTheTypedCard) {
  deal(kThreeHearts);
  EXPECT_TRUE(key('K'));
  EXPECT_FALSE(played("hK"));
  EXPECT_TRUE(typed_card_key(port, sel, KEY_RETURN));
  EXPECT_TRUE(played("hK"));
  EXPECT_TRUE(port.logged("warn 2 hK"));
  EXPECT_TRUE(port.logged("follow 2"));
  EXPECT_EQ(sel.selected_card, 255);
  // Its key-up does not press a button.
  EXPECT_FALSE(typed_key_up(port, sel, KEY_RETURN));
  EXPECT_FALSE(port.logged("release"));
}

TEST_F(CardSelection, ATypedLeadAfterACompleteTrickMovesTheTurnOn) {
  deal(kThreeHearts);
  ASSERT_TRUE(play("hK"));  // South wins the trick
  ASSERT_TRUE(play("h7"));
  ASSERT_TRUE(play("h2"));
  ASSERT_TRUE(is_trick_complete());
  key('S');
  key('8');
  EXPECT_EQ(get_trick_nr(), 1);
  EXPECT_EQ(sel.selected_card, card_of("s8"));
  EXPECT_EQ(port.beeps, 0);
}

TEST_F(CardSelection, KeysOutsideThePlayOrForAComputerGoOn) {
  deal(kThreeHearts);
  set_gstat(GS_DEAL_OVER);
  EXPECT_FALSE(key('K'));
  set_gstat(GS_PLAY);
  set_seat_kind(SOUTH, SK_COMPUTER, 'I');
  EXPECT_FALSE(key('K'));
  EXPECT_EQ(sel.selected_card, 255);
}

TEST_F(CardSelection, ControlLineKeys) {
  deal(kThreeHearts);
  const auto down = [&](unsigned k) { return typed_card_key(port, sel, k); };
  const auto up = [&](unsigned k) { return typed_key_up(port, sel, k); };
  EXPECT_TRUE(down(KEY_TAB));
  EXPECT_FALSE(down(KEY_SHIFT));
  EXPECT_TRUE(down(KEY_TAB));
  EXPECT_TRUE(down(KEY_LEFT));
  EXPECT_TRUE(down(KEY_RIGHT));
  up(KEY_TAB);
  // Shift let go ends its hold though its key-down came earlier.
  EXPECT_FALSE(up(KEY_SHIFT));
  EXPECT_TRUE(down(KEY_TAB));
  // Enter without a selection presses the focused button; its key-up sends it.
  EXPECT_TRUE(down(KEY_RETURN));
  EXPECT_TRUE(up(KEY_RETURN));
  // A key-up whose key-down went elsewhere does nothing.
  EXPECT_FALSE(up(KEY_RETURN));
  EXPECT_EQ(port.log, (std::vector<std::string>{"next", "previous", "previous", "next", "next", "press", "release"}));

  // Ctrl and a letter: the control line's hot key; held Ctrl repeats.
  port.log.clear();
  EXPECT_FALSE(down(KEY_CONTROL));
  EXPECT_FALSE(down(KEY_CONTROL));
  port.hot_key = true;
  EXPECT_TRUE(down('N'));
  EXPECT_FALSE(sel.ctrl_down);
  port.hot_key = false;
  EXPECT_FALSE(down(KEY_CONTROL));
  EXPECT_FALSE(down('Q'));
  EXPECT_FALSE(down(KEY_CONTROL));
  EXPECT_FALSE(down('7'));  // no letter: goes on, and is no card either
  EXPECT_EQ(port.log, (std::vector<std::string>{"hot N", "hot Q"}));
  EXPECT_EQ(sel.selected_card, 255);
}

TEST_F(CardSelection, ACardOnAFinishedDealStartsTheLessonTimer) {
  deal(kThreeHearts);
  set_gstat(GS_DEAL_OVER);
  EXPECT_TRUE(card_click(port, SOUTH, card_of("hK")));
  EXPECT_EQ(port.log, (std::vector<std::string>{"timer 100"}));
  EXPECT_EQ(get_card_status(card_of("hK")), 'H');
}

}  // namespace
