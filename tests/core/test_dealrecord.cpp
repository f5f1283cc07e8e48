// Deal records in the game log, in PBN and in plain form, from deals driven
// headless through the deal flow.
#include <string>
#include <vector>

#include "core/dealflow.h"
#include "core/dealrecord.h"
#include "core/config.h"
#include "core/gamelog.h"
#include "core/gamestate.h"
#include "core/helpers.h"
#include "core/keywords.h"
#include "core/language.h"
#include "core/memory.h"
#include "core/monitor.h"
#include "core/scoring.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "platform/platform.h"
#include "playengine/strength.h"
#include "tests/support/deal_driver.h"
#include "tests/support/log_folder.h"

namespace {

// North A6432.Q962.AT7.9, East KQT5.A5.J65.Q872, South 8.KT8.Q9842.KT65,
// West J97.J743.K3.AJ43: the random deal of the time 30000 with North the
// dealer.
constexpr int DEAL_30000 = 30000;

class DealRecord : public LogFolderTest {
 protected:
  void SetUp() override {
    LogFolderTest::SetUp();
    set_dealer(NORTH);
    for (int seat = 0; seat < 4; ++seat)
      set_seat_kind(seat, seat == SOUTH ? SK_HUMAN : SK_COMPUTER, 'I');
    set_scoring_method(SCORING_TEAMS, 'U');
  }
  // Opens the first log of the folder in the form asked for.
  void open_log(bool pbn) {
    set_pbn_logging(pbn);
    ASSERT_TRUE(open_game_log());
    ASSERT_EQ(get_game_log_state()->number, 1);
  }
  // The deal of the time 30000, "1NT P 3NT P P P" and a claim of 9 tricks.
  void play_claimed_3nt() {
    driver_deal(DEAL_30000);
    ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
    driver_claim(9);
  }
  // Closes the log and reads it.
  std::string log_text() {
    shut_log();
    return dir.read_text("log-001.bdl");
  }
  // After log_text: a fresh first log in the form asked for.
  void restart_log(bool pbn) {
    reset_gamelog_for_test();
    remove_file(dir.file("log-001.bdl").c_str());
    open_log(pbn);
  }
};

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The parts in this order in the text; names the first one that is missing.
::testing::AssertionResult in_order(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = text.find(part, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "missing after offset " << at << ": " << part
                                           << "\n--- log ---\n" << text;
    at = found + part.size();
  }
  return ::testing::AssertionSuccess();
}

// ---- whole records ---------------------------------------------------------

TEST_F(DealRecord, APbnRecordOfAClaimedDeal) {
  open_log(true);
  play_claimed_3nt();
  const std::string log = log_text();
  EXPECT_EQ(log.rfind("% PBN 2.0\n%\n[EVENT \"local session\"]\n[SITE \"###\"]\n[DATE \"", 0), 0u)
      << log;
  EXPECT_TRUE(in_order(log, {
      "% PBN 2.0\n",
      std::string("[GENERATOR \"") + VELMORA_PRODUCT_NAME + " " + VELMORA_PRODUCT_VERSION + "\"]\n%\n",
      "[SCORING \"IMP\"]\n",
      "\n[BOARD  \"1\"]\n[DEALID \"\"]\n[DEALER \"N\"]\n[VULNERABLE \"None\"]\n",
      "[DEAL \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]\n\n",
      "[South    \"Human\"]\n",
      "[DECLARER \"N\"]\n",
      "[CONTRACT \"3nt \"]\n",
      "[AUCTION \"N\"]\n\t1nt  pass 3nt  pass \n\tpass pass \n",
      "[RESULT \"9\"]\n",
      "[SCORE \"+400\"]\n",
      "[PLAY \"E\"]\n\t *   *   *   *  ",
  }));
  // No subtitle, no DESCRIPTION; the Computer seats without names of their
  // own get no player line; all 13 claimed tricks are listed, none played.
  EXPECT_EQ(log.find("[DESCRIPTION"), std::string::npos);
  EXPECT_EQ(log.find("[North"), std::string::npos);
  EXPECT_EQ(count_of(log, "\n\t *   *   *   *  "), 13);
}

TEST_F(DealRecord, APlainRecordOfAClaimedDeal) {
  set_deal_title("Deal one", 0);
  open_log(false);
  play_claimed_3nt();
  const std::string log = log_text();
  EXPECT_EQ(log.rfind(std::string("DOCTYPE: BDL ") + VELMORA_PRODUCT_VERSION +
                          "\n.description.eng = \"log file from ",
                      0),
            0u)
      << log;
  EXPECT_TRUE(in_order(log, {
      "SCORING      :  Team (IMP)\n",
      "\nDeal         :   Deal one"
      "\nDealer       :   North"
      "\nVuln         :   ---  ",
      "\nCards        :                  A 6 4 3 2 "
      "\n             :                  Q 9 6 2 "
      "\n             :                  A T 7 "
      "\n             :                  9 "
      "\n             :   J 9 7                         K Q T 5 "
      "\n             :   J 7 4 3                       A 5 "
      "\n             :   K 3                           J 6 5 "
      "\n             :   A J 4 3                       Q 8 7 2 "
      "\n             :                  8 "
      "\n             :                  K T 8 "
      "\n             :                  Q 9 8 4 2 "
      "\n             :                  K T 6 5 \n\n",
      "\nPlayers      :  S: Human\n",
      "\nBids         :   N    E    S    W    "
      "\n             :  ------------------"
      "\n             :  1nt   -   3nt   -   "
      "\n             :   -    -   "
      "\n             :  ==================",
      "\nContract     :  3nt   North    \n",
      "\nTricks       :  1  E     %   %   %   %     +",
      "\n             :  2  N     %   %   %   %     +",
      "\n             : 10  N     %   %   %   %         +",
      "\n             : 13  E     %   %   %   %         +\n",
      "\nResult       :  3nt   North     =      400      Deal one\n",
  }));
}

TEST_F(DealRecord, PlayedTricksShowLeaderMarksAndWinningSuit) {
  open_log(false);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  const std::string log = log_text();
  // East leads the club two, North's nine wins for the declaring side; in
  // trick 5 East's king wins for the defenders, indented by four blanks.
  EXPECT_TRUE(in_order(log, {
      "\nTricks       :  1  E    c2   c5   c3   c9+     C ",
      "\n             :  2  N    h2   h5   h8+  h3      H ",
      "\n             :  5  S    d4   dK-  dT   d6          D ",
      "\n             : 13  S    cK   cA-  sA   sK          C \n",
      "\nResult       :  3nt   North    -2     -100      \n",
  }));
  // The same deal in PBN: the cards in the seat order from East, each trick
  // on a line of its own.
  restart_log(true);
  reset_deal(true, false, true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_out(), 52);
  EXPECT_TRUE(in_order(log_text(), {
      "[RESULT \"7\"]\n[SCORE \"-100\"]\n[PLAY \"E\"]\n\tc2  c5  c3  c9  \n\th5  h8  h3  h2  ",
      "\n\tsK  cK  cA  sA  \n",
  }));
}

TEST_F(DealRecord, APassedOutDealHasNoDeclarerPlayResultOrScore) {
  open_log(true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  std::string log = log_text();
  EXPECT_TRUE(in_order(log, {"[CONTRACT \"pass \"]\n", "[AUCTION \"N\"]\n\tpass pass pass pass \n"}));
  for (const char* tag : {"[DECLARER", "[PLAY", "[RESULT", "[SCORE"})
    EXPECT_EQ(log.find(tag), std::string::npos) << tag;

  restart_log(false);
  reset_deal(true, false, true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  log = log_text();
  EXPECT_TRUE(in_order(log, {"\nResult       :  No Contract\n"}));
  EXPECT_EQ(log.find("Tricks"), std::string::npos);
}

// ---- tag values --------------------------------------------------------------

TEST_F(DealRecord, QuotesAndBackslashesInTagValuesAreEscaped) {
  set_player_name(NORTH, "Ann \"Ace\"", 'U');
  set_player_name(WEST, "C:\\Bob", 'U');
  set_seat_kind(EAST, SK_EXTERN, 'I');
  open_log(true);
  set_deal_title("Say \"hi\" \\ bye", 0);
  set_deal_subtitle("A \"sub\" title");
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  const std::string log = log_text();
  EXPECT_TRUE(in_order(log, {
      "[DEALID \"Say \\\"hi\\\" \\\\ bye\"]\n",
      "[DESCRIPTION \"A \\\"sub\\\" title\"]\n",
      // A Computer seat with a name of its own is listed, an Extern seat
      // without one by its kind.
      "[North    \"Ann \\\"Ace\\\"\"]\n",
      "[East     \"Extern\"]\n",
      "[South    \"Human\"]\n",
      "[West     \"C:\\\\Bob\"]\n",
  }));
}

TEST_F(DealRecord, PlainRecordsKeepTheTitleAsItIsAndNameThePlayers) {
  set_player_name(WEST, "Bob", 'U');
  open_log(false);
  set_deal_title("Say \"hi\"", 0);
  set_deal_subtitle("second line");
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("P P P P"));
  EXPECT_TRUE(in_order(log_text(), {
      "\nDeal         :   Say \"hi\"\nDeal-text    :   second line\nDealer       :   North",
      "\nPlayers      :  S: Human\n             :  W: Bob\n",
  }));
}

// ---- the head of a record ----------------------------------------------------

TEST_F(DealRecord, ChangedSettingsAreWrittenOnceAndAgainInANewLog) {
  open_log(true);
  play_claimed_3nt();
  reset_deal(true, true, true);
  play_claimed_3nt();
  set_scoring_method(SCORING_PAIRS, 'P');
  reset_deal(true, true, true);
  play_claimed_3nt();
  const std::string log = log_text();
  EXPECT_EQ(count_of(log, "% PBN 2.0"), 1);
  EXPECT_EQ(count_of(log, "\n%Lead cnv.   :  "), 1);
  EXPECT_EQ(count_of(log, "\n%Signal cnv. :  "), 1);
  EXPECT_EQ(count_of(log, "\n%Strength    :  "), 1);
  EXPECT_TRUE(in_order(log, {
      "[SCORING \"IMP\"]\n%Lead cnv.   :  N/S.Suit   : -", "\n%            :  N/S.Notrump: -",
      "\n%            :  E/W.Suit   : -", "\n%            :  E/W.Notrump: -",
      "\n%Signal cnv. :  N/S: -", "\n%            :  E/W: -",
      "[BOARD  \"1\"]", "[BOARD  \"2\"]", "[SCORING \"MP\"]\n", "[BOARD  \"3\"]"}));
  EXPECT_EQ(count_of(log, "[SCORING"), 2);

  // A changed convention is written with the next record.
  restart_log(true);
  set_signal_conv_changed(false);
  set_strength_changed(false);
  set_memory_changed(false);
  set_lead_conv_changed(false);
  ASSERT_TRUE(set_lead_conv_from_code(1, CONTRACT_SUIT, "-hiK-"));
  reset_deal(true, true, true);
  play_claimed_3nt();
  const std::string second = log_text();
  EXPECT_EQ(count_of(second, "%Lead cnv."), 1);
  EXPECT_EQ(count_of(second, "%Signal cnv."), 0);
  EXPECT_EQ(count_of(second, "%Strength"), 0);
  EXPECT_TRUE(in_order(second, {"E/W.Suit   : -hiK-"}));
}

TEST_F(DealRecord, ANewLogWritesTheHeaderAndEverySettingAgain) {
  open_log(false);
  play_claimed_3nt();
  reset_deal(true, true, true);
  start_new_game_log();
  ASSERT_EQ(get_game_log_state()->number, 2);
  play_claimed_3nt();
  close_game_log();
  const std::string second = dir.read_text("log-002.bdl");
  EXPECT_TRUE(in_order(second, {"DOCTYPE: BDL ", "SCORING      :  Team (IMP)\n", ".Lead cnv.   :  ",
                                ".Signal cnv. :  ", ".Strength    :  ", "\nDeal         :   "}));
}

// ---- voids, abandoned deals, the Tournament form ---------------------------

TEST_F(DealRecord, VoidsInTheDealTagAndInTheDiagram) {
  const char* hands = "N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432";
  open_log(true);
  driver_deal_hands(hands);
  EXPECT_TRUE(in_order(log_text(), {std::string("[DEAL \"") + hands + "\"]\n"}));

  restart_log(false);
  driver_deal_hands(hands);
  EXPECT_TRUE(in_order(log_text(), {
      "\nCards        :                  A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :   -                             - "
      "\n             :   -                             A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :   -                             - "
      "\n             :   A K Q J T 9 8 7 6 5 4 3 2     - "
      "\n             :                  - "
      "\n             :                  - "
      "\n             :                  A K Q J T 9 8 7 6 5 4 3 2 "
      "\n             :                  - \n\n"}));
}

TEST_F(DealRecord, AnAbandonedTrickListsTheMissingCards) {
  open_log(true);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_cards("c2 c5 c3 c9 h2 h5"), 6);
  reset_deal(true, true, true);  // the deal is given up in the second trick
  const std::string pbn = log_text();
  EXPECT_TRUE(in_order(pbn, {"[PLAY \"E\"]\n\tc2  c5  c3  c9  \n\th5   *   *  h2  \n"}));
  EXPECT_EQ(pbn.find("[RESULT"), std::string::npos);

  restart_log(false);
  set_dealer(NORTH);
  set_vulnerability(0);
  driver_deal(DEAL_30000);
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  ASSERT_EQ(driver_play_cards("c2 c5 c3 c9 h2 h5"), 6);
  reset_deal(true, true, true);
  const std::string plain = log_text();
  EXPECT_TRUE(in_order(plain, {"\n             :  2  N    h2   h5-   %   %         H \n"}));
  EXPECT_EQ(plain.find("\nResult"), std::string::npos);
}

TEST_F(DealRecord, AnAuctionCutShortIsLoggedAtTheReset) {
  open_log(true);
  driver_deal(DEAL_30000);
  EXPECT_FALSE(driver_bid("1S P"));
  reset_deal(true, true, true);
  const std::string log = log_text();
  EXPECT_TRUE(in_order(log, {"[DEAL \"N:", "[South    \"Human\"]\n[AUCTION \"N\"]\n\t1s   pass \n"}));
  EXPECT_EQ(log.find("[CONTRACT"), std::string::npos);
  EXPECT_FALSE(get_game_log_state()->deal_open);
}

TEST_F(DealRecord, TheTournamentFormBeginsWithOneHandAndEndsWithTheDeal) {
  set_gmode(GM_TOURNAMENT);
  open_log(true);
  driver_deal_hands("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  ASSERT_TRUE(driver_bid("1NT P 3NT P P P"));
  driver_claim(9);
  const std::string log = log_text();
  EXPECT_TRUE(in_order(log, {
      "[BOARD  \"1\"]\n",
      "[DEAL \"N:A6432.Q962.AT7.9 - - -\"]\n",
      "[RESULT \"9\"]\n",
      "[PLAY \"E\"]",
      "\n\n[DEAL \"N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43\"]\n\n",
  }));
  EXPECT_EQ(count_of(log, "[BOARD"), 1);
}

TEST_F(DealRecord, OneHandInThePlainForm) {
  open_log(false);
  driver_deal_hands("N:A6432.Q962.AT7.9 KQT5.A5.J65.Q872 8.KT8.Q9842.KT65 J97.J743.K3.AJ43");
  log_one_hand(SOUTH);
  log_one_hand(4);  // every seat Extern: the record has no hand
  EXPECT_TRUE(in_order(log_text(), {
      "\nHand   South    :   8 "
      "\n             :   K T 8 "
      "\n             :   Q 9 8 4 2 "
      "\n             :   K T 6 5 \n\n",
      "\nDeal         :   ",
  }));
}

// ---- language, switches and buffering ---------------------------------------

TEST_F(DealRecord, PbnIsWrittenInEnglishAndPlainInTheUserLanguage) {
  set_ui_language(LANG_GERMAN);
  open_log(true);
  play_claimed_3nt();
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);
  EXPECT_FALSE(is_english_phase());
  EXPECT_TRUE(in_order(log_text(), {"[SCORING \"IMP\"]", "[DEALER \"N\"]", "[South    \"Human\"]",
                                    "[CONTRACT \"3nt \"]", "[AUCTION \"N\"]\n\t1nt  pass 3nt  pass "}));

  restart_log(false);
  reset_deal(true, false, true);
  set_dealer(NORTH);
  play_claimed_3nt();
  const std::string plain = log_text();
  EXPECT_TRUE(in_order(plain, {".description.deu = \"", std::string("\n") + get_word_padded(5, 13) + ":   Nord"}))
      << plain;
}

TEST_F(DealRecord, NothingIsWrittenWhileLoggingIsOffOrNoLogIsOpen) {
  // No log open: the deal runs and nothing is written anywhere.
  play_claimed_3nt();
  EXPECT_EQ(get_game_log_state()->board, 0);
  EXPECT_FALSE(dir.exists("log-001.bdl"));

  disable_game_log();
  open_log(true);
  reset_deal(true, true, true);
  play_claimed_3nt();
  EXPECT_EQ(get_game_log_state()->board, 0);
  close_game_log();
  EXPECT_FALSE(dir.exists("log-001.bdl"));  // an empty log is removed
}

TEST_F(DealRecord, EveryTenthRecordFlushesTheLog) {
  plat_setenv("KVLOGBUF", "65536");
  open_log(true);
  for (int i = 0; i < 10; ++i) {
    reset_deal(true, true, true);
    driver_deal(DEAL_30000 + i);
  }
  EXPECT_EQ(get_game_log_state()->board, 10);
  EXPECT_EQ(get_file_size(dir.file("log-001.bdl").c_str()), 0);
  reset_deal(true, true, true);
  driver_deal(DEAL_30000 + 10);
  // The ten records before the eleventh are on disk (CR LF may make them
  // longer there).
  const long size = get_file_size(dir.file("log-001.bdl").c_str());
  const std::string log = log_text();
  const size_t eleventh = log.find("\n[BOARD  \"11\"]");
  ASSERT_NE(eleventh, std::string::npos);
  EXPECT_GE(size, static_cast<long>(eleventh));
}

}  // namespace
