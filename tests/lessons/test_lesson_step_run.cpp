// The step runner through the headless lesson windows: texts and Continue,
// sounds, deals and the timer, prepared auctions, conditions, load-play and
// the step queries.
#include <string>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/timing.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_sound.h"
#include "platform/platform.h"
#include "lessons/lesson_items.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_shell.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_set_run.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_step_run.h"
#include "lessons/lesson_walk.h"
#include "tests/lessons/lesson_run_fixture.h"
#include "tests/support/lesson_driver.h"

namespace {

// Runs small lesson scripts through the step runner and checks where it stops, what it shows and
// what state it leaves. A script is read into steps, start or start_step begins a step, and the
// run goes on until an item such as a text or a deal makes it wait. The tests then carry it
// further with Continue, a fired timer or a call by the user. The headless windows record the
// texts, sounds, timers, buttons and posted commands, which the tests compare in order. Explain
// mode, delays, run modes and the game state are shared with the runner, so tests set them before
// the run that depends on them.
class StepRun : public LessonRunTest {};

TEST_F(StepRun, TextsStopTheRunAndContinueGoesOn) {
  EXPECT_TRUE(start("TEXT \"one\"\nTEXT \"two\""));
  EXPECT_EQ(ui.texts, (std::vector<std::string>{"one"}));
  EXPECT_TRUE(ui.button(BTN_CONTINUE));
  EXPECT_EQ(ui.labels[BTN_CONTINUE], TEXT_CONTINUE);

  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(ui.last_text(), "two");
  EXPECT_FALSE(ui.button(BTN_CONTINUE));

  // After the last item the next step begins.
  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(ui.last_text(), "next step");
  // step() counts from 0, so index 1 is the step that follows the one begun by start.
  EXPECT_EQ(get_act_play().step, step(section(0), 1));
}

TEST_F(StepRun, AWhileRunningCallReturnsAtOnce) {
  read("section [A] 1 = A\nstep 1\nTEXT \"one\"\n");
  set_current_step(step1(), false, false);
  // The flag marks a run in progress. A nested call has to return true without touching the items,
  // or the same text would be shown twice; the flag is cleared by hand because no real run is
  // there to do it.
  get_run_modes().running = true;
  EXPECT_TRUE(run_lesson_items());
  EXPECT_TRUE(ui.texts.empty());
  get_run_modes().running = false;
}

TEST_F(StepRun, ASoundPlaysWithTheTextThatFollowsIt) {
  dir.write("TRAIN/SOUNDS/A.E/S01/INTRO1.WAV", "RIFF");
  set_explain_mode(3, 'U');
  EXPECT_TRUE(start("wav INTRO1\nTEXT \"hello\"\nTEXT \"more\""));
  EXPECT_EQ(ui.sounds, (std::vector<std::string>{".\\TRAIN\\SOUNDS\\A.E\\S01\\INTRO1.WAV"}));
  EXPECT_EQ(ui.texts, (std::vector<std::string>{"hello"}));
  // The run stands on the text at index 1 and not on the sound at index 0: the sound does not stop
  // the run by itself, but the text after it does.
  EXPECT_EQ(get_act_play().item, item(step1(), 1));
}

TEST_F(StepRun, WithoutSoundsOrWithAFailingPlayerTheTextsStillStop) {
  // In mode 2 no sound is attempted; in mode 3 one is attempted and fails. Either way the run must
  // stop at "hello", and last_sound must be null so that nothing waits for a sound that is not
  // playing.
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    dir.write("TRAIN/SOUNDS/A.E/S01/INTRO1.WAV", "RIFF");
    ui.sounds.clear();
    ui.texts.clear();
    ui.sound_plays = false;
    set_explain_mode(mode, 'U');
    EXPECT_TRUE(start("wav INTRO1\nTEXT \"hello\"\nTEXT \"more\""));
    EXPECT_EQ(ui.sounds.size(), mode == 3 ? 1u : 0u);
    EXPECT_EQ(ui.texts, (std::vector<std::string>{"hello"}));
    EXPECT_EQ(get_act_play().last_sound, nullptr);
  }
}

TEST_F(StepRun, AnImmediateDealRunsOnAtTheTimer) {
  EXPECT_TRUE(start(std::string("Deal new immediate\n") + FOUR_HANDS + "TEXT \"look\""));
  EXPECT_TRUE(ui.texts.empty());
  // An immediate deal sets a timer of 100 in place of waiting for Continue, so the text is not
  // shown until the timer fires.
  EXPECT_EQ(ui.timers, (std::vector<int>{100}));
  EXPECT_EQ(get_train_timer_action(), TIMER_NEXT_ITEMS);
  // Ranks count from 0 for the two up to 12 for the ace, so these lines look up the ace and the
  // two of spades.
  EXPECT_EQ(get_card_record(make_card(12, SPADES))->owner, NORTH);
  EXPECT_EQ(get_card_record(make_card(0, SPADES))->owner, WEST);
  EXPECT_EQ(get_cards_item_hand_count(), 4);

  EXPECT_TRUE(ui.fire_timer());
  EXPECT_EQ(ui.last_text(), "look");
  // The timer was used up by the first firing, and the text now waits for Continue, so there is
  // nothing left to fire.
  EXPECT_FALSE(ui.fire_timer());
}

TEST_F(StepRun, AnOrdinaryDealWaitsForContinue) {
  EXPECT_TRUE(start(std::string("Deal new\n") + FOUR_HANDS + "TEXT \"look\""));
  EXPECT_TRUE(ui.timers.empty());
  EXPECT_TRUE(ui.texts.empty());
  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(ui.last_text(), "look");
}

TEST_F(StepRun, OneHandCountsOne) {
  EXPECT_TRUE(start("Deal new\nCards S S:AKQJ H:AKQ D:AKQ C:AKQ\nTEXT \"x\""));
  // The count follows the Cards lines of the script, which here give just one hand, and not the
  // four hands at the table.
  EXPECT_EQ(get_cards_item_hand_count(), 1);
}

TEST_F(StepRun, APreparedAuctionIsEnteredBeforeTheText) {
  EXPECT_TRUE(start(std::string("Deal new\nDealer N\n") + FOUR_HANDS +
                    "Bids new\nBids 1H P\nTEXT \"Your bid?\"\nQuiz\ncase 2H <O 100\nTEXT \"right\"\nQuizend"));
  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(get_gstat(), 3);
  // Call indexes start at 0, so a last index of 1 means that both prepared calls, North's 1H and
  // East's pass, are in.
  ASSERT_EQ(get_last_call_index(), 1);
  EXPECT_EQ(get_call(0), 1 * 16 + HEARTS);
  EXPECT_EQ(get_call_seat(0), NORTH);
  EXPECT_EQ(get_call(1), CALL_PASS);
  EXPECT_EQ(get_call_seat(1), EAST);
  EXPECT_EQ(ui.last_text(), "Your bid?");
  // Though the text is what the user sees, the run has already moved on to the quiz, which will
  // judge the next call.
  EXPECT_EQ(get_act_play().item->kind, IK_BQUIZ);
}

TEST_F(StepRun, ABidsItemStopsAtACallWithASoundAndGoesOnAfterIt) {
  dir.write("TRAIN/SOUNDS/A.E/S01/B3.WAV", "RIFF");
  set_explain_mode(3, 'U');
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1C P 1H <1> P 2H\n<1> wav B3\nTEXT \"t\"");
  const bids_item* b = nullptr;
  // "Bids new" may leave an item without calls, so the loop takes a bids item that has a first
  // call.
  for (lesson_item* i = step1()->items; i; i = i->next)
    if (i->kind == IK_BIDS && static_cast<const bids_item*>(i->payload)->first) b = static_cast<const bids_item*>(i->payload);
  ASSERT_NE(b, nullptr);
  // The auction is wound back by hand: with pending_bid null the item begins at its first call,
  // and the empty auction in state 3 with North to bid lets the calls be entered again.
  get_act_play().pending_bid = nullptr;
  reset_auction();
  set_gstat(3);
  set_dealer(NORTH);
  set_bidder(NORTH);
  ui.sounds.clear();
  // The first run enters 1C, pass and 1H (indexes 0 to 2) and stops with true, because 1H has a
  // sound. The second resumes behind it, adds pass and 2H up to index 4 and returns false, as the
  // item is finished.
  EXPECT_TRUE(run_bids_item(b));
  EXPECT_EQ(get_last_call_index(), 2);
  EXPECT_EQ(ui.sounds.size(), 1u);
  EXPECT_FALSE(run_bids_item(b));
  EXPECT_EQ(get_last_call_index(), 4);
}

TEST_F(StepRun, ARefusedPreparedCallIsReported) {
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 2H 1S\nTEXT \"t\"");
  ui.cont();
  // 2H is entered at index 0, but 1S is lower and is refused, so the auction does not grow and the
  // errors name the prepared call.
  EXPECT_EQ(get_last_call_index(), 0);
  EXPECT_TRUE(errors_have("prepared call"));
  EXPECT_TRUE(errors_have("refused"));
}

TEST_F(StepRun, AFalseIfSkipsToItsOwnEndIf) {
  // No call has been made: 1NT did not occur.
  EXPECT_TRUE(start("if 1NT\nTEXT \"a\"\nif 1NT\nTEXT \"b\"\nend-if\nTEXT \"c\"\nend-if\nTEXT \"d\""));
  EXPECT_EQ(ui.texts, (std::vector<std::string>{"d"}));
  const act_play& at = get_act_play();
  for (int n = 0; n < at.visited_count; ++n) EXPECT_NE(at.visited[n]->kind, IK_IF);
  EXPECT_EQ(at.visited_count, 1);
}

TEST_F(StepRun, ANestedListThatRunsOutEndsWithoutChangingTheStep) {
  read("section [A] 1 = A\nstep 1\nTEXT \"outer\"\n");
  set_current_step(step1(), false, false);
  ui.cont();
  static lesson_item set_item{};
  static set_record record{};
  record.command = 19;  // any set command that does not stop
  set_item = {IK_SET, &record, nullptr};
  lesson_step nested{};
  nested.owner_kind = IK_BQUIZ;
  nested.items = &set_item;
  // The pushed level gets a list of its own, here a single set command, owned by a quiz and not by
  // a lesson step.
  ASSERT_TRUE(push_act_play());
  act_play& at = get_act_play();
  at.step = &nested;
  at.item = nested.items;
  at.start = 1;
  // False says that the nested list has run out. The runner must stay on it and leave the pop to
  // the caller, because moving on to the next lesson step from here would lose the quiz's place.
  EXPECT_FALSE(run_lesson_items());
  EXPECT_EQ(get_act_play().step, &nested);
  // nested is a local object, so its level has to go before the test ends; the pop also brings the
  // outer step back.
  pop_act_play();
  EXPECT_EQ(get_act_play().step, step1());
}

TEST_F(StepRun, ALongTextIsShownWhole) {
  write("L-SUM.BBE", "$Block \"" + std::string(100, 'x') + "\"\n");
  std::string refs;
  for (int n = 0; n < 60; ++n) refs += "$Block ";
  // A script line holds fewer references than this: the text is set directly.
  read("section [A] 1 = A\nstep 1\nTEXT \"x\"\n");
  // The text item now points into refs, which therefore has to live until the step has been shown.
  static_cast<lesson_text*>(item(step1(), 0)->payload)->text = refs.c_str();
  EXPECT_TRUE(ui.start_step(step1()));
  ASSERT_EQ(ui.texts.size(), 1u);
  // Each "$Block " becomes 100 letters and the blank after it, 101 characters, and 60 * 101 =
  // 6060. A fixed buffer along the way would cut the text short.
  EXPECT_EQ(ui.texts[0].size(), 6060u);
}

// East declares 4S; the hearts are the last cards of the deal.
TEST_F(StepRun, LoadPlayTakesBackTheTricksAndPlaysItsCards) {
  // In the first row South leads HK, West plays H2, North H5 and East HA. East wins that trick,
  // and +8 brings the declarer to 9.
  const struct {
    const char* lines;
    int declarer_tricks;
  } rows[] = {
      {"load-play HK H2 H5 HA\nload-play +8", 9},  // East wins the trick, then 8 more
      {"load-play +0", 0},                          // no cards, no claim
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lines);
    read(std::string("section [A] 1 = A\nstep 1\nDeal new\nDealer N\n") +
         "Cards N H:5\nCards E H:A\nCards S H:K\nCards W H:2\nSET Contract 4S E\n" + r.lines + "\nTEXT \"done\"\n");
    ASSERT_EQ(errors().find("wrong"), std::string::npos) << errors();
    ui.start_step(step1());
    ui.cont();
    EXPECT_EQ(get_gstat(), 8);
    EXPECT_EQ(get_declarer(), EAST);
    EXPECT_EQ(get_declarer_tricks(), r.declarer_tricks);
  }
}

TEST_F(StepRun, StepQueries) {
  set_explain_mode(3, 'U');
  read("section [A] 1 = A\nstep 1\nDeal new\nCards S S:AKQJ H:AKQ D:AKQ C:AKQ\nTEXT \"x\"\n"
       "SET DISPLAY-TRUMP-ONLY 1\nLead SA\nTEXT \"y\"\n");
  ASSERT_EQ(errors(), "");
  // The kind is changed after reading, so start_step already sees a quiz step.
  step1()->kind = STEP_QUIZ;
  ui.start_step(step1());
  EXPECT_EQ(have_any_wav_item(), 2);
  EXPECT_TRUE(have_any_play_items());
  // The deal waits first, so this Continue brings "x"; the next one runs the set command and the
  // lead before it stops at "y".
  ui.cont();
  ui.cont();
  EXPECT_TRUE(is_display_trump_only());
  EXPECT_EQ(get_train_lead_card(), make_card(12, SPADES));
}

// Play explanations: the texts after "SET finish"; seen once, they count for
// the rest of the step.
TEST_F(StepRun, PlayExplanationsAheadOrSeen) {
  read("section [A] 1 = A\nstep 1\nDeal new\nCards S S:AKQJ H:AKQ D:AKQ C:AKQ\nTEXT \"bid\"\n"
       "SET finish\nTEXT \"play\"\nTEXT \"more\"\n");
  ASSERT_EQ(errors(), "");
  ui.start_step(step1());
  EXPECT_TRUE(have_any_play_explanations()) << "a play explanation lies ahead";
  // Three times Continue passes the deal, "bid" and "play" and leaves "more" on show. Nothing lies
  // ahead any more, so the second answer rests on what has been seen.
  ui.cont();
  ui.cont();
  ui.cont();
  EXPECT_TRUE(have_any_play_explanations()) << "seen";
  read("section [A] 1 = A\nstep 1\nDeal new\nCards S S:AKQJ H:AKQ D:AKQ C:AKQ\nTEXT \"bid\"\n");
  ui.start_step(step1());
  EXPECT_FALSE(have_any_play_explanations());
}

TEST_F(StepRun, TheStepResetClearsTheRunnersValues) {
  EXPECT_TRUE(start(std::string("Deal new immediate\nDealer E\n") + FOUR_HANDS + "DEF L_MIN N S 4\nTEXT \"x\""));
  ui.fire_timer();
  // A check that the DEF line has taken effect; otherwise the null after the reset would prove
  // nothing.
  EXPECT_NE(get_step_def(), nullptr);
  ui.closed.clear();
  sink.windows = true;  // a play window with its table
  // The title is emptied so that the one compared below must have been written by the reset.
  set_deal_title("", 0);
  t_reset_step(1);
  EXPECT_EQ(get_step_def(), nullptr);
  EXPECT_EQ(get_cards_item_hand_count(), 0);
  EXPECT_EQ(get_train_timer_action(), 0);
  EXPECT_EQ(get_dealer(), NO_SEAT);
  EXPECT_EQ(get_seat_kind(SOUTH), SK_HUMAN);
  EXPECT_EQ(get_seat_kind(NORTH), SK_COMPUTER);
  EXPECT_EQ(get_highlighted_bid(0), -1);
  EXPECT_EQ(get_top_tricks(), -1);
  EXPECT_EQ(ui.closed, (std::vector<std::string>{"reset"}));
  EXPECT_EQ(ui.labels[BTN_CONTINUE], TEXT_CONTINUE);
  EXPECT_STREQ(get_deal_title(), "1.# 1/-");
  // The window switch belongs to the shared sink and is put back for what runs after this.
  sink.windows = false;
}

// Prepared calls, North dealing and South the user: the marks they carry,
// the partner's alert held back until the user's call, and the auction's
// explanation cleared once the opponents call plainly.
TEST_F(StepRun, PreparedCallsCarryTheirMarks) {
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed);
    set_delay_alert(delayed);
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS +
          "Bids new\nBids 1C!\nTEXT \"a\"\nBids add\nBids P 1H\nTEXT \"b\"");
    ui.cont();
    ASSERT_EQ(ui.last_text(), "a");
    // At "a" only North's 1C has been made. With the delay on, its alert is held back because
    // South has not called yet; without it the alert shows at once.
    EXPECT_EQ(call_has_alert(0), !delayed);
    ui.cont();
    ASSERT_EQ(ui.last_text(), "b");
    // South's 1H at index 2 has now been made, so the alert on 1C shows in both settings, while 1H
    // itself was written without a mark.
    EXPECT_TRUE(call_has_alert(0));
    EXPECT_FALSE(call_has_alert(2));
  }
}

TEST_F(StepRun, PlainOpponentCallsClearTheAuctionsExplanation) {
  const struct {
    const char* calls;
    bool kept;
  } rows[] = {
      {"1C <1> P 1H P", false},
      {"1C <1> P 1H! P", true},  // the call before is alerted
      {"1C <1> P", true},        // fewer than three calls
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.calls);
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids " + r.calls +
          "\n<1> TEXT \"clubs\"\nTEXT \"t\"");
    // Drops what start has put there, so that the list holds just the explanations left by the
    // auction entered below.
    ui.expl.clear();
    ui.cont();
    // The first row ends with West's plain pass after a plain 1H, four calls in all, and the line
    // for 1C goes. In the others it stays, with the seat, the call and the text.
    EXPECT_EQ(ui.expl, r.kept ? std::vector<std::string>{"N: 1 \\sC : clubs\n"} : std::vector<std::string>{});
  }
}

TEST_F(StepRun, APendingAnswerDelayPacesTheCallsAndWaitsAtTheEnd) {
  // The delays count in units of 10 ms. The rows come to (40 + 3) * 10 = 430, (16 + 10 + 3) * 10 =
  // 290 and (16 + 60 + 3) * 10 = 790 ms.
  set_delay(10, 'U');
  // Besides the lesson's pauses each of the three computer calls pauses once.
  const int own = 3;
  const struct {
    int answer_delay;
    uint64_t slept;
    std::vector<bool> cursor;
  } rows[] = {
      {0, (4 * 10 + own) * 10, {}},                // the bid delay's default of 10
      {100, (4 * 4 + 10 + own) * 10, {}},          // 4 per call of four, then at least 10
      {200, (4 * 4 + 60 + own) * 10, {true, false}},  // 100 - 40, with the wait cursor
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.answer_delay);
    start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1C P P P\nTEXT \"t\"");
    ui.wait_cursor.clear();
    // Set after start, so the delay is still pending when Continue enters the four calls.
    get_run_modes().answer_delay = r.answer_delay;
    plat_fake_reset_slept();
    ui.cont();
    EXPECT_EQ(get_last_call_index(), 3);
    EXPECT_EQ(plat_fake_slept_ms(), r.slept);
    EXPECT_EQ(ui.wait_cursor, r.cursor);
    // The delay is used up by this auction; left standing, it would slow down the next one as
    // well.
    EXPECT_EQ(get_run_modes().answer_delay, 0);
  }
}

TEST_F(StepRun, AShowStopCallWithItsOwnTextIsEnteredWithoutTheStop) {
  set_preference_flags(get_preference_flags() | PREF_SHOW_STOP);
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1C <1> P\n<1> TEXT \"x\"\nTEXT \"t\"");
  ui.cont();
  // One Continue brings both calls in, index 0 and 1: the call with a text of its own does not
  // hold the auction although the preference is on.
  EXPECT_EQ(get_last_call_index(), 1);
  // The preference itself must survive, since the stop is passed over for this call and not
  // switched off.
  EXPECT_TRUE(get_preference_flags() & PREF_SHOW_STOP);
}

TEST_F(StepRun, TheStepTitle) {
  // Titles join the chapter, the step number and the section's Box, as in "1.# 3/Box". The
  // subtitle is either the step's own title or the kind with the number, such as "Quiz 3",
  // depending on the kind, a sub-step number and /b.
  const struct {
    const char* step_line;
    bool without_chapter;
    int language;
    const char* title;
    const char* subtitle;
  } rows[] = {
      {"step 3 Finesse", false, 0, "1.# 3/Box", "Finesse"},  // a Play step shows its title
      {"step 3 /Q", false, 0, "1.# 3/Box", "Quiz 3"},
      {"step 3.2 /Q Finesse", false, 0, "1.# 3.2/Box", "Finesse"},  // a sub-step shows its title
      {"step 3 /Q Finesse", false, 0, "1.# 3/Box", "Quiz 3"},
      {"step 3 /Q Finesse /b", false, 0, "1.# 3/Box", "Finesse"},
      {"step 13 /T", true, 0, "13/Box", "Tutorial 13"},
      {"step 3 /Q", false, 2, "1.#Box- 3", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.step_line);
    // Leaves out the "1.#" in front, so step 13 becomes "13/Box". It is written for each row, and
    // the last row leaves it off again.
    set_dealid_wo_chapter(r.without_chapter);
    read(std::string("section [A] 1 Box = A\n") + r.step_line + "\nTEXT \"x\"\n");
    ASSERT_EQ(errors(), "");
    // The language is changed after the script has been read and checked, so it affects the title
    // alone; it goes back to 0 after the loop.
    set_ui_language(r.language);
    set_current_step(step1(), false, false);
    show_step_title();
    EXPECT_EQ(std::string(get_deal_title()), r.title);
    EXPECT_EQ(std::string(get_deal_subtitle()), r.subtitle);
  }
  set_ui_language(0);
}

TEST_F(StepRun, ASoundStartedOverAnotherKeepsTheKindItReplaced) {
  dir.write("TRAIN/SOUNDS/A.E/S01/ONE.WAV", "RIFF");
  dir.write("TRAIN/SOUNDS/A.E/S01/TWO.WAV", "RIFF");
  set_explain_mode(3, 'U');
  read("section [A] 1 = A\nstep 1\nwav ONE\nwav TWO\n");
  set_current_step(step1(), false, false);
  EXPECT_TRUE(run_wav_item(sound_of(item(step1(), 0))));
  EXPECT_EQ(get_run_modes().replaced_wav_kind, 0);
  // With frok set the second sound runs as kind 4, and the kind of the sound it pushes aside, 2,
  // is kept. The first sound had replaced nothing, hence the 0 above.
  get_run_modes().frok = true;
  EXPECT_TRUE(run_wav_item(sound_of(item(step1(), 1))));
  EXPECT_EQ(get_run_modes().replaced_wav_kind, 2);
  EXPECT_EQ(get_wav_kind(), 4);
}

TEST_F(StepRun, PrintTextsAreListedOncePerPurposeWithTheShowsAttached) {
  read("section [A] 1 = A\nstep 1\nSET start\nTEXT \"one\"\nprinttext /PRINT-NO-CARDS\nTEXT \"two\"\n"
       "explanation\nTEXT \"bid\"\n");
  ASSERT_EQ(errors(), "");
  set_current_step(step1(), false, false);
  EXPECT_FALSE(have_print_texts());
  // A diagram needs a recorded text to hang on, so it is refused while the lists are empty.
  EXPECT_FALSE(attach_showplay_text(false, "diagram"));
  for (lesson_item* i = step1()->items; i; i = i->next)
    if (i->kind == IK_TEXT || i->kind == IK_PRINTTEXT) record_print_text(text_of(i));
  // Item 3 is "two", already third in its list. Recording it again adds no entry but makes it the
  // latest text once more, in place of "bid", so the last purpose is TP_START and the last index
  // 2.
  record_print_text(text_of(item(step1(), 3)));  // again: listed once
  const print_text_lists& p = get_print_texts();
  EXPECT_TRUE(have_print_texts());
  // The lists are indexed by purpose, counted from TP_START: list 0 holds the texts after "SET
  // start" and list 1 the bid explanation.
  EXPECT_STREQ(p.lists[0].texts[0], "one");
  ASSERT_NE(p.lists[0].texts[1], nullptr);
  EXPECT_EQ(p.lists[0].flags[1], PRINT_NO_CARDS);
  EXPECT_STREQ(p.lists[0].texts[2], "two");
  EXPECT_EQ(p.lists[0].texts[3], nullptr);
  EXPECT_STREQ(p.lists[1].texts[0], "bid");
  EXPECT_EQ(p.last_purpose, TP_START);
  EXPECT_EQ(p.last_index, 2);
  // The tricks go to the text recorded last, which is why they turn up at index 2 beside "two".
  EXPECT_TRUE(attach_showplay_text(true, "1. W:  \\sHK+  "));
  EXPECT_STREQ(p.lists[0].tricks[2], "1. W:  \\sHK+  ");
  t_reset_step(0);
  EXPECT_FALSE(have_print_texts());
}

TEST_F(StepRun, BackIsOfferedFromTheSecondTextOfAPart) {
  EXPECT_TRUE(start("SET clear\nTEXT \"one\"\nTEXT \"two\"\nexplanation\nTEXT \"bid1\"\nTEXT \"bid2\"\nTEXT \"end\""));
  // There is no earlier text in this part to go back to.
  EXPECT_FALSE(ui.button(BTN_BACK));
  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(ui.last_text(), "two");
  EXPECT_TRUE(ui.button(BTN_BACK));
  // The first bid explanation opens a new list.
  EXPECT_TRUE(ui.cont());
  EXPECT_EQ(ui.last_text(), "bid1");
  EXPECT_FALSE(ui.button(BTN_BACK));
  EXPECT_TRUE(ui.cont());
  EXPECT_TRUE(ui.button(BTN_BACK));
}

TEST_F(StepRun, AClosingShowAtTheEndOfAStepClearsTheWindow) {
  EXPECT_TRUE(start("TEXT \"one\"\nshowplay CLEAR"));
  // Dropping the clears made by start leaves those of the coming Continue, and the comparison also
  // fixes their order.
  ui.clears.clear();
  ui.cont();
  EXPECT_EQ(ui.clears, (std::vector<std::string>{"CmCont", "next-step"}));
}

TEST_F(StepRun, AnOverviewTakesOneSlotWithTheTextBeforeIt) {
  EXPECT_TRUE(start("SET clear\nTEXT \"one\"\noverview = Openings\noverview-end"));
  ui.cont();
  const print_text_lists& p = get_print_texts();
  ASSERT_NE(p.overviews[0].item, nullptr);
  EXPECT_EQ(p.overviews[0].purpose, TP_START);
  // The overview shares index 0 with "one", the text before it, and the empty second slot shows
  // that it was entered once.
  EXPECT_EQ(p.overviews[0].index, 0);
  EXPECT_EQ(p.overviews[1].item, nullptr);
}

// The main window's bidding flow: the prepared calls up to the user's turn,
// the user's call, the partner's call from the timer after it, and the end
// of the auction.
TEST_F(StepRun, TheBiddingFlowAsksTheUserAndEndsTheAuction) {
  start(std::string("Deal new\nDealer N\n") + FOUR_HANDS + "Bids new\nBids 1C P\nTEXT \"your call\"\n"
        "Quiz\ncase 1H <O 100\nQuizend\nBids add\nBids P 2C P P P\nTEXT \"done\"");
  // The prepared calls have not run yet, so the user's call is turned away even though 1H will
  // later be the right answer.
  EXPECT_FALSE(ui.call(1 * 16 + HEARTS));  // not asked yet
  ui.cont();
  EXPECT_EQ(ui.last_text(), "your call");
  ASSERT_TRUE(ui.bidding_box);
  EXPECT_FALSE(ui.call(1 * 16 + CLUBS));   // not above 1C
  // 1S would be a legal call over 1C, but the quiz expects 1H. A refused call leaves the bidding
  // box open for another try.
  EXPECT_FALSE(ui.call(1 * 16 + SPADES));  // not the quiz's answer
  EXPECT_TRUE(ui.bidding_box);

  ASSERT_TRUE(ui.call(1 * 16 + HEARTS));
  EXPECT_EQ(get_call_seat(2), SOUTH);
  // The user's call only posts a command. The next calls wait until it has been pumped and the
  // timer it sets has fired, which is why the last index is still 2 in between.
  EXPECT_EQ(ui.posted, (std::deque<int>{CM_NEXTBID}));
  // West's call comes from the timer after the user's.
  ui.pump();
  EXPECT_EQ(ui.timers.back(), 100);
  EXPECT_EQ(get_last_call_index(), 2);
  ASSERT_TRUE(ui.fire_timer());
  // After 1C, pass and the user's 1H at index 2 come pass, 2C and three passes, up to index 7. The
  // three passes end the auction, and North, who bid the clubs, declares.
  EXPECT_EQ(get_last_call_index(), 7);
  EXPECT_EQ(get_gstat(), 4);
  EXPECT_EQ(get_declarer(), NORTH);
  EXPECT_EQ(ui.last_text(), "done");
  EXPECT_FALSE(ui.bidding_box);
}

TEST_F(StepRun, NewDealRunsTheNextStep) {
  set_repeat_mode(2);
  start("TEXT \"one\"\nTEXT \"two\"");
  // The list of next steps has to be filled before the new deal, which takes its step from there
  // and leaves "two" unshown.
  fill_next_lesson_steps(true);
  EXPECT_TRUE(ui.new_deal());
  EXPECT_EQ(get_act_play().step, step(section(0), 1));
  EXPECT_EQ(ui.last_text(), "next step");
}

// SET clear empties the table for the step: its title again, and the step
// whose deal was on the table becomes the previous deal step.
TEST_F(StepRun, ClearShowsTheStepTitleAndKeepsThePreviousDeal) {
  read(std::string("section [A] 1 = A\nstep 1\nDeal new\n") + FOUR_HANDS +
       "TEXT \"one\"\nstep 2\nTEXT \"two\"\nSET clear\nTEXT \"cleared\"\n");
  ASSERT_EQ(errors(), "");
  ui.start_step(step(section(0), 0));
  ui.cont();
  ASSERT_EQ(ui.last_text(), "one");
  // Step 2 has no deal of its own and does not clear the table at once, so the cards of step 1 are
  // still out when "two" is shown.
  ui.start_step(step(section(0), 1));
  ASSERT_EQ(ui.last_text(), "two");
  // A foreign title is put in so that the title found after the clear must have been written anew.
  set_deal_title("elsewhere", 0);
  ui.press_continue();
  ASSERT_EQ(ui.last_text(), "cleared");
  EXPECT_NE(std::string(get_deal_title()).find(" 2/"), std::string::npos) << get_deal_title();
  EXPECT_EQ(get_previous_deal_step(), step(section(0), 0));
}

}  // namespace

// A run resumed at a step the walk passes over (it has no items) never
// comes round to that step again: it ends after one round of the lesson,
// whatever the repeat mode keeps eligible.
TEST_F(StepRun, ARunFromAStepWithoutItemsEndsAfterOneRound) {
  // Step 1 has no items and step 3 has just a Dealer line, which shows nothing and does not stop.
  // A run that waited to meet its starting step again would therefore go round for ever.
  for (int repeat : {0, 2}) {
    SCOPED_TRACE(repeat);
    read("section [A] 1 = A\nstep 1\nstep 3\nDealer N\n");
    set_repeat_mode(repeat);
    ASSERT_TRUE(set_current_step(step1(), false, false));
    ui.messages.clear();
    EXPECT_FALSE(ui.cont());
    // The second Continue has to end in the same way, which gives message 86 twice.
    EXPECT_FALSE(ui.cont());
    EXPECT_EQ(ui.messages, (std::vector<int>{86, 86}));  // no further step
  }
}
