// The shell's two sinks: every virtual entry of the lesson sink and of the
// window sink, read from their headers, is overridden or left empty with its
// reason; and the lessons' control-line, result-box, dealer-box and hand
// requests reach a real play window.
#include <windows.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/auction.h"
#include "core/gamestate.h"
#include "core/types.h"
#include "graphics/info_boxes.h"
#include "shell/control_line.h"
#include "shell/hand_window.h"
#include "shell/play_window_boxes.h"
#include "shell/shell_sink.h"
#include "tests/support/window_fixture.h"

namespace {

// The names of the virtual functions a header declares (destructors aside).
std::vector<std::string> virtual_names(const char* relative) {
  std::string path = std::string(VELMORA_SOURCE_DIR) + "/" + relative;
  // A path that begins with a slash gets the drive Z:, where Wine shows the Unix root, so that a
  // Windows build can open a source folder named in Unix form.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  std::ifstream f(path);
  EXPECT_TRUE(f) << path;
  std::vector<std::string> names;
  // The captured name is the word just before the first opening bracket: "virtual void f(int a)"
  // gives f. The class before it refuses a tilde, which is what leaves destructors out. Matching
  // goes line by line, so "virtual" and the name must stand on the same line to be found.
  const std::regex declaration(R"(virtual\s+[^(~]*?\b(\w+)\s*\()");
  std::string line;
  std::smatch m;
  while (std::getline(f, line))
    if (std::regex_search(line, m, declaration)) names.push_back(m[1]);
  return names;
}

TEST(ShellSinks, EveryEntryOfBothSinksIsOverriddenOrHasItsReason) {
  for (const auto& [sink, header] : {std::pair{"window_sink", "core/window_sink.h"},
                                     std::pair{"lesson_sink", "lessons/lesson_sink.h"}}) {
    const std::vector<std::string> declared = virtual_names(header);
    // If the pattern stopped matching, the loop over the declared names would pass with nothing to
    // check; this lower bound catches that.
    EXPECT_GT(declared.size(), 40u) << header;
    std::set<std::string> listed;
    for (const sink_entry& e : shell_sink_entries()) {
      if (std::string(e.sink) != sink) continue;
      listed.insert(e.name);
      // The two sides must differ, so an entry passes when it is overridden without a reason or
      // left empty with one; both together or neither fails.
      EXPECT_NE(e.overridden, e.reason != nullptr) << sink << "::" << e.name;
    }
    for (const std::string& name : declared)
      EXPECT_TRUE(listed.count(name)) << sink << "::" << name << " is not in the shell's table of entries";
    // After the loop has found each declared name in the set, equal sizes leave no room for a
    // stale entry. The set drops repeats but the vector keeps them, so a header with two overloads
    // of one name would fail here.
    EXPECT_EQ(listed.size(), declared.size()) << sink << ": the table names an entry the header no longer has";
  }
}

class ShellSinkWindows : public PlayWindowTest {
 protected:
  std::vector<int> line_slots() {
    // A hidden button as its negative command, as the end-to-end dumps show it.
    std::vector<int> v;
    TPCLine* line = get_play_control_line();
    for (int i = 0; line && i <= line->GetLastIndex(); ++i) {
      // A slot with command 0 reads as 0 whether it is hidden or not, since zero has no sign; the
      // lists below can therefore say nothing about such slots.
      const control_slot& s = line->GetSlot(i);
      v.push_back(s.hidden_by ? -s.command : s.command);
    }
    return v;
  }
  void build_line(int gstat) {
    // The state is set before the line is made because it decides which slots the line gets: with
    // the same arguments, state 3 gives six slots and state 1 gives two.
    set_gstat(gstat);
    make_play_control_line("T", 1);
  }
  std::vector<std::string> box_texts(int kind) { return pw->box_set()->box(kind)->built_texts(); }
  lesson_sink& lessons = shell_lesson_sink();
};

TEST_F(ShellSinkWindows, QuizButtonsFollowTheQuizChecksAndTheLessonHidesTheWholeLine) {
  build_line(3);
  ASSERT_EQ(line_slots(), (std::vector<int>{0, -501, -1113, 0, 503, 287}));
  lessons.enable_command(501, true);
  lessons.enable_command(1113, true);
  EXPECT_EQ(line_slots(), (std::vector<int>{0, 501, 1113, 0, 503, 287}));
  lessons.enable_command(501, false);
  EXPECT_EQ(line_slots(), (std::vector<int>{0, -501, 1113, 0, 503, 287}));

  lessons.disable_control_line();
  EXPECT_EQ(line_slots(), (std::vector<int>{0, -501, -1113, 0, -503, -287}));
  lessons.enable_control_line();
  // This is not a return to the slots as they were before the hiding. Then 501 was hidden and 1113
  // shown; now 501 is shown and 1113 hidden, as in no earlier step.
  EXPECT_EQ(line_slots(), (std::vector<int>{0, 501, -1113, 0, 503, 287}));

  // The explanation window's hiding is its own to undo.
  get_play_control_line()->DeActivate(0, 9);
  // Neither of the next two calls may lift that hiding, so even 503 and 287, which the lesson had
  // just brought back, stay negative.
  lessons.enable_command(501, true);
  lessons.enable_control_line();
  EXPECT_EQ(line_slots(), (std::vector<int>{0, -501, -1113, 0, -503, -287}));
}

TEST_F(ShellSinkWindows, AWholeLineHiddenByTheLessonComesBackWithItsUndoButton) {
  build_line(6);
  lessons.disable_control_line();
  // The order matters: the command is enabled after the whole line was hidden, and it alone must
  // come back.
  lessons.enable_command(283, true);
  std::vector<int> shown;
  for (int c : line_slots())
    if (c > 0) shown.push_back(c);
  EXPECT_EQ(shown, std::vector<int>{283});
}

TEST_F(ShellSinkWindows, TheKeptNextButtonStaysWhenTheLessonHidesTheLine) {
  build_line(1);
  lessons.set_keep_next(true);
  lessons.disable_control_line();
  EXPECT_EQ(line_slots(), (std::vector<int>{1401, -287}));
  lessons.set_keep_next_button(false);
  // The same call that spared 1401 above must now take it as well, because the keep setting has
  // been withdrawn in between.
  lessons.disable_control_line();
  EXPECT_EQ(line_slots(), (std::vector<int>{-1401, -287}));
}

TEST_F(ShellSinkWindows, ResultBoxDealerBoxAndReviewClicks) {
  set_gstat(8);
  set_contract_level(3), set_contract_strain(4), set_declarer(SOUTH);
  lessons.show_result_tricks(2, 0);
  // Each number is padded to three places, hence the two blanks before the 2 and before the 0.
  EXPECT_EQ(box_texts(BOX_RESULT)[0], "  2 :  0");
  // A pair of -1 stands for no result and empties the line, whereas 0 above is shown as a number.
  lessons.show_result_tricks(-1, -1);
  EXPECT_EQ(box_texts(BOX_RESULT)[0], "");

  lessons.set_dealer_box_text("A note");
  EXPECT_EQ(box_texts(BOX_DEALER).back(), "A note");

  TPlayer* south = pw->hand(SOUTH);
  ASSERT_NE(south, nullptr);
  lessons.enable_review_clicks(true);
  EXPECT_TRUE(south->ReviewClicks());
  EXPECT_FALSE(pw->hand(NORTH)->ReviewClicks());
  lessons.enable_review_clicks(false);
  EXPECT_FALSE(south->ReviewClicks());
}

}  // namespace
