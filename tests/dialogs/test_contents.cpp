// The contents dialog's logic: row heights, order, texts and columns of the
// chapter and step lists; the set-up states, Ok's writes and Cancel against
// a small lesson; choosing a step that no admitted step reaches.
#include <string>
#include <vector>

#include "core/config.h"
#include "core/language.h"
#include "core/stringstore.h"
#include "core/types.h"
#include "dialogs/contents_logic.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

// ---- rows of hand-made nodes and steps -----------------------------------------

// A section chain: each node the child of the one before, numbered by the
// path ({1, 2} is section 1.2).
struct section_path_nodes {
  lesson_node root{};
  lesson_node nodes[4]{};
  // The nodes live inside the struct and are linked by address, so a copy would still point into
  // the original. A path holds at most four numbers, the size of nodes. Levels start at 1, so {1,
  // 2} gives node 1 at level 1 and its child 2 at level 2; an empty path leaves last at the root.
  explicit section_path_nodes(std::vector<int> path) {
    lesson_node* parent = &root;
    for (size_t i = 0; i < path.size(); ++i) {
      nodes[i].level = static_cast<int16_t>(i + 1);
      nodes[i].number = static_cast<uint16_t>(path[i]);
      nodes[i].parent = parent;
      parent = &nodes[i];
    }
    last = parent;
  }
  lesson_node* last;
};

using ContentsRows = EngineTest;

// At the same character height of 16, width 7 in mode 3 and width 9 in mode 2 give 20, while width
// 10 or mode 1 drops the base to 19.
TEST_F(ContentsRows, HeightsFollowTheScreenFontAndTheLevel) {
  struct row {
    int char_h, char_w, mode, base;
  } rows[] = {{16, 7, 3, 20}, {16, 9, 2, 20}, {16, 10, 3, 19}, {16, 7, 1, 19}};
  for (const row& r : rows)
    EXPECT_EQ(list_base_height(r.char_h, r.char_w, r.mode), r.base) << r.char_w << " " << r.mode;
  // The index is one less than the node's level, because the path built below has level + 1
  // numbers. On a base of 20 a chapter gets 2 extra, a section under it 1 and deeper ones none.
  const int heights[] = {22, 21, 20, 20};  // by level 0 to 3
  for (int level = 0; level < 4; ++level) {
    section_path_nodes n(std::vector<int>(static_cast<size_t>(level + 1), 1));
    EXPECT_EQ(section_row_height(n.last, 20), heights[level]) << level;
  }
}

TEST_F(ContentsRows, SectionsSortByNumberPathAndStepsByNumber) {
  section_path_nodes two({2}), ten({10}), one({1}), one_one({1, 1}), one_two({1, 2}), one_ten({1, 10});
  EXPECT_EQ(compare_sections(two.last, ten.last), -1);  // "02." before "10."
  EXPECT_EQ(compare_sections(ten.last, two.last), 1);
  EXPECT_EQ(compare_sections(one_two.last, one_ten.last), -1);
  // A path that begins a longer one sorts before it, which puts a chapter above its own
  // sub-sections.
  EXPECT_EQ(compare_sections(one.last, one_one.last), -1);
  EXPECT_EQ(compare_sections(one_one.last, one.last), 1);
  // A tie gives 1 and not 0, so the result alone cannot tell equal paths from a later section;
  // compare_steps does the same.
  EXPECT_EQ(compare_sections(one.last, one.last), 1);  // equal numbers
  EXPECT_EQ(compare_sections(nullptr, one.last), -1);

  auto step = [](int number, int sub) {
    lesson_step s{};
    s.number = static_cast<int16_t>(number);
    s.sub_number = static_cast<int16_t>(sub);
    return s;
  };
  lesson_step s30 = step(3, 0), s31 = step(3, 1), s32 = step(3, 2), s40 = step(4, 0);
  EXPECT_EQ(compare_steps(&s30, &s31), -1);
  // The main number decides before the sub-number: 4.0 comes after 3.2 although 0 is less than 2.
  EXPECT_EQ(compare_steps(&s40, &s32), 1);
  EXPECT_EQ(compare_steps(&s31, &s31), 1);
  EXPECT_EQ(compare_steps(nullptr, &s30), -1);
  EXPECT_EQ(compare_steps(&s30, nullptr), 1);
}

TEST_F(ContentsRows, CountsAlignRightByDigits) {
  // Each digit short of three becomes two spaces, so 7 gets four and 42 gets two, and the strings
  // differ in length. Zero counts as one digit, and 1234 is neither padded nor cut.
  const std::pair<int, const char*> rows[] = {{7, "    7"}, {42, "  42"}, {123, "123"}, {1234, "1234"}, {0, "    0"}};
  for (const auto& r : rows) EXPECT_EQ(FormatCountRight(r.first), r.second) << r.first;
}

TEST_F(ContentsRows, SectionRowsShowTheirCountsWhereTheyAddUp) {
  enum { SEEN = 2, SOLVED = 3, DIRECT = 6, COUNTED = 7, MAIN = 9 };
  section_path_nodes top({3});
  top.last->caption = "Openings";
  // The first column shows MAIN (5) and the second SEEN (2). DIRECT is 0 and differs from MAIN, so
  // the third is a dash although SOLVED is 1. A chapter keeps its counts without direct steps,
  // unlike the level 2 node further down.
  top.last->counters[DIRECT] = 0, top.last->counters[COUNTED] = 6, top.last->counters[MAIN] = 5;
  top.last->counters[SEEN] = 2, top.last->counters[SOLVED] = 1;
  section_row r = make_section_row(top.last, 331, 7);
  EXPECT_EQ(r.title, "3.    Openings");
  EXPECT_EQ(r.font_kind, 6);
  EXPECT_EQ(r.y, 4);
  ASSERT_TRUE(r.has_counts);
  EXPECT_EQ(r.counts, "    5     2     -");  // its own steps are not its main steps
  // 264 is the 331 passed in less 67, the same x as the seen column of the step rows in modes 0
  // and 2.
  EXPECT_EQ(r.counts_x, 264);

  section_path_nodes deep({1, 2, 4});
  lesson_node* d = deep.last;
  // With the three counters equal, the solved count 2 appears in place of the dash. The caption
  // stays null, so the title ends after the number and its spacing.
  d->counters[DIRECT] = d->counters[COUNTED] = d->counters[MAIN] = 4;
  d->counters[SEEN] = 3, d->counters[SOLVED] = 2;
  r = make_section_row(d, 331, 7);
  EXPECT_EQ(r.title, "1.2.4.  ");
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.font_kind, 0);
  EXPECT_EQ(r.counts, "    4     3     2");

  section_path_nodes middle({1, 1});
  middle.last->counters[COUNTED] = 8;  // its steps lie in its sub-sections
  r = make_section_row(middle.last, 331, 10);
  EXPECT_FALSE(r.has_counts);
  EXPECT_EQ(r.font_kind, 0);
  // The text offset shrinks with depth as the extra row height does: 4, 3 and 2 for levels 1 to 3.
  EXPECT_EQ(r.y, 3);
  EXPECT_EQ(r.title, "1.1.    ");
}

struct step_case {
  int visits, score, status, kind;
  const char* seen;
  const char* marks;       // solved modes 0 and 2
  const char* marks_mode1;
};

// Modes 0 and 2 show two marks joined by "&", mode 1 only the second: score 60 with status 2 gives
// "- & x" and then just "x". A dash carries one more leading space than a plus or an x. An
// unvisited step shows dots even with score 100 and status 4, and a tutorial has no marks to earn.
TEST_F(ContentsRows, StepRowsMarkSeenAndSolved) {
  const step_case rows[] = {
      {1, 100, 4, STEP_PLAY, "+", "  + & +", " +"},
      {1, 60, 2, STEP_PLAY, "+", "   - & x", " x"},
      {2, 0, 1, STEP_QUIZ, "+", "   - &  -", "  -"},
      {0, 100, 4, STEP_PLAY, "-", "   . & .", " .."},  // not visited: no marks
      {1, 100, 4, STEP_TUTORIAL, "+", " ", " "},
  };
  for (const step_case& c : rows) {
    lesson_step s{};
    s.number = 3;
    s.kind = static_cast<uint8_t>(c.kind);
    s.visit_state = static_cast<int8_t>(c.visits);
    s.scores[0] = static_cast<int8_t>(c.score);
    s.statuses[0] = static_cast<int8_t>(c.status);
    for (int mode : {0, 2, 1}) {
      const step_row r = make_step_row(&s, 331, mode);
      EXPECT_EQ(r.seen, c.seen) << c.visits << " " << c.score << " mode " << mode;
      EXPECT_EQ(r.solved, mode == 1 ? c.marks_mode1 : c.marks) << c.visits << " " << c.score << " mode " << mode;
      // Mode 1 has the shorter marks, so both columns move right, the seen column by 17 and the
      // solved column by 16.
      EXPECT_EQ(r.seen_x, mode == 1 ? 281 : 264);
      EXPECT_EQ(r.solved_x, mode == 1 ? 297 : 281);
    }
  }
}

TEST_F(ContentsRows, StepTitlesAndSubStepCounts) {
  lesson_step s{};
  s.number = 3;
  // A slash in the title is shown as a space, and a one-digit number is padded to two places so
  // that the titles start in line.
  s.title = "Finesse/Ruff";
  EXPECT_EQ(make_step_row(&s, 331, 0).title, " 3. Finesse Ruff");
  s.number = 12;
  // Without a title the row falls back to the name of the step's kind, padded with trailing
  // spaces.
  s.title = nullptr;
  s.kind = STEP_QUIZ;
  EXPECT_EQ(make_step_row(&s, 331, 0).title, "12. Quiz            ");

  // Quiz 5 with quiz sub-steps 5.1 to 5.3: two seen, one solved.
  lesson_step main{}, sub[3]{};
  // Sub-steps are the nodes that follow the main step in the list with the same number and a
  // sub-number above 0. The row sums them up: (3) for their count, 2 for those visited, 1 for the
  // one with status 4.
  main.number = 5, main.kind = STEP_QUIZ, main.title = "Leads";
  main.next = &sub[0];
  for (int i = 0; i < 3; ++i) {
    sub[i].number = 5, sub[i].sub_number = static_cast<int16_t>(i + 1), sub[i].kind = STEP_QUIZ;
    sub[i].next = i < 2 ? &sub[i + 1] : nullptr;
  }
  sub[0].visit_state = sub[1].visit_state = 1;
  sub[1].statuses[0] = 4;
  step_row r = make_step_row(&main, 331, 0);
  EXPECT_EQ(r.title, " 5. Leads (3)");
  EXPECT_EQ(r.seen, "2");
  EXPECT_EQ(r.solved, "   1");
  // Status 4 is still set on one sub-step, so the dash comes from the kind alone: only quiz
  // sub-steps add to the solved count.
  for (lesson_step& x : sub) x.kind = STEP_PLAY;
  EXPECT_EQ(make_step_row(&main, 331, 0).solved, "   -");
}

// ---- the dialog against a lesson --------------------------------------------------

// Chapter 1 with sub-sections 1.1 and 1.2, chapter 2; Play and Quiz steps;
// the current step is 1.2 step 2.
class Contents : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    set_player_name(SOUTH, "Tester", 'U');
    // The number after the bracketed letter is the level, not the section's own number: B and C at
    // level 2 become 1.1 and 1.2 under A, and D at level 1 starts chapter 2. "/Q" makes a step a
    // Quiz; the others are Play steps.
    read("section [A] 1 = Basics\n"
         "section [B] 2 = Counting\nstep 1\nwav S1\nstep 2 /Q\nwav S2\n"
         "section [C] 2 = Finesse\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 3\nwav S3\nstep 4\nwav S4\n"
         "step 5\nwav S5\n"
         "section [D] 1 = Openings\nstep 1 /Q\nwav S1\nstep 2\nwav S2\n");
    ASSERT_EQ(errors(), "");
    load_user_data();
    // The tests below rely on this start: repeat mode 1 checks the "not solved" button and is the
    // value Cancel must bring back.
    set_repeat_mode(1);
    ASSERT_TRUE(set_current_step(s12(2), false, false));
  }
  lesson_node* chapter(int n) { return section(n - 1); }
  lesson_node* s1(int n) { return step_owner(n); }
  // Returns a sub-section of chapter 1, counted from 1, by walking the siblings: for n = 2 the
  // count drops to 1 and moves on once, then to 0 and stops. Null if there are fewer.
  lesson_node* step_owner(int n) {
    lesson_node* c = chapter(1)->first_child;
    while (c && --n > 0) c = c->next_sibling;
    return c;
  }
  lesson_step* s12(int n) { return step(s1(2), n - 1); }
  static std::string path(const lesson_node* n) {
    char b[64];
    format_section_number(n, false, b, sizeof b);
    return b;
  }
  lesson_step* current() { return get_act_play().step; }
  // Copies just the checked flags of a set-up view, as if the user had clicked nothing yet.
  // Enabled and visible states are not carried over, so Ok is given the marks alone.
  static control_states marks_of(const index_view& v) {
    control_states c;
    for (const control_states::entry& e : v.states.entries()) c.check(e.id, e.checked);
    return c;
  }
};

TEST_F(Contents, ListsHoldTheSectionsInPreOrderAndTheCurrentSectionsSteps) {
  const std::vector<lesson_node*> sections = contents_sections();
  std::vector<std::string> paths;
  for (lesson_node* n : sections) paths.push_back(path(n));
  EXPECT_EQ(paths, (std::vector<std::string>{"1.", "1.1.", "1.2.", "2."}));
  ASSERT_EQ(current_contents_section(sections), s1(2));
  const std::vector<lesson_step*> steps = contents_steps(s1(2));
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_TRUE(is_current_step_node(steps[1]));
  EXPECT_EQ(chapter_label_text(s1(2)), std::string(get_text(279)) + " 1.2.");
  // Chapter 1's steps all lie in its sub-sections: no counts below the top.
  EXPECT_TRUE(make_section_row(chapter(1), 331, 7).has_counts);
  EXPECT_TRUE(make_section_row(s1(2), 331, 7).has_counts);
}

TEST_F(Contents, SetUpWithOneDivision) {
  const index_opening o = read_index_opening();
  const index_view v = index_setup(o);
  EXPECT_EQ(*v.text(0), strip_first_amp(get_text(172)));
  EXPECT_EQ(*v.text(1), "&Ok");
  EXPECT_EQ(*v.text(2), "&Cancel");
  EXPECT_EQ(*v.text(IDX_IN_ORDER), get_text(272));
  EXPECT_EQ(*v.text(IDX_RANDOM), get_text(273));
  EXPECT_TRUE(v.states.checked(IDX_IN_ORDER));
  EXPECT_FALSE(v.states.checked(IDX_RANDOM));
  EXPECT_TRUE(v.visible(IDX_RANDOM));
  // With one division its buttons and the separate random box are hidden, and so are the kind
  // boxes 163 and 164, since the lesson has just two kinds of step.
  for (int id : {154, 155, 157, 163, 164}) EXPECT_FALSE(v.visible(id)) << id;
  EXPECT_TRUE(v.states.checked(IDX_NOT_SOLVED));
  EXPECT_EQ(*v.text(161), step_kind_plural_name(STEP_PLAY));
  EXPECT_EQ(*v.text(162), step_kind_plural_name(STEP_QUIZ));
  EXPECT_EQ(v.text(162)->substr(0, 8), "Quizzes ");
  EXPECT_TRUE(v.states.checked(161) && v.states.checked(162));
  EXPECT_TRUE(v.states.enabled(161) && v.states.enabled(162));
}

TEST_F(Contents, OkWritesTheChoiceAndMovesTheLesson) {
  const index_opening o = read_index_opening();
  control_states c = marks_of(index_setup(o));
  c.pick(IDX_RANDOM, {IDX_IN_ORDER, IDX_RANDOM});
  c.pick(IDX_ALL_DEALS, {IDX_NEW_DEALS, IDX_NOT_SOLVED, IDX_ALL_DEALS});
  c.check(162, false);
  // index_ok only works out the writes from the opening values and the marks; nothing in the
  // engine changes until apply_index_writes.
  const index_writes w = index_ok(o, c);
  EXPECT_EQ(w.order, 1);
  EXPECT_EQ(w.repeat, 2);
  EXPECT_EQ(w.filters, (std::vector<std::pair<int, bool>>{{STEP_PLAY, true}, {STEP_QUIZ, false}}));
  apply_index_writes(w);
  // Takes just the opening values and compares them with the settings now in force, so it has to
  // come after the writes.
  EXPECT_TRUE(index_changes_statistics(o));
  // Step 2 of 1.2 is a Quiz, a kind just switched off, and the order is now random, so the test
  // pins the section and not the step.
  EXPECT_TRUE(set_current_section(s1(2), 2));
  EXPECT_EQ(current()->owner, s1(2));
  EXPECT_FALSE(is_step_kind_enabled(STEP_QUIZ));

  // Ok again, changing neither the order nor the mode.
  const index_opening again = read_index_opening();
  apply_index_writes(index_ok(again, marks_of(index_setup(again))));
  EXPECT_FALSE(index_changes_statistics(again));
}

TEST_F(Contents, CancelAfterARefusedPositionPutsEverythingBack) {
  const index_opening o = read_index_opening();
  control_states c = marks_of(index_setup(o));
  c.pick(IDX_RANDOM, {IDX_IN_ORDER, IDX_RANDOM});
  c.check(161, false);
  c.check(162, false);
  apply_index_writes(index_ok(o, c));
  EXPECT_FALSE(set_current_section(s1(2), 2));  // no kind is shown
  EXPECT_EQ(current(), nullptr);
  // The refused move has already cleared the current step, so the opening values are the one
  // source for putting back the order, the mode, the filters and the position.
  index_restore(o, true);
  EXPECT_EQ(get_step_order(), 0);
  EXPECT_EQ(get_repeat_mode(), 1);
  EXPECT_TRUE(is_step_kind_enabled(STEP_PLAY) && is_step_kind_enabled(STEP_QUIZ));
  EXPECT_EQ(current(), s12(2));
}

TEST_F(Contents, SettingsThatHideOrDisableControls) {
  index_opening o = read_index_opening();
  // No random deal: no random control, and Ok leaves the order.
  o.no_random = true;
  index_view v = index_setup(o);
  EXPECT_FALSE(v.visible(IDX_RANDOM));
  EXPECT_EQ(index_ok(o, marks_of(v)).order, -1);
  o.no_random = false;

  // A repeat mode out of range checks nothing and Ok keeps it.
  o.repeat = 7;
  v = index_setup(o);
  for (int id : {158, 159, 160}) EXPECT_FALSE(v.states.checked(id));
  EXPECT_EQ(index_ok(o, marks_of(v)).repeat, -1);
  o.repeat = 1;

  // One kind only: one disabled box, its filter still written.
  o.kind_count[STEP_QUIZ] = 0;
  v = index_setup(o);
  EXPECT_FALSE(v.states.enabled(161));
  EXPECT_FALSE(v.visible(162));
  EXPECT_EQ(index_ok(o, marks_of(v)).filters, (std::vector<std::pair<int, bool>>{{STEP_PLAY, true}}));

  // French with four kinds: three boxes, the Tutorial filter untouched.
  for (int k = 0; k < 4; ++k) o.kind_count[k] = 2, o.kind_shown[k] = true;
  // A hidden box yields no filter at all, so with 164 hidden three pairs are left of the four
  // kinds.
  o.language = LANG_FRENCH;
  v = index_setup(o);
  EXPECT_TRUE(v.visible(163));
  EXPECT_FALSE(v.visible(164));
  EXPECT_EQ(index_ok(o, marks_of(v)).filters.size(), 3u);
}

TEST_F(Contents, TwoDivisionsShowTheDivisionButtons) {
  index_opening o = read_index_opening();
  o.has_second = true;
  o.division = 1;
  struct row {
    char suffix;
    const char* first;
    const char* second;
  } rows[] = {{'Z', nullptr, nullptr},
              {'A', "Reihung nach &Stufen", "Reihung nach &Themen"},
              {'V', "Tipp u. Spiele &gemeinsam", "Tipp u. Spiele ge&trennt"}};
  for (const row& r : rows) {
    o.suffix_letter = r.suffix;
    const index_view v = index_setup(o);
    EXPECT_FALSE(v.visible(IDX_IN_ORDER) || v.visible(IDX_RANDOM));
    EXPECT_TRUE(v.visible(IDX_RANDOM_CHECK));
    EXPECT_TRUE(v.states.checked(IDX_SECOND_DIVISION));
    EXPECT_FALSE(v.states.checked(IDX_FIRST_DIVISION));
    const std::string* first = v.text(IDX_FIRST_DIVISION);
    const std::string* second = v.text(IDX_SECOND_DIVISION);
    // A null text means that set-up left the control's caption alone, which is what an unlisted
    // suffix letter such as Z must give.
    if (!r.first) {
      EXPECT_TRUE(!first && !second) << r.suffix;  // the template's texts
    } else {
      ASSERT_TRUE(first && second) << r.suffix;
      EXPECT_EQ(*first, r.first);
      EXPECT_EQ(*second, r.second);
    }
    control_states c = marks_of(v);
    // With two divisions the order comes from a single check box instead of the radio pair: clear
    // gives 0, checked gives 1.
    EXPECT_EQ(index_ok(o, c).order, 0);
    c.check(IDX_RANDOM_CHECK, true);
    EXPECT_EQ(index_ok(o, c).order, 1);
  }
}

TEST_F(Contents, ChoosingAStepThatNoAdmittedStepReachesEnds) {
  // Mode 0 admits unvisited steps only, so marking step 5 visited rules out the very step that is
  // asked for. The search runs forward from number 5 and does not turn back to the unvisited steps
  // 1 to 4.
  set_repeat_mode(0);
  s12(5)->visit_state = 1;
  // Steps 1 to 4 of 1.2 lie below 5: the walk leaves the section and takes
  // chapter 2's first admitted step.
  ASSERT_TRUE(set_current_section(s1(2), 5));
  EXPECT_EQ(current(), step(chapter(2), 0));

  // Nothing outside 1.2 admitted: the walk comes round to 1.2's first step.
  for (lesson_node* n : contents_sections())
    for (lesson_step* x = n->first_step; x; x = x->next)
      if (n != s1(2)) x->visit_state = 1;
  // From 1.2 the walk passes chapter 2, wraps to chapter 1 and 1.1, finds every step there visited
  // and re-enters 1.2 from the top, where step 1 is now allowed though it lies below 5.
  ASSERT_TRUE(set_current_section(s1(2), 5));
  EXPECT_EQ(current(), s12(1));
}

// The division switches at once; Cancel switches back and the lists show
// the tree in use.
class ContentsDivisions : public LessonTest {};

TEST_F(ContentsDivisions, CancelSwitchesTheDivisionBack) {
  // The "division" line starts a second tree, whose only step refers to chapter 1, step 2 of the
  // first. That is why step 2 is made current below: it has a twin to be found after the switch.
  read("section 1 = A\nstep 1\nwav S1\nstep 2\nwav S2\ndivision\nsection 1 = B\nstep 1 = C.1.S.2\n");
  ASSERT_EQ(errors(), "");
  ASSERT_TRUE(set_current_step(step(section(0), 1), false, false));
  // The opening values must be read before the switch, or Cancel would restore the second
  // division.
  const index_opening o = read_index_opening();
  ASSERT_TRUE(o.has_second);
  EXPECT_TRUE(index_setup(o).states.checked(IDX_FIRST_DIVISION));

  set_use_second_division(1, false);  // 155 clicked
  const std::vector<lesson_node*> sections = contents_sections();
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_STREQ(sections[0]->caption, "B");
  EXPECT_EQ(current_contents_section(sections), sections[0]);  // the twin of the current step
  index_restore(o, false);
  EXPECT_EQ(get_use_second_division(), 0);
  EXPECT_STREQ(contents_sections()[0]->caption, "A");
  EXPECT_EQ(get_act_play().step, step(section(0), 1));
}

}  // namespace
