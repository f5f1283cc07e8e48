// The flow of a deal behind a recording window port: the sample lesson's
// Play step bid through the box and played to the end, automatic play, the
// claim, taking back, the lesson and deal commands.
#include "shell/deal_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/dealflow.h"
#include "core/dealing.h"
#include "core/memory.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "core/window_sink.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "tests/support/deal_driver.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"
#include "tests/support/lesson_driver.h"

namespace {

constexpr int CM_BID_OK = 253;  // posted by the bidding box

// The windows as the flow sees them, recorded.
struct flow_port : deal_flow_port {
  deal_flow* flow = nullptr;
  std::deque<int> posted;
  std::vector<int> handled;            // commands handled, in order
  std::map<int, int> timers;           // id -> milliseconds, while set
  std::vector<int> timer_sets;         // ids, each time one was set
  int boxes_made = 0, box_reopened = 0, box_seat = NO_SEAT;
  bool box = false;
  int typed = NO_CALL;
  int claim_answer = -1;               // -1 cancels the claim dialog
  std::vector<int> card_entries;       // seats whose card entry opened
  int card_entries_closed = 0;
  std::vector<std::string> control_lines, help;
  std::string status;
  int turn_marker = NO_SEAT;
  int review = 0;
  bool hidden = false;
  std::vector<std::pair<int, int>> hand_evals;
  bool eval_answer = true;
  int eval_x = NO_SEAT, eval_y = NO_SEAT;
  int eval_first[4] = {};
  bool index_answer = false;
  int expl_clears = 0;
  // What the explanation window was given, in order; "" empties it.
  std::vector<std::string> remark_shown;

  void post_command(int command) override { posted.push_back(command); }
  void send_command(int command) override { handle(command); }
  void set_timer(int id, int ms) override {
    timers[id] = ms;
    timer_sets.push_back(id);
  }
  void kill_timer(int id) override { timers.erase(id); }
  void set_wait_cursor(bool) override {}
  bool has_play_window() override { return true; }
  bool has_bidding_box() override { return box; }
  void create_bidding_box() override {
    box = true;
    ++boxes_made;
    box_seat = get_bidder();
  }
  void open_box_for_call() override {
    ++box_reopened;
    box_seat = get_bidder();
  }
  int box_typed_call() override { return typed; }
  bool box_alert_checked() override { return false; }
  void set_box_typed_call(int call) override { typed = call; }
  void destroy_bidding_box() override { box = false; }
  bool run_claim_dialog(int* tricks) override {
    if (claim_answer < 0) return false;
    *tricks = claim_answer;
    return true;
  }
  void open_card_entry(int seat) override { card_entries.push_back(seat); }
  void close_card_entries() override { ++card_entries_closed; }
  bool run_eval_dialog(int* x, int* y, bool, const int first[4], const int[4]) override {
    std::copy(first, first + 4, eval_first);
    *x = eval_x;
    *y = eval_y;
    return eval_answer;
  }
  void run_hand_eval_dialog(int x, int y) override { hand_evals.emplace_back(x, y); }
  bool run_index_dialog() override { return index_answer; }
  void run_statistics_dialog() override {}
  void show_help_topic(const char* key) override { help.push_back(key); }
  void refresh_hand_window(int) override {}
  void make_control_line(const char* tag, int) override { control_lines.push_back(tag); }
  std::string control_line_status() override { return status; }
  void set_turn_marker(int seat) override { turn_marker = seat; }
  int review_mode() override { return review; }
  void set_review_mode(int mode) override { review = mode; }
  bool centre_hidden() override { return hidden; }
  void hide_centre() override { hidden = true; }
  void show_centre(bool) override { hidden = false; }
  void show_auction(int) override {}
  void show_bid_comment(int, const char*) override {}
  void update_centre_text() override {}
  void clear_trick() override {}
  void review_next_trick() override {}
  void invalidate_play_window() override {}
  void set_dealer_box_levels(int, int) override {}
  void update_result_box(int) override {}
  void mark_solution_card(int, int) override {}
  void play_solution_card(int, int) override {}
  void open_remark_window() override {}
  void update_remark(const char* text, const char*) override { remark_shown.push_back(text ? text : ""); }
  void check_remark_position() override {}
  void control_remark(int, bool) override {}
  bool remark_has_text() override { return false; }
  void add_expl_text(const char*, int) override {}
  void clear_expl_text() override {
    ++expl_clears;
    remark_shown.push_back("");
  }
  void close_bidtab_window() override {}

  // The main client's response table, for the flow's commands.
  void handle(int command) {
    handled.push_back(command);
    switch (command) {
      case CM_BID_OK: flow->CmBidOk(); break;
      case CM_CLOSEBIDDINGBOX: flow->CmCloseBiddingBox(); break;
      case CM_NEXTBID: flow->NextBid(); break;
      case CM_STARTBIDDING: flow->StartBidding(); break;
      case CM_SKIPBIDDING: flow->SkipBidding(); break;
      case CM_PLAYCARD: flow->CmNextCard(); break;
      case CM_PLAYSTEP: flow->CmStepPlay(); break;
      case CM_UNDO: flow->CmUndo(); break;
      case CM_CLAIM: flow->CmClaim(); break;
      case CM_AUTOPLAY: flow->CmAutoPlay(); break;
      case CM_CONTINUELESSON: flow->CmCont(); break;
      case CM_NEWDEAL: flow->CmNewDeal(); break;
      case CM_REPEATQUIZ: flow->CmRepeatStep(); break;
      case CM_REPEATPLAY: flow->CmRepeatPlay(); break;
      default: break;
    }
  }
  void pump() {
    while (!posted.empty()) {
      const int command = posted.front();
      posted.pop_front();
      handle(command);
    }
  }
  // Fires the timer when it is set; false when it is not.
  bool fire(int id) {
    if (!timers.count(id)) return false;
    flow->on_timer(id);
    return true;
  }
};

// The lesson runner's door to the main window, as the shell wires it.
struct flow_sink : lesson_driver {
  flow_port* port = nullptr;
  deal_flow* flow = nullptr;
  void send_command(int command, bool post) override {
    if (post) port->post_command(command);
    else port->handle(command);
  }
  void set_lesson_timer(int ms) override { port->set_timer(FLOW_STEP_TIMER, ms); }
  void kill_lesson_timer() override { port->kill_timer(FLOW_STEP_TIMER); }
  void clear_deal_windows() override { flow->clear_deal_windows(false); }
  void close_bidding_box() override { flow->CmCloseBiddingBox(); }
  void show_table_centre(bool shown) override {
    if (shown) port->show_centre(false);
    else port->hide_centre();
  }
  // The lesson's texts and the flow's reach the one explanation window.
  void show_remark(const char* text, const char* label) override {
    lesson_driver::show_remark(text, label);
    port->remark_shown.push_back(text ? text : "");
  }
};

constexpr int64_t T = 1700000000;

int call(int level, int kind) { return level * 16 + kind; }

class DealFlow : public EngineTest {
 protected:
  std::unique_ptr<fixture_installation> installation;
  flow_port port;
  bool auto_play = false;
  deal_flow flow{port, auto_play};
  flow_sink ui;

  void SetUp() override {
    EngineTest::SetUp();
    installation = std::make_unique<fixture_installation>();
    std::filesystem::create_directories(installation->install() + "/DATA");
    if (pool_fix2_used() == 0) alloc_pool_fix();
    memory_model(2, 'U');
    for (int side = 0; side < 2; ++side)
      set_strength(side, strength_rec{15, STRENGTH_DEFAULT, STRENGTH_DEFAULT, STRENGTH_DEFAULT, 1, 0}, 'P');
    port.flow = &flow;
    ui.port = &port;
    ui.flow = &flow;
    set_explain_mode(2, 'U');
    set_player_name(SOUTH, "Tester", 'U');
    plat_fake_set_time(T);
    read_lection();
    load_user_data();
  }
  void TearDown() override {
    set_lesson_sink(nullptr);
    installation.reset();
    EngineTest::TearDown();
  }
  // The sample lesson's Play step (section B), shown: the deal waits for
  // the bidding to start.
  void start_play_step() {
    lesson_node* b = get_first_section(false)->first_child->next_sibling;
    ASSERT_NE(b, nullptr);
    set_current_step(b->first_step, false, false);
    flow.CmCont();
    port.pump();
  }
  // The user's call as the bidding box makes it: checked by the lesson's
  // quiz, then command 253. False when the quiz refuses it.
  bool user_call(int c) {
    int valuation = 0;
    if (check_train_bid(c, &valuation) != 0) return false;
    port.typed = c;
    port.handle(CM_BID_OK);
    port.pump();
    return true;
  }
  // Bids the Play step to its end: 1NT P 2C P 2S P 4S P P P.
  void bid_play_step() {
    start_play_step();
    port.handle(CM_STARTBIDDING);
    ASSERT_TRUE(user_call(call(1, NOTRUMP)));
    ASSERT_TRUE(port.fire(FLOW_STEP_TIMER));
    port.pump();
    ASSERT_TRUE(user_call(call(2, SPADES)));
    ASSERT_TRUE(port.fire(FLOW_STEP_TIMER));
    port.pump();
  }
  // The user's card as the play window plays it after a click, once the
  // lesson's card check accepts it.
  bool user_card(int card) {
    const int seat = get_current_player();
    bool played = false;
    int delay = 0;
    if (check_train_card(card, &played, &delay) != 0) return false;
    if (!played && !play_card(card, true)) return false;
    flow.DoFollowPlay(seat, true);
    port.pump();
    return true;
  }
};

TEST(KeepOpenSeat, FirstHumanOfSouthWestEast) {
  struct row {
    int kinds[4];
    int seat;
  };
  const row rows[] = {
      {{SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_COMPUTER}, SOUTH},
      {{SK_COMPUTER, SK_COMPUTER, SK_COMPUTER, SK_HUMAN}, WEST},
      {{SK_COMPUTER, SK_HUMAN, SK_COMPUTER, SK_COMPUTER}, EAST},
      {{SK_HUMAN, SK_COMPUTER, SK_COMPUTER, SK_COMPUTER}, SOUTH},
      {{SK_COMPUTER, SK_HUMAN, SK_HUMAN, SK_HUMAN}, SOUTH},
      {{SK_COMPUTER, SK_HUMAN, SK_EXTERN, SK_HUMAN}, WEST},
  };
  for (const row& r : rows) {
    for (int s = NORTH; s <= WEST; ++s) set_seat_kind(s, r.kinds[s], 'P');
    EXPECT_EQ(keep_open_seat(), r.seat) << r.kinds[0] << r.kinds[1] << r.kinds[2] << r.kinds[3];
  }
}

TEST(StateHelpKey, TopicByStateAndLabel) {
  struct row {
    int gstat, step_kind, gmode, review;
    bool pquiz;
    const char* label;
    const char* key;
  };
  const row rows[] = {
      {1, 0, 0, 0, false, "", "ht-clean"},          {2, 3, 0, 0, false, "", "ht-start-tut"},
      {2, 2, 0, 0, false, "", "ht-start-quiz"},     {2, 0, 0, 0, false, "", "ht-deal"},
      {3, 0, 2, 0, false, "", "ht-bid-m"},          {3, 0, 0, 0, false, "", "ht-bid"},
      {4, 0, 0, 0, false, "", "ht-endbid"},         {5, 0, 0, 0, false, "", "ht-lead"},
      {6, 0, 0, 0, false, "auto", "ht-play-auto"},  {7, 0, 0, 0, false, "", "ht-pre-over"},
      {8, 0, 0, 1, true, "", "ht-over-rev"},        {8, 0, 0, 0, true, "", "ht-over-p-quiz"},
      {8, 0, 0, 0, false, "", "ht-over-s"},         {0, 0, 0, 0, false, "auto", ""},
      {9, 0, 0, 0, false, "", ""},
  };
  for (const row& r : rows)
    EXPECT_EQ(state_help_key(r.gstat, r.step_kind, r.gmode, r.review, r.pquiz, r.label), r.key) << r.gstat;
}

TEST_F(DealFlow, PlayStepBidThroughOneBox) {
  start_play_step();
  EXPECT_EQ(get_gstat(), 2);
  port.handle(CM_STARTBIDDING);
  EXPECT_EQ(get_gstat(), 3);
  ASSERT_TRUE(port.box);
  EXPECT_EQ(port.box_seat, SOUTH);

  EXPECT_FALSE(user_call(call(1, SPADES)));
  ASSERT_TRUE(user_call(call(1, NOTRUMP)));
  // West's call waits for the lesson timer: 100 ms, nothing else.
  EXPECT_EQ(get_last_call_index(), 0);
  EXPECT_EQ(port.timers, (std::map<int, int>{{FLOW_STEP_TIMER, 100}}));
  ASSERT_TRUE(port.fire(FLOW_STEP_TIMER));
  port.pump();
  EXPECT_EQ(get_last_call_index(), 3);
  EXPECT_TRUE(port.box);
  EXPECT_EQ(port.boxes_made, 1);
  EXPECT_GE(port.box_reopened, 1);

  ASSERT_TRUE(user_call(call(2, SPADES)));
  ASSERT_TRUE(port.fire(FLOW_STEP_TIMER));
  port.pump();
  EXPECT_EQ(get_last_call_index(), 9);
  EXPECT_EQ(get_declarer(), SOUTH);
  EXPECT_EQ(get_contract_level() * 16 + get_contract_strain(), call(4, SPADES));
  EXPECT_FALSE(port.box);
  EXPECT_EQ(get_gstat(), 4);
}

TEST_F(DealFlow, AutomaticPlayOneCardATick) {
  bid_play_step();
  ASSERT_EQ(get_gstat(), 4);
  const int kinds[4] = {get_seat_kind(NORTH), get_seat_kind(EAST), get_seat_kind(SOUTH), get_seat_kind(WEST)};
  port.handle(CM_AUTOPLAY);
  port.handled.clear();
  int ticks = 0;
  while (port.fire(FLOW_AUTOPLAY_TIMER) && ticks < 60) {
    ++ticks;
    if (ticks == 5) {
      EXPECT_EQ(get_gstat(), 6);
      EXPECT_EQ(port.control_lines.back(), "MDAP");
    }
    port.pump();
  }
  EXPECT_EQ(ticks, 52);
  EXPECT_EQ(get_gstat(), 8);
  EXPECT_EQ(get_declarer_tricks() + get_defender_tricks(), 13);
  EXPECT_EQ(std::count(port.handled.begin(), port.handled.end(), CM_PLAYCARD), 0);
  EXPECT_FALSE(flow.auto_play);
  for (int s = NORTH; s <= WEST; ++s) EXPECT_EQ(get_seat_kind(s), kinds[s]) << s;
}

TEST_F(DealFlow, ComputerTrickWaitsForTheNextCommand) {
  bid_play_step();
  port.handle(CM_PLAYCARD);  // West leads, North is the user's to play
  EXPECT_EQ(get_gstat(), 6);
  EXPECT_EQ(get_trick_card(WEST) != NO_CARD, true);
  EXPECT_EQ(get_current_player(), NORTH);
  EXPECT_TRUE(port.posted.empty());
  ASSERT_TRUE(user_card(lowest_card_choice(NORTH)));  // East's card is posted
  EXPECT_NE(get_trick_card(EAST), NO_CARD);
  EXPECT_EQ(get_current_player(), SOUTH);
  ASSERT_TRUE(user_card(lowest_card_choice(SOUTH)));
  // The trick is complete; the next trick starts with the next 281.
  EXPECT_TRUE(port.posted.empty());
  EXPECT_EQ(get_trick_pos(), 3);
  port.handle(CM_PLAYCARD);
  EXPECT_EQ(get_trick_nr(), 1);
}

TEST_F(DealFlow, RefusedCallInformsNobodyAndAsksAgain) {
  start_play_step();
  port.handle(CM_STARTBIDDING);
  port.typed = CALL_DOUBLE;  // nothing to double yet
  port.handle(CM_BID_OK);
  EXPECT_EQ(get_last_call_index(), -1);
  const int reopened = port.box_reopened;
  port.pump();
  EXPECT_EQ(port.box_reopened, reopened + 1);
  EXPECT_EQ(port.box_seat, SOUTH);
  EXPECT_TRUE(port.timers.empty());
}

TEST_F(DealFlow, UndoInTheAuctionTakesBackFourCalls) {
  start_play_step();
  port.handle(CM_STARTBIDDING);
  set_delay(85, 'U');
  ASSERT_TRUE(user_call(call(1, NOTRUMP)));
  ASSERT_TRUE(port.fire(FLOW_STEP_TIMER));
  port.pump();
  ASSERT_TRUE(user_call(call(2, SPADES)));
  ASSERT_EQ(get_last_call_index(), 4);  // 1NT P 2C P 2S
  const int owner = card_owner(make_card(RANK_ACE, SPADES));
  port.handle(CM_UNDO);
  EXPECT_EQ(get_gstat(), 3);
  EXPECT_EQ(get_last_call_index(), 0);
  EXPECT_EQ(get_call(0), call(1, NOTRUMP));
  EXPECT_EQ(card_owner(make_card(RANK_ACE, SPADES)), owner);
  int delay = 0;
  get_delay(&delay);
  EXPECT_EQ(delay, 85);
  port.handle(CM_UNDO);  // one call left: none kept
  EXPECT_EQ(get_last_call_index(), -1);
  EXPECT_EQ(port.box_seat, SOUTH);
}

TEST_F(DealFlow, ClaimEndsThePlayOrChangesNothing) {
  bid_play_step();
  for (int trick = 0; trick < 4; ++trick) {
    port.handle(CM_PLAYCARD);
    port.pump();
    for (int seat = get_current_player(); get_gstat() == 6 && get_trick_card(seat) == NO_CARD &&
                                          get_seat_kind(seat) == SK_HUMAN;
         seat = get_current_player())
      ASSERT_TRUE(user_card(lowest_card_choice(seat)));
  }
  ASSERT_EQ(get_trick_nr(), 3);
  ASSERT_EQ(get_trick_pos(), 3);
  const int declarer = get_declarer_tricks();
  port.claim_answer = -1;
  port.handle(CM_CLAIM);
  EXPECT_EQ(get_gstat(), 6);
  EXPECT_EQ(get_declarer_tricks(), declarer);

  port.claim_answer = 6;
  port.handle(CM_CLAIM);
  EXPECT_EQ(get_gstat(), 8);
  EXPECT_EQ(get_declarer_tricks(), declarer + 6);
  EXPECT_EQ(port.turn_marker, NO_SEAT);
  EXPECT_FALSE(port.hidden);
}

TEST_F(DealFlow, ExternSeatPlaysThroughItsCardEntry) {
  bid_play_step();
  set_seat_kind(WEST, SK_EXTERN, 'P');
  set_seat_view(WEST, HV_HIDDEN);
  port.handle(CM_PLAYCARD);
  EXPECT_EQ(port.card_entries, (std::vector<int>{WEST}));
  EXPECT_EQ(get_trick_card(WEST), NO_CARD);
  // The dialog plays the entered card and hands on.
  ASSERT_TRUE(play_card(lowest_card_choice(WEST), true));
  flow.DoFollowPlay(WEST, true);
  EXPECT_EQ(get_current_player(), NORTH);
  EXPECT_EQ(get_gstat(), 6);
}

TEST_F(DealFlow, TournamentLeadBeforeAComputerSeatStops) {
  bid_play_step();
  set_gmode(1);
  set_seat_kind(NORTH, SK_COMPUTER, 'P');
  port.handle(CM_PLAYCARD);
  EXPECT_EQ(sink.count("message_box"), 1);
  EXPECT_EQ(get_trick_card(WEST), NO_CARD);
  EXPECT_EQ(port.turn_marker, NO_SEAT);
  EXPECT_GE(port.card_entries_closed, 1);
}

// A lesson with no step: one error naming the file and the reason for each
// lesson command, and nothing that brings the message back.
TEST_F(DealFlow, AnUnreadableLessonIsNamedOnceACommand) {
  std::ofstream(installation->install() + "/TRAIN/L-SUM.LKE", std::ios::trunc).close();
  ASSERT_EQ(load_strings(), 0);
  read_lection();
  load_user_data();
  port.index_answer = true;
  sink.clear();
  flow.CmCont();
  flow.CmNewDeal();
  flow.CmContents();
  port.pump();
  EXPECT_EQ(sink.count("message_box"), 3);
  EXPECT_EQ(sink.count("message_box 4 Error|The lesson cannot be read: file TRAIN/L-SUM.LKE holds no step."), 3);
  EXPECT_TRUE(port.posted.empty());
}

// The control line as the engine's state changes reach it: at the opening
// lead its plan asks for the lead's play quiz, which makes it current.
struct lead_line_sink : window_sink {
  window_sink* saved = get_window_sink();
  lead_line_sink() { set_window_sink(this); }
  ~lead_line_sink() override { set_window_sink(saved); }
  void make_control_line(const char*, int) override {
    if (get_gstat() == 5) have_play_quiz("BL");
  }
};

// The sample lesson's lead quiz: opening the play makes the quiz current,
// and its question is what the explanation window holds when South leads.
TEST_F(DealFlow, TheLeadQuestionOutlastsTheEndOfTheBidding) {
  lead_line_sink line;
  lesson_node* a = get_first_section(false)->first_child;
  ASSERT_NE(a, nullptr);
  lesson_step* a4 = a->first_step;
  for (int i = 1; i < 4 && a4; ++i) a4 = a4->next;
  ASSERT_NE(a4, nullptr);
  set_current_step(a4, false, false);
  flow.CmCont();
  port.pump();
  port.handle(CM_STARTBIDDING);
  port.pump();
  ASSERT_EQ(get_gstat(), 4);
  ui.press_continue();
  port.handle(CM_PLAYCARD);
  port.pump();
  ASSERT_EQ(get_gstat(), 5);
  ASSERT_EQ(get_current_player(), SOUTH);
  ASSERT_FALSE(port.remark_shown.empty());
  EXPECT_EQ(port.remark_shown.back(), "East plays 4S. What do you lead?");
}

TEST_F(DealFlow, UndoInThePlay) {
  bid_play_step();
  port.handle(CM_PLAYSTEP);  // West leads, step by step
  ASSERT_TRUE(get_step_by_step_play());
  ASSERT_TRUE(play_card(lowest_card_choice(NORTH), true));
  flow.DoFollowPlay(NORTH, true);
  EXPECT_EQ(port.posted, (std::deque<int>{CM_PLAYCARD}));
  port.posted.clear();  // East's card stays unplayed
  ASSERT_EQ(get_current_player(), EAST);
  // The trick under way goes back: the opening lead is due again.
  port.handle(CM_UNDO);
  EXPECT_EQ(get_gstat(), 5);
  EXPECT_EQ(get_trick_card(WEST), NO_CARD);
  EXPECT_FALSE(get_step_by_step_play());
  EXPECT_EQ(port.control_lines.back(), "Undo");
}

TEST_F(DealFlow, RepeatCommands) {
  // Before any deal F5 does nothing.
  EXPECT_EQ(get_gstat(), 1);
  flow.CmRepeatStep();
  EXPECT_EQ(get_gstat(), 1);
  EXPECT_TRUE(port.handled.empty());
  EXPECT_FALSE(flow.CeRepeatPlay());

  bid_play_step();
  EXPECT_TRUE(flow.CeRepeatStep());
  EXPECT_FALSE(flow.CeRepeatPlay());  // no card played yet
  port.handle(CM_PLAYCARD);  // West leads
  port.claim_answer = 10;
  port.handle(CM_CLAIM);
  ASSERT_EQ(get_gstat(), 8);
  EXPECT_TRUE(flow.CeRepeatPlay());
  const int owner = card_owner(make_card(RANK_ACE, SPADES));
  port.handle(CM_REPEATPLAY);
  EXPECT_EQ(get_gstat(), 5);
  EXPECT_EQ(get_last_call_index(), 9);
  EXPECT_EQ(get_declarer(), SOUTH);
  EXPECT_EQ(card_owner(make_card(RANK_ACE, SPADES)), owner);
  EXPECT_EQ(get_trick_card(WEST), NO_CARD);

  // F5: the step again from its start, the deal shown.
  port.handle(CM_REPEATQUIZ);
  port.pump();
  EXPECT_EQ(get_gstat(), 2);
  EXPECT_EQ(card_owner(make_card(RANK_ACE, SPADES)), owner);
}

TEST_F(DealFlow, PassedOutDealHasNoPlayToReplay) {
  set_dealer(SOUTH);
  driver_deal_hands("N:KJ73.AQ95.862.J4 T96.J84.KT7.AK82 AQ85.K72.AJ4.Q93 42.T63.Q953.T765");
  enter_calls_text("P    P    P    P    ");
  ASSERT_TRUE(flow.EndOfBidding());
  EXPECT_EQ(get_gstat(), 4);
  port.handle(CM_PLAYCARD);
  ASSERT_EQ(get_gstat(), 8);
  EXPECT_FALSE(flow.CeRepeatPlay());
  port.handle(CM_REPEATPLAY);
  EXPECT_EQ(get_gstat(), 8);
  EXPECT_EQ(get_last_call_index(), 3);
}

TEST_F(DealFlow, EvaluationNeverOffersTheDummyFirst) {
  bid_play_step();
  port.handle(CM_PLAYCARD);  // West leads
  ASSERT_EQ(get_current_player(), NORTH);
  EXPECT_TRUE(flow.CeEvaluate());
  port.handle(CM_EVALUATE);
  flow.CmEvaluate();
  EXPECT_EQ(port.eval_first[0], NORTH);
  // Ok with no pair: the seat to play is the dummy, its partner the
  // declarer; the dummy is excluded.
  EXPECT_TRUE(port.hand_evals.empty());
  port.eval_x = EAST;
  port.eval_y = SOUTH;
  flow.CmEvaluate();
  EXPECT_EQ(port.hand_evals, (std::vector<std::pair<int, int>>{{EAST, SOUTH}}));
}

}  // namespace
