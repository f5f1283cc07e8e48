// The user's progress file: recording visits, writing, reading back,
// changed lessons, unsafe user names, failed saves, damaged, hand-edited and
// unreadable files, and a second copy of the program for the same user.
#include <string>

#include "core/helpers.h"

#include "core/config.h"
#include "core/types.h"
#include "lessons/lesson_navigation.h"
#include "lessons/lesson_progress.h"
#include "lessons/lesson_quiz_state.h"
#include "lessons/lesson_reader.h"
#include "lessons/lesson_runner.h"
#include "lessons/lesson_settings.h"
#include "lessons/lesson_walk.h"
#include "platform/platform.h"
#include "tests/lessons/lesson_fixture.h"

namespace {

constexpr const char SCRIPT[] =
    "section [A] 1 = A\n"
    "step 1\nwav S1\n"
    "step 2 /Q\nwav S2\n"
    "step 3 /T\nwav S3\n"
    "step 4\nwav S4\n";

class UserFile : public LessonTest {
 protected:
  void SetUp() override {
    LessonTest::SetUp();
    dir.write("DATA/keep", "");
    set_player_name(SOUTH, "Tester", 'U');
    read(SCRIPT);
    ASSERT_EQ(errors(), "");
  }
  lesson_step* s(int n) { return step(section(0), n - 1); }
  // Records a quiz visit of step n at the time.
  void visit(int n, int score, int failures, int64_t time) {
    set_current_step(s(n), false, false);
    get_quiz_state().score_sum = score;
    get_quiz_state().failures = failures;
    plat_fake_set_time(time);
    count_step_visit(false);
  }
  std::string file() { return dir.read_text("DATA/Tester.USR"); }
  bool has_line(const std::string& line) { return file().find("\n" + line + "\n") != std::string::npos; }
  // Writes the file and reads the lesson and the file again.
  int reload(const std::string& text) {
    dir.write("DATA/Tester.USR", text);
    read(SCRIPT);
    return load_user_data();
  }
  static std::string header() { return "- x 1.0 statistics file - do not change\n"; }
};

TEST_F(UserFile, VisitsAreWrittenWithTheirHistory) {
  visit(2, 100, 0, 1700000000);
  EXPECT_TRUE(has_line("A f C.1.S.2")) << file();
  EXPECT_TRUE(has_line("I S:S R:A D:0 K:"));
  EXPECT_TRUE(has_line("C.1.S.1  0  0 0 0  0 0 0  0 0 0"));
  EXPECT_TRUE(has_line("C.1.S.2  1  100 4 1700000000  0 0 0  0 0 0"));
  EXPECT_EQ(get_first_section(false)->counters[0], 1);  // recounted after the write
  EXPECT_EQ(get_first_section(false)->counters[4], 1);

  visit(2, 80, 0, 1700000050);  // the same step again without a reset: not counted
  EXPECT_TRUE(has_line("C.1.S.2  1  100 4 1700000000  0 0 0  0 0 0"));

  visit(1, 0, 0, 1700000080);
  visit(2, 50, 1, 1700000100);
  EXPECT_TRUE(has_line("C.1.S.2  2  50 1 1700000100  100 4 1700000000  0 0 0")) << file();
  EXPECT_EQ(get_consecutive_successes(), 0);
}

TEST_F(UserFile, ReadingBackRestoresProgressAndSettings) {
  visit(2, 100, 0, 1700000000);
  visit(1, 30, 0, 1700000100);
  const std::string written = file();
  EXPECT_EQ(reload(written), 2);
  EXPECT_EQ(s(2)->visit_state, 1);
  EXPECT_EQ(s(2)->scores[0], 100);
  EXPECT_EQ(s(2)->statuses[0], 4);
  EXPECT_EQ(s(2)->values[0], 1700000000u);
  EXPECT_EQ(s(1)->scores[0], 30);
  EXPECT_EQ(get_first_section(false)->counters[7], 4);
  EXPECT_EQ(get_act_play().step, s(2));  // 'f' after step 1: the step after the saved one

  struct row {
    const char* a_line;
    int resume;
  } rows[] = {{"A u C.1.S.2", 2}, {"A f C.1.S.2", 3}, {"A u 0", 1}};
  for (const row& r : rows) {
    reload(header() + r.a_line + "\nI S:S R:A D:0 K:\n");
    ASSERT_NE(get_act_play().step, nullptr) << r.a_line;
    EXPECT_EQ(get_act_play().step->number, r.resume) << r.a_line;
  }

  reload(header() + "A u 0\nI S:R R:U D:0 K:QT\n");
  EXPECT_EQ(get_step_order(), 1);
  EXPECT_EQ(get_repeat_mode(), 1);
  EXPECT_FALSE(is_step_kind_enabled(STEP_QUIZ));
  EXPECT_FALSE(is_step_kind_enabled(STEP_TUTORIAL));
  EXPECT_TRUE(is_step_kind_enabled(STEP_PLAY));
  // Written back only for kinds the lesson has.
  set_user_data_dirty(true);
  save_user_data(false);
  EXPECT_TRUE(has_line("I S:R R:U D:0 K:QT")) << file();
}

TEST_F(UserFile, EarlyTimesClearTheStepAndStepsMatchByIdentifier) {
  reload(header() + "A u 0\n"
                    "C.1.S.3  1  100 4 1700000000  0 0 0  0 0 0\n"
                    "C.1.S.9  1  100 4 1700000000  0 0 0  0 0 0\n"
                    "C.1.S.2  2  60 1 1700000000  50 1 500  0 0 0\n"
                    "C.1.S.4  1  150 0 1700000000  0 0 0  0 0 0\n");
  EXPECT_EQ(s(3)->visit_state, 1);  // found although out of order
  EXPECT_EQ(s(2)->visit_state, 0);  // a time of 500 clears the step
  EXPECT_EQ(s(2)->scores[0], 0);
  EXPECT_EQ(s(4)->scores[0], 127);  // kept in 8 bits without wrapping
  EXPECT_EQ(dir.exists("DATA/Tester.BAD"), false);
}

TEST_F(UserFile, ScoresAboveTheByteSaturateAndCountAsSolved) {
  visit(2, 150, 0, 1700000000);
  EXPECT_EQ(s(2)->scores[0], 127);
  EXPECT_TRUE(is_step_solved(s(2)));
  // The contents and statistics dialogs count it solved too.
  EXPECT_EQ(get_solved_count(get_first_section(false)), 1);
  set_solved_mode('A');
  reset_step_progress(false);
  add_step_statistics(s(2), false);
  EXPECT_EQ(get_solved_count(get_first_section(false)), 1);
  set_solved_mode('x');
  EXPECT_TRUE(has_line("C.1.S.2  1  127 4 1700000000  0 0 0  0 0 0"));
  struct row {
    char mode;
    int8_t score, status;
    bool solved;
  } rows[] = {{'x', 100, 1, true}, {'P', 100, 1, false}, {'P', 0, 4, true}, {'A', 100, 1, false},
              {'A', 100, 4, true}};
  for (const row& r : rows) {
    set_solved_mode(r.mode);
    s(1)->scores[0] = r.score;
    s(1)->statuses[0] = r.status;
    EXPECT_EQ(is_step_solved(s(1)), r.solved) << r.mode << " " << int{r.score} << " " << int{r.status};
  }
}

// A lesson with no step read (missing, empty, or stopped at a fault before
// its first step) leaves the progress file byte for byte, at a visit and at
// the end of the run.
TEST_F(UserFile, LessonWithNoStepReadNeverRewritesTheFile) {
  visit(2, 100, 0, 1700000000);
  visit(3, 50, 1, 1700000100);
  const std::string before = file();
  struct row {
    const char* what;
    const char* script;  // null: no script file
    const char* fault;
  } rows[] = {{"missing", nullptr, "file TRAIN/L-SUM.LKE cannot be opened"},
              {"empty", "", "file TRAIN/L-SUM.LKE holds no step"},
              {"fault before step 1", "section [A] 1 = A\nfrobnicate\nstep 1\nwav S1\nstep 2 /Q\nwav S2\n",
               "in file L-SUM.LKE line 2"}};
  for (const row& r : rows) {
    if (r.script) {
      write("L-SUM.LKE", r.script);
    } else {
      plat_remove(dir.file("TRAIN/L-SUM.LKE").c_str());
    }
    read_lection();
    load_user_data();
    EXPECT_FALSE(is_lesson_read_whole()) << r.what;
    EXPECT_NE(std::string(get_lesson_read_fault()).find(r.fault), std::string::npos)
        << r.what << ": " << get_lesson_read_fault();
    set_user_data_dirty(true);
    save_user_data(false);
    save_user_data(true);
    EXPECT_EQ(file(), before) << r.what;
  }
  read(SCRIPT);
  EXPECT_TRUE(is_lesson_read_whole());
  EXPECT_STREQ(get_lesson_read_fault(), "");
}

// A lesson with one bad line: the steps read are saved, the lines of the
// steps after the fault and the settings of the part not read come back
// unchanged, and the user is told of the fault once.
class PartlyReadLesson : public UserFile {
 protected:
  // Two sections and a second division; the last step of section B is a
  // Tutorial step, the only one of its kind.
  // A second-division step takes its items from the step it names: any
  // line of its own ends the reading.
  static std::string lesson(const std::string& b1_line, const std::string& c1_line) {
    return "section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\n"
           "section [B] 1 = B\nstep 1\n" + b1_line + "\nwav S3\nstep 2 /T\nwav S4\n"
           "division\nsection [C] 1 = C\nstep 1 = C.1.S.2\n" + c1_line + "step 2 = C.2.S.1\n";
  }
  static std::string old_file() {
    return header() +
           "A f C.1.S.1\n"
           "I S:S R:A D:1 K:T\n"
           "S O:D D:7\n"
           "C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0\n"
           "C.1.S.2  0  0 0 0  0 0 0  0 0 0\n"
           "C.2.S.1  1  60 0 1700000100  0 0 0  0 0 0\n"
           "C.2.S.2  2  80 4 1700000300  40 1 1700000200  0 0 0\n";
  }
  size_t notices() const {
    size_t n = 0;
    for (size_t at = errors().find("lesson not read whole"); at != std::string::npos;
         at = errors().find("lesson not read whole", at + 1))
      ++n;
    return n;
  }
};

TEST_F(PartlyReadLesson, StepsReadAreSavedAndTheRestKeptUnchanged) {
  struct row {
    const char* what;
    std::string script, fault;
  } rows[] = {
      {"bad line in the last section", lesson("frobnicate", ""), "in file L-SUM.LKE line 8"},
      {"bad line in the second division", lesson("wav S7", "frobnicate\n"), "in file L-SUM.LKE line 15"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    reset_lessons_for_test();  // a new run of the program
    dir.write("DATA/Tester.USR", old_file());
    read(r.script);
    ASSERT_FALSE(is_lesson_read_whole());
    EXPECT_NE(std::string(get_lesson_read_fault()).find(r.fault), std::string::npos) << get_lesson_read_fault();
    load_user_data();
    sink.clear();
    // The student answers A2's quiz right at once, takes A1 again, and ends
    // the program.
    visit(2, 100, 0, 1700001000);
    visit(1, 70, 0, 1700001100);
    save_user_data(true);
    EXPECT_TRUE(has_line("C.1.S.1  2  70 0 1700001100  100 0 1700000000  0 0 0")) << file();
    EXPECT_TRUE(has_line("C.1.S.2  1  100 4 1700001000  0 0 0  0 0 0")) << file();
    EXPECT_TRUE(has_line("C.2.S.1  1  60 0 1700000100  0 0 0  0 0 0")) << file();
    EXPECT_TRUE(has_line("C.2.S.2  2  80 4 1700000300  40 1 1700000200  0 0 0")) << file();
    // The second division and the Tutorial filter stay as the file had them.
    EXPECT_TRUE(has_line("I S:S R:A D:1 K:T")) << file();
    EXPECT_EQ(notices(), 1u) << errors();
    EXPECT_NE(errors().find(r.fault), std::string::npos) << errors();

    // The author mends the lesson: every visit is there at the next start.
    read(lesson("wav S7", ""));
    ASSERT_TRUE(is_lesson_read_whole()) << get_lesson_read_fault();
    EXPECT_EQ(load_user_data(), 4);
    EXPECT_EQ(get_use_second_division(), 1);
    EXPECT_FALSE(is_step_kind_enabled(STEP_TUTORIAL));
    EXPECT_EQ(s(1)->scores[1], 100);
    EXPECT_EQ(s(2)->statuses[0], 4);
    EXPECT_EQ(step(section(1), 1)->values[1], 1700000200u);
  }
}

// A file cut in its last line, as after a crash: set aside, and its
// readable lines written back at the end of a run without a counted step;
// with no lesson to read in that run the file waits as it is.
TEST_F(UserFile, ReadableLinesOfADamagedFileAreWrittenBack) {
  const std::string cut = header() + "A f C.1.S.2\nI S:S R:A D:0 K:\nS O:D D:7\n"
                          "C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0\n"
                          "C.1.S.2  1  100 4 1700000100  0 0 0  0 0 0\n"
                          "C.1.S.3  2  30 1 1700000300  100 0 1700000200  0 0 0\n"
                          "C.1.S.4  1  10";
  EXPECT_EQ(reload(cut), 3);
  EXPECT_EQ(dir.read("DATA/Tester.BAD"), cut);
  // The readable lines are under the file's own name at once: a run killed
  // before any save loses none of them.
  EXPECT_TRUE(has_line("C.1.S.3  2  30 1 1700000300  100 0 1700000200  0 0 0")) << file();
  read(SCRIPT);
  EXPECT_EQ(load_user_data(), 3);
  EXPECT_EQ(get_act_play().step, s(3));
  EXPECT_FALSE(dir.exists("DATA/Tester.BAD1"));
  save_user_data(true);  // the end of the run
  EXPECT_TRUE(has_line("C.1.S.3  2  30 1 1700000300  100 0 1700000200  0 0 0")) << file();
  read(SCRIPT);
  EXPECT_EQ(load_user_data(), 3);
  EXPECT_EQ(get_act_play().step, s(3));  // where the run before began
  EXPECT_FALSE(dir.exists("DATA/Tester.BAD1"));

  // The lesson missing in the run that meets the damaged file.
  plat_remove(dir.file("DATA/Tester.BAD").c_str());
  dir.write("DATA/Tester.USR", cut);
  plat_remove(dir.file("TRAIN/L-SUM.LKE").c_str());
  read_lection();
  EXPECT_EQ(load_user_data(), 0);
  save_user_data(true);
  EXPECT_EQ(dir.read("DATA/Tester.USR"), cut);
  EXPECT_FALSE(dir.exists("DATA/Tester.BAD"));
  // Back with the lesson, the first visit keeps every readable line.
  read(SCRIPT);
  EXPECT_EQ(load_user_data(), 3);
  visit(4, 100, 0, 1700000400);
  EXPECT_EQ(dir.read("DATA/Tester.BAD"), cut);
  EXPECT_TRUE(has_line("C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.1.S.4  1  100 0 1700000400  0 0 0  0 0 0")) << file();
  read(SCRIPT);
  EXPECT_EQ(load_user_data(), 4);
}

TEST_F(UserFile, DamagedFileIsSetAsideAndNeverOverwritten) {
  const std::string binary("\x01\x02\xff\x00\x7f garbage\n\x80\x81", 16);
  sink.clear();
  EXPECT_EQ(reload(binary), 0);
  EXPECT_TRUE(dir.exists("DATA/Tester.BAD"));
  EXPECT_FALSE(dir.exists("DATA/Tester.USR"));
  EXPECT_NE(errors(), "");
  EXPECT_EQ(s(1)->visit_state, 0);
  EXPECT_EQ(get_act_play().step, s(1));

  visit(2, 100, 0, 1700000000);
  EXPECT_EQ(dir.read("DATA/Tester.BAD"), binary);
  EXPECT_TRUE(has_line("C.1.S.2  1  100 4 1700000000  0 0 0  0 0 0"));

  // A step line without its numbers or an overlong line: the readable lines
  // still count, and the next name is taken.
  reload(header() + "A u 0\nC.1.S.1  1  100\nC.1.S.2  1  100 4 1700000000  0 0 0  0 0 0\n" +
         std::string(200, 'x') + "\n");
  EXPECT_TRUE(dir.exists("DATA/Tester.BAD1"));
  EXPECT_EQ(s(2)->visit_state, 1);
  EXPECT_EQ(s(1)->visit_state, 0);
}

// Hand-edited lines: a step line indented with blanks or a tab is its step's
// line; a line no reading places sets the file aside, its readable lines
// written back, never dropped without a copy.
TEST_F(UserFile, IndentedStepLinesReadAndUnplacedLinesSetTheFileAside) {
  const std::string top = header() + "A u C.1.S.1\nI S:S R:A D:0 K:\nS O:D D:7\n";
  const std::string s1 = "C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0\n";
  struct row {
    const char* what;
    std::string line;
    bool set_aside;
  } rows[] = {
      {"leading blank", " C.1.S.3  1  80 0 1700000300  0 0 0  0 0 0", false},
      {"leading tab", "\tC.1.S.3  1  80 0 1700000300  0 0 0  0 0 0", false},
      {"blanks and a tab", "  \t C.1.S.3  1  80 0 1700000300  0 0 0  0 0 0", false},
      {"a line of no kind", "Z.1.S.3  1  80 0 1700000300  0 0 0  0 0 0", true},
      {"a settings line among the steps", "I S:R R:U D:0 K:QT", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    plat_remove(dir.file("DATA/Tester.BAD").c_str());
    const std::string text = top + s1 + r.line + "\n";
    EXPECT_EQ(reload(text), r.set_aside ? 1 : 2);
    EXPECT_EQ(dir.exists("DATA/Tester.BAD"), r.set_aside);
    if (r.set_aside) {
      EXPECT_EQ(dir.read("DATA/Tester.BAD"), text);
      EXPECT_TRUE(has_line("C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0")) << file();
    } else {
      EXPECT_EQ(s(3)->scores[0], 80);
      EXPECT_EQ(s(3)->values[0], 1700000300u);
    }
    // A save keeps every readable line.
    visit(2, 100, 0, 1700000400);
    EXPECT_TRUE(has_line("C.1.S.1  1  100 0 1700000000  0 0 0  0 0 0")) << file();
    if (!r.set_aside) EXPECT_TRUE(has_line("C.1.S.3  1  80 0 1700000300  0 0 0  0 0 0")) << file();
  }
}

// A progress file that is there but cannot be read (another program holds
// it, a read error: a folder by its name stands for it) is not a new user's
// empty file: tried again for a while, then kept as it is for the run, and
// the user is told once, with the file and the reason.
TEST_F(UserFile, AFileThatCannotBeReadIsKeptAndNeverWritten) {
  dir.write("DATA/Tester.USR/held", "");
  read(SCRIPT);
  sink.clear();
  plat_fake_reset_slept();
  EXPECT_EQ(load_user_data(), 0);
  EXPECT_GE(plat_fake_slept_ms(), READ_RETRY_MS);
  const std::vector<std::string> boxes = sink.with_prefix("message_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].compare(0, 14, "message_box 4 "), 0) << boxes[0];
  EXPECT_NE(boxes[0].find("DATA\\Tester.USR cannot be read ("), std::string::npos) << boxes[0];
  visit(2, 100, 0, 1700000000);
  save_user_data(true);
  EXPECT_TRUE(dir.exists("DATA/Tester.USR/held"));
  EXPECT_FALSE(dir.exists("DATA/Tester.USR.new"));
  EXPECT_FALSE(dir.exists("DATA/Tester.BAD"));
  // Told at the start, not again at every save.
  EXPECT_FALSE(last_user_data_save_failed(nullptr, nullptr));
  EXPECT_EQ(sink.count("message_box"), 1);
}

// Two copies of the program for one user: the second is told at its login,
// and a save never drops a visit the other copy saved.
TEST_F(UserFile, ASecondCopyIsToldAndKeepsTheOtherCopysVisits) {
  visit(1, 100, 0, 1700000000);
  visit(2, 100, 0, 1700000100);
  read(SCRIPT);
  sink.clear();
  load_user_data();
  EXPECT_EQ(sink.count("message_box"), 0);  // this copy alone holds the user

  // Another copy holds the user: told once at the login, not at a second.
  bool elsewhere = false;
  EXPECT_EQ(plat_lock_file(dir.file("DATA/Tester.LCK").c_str(), &elsewhere), nullptr);
  EXPECT_TRUE(elsewhere);
  reset_lesson_progress_for_test();
  plat_file_lock* other = plat_lock_file(dir.file("DATA/Tester.LCK").c_str(), &elsewhere);
  ASSERT_NE(other, nullptr);
  read(SCRIPT);
  load_user_data();
  load_user_data();
  const std::vector<std::string> boxes = sink.with_prefix("message_box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].compare(0, 14, "message_box 3 "), 0) << boxes[0];

  // Meanwhile the other copy saves a visit of step 3 and a later one of
  // step 1; this copy visits step 4, then clears step 2's results.
  std::string other_file = file();
  other_file.replace(other_file.find("C.1.S.3  0  0 0 0"), 17, "C.1.S.3  1  60 1 1700000500");
  other_file.replace(other_file.find("C.1.S.1  1  100 0 1700000000"), 28, "C.1.S.1  2  70 0 1700000600");
  other_file += "C.2.S.1  1  90 0 1700000700  0 0 0  0 0 0\n";
  dir.write("DATA/Tester.USR", other_file);
  visit(4, 100, 0, 1700000800);
  EXPECT_TRUE(has_line("C.1.S.1  2  70 0 1700000600  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.1.S.3  1  60 1 1700000500  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.1.S.4  1  100 0 1700000800  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.2.S.1  1  90 0 1700000700  0 0 0  0 0 0")) << file();
  EXPECT_EQ(s(3)->scores[0], 60);  // this copy goes on with the other's visit
  for (int i = 0; i < PROGRESS_HISTORY; ++i) {
    s(2)->scores[i] = s(2)->statuses[i] = 0;
    s(2)->values[i] = 0;
  }
  s(2)->visit_state = 0;
  set_user_data_dirty(true);
  save_user_data(true);
  EXPECT_TRUE(has_line("C.1.S.2  0  0 0 0  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.1.S.3  1  60 1 1700000500  0 0 0  0 0 0")) << file();
  plat_unlock_file(other);
}

TEST_F(UserFile, UserNamesBecomeSafeFileNames) {
  struct row {
    const char* name;
    const char* file;
  } rows[] = {{"A/B:C", "DATA/A_B_C.USR"}, {"CON", "DATA/_CON.USR"}, {"lpt1", "DATA/_lpt1.USR"},
              {"Anna Lee", "DATA/Anna Lee.USR"}};
  for (const row& r : rows) {
    set_player_name(SOUTH, r.name, 'U');
    set_user_data_dirty(true);
    save_user_data(false);
    EXPECT_TRUE(dir.exists(r.file)) << r.name;
  }
}

// A save that cannot write keeps the old file as it was, stays marked
// changed, says which file and why, and writes the progress at the next try.
TEST_F(UserFile, FailedSaveKeepsTheOldFileAndTriesAgain) {
  struct row {
    const char* what;
    const char* block;  // a folder that makes the save fail
  } rows[] = {{"the temporary file cannot be made", "DATA/Tester.USR.new"},
              {"the file on disk cannot be read", "DATA/Tester.USR"}};
  int64_t time = 1700000000;
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    visit(2, 100, 0, time += 100);
    EXPECT_FALSE(last_user_data_save_failed(nullptr, nullptr));
    const std::string before = file();
    if (std::string(r.block) == "DATA/Tester.USR") plat_remove(dir.file(r.block).c_str());
    dir.write(std::string(r.block) + "/block", "");
    sink.clear();
    visit(1, 40, 0, time += 100);
    std::string path, reason;
    EXPECT_TRUE(last_user_data_save_failed(&path, &reason));
    EXPECT_NE(path.find("Tester.USR"), std::string::npos) << path;
    EXPECT_NE(reason, "");
    EXPECT_EQ(sink.count("message_box 4 "), 1);  // told during play
    if (std::string(r.block) != "DATA/Tester.USR") EXPECT_EQ(file(), before);
    EXPECT_TRUE(is_user_data_dirty());

    plat_remove(dir.file(std::string(r.block) + "/block").c_str());
    plat_remove_dir(dir.file(r.block).c_str());
    save_user_data(false);
    EXPECT_FALSE(last_user_data_save_failed(nullptr, nullptr));
    EXPECT_TRUE(has_line("C.1.S.1  1  40 0 " + std::to_string(time) + "  0 0 0  0 0 0")) << file();
    EXPECT_FALSE(is_user_data_dirty());
    EXPECT_FALSE(dir.exists("DATA/Tester.USR.new"));
    reset_lesson_progress_for_test();  // the next row's run
    read(SCRIPT);
    plat_remove(dir.file("DATA/Tester.USR").c_str());
  }
}

// Lines of steps the lesson does not hold now come back with the step.
TEST_F(UserFile, LinesNoStepClaimsAreKeptUnchanged) {
  visit(3, 100, 0, 1700000000);
  visit(4, 60, 1, 1700000100);
  dir.write("DATA/Tester.USR", file() + "C.2.S.1  1  80 1 1700000300  0 0 0  0 0 0\n");
  // The author takes step 3 out for a while.
  read("section [A] 1 = A\nstep 1\nwav S1\nstep 2 /Q\nwav S2\nstep 4\nwav S4\n");
  load_user_data();
  visit(1, 40, 0, 1700000200);
  EXPECT_TRUE(has_line("C.1.S.1  1  40 0 1700000200  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.1.S.3  1  100 0 1700000000  0 0 0  0 0 0")) << file();
  EXPECT_TRUE(has_line("C.2.S.1  1  80 1 1700000300  0 0 0  0 0 0")) << file();
  read(SCRIPT);
  load_user_data();
  EXPECT_EQ(s(3)->scores[0], 100);
  EXPECT_EQ(s(3)->values[0], 1700000000u);
  EXPECT_EQ(s(4)->scores[0], 60);
  EXPECT_EQ(s(1)->scores[0], 40);
}

}  // namespace
