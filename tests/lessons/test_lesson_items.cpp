// The items of a step: deals, calls, plays, quizzes, set commands,
// conditions and the card grammars.
#include <cstdint>
#include <string>
#include <vector>

#include "core/bidsys.h"
#include "core/monitor.h"
#include "playengine/prog_play.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

// Feeds lines of the lesson language to the reader and checks the items, payloads and error
// reports that come out. The helpers wrap the lines in one section and step, and the tests then
// pick items by index and cast each payload to the type that goes with its kind. Reports gather in
// a shared sink, and check mode is state of the reader too, so tables of bad input clear the sink
// before each row. Expected numbers are stored encodings: a bid is 16 times its level plus the
// suit, a card four times its rank plus the suit.
class LessonItems : public LessonTest {
 protected:
  // Reads one step of the given item lines; the step's first item.
  lesson_step* read_step(const std::string& lines) {
    read("section 1 = A\nstep 1\n" + lines + "\n");
    return step(section(0), 0);
  }
  const set_record* set_line(const std::string& words) {
    // The payload is untyped, so the kind is checked before the cast. The check does not end the
    // test: on a wrong kind it reports the words and the cast still follows.
    lesson_item* i = item(read_step("SET " + words), 0);
    EXPECT_EQ(i->kind, IK_SET) << words;
    return static_cast<const set_record*>(i->payload);
  }
  const lesson_cond* condition(const std::string& words) {
    // The closing end-if keeps the step balanced. Without it the reader reports a different number
    // of IF and ENDIF, and a test that expects no errors would fail for the wrong reason.
    lesson_item* i = item(read_step("if " + words + "\nend-if"), 0);
    EXPECT_EQ(i->kind, IK_IF) << words;
    return static_cast<const lesson_cond*>(i->payload);
  }
  // Searches all text gathered since the sink was last cleared. A report left from an earlier read
  // can satisfy the search, so clear the sink before reading input whose error matters.
  bool has_error(const std::string& text) const { return errors().find(text) != std::string::npos; }
  template <class T>
  static const T* payload(lesson_item* i) {
    // No kind is checked here. The caller must name the type that belongs to the item's kind, or
    // the fields read are meaningless.
    return static_cast<const T*>(i->payload);
  }
  static std::vector<int> calls_of(const bids_item* b) {
    std::vector<int> out;
    for (const bid_entry* e = b->first; e; e = e->next) out.push_back(e->call);
    return out;
  }
};

// These 21 lines give nine items: the four Cards lines make one, each Bids group makes one, and
// everything from Quiz to Quizend is held inside the quiz item. The last line has no line break,
// which the test that cuts the step relies on.
const std::string BID_QUIZ_STEP =
    "Deal new\n"
    "Dealer N\n"
    "Vuln None\n"
    "Cards N S:AKQJ H:AKQ D:AKQ C:AKQ\n"
    "Cards E S:T987 H:JT9 D:JT9 C:JT9\n"
    "Cards S S:6543 H:876 D:876 C:876\n"
    "Cards W S:2 H:5432 D:5432 C:5432\n"
    "Bids new\n"
    "Bids 1H P\n"
    "TEXT \"Your bid?\"\n"
    "Quiz\n"
    "case 2H <O 100\n"
    "TEXT \"right\"\n"
    "case any-bid <F 0\n"
    "TEXT \"wrong\"\n"
    "hint\n"
    "TEXT \"think\"\n"
    "Quizend\n"
    "Bids add\n"
    "Bids P 4H P P P\n"
    "SET end";

TEST_F(LessonItems, BidQuizStep) {
  lesson_step* s = read_step(BID_QUIZ_STEP);
  EXPECT_EQ(errors(), "");
  std::vector<int> kinds;
  for (lesson_item* i = s->items; i; i = i->next) kinds.push_back(i->kind);
  EXPECT_EQ(kinds, (std::vector<int>{IK_DEAL, IK_DEALER, IK_VULN, IK_CARDS, IK_BIDS, IK_TEXT, IK_BQUIZ, IK_BIDS,
                                     IK_SET}));
  EXPECT_EQ(payload<deal_item>(item(s, 0))->mode, MODE_NEW);
  EXPECT_EQ(*payload<int32_t>(item(s, 1)), NORTH);
  EXPECT_EQ(*payload<int32_t>(item(s, 2)), 0);
  const dsp_deal* cards = payload<dsp_deal>(item(s, 3));
  for (int seat = 0; seat < 4; ++seat) {
    int n = 0;
    // Places 0 to 12 of a suit row mark the ranks from the two to the ace, and place 13 holds the
    // number of cards in that suit. The four counts of a seat must therefore add up to 13.
    for (int suit = 0; suit < 4; ++suit) n += cards->cards[seat][suit][13];
    EXPECT_EQ(n, 13) << seat;
  }
  EXPECT_EQ(cards->cards[NORTH][SPADES][RANK_ACE], 1);
  const bids_item* bids = payload<bids_item>(item(s, 4));
  EXPECT_EQ(bids->mode, MODE_NEW);
  EXPECT_EQ(bids->count, -1);
  // 1H is 16 + 2 = 18, hearts being suit 2, and a pass is 7. The later 4H is 64 + 2 = 66.
  EXPECT_EQ(calls_of(bids), (std::vector<int>{18, 7}));

  // Cases hang in one chain in the order they were written, and the hint is simply a further case
  // with its own class. The chain here is right answer, wrong answer, hint.
  const bquiz_item* quiz = payload<bquiz_item>(item(s, 6));
  EXPECT_EQ(quiz->number, 1);
  const bquiz_case* c = quiz->first;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->quiz_class, QC_OK);
  EXPECT_EQ(c->call, 34);
  EXPECT_EQ(c->valuation, 100);
  ASSERT_NE(c->next, nullptr);
  EXPECT_EQ(c->next->quiz_class, QC_WRONG);
  EXPECT_EQ(c->next->call, ANY_BID);
  EXPECT_EQ(c->next->valuation, 0);
  ASSERT_NE(c->next->next, nullptr);
  EXPECT_EQ(c->next->next->quiz_class, QC_HINT);
  const char* texts[] = {"right", "wrong", "think"};
  int n = 0;
  // Each case has its own nested item list that points back to the quiz as its owner. A text in
  // such a list has the quiz purpose, while the text before the quiz stays a plain one, so the two
  // can be told apart later.
  for (const bquiz_case* k = c; k; k = k->next, ++n) {
    ASSERT_NE(k->nested, nullptr);
    EXPECT_EQ(k->nested->owner_kind, IK_BQUIZ);
    EXPECT_EQ(k->nested->owner, quiz);
    ASSERT_NE(k->nested->items, nullptr);
    EXPECT_EQ(k->nested->items->next, nullptr);
    EXPECT_STREQ(text_of(k->nested->items)->text, texts[n]);
    EXPECT_EQ(text_of(k->nested->items)->purpose, TP_QUIZ);
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(text_of(item(s, 5))->purpose, TP_PLAIN);
  const bids_item* more = payload<bids_item>(item(s, 7));
  EXPECT_EQ(more->mode, MODE_ADD);
  EXPECT_EQ(calls_of(more), (std::vector<int>{7, 66, 7, 7, 7}));
  EXPECT_EQ(payload<set_record>(item(s, 8))->command, 14);
}

// Quizzes inside quiz cases inside quizzes: the nesting is bounded.
TEST_F(LessonItems, NestedItemListsAreBounded) {
  std::string lines;
  // Each pair opens a quiz inside the case before it and no Quizend follows, so the depth would
  // reach 3000 if the reader did not give up.
  for (int i = 0; i < 3000; ++i) lines += "Quiz\ncase 1C <O 100\n";
  read_step(lines);
  EXPECT_TRUE(has_error("items nested too deep")) << errors();

  // The limit must not catch ordinary nesting: a quiz inside a case of another quiz, both closed,
  // still reads without a report.
  sink.clear();
  read_step("Quiz\ncase 1C <O 100\nQuiz\ncase 1D <O 100\nTEXT \"inner\"\nQuizend\nQuizend");
  EXPECT_EQ(errors(), "");
}

// The step cut after each of its lines reads with at most one error line.
TEST_F(LessonItems, CutStepsReadWithOneErrorAtMost) {
  const std::string head = "section 1 = A\nstep 1\n";
  size_t at = 0;
  // The search stops at each line break and the text is cut just before it, so the 20 breaks give
  // beginnings of 1 to 20 lines. The first is only "Deal new", the last lacks only "SET end", and
  // the complete step is not among them.
  while ((at = BID_QUIZ_STEP.find('\n', at + 1)) != std::string::npos) {
    sink.clear();
    read(head + BID_QUIZ_STEP.substr(0, at));
    size_t lines = 0;
    for (char c : errors())
      if (c == '\n') ++lines;
    EXPECT_LE(lines, 2u) << BID_QUIZ_STEP.substr(0, at);  // an error is two lines: the report and the line
  }
}

TEST_F(LessonItems, CardQuizStep) {
  lesson_step* s = read_step(
      "SET Contract 4S E\n"
      "Card-Quiz\n"
      "case HK <O 100\n"
      "case any-card <F 0\n"
      "case x <F 0\n"
      "Quizend\n"
      "prep-play HK > H2\n"
      "SET AUTOCLAIM 1 1 10");
  EXPECT_EQ(errors(), "");
  const set_record* contract = payload<set_record>(item(s, 0));
  EXPECT_EQ(contract->command, 20);
  // The strain and level go into the first half, 4S being 64 + 3 = 67, and the doubling into the
  // second, where 1 is the value for a contract without X or XX. The declarer is stored apart from
  // both.
  EXPECT_EQ(contract->first.pair[0], 67);
  EXPECT_EQ(contract->first.pair[1], 1);
  EXPECT_EQ(contract->second.number, EAST);
  const pquiz_item* quiz = payload<pquiz_item>(item(s, 1));
  EXPECT_EQ(item(s, 1)->kind, IK_PQUIZ);
  EXPECT_EQ(quiz->cond_kind, 0);
  EXPECT_EQ(quiz->seat, NO_SEAT);
  const pquiz_case* c = quiz->first;
  EXPECT_EQ(c->quiz_class, QC_OK);
  // A single card is kept as a range of one, so the lowest and highest rank are both the king.
  // Patterns such as "any card" use the same fields with a special suit.
  EXPECT_EQ(c->card.suit, HEARTS);
  EXPECT_EQ(c->card.low_rank, RANK_KING);
  EXPECT_EQ(c->card.high_rank, RANK_KING);
  EXPECT_EQ(c->next->quiz_class, QC_WRONG);
  EXPECT_EQ(c->next->card.suit, ANY_CARD_SUIT);
  EXPECT_EQ(c->next->next->card.suit, ANY_CARD_SUIT);  // 'x' is any card too
  const prepared_play* play = payload<prepared_play>(item(s, 2));
  ASSERT_NE(play->alternatives, nullptr);
  EXPECT_EQ(play->alternatives->next, nullptr);
  // The part before '>' is the pattern of cards already played and the part after it is the card
  // to play. H2 is rank 0 in hearts, 4 * 0 + 2 = 2.
  EXPECT_EQ(play->alternatives->pattern.count, 1);
  EXPECT_EQ(play->alternatives->cards_played, 1);
  EXPECT_EQ(play->alternatives->pattern.entries[0].suit, HEARTS);
  EXPECT_EQ(play->alternatives->pattern.entries[0].low_rank, RANK_KING);
  EXPECT_EQ(play->alternatives->card, 2);
  const set_record* claim = payload<set_record>(item(s, 3));
  EXPECT_EQ(claim->command, 28);
  // Trick and move are folded into one position, 4 * (trick - 1) + move, so trick 1 move 1 gives
  // 1. The last number is kept unchanged.
  EXPECT_EQ(claim->first.number, 1);
  EXPECT_EQ(claim->second.number, 10);
}

TEST_F(LessonItems, ChoiceQuiz) {
  set_quiz_default(1, 1);
  lesson_step* s = read_step(
      "Choice-Quiz /CLEAR\n"
      "heading \"Which contract?\"\n"
      "case 3NT <O 100\n"
      "case 5C /NL for N <F 0\n"
      "hint\n"
      "TEXT \"count\"\n"
      "Quizend");
  EXPECT_EQ(errors(), "");
  // /CLEAR belongs to the quiz as a whole, while /NL and "for N" belong to the one choice they
  // follow. They are taken off the choice's words, so its label is still just "5C".
  const gquiz_item* q = payload<gquiz_item>(item(s, 0));
  EXPECT_EQ(q->clear, 1);
  EXPECT_EQ(q->embedded, 1);
  EXPECT_EQ(q->keep_state, 0);
  EXPECT_EQ(q->position, NO_SEAT);
  EXPECT_STREQ(q->heading->text, "Which contract?");
  const gquiz_choice* c = q->first;
  EXPECT_STREQ(c->label, "3NT");
  EXPECT_EQ(c->quiz_class, QC_OK);
  EXPECT_STREQ(c->next->label, "5C");
  EXPECT_EQ(c->next->quiz_class, QC_WRONG);
  EXPECT_EQ(c->next->nl, 1);
  EXPECT_EQ(c->next->seat, NORTH);
  EXPECT_EQ(c->next->next->quiz_class, QC_HINT);
  EXPECT_STREQ(text_of(c->next->next->nested->items)->text, "count");

  // The heading is required. Leaving it out is reported even though the case itself is complete.
  read_step("Choice-Quiz\ncase 3NT <O 100\nQuizend");
  EXPECT_TRUE(has_error("wrong syntax (0 quiz heading missing)")) << errors();
}

TEST_F(LessonItems, PlayPartAndQuizKinds) {
  lesson_step* s = read_step(
      "Level 2\n"
      "explanation\n"
      "TEXT \"bidding\"\n"
      "goal 9\n"
      "Level 3\n"
      "explanation\n"
      "TEXT \"play\"\n"
      "Trick SA S2 S3 S4\n"
      "Quiz\n"
      "case SK <O 100\n"
      "Quizend");
  EXPECT_EQ(errors(), "");
  // The goal stands between the two halves. The Level and explanation before it count for the
  // bidding, those after it for the play. Neither word makes an item of its own: Level fills a
  // field of the step and explanation only sets the purpose of the text that follows, so the goal
  // is item 1.
  EXPECT_EQ(s->bid_difficulty, 2);
  EXPECT_EQ(s->play_difficulty, 3);
  EXPECT_EQ(text_of(item(s, 0))->purpose, TP_BID_EXPLAIN);
  EXPECT_EQ(*payload<int32_t>(item(s, 1)), 9);
  EXPECT_EQ(text_of(item(s, 2))->purpose, TP_PLAY_EXPLAIN);
  const trick_item* t = payload<trick_item>(item(s, 3));
  EXPECT_EQ(t->count, 4);
  EXPECT_EQ(t->cards[0], 51);
  // The plain word Quiz gives a card quiz here, whereas after the bids in the bidding step it
  // gives a bid quiz. The kind depends on where the quiz stands, not on the word alone.
  EXPECT_EQ(item(s, 4)->kind, IK_PQUIZ);
}

TEST_F(LessonItems, ADefendersGoalKeepsItsSign) {
  lesson_step* s = read_step("goal -1");
  EXPECT_EQ(errors(), "");
  // The sign has to survive the reading, since a goal of -1 is a different goal from 1 and not a
  // missing value.
  EXPECT_EQ(*payload<int32_t>(item(s, 0)), -1);
}

TEST_F(LessonItems, BidReferences) {
  lesson_step* s = read_step(
      "Bids new\n"
      "Bids 1H <1> P\n"
      "<1> INFO TEXT \"Five hearts\"\n"
      "Auction 1C P 1H! X");
  EXPECT_EQ(errors(), "");
  // The number in angle brackets ties a bid to a later line that starts with the same number. That
  // text is hung on the bid and does not become an item, which is why the auction is item 1. The
  // second call has no reference, so nothing is attached to it.
  const bid_entry* e = payload<bids_item>(item(s, 0))->first;
  EXPECT_EQ(e->call, 18);
  EXPECT_EQ(e->annotation, 3);
  ASSERT_EQ(e->attached_kind, IK_TEXT);
  EXPECT_STREQ(static_cast<const lesson_text*>(e->attached)->text, "Five hearts");
  EXPECT_EQ(e->next->attached, nullptr);
  const auction_item* a = payload<auction_item>(item(s, 1));
  ASSERT_EQ(a->count, 4);
  EXPECT_EQ(a->calls[2], 18);
  // An exclamation mark is taken off the call and kept as annotation 1, so 1H! still has the call
  // number 18.
  EXPECT_EQ(a->annotations[2], 1);
  EXPECT_EQ(a->calls[3], 5);

  struct row {
    const char* lines;
    const char* error;
  } rows[] = {
      {"Bids new\nBids 1H <1> P\n<2> TEXT \"x\"", "bid ref no match (2 )"},
      {"Bids new\nBids 1H <1>\n<0> TEXT \"x\"", "wrong syntax (0 bid ref = 0)"},
      {"Bids new\nBids 1H <1>\n<1> SOUND x", "wrong syntax (0 unknown ref subkey)"},
      {"Bids new 1H", "wrong syntax (0 extra word)"},
      {"Bids none", "wrong syntax (0 type missing)"},
      {"Bids new\nBids 9H", "wrong syntax (0 incorrect bid)"},
      {"Auction Z", "wrong syntax (0 incorrect bid)"},
      {"if 1C", "general error (1 different number IF - ENDIF)"},
      {"lead N2", "wrong suit (4 lead ?)"},
      {"lead S", "wrong syntax (0 lead ?)"},
      {"Trick SA NT", "wrong suit (4 trick ?)"},
      {"Dealer Q", "wrong syntax (255 dealer ?)"},
      {"Cards N S:AK\nCards S S:A", "wrong value (51 card given twice)"},
      {"Cards N S:AKA", "wrong value (51 card given twice)"},
      // A letter that is no rank (the 1 of "10"), a fourteenth card, and
      // four hands that are not one deal: refused where they are read.
      {"Cards N S:AK10 H:AKQ D:AKQ C:AKQ", "wrong value (15 no rank letter)"},
      // The unknown card Y is no card of the deck: North would play 12 cards.
      {"Cards N S:AKQY H:AKQ D:AKQ C:AKQ", "wrong value (13 no rank letter) - 36 in file L-SUM.LKE line 3:\n"
                                           "Cards N S:AKQY"},
      {"Cards A K Y", "wrong value (13 no rank letter)"},
      {"Cards N S:AKQJT98765432 H:A", "wrong value (14 more than 13 cards in a hand)"},
      {"Cards N S:AKQJ H:AKQ D:AKQ C:AKQ\nCards E S:T987 H:JT9 D:JT9 C:JT9\n"
       "Cards S S:6543 H:876 D:876 C:876\nCards W S:2 H:5432 D:5432 C:543\nTEXT \"x\"",
       "wrong value (12 W holds 12 cards, not 13)"},
      {"Deal old", "wrong syntax (0 type missing)"},
      {"Category", "wrong syntax (0 category ?)"},
      {"Result = 9 extra", "wrong syntax (0 extra word after result)"},
      {"Result 9", "wrong value (0 9)"},
      {"Result = 9\nwav x", "unexpected key (0 text expected)"},
      {"Quiz\ncase 2H <O 100\ncase 3H <F\nQuizend", "wrong syntax (0 valuation missing)"},
      {"Quiz\ncase 2H <F 0\nQuizend", "general error (0 bquiz: ok case missing)"},
      // A block without its closing line: the word expected and where the
      // block began.
      {"Quiz\ncase 2H <O 100\nTEXT \"x\"", "unexpected key (0 Quizend expected for the block of line 3)"},
      {"Choice-Quiz\nheading \"h\"\ncase 3NT <O 100\nstep 2\nTEXT \"x\"",
       "unexpected key (0 Quizend expected for the block of line 3) - 102 in file L-SUM.LKE line 6"},
      {"TEXT \"a\"\noverview = X\nelem 2NT \"Balanced\"",
       "unexpected key (0 overview-end expected for the block of line 4)"},
      {"playhint /E\nTEXT \"x\"", "unexpected key (0 end-playhint expected for the block of line 3)"},
      {"end-if\nif 1C", "general error (0 end-if without if)"},
      {"Quiz\ncase 2H O 100\nQuizend", "wrong syntax (0 class missing)"},
      {"Quiz\ncase 2H <Y 100\nQuizend", "wrong syntax (0 unknown class)"},
      {"DEF L_AVG N S", "wrong def (0 L_AVG)"},
      {"DEF XX N", "wrong def (0 XX)"},
      {"prep-play HK >", "general error (0 inv to be played)"},
      {"prep-play HK > SY", "general error (0 inv to be played)"},  // a rank past the ace is no card
      {"prep-play > H2", "general error (0 missing sequence)"},
      {"prep-play HK", "general error (0 missing to be played)"},
  };
  for (const row& r : rows) {
    sink.clear();
    read_step(r.lines);
    EXPECT_TRUE(has_error(r.error)) << r.lines << "\n" << errors();
  }
  // The short hand is named at the deal's last line, not at the line after.
  sink.clear();
  read_step("Cards N S:AKQJ H:AKQ D:AKQ C:AKQ\nCards E S:T987 H:JT9 D:JT9 C:JT9\n"
            "Cards S S:6543 H:876 D:876 C:876\nCards W S:2 H:5432 D:5432 C:543\nTEXT \"x\"");
  EXPECT_TRUE(has_error("in file L-SUM.LKE line 6:\nCards W S:2 H:5432 D:5432 C:543\n")) << errors();
  // A valuation may be left out after an ok case of valuation 0.
  sink.clear();
  read_step("Quiz\ncase 2H <O 0\ncase 3H <F\nQuizend");
  EXPECT_EQ(errors(), "");
}

TEST_F(LessonItems, ItemsOfThePlay) {
  lesson_step* s = read_step(
      "Deal [Squeeze] add immediate\n"
      "Vuln NS\n"
      "lead HQ\n"
      "Category Endplay, two suits\n"
      "playhint\n"
      "wav HINT1\n"
      "TEXT \"duck\"\n"
      "Result >= 9 and Declarer = S\n"
      "TEXT \"made\"\n"
      "playhint /E\n"
      "TEXT \"nested\"\n"
      "end-playhint\n"
      "DEF L_RANGE N S 4 5 6, HP_MIN S 12\n"
      "& STOPPER W H");
  EXPECT_EQ(errors(), "");
  const deal_item* d = payload<deal_item>(item(s, 0));
  EXPECT_STREQ(d->name, "Squeeze");
  // The two words are separate bits joined into one value, so "add" and "immediate" can hold
  // together. Comparing with one of them alone would fail.
  EXPECT_EQ(d->mode, MODE_ADD | MODE_IMMEDIATE);
  EXPECT_EQ(*payload<int32_t>(item(s, 1)), 1);
  EXPECT_EQ(*payload<int32_t>(item(s, 2)), 4 * RANK_QUEEN + HEARTS);
  EXPECT_STREQ(payload<char>(item(s, 3)), "Endplay, two suits");
  // Without /E a hint takes just the sound and the text that follow and needs no closing word.
  // With /E it owns a nested item list that runs up to end-playhint.
  const playhint_item* h = payload<playhint_item>(item(s, 4));
  EXPECT_STREQ(h->sound->name, "HINT1");
  EXPECT_STREQ(h->text->text, "duck");
  const result_item* r = payload<result_item>(item(s, 5));
  EXPECT_EQ(r->comparison, CMP_AT_LEAST);
  // The bound is kept as written and the comparison is stored beside it. The text after the Result
  // line belongs to the result, so it takes no index of its own and the next hint is item 6.
  EXPECT_EQ(r->number, 9);
  ASSERT_NE(r->condition, nullptr);
  EXPECT_EQ(r->condition->kind, 10);
  EXPECT_EQ(r->condition->operand.value, SOUTH);
  EXPECT_STREQ(r->text->text, "made");
  const playhint_item* e = payload<playhint_item>(item(s, 6));
  ASSERT_NE(e->nested, nullptr);
  EXPECT_EQ(e->nested->owner_kind, IK_PLAYHINT);
  EXPECT_STREQ(text_of(e->nested->items)->text, "nested");
  // A comma and a line that starts with '&' both add to the same chain, so three definitions make
  // one item. After the seat, the remaining words fill the values in order: spades, 4, 5 and 6 for
  // the first, so the last of them is at index 3. A value that is not given can be 0, as for
  // HP_MIN.
  const def_entry* def = payload<def_entry>(item(s, 7));
  EXPECT_EQ(def->kind, DEF_L_RANGE);
  EXPECT_EQ(def->seat, NORTH);
  EXPECT_EQ(def->values[0], SPADES);
  EXPECT_EQ(def->values[3], 6);
  EXPECT_EQ(def->next->kind, DEF_HP_MIN);
  EXPECT_EQ(def->next->values[0], 12);
  EXPECT_EQ(def->next->values[1], 0);
  EXPECT_EQ(def->next->next->kind, DEF_STOPPER);
  EXPECT_EQ(def->next->next->values[0], HEARTS);
  EXPECT_EQ(def->next->next->values[1], 16);
}

TEST_F(LessonItems, SetCommands) {
  const set_record* r = set_line("HIGH 1S SN2 OFF");
  EXPECT_EQ(r->command, 42);
  // The record has four places, two in each pair, filled in the order of the words. OFF fills the
  // third with 0. Five bids do not fit, and the fifth is refused with the number 4.
  EXPECT_EQ(r->first.pair[0], 19);
  EXPECT_EQ(r->first.pair[1], -5);
  EXPECT_EQ(r->second.pair[0], 0);
  EXPECT_EQ(r->second.pair[1], 0);
  set_line("HIGH 1S 1H 1D 1C 2C");
  EXPECT_TRUE(has_error("wrong syntax (4 too many high set bids)"));

  EXPECT_STREQ(set_line("OPEN a:b=c")->first.text, "a:b=c");
  EXPECT_EQ(set_line("finish /u")->first.flag, 1);
  EXPECT_EQ(set_line("finish")->first.flag, 0);

  r = set_line("Contract 4S XX W");
  EXPECT_EQ(r->first.pair[0], 67);
  // A redoubled contract stores 4 in this place, where the undoubled one of the card quiz step
  // stores 1.
  EXPECT_EQ(r->first.pair[1], 4);
  EXPECT_EQ(r->second.number, WEST);
  for (const char* bad : {"Contract P S", "Contract 1Z S", "Contract 8C S"}) {
    sink.clear();
    set_line(bad);
    EXPECT_TRUE(has_error("wrong syntax (0 bid expected)")) << bad;
  }

  r = set_line("Cards SA S HK N");
  // An exchange without a condition is command 7, and the same words followed by "if" give command
  // 8. Both point to the same type of record.
  EXPECT_EQ(r->command, 7);
  const cond_card_exchange* x = static_cast<const cond_card_exchange*>(r->first.pointer);
  EXPECT_EQ(x->card1, 51);
  EXPECT_EQ(x->seat1, SOUTH);
  EXPECT_EQ(x->card2, 46);
  EXPECT_EQ(x->seat2, NORTH);
  sink.clear();
  r = set_line("Cards SA S");
  EXPECT_TRUE(has_error("two cards expected"));
  // The record still exists after the error. The seat of the second card is then 255, which is no
  // seat, so the incomplete exchange can be recognised.
  EXPECT_EQ(static_cast<const cond_card_exchange*>(r->first.pointer)->seat2, 255);
  sink.clear();
  r = set_line("Cards SA S HK N if card-sequence S2-5 x");
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(r->command, 8);
  x = static_cast<const cond_card_exchange*>(r->first.pointer);
  // The kind says what the untyped condition pointer refers to: 2 is a card pattern and 1 a play
  // state. Check it before the cast. In the pattern S2-5 the two is rank 0 and the five rank 3.
  EXPECT_EQ(x->kind, 2);
  const card_pattern* seq = static_cast<const card_pattern*>(x->condition);
  ASSERT_EQ(seq->count, 2);
  EXPECT_EQ(seq->entries[0].suit, SPADES);
  EXPECT_EQ(seq->entries[0].low_rank, 0);
  EXPECT_EQ(seq->entries[0].high_rank, 3);
  EXPECT_EQ(seq->entries[1].suit, NOTRUMP);
  r = set_line("Cards SA S HK N if play-state P: SA|SK T: #HS1");
  x = static_cast<const cond_card_exchange*>(r->first.pointer);
  EXPECT_EQ(x->kind, 1);
  const play_cond* pc = static_cast<const play_cond*>(x->condition);
  // P: fills the list of played cards and T: that of the table. A part that is not written, here
  // the hand, stays null.
  ASSERT_NE(pc->played, nullptr);
  EXPECT_EQ(pc->played[0][1], 47);
  EXPECT_EQ(pc->table[0][0], 162);
  EXPECT_EQ(pc->hand, nullptr);

  // This position counts from 0, one less than for autoclaim: trick 3 move 2 is 4 * 2 + 1 = 9.
  // Without a move the first is meant, giving 8, and without any number the value is 99.
  EXPECT_EQ(set_line("BOX KEEP-OPEN 3 2")->first.number, 9);
  EXPECT_EQ(set_line("BOX KEEP-OPEN 3")->first.number, 8);
  EXPECT_EQ(set_line("BOX KEEP-OPEN")->first.number, 99);
  EXPECT_EQ(set_line("BOX POS E")->first.number, EAST);
  sink.clear();
  set_line("BOX POS Q");
  EXPECT_TRUE(has_error("unknown Box command"));

  r = set_line("role Computer E");
  EXPECT_EQ(r->command, 5);
  EXPECT_EQ(r->first.number, EAST);
  EXPECT_EQ(set_line("role Human S")->command, 4);
  sink.clear();
  set_line("role Robot S");
  EXPECT_TRUE(has_error("role ?"));

  // The short and the long word for visible give the same code. Seats run from north as 0
  // clockwise to west as 3, and FOLLOWING only sets the flag.
  struct view {
    const char* words;
    int code, seat, following;
  } views[] = {{"vis N", 1, 0, 0},           {"VISIBLE W", 1, 3, 0},
               {"inv FOLLOWING E", 2, 1, 1}, {"optional S", 3, 2, 0}};
  for (const view& v : views) {
    r = set_line(v.words);
    EXPECT_EQ(r->command, v.code) << v.words;
    EXPECT_EQ(r->first.number, v.seat) << v.words;
    EXPECT_EQ(r->second.flag, v.following) << v.words;
  }
  sink.clear();
  read_step("SET");
  EXPECT_TRUE(has_error("wrong syntax (255 player ?)")) << errors();
  sink.clear();
  set_line("sideways N");
  EXPECT_TRUE(has_error("unknown command"));

  struct number_row {
    const char* words;
    int code, value;
  } numbers[] = {{"ALLOW-CLAIM 2", 27, 2}, {"START-RESULT-CHECK 9", 30, 9}, {"Level 3", 41, 3},
                 {"TOP-TRICKS 5", 40, 5},  {"MODE M", 25, 2},               {"Scoring T", 26, 1},
                 {"AUTOOPEN 2 3", 29, 7},  {"CHAPTER-DIVISION 2", 18, 2},    {"DISPLAY-BAP 1", 21, 1},
                 {"clear", 10, 0},         {"START", 11, 0},                {"continue", 15, 0}};
  for (const number_row& n : numbers) {
    sink.clear();
    r = set_line(n.words);
    EXPECT_EQ(errors(), "") << n.words;
    EXPECT_EQ(r->command, n.code) << n.words;
    // Which member holds the number depends on the command, so a row added to the table needs its
    // code here if it does not use the plain number. AUTOOPEN 2 3, for instance, is stored there
    // as 4 * 1 + 3 = 7.
    const int value = (n.code == 41 || n.code == 40 || n.code == 18) ? r->first.pair[0]
                      : n.code == 21                                 ? r->first.flag
                                                                     : r->first.number;
    EXPECT_EQ(value, n.value) << n.words;
  }
  for (const char* bad : {"ALLOW-CLAIM 0", "AUTOCLAIM 0 1 1", "Level 0", "TOP-TRICKS -1", "Scoring Q"}) {
    sink.clear();
    set_line(bad);
    EXPECT_TRUE(has_error("wrong syntax")) << bad;
  }

  // Check mode warns of a position outside the deal; the reading goes on.
  set_lesson_check_mode();
  sink.clear();
  // Thirteen tricks of four cards end at position 52. Trick 14 gives 4 * 13 + 1 = 53, which is
  // reported and stored all the same.
  EXPECT_EQ(set_line("AUTOCLAIM 14 1 10")->first.number, 53);
  EXPECT_TRUE(has_error("autoclaim position ? (trick 14 move 1)")) << errors();
  set_line("BOX KEEP-OPEN 2 5");
  EXPECT_TRUE(has_error("box keep open position ? (trick 2 move 5)")) << errors();
  EXPECT_FALSE(is_lesson_reading_stopped());
}

// Numbers of up to ten digits: trick and move held to 16 bits before the
// position is worked out, a result bound moved within 32 bits.
TEST_F(LessonItems, LongNumbersStayInRange) {
  // A trick number cut to 32767 gives at most 4 * 32766 + 1 = 131065 with move 1, far inside 32
  // bits. Multiplying the number as written would overflow.
  struct row {
    const char* words;
    int first, second;
  } rows[] = {
      {"AUTOCLAIM 2147483647 1 10", 4 * (INT16_MAX - 1) + 1, 10},
      {"AUTOCLAIM 2 2147483647 10", 4 + INT16_MAX, 10},
      {"AUTOCLAIM 1 1 99999999999", 1, INT32_MAX},
      {"AUTOOPEN 999999999999 3", 4 * (INT16_MAX - 1) + 3, 0},
      {"AUTOOPEN 1 -2147483648", 4 * 0 + INT16_MIN, 0},
      {"BOX KEEP-OPEN 2147483647 2", 4 * (INT16_MAX - 1) + 1, 0},
      {"BOX KEEP-OPEN 1 -99999999999", INT16_MIN - 1, 0},
  };
  for (const row& r : rows) {
    const set_record* s = set_line(r.words);
    EXPECT_EQ(s->first.number, r.first) << r.words;
    // A 0 in the last column means that the row has no second number to compare.
    if (r.second) {
      EXPECT_EQ(s->second.number, r.second) << r.words;
    }
  }
  // An inclusive bound is stored moved by one, so the largest and the smallest number have nowhere
  // to go. They stay where they are instead of wrapping round to the other sign.
  EXPECT_EQ(condition("result <= 2147483647")->operand.value, INT32_MAX);
  EXPECT_EQ(condition("result >= -2147483648")->operand.value, INT32_MIN);
  EXPECT_EQ(condition("result = 99999999999")->operand.value, INT32_MAX);
}

TEST_F(LessonItems, SwitchCommandReadsContinuationLines) {
  // The convention must be known before the line is read, because the command stores its number
  // and not its name.
  add_switch_conv("X");
  lesson_step* s = read_step("SET switch X : bid = 1C\n> or bid = 1D and bid != 2D\nTEXT \"next item\"");
  EXPECT_EQ(errors(), "");
  const set_record* r = payload<set_record>(item(s, 0));
  EXPECT_EQ(r->command, 6);
  EXPECT_GE(r->first.number, 0);
  // "or" starts a new alternative and "and" adds a condition to the current one. The line
  // therefore reads as 1C, or else 1D together with not 2D: the first alternative has one
  // condition and the second has two.
  const cond_alternative* a = static_cast<const cond_alternative*>(r->second.pointer);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->first->condition->kind, 1);
  EXPECT_EQ(a->first->condition->operand.value, 16);
  EXPECT_EQ(a->first->next, nullptr);
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->next->first->condition->operand.value, 17);
  EXPECT_EQ(a->next->first->next->condition->kind, 2);
  EXPECT_EQ(a->next->next, nullptr);
  // Looking for further '>' lines must not use up the line that ends the search, so the text is
  // still read as an item.
  EXPECT_EQ(item(s, 1)->kind, IK_TEXT);
}

TEST_F(LessonItems, Conditions) {
  // Inclusive comparisons are turned into strict ones. "Result >= 9" becomes greater than 8, kind
  // 19, and "Result <= 9" becomes less than 10, kind 18, the same kind as "Result < 9" with 9. A
  // card with a seat shares one number, the card in the low byte and the seat above it: 51 + 2 *
  // 256 = 563 for the spade ace with south.
  struct row {
    const char* words;
    int kind, value;
  } rows[] = {
      {"Result >= 9", 19, 8}, {"Result <= 9", 18, 10}, {"Result = 9", 17, 9},    {"Result < 9", 18, 9},
      {"1NT", 1, 20},         {"bid != 2H", 2, 34},    {"Contract = 4S", 9, 67}, {"Declarer = W", 10, 3},
      {"REIHENFOLGE = ZUFALL", 24, 0},                 {"REIHENFOLGE != ZUFALL", 25, 0},
      {"HAVE-FAILED", 20, 0}, {"card SA = S", 12, 51 | (2 << 8)},           {"ok-card = HK", 11, 46},
      {"ABWURFSIGNAL = LAVINTHAL", 32, 1},             {"MARKIERUNG != HOCH", 27, 1},
      {"GEBOT-GESCHEHEN = 1C", 3, 16},                 {"CODELIB = FMX", 40, 2},
  };
  for (const row& r : rows) {
    sink.clear();
    const lesson_cond* c = condition(r.words);
    EXPECT_EQ(errors(), "") << r.words;
    EXPECT_EQ(c->kind, r.kind) << r.words;
    // Rows with 0 check the kind alone, so a wrong operand there would go unnoticed.
    if (r.value) {
      EXPECT_EQ(c->operand.value, r.value) << r.words;
    }
  }
  const lesson_cond* c = condition("card-sequence != H2 S[3-5]");
  EXPECT_EQ(c->kind, 14);
  EXPECT_EQ(c->operand.sequence->count, 2);

  struct error_row {
    const char* words;
    const char* error;
  } errors_rows[] = {
      {"Result 9", "wrong syntax (0 no comparison)"},
      {"REIHENFOLGE = GLEICH", "wrong syntax (0 ZUFALL erwartet)"},
      {"convention Stayman", "wrong syntax (0 unknown convention)"},
      {"bid < 1C", "wrong syntax (0 = or != needed)"},
      {"9C", "wrong syntax (0 invalid condition bid in if)"},
  };
  for (const error_row& r : errors_rows) {
    sink.clear();
    condition(r.words);
    EXPECT_TRUE(has_error(r.error)) << r.words << "\n" << errors();
  }
  // The older form of the bid condition is a warning in check mode.
  sink.clear();
  set_lesson_check_mode();
  c = condition("1NT");
  EXPECT_EQ(c->operand.value, 20);
  EXPECT_TRUE(has_error("obsolete syntax in if (direct bid) in file L-SUM.LKE line 3:\nif 1NT\n")) << errors();
  EXPECT_FALSE(is_lesson_reading_stopped());
}

TEST_F(LessonItems, CardPatterns) {
  // Ranks count from the two as 0 to the ace as 12, so the five is 3 and the nine is 7. Two ranks
  // in a row mean a range and not two cards: H29, H2-9 and H[29] are the same pattern. Suit 4
  // stands for no particular suit, with all ranks for "x" and the ace alone for "NA".
  struct row {
    const char* word;
    int suit, low, high;
  } rows[] = {{"H5", 2, 3, 3},    {"H2-9", 2, 0, 7}, {"H29", 2, 0, 7}, {"H[2-9]", 2, 0, 7},
              {"H[29]", 2, 0, 7}, {"x", 4, 0, 12},   {"NA", 4, 12, 12}};
  for (const row& r : rows) {
    card_pattern_entry p;
    EXPECT_TRUE(scan_card_pattern(r.word, &p)) << r.word;
    EXPECT_EQ(p.suit, r.suit) << r.word;
    EXPECT_EQ(p.low_rank, r.low) << r.word;
    EXPECT_EQ(p.high_rank, r.high) << r.word;
  }
  // The number shows what was refused, but not in one way. For a bad suit it is the character's
  // code, 90 for Z. For a bad rank it is the place in the word counted from 0, so Z is at 1 in
  // "HZ" and at 3 in "H2-Z".
  struct bad_row {
    const char* word;
    const char* error;
  } bad[] = {
      {"H5-5", "general error (0 right val must be higher)"},
      {"H[2-9", "wrong syntax (0 expecting ']')"},
      {"H[2", "wrong syntax (0 expecting ']')"},
      {"xy", "wrong syntax (120 xy)"},
      {"ZA", "wrong suit (90 card range suit)"},
      {"PA", "wrong suit (80 card range suit)"},
      {"HZ", "wrong value (1 card range v1)"},
      {"H2-Z", "wrong value (3 card range v2)"},
  };
  for (const bad_row& b : bad) {
    sink.clear();
    // The stop is kept apart from the error text, so each row resets both and starts as if nothing
    // had been reported.
    clear_lesson_reading_stop();
    card_pattern_entry p;
    EXPECT_FALSE(scan_card_pattern(b.word, &p)) << b.word;
    // A refused word leaves suit 255 in the entry, which no valid pattern has.
    EXPECT_EQ(p.suit, 255) << b.word;
    EXPECT_TRUE(has_error(b.error)) << b.word << "\n" << errors();
  }
  clear_lesson_reading_stop();
  sink.clear();
  card_pattern_entry p;
  EXPECT_FALSE(scan_card_pattern(std::string(70, 'H').c_str(), &p));
  EXPECT_TRUE(has_error("word too long"));

  clear_lesson_reading_stop();
  sink.clear();
  std::string many;
  for (int i = 0; i < 60; ++i) many += "H2 ";
  // A sequence has room for 52 patterns, one for each card of the deck. The other eight are
  // reported and dropped, and the list is returned with what fits.
  EXPECT_EQ(scan_card_sequence(many.c_str())->count, 52);
  EXPECT_TRUE(has_error("too many patterns"));
}

TEST_F(LessonItems, CardConditionLists) {
  const char* text = "SA|SK & #HS1 H:";
  size_t at = 0;
  // '&' parts the groups and '|' the alternatives inside one. A group ends with 999 and the list
  // with a null pointer. The element #HS1 becomes 162, above the card numbers 0 to 51, so both
  // sorts can stand in one group.
  const int16_t* const* list = scan_prog_play_list(text, &at);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::vector<int16_t>(list[0], list[0] + 3), (std::vector<int16_t>{51, 47, 999}));
  EXPECT_EQ(std::vector<int16_t>(list[1], list[1] + 2), (std::vector<int16_t>{162, 999}));
  EXPECT_EQ(list[2], nullptr);
  // The position is moved past the list and the space after it to the next key, so the caller can
  // go on reading from there.
  EXPECT_EQ(text[at], 'H');
  EXPECT_EQ(errors(), "");

  // Most of these numbers are the code of the character that was refused: 78 is N, 90 is Z, 81 is
  // Q and 120 is x.
  struct row {
    const char* text;
    const char* error;
  } rows[] = {
      {"", "general error (0 no cond cards given)"},
      {"N2", "wrong suit (78 card list suit)"},
      {"#NS1", "wrong suit (78 card number suit)"},
      {"SZ", "wrong value (90 card list rank)"},
      {"#SQ1", "wrong player (81 card number player)"},
      {"#SSx", "wrong value (120 card number digit)"},
  };
  for (const row& r : rows) {
    sink.clear();
    clear_lesson_reading_stop();
    size_t pos = 0;
    scan_prog_play_list(r.text, &pos);
    EXPECT_TRUE(has_error(r.error)) << r.text << "\n" << errors();
  }
  // Too many groups or alternatives are refused, not written past an array.
  std::string groups, alternatives;
  for (int i = 0; i < 60; ++i) {
    groups += "SA & ";
    alternatives += "SA|";
  }
  for (const std::string& t : {groups, alternatives}) {
    sink.clear();
    clear_lesson_reading_stop();
    size_t pos = 0;
    scan_prog_play_list(t.c_str(), &pos);
    EXPECT_TRUE(has_error("too many")) << errors();
  }
}

TEST_F(LessonItems, ProgrammedAndLoadedPlays) {
  lesson_step* s = read_step(
      "prog-play SA SK +50 F3 P: HA & #HS1 T: D2\n"
      "prog-play C2 -20 L\n"
      "load-play /ST 3 SA SK SQ SJ ST\n"
      "load-play H2 +4\n"
      "load-play D2");
  EXPECT_EQ(errors(), "");
  // The five lines make two items. A second prog-play line becomes an alternative of the first,
  // and the load-play lines are joined into one list, which is item 1.
  const prog_play* p = payload<prog_play>(item(s, 0));
  // The cards to play end with 255, unlike the condition lists, which end with 999. A reader of
  // one must not look for the end mark of the other.
  EXPECT_EQ(std::vector<uint16_t>(p->cards, p->cards + 3), (std::vector<uint16_t>{51, 47, 255}));
  EXPECT_EQ(p->weight, 50);
  EXPECT_EQ(p->kind, 2);
  EXPECT_EQ(p->position, 3);
  ASSERT_NE(p->condition.played, nullptr);
  EXPECT_EQ(p->condition.played[0][0], 50);
  EXPECT_EQ(p->condition.played[1][0], 162);
  EXPECT_EQ(p->condition.table[0][0], 1);
  ASSERT_NE(p->alternative, nullptr);
  EXPECT_EQ(p->alternative->weight, -20);
  EXPECT_EQ(p->alternative->kind, 1);
  EXPECT_EQ(p->alternative->cards[0], 0);
  // A line of five cards reads four; the next lines go on.
  const loadplay_item* l = payload<loadplay_item>(item(s, 1));
  EXPECT_EQ(l->start, 3);
  // Four cards come from the first line and one from each of the next two, 4 + 1 + 1 = 6. The
  // change of +4 stays although the last line gives none.
  EXPECT_EQ(l->count, 6);
  EXPECT_EQ(l->cards[3], 4 * RANK_JACK + SPADES);
  EXPECT_EQ(l->cards[4], HEARTS);
  EXPECT_EQ(l->change, 4);
  EXPECT_EQ(l->cards[5], DIAMONDS);

  struct row {
    const char* lines;
    const char* error;
  } rows[] = {
      {"prog-play SA", "general error (0 change 0)"},
      {"prog-play +5", "general error (0 no to play cards given)"},
      {"prog-play N2 +5", "wrong suit (4 N2)"},
      {"prog-play SA +5 Q", "wrong syntax (6 unexpexted)"},
      {"prog-play SA ?", "wrong syntax (3 unexpexted)"},
      {"load-play /ST x", "wrong syntax (0 missing start number)"},
      {"load-play SZ", "wrong value (255 card)"},
  };
  for (const row& r : rows) {
    sink.clear();
    read_step(r.lines);
    EXPECT_TRUE(has_error(r.error)) << r.lines << "\n" << errors();
  }
  std::string many;
  // Thirteen lines of four fill the 52 places, so the fourteenth has to be refused.
  for (int i = 0; i < 14; ++i) many += "load-play SA SK SQ SJ\n";
  sink.clear();
  read_step(many);
  EXPECT_TRUE(has_error("general error (52 too many cards)")) << errors();
}

TEST_F(LessonItems, Overview) {
  read("section 1 = A\nsection 2 = B\n"
       "step 4\n"
       "overview = Openings\n"
       "heading = \"Opening bids\"\n"
       "elem \"1^C\" \"Twelve points\"\n"
       "elem 2NT \"Balanced\"\n"
       "overview-end\n"
       "overview [T1] : Named\n"
       "overview-end");
  EXPECT_EQ(errors(), "");
  lesson_step* s = step(section(0)->first_child, 0);
  const overview_item* o = payload<overview_item>(item(s, 0));
  // Without a name in brackets the key is made from the place in the lesson: first section, its
  // first subsection, step 4. A name in brackets replaces it, as T1 does below.
  EXPECT_STREQ(o->key, "Tab.1.1.4");
  EXPECT_STREQ(o->title, "Openings");
  EXPECT_STREQ(o->heading->text, "Opening bids");
  EXPECT_EQ(o->heading->purpose, TP_OVERVIEW);
  // The '^' is replaced by a pair of format codes around the letter after it. A label without the
  // mark is kept as it is.
  EXPECT_STREQ(o->first->label, "1\\fuC\\fn");
  EXPECT_STREQ(o->first->text->text, "Twelve points");
  EXPECT_STREQ(o->first->next->label, "2NT");
  EXPECT_STREQ(o->first->next->text->text, "Balanced");
  const overview_item* named = payload<overview_item>(item(s, 1));
  EXPECT_STREQ(named->key, "T1");
  EXPECT_STREQ(named->title, "Named");
  EXPECT_EQ(named->first, nullptr);

  read_step("overview x\nheading =\n");
  EXPECT_TRUE(has_error("wrong syntax (0 text missing)")) << errors();
  sink.clear();
  read_step("overview x\nelem a \"b\"\nTEXT \"c\"");
  EXPECT_TRUE(has_error("unexpected key (0 overview-end expected for the block of line 3)")) << errors();
}

TEST_F(LessonItems, ShowPlay) {
  // The missing trick winner further down is a warning of check mode, so the mode must be on
  // before the step is read.
  set_lesson_check_mode();
  lesson_step* s = read_step(
      "showplay new SET SA N HK E HIGH D2 ; S/3 SQ- HA/2\n"
      "& W D3 D4 D5 D6 SCORE-TRICKS= 9\n"
      "showplay 3 2 E S%H+\n"
      "showplay DEALING /4 SA N SK S ; W\n"
      "showplay Bids 1H P!\n"
      "showplay clear\n"
      "showplay load-play SA SK");
  lesson_step* st = s;
  const showplay_item* n = payload<showplay_item>(item(st, 0));
  EXPECT_EQ(n->form, 0);
  EXPECT_EQ(n->seat, SOUTH);
  EXPECT_EQ(n->steps, 3);
  EXPECT_EQ(n->score_tricks, 9);
  // Each entry holds the card in the low byte and the seat in the high one: HK for east is 46 +
  // 256 = 302. HIGH takes the seat's place as 10, and 65535 ends the list.
  EXPECT_EQ(std::vector<uint16_t>(n->card_list, n->card_list + 4),
            (std::vector<uint16_t>{51 | (0 << 8), 46 | (1 << 8), 1 | (10 << 8), 65535}));
  // SQ-, HA/2, the seat W and four diamonds make seven entries. The words before ';' and the
  // SCORE-TRICKS pair are stored elsewhere and do not count. '-' sets the flag, "/2" the count,
  // and a seat is marked by flag 10.
  ASSERT_EQ(n->entry_count, 7);
  const showplay_entry* e = static_cast<const showplay_entry*>(n->entries);
  EXPECT_EQ(e[0].value, 4 * RANK_QUEEN + SPADES);
  EXPECT_EQ(e[0].flag, 1);
  EXPECT_EQ(e[1].count, 2);
  EXPECT_EQ(e[2].value, WEST);
  EXPECT_EQ(e[2].flag, 10);
  // Four cards after a seat entry: check mode warns, and reading goes on.
  EXPECT_TRUE(has_error("no trick winner (at 0 0) in file L-SUM.LKE line 4:\n& W D3 D4 D5 D6")) << errors();
  EXPECT_FALSE(is_lesson_reading_stopped());

  const showplay_item* t = payload<showplay_item>(item(st, 1));
  // Trick and move are stored counting from 0, so "3 2" gives 2 and 1.
  EXPECT_EQ(t->form, 2);
  EXPECT_EQ(t->move, 1);
  EXPECT_EQ(t->seat, EAST);
  EXPECT_EQ(t->steps, 0);
  // Rank place 14 lies beyond the ace at 12, so the value 4 * 14 + 3 = 59 cannot be mistaken for a
  // card.
  EXPECT_EQ(static_cast<const showplay_entry*>(t->entries)[0].value, 4 * 14 + SPADES);
  const showplay_item* d = payload<showplay_item>(item(st, 2));
  EXPECT_EQ(d->form, SHOWPLAY_DEALING);
  // The number after the slash is stored as written and is not the length of the list, which here
  // holds two cards before its end mark.
  EXPECT_EQ(d->count, 4);
  EXPECT_EQ(d->seat, WEST);
  EXPECT_EQ(d->card_list[1], 47 | (2 << 8));
  EXPECT_EQ(d->card_list[2], 65535);
  const showplay_item* b = payload<showplay_item>(item(st, 3));
  EXPECT_EQ(b->form, SHOWPLAY_BIDS);
  EXPECT_EQ(b->entry_count, 2);
  EXPECT_EQ(static_cast<const showplay_entry*>(b->entries)[1].flag, 1);
  EXPECT_EQ(payload<showplay_item>(item(st, 4))->form, SHOWPLAY_CLEAR);
  const showplay_item* lp = payload<showplay_item>(item(st, 5));
  EXPECT_EQ(lp->form, SHOWPLAY_LOADPLAY);
  // This form puts a load-play record where the others keep their entries, so the form must be
  // checked before the pointer is cast.
  EXPECT_EQ(static_cast<const loadplay_item*>(lp->entries)->count, 2);

  // The limits are 13 tricks and 4 moves, so 14 and 5 are the first numbers refused. A trick score
  // of 0 is refused as well.
  struct row {
    const char* line;
    const char* error;
  } rows[] = {
      {"showplay 14 1 S", "wrong syntax (14 trick_no)"},
      {"showplay 2 5 S", "wrong syntax (5 move)"},
      {"showplay sideways", "wrong syntax (0 trick_no ?" "?)"},
      {"showplay 1 1", "wrong syntax (0 no play ?)"},
      {"showplay 1 1 Q", "wrong player (0 Q)"},
      {"showplay 1 1 S NA", "wrong value (4 card(s))"},
      {"showplay 1 1 S SZ", "wrong value (15 card(v))"},
      {"showplay 1 1 S SCORE-TRICKS= 0", "wrong syntax (0 score_tricks)"},
      {"showplay DEALING SA Q", "wrong player (0 Q)"},
      {"showplay Bids 9H", "wrong syntax (0 incorrect bid in showplay)"},
  };
  for (const row& r : rows) {
    sink.clear();
    read_step(r.line);
    EXPECT_TRUE(has_error(r.error)) << r.line << "\n" << errors();
  }
}

}  // namespace
