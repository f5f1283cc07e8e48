// The lesson arena, the walk over the tree, section numbers and step
// identifiers, and the runner's stack of positions.
#include <string>
#include <vector>

#include "core/config.h"
#include "core/types.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_walk.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

using LessonModel = LessonTest;

// The offsets checked here depend on the order of the allocations, because every request moves the
// same arena position. A new request must be added with the later sums in mind.
TEST_F(LessonModel, ArenaRoundsStringsAndStartsNewChunks) {
  // Switched on before the first allocation, because the count of chunk messages further down
  // includes the first chunk.
  set_monitor_entry(CH_BID_SCAN, 1, true, false, false);
  char* a = arena_string("abc");
  EXPECT_EQ(lesson_arena_chunk_count(), 1);
  // "abc" with its terminator fills exactly 4 bytes, so no rounding shows yet.
  EXPECT_EQ(lesson_arena_offset(), LESSON_CHUNK_START + 4);
  char* b = arena_string("abcd");
  EXPECT_EQ(b, a + 4);
  // "abcd" needs 5 bytes with its terminator and is rounded up to 8, which gives 4 + 8 = 12.
  EXPECT_EQ(lesson_arena_offset(), LESSON_CHUNK_START + 12);
  EXPECT_STREQ(a, "abc");
  EXPECT_EQ(arena_string(nullptr), nullptr);

  // Records are placed at their own alignment and come zero-filled.
  lesson_node* n = arena_new<lesson_node>();
  EXPECT_EQ(reinterpret_cast<uintptr_t>(n) % alignof(lesson_node), 0u);
  EXPECT_EQ(n->first_step, nullptr);
  EXPECT_EQ(n->counters[9], 0);

  // A request that does not fit starts a new chunk at offset 4.
  const size_t left = LESSON_CHUNK_SIZE - lesson_arena_offset();
  // Uses up all but about 8 bytes of the chunk, so the 16-byte request after it cannot fit.
  // Alignment 1 keeps padding out of the sum.
  arena_alloc(left - 8, 1);
  char* c = static_cast<char*>(arena_alloc(16, 1));
  EXPECT_EQ(lesson_arena_chunk_count(), 2);
  EXPECT_EQ(lesson_arena_offset(), LESSON_CHUNK_START + 16);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(sink.monitor_count("alloc lesson_chunk 64000\n"), 2);

  // A request larger than a chunk gets its own block.
  char* big = static_cast<char*>(arena_alloc(LESSON_CHUNK_SIZE * 2, 8));
  // Writes the last byte, so that the whole block is shown to be usable and not just its start.
  big[LESSON_CHUNK_SIZE * 2 - 1] = 'x';
  // The big block leaves the current chunk in place: count and offset are as before, and small
  // requests go on filling it.
  EXPECT_EQ(lesson_arena_chunk_count(), 2);
  EXPECT_EQ(lesson_arena_offset(), LESSON_CHUNK_START + 16);
}

// The tree of the section-numbering tests: 1, 2, 3 (with 3.1 to 3.4), 4.
class LessonNumbers : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    // The digit after "section" is the nesting level, not the section's number; numbers follow
    // from the order among siblings. The sections without steps are there for the walk to pass
    // over.
    read("section 1 = One\nstep 1\n"
         "section 1 = Two\n"
         "section [Q] 1 = Three\n"
         "section 2 = Three.1\nsection 2 = Three.2\nsection 2 = Three.3\n"
         "section [z] 2 = Three.4\nstep 5.1\nstep 6\n"
         "section 1 = Four\nstep 1\n");
    ASSERT_EQ(errors(), "");
  }
  // Relies on the third top-level section having four children; with fewer, the chain would go
  // through a null pointer.
  lesson_node* three_four() { return section(2)->first_child->next_sibling->next_sibling->next_sibling; }
  std::string number(const lesson_node* node, bool two_digit) {
    char out[STEP_ID_MAX];
    format_section_number(node, two_digit, out, sizeof out);
    return out;
  }
};

// Section 3.4 shows that a style changes the top level only: 3 becomes 2 or C while the 4 stays.
// Two-digit output ignores the letters, a section without a key falls back to its number, and the
// root gives an empty string.
TEST_F(LessonNumbers, SectionNumbersByStyle) {
  lesson_node* three = section(2);
  lesson_node* sub = three_four();
  ASSERT_EQ(sub->number, 4);
  struct row {
    int style;
    const lesson_node* node;
    bool two_digit;
    const char* text;
  } rows[] = {
      {SECTION_STYLE_NUMBER, sub, false, "3.4."},
      {SECTION_STYLE_NUMBER, sub, true, "03.04."},
      {SECTION_STYLE_ZERO, sub, false, "2.4."},
      {SECTION_STYLE_ALPHA, sub, false, "C.4."},
      {SECTION_STYLE_ALPHA, sub, true, "03.04."},
      {SECTION_STYLE_KEY, three, false, "Q."},
      {SECTION_STYLE_KEY, section(1), false, "2."},
      {SECTION_STYLE_ALPHA_KEY1, section(1), false, "A."},
      {SECTION_STYLE_ALPHA_KEY1, three, false, "B."},  // the key letter serves section 1 only
      {SECTION_STYLE_NUMBER, root(), false, ""},
  };
  for (const row& r : rows) {
    set_section_number_style(r.style);
    EXPECT_EQ(number(r.node, r.two_digit), r.text) << r.style << " " << r.node->caption;
  }
  set_section_number_style(SECTION_STYLE_NUMBER);
  char out[8];
  // The result is 2 here and also for the cut text below, so it cannot serve as the length
  // written.
  EXPECT_EQ(format_section_number(sub, false, out, sizeof out), 2);
  // Four bytes hold "03." and the terminator; the full "03.04." would need seven.
  EXPECT_EQ(format_section_number(sub, true, out, 4), 2);  // cut, never overrun
  EXPECT_STREQ(out, "03.");
}

TEST_F(LessonNumbers, StepIdentifiers) {
  char id[STEP_ID_MAX];
  set_section_number_style(SECTION_STYLE_ALPHA);
  EXPECT_STREQ(format_step_id(step(three_four(), 0), id, sizeof id), "C.C.4.S.5.1");
  EXPECT_STREQ(format_step_id(step(three_four(), 1), id, sizeof id), "C.C.4.S.6");
  // Without a step there is no section part either, and only the bare step prefix is left.
  EXPECT_STREQ(format_step_id(nullptr, id, sizeof id), "S.");
  set_section_number_style(SECTION_STYLE_NUMBER);
  EXPECT_STREQ(format_step_id(step(section(0), 0), id, sizeof id), "C.1.S.1");
}

// The letter styles end at 'Z': later sections keep their number, and a
// progress file with their steps reads back whole.
TEST_F(LessonTest, LetterNumberedSectionsPastZKeepTheirNumber) {
  // Each style is tried on both sides of its last letter. With alpha, 26 is Z and 27 stays a
  // number; alpha-key1 runs one behind, so 27 is Z and 28 is the first number.
  struct row {
    const char* style;
    int number;
    const char* id;
  } rows[] = {
      {"alpha", 26, "C.Z.S.1"},       {"alpha", 27, "C.27.S.1"},       {"alpha", 192, "C.192.S.1"},
      {"alpha", 201, "C.201.S.1"},    {"alpha-key1", 27, "C.Z.S.1"},   {"alpha-key1", 28, "C.28.S.1"},
      {"alpha-key1", 202, "C.202.S.1"},
  };
  dir.write("DATA/keep", "");
  set_player_name(SOUTH, "Tester", 'U');
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.style) + " " + std::to_string(r.number));
    std::string script = std::string("Collection = x [") + r.style + "]\n";
    for (int n = 1; n <= r.number; ++n) script += "section 1 = S\nstep 1\nwav S1\n";
    read(script);
    lesson_step* last = step(section(r.number - 1), 0);
    ASSERT_NE(last, nullptr);
    char id[STEP_ID_MAX];
    EXPECT_STREQ(format_step_id(last, id, sizeof id), r.id);
    set_current_step(last, false, false);
    count_step_visit(false);
    // Reading the script again builds the lesson anew, so the visit state checked below can only
    // come from the saved progress.
    read(script);
    EXPECT_EQ(load_user_data(), 1);
    EXPECT_FALSE(dir.exists("DATA/Tester.BAD"));
    // The step is looked up again because `last` belongs to the lesson read before.
    EXPECT_EQ(step(section(r.number - 1), 0)->visit_state, 1);
  }
}

TEST_F(LessonNumbers, WalksInPreOrderAndReadingOrder) {
  std::vector<std::string> captions;
  // The walk starts from the root, which is therefore not in the list, and visits children before
  // the next sibling.
  for (lesson_node* n = next_lesson_node(root()); n; n = next_lesson_node(n)) captions.push_back(n->caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"One", "Two", "Three", "Three.1", "Three.2", "Three.3",
                                                "Three.4", "Four"}));

  std::vector<std::string> ids;
  char id[STEP_ID_MAX];
  // The step walk keeps its place in the shared position, so it has to be reset before a full
  // pass.
  restart_step_walk();
  for (lesson_step* s = next_step_in_order(false, false); s; s = next_step_in_order(false, false)) {
    ids.push_back(format_step_id(s, id, sizeof id));
    EXPECT_EQ(get_act_play().section, s->owner);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"C.1.S.1", "C.3.4.S.5.1", "C.3.4.S.6", "C.4.S.1"}));
  // Running off the end clears the position as well as returning null.
  EXPECT_EQ(get_act_play().step, nullptr);
  EXPECT_EQ(get_act_play().section, nullptr);

  // With true as first argument the walk offers the current step itself before moving on.
  get_act_play().step = step(section(0), 0);
  EXPECT_EQ(next_step_in_order(true, false), step(section(0), 0));
}

TEST_F(LessonModel, PositionStackHoldsFour) {
  lesson_step steps[5];
  // A reference to the live position: push saves its contents and clears it, and pop writes the
  // saved contents back through the same object.
  act_play& at = get_act_play();
  for (int i = 0; i < ACT_PLAY_STACK; ++i) {
    at.step = &steps[i];
    at.start = static_cast<uint8_t>(i);
    ASSERT_TRUE(push_act_play()) << i;
    EXPECT_EQ(at.step, nullptr);
    EXPECT_EQ(at.item, nullptr);
  }
  at.step = &steps[4];
  // The refused push reports an error and leaves the level at 4, so the four saved positions still
  // come back in reverse order.
  EXPECT_FALSE(push_act_play());
  EXPECT_EQ(errors(), "act_recurs_level ? 4\n");
  EXPECT_EQ(get_act_recurs_level(), ACT_PLAY_STACK);
  for (int i = ACT_PLAY_STACK - 1; i >= 0; --i) {
    pop_act_play();
    EXPECT_EQ(at.step, &steps[i]);
    EXPECT_EQ(at.start, i);
  }
  pop_act_play();  // nothing at level 0
  // A pop on the empty stack changes nothing, so the position restored last remains.
  EXPECT_EQ(at.step, &steps[0]);
  EXPECT_EQ(get_act_recurs_level(), 0);
}

// Switching divisions rebuilds the statistics of the division in use and
// gives the second-division steps the progress of their base steps.
TEST_F(LessonModel, SwitchingDivisions) {
  // The second division's only step names C.1.S.2 as its base, the second step of the first
  // division.
  read("section 1 = A\nstep 1\nstep 2\ndivision\nsection 1 = B\nstep 1 = C.1.S.2\n");
  ASSERT_EQ(errors(), "");
  lesson_step* base = step(section(0), 1);
  base->visit_state = 2;
  base->scores[0] = 100;
  base->values[2] = 12345;
  set_monitor_entry(CH_DEBUG, 1, true, false, false);
  get_act_play().step = base;
  set_use_second_division(1, false);
  EXPECT_EQ(get_use_second_division(), 1);
  // get_first_section gives the root of the division in use, hence the step down to its first
  // child.
  lesson_step* other = step(get_first_section(false)->first_child, 0);
  EXPECT_EQ(other->visit_state, 2);
  EXPECT_EQ(other->scores[0], 100);
  EXPECT_EQ(other->values[2], 12345u);
  EXPECT_EQ(get_first_section(false)->counters[7], 1);  // the statistics of the division in use
  EXPECT_EQ(get_first_section(false)->counters[0], 1);
  EXPECT_EQ(get_act_play().step, other);  // the same step in the other division
  EXPECT_EQ(get_act_recurs_level(), 0);

  sink.clear();
  set_use_second_division(1, false);  // in use already
  // Choosing the division already in use does no work, which shows as silence on the debug channel
  // enabled above.
  EXPECT_EQ(sink.monitor_text, "");
  set_use_second_division(0, true);
  EXPECT_EQ(get_first_section(false), root());
}

}  // namespace
