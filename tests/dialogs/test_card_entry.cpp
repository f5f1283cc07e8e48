// The card-entry dialog's logic: the offered cards and their button places,
// the place beside the table, the check and the play of the entered card
// against the real core, and the four seats' records with their deferred
// deletion (a recording stand-in for the window).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/auction.h"
#include "core/cards.h"
#include "core/config.h"
#include "core/gamestate.h"
#include "core/stringstore.h"
#include "core/tricks.h"
#include "core/types.h"
#include "dialogs/card_entry_logic.h"
#include "tests/support/deal_helpers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

// North's hand is the one the layout rules were drawn for; East is 4-3-3-3.
const char* const DEAL = "N:KQ84.A63.J52.K74 AJT9.KQJ.AKQ.AQJ 7653.T98.T98.T98 2.7542.7643.6532";

// Present cards from "spades.hearts.diamonds.clubs" (rank letters).
card_marks marks_of(const std::string& hand) {
  // A letter's index here is its rank number, so '2' is 0 and 'A' is 12. Apart from the dots, a
  // hand string may hold just these thirteen letters.
  static const std::string ranks = "23456789TJQKA";
  card_marks m{};
  int suit = SPADES;
  for (char c : hand) {
    if (c == '.') {
      // This relies on the suit numbers falling by one from spades to clubs. A leading dot leaves
      // spades void, as in ".AKQJT9.AKQJT987.AKQJT98".
      --suit;
      continue;
    }
    m[make_card(static_cast<int>(ranks.find(c)), suit)] = true;
  }
  return m;
}

// The top n cards of each suit.
card_marks top_cards(const int count[4]) {
  // count is indexed by suit number, clubs first, the reverse of the hand strings. A count of 3
  // marks the ace, king and queen of that suit.
  card_marks m{};
  for (int suit = 0; suit < 4; ++suit)
    for (int k = 0; k < count[suit]; ++k) m[make_card(RANK_ACE - k, suit)] = true;
  return m;
}

// The ids of the suit's present cards, ace down.
std::vector<int> suit_ids(const card_marks& m, const card_ids& ids, int suit) {
  std::vector<int> out;
  // Going from the ace down, a suit whose buttons follow one another comes out as consecutive ids,
  // which can be compared with run().
  for (int rank = RANK_ACE; rank >= 0; --rank)
    if (m[make_card(rank, suit)]) out.push_back(ids[make_card(rank, suit)]);
  return out;
}

// The n ids from first upwards: run(218, 3) is 218, 219, 220. With n = 0 the result is empty, so a
// void suit matches whatever first id its row gives.
std::vector<int> run(int first, int n) {
  std::vector<int> out;
  for (int k = 0; k < n; ++k) out.push_back(first + k);
  return out;
}

TEST(CardEntryLayout, RunsFollowTheRowRulesOrPackWhenTheyClash) {
  struct row {
    const char* name;
    const char* hand;
    bool east_west;
    int first[4];  // spades, hearts, diamonds, clubs
  };
  // In the packed rows a suit starts right behind the one before: 8-7-7-6 gives 218, 218 + 8 =
  // 226, 226 + 7 = 233 and 233 + 7 = 240. The other rows leave gaps, as between North's last spade
  // on 221 and first heart on 229.
  const row rows[] = {
      {"North, 13 own cards", "KQ84.A63.J52.K74", false, {218, 229, 232, 243}},
      {"East 4-3-3-3", "AJT9.KQJ.AKQ.AQJ", true, {218, 225, 232, 239}},
      {"21 on 135, 10-6-3-2", "AKQJT98765.AKQJT9.AKQ.AK", false, {218, 229, 236, 244}},
      {"28 on 135, 8-7-7-6: packed", "AKQJT987.AKQJT98.AKQJT98.AKQJT9", false, {218, 226, 233, 240}},
      {"21 on 136, 0-6-8-7: packed", ".AKQJT9.AKQJT987.AKQJT98", true, {218, 218, 224, 232}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const card_marks m = marks_of(r.hand);
    card_ids ids{};
    ASSERT_TRUE(card_entry_layout(m, r.east_west, &ids));
    const int suits[4] = {SPADES, HEARTS, DIAMONDS, CLUBS};
    for (int k = 0; k < 4; ++k) {
      const std::vector<int> got = suit_ids(m, ids, suits[k]);
      EXPECT_EQ(got, run(r.first[k], static_cast<int>(got.size()))) << "suit " << suits[k];
    }
    // A card that is not offered must keep id 0, the value that stands for "no button".
    for (int card = 0; card < 52; ++card) {
      if (!m[card]) {
        EXPECT_EQ(ids[card], 0);
      }
    }
  }
}

TEST(CardEntryLayout, EveryShapeUpTo28CardsGetsPlacesOfItsOwn) {
  // Suit lengths from 0 to 13 are combined, and the sum test in the innermost loop drops the
  // shapes above 28 cards: 13-13-2-0 is tried, 13-13-3-0 is not.
  for (bool east_west : {false, true})
    for (int s = 0; s <= 13; ++s)
      for (int h = 0; h <= 13; ++h)
        for (int d = 0; d <= 13; ++d)
          for (int c = 0; c <= 13 && s + h + d + c <= 28; ++c) {
            const int count[4] = {c, d, h, s};
            const card_marks m = top_cards(count);
            card_ids ids{};
            // ASSERT rather than EXPECT, so that one bad shape ends the test instead of flooding
            // the output with the same failure for thousands of others.
            ASSERT_TRUE(card_entry_layout(m, east_west, &ids));
            std::set<int> places;
            for (int card = 0; card < 52; ++card) {
              if (!m[card]) continue;
              ASSERT_GE(ids[card], CARD_ENTRY_FIRST_ID);
              ASSERT_LE(ids[card], CARD_ENTRY_LAST_ID);
              // insert() gives false in second when the id is already in the set, which means that
              // two cards of this shape share a place.
              ASSERT_TRUE(places.insert(ids[card]).second)
                  << "shape " << s << "-" << h << "-" << d << "-" << c << (east_west ? " EW" : " NS");
            }
          }
}

TEST(CardEntryLayout, MoreThan28CardsGetNoButtons) {
  // Three suits of ten cards make 30, two above the limit.
  const card_marks m = marks_of("AKQJT98765.AKQJT98765.AKQJT98765");
  card_ids ids{};
  // The planted id shows that a refused layout clears the array and does not just leave it as it
  // was.
  ids[5] = 77;
  EXPECT_FALSE(card_entry_layout(m, false, &ids));
  for (int id : ids) EXPECT_EQ(id, 0);
}

// The expected x values are integer arithmetic on the input: West is 10 + 4 + (331 - 200) / 2 =
// 79, East is 10 + 4 + 635 + (966 - 635 - 200) / 2 = 714. The last two arguments are the dialog's
// width and height.
TEST(CardEntryPlace, BesideEachSideOfTheTable) {
  const card_entry_place_input in{10, 20, 966, {331, 177, 635, 454}, 4, 19};
  EXPECT_EQ(place_card_entry(in, NORTH, 200, 100), (card_entry_point{397, 114}));
  EXPECT_EQ(place_card_entry(in, SOUTH, 200, 100), (card_entry_point{397, 493}));
  EXPECT_EQ(place_card_entry(in, EAST, 200, 100), (card_entry_point{714, 304}));
  EXPECT_EQ(place_card_entry(in, WEST, 200, 100), (card_entry_point{79, 304}));
  // (331 - 400) / 2 truncates to -34; the screen x below 0 becomes 0.
  EXPECT_EQ(place_card_entry(in, WEST, 400, 100), (card_entry_point{0, 304}));
  // With the table's top edge at 20 there is no room above it for a dialog 100 high, so y stops at
  // 0 instead of going negative.
  const card_entry_place_input high{10, 0, 966, {331, 20, 635, 454}, 4, 19};
  EXPECT_EQ(place_card_entry(high, NORTH, 200, 100).y, 0);
}

// ---- the core's play --------------------------------------------------------

// The English texts of the shipped installation and a deal whose play is
// about to start: South declares 3 NT, West leads.
class CardEntryPlay : public EngineTest {
 protected:
  // The order matters: the installation must exist before the strings are loaded from it, and the
  // deal, contract and leader must be set before advance_play() puts the leader on turn. The
  // closing assertion guards the tests that rely on West being first to play.
  void SetUp() override {
    EngineTest::SetUp();
    inst_ = std::make_unique<fixture_installation>();
    ASSERT_EQ(load_strings(), 0);
    give_deal(DEAL);
    set_declarer(SOUTH);
    set_contract_strain(NOTRUMP);
    set_contract_level(3);
    set_trick_leader(WEST);
    advance_play(false);
    ASSERT_EQ(get_current_player(), WEST);
  }
  // The dialog records outlive a single test, so they are reset here, before the engine state goes
  // down.
  void TearDown() override {
    reset_card_entry_for_test();
    EngineTest::TearDown();
  }
  std::vector<std::string> boxes() const { return sink.with_prefix("message_box"); }
  std::unique_ptr<fixture_installation> inst_;
};

TEST_F(CardEntryPlay, MarksAndLaysOutTheSeatsOwnCards) {
  const card_marks north = mark_entry_cards(NORTH);
  EXPECT_EQ(north, marks_of("KQ84.A63.J52.K74"));
  card_ids ids{};
  // East's suits start at 218, 225, 232 and 239. The jack is the third club after ace and queen,
  // hence 239 + 2 = 241.
  ASSERT_TRUE(card_entry_layout(mark_entry_cards(EAST), true, &ids));
  EXPECT_EQ(ids[card_of("sA")], 218);
  EXPECT_EQ(ids[card_of("hK")], 225);
  EXPECT_EQ(ids[card_of("dA")], 232);
  EXPECT_EQ(ids[card_of("cJ")], 241);
}

TEST_F(CardEntryPlay, CaptionNamesTheSeatAndIsCutToItsBuffer) {
  char caption[CARD_ENTRY_CAPTION_SIZE];
  card_entry_caption(WEST, caption, sizeof caption);
  EXPECT_STREQ(caption, "Card of West");
  // The replacement text is longer than the caption buffer even before the seat's name is filled
  // in. The strings are then reset and loaded again, so that the caption comes from the rewritten
  // file.
  inst_->write("LIB/STRINGS/ZV-S-E.INP", "61,\"" + std::string(50, 'x') + " %s\"\n");
  reset_strings_for_test();
  ASSERT_EQ(load_strings(), 0);
  card_entry_caption(WEST, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), std::string(39, 'x'));
}

TEST_F(CardEntryPlay, AnExternSeatBesideAHumanIsOfferedTheHiddenHandsCards) {
  // South (declarer) is Human, North dummy; East's cards may be West's.
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_EXTERN);
  // The marks cover West's own hand and East's, the other hidden one. What is offered is wider
  // than what is accepted: the check below still turns East's ace down.
  const card_marks west = mark_entry_cards(WEST);
  EXPECT_TRUE(west[card_of("sA")]);
  EXPECT_TRUE(west[card_of("s2")]);
  EXPECT_FALSE(west[card_of("sK")]);  // dummy's
  EXPECT_FALSE(west[card_of("s7")]);  // the Human's
  EXPECT_EQ(check_entered_card(WEST, card_of("sA")), card_verdict::not_held);
  EXPECT_EQ(check_entered_card(WEST, card_of("s2")), card_verdict::accepted);
  // The Tournament form offers no more than the hand and checks nothing.
  set_gmode(GM_TOURNAMENT);
  EXPECT_FALSE(mark_entry_cards(WEST)[card_of("sA")]);
  EXPECT_EQ(check_entered_card(WEST, card_of("sA")), card_verdict::accepted);
}

TEST_F(CardEntryPlay, CheckRefusesNoCardAnUnheldCardAndARevokeInThatOrder) {
  // The lead puts North on turn with a heart to follow, which the must_follow row needs.
  ASSERT_TRUE(play("h2"));  // West leads a heart; North holds three
  // Each refused row gets past the checks of the rows above it: hK is a real card but East's, and
  // c4 is North's own but not a heart.
  const struct {
    const char* name;
    int card;
    card_verdict verdict;
  } rows[] = {
      {"no card", NO_CARD, card_verdict::no_card},
      {"the extra rank letter's code", 53, card_verdict::no_card},
      {"a card of another hand", card_of("hK"), card_verdict::not_held},
      {"a club while holding hearts", card_of("c4"), card_verdict::must_follow},
      {"a heart", card_of("h6"), card_verdict::accepted},
  };
  for (const auto& r : rows) EXPECT_EQ(check_entered_card(NORTH, r.card), r.verdict) << r.name;
}

// ---- the dialog, with a recording stand-in for its window -------------------

std::vector<std::string>* g_log = nullptr;
// Lines are dropped while no test has set g_log, so the fakes can be used without a log.
void log(const std::string& line) {
  if (g_log) g_log->push_back(line);
}

// Replaces the window operations with plain fields and log lines, so that a test can read both the
// resulting state and the order of the calls.
class fake_entry : public card_entry_dialog {
 public:
  explicit fake_entry(int seat) : card_entry_dialog(seat) {}
  // Logging from the destructor makes the moment of a deferred deletion visible in the event list.
  ~fake_entry() override { log("deleted " + std::to_string(seat())); }

  int field = NO_CARD;
  bool window_open = true;
  // Ids of the buttons switched off. A button that was never touched counts as enabled.
  std::set<int> disabled;

 protected:
  int read_card() override { return field; }
  // The result tells whether the card was already in the field. That is how a second click on the
  // same button is told from a first one.
  bool set_field_card(int card) override {
    const bool had = field == card;
    field = card;
    return had;
  }
  void clear_field() override { field = NO_CARD; }
  void enable_button(int id, bool on) override {
    if (on) disabled.erase(id);
    else disabled.insert(id);
  }
  // The command is just logged, not carried out, so a test sees that it was posted without the
  // flow moving on.
  void post_play_command() override { log("post 281"); }
  // The state of the entered card when the table is cleared: 'H' while it
  // has not gone down yet.
  void clear_table_trick() override { log(std::string("clear trick, card ") + get_card_status(field)); }
  bool close_window_ok() override {
    window_open = false;
    log("close 1");
    return true;
  }
  void follow_play() override { log("follow " + std::to_string(seat())); }
};

// The factory handed to card_entry_open(). The records take over the new object and delete it
// later, so a test must not delete it.
card_entry_dialog* make_fake(int seat, void*) {
  log("made " + std::to_string(seat));
  return new fake_entry(seat);
}
// Closes the window but leaves the object alone, because the records decide when it may be
// deleted. The cast holds as long as the dialogs come from make_fake().
void close_fake(card_entry_dialog* d) {
  static_cast<fake_entry*>(d)->window_open = false;
  log("closed " + std::to_string(d->seat()));
}

// Gives null for a seat without a dialog.
fake_entry* dialog_of(int seat) { return static_cast<fake_entry*>(card_enter_records().dialogs[seat]); }

class CardEntryDialog : public CardEntryPlay {
 protected:
  // The log is connected after the base set-up, so events starts with the test's own actions.
  void SetUp() override {
    CardEntryPlay::SetUp();
    g_log = &events;
  }
  // g_log is cleared last: a dialog deleted during the base teardown still logs into events. Left
  // set, it would point to a destroyed vector in the next test.
  void TearDown() override {
    CardEntryPlay::TearDown();
    g_log = nullptr;
  }
  // Returns what the records hold after the opening, which may be an existing dialog rather than a
  // new one.
  fake_entry* open(int seat) {
    card_entry_open(seat, make_fake, nullptr);
    return dialog_of(seat);
  }
  std::vector<std::string> events;
};

TEST_F(CardEntryDialog, ASecondClickPlaysTheCardAndHandsOnToTheFlow) {
  fake_entry* west = open(WEST);
  ASSERT_NE(west, nullptr);
  // 0 would mean that the card has no button, and the clicks below would then test nothing.
  const int h7 = west->button_id(card_of("h7"));
  ASSERT_NE(h7, 0);
  EXPECT_EQ(west->FindCardButton(h7), card_of("h7"));
  EXPECT_TRUE(west->CardCommand(h7));
  EXPECT_EQ(west->field, card_of("h7"));
  EXPECT_EQ(get_trick_pos(), 0);
  EXPECT_TRUE(west->CardCommand(h7));
  EXPECT_EQ(get_card_status(card_of("h7")), 'P');
  // The opening lead clears the table centre before the card goes down.
  EXPECT_EQ(events, (std::vector<std::string>{"made 3", "clear trick, card H", "follow 3"}));
  EXPECT_TRUE(west->disabled.count(h7));
  EXPECT_TRUE(west->played());
  EXPECT_EQ(west->field, NO_CARD);
  // Played: every further command only asks the flow for the next card.
  events.clear();
  // h5 is a card West still holds, and 1 is no card button. Both are answered alike once the
  // dialog has played.
  EXPECT_FALSE(west->CardCommand(west->button_id(card_of("h5"))));
  EXPECT_FALSE(west->CardCommand(1));
  west->PlayEnteredCard();
  EXPECT_EQ(events, (std::vector<std::string>{"post 281", "post 281", "post 281"}));
  EXPECT_EQ(west->field, NO_CARD);
  EXPECT_EQ(card_enter_records().busy, 0);
}

TEST_F(CardEntryDialog, OneClickPlaysWithTheClickSetting) {
  // The flag is added to the present ones, so the other preferences keep their values.
  set_preference_flags(get_preference_flags() | PREF_SC_ALL);
  fake_entry* west = open(WEST);
  EXPECT_TRUE(west->CardCommand(west->button_id(card_of("d7"))));
  EXPECT_EQ(get_card_status(card_of("d7")), 'P');
}

TEST_F(CardEntryDialog, ASeatNotOnTurnOnlyPostsTheNextCardCommand) {
  fake_entry* north = open(NORTH);
  const int id = north->button_id(card_of("sK"));
  EXPECT_FALSE(north->CardCommand(id));
  // The card is put in the field directly, so that PlayEnteredCard() has a valid card of North's
  // and West's turn is the one thing in its way.
  north->field = card_of("sK");
  north->PlayEnteredCard();
  EXPECT_EQ(events, (std::vector<std::string>{"made 0", "post 281", "post 281"}));
  EXPECT_EQ(north->field, card_of("sK"));
  EXPECT_EQ(get_card_status(card_of("sK")), 'H');
  EXPECT_TRUE(sink.with_prefix("message_box").empty());
}

TEST_F(CardEntryDialog, RefusedCardsShowTheirMessageAndChangeNothing) {
  set_seat_kinds(SK_COMPUTER, SK_COMPUTER, SK_HUMAN, SK_EXTERN);
  fake_entry* west = open(WEST);
  // Empty field: the warning; East's ace offered as possible: not West's.
  west->PlayEnteredCard();
  // The first click enters the ace and the second tries to play it. CardCommand() returns true for
  // both, although the play is refused.
  ASSERT_TRUE(west->CardCommand(west->button_id(card_of("sA"))));
  ASSERT_TRUE(west->CardCommand(west->button_id(card_of("sA"))));
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  // rfind() with position 0 looks at the start of the string alone, so this tests for a prefix.
  EXPECT_EQ(shown[0].rfind("message_box 3 ", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find(get_text(NO_CARD_ENTERED_TEXT)), std::string::npos) << shown[0];
  EXPECT_EQ(shown[1].rfind("message_box 0 ", 0), 0u) << shown[1];
  EXPECT_NE(shown[1].find("sA is not a card of this hand."), std::string::npos) << shown[1];
  EXPECT_EQ(get_trick_pos(), 0);
  EXPECT_FALSE(west->played());
  // The busy count must drop back after a refusal too, or later openings would keep putting off
  // their deletions.
  EXPECT_EQ(card_enter_records().busy, 0);
}

TEST_F(CardEntryDialog, ARevokeShowsTheFollowSuitMessage) {
  ASSERT_TRUE(play("h2"));
  fake_entry* north = open(NORTH);
  north->field = card_of("c4");
  north->PlayEnteredCard();
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("you must follow suit"), std::string::npos) << shown[0];
  EXPECT_EQ(get_card_status(card_of("c4")), 'H');
  EXPECT_EQ(north->field, card_of("c4"));
}

TEST_F(CardEntryDialog, TheTournamentFormLeavesTheCardToTheEngine) {
  set_gmode(GM_TOURNAMENT);
  ASSERT_TRUE(play("h2"));
  fake_entry* north = open(NORTH);
  // The dialog's own check accepts any card in this form, so the refusal comes later and with a
  // different message.
  north->field = card_of("c4");  // a revoke: the core's play refuses it
  north->PlayEnteredCard();
  const std::vector<std::string> shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("message_box 4 ", 0), 0u) << shown[0];
  EXPECT_NE(shown[0].find(get_text(CARD_REFUSED_TEXT)), std::string::npos);
  EXPECT_EQ(get_card_status(card_of("c4")), 'H');
  EXPECT_FALSE(north->played());
  EXPECT_EQ(north->field, card_of("c4"));
  EXPECT_EQ(events, (std::vector<std::string>{"made 0"}));
}

TEST_F(CardEntryDialog, OpeningEnablesThePresentCardsAndEmptiesTheField) {
  fake_entry* north = open(NORTH);
  north->field = card_of("sK");
  // A whole trick, North's h3 played from the hand window meanwhile.
  for (const char* card : {"h2", "h3", "hJ", "hT"}) ASSERT_TRUE(play(card));
  // The same object is used again, so its buttons and field must be brought up to date: h3 has
  // gone, h6 is still in hand, and the old sK must not stay entered.
  EXPECT_EQ(open(NORTH), north);
  EXPECT_TRUE(north->disabled.count(north->button_id(card_of("h3"))));
  EXPECT_FALSE(north->disabled.count(north->button_id(card_of("h6"))));
  EXPECT_EQ(north->field, NO_CARD);
}

// ---- the records --------------------------------------------------------------

TEST_F(CardEntryDialog, CloseDuringACardPlayKeepsTheObjectsForTheNextOpening) {
  open(NORTH);
  open(WEST);
  {
    // While the guard lives, a card play counts as running and the dialogs may still be in use
    // further up the call stack. Closing therefore shuts the windows and leaves the objects.
    card_entry_busy_guard busy;
    card_entry_close_all(close_fake);
    EXPECT_EQ(events, (std::vector<std::string>{"made 0", "made 3", "closed 0", "closed 3"}));
    EXPECT_NE(dialog_of(NORTH), nullptr);
    EXPECT_NE(dialog_of(WEST), nullptr);
  }
  events.clear();
  // The end of the guard deletes nothing by itself. The next opening removes the waiting objects
  // before it makes its own.
  open(EAST);
  EXPECT_EQ(events, (std::vector<std::string>{"deleted 0", "deleted 3", "made 1"}));
  EXPECT_EQ(dialog_of(NORTH), nullptr);
  EXPECT_EQ(dialog_of(WEST), nullptr);
  events.clear();
  // No card play is running now, so closing and deleting happen in one go.
  card_entry_close_all(close_fake);
  EXPECT_EQ(events, (std::vector<std::string>{"closed 1", "deleted 1"}));
}

TEST_F(CardEntryDialog, ClosedDialogAwaitingDeletionGivesWayToAFreshOne) {
  fake_entry* old_west = open(WEST);
  card_entry_mark_closed(WEST);  // Cancel
  {
    card_entry_busy_guard busy;
    fake_entry* fresh = open(WEST);
    ASSERT_NE(fresh, nullptr);
    // The old object still exists at this point, so different addresses prove that a second dialog
    // was made.
    EXPECT_NE(fresh, old_west);
    EXPECT_TRUE(fresh->window_open);
  }
  events.clear();
  // Opening another seat deletes the old West dialog and must spare the fresh one in the same
  // seat's record.
  open(NORTH);
  EXPECT_EQ(events, (std::vector<std::string>{"deleted 3", "made 0"}));
  ASSERT_NE(dialog_of(WEST), nullptr);
  EXPECT_TRUE(dialog_of(WEST)->window_open);
  // Without a card play the closed dialog goes at once.
  card_entry_mark_closed(WEST);
  events.clear();
  open(WEST);
  EXPECT_EQ(events, (std::vector<std::string>{"deleted 3", "made 3"}));
}

TEST_F(CardEntryDialog, ADialogWithoutButtonsClosesAfterItsCardAndIsBuiltAnew) {
  // Dummy North is the Human: East's and South's hidden cards may be West's
  // too, 39 in all.
  set_seat_kinds(SK_HUMAN, SK_COMPUTER, SK_COMPUTER, SK_EXTERN);
  fake_entry* west = open(WEST);
  // West's own 13 cards and the 26 of the two hidden hands exceed the 28 places, so the layout
  // gives no ids at all.
  ASSERT_TRUE(west->no_buttons());
  for (int card = 0; card < 52; ++card) EXPECT_EQ(west->button_id(card), 0);
  west->field = card_of("s2");
  west->PlayEnteredCard();
  // The window closes after the table is cleared and before the flow goes on. The object stays,
  // marked for deletion, until the next opening.
  EXPECT_EQ(events, (std::vector<std::string>{"made 3", "clear trick, card H", "close 1", "follow 3"}));
  EXPECT_TRUE(card_enter_records().delete_pending[WEST]);
  events.clear();
  open(WEST);
  EXPECT_EQ(events, (std::vector<std::string>{"deleted 3", "made 3"}));
}

}  // namespace
