// The print dialog's choices by game state and step, and what a job and Ok
// take from them.
#include "core/types.h"
#include "dialogs/print_dialog_logic.h"
#include "dialogs/print_page.h"
#include "dialogs/print_state.h"
#include "tests/support/engine_fixture.h"

namespace {

class PrintDialog : public EngineTest {
 protected:
  // The dialog remembers its choices in globals. These are the values the first-opening checks
  // rely on, so each test has to leave them behind.
  void TearDown() override {
    print_hand_form = 0;
    print_early_page_end = false;
    print_compact_texts = true;
    EngineTest::TearDown();
  }
};

TEST_F(PrintDialog, SetupByGameStateAndStep) {
  struct row {
    int gstat, hands;
    bool texts;
    bool print_on, auction_on, auction_checked, tricks_on, texts_on;
  };
  // The auction box needs a finished auction and hands to print; the row with 0 hands shows it
  // disabled even after the deal. Tricks need the deal to be over as well. The texts box follows
  // the texts argument alone, whatever the game state.
  const row rows[] = {
      {GS_NOTHING, 4, false, false, false, false, false, false},
      {GS_BIDDING, 4, true, true, false, false, false, true},
      {GS_AUCTION_OVER, 4, true, true, true, true, false, true},
      {GS_DEAL_OVER, 4, false, true, true, true, true, false},
      {GS_DEAL_OVER, 0, true, true, false, false, false, true},
  };
  for (const row& r : rows) {
    control_states c;
    print_dialog_setup(r.gstat, r.hands, r.texts, c);
    EXPECT_EQ(c.enabled(PRINT_NOW), r.print_on) << r.gstat;
    EXPECT_EQ(c.enabled(PRINT_AUCTION_ID), r.auction_on) << r.gstat;
    EXPECT_EQ(c.checked(PRINT_AUCTION_ID), r.auction_checked) << r.gstat;
    EXPECT_EQ(c.enabled(PRINT_TRICKS_ID), r.tricks_on) << r.gstat;
    // Tricks are never checked in advance, even where the box is enabled, while an enabled auction
    // or texts box starts out checked.
    EXPECT_FALSE(c.checked(PRINT_TRICKS_ID));
    EXPECT_EQ(c.enabled(PRINT_TEXTS_ID), r.texts_on) << r.gstat;
    EXPECT_EQ(c.checked(PRINT_TEXTS_ID), r.texts_on) << r.gstat;
  }
  // The first opening: card pictures and compact texts, the usual page end.
  control_states c;
  print_dialog_setup(GS_DEAL_OVER, 4, true, c);
  EXPECT_TRUE(c.checked(PRINT_PICTURES_ID));
  EXPECT_TRUE(c.checked(PRINT_COMPACT_ID));
  EXPECT_FALSE(c.checked(PRINT_EARLY_END_ID));
}

TEST_F(PrintDialog, JobWritesTheSettingsAndOkOnlyTheHandForm) {
  control_states c;
  c.check(PRINT_SYMBOLS_ID, true);
  c.check(PRINT_AUCTION_ID, true);
  c.check(PRINT_TEXTS_ID, true);
  c.check(PRINT_EARLY_END_ID, true);
  c.check(PRINT_COMPACT_ID, false);
  // Building the request has side effects: the page-end and compact choices go straight into the
  // globals, whereas the hand form is only returned in the request.
  const print_request r = print_dialog_request(c);
  EXPECT_EQ(r.form, PRINT_TEXT_SYMBOLS);
  EXPECT_EQ(r.options, PRINT_AUCTION | PRINT_EXPLANATIONS);
  EXPECT_TRUE(print_early_page_end);
  EXPECT_FALSE(print_compact_texts);
  EXPECT_EQ(print_hand_form, 0);  // a job leaves the remembered form

  control_states ok;
  ok.check(PRINT_PLAIN_ID, true);
  // Ok stores the plain form as 2 and nothing more. The early-end box is unchecked in these
  // states, yet the reopened dialog still shows it checked, because the value written by the job
  // above was not touched.
  print_dialog_ok(ok);
  EXPECT_EQ(print_hand_form, 2);
  control_states reopened;
  print_dialog_setup(GS_DEAL_OVER, 4, false, reopened);
  EXPECT_TRUE(reopened.checked(PRINT_PLAIN_ID));
  EXPECT_TRUE(reopened.checked(PRINT_EARLY_END_ID));
  EXPECT_FALSE(reopened.checked(PRINT_COMPACT_ID));
  print_dialog_ok(control_states{});  // none checked leaves it
  EXPECT_EQ(print_hand_form, 2);
}

}  // namespace
