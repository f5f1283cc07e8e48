// The print state, the printable size and page-break rules, the printed
// page's layout record and a print job's steps over a recording seam.
#include <string>
#include <vector>

#include "core/stringstore.h"
#include "dialogs/dialog_services.h"
#include "dialogs/print_job.h"
#include "dialogs/print_state.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/installation.h"

namespace {

TEST(PrintableSize, FamilyAndZoom) {
  struct row {
    int windows_class;
    const char* zoom;
    int width, height;
  };
  // Classes 4 and 5 use two thirds of the device area, 4800 x 6600 becoming 3200 x 4400; class 3
  // uses all of it. The zoom is a percentage applied afterwards, so "50" gives 1600 x 2200.
  // Trailing text after the number is ignored, and a huge zoom stops at the largest int instead of
  // overflowing.
  const row rows[] = {
      {5, nullptr, 3200, 4400}, {4, nullptr, 3200, 4400}, {3, nullptr, 4800, 6600},
      {5, "50", 1600, 2200},    {5, "150", 4800, 6600},   {5, "  +50x", 1600, 2200},
      // Not a positive number: the zoom is ignored rather than collapsing the page.
      {5, "abc", 3200, 4400},   {5, "0", 3200, 4400},     {5, "-5", 3200, 4400},
      {5, "", 3200, 4400},      {3, "99999999999999999999", 2147483647, 2147483647},
  };
  for (const row& r : rows) {
    const print_size s = printable_size_of(4800, 6600, r.windows_class, r.zoom);
    EXPECT_EQ(s.width, r.width) << r.windows_class << " " << (r.zoom ? r.zoom : "-");
    EXPECT_EQ(s.height, r.height) << r.windows_class << " " << (r.zoom ? r.zoom : "-");
  }
}

// Pins the layout for one set of inputs, so a changed formula or rounding shows up as a moved
// coordinate. The running positions start fresh: the second column at the left margin, block_top
// and next_y at 0.
TEST(PrintLayout, FixedCardSet) {
  const print_layout_record l = compute_print_layout(72, 96, 200, 150);
  EXPECT_EQ(l.left_margin, 53);
  EXPECT_EQ(l.top_margin, 60);
  EXPECT_EQ(l.line_height, 19);
  EXPECT_EQ(l.hands_top, 150);
  EXPECT_EQ(l.middle_row_top, 268);
  EXPECT_EQ(l.south_top, 530);
  EXPECT_EQ(l.east_x, 283);
  EXPECT_EQ(l.text_column_1, 265);
  EXPECT_EQ(l.text_column_2, 477);
  EXPECT_EQ(l.text_row_2, 278);
  EXPECT_EQ(l.text_row_3, 406);
  EXPECT_EQ(l.second_column_x, 53);
  EXPECT_EQ(l.block_top, 0);
  EXPECT_EQ(l.next_y, 0);
}

// Records the seam's calls; the step named in fail_at reports failure.
class recording_port : public print_port {
 public:
  std::vector<std::string> calls;
  // Compared as a prefix, so "start_doc" also catches the call recorded with the document name.
  // Empty means that no step fails.
  std::string fail_at;
  bool cancel = false;
  int frees = 0;
  // The printing flag as it stood at each call, index for index with calls.
  std::vector<bool> printing_seen;

  // A cancelled dialog is still recorded as a call; only its result is false.
  bool choose(void*) override { return note("choose") && !cancel; }
  const char* printer_name() override { return "Lasers 9"; }
  bool create_dc() override { return note("create_dc"); }
  // Like printer_name, this query is not recorded, so it does not appear in the expected call
  // lists.
  void device_area(int* h, int* v) override {
    *h = 4800;
    *v = 6600;
  }
  bool start_doc(const char* name) override { return note(std::string("start_doc ") + name); }
  bool start_page() override { return note("start_page"); }
  bool end_page() override { return note("end_page"); }
  bool end_doc() override { return note("end_doc"); }
  void abort_doc() override { note("abort_doc"); }
  void set_mapping(int w, int h) override { note("mapping " + std::to_string(w) + "x" + std::to_string(h)); }
  void delete_dc() override { note("delete_dc"); }
  void free_choice() override {
    ++frees;
    note("free_choice");
  }

 private:
  // The call is recorded before its failure is reported, so a failing step still shows up in
  // calls. The test for an empty fail_at is needed because an empty prefix matches any call and
  // would make each step fail.
  bool note(const std::string& call) {
    calls.push_back(call);
    printing_seen.push_back(is_printing());
    return call.rfind(fail_at, 0) != 0 || fail_at.empty();
  }
};

class PrintJob : public EngineTest {
 protected:
  // The printing flag, page-end choice and layout are global. A zeroed layout also puts the top
  // margin at 0.
  void SetUp() override {
    EngineTest::SetUp();
    print_early_page_end = false;
    print_layout = print_layout_record{};
    clear_printing_flag();
  }
  void TearDown() override {
    print_early_page_end = false;
    print_layout = print_layout_record{};
    EngineTest::TearDown();
  }
  recording_port port;
};

TEST_F(PrintJob, WholeJobInOrderWithTheFlagOnlyWhileTheDocumentIsOpen) {
  {
    // The inner scope destroys the job before the calls are compared, so the lists include its
    // final clean-up.
    print_job job(port);
    ASSERT_TRUE(job.choose(nullptr));
    ASSERT_TRUE(job.begin(5, nullptr));
    EXPECT_TRUE(is_printing());
    EXPECT_EQ(job.size().width, 3200);
    ASSERT_TRUE(job.finish());
    EXPECT_FALSE(is_printing());
  }
  const std::vector<std::string> expected = {"choose",     "create_dc", "start_doc velmora", "start_page",
                                             "mapping 3200x4400", "end_page", "end_doc", "delete_dc",
                                             "free_choice"};
  EXPECT_EQ(port.calls, expected);
  // The flag is still clear during start_doc and set from start_page on, so it is raised once the
  // document has started. It stays set through end_doc and is clear again by delete_dc.
  EXPECT_EQ(port.printing_seen, (std::vector<bool>{false, false, false, true, true, true, true, false, false}));
  EXPECT_EQ(sink.count("message_box"), 0);
  EXPECT_FALSE(is_print_preview());
}

TEST_F(PrintJob, CancelledDialogEndsSilentlyAndFreesTheBlocks) {
  port.cancel = true;
  {
    print_job job(port);
    EXPECT_FALSE(job.choose(nullptr));
    // After a cancelled choice begin() must refuse without creating a device context. The choice's
    // blocks are still freed, although choose() returned false.
    EXPECT_FALSE(job.begin(5, nullptr));
  }
  EXPECT_EQ(port.calls, (std::vector<std::string>{"choose", "free_choice"}));
  EXPECT_EQ(sink.count("message_box"), 0);
}

// Each failing step: one message naming the printer, the document aborted
// only once it started, the flag clear, the context deleted, blocks freed once.
TEST_F(PrintJob, EveryFailureIsReportedAndLeavesNothingOpen) {
  // The message texts come from the installation's strings, which must be loaded for the printer
  // name to appear in the message checked below.
  fixture_installation inst;
  ASSERT_EQ(load_strings(), 0);
  struct row {
    const char* fail_at;
    bool aborted;
  };
  const row rows[] = {{"create_dc", false}, {"start_doc", false}, {"start_page", true},
                      {"end_page", true},   {"end_doc", true}};
  for (const row& r : rows) {
    recording_port p;
    p.fail_at = r.fail_at;
    sink.calls.clear();
    {
      print_job job(p);
      ASSERT_TRUE(job.choose(nullptr));
      // Some steps fail inside begin(), which then returns false and leaves nothing to finish. The
      // later ones let begin() succeed and have to surface in finish().
      if (job.begin(5, nullptr)) {
        EXPECT_FALSE(job.finish()) << r.fail_at;
      }
      EXPECT_TRUE(job.failed()) << r.fail_at;
      EXPECT_FALSE(is_printing()) << r.fail_at;
    }
    auto has = [&](const std::string& c) {
      int n = 0;
      for (const std::string& x : p.calls) n += x == c;
      return n;
    };
    // Clean-up depends on how far the job got. A failed create_dc leaves no context to delete, and
    // a failed start_doc leaves no document to abort, but the choice is freed exactly once in each
    // case.
    EXPECT_EQ(has("abort_doc"), r.aborted ? 1 : 0) << r.fail_at;
    EXPECT_EQ(has("delete_dc"), std::string(r.fail_at) == "create_dc" ? 0 : 1) << r.fail_at;
    EXPECT_EQ(p.frees, 1) << r.fail_at;
    EXPECT_EQ(has("start_doc velmora"), std::string(r.fail_at) == "create_dc" ? 0 : 1) << r.fail_at;
    ASSERT_EQ(sink.count("message_box 4 "), 1) << r.fail_at;
    EXPECT_NE(sink.with_prefix("message_box 4 ")[0].find("Lasers 9"), std::string::npos) << sink.with_prefix("message_box 4 ")[0];
  }
}

// Leaving the scope without finish() must not strand an open document: the destructor aborts it,
// and the abort comes before the final free_choice.
TEST_F(PrintJob, JobLeftUnfinishedIsAbortedOnTheWayOut) {
  {
    print_job job(port);
    ASSERT_TRUE(job.choose(nullptr));
    ASSERT_TRUE(job.begin(3, nullptr));
  }
  EXPECT_EQ(port.calls.back(), "free_choice");
  EXPECT_EQ(port.calls[port.calls.size() - 3], "abort_doc");
  EXPECT_FALSE(is_printing());
}

TEST_F(PrintJob, PageBreakIsStrictAtThePageEnd) {
  struct row {
    bool early;
    int top_margin;
    int y;
    bool breaks;
    int y_after;
  };
  // The last y that still fits is 1020, or 1000 with the early page end; one more starts a new
  // page. After a break y returns to the top margin, so 1021 becomes 60 where that margin is 60.
  const row rows[] = {
      {false, 0, 1020, false, 1020}, {false, 0, 1021, true, 0},   {false, 60, 1021, true, 60},
      {true, 60, 1000, false, 1000}, {true, 60, 1001, true, 60},
  };
  for (const row& r : rows) {
    recording_port p;
    print_early_page_end = r.early;
    print_layout.top_margin = r.top_margin;
    print_job job(p);
    ASSERT_TRUE(job.choose(nullptr));
    ASSERT_TRUE(job.begin(5, nullptr));
    // Forgets the calls made by begin(), leaving those of the page break alone to compare.
    p.calls.clear();
    int y = r.y;
    ASSERT_TRUE(job.new_page_if_full(&y));
    EXPECT_EQ(y, r.y_after) << r.y;
    // The mapping is set again after each start_page, so the new sheet is drawn at the same scale
    // as the one before.
    const std::vector<std::string> sheet = {"end_page", "start_page", "mapping 3200x4400"};
    EXPECT_EQ(p.calls, r.breaks ? sheet : std::vector<std::string>{}) << r.y;
    ASSERT_TRUE(job.finish());
  }
}

}  // namespace
