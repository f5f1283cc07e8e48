// Building blocks and bid notifications.
#include <string>

#include "core/auction.h"
#include "core/config.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_scan.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

// Checks how $name references in lesson texts are replaced and how the tables behind them are
// filled: from the text-block file, from dollar lines in the script, from SET lines of a step, or
// by direct calls. Names that begin with Notif- go to a table of their own, which is searched by
// the auction. A new reading empties these tables, so blocks added by hand must come after any
// read. Error texts collect in the sink, and the tests clear it before each stage that compares
// them whole.
class LessonBlocks : public LessonTest {
 protected:
  // The lesson-wide expansion of a text.
  std::string expand(const std::string& text) {
    char out[512];
    EXPECT_TRUE(expand_building_blocks(out, sizeof out, text.c_str()));
    return out;
  }
  // Gives null for a missing block, which EXPECT_STREQ reports as a mismatch instead of crashing.
  const char* block_text(int index) {
    const building_block* b = get_building_block(index);
    return b ? b->text : nullptr;
  }
  void calls(std::initializer_list<int> codes) {
    // A call code holds the level in the upper bits and the strain in the lower four: 18 is level
    // 1, strain 2, and 7 is level 0, strain 7, the pass.
    for (int c : codes) ASSERT_TRUE(make_call(c >> 4, c & 15, 0)) << c;
  }
};

constexpr int C1 = 16, D1 = 17, H1 = 18, PASS = 7;

TEST_F(LessonBlocks, TextBlockFileDefinesBlocks) {
  // The file has to be there before read(), which takes it in along with the script.
  write("L-SUM.BBE",
        "$Intro \"Hello\n"
        "\"world\"\n"
        "$A \"too short\"\n"
        "$Outro: \"Bye\"\n"
        "$" + std::string(81, 'n') + " \"too long\"\n"
        "$Last \"last\"\n");
  read("section 1 = A\n");
  // Two of the five entries are refused, one with a name of 1 character and one with 81. They take
  // no index, so Outro is block 1 and Last is block 2.
  EXPECT_EQ(get_lesson_block_count(), 3);
  EXPECT_STREQ(get_building_block(0)->name, "Intro");
  EXPECT_STREQ(block_text(0), "Hello\nworld");
  EXPECT_STREQ(get_building_block(1)->name, "Outro");
  EXPECT_STREQ(block_text(2), "last");
  EXPECT_NE(errors().find("wrong syntax (0 name too short)"), std::string::npos) << errors();
  EXPECT_NE(errors().find("wrong syntax (0 name too long)"), std::string::npos) << errors();
  // Each named at its own line, though the text read on to the next.
  EXPECT_NE(errors().find("in file L-SUM.BBE line 3:\n$A \"too short\"\n"), std::string::npos) << errors();
  EXPECT_NE(errors().find("in file L-SUM.BBE line 5:\n$nnn"), std::string::npos) << errors();
  EXPECT_STREQ(section(0)->caption, "A");  // the script is read all the same

  // Any other line ends the text-block file, with an error, and the script
  // is still read.
  sink.clear();
  write("L-SUM.BBE", "$Intro \"Hello\"\nsection 1 = X\n$Late \"never\"\n");
  read("section 1 = A\n");
  EXPECT_NE(errors().find("unexpected key (0 ) - 100 in file L-SUM.BBE line 2"), std::string::npos) << errors();
  // Only the entry before the bad line counts: $Late is not reached, and the three blocks of the
  // first reading are gone.
  EXPECT_EQ(get_lesson_block_count(), 1);
  EXPECT_STREQ(section(0)->caption, "A");
}

TEST_F(LessonBlocks, ScriptDollarLinesDefineBlocks) {
  read("section 1 = A\n"
       "$Tip \"a tip\"\n"
       "$Tip2 \"another\"\n"
       "step 1\n");
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(get_lesson_block_count(), 2);
  EXPECT_STREQ(block_text(1), "another");
  // The dollar lines stand between section and step and must not keep the step from joining its
  // section.
  EXPECT_NE(step(section(0), 0), nullptr);
}

TEST_F(LessonBlocks, Replacement) {
  add_building_block("Intro", "Hello");
  add_building_block("Suit-H", "Herz-Farbe");
  add_building_block("Suit", "suit");
  // A second block of the same name does not replace the first: $Intro still gives Hello.
  add_building_block("Intro", "second of the name");
  // A comma, colon, full stop or blank ends a name, but a dollar sign does not, so $Intro$Intro is
  // looked up as one name. An unknown reference is dropped from the text and reported.
  struct row {
    const char* text;
    const char* result;
    const char* message;
  } rows[] = {
      {"20$$", "20$", nullptr},
      {"$Intro, all", "Hello, all", nullptr},
      {"$nothere.", ".", "building block <nothere> not found\n"},
      {"$ x", " x", "building block <> not found\n"},
      {"a$", "a", "building block <> not found\n"},
      {"$Intro$Intro", "", "building block <Intro$Intro> not found\n"},
      {"$Suit%H", "suit", nullptr},
      {"%Coeur", "Coeur", nullptr},
      {"$Intro:x", "Hello:x", nullptr},
  };
  for (const row& r : rows) {
    sink.clear();
    EXPECT_EQ(expand(r.text), r.result) << r.text;
    EXPECT_EQ(errors(), r.message ? r.message : "") << r.text;
  }
  // With the flag set, $Suit%H takes the block Suit-H, where the table above got the plain Suit;
  // the OR keeps the other preferences.
  set_preference_flags2(get_preference_flags2() | PREF2_HERZ_STATT_COEUR);
  EXPECT_EQ(expand("$Suit%H and %Coeur"), "Herz-Farbe and Herz");

  // A name is at most 80 characters: the rest is text.
  sink.clear();
  EXPECT_EQ(expand("$" + std::string(85, 'n')), "nnnnn");
  EXPECT_EQ(errors(), "building block <" + std::string(80, 'n') + "> not found\n");

  // A null destination only gives the messages.
  sink.clear();
  // An unknown name is only reported and does not make the call fail.
  EXPECT_TRUE(expand_building_blocks(nullptr, 0, "$Intro $missing"));
  EXPECT_EQ(errors(), "building block <missing> not found\n");

  // A destination too small is never overrun.
  char small[6];
  EXPECT_FALSE(expand_building_blocks(small, sizeof small, "$Intro $Intro"));
  EXPECT_STREQ(small, "Hello");
}

// With no block defined the text is copied untouched: even $$ stays double, and an unknown name
// gives no message.
TEST_F(LessonBlocks, WithoutBlocksTextsStayAsTheyAre) {
  char out[32];
  EXPECT_TRUE(expand_building_blocks(out, sizeof out, "20$$ $x"));
  EXPECT_STREQ(out, "20$$ $x");
  EXPECT_EQ(errors(), "");
}

// A step block replaces references in the script lines of its step only;
// the lesson needs no text-block file for it.
TEST_F(LessonBlocks, StepBlocks) {
  read("section 1 = A\n"
       "step 1\n"
       "SET $suit Hearts\n"
       "SET $name = plain words\n"
       "printtext \"$suit and $name.\"\n"
       "TEXT \"$suit in a text line stays\"\n"
       "step 2\n"
       "printtext \"$suit.\"\n");
  // SET lines leave no item behind, so item 0 is the printtext line. The equals sign after a name
  // is optional and not part of the value.
  lesson_step* one = step(section(0), 0);
  EXPECT_STREQ(text_of(item(one, 0))->text, "Hearts and plain words.");
  EXPECT_STREQ(text_of(item(one, 1))->text, "$suit in a text line stays");
  // The single message comes from step 2, where the block of step 1 no longer holds.
  EXPECT_EQ(errors(), "building block <suit> not found\n");
  EXPECT_STREQ(text_of(item(step(section(0), 1), 0))->text, ".");
  EXPECT_EQ(get_step_block_count(), 0);

  // A replacement over 391 characters.
  sink.clear();
  // The script line itself is short; its two references grow to 400 characters and pass the limit.
  read("section 1 = A\nstep 1\nSET $long " + std::string(200, 'x') + "\nprinttext \"$long $long.\"\n");
  EXPECT_NE(errors().find("wrong syntax (0 line too long)"), std::string::npos) << errors();
}

TEST_F(LessonBlocks, TableLimitsAndANewReadingStartsEmpty) {
  // One more than the table takes. Names count from 0, so the one refused is B180.
  for (int i = 0; i < BB_LESSON_MAX + 1; ++i)
    add_building_block(arena_string(("B" + std::to_string(i)).c_str()), "t");
  EXPECT_EQ(get_lesson_block_count(), BB_LESSON_MAX);
  EXPECT_EQ(errors(), "too many building blocks (180) at B180\n");

  sink.clear();
  for (int i = 0; i < BB_STEP_MAX + 1; ++i)
    add_step_building_block(arena_string(("S" + std::to_string(i)).c_str()), "t");
  EXPECT_EQ(get_step_block_count(), BB_STEP_MAX);
  EXPECT_EQ(errors(), "too many step building blocks (20) at S20\n");

  sink.clear();
  // The remainder keeps the level between 1 and 7, so names repeat and each still takes an entry.
  // The last, i = 20, gives 20 % 7 + 1 = 7, the 7H in the message.
  for (int i = 0; i < NOTIFICATION_MAX + 1; ++i)
    add_building_block(arena_string(("Notif-1C-" + std::to_string(i % 7 + 1) + "H").c_str()), "t");
  EXPECT_EQ(get_notification_count(), NOTIFICATION_MAX);
  EXPECT_EQ(errors(), "too many notifications (20) at 1C-7H\n");

  read("section 1 = A\n");
  EXPECT_EQ(get_lesson_block_count(), 0);
  EXPECT_EQ(get_step_block_count(), 0);
  EXPECT_EQ(get_notification_count(), 0);
}

TEST_F(LessonBlocks, Notifications) {
  add_building_block("Notif-1C-1H", "hearts over clubs");
  ASSERT_EQ(get_notification_count(), 1);
  const bid_notification* n = get_notification(0);
  // Places after the entry's last call are filled with 255.
  const uint16_t expected[NOTIFICATION_CALLS] = {C1, H1, 255, 255, 255, 255};
  for (int i = 0; i < NOTIFICATION_CALLS; ++i) EXPECT_EQ(n->calls[i], expected[i]) << i;
  EXPECT_EQ(get_lesson_block_count(), 0);  // no building block of that name

  add_building_block("Notif-1C-1D-1H-1S-2C-2D-2H", "seven calls");
  // Seven calls are one too many; the entry is refused whole, not cut to six.
  EXPECT_EQ(get_notification_count(), 1);
  EXPECT_EQ(errors(), "too many bids (6) at 1C-1D-1H-1S-2C-2D-2H\n");

  EXPECT_STREQ(get_bid_notification(H1), "notif ???");  // an empty auction
  // The pass before the opening does not hinder the match, though the entry has none.
  calls({PASS, C1, H1});
  EXPECT_STREQ(get_bid_notification(H1), "hearts over clubs");
  EXPECT_STREQ(get_bid_notification(D1), "notif ???");

  struct row {
    std::initializer_list<int> auction;
    int call;
  } misses[] = {
      {{C1, D1, H1}, H1},
      {{C1}, C1},  // a shorter auction than the entry's
      {{PASS}, PASS},
  };
  for (const row& r : misses) {
    // Each row needs a fresh auction, or its calls would follow those of the row before.
    reset_auction();
    calls(r.auction);
    EXPECT_STREQ(get_bid_notification(r.call), "notif ???");
  }
}

}  // namespace
