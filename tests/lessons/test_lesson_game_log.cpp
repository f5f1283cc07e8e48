// A lesson's deals in the game log: the quiz lines that the quiz checks
// write into it, and the record of a deal that a bidding quiz ends unplayed.
#include <string>

#include "core/cards.h"
#include "core/dealflow.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/tricks.h"
#include "core/types.h"
#include "lessons/lesson_quiz_checks.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_step_run.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_run_fixture.h"
#include "tests/support/pbn_reader.h"

namespace {

constexpr int LOG_2H = 2 * 16 + HEARTS, LOG_3H = 3 * 16 + HEARTS;
const int LOG_HK = make_card(11, HEARTS), LOG_S2 = make_card(0, SPADES);

// East declares 4S and South leads: the king from the heart sequence.
const char* const LOG_QUIZ_HANDS =
    "Cards N S:73 H:T85 D:AT72 C:AQT4\n"
    "Cards E S:AKJ96 H:A73 D:Q4 C:K73\n"
    "Cards S S:52 H:KQJ4 D:9863 C:852\n"
    "Cards W S:QT84 H:962 D:KJ5 C:J96\n";

class LessonLog : public LessonRunTest {
 protected:
  void SetUp() override {
    LessonRunTest::SetUp();
    plat_setenv("KVLOGDIR", dir.file("LOG").c_str());
    plat_setenv("KVLOGBUF", nullptr);
  }
  void TearDown() override {
    shut_log();
    plat_setenv("KVLOGDIR", nullptr);
    LessonRunTest::TearDown();
  }
  void shut_log() {
    close_game_log();
    close_trace_file();
  }
  void open_log(bool pbn) {
    set_pbn_logging(pbn);
    ASSERT_TRUE(open_game_log());
  }
  std::string log_text() {
    shut_log();
    return dir.read_text("LOG/log-001.bdl");
  }
  // North opens 1H, the quiz asks South, who answers 3H (refused), then
  // 2H; the auction ends in 4H by North and the step ends the deal there,
  // unplayed, as the sample lesson's bidding quiz does. F2 goes on to the
  // next step, whose new deal ends the record.
  void bid_quiz_step() {
    start(std::string("Deal new\nDealer N\nVuln None\n") + FOUR_HANDS +
          "Bids new\nBids 1H P\nTEXT \"Your bid?\"\nQuiz\ncase 2H <O 100\ncase any-bid <F 0\nQuizend\n"
          "Bids add\nBids P 4H P P P\nSET end");
    ui.cont();
    ASSERT_TRUE(ui.bidding_box);
    EXPECT_FALSE(ui.call(LOG_3H));
    EXPECT_TRUE(ui.call(LOG_2H));
    for (int i = 0; i < 4 && get_gstat() != 8; ++i) ui.cont();
    ASSERT_EQ(get_gstat(), 8);
    ui.new_deal();
  }
};

TEST_F(LessonLog, ABidQuizLeavesItsLinesAsCommentsAndNoResult) {
  open_log(true);
  bid_quiz_step();
  const std::string log = log_text();
  // The quiz lines are comment lines of the game, so that no reader takes
  // them for tags or for the tokens of a section.
  EXPECT_NE(log.find("\n%-- 1. 3h  = 0 / 100\n%-- 1. 2h  = 100 / 100\n"), std::string::npos) << log;
  std::string error;
  const std::vector<pbn_game> games = read_pbn(log, &error);
  ASSERT_EQ(error, "") << log;
  ASSERT_GE(games.size(), 1u) << log;
  const pbn_game& g = games[0];
  for (const pbn_tag& tag : g.tags)
    EXPECT_EQ(tag.section, std::vector<std::string>{}) << tag.name << " has tokens after it\n" << log;
  // 4H by North was never played: its result is unknown, it has no score
  // (not 0 tricks and -500), and it is not entered among the deals scored.
  EXPECT_EQ(g.value("Contract"), "4H");
  EXPECT_EQ(g.value("Declarer"), "N");
  EXPECT_EQ(g.value("Result"), "?");
  EXPECT_EQ(g.value("Score"), "(missing)");
  EXPECT_EQ(g.find("Play"), nullptr);
  const match_table* scored = get_match_table();
  EXPECT_TRUE(!scored || scored->result_count == 0);
}

TEST_F(LessonLog, PlainRecordsKeepTheQuizLinesAsTheyAre) {
  open_log(false);
  bid_quiz_step();
  const std::string log = log_text();
  EXPECT_NE(log.find("\n-- 1. 3h  = 0 / 100\n-- 1. 2h  = 100 / 100\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("\nResult"), std::string::npos) << log;
}

TEST_F(LessonLog, CardQuizLinesAreCommentsToo) {
  open_log(true);
  start(std::string("Deal new\nDealer E\nVuln None\n") + LOG_QUIZ_HANDS +
        "SET Contract 4S E\nTEXT \"Your lead?\"\nCard-Quiz\ncase HK <O 100\ncase any-card <F 0\nQuizend");
  ui.cont();
  ui.cont();
  end_bidding('Y');
  advance_play(false);  // the play window opens the trick before it checks the card
  ASSERT_TRUE(have_play_quiz("BP"));
  EXPECT_EQ(check_train_card(LOG_S2, nullptr, nullptr), 1);
  EXPECT_EQ(check_train_card(LOG_HK, nullptr, nullptr), 0);
  const std::string log = log_text();
  EXPECT_NE(log.find("\n%-- 1. s2 = 0 / 100\n%-- 1. hK = 100 / 100\n"), std::string::npos) << log;
}

}  // namespace
