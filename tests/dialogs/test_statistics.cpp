// The statistics dialog's logic: result rows, the order of the step table,
// block counts and gauges, the day window, the section choice and the
// deletion of results. Local time is UTC here.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/language.h"
#include "core/types.h"
#include "dialogs/statistics_logic.h"
#include "lessons/lesson_progress.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

// The zone is set for the whole process, and the C library takes it over when tzset is called. The
// date texts and day limits below would otherwise depend on the machine's own zone.
void local_time_is_utc() {
#ifdef _WIN32
  _putenv_s("TZ", "UTC0");
  _tzset();
#else
  setenv("TZ", "UTC0", 1);
  tzset();
#endif
}

// Sections 1, 1.2 and 1.10 with a step each.
class Statistics : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    local_time_is_utc();
    // The sections are linked through their parents alone, which is enough to build a number such
    // as "1.10." from the root down.
    one.level = 1, one.number = 1, one.parent = &root;
    one_two.level = 2, one_two.number = 2, one_two.parent = &one;
    one_ten.level = 2, one_ten.number = 10, one_ten.parent = &one;
  }
  // A step can hold three results; t1 to t3 are the times of groups 1 to 3. A time of 0 means that
  // the group has no result and gets no row in the step table.
  static lesson_step result(lesson_node* section, int number, uint32_t t1, uint32_t t2 = 0, uint32_t t3 = 0) {
    lesson_step s{};
    s.number = static_cast<int16_t>(number);
    s.owner_kind = IK_SECTION;
    s.owner = section;
    s.visit_state = 1;
    s.values[0] = t1, s.values[1] = t2, s.values[2] = t3;
    return s;
  }
  // The entries are copied into pairs, so a list taken before a sort isn't changed by it and can
  // be compared in one expression.
  static std::vector<std::pair<const lesson_step*, int>> table() {
    int count = 0;
    const step_entry* e = get_step_table(&count);
    std::vector<std::pair<const lesson_step*, int>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(e[i].step, e[i].group);
    return out;
  }
  lesson_node root{}, one{}, one_two{}, one_ten{};
};

TEST_F(Statistics, RowsShowScoreStatusAndDate) {
  lesson_step s = result(&one_two, 3, 1700000000);
  s.scores[0] = 85, s.statuses[0] = 4;
  const step_entry e{&s, 1};
  // The time 1700000000 is 14 November 2023, 22:13:20 UTC. Modes 0 and 2 show score and status
  // mark, mode 1 the mark without the score.
  EXPECT_EQ(statistics_row(e, 0), "1.2. #03 \t  85  &  +     Nov/14/2023-22:13");
  EXPECT_EQ(statistics_row(e, 2), "1.2. #03 \t  85  &  +     Nov/14/2023-22:13");
  EXPECT_EQ(statistics_row(e, 1), "1.2. #03 \t +       Nov/14/2023-22:13");
  // A score of 0 prints as dots, not as a number, and one below 10 gets a leading zero.
  const std::pair<int, const char*> scores[] = {{100, "100"}, {7, "  07"}, {0, "   .. "}, {-3, "  -3"}};
  for (const auto& r : scores) EXPECT_EQ(statistics_score_text(r.first), r.second) << r.first;
  const std::pair<int, const char*> marks[] = {{0, ".."}, {1, " -"}, {2, "x"}, {3, "?"}, {4, "+"}};
  for (const auto& r : marks) EXPECT_STREQ(statistics_status_mark(r.first), r.second) << r.first;
}

TEST_F(Statistics, OrderBySectionOrByDateLaterFirst) {
  lesson_step a = result(&one_two, 3, 100, 300), b = result(&one_ten, 1, 200);
  const step_entry ea{&a, 1};
  for (char sort : {'D', 'S', 'X'}) EXPECT_EQ(compare_statistics_entries(ea, ea, sort), 0) << sort;
  // Section numbers are compared with two digits each, so 2 comes before 10; compared as bare
  // text, "1.10" would come first.
  EXPECT_EQ(compare_statistics_entries(ea, step_entry{&b, 1}, 'S'), -1);  // "01.02..03" before "01.10..01"

  add_step_entry(&a);
  add_step_entry(&b);
  sort_statistics_entries('D');
  using row = std::pair<const lesson_step*, int>;
  // Step a has times in groups 1 and 2 and so makes two rows: 300, then b's 200, then a's 100.
  EXPECT_EQ(table(), (std::vector<row>{{&a, 2}, {&b, 1}, {&a, 1}}));
  sort_statistics_entries('S');
  // Before this sort a's group 2 stood ahead of its group 1, so the order of the two rows is set
  // by the sort and not just kept from before.
  EXPECT_EQ(table(), (std::vector<row>{{&a, 1}, {&a, 2}, {&b, 1}}));
  sort_statistics_entries('X');  // any other letter keeps the order
  EXPECT_EQ(table(), (std::vector<row>{{&a, 1}, {&a, 2}, {&b, 1}}));
}

TEST_F(Statistics, BlocksCountGroupThreeOnlyAfterGroupTwo) {
  // Group 2 has no time, so group 3's score of 50 and its status are listed in the table but stay
  // out of all three sets. The last result is then group 1's as well, with 80.
  lesson_step s = result(&one_two, 1, 1000, 0, 900);
  s.scores[0] = 80, s.statuses[0] = 4, s.scores[2] = 50, s.statuses[2] = 1;
  add_step_entry(&s);
  EXPECT_EQ(table().size(), 2u);  // groups 1 and 3 are listed
  const result_sets b = block_all();
  for (const result_counts* c : {&b.all, &b.first, &b.last}) {
    EXPECT_EQ(c->score_sum, 80);
    EXPECT_EQ(c->scores, 1);
    EXPECT_EQ(c->solved, 1);
    EXPECT_EQ(c->statuses, 1);
  }
}

TEST_F(Statistics, BlockRowsAverageAndPercentWithTheirColours) {
  // The fields are the score sum, the number of scores, the solved results and the number of
  // statuses.
  const result_counts c{250, 3, 2, 3};
  block_row r = make_block_row(c, LANG_ENGLISH);
  EXPECT_EQ(r.first_label, "  3 B");
  EXPECT_EQ(r.second_label, "  3 P");
  // 250 / 3 is 83.3 and gives 83, while 2 of 3 is 66.7 and gives 67, so the percentage is rounded
  // and not cut.
  EXPECT_EQ(r.average, 83);
  EXPECT_EQ(r.percent, 67);
  EXPECT_EQ(r.average_colour, 71);  // PROZ_85
  EXPECT_EQ(r.percent_colour, 69);  // PROZ_65
  r = make_block_row(c, LANG_GERMAN);
  EXPECT_EQ(r.first_label + r.second_label, "  3 R  3 S");
  r = make_block_row(c, LANG_FRENCH);
  EXPECT_EQ(r.first_label + r.second_label, "  3 E  3 J");
  r = make_block_row(result_counts{}, LANG_ENGLISH);
  // With no results both divisors are 0; the row must then show 0 and not divide.
  EXPECT_EQ(r.average + r.percent, 0);
  // The colours step up at limits: 49 still has the lowest and 50 the next. From 100 on the
  // highest stays, even for 250.
  const std::pair<int, int> colours[] = {{0, 67}, {49, 67}, {50, 68}, {69, 69}, {99, 72}, {100, 73}, {250, 73}};
  for (const auto& x : colours) EXPECT_EQ(gauge_colour(x.first), x.second) << x.first;
}

TEST_F(Statistics, DayWindowCountsCalendarDays) {
  const uint32_t day = 86400, day100 = 1704067200u + 99 * day;  // 2024-04-09, day 100 of the year
  // Today counts as one of the 7 days: on day 100 the window goes back to the start of day 94, and
  // day 93 is outside.
  EXPECT_TRUE(in_day_window(day100 - 6 * day, day100 + 3600, 7));
  EXPECT_FALSE(in_day_window(day100 - 7 * day, day100 + 3600, 7));
  const uint32_t new_year = 1735689600u;  // 2025-01-01
  EXPECT_TRUE(in_day_window(new_year + 60, new_year + 7200, 1));
  // This result is just 7260 seconds old, yet it belongs to the day before, so a window of one day
  // leaves it out.
  EXPECT_FALSE(in_day_window(new_year - 60, new_year + 7200, 1));  // 2024-12-31, a leap year's last day
  EXPECT_TRUE(in_day_window(0x90000000u, 0x90000000u, 1));          // past 2038
}

TEST_F(Statistics, SectionChoiceTakesTheLatestResultAndAtMost100Sections) {
  // An empty step table must give a null record and no sections, and the block counts must cope
  // with it too.
  section_choice c = choose_statistics_section();
  EXPECT_EQ(c.record, nullptr);
  EXPECT_TRUE(c.sections.empty());
  const result_sets empty = block_all();
  EXPECT_EQ(empty.all.scores + empty.all.statuses, 0);

  std::vector<lesson_node> nodes(101);
  std::vector<lesson_step> steps;
  // The step table keeps pointers to these steps. Without the reserve a growing vector would move
  // them and leave the pointers dangling.
  steps.reserve(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].level = 1, nodes[i].number = static_cast<uint16_t>(i + 1), nodes[i].parent = &root;
    // The other times run from 1000 to 1100. Read as a signed number 0x90000000 would be negative,
    // and section 41 would come out as the earliest.
    steps.push_back(result(&nodes[i], 1, i == 40 ? 0x90000000u : 1000 + static_cast<uint32_t>(i)));
    add_step_entry(&steps.back());
  }
  c = choose_statistics_section();
  EXPECT_EQ(c.sections.size(), 100u);
  EXPECT_EQ(c.record, &steps[40]);  // unsigned: after 2038 is still the latest
  EXPECT_EQ(c.section, &nodes[40]);
  EXPECT_EQ(section_text(c.section), "41.");
  // The step has a time but neither score nor status, so it is listed and adds nothing to the
  // counts.
  EXPECT_EQ(block_section(c).all.statuses + block_section(c).first.scores, 0);
  steps[40].statuses[0] = 4;
  // The counts are taken from the step at the time of the call, so the status just set shows
  // without a new choice.
  EXPECT_EQ(block_section(c).all.solved, 1);
}

TEST_F(Statistics, DaysTextReadsAsANumberOrZero) {
  // Leading blanks and a sign are accepted, and reading stops at the first character that isn't a
  // digit. A number too large for an int ends at the nearest limit. The lowest int is written as a
  // difference because 2147483648 doesn't fit an int.
  const std::pair<const char*, int> rows[] = {{"7", 7},       {"  30", 30}, {"-2", -2},     {"abc", 0},
                                              {"", 0},        {"12x", 12},  {"99999999999", 2147483647},
                                              {"-99999999999", -2147483647 - 1}};
  for (const auto& r : rows) EXPECT_EQ(parse_statistics_days(r.first), r.second) << r.first;
}

// Deleting a section's results against a lesson with a progress count.
class StatisticsDelete : public LessonTest {};

TEST_F(StatisticsDelete, DeletingASectionClearsItsResultsAndKeepsTheTotals) {
  local_time_is_utc();
  read("section [A] 1 = A\nstep 1\nwav S1\nstep 2\nwav S2\nsection [B] 1 = B\nstep 1\nwav S1\n");
  ASSERT_EQ(errors(), "");
  for (lesson_node* n : {section(0), section(1)})
    for (lesson_step* s = n->first_step; s; s = s->next) {
      // The values must be in place before add_step_statistics is called, as the counts come from
      // them. The step number in the time tells the steps apart in the saved file.
      s->visit_state = 1, s->scores[0] = 100, s->statuses[0] = 4, s->values[0] = 1700000000u + s->number;
      add_step_statistics(s, true);
    }
  // The flag is cleared first, so that finding it set afterwards proves that the deletion set it.
  set_user_data_dirty(false);
  DeleteStatistics(section(0));
  EXPECT_TRUE(is_user_data_dirty());
  for (lesson_step* s = section(0)->first_step; s; s = s->next) {
    EXPECT_EQ(s->visit_state, 0);
    EXPECT_EQ(s->values[0], 0u);
    EXPECT_EQ(s->scores[0] + s->statuses[0], 0);
  }
  EXPECT_EQ(section(0)->counters[7], 2);  // counted totals stay
  EXPECT_EQ(section(0)->counters[0], 0);  // visits gone
  EXPECT_EQ(section(1)->counters[0], 1);
  const section_choice c = choose_statistics_section();
  // The choice lists sections with a row in the step table; the cleared times leave the first
  // section without one.
  EXPECT_EQ(c.sections, (std::vector<const lesson_node*>{section(1)}));
  // The next save writes the file without the deleted results, whatever
  // ended the dialog.
  set_player_name(SOUTH, "Tester", 'U');
  dir.write("DATA/keep", "");
  save_user_data(false);
  const std::string file = dir.read_text("DATA/Tester.USR");
  EXPECT_NE(file.find("\nC.1.S.1  0  0 0 0  0 0 0  0 0 0\n"), std::string::npos) << file;
  // The kept step has the time 1700000000 + 1, while the deleted one is still written, with zeros
  // in its fields.
  EXPECT_NE(file.find("\nC.2.S.1  1  100 4 1700000001"), std::string::npos) << file;

  // A null section deletes the results of whatever sections still have some, here the second.
  DeleteStatistics(nullptr);
  EXPECT_EQ(section(1)->first_step->values[0], 0u);
  EXPECT_TRUE(choose_statistics_section().sections.empty());
}

// A step without a time has no row in the step table; the other sections'
// seen and solved counts still hold it after a deletion.
TEST_F(StatisticsDelete, DeletingASectionKeepsTheCountsOfTheOthers) {
  read("section [A] 1 = A\nstep 1\nwav S1\nsection [B] 1 = B\nstep 1\nwav S1\nstep 2\nwav S2\n");
  ASSERT_EQ(errors(), "");
  lesson_step* a = section(0)->first_step;
  a->visit_state = 1, a->scores[0] = 100, a->values[0] = 1700000000u;
  // These steps are seen and have a score but no time, so counts rebuilt from the step table alone
  // would lose them.
  for (lesson_step* s = section(1)->first_step; s; s = s->next) s->visit_state = 2, s->scores[0] = 100;
  // Counting starts from nothing here, so the figures below come from the three steps added next.
  reset_step_progress(true);
  for (lesson_node* n : {section(0), section(1)})
    for (lesson_step* s = n->first_step; s; s = s->next) add_step_statistics(s, true);
  DeleteStatistics(section(0));
  EXPECT_EQ(section(0)->counters[0], 0);
  EXPECT_EQ(section(1)->counters[0], 2);
  EXPECT_EQ(section(1)->counters[1], 2);
  EXPECT_EQ(section(1)->counters[3], 2);
  EXPECT_EQ(root()->counters[0], 2);
  // The total keeps the deleted step, 1 + 2 = 3, while the visits at the root go down to the
  // second section's 2.
  EXPECT_EQ(root()->counters[7], 3);
}

}  // namespace
