// The statistics step table (entries per result group, growth by 300) and
// the statistics options of the progress file.
#include <string>

#include "core/config.h"
#include "core/types.h"
#include "dialogs/step_table.h"
#include "lessons/lesson_progress.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

using StepTable = EngineTest;

// The three times go to values[0] to values[2], which the table reads as the times of result
// groups 1 to 3. A zero stands for a group without a result.
lesson_step result_step(int kind, uint32_t t1, uint32_t t2, uint32_t t3) {
  lesson_step s{};
  s.kind = static_cast<uint8_t>(kind);
  s.values[0] = t1, s.values[1] = t2, s.values[2] = t3;
  return s;
}

// Joins the group numbers in table order, one digit per entry: "13" means two entries, group 1 and
// then group 3. The length of the string is therefore also the entry count.
std::string groups() {
  int count = 0;
  const step_entry* e = get_step_table(&count);
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(e[i].group);
  return out;
}

TEST_F(StepTable, OnlyPlayStepsWithAGroupOneTimeGetEntries) {
  struct row {
    int kind;
    uint32_t t1, t2, t3;
    const char* groups;
  } rows[] = {
      {STEP_PLAY, 100, 0, 300, "13"},  // group 3 without group 2
      {STEP_GUIDED_PLAY, 100, 200, 300, "123"},
      {STEP_QUIZ, 100, 200, 0, ""},
      {STEP_TUTORIAL, 100, 0, 0, ""},
      {STEP_PLAY, 0, 200, 300, ""},  // no group-1 time
  };
  for (const row& r : rows) {
    // Empties the table before each row, as its entries point at the previous row's local step,
    // which is gone by now.
    clear_step_table();
    lesson_step s = result_step(r.kind, r.t1, r.t2, r.t3);
    add_step_entry(&s);
    EXPECT_EQ(groups(), r.groups) << "kind " << r.kind << " times " << r.t1 << " " << r.t2 << " " << r.t3;
    int count = 0;
    const step_entry* e = get_step_table(&count);
    // The table keeps the address of the caller's step, not a copy, so the step must outlive its
    // entries.
    for (int i = 0; i < count; ++i) EXPECT_EQ(e[i].step, &s);
  }
  // The last row above adds nothing, so the table is already empty here and a null step has to
  // leave it so.
  add_step_entry(nullptr);
  EXPECT_EQ(groups(), "");
}

TEST_F(StepTable, RoomGrowsBy300WhenThreeEntriesMightNotFit) {
  EXPECT_EQ(get_step_table_capacity(), 0);
  lesson_step one = result_step(STEP_PLAY, 1, 0, 0);
  lesson_step three = result_step(STEP_PLAY, 1, 2, 3);
  add_step_entry(&one);
  EXPECT_EQ(get_step_table_capacity(), 300);
  // Starts at 1 because one entry is in already: 296 more make 297, and the three-group step then
  // fills places 298 to 300.
  for (int i = 1; i < 297; ++i) add_step_entry(&one);
  add_step_entry(&three);  // 297 + 2 is still below the room: 300 in use
  int count = 0;
  get_step_table(&count);
  EXPECT_EQ(count, 300);
  EXPECT_EQ(get_step_table_capacity(), 300);

  clear_step_table();
  for (int i = 0; i < 298; ++i) add_step_entry(&one);
  EXPECT_EQ(get_step_table_capacity(), 300);
  add_step_entry(&one);  // 298 + 2 reaches the room, two places still free
  EXPECT_EQ(get_step_table_capacity(), 600);
  EXPECT_EQ(groups().size(), 299u);
  clear_step_table();
  get_step_table(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(get_step_table_capacity(), 600);  // kept
}

// The letter is stored before the days are parsed, so text that fails after the letter keeps the
// new sort beside the default 7 days.
TEST_F(StepTable, OptionsReadAsThePatternMatches) {
  char out[32];
  write_statistics_options(out, sizeof out);
  EXPECT_STREQ(out, "O:D D:7");
  struct row {
    const char* text;
    char sort;
    int days;
  } rows[] = {
      {"O:S D:30", 'S', 30},
      {"O:S", 'S', 7},  // ends after the letter
      {"O:X D:5", 'X', 5},
      {"O:S D:99999999999", 'S', 7},  // out of int range
      {"O:S D:-2147483649", 'S', 7},
      {"O:D D:-3", 'D', -3},
      {"O:SD:12", 'S', 12},
      {"O:S  D:  14x", 'S', 14},
      {"O:S D:", 'S', 7},
      {"O:S X:9", 'S', 7},
      {"P:S D:9", 'D', 7},
      {"O:", 'D', 7},
      {"", 'D', 7},
  };
  for (const row& r : rows) {
    // Brings back the defaults 'D' and 7. Without it a row that stops early would show the values
    // of the row before.
    reset_step_table_for_test();
    read_statistics_options(r.text);
    EXPECT_EQ(get_statistics_sort(), r.sort) << r.text;
    EXPECT_EQ(get_statistics_days(), r.days) << r.text;
  }
  read_statistics_options(nullptr);
  set_statistics_sort('S');
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
  // written as one negated literal.
  set_statistics_days(-2147483647 - 1);
  write_statistics_options(out, sizeof out);
  EXPECT_STREQ(out, "O:S D:-2147483648");
  // Six bytes hold five characters and the terminating zero, so the text is cut after "D".
  write_statistics_options(out, 6);
  EXPECT_STREQ(out, "O:S D");
}

// The table follows the progress file: each load counts afresh.
class StepTableLoad : public LessonTest {};

TEST_F(StepTableLoad, EveryLoadRebuildsTheTable) {
  dir.write("DATA/keep", "");
  set_player_name(SOUTH, "Tester", 'U');
  const char* script = "section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 3\nwav S3\n";
  dir.write("DATA/Tester.USR",
            "- x 1.0 statistics file - do not change\nA u C.1.S.1\nS O:S D:30\n"
            "C.1.S.1  1  100 4 1700000000  0 0 0  0 0 0\n"
            "C.1.S.2  1  100 4 1700000100  0 0 0  0 0 0\n"
            "C.1.S.3  1  60 2 1700000200  50 1 1700000050  0 0 0\n");
  for (int load = 0; load < 2; ++load) {
    read(script);
    load_user_data();
    int count = 0;
    const step_entry* e = get_step_table(&count);
    ASSERT_EQ(count, 3) << "load " << load;
    EXPECT_EQ(e[0].step, step(section(0), 0));
    EXPECT_EQ(e[2].step, step(section(0), 2));
    // Step 1 gives one entry, the /Q step none despite its result, and step 3 two, having times in
    // groups 1 and 2. A table not emptied by the second load would hold six.
    EXPECT_EQ(groups(), "112");
  }
  EXPECT_EQ(get_statistics_sort(), 'S');
  EXPECT_EQ(get_statistics_days(), 30);
}

}  // namespace
