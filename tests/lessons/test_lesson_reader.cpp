// The lesson file reader: the error line, the section tree, sub-files,
// the second division, step lines, texts and the limits of a line and a
// text.
#include <string>

#include "core/language.h"
#include "lessons/lesson_blocks.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_scan.h"
#include "lessons/lesson_settings.h"
#include "tests/lessons/lesson_fixture.h"
#include "tests/support/installation.h"

namespace {

using LessonReader = LessonTest;

// The first fault is one Syserr line and ends the reading; what was read
// before stays, and the next lesson reads normally.
TEST_F(LessonReader, FirstFaultIsOneLineAndKeepsWhatWasRead) {
  // The third line has no '=' or ':' before its caption. The fourth is correct by itself, so its
  // absence from the tree shows that the reader stopped at the fault instead of going on with the
  // next good line.
  read("section 1 = Good\n"
       "step 1\n"
       "section [A] 1 Basics First\n"
       "section 1 = Never read\n");
  // The whole error text is compared, not a part of it, so a second report about the same fault
  // would fail here too.
  EXPECT_EQ(errors(),
            "wrong syntax (70 = or : expected) - 100 in file L-SUM.LKE line 3:\n"
            "section [A] 1 Basics First\n");
  ASSERT_NE(section(0), nullptr);
  EXPECT_STREQ(section(0)->caption, "Good");
  EXPECT_NE(step(section(0), 0), nullptr);
  EXPECT_EQ(section(1), nullptr);

  // errors() must be empty after the next lesson, so the report of the faulty one has to go first.
  sink.clear();
  read("section 1 = One\nstep 1\nsection 1 = Two\nstep 1\n");
  EXPECT_EQ(errors(), "");
  ASSERT_NE(section(1), nullptr);
  EXPECT_STREQ(section(1)->caption, "Two");
}

TEST_F(LessonReader, CollectionLineGivesTheCaptionAndNumberingStyle) {
  // Without a Collection line the root still exists and carries placeholder texts, so callers can
  // use its caption without a null check.
  read("section 1 = A\n");
  EXPECT_STREQ(root()->caption, "---");
  EXPECT_STREQ(root()->box_text, "-");
  EXPECT_EQ(get_section_number_style(), SECTION_STYLE_NUMBER);

  // The caption may follow '=', ':' or just a blank, quoted or bare; the quotes keep "Two words"
  // together. The word in brackets selects the numbering style. A section line is stricter and
  // needs '=' or ':'.
  struct row {
    const char* line;
    const char* caption;
    int style;
  } rows[] = {
      {"Collection = \"Sample\" [zero]", "Sample", SECTION_STYLE_ZERO},
      {"Collection: Sample [alpha]", "Sample", SECTION_STYLE_ALPHA},
      {"Collection Sample [key]", "Sample", SECTION_STYLE_KEY},
      {"Collection = \"Two words\" [alpha-key1]", "Two words", SECTION_STYLE_ALPHA_KEY1},
  };
  for (const row& r : rows) {
    // Each row starts from style 0 and not from the style the row before it has set.
    set_section_number_style(0);
    read(std::string(r.line) + "\nsection 1 = A\n");
    EXPECT_STREQ(root()->caption, r.caption) << r.line;
    EXPECT_EQ(get_section_number_style(), r.style) << r.line;
    EXPECT_STREQ(section(0)->caption, "A");
  }
  EXPECT_EQ(errors(), "");
}

// Levels 1, 2, 2, 1: a section with two children, then its sibling; the
// section counters count steps and main steps.
TEST_F(LessonReader, SectionLevelsBuildTheTree) {
  read("section [K] 1 Box = First\n"
       "step 1\nstep 1.1\nstep 2\n"
       "section 2 = \"Child one\"\n"
       "step 1\n"
       "section 2 = \"Child two\"\n"
       "section 1 = Second\n");
  EXPECT_EQ(errors(), "");
  lesson_node* first = section(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->level, 1);
  EXPECT_EQ(first->number, 1);
  EXPECT_STREQ(first->key, "K");
  EXPECT_STREQ(first->box_text, "Box");
  EXPECT_EQ(first->parent, root());
  EXPECT_EQ(first->counters[6], 3);
  // Step 1.1 has a sub-number, so only steps 1 and 2 are main steps.
  EXPECT_EQ(first->counters[8], 2);
  lesson_node* c1 = first->first_child;
  ASSERT_NE(c1, nullptr);
  EXPECT_STREQ(c1->caption, "Child one");
  // The number is the place among the siblings, not the figure in the line: "section 2" gives the
  // level 2, and its first child is number 1.
  EXPECT_EQ(c1->number, 1);
  EXPECT_EQ(c1->parent, first);
  EXPECT_EQ(c1->counters[6], 1);
  ASSERT_NE(c1->next_sibling, nullptr);
  EXPECT_STREQ(c1->next_sibling->caption, "Child two");
  EXPECT_EQ(c1->next_sibling->number, 2);
  // A section line without a box word gets "-", as the root does. The std::string makes this a
  // comparison of characters and not of pointers.
  EXPECT_EQ(c1->next_sibling->box_text, std::string("-"));
  lesson_node* second = section(1);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->caption, "Second");
  EXPECT_EQ(second->number, 2);
  EXPECT_EQ(second->parent, root());
  // Steps link both ways.
  lesson_step* s2 = step(first, 1);
  EXPECT_EQ(s2->previous, step(first, 0));
  EXPECT_EQ(s2->owner, first);
  EXPECT_EQ(s2->owner_kind, IK_SECTION);
}

TEST_F(LessonReader, SectionLineErrors) {
  struct row {
    const char* line;
    const char* error;
  } rows[] = {
      {"section 0 = Zero", "wrong syntax (0 level missing)"},
      {"section [A] = No level", "wrong syntax (0 level missing)"},
      {"section 1 Box", "wrong syntax (0 = or : expected)"},
      {"step 1", "unexpected key (0 section expected)"},  // a step before... is the root's
      {"TEXT \"x\"", "unexpected key (0 step expected)"},
      {"section 1 = A\nLevel 2", "unexpected key (0 step expected)"},
      {"section 1 = A\nSET OTHER", "unexpected key (0 step expected)"},
      {"section [a*b] 1 = A", "wrong syntax (0 invalid key)"},
  };
  for (const row& r : rows) {
    sink.clear();
    read(r.line);
    // The error column of this row is not used. A step before the first section belongs to the
    // root, so the row must read without a fault and skips the search below.
    if (std::string(r.line) == "step 1") {
      EXPECT_EQ(errors(), "") << "the root may hold steps";
      EXPECT_NE(root()->first_step, nullptr);
      continue;
    }
    // The report also names the file, the line number and the source line, so only the part that
    // tells the faults apart is searched for.
    EXPECT_NE(errors().find(r.error), std::string::npos) << r.line << "\n" << errors();
  }
  // SET is accepted between the section line and its first step and marks the section. SET OTHER
  // in the same place is refused in the table above.
  read("section 1 = A\nSET AUTHOR2\nstep 1\n");
  EXPECT_EQ(section(0)->flags & SECTION_AUTHOR2, SECTION_AUTHOR2);
}

TEST_F(LessonReader, SeparateSectionReadsItsSubFile) {
  write("B.LKE", "step 1 Sub-step\nsection 2 = Inner\nstep 1\n");
  // The key B names the sub-file B.LKE. Its level 2 section becomes a child of this level 1
  // section, and at its end the reading goes on with "section 1 = After" in the main script.
  read("section [B] 1 SEPARATE = Sub\n"
       "section 1 = After\n"
       "step 1\n");
  EXPECT_EQ(errors(), "");
  lesson_node* sub = section(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_STREQ(sub->caption, "Sub");
  EXPECT_STREQ(sub->key, "B");
  ASSERT_NE(step(sub, 0), nullptr);
  EXPECT_STREQ(step(sub, 0)->title, "Sub-step");
  ASSERT_NE(sub->first_child, nullptr);
  EXPECT_STREQ(sub->first_child->caption, "Inner");
  ASSERT_NE(section(1), nullptr);
  EXPECT_STREQ(section(1)->caption, "After");
  EXPECT_NE(step(section(1), 0), nullptr);

  // The sub-file takes the letter of the lesson language.
  sink.clear();
  // The sub-file is written with German keywords as well as the German letter: the lesson language
  // decides both the letter and the words the reader knows.
  write("C.LKD", "Schritt 1 Deutsch\n");
  set_lk_language("de");
  read("Abschnitt [C] 1 SEPARATE = Sub\n");
  ASSERT_NE(step(section(0), 0), nullptr);
  EXPECT_STREQ(step(section(0), 0)->title, "Deutsch");
}

TEST_F(LessonReader, SeparateSectionWithoutAGoodKey) {
  // The key gives the sub-file its name, so SEPARATE cannot work without one.
  read("section 1 SEPARATE = Sub\n");
  EXPECT_NE(errors().find("wrong syntax (0 SEPARATE requires key)"), std::string::npos) << errors();

  // A key that is no plain file name opens nothing.
  dir.write("X.LKE", "step 1 Outside\n");
  sink.clear();
  // X.LKE exists one directory above the lesson files, so this key would lead to a real file. The
  // refusal therefore comes from the form of the key and not from a missing file.
  read("section [..\\x] 1 SEPARATE = Sub\n");
  EXPECT_NE(errors().find("wrong syntax (0 invalid key)"), std::string::npos) << errors();
  // The refused section is not linked into the tree, not even as an empty node.
  EXPECT_EQ(section(0), nullptr);

  // A missing sub-file: the section is read from the script.
  sink.clear();
  read("section [NONE] 1 SEPARATE = Sub\nstep 1 Here\n");
  // A missing sub-file gives one message box but does not stop the reader, so the step line after
  // the section line is still read into the section.
  EXPECT_EQ(sink.count("message_box"), 1);
  ASSERT_NE(step(section(0), 0), nullptr);
  EXPECT_STREQ(step(section(0), 0)->title, "Here");
}

// A file that includes itself, or sections nested level after level, end
// the reading with an error instead of exhausting the stack.
TEST_F(LessonReader, NestingIsBounded) {
  // The main script opens LOOP.LKE, whose only line asks for LOOP.LKE again, so without a limit on
  // the depth the reading would never end.
  write("LOOP.LKE", "section [LOOP] 1 SEPARATE = Again\n");
  read("section [LOOP] 1 SEPARATE = Loop\n");
  EXPECT_NE(errors().find("sections nested too deep"), std::string::npos) << errors();

  sink.clear();
  std::string deep;
  // Each line is one level deeper than the line before, so each section is the child of the last
  // one and the nesting grows to 5000 within a single file.
  for (int level = 1; level <= 5000; ++level) deep += "section " + std::to_string(level) + " = S\n";
  read(deep);
  EXPECT_NE(errors().find("sections nested too deep"), std::string::npos);
}

TEST_F(LessonReader, SecondDivisionSharesTheItemsOfFirstDivisionSteps) {
  // C.1.S.2 means step 2 of section 1 in the first division. The two references are crossed, so
  // the second division lists the same steps in the opposite order.
  read("section 1 = A\n"
       "step 1 One\n"
       "TEXT \"first\"\n"
       "step 2 Two\n"
       "TEXT \"second\"\n"
       "division\n"
       "section 1 = \"Other order\"\n"
       "step 1 = C.1.S.2\n"
       "step 2 = C.1.S.1 Renamed\n");
  EXPECT_EQ(errors(), "");
  ASSERT_TRUE(has_second_division());
  // Reading a second division does not switch to it; the first stays in use until
  // set_use_second_division is called.
  EXPECT_EQ(get_use_second_division(), 0);
  lesson_node* second_root = get_first_section(false);
  EXPECT_EQ(second_root, root());  // the first division is in use

  lesson_step* one = step(section(0), 0);
  lesson_step* two = step(section(0), 1);
  set_use_second_division(1, true);
  lesson_node* other = get_first_section(false)->first_child;
  ASSERT_NE(other, nullptr);
  EXPECT_STREQ(other->caption, "Other order");
  EXPECT_STREQ(get_first_section(false)->caption, root()->caption);
  lesson_step* a = step(other, 0);
  lesson_step* b = step(other, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->base, two);
  // The pointers are equal: the step of the second division borrows the item chain of its base
  // step. A change to the items shows in both divisions, and the chain may be freed only once.
  EXPECT_EQ(a->items, two->items);
  // Without a title in its own line the step takes the title of its base; "Renamed" below replaces
  // it.
  EXPECT_STREQ(a->title, "Two");
  EXPECT_EQ(b->base, one);
  EXPECT_STREQ(b->title, "Renamed");
  // The number comes from the step's own line: a is number 1 although its base is step 2.
  EXPECT_EQ(a->number, 1);

  // Of two steps with one identifier the later one is meant.
  read("section 1 = A\nstep 1\nTEXT \"a\"\nstep 1\nTEXT \"b\"\ndivision\nsection 1 = B\nstep 1 = C.1.S.1\n");
  EXPECT_EQ(errors(), "");
  set_use_second_division(1, true);
  // section(0) still looks in the first division after the switch. Its second step, the one with
  // text "b", must be the base.
  EXPECT_EQ(step(get_first_section(false)->first_child, 0)->base, step(section(0), 1));

  sink.clear();
  read("section 1 = A\nstep 1\ndivision\nsection 1 = B\nstep 1 = C.1.S.9\n");
  EXPECT_NE(errors().find("missing step (0 C.1.S.9)"), std::string::npos) << errors();
  sink.clear();
  read("section 1 = A\nstep 1\ndivision\nsection 1 = B\nstep 1 C.1.S.1\n");
  EXPECT_NE(errors().find("wrong syntax (0 = expected)"), std::string::npos) << errors();
}

TEST_F(LessonReader, StepLines) {
  struct row {
    const char* line;
    int number, sub, kind, title_flag;
    const char* title;
  } rows[] = {
      {"step 3.2 /Q \"Two words\" /b", 3, 2, STEP_QUIZ, 1, "Two words"},
      {"step 12.1", 12, 1, STEP_PLAY, 0, nullptr},
      {"step 7 /T Title", 7, 0, STEP_TUTORIAL, 0, "Title"},
      {"step 4 /G Title /B", 4, 0, STEP_GUIDED_PLAY, 1, "Title"},
      {"step 5 Title /x", 5, 0, STEP_PLAY, 0, "Title"},
  };
  // /Q, /T and /G select the kind, and without one of them the step is STEP_PLAY. /B sets
  // title_flag in either case of the letter. An unknown switch such as /x is passed over without
  // an error and does not become part of the title.
  for (const row& r : rows) {
    read(std::string("section 1 = A\n") + r.line + "\n");
    EXPECT_EQ(errors(), "") << r.line;
    lesson_step* s = step(section(0), 0);
    ASSERT_NE(s, nullptr) << r.line;
    EXPECT_EQ(s->number, r.number) << r.line;
    EXPECT_EQ(s->sub_number, r.sub) << r.line;
    EXPECT_EQ(s->kind, r.kind) << r.line;
    EXPECT_EQ(s->title_flag, r.title_flag) << r.line;
    // EXPECT_STREQ takes two null pointers as equal, which the row "step 12.1" needs: a step
    // without a title has a null title and not an empty one.
    EXPECT_STREQ(s->title, r.title) << r.line;
  }
  read("section 1 = A\nstep 1\nstep 0 Zero\nstep 2\n");
  EXPECT_NE(errors().find("wrong syntax (0 nr missing)"), std::string::npos);
  // Neither the refused step 0 nor the valid step 2 after it is counted, and the chain ends at
  // step 1.
  EXPECT_EQ(section(0)->counters[6], 1);
  EXPECT_EQ(step(section(0), 0)->next, nullptr);
}

TEST_F(LessonReader, LevelExplanationPraiseAndSound) {
  // Level, explanation and praise lines make no items. Level changes the step itself; the other
  // two set the purpose given to the texts and sounds after them, so the first text is item 0.
  read("section 1 = A\n"
       "step 1\n"
       "Level 2\n"
       "explanation\n"
       "TEXT \"explained\"\n"
       "praise\n"
       "TEXT \"praised\"\n"
       "wav = INTRO1\n"
       "wav $GENERAL\n");
  EXPECT_EQ(errors(), "");
  lesson_step* s = step(section(0), 0);
  EXPECT_EQ(s->bid_difficulty, 2);
  // A Level line with one number sets the bid difficulty only.
  EXPECT_EQ(s->play_difficulty, 0);
  EXPECT_EQ(item(s, 0)->kind, IK_TEXT);
  EXPECT_EQ(text_of(item(s, 0))->purpose, TP_BID_EXPLAIN);
  EXPECT_EQ(text_of(item(s, 1))->purpose, TP_PRAISE);
  EXPECT_EQ(item(s, 2)->kind, IK_WAV);
  EXPECT_STREQ(sound_of(item(s, 2))->name, "INTRO1");
  EXPECT_EQ(sound_of(item(s, 2))->purpose, TP_PRAISE);
  EXPECT_STREQ(sound_of(item(s, 3))->name, "$GENERAL");

  struct row {
    const char* line;
    const char* error;
  } rows[] = {
      {"Level 0", "wrong syntax (0 bid difficulty == 0)"},
      {"wav", "wrong syntax (0 name missing)"},
      {"wav =", "wrong syntax (0 name missing)"},
      {"wav ..\\..\\evil", "wrong syntax (0 invalid name)"},
      {"wav $a/b", "wrong syntax (0 invalid name)"},
      {"wav a|b", "wrong syntax (0 invalid name)"},
      {"Players N", "unexpected key (0 item expected)"},
      {"& continued", "unexpected key (0 item expected)"},
      {"nonsense", "unexpected key (0 item expected)"},
  };
  for (const row& r : rows) {
    sink.clear();
    // The text before the faulty line takes place 0, so the refused item is looked for at place 1.
    read(std::string("section 1 = A\nstep 1\nTEXT \"kept\"\n") + r.line + "\n");
    EXPECT_NE(errors().find(r.error), std::string::npos) << r.line << "\n" << errors();
    // A refused item stays in the chain with kind 0.
    lesson_step* st = step(section(0), 0);
    ASSERT_NE(st, nullptr) << r.line;
    EXPECT_EQ(item(st, 0)->kind, IK_TEXT) << r.line;
    // Level belongs to the step and not to its items, so a faulty Level line leaves no empty item
    // behind. rfind with position 0 tests for the start of the line.
    if (std::string(r.line).rfind("Level", 0) != 0) {
      ASSERT_NE(item(st, 1), nullptr) << r.line;
      EXPECT_EQ(item(st, 1)->kind, IK_EMPTY) << r.line;
      // Code that walks the chain has to look at the kind before it uses the payload, since an
      // empty item has none.
      EXPECT_EQ(item(st, 1)->payload, nullptr) << r.line;
    }
  }
}

TEST_F(LessonReader, TextsJoinLinesAndConvertMarkup) {
  read("section 1 = A\n"
       "step 1\n"
       "TEXT \"Hello\n"
       "   \"world\"\n"
       "printtext /PRINT-NO-CARDS /PRINT-NO-TITLE\n"
       "\"printed\"\n"
       "playtext: \"\\H is ^a^b &bu; &bur; &bux\"\n"
       "* a comment\n"
       "- another\n"
       "DOCTYPE anything\n"
       "   ** \n"
       "\r\n"
       "TEXT \"crlf\"\r\n"
       "\"next\"\r\n");
  EXPECT_EQ(errors(), "");
  lesson_step* s = step(section(0), 0);
  // The indent and the opening quote of the second line are dropped, and one line feed joins the
  // two lines.
  EXPECT_STREQ(text_of(item(s, 0))->text, "Hello\nworld");
  EXPECT_EQ(item(s, 1)->kind, IK_PRINTTEXT);
  EXPECT_EQ(text_of(item(s, 1))->print_flags, PRINT_NO_CARDS | PRINT_NO_TITLE);
  // The printtext line holds only switches, so the first line of its text is empty and the joining
  // line feed stands in front of "printed".
  EXPECT_STREQ(text_of(item(s, 1))->text, "\nprinted");
  EXPECT_EQ(item(s, 2)->kind, IK_PLAYTEXT);
  EXPECT_STREQ(text_of(item(s, 2))->text, "\\sH is \\fuab\\fn \\fwl\\fn \\cr\\fwl\\fn\\cn &bux");
  EXPECT_STREQ(text_of(item(s, 3))->text, "crlf\nnext");
  // The comment, DOCTYPE, star and blank lines between the texts have neither made an item nor
  // been added to a text.
  EXPECT_EQ(item(s, 4), nullptr);

  struct row {
    const char* line;
    const char* error;
  } rows[] = {
      {"TEXT", "wrong syntax (0 text missing)"},
      {"TEXT \"", "wrong syntax (0 text missing)"},
      {"printtext /PRINT-ALL", "wrong syntax (0 unknown printcmd)"},
      {"printtext /PRINT-NO-TEXT more", "wrong syntax (0 nothing further in line expected)"},
  };
  for (const row& r : rows) {
    sink.clear();
    read(std::string("section 1 = A\nstep 1\n") + r.line + "\n");
    EXPECT_NE(errors().find(r.error), std::string::npos) << r.line << "\n" << errors();
  }
}

TEST_F(LessonReader, TextConversion) {
  // Neighbouring letters marked with ^ share one pair of font codes: ^a^b becomes \fuab\fn. A ^ at
  // the end of the line and an & sequence that is not known exactly stay as they are, and only a
  // closing quote at the end of the line is removed.
  struct row {
    const char* line;
    const char* converted;
  } rows[] = {
      {"\\H\\S\\D\\C", "\\sH\\sS\\sD\\sC"},
      {"\\h \\b \\fb", "\\h \\b \\fb"},  // other escapes are copied
      {"a\\&b\\^c\\nd", "a&b^c\nd"},
      {"^a^b c", "\\fuab\\fn c"},
      {"x^", "x^"},
      {"&bu;", "\\fwl\\fn"},
      {"&bur;", "\\cr\\fwl\\fn\\cn"},
      {"&bux", "&bux"},
      {"&bu", "&bu"},
      {"&burx;", "&burx;"},
      {"end\"", "end"},
      {"in \"quotes\" kept", "in \"quotes\" kept"},
  };
  for (const row& r : rows) {
    char buffer[64] = "";
    EXPECT_TRUE(convert_text_line(buffer, sizeof buffer, r.line));
    EXPECT_STREQ(buffer, r.converted) << r.line;
  }
  // The buffer is never overrun.
  char small[8] = "ab";
  EXPECT_FALSE(convert_text_line(small, sizeof small, "^a^b^c^d"));
  // The converted text \fuabcd\fn alone needs 10 characters, but the buffer has room for 7 and the
  // terminator. The call returns false and leaves a cut but terminated string.
  EXPECT_EQ(std::string(small).size(), 7u);
}

TEST_F(LessonReader, ForeignTextsAndContinuationLines) {
  read("section 1 = A\n"
       "step 1\n"
       "TXT-D \"Deutsch\"\n"
       "\"mehr\"\n"
       "> \"noch mehr\"\n"
       "TXT-E \"English\"\n"
       "\"more\"\n"
       "> \"and more\"\n"
       "TXT-F \"Français\"\n"
       "TEXT \"plain\"\n");
  EXPECT_EQ(errors(), "");
  lesson_step* s = step(section(0), 0);
  ASSERT_NE(item(s, 1), nullptr);
  // TXT-E is read like TEXT in an English lesson. Skipping TXT-D also skips the quoted line and
  // the '>' line that continue it; otherwise "mehr" would end up in another text.
  EXPECT_STREQ(text_of(item(s, 0))->text, "English\nmore\nand more");
  EXPECT_STREQ(text_of(item(s, 1))->text, "plain");
  EXPECT_EQ(item(s, 2), nullptr);

  // A '>' line continues the key of the line before it.
  read("section 1 = A\nstep 1\nwav first\n> second\n");
  EXPECT_EQ(errors(), "");
  s = step(section(0), 0);
  // The '>' line acts as a second wav line and makes an item of its own; it does not extend the
  // first name.
  EXPECT_STREQ(sound_of(item(s, 1))->name, "second");
}

TEST_F(LessonReader, LongLinesAndLongTexts) {
  const std::string long_line(400, 'x');
  read("section 1 = A\nstep 1\nTEXT \"" + long_line + "\n");
  // TEXT, the blank and the quote add 6 characters to the 400, so the line has 406 and is over the
  // limit of 399.
  EXPECT_NE(errors().find("wrong syntax (0 line too long)"), std::string::npos);
  EXPECT_EQ(errors().find("unexpected key"), std::string::npos) << "the tail is no line of its own";

  // 399 characters are a line; a comment line of any length is passed over.
  sink.clear();
  // 6 characters before the text, 392 in it and the closing quote make exactly 399, the longest
  // line that is accepted.
  read("section 1 = A\nstep 1\nTEXT \"" + std::string(392, 'y') + "\"\n* " + std::string(2000, '*') +
       " x\n- " + std::string(900, 'c') + "\nTEXT \"after\"\n");
  EXPECT_EQ(errors(), "");
  lesson_step* s = step(section(0), 0);
  EXPECT_EQ(std::string(text_of(item(s, 0))->text), std::string(392, 'y'));
  EXPECT_STREQ(text_of(item(s, 1))->text, "after");

  // A text of 8,192 characters does not fit the text buffer.
  std::string script = "section 1 = A\nstep 1\nTEXT \"" + std::string(91, 't') + "\n";
  // Each further line adds its 100 characters and the line feed that joins it, 101 in all.
  for (int i = 0; i < 81; ++i) script += "\"" + std::string(100, 't') + "\n";
  sink.clear();
  read(script);  // 91 + 81 * 101 = 8,272 characters
  EXPECT_NE(errors().find("wrong syntax (0 text too long)"), std::string::npos) << errors();

  script = "section 1 = A\nstep 1\nTEXT \"" + std::string(90, 't') + "\n";
  for (int i = 0; i < 80; ++i) script += "\"" + std::string(100, 't') + "\n";
  sink.clear();
  read(script);  // 90 + 80 * 101 = 8,170 characters
  EXPECT_EQ(errors(), "");
  EXPECT_EQ(std::string(text_of(item(step(section(0), 0), 0))->text).size(), 8170u);
}

TEST_F(LessonReader, LessonLanguage) {
  // Upper and lower case are alike, and DEU is accepted as well as de. An unknown, too short or
  // empty code gives English and not an error.
  struct row {
    const char* code;
    int language;
  } rows[] = {{"de", LANG_GERMAN}, {"DEU", LANG_GERMAN}, {"Fr", LANG_FRENCH}, {"po", LANG_POLISH},
              {"xx", LANG_ENGLISH}, {"d", LANG_ENGLISH},  {"", LANG_ENGLISH}};
  for (const row& r : rows) {
    set_lk_language(r.code);
    EXPECT_EQ(get_lk_language(), r.language) << r.code;
  }

  // An English lesson, then a German one: each finds its own keywords, and
  // the interface language is the same afterwards.
  set_lk_language("en");
  read("Collection = English\nsection 1 = A\nstep 1\nTEXT \"x\"\n");
  EXPECT_EQ(errors(), "");
  set_lk_language("de");
  // The script keeps the letter E because the interface language is still English; only its
  // keywords follow set_lk_language.
  write("L-SUM.LKE", "Sammlung = Deutsch\nAbschnitt 1 = A\nSchritt 1\nTEXT \"x\"\n");
  read_lection();
  EXPECT_EQ(errors(), "");
  EXPECT_STREQ(root()->caption, "Deutsch");
  ASSERT_NE(item(step(section(0), 0), 0), nullptr);
  EXPECT_EQ(get_ui_language(), LANG_ENGLISH);
}

// A lesson with no file in the program's language is read from its English
// files with the English keywords, and the trace says so once per file.
TEST_F(LessonReader, ALanguageWithoutItsOwnLessonReadsTheEnglishOne) {
  write("L-SUM.BBE", "$Hint = \"Look\"\n");
  set_ui_language(LANG_GERMAN);
  read("Collection = English\nsection 1 = A\nstep 1 Title\nTEXT \"x\"\n");
  // The order of the lines shows that the building blocks file is opened before the script.
  EXPECT_EQ(errors(),
            "no file ./TRAIN/L-SUM.BBD, the English ./TRAIN/L-SUM.BBE is read\n"
            "no file ./TRAIN/L-SUM.LKD, the English ./TRAIN/L-SUM.LKE is read\n");
  EXPECT_STREQ(root()->caption, "English");
  ASSERT_NE(step(section(0), 0), nullptr);
  EXPECT_STREQ(step(section(0), 0)->title, "Title");
  EXPECT_EQ(get_ui_language(), LANG_GERMAN);

  // The language's own file wins.
  sink.clear();
  write("L-SUM.LKD", "Sammlung = Deutsch\nAbschnitt 1 = A\nSchritt 1\nTEXT \"x\"\n");
  read_lection();
  // The fallback is decided for each file separately: the script is now the German one, while the
  // building blocks still come from the English file.
  EXPECT_EQ(errors(), "no file ./TRAIN/L-SUM.BBD, the English ./TRAIN/L-SUM.BBE is read\n");
  EXPECT_STREQ(root()->caption, "Deutsch");
  set_ui_language(LANG_ENGLISH);
}

TEST_F(LessonReader, SettingsAndFileNames) {
  EXPECT_STREQ(get_lesson_dir(), "TRAIN");
  EXPECT_STREQ(get_startfile(), "");
  set_lesson_dir("LESSONS");
  set_startfile("intro");
  // The start file was set as "intro" and is found as INTRO.LKE, so the name is put in capitals.
  dir.write("LESSONS/INTRO.LKE", "Collection = Intro\n");
  read_lection();
  EXPECT_STREQ(root()->caption, "Intro");

  // A missing script: no tree, and the reason for the lesson commands to
  // name (no message of its own: those commands give the one message).
  set_startfile("absent");
  read_lection();
  // The tree of INTRO is gone too: a script that cannot be opened does not leave the previous
  // lesson in place.
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_FALSE(is_lesson_read_whole());
  EXPECT_STREQ(get_lesson_read_fault(), "file LESSONS/ABSENT.LKE cannot be opened");
  // A start file that is no plain name is never opened.
  dir.write("OUT.LKE", "Collection = Outside\n");
  // OUT.LKE exists beside the LESSONS directory, so this name would reach a real file if it were
  // used as a path.
  set_startfile("../OUT");
  read_lection();
  EXPECT_EQ(root(), nullptr);

  set_quiz_default(1, 1);
  set_quiz_default(2, 0);
  EXPECT_TRUE(get_quiz_default(1));
  EXPECT_FALSE(get_quiz_default(2));
  // Only the defaults 1 and 2 are known; another number is reported.
  set_quiz_default(3, 1);
  EXPECT_NE(errors().find("-- unknown quiz_default 3\n"), std::string::npos);

  EXPECT_FALSE(is_lesson_check_mode());
  set_lesson_check_mode();
  EXPECT_TRUE(is_lesson_check_mode());
}

// The sample lesson of the shipped installation reads without a fault.
TEST_F(LessonReader, ShippedSampleLessonReadsWithoutAFault) {
  {
    // The installation lives only for the reading. The checks after the block work on the tree and
    // the messages held in memory.
    fixture_installation installation;
    set_lesson_check_mode();
    read_lection();
  }
  for (const char* fault : {"wrong", "unexpected", "not found", "error"})
    EXPECT_EQ(errors().find(fault), std::string::npos) << errors();
  // This local variable hides the fixture's root() for the rest of the test.
  lesson_node* root = get_first_section(true);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->caption, "First steps");
  ASSERT_NE(root->first_child, nullptr);
  EXPECT_EQ(root->first_child->counters[6], 5);
  EXPECT_EQ(get_notification_count(), 1);
}

// The intro dialog reads texts from the lesson's files after a faulty
// lesson: opening a file clears the stop.
TEST_F(LessonReader, OpenLessonFileAfterAFaultyLesson) {
  // Level 0 is a fault, so the reader is left in its stopped state, which the opening below has to
  // clear before a key can be read.
  read("section 0 = Faulty\n");
  ASSERT_TRUE(is_lesson_reading_stopped());
  write("L-SUM.BBE", "$Intro \"Welcome\"\n");
  ASSERT_NE(open_lesson_file("l-sum", true, true, false), nullptr);
  EXPECT_FALSE(is_lesson_reading_stopped());
  EXPECT_EQ(get_next_key(), KEY_BLOCK);
  // get_key_word belongs to the key that get_next_key found last, so it has to be asked before the
  // next key is fetched.
  EXPECT_STREQ(get_key_word(), "$Intro");
  EXPECT_EQ(get_next_key(), KEY_END);
  close_lesson_file();
  EXPECT_EQ(open_lesson_file("missing", false, true, false), nullptr);
}

// Check mode looks up the references of every text and the file of every
// sound while reading; the trace of the items names each one.
TEST_F(LessonReader, CheckModeAndItemTraces) {
  // The references are looked up during the reading, so check mode must be on before read() is
  // called.
  set_lesson_check_mode();
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  write("L-SUM.BBE", "$Known \"k\"\n");
  read("section [A] 1 = A\nstep 1\nTEXT \"$Known and $Unknown here\"\nwav INTRO\n");
  EXPECT_EQ(sink.monitor_count("building block <Unknown> not found\n"), 1);
  EXPECT_EQ(sink.monitor_count("building block <Known>"), 0);
  // The path is made from the section key A and the step number in two digits, so a sound is
  // looked for in the directory of its own step.
  EXPECT_EQ(sink.monitor_count("wav file .\\TRAIN\\SOUNDS\\A.E\\S01\\INTRO.WAV missing\n"), 1);

  sink.clear();
  lesson_step* s = step(section(0), 0);
  trace_items(CH_SYSERR, s, false);
  // The trace cuts the text after 12 characters and adds dots, and NULL marks the end of the
  // chain.
  EXPECT_EQ(sink.monitor_text, " it:  text k0 ($Known and $...)\n wav k0 (INTRO)\nNULL\n");
  sink.clear();
  trace_item(CH_SYSERR, nullptr);
  EXPECT_EQ(sink.monitor_text, " i NULL\n");
}

}  // namespace
