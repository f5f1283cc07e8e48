// Property sheets under wine: pages from templates of the module, their
// controls made by the objects, Apply for the pages that were shown and
// the result of Ok and Cancel; and a dialog's list notices.
#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "classlib/propsheet.h"

namespace {

constexpr int PAGE_TEMPLATE = 301;

class recording_page : public TPropertyPage {
 public:
  recording_page(TPropertySheet* sheet, const char* title, int press)
      : TPropertyPage(sheet, PAGE_TEMPLATE, title, nullptr, true), press_(press) {
    flag = new TCheckBox(this, 2001, "BUTTON", "", 10, 10, 80, 16, BS_AUTOCHECKBOX | WS_TABSTOP);
    new TGroupBox(this, 1001, "", 5, 5, 150, 60);
  }
  void SetupWindow() override {
    TPropertyPage::SetupWindow();
    flag->Check();
    // The sheet is up once its first page is: press its button then.
    if (press_) PostMessageA(::GetParent(handle_), PSM_PRESSBUTTON, static_cast<WPARAM>(press_), 0);
  }
  void Apply() override { ++applied; checked = flag->IsChecked(); }

  TCheckBox* flag;
  int applied = 0;
  bool checked = false;

 private:
  int press_;
};

TEST(Sheets, OkAppliesTheShownPagesAndCancelNone) {
  for (int press : {PSBTN_OK, PSBTN_CANCEL}) {
    TPropertySheet sheet(nullptr, "Sheet", nullptr);
    auto* first = new recording_page(&sheet, "First", press);
    auto* second = new recording_page(&sheet, "Second", 0);
    ASSERT_EQ(sheet.Pages().size(), 2u);
    EXPECT_EQ(sheet.Execute(), press == PSBTN_OK ? IDOK : IDCANCEL);
    EXPECT_EQ(first->applied, press == PSBTN_OK ? 1 : 0);
    EXPECT_EQ(first->checked, press == PSBTN_OK);
    EXPECT_EQ(second->applied, 0);  // never shown
    EXPECT_EQ(first->flag->GetHandle(), nullptr);
    EXPECT_EQ(TPropertySheet::Active(), nullptr);
  }
}

TEST(Sheets, NoPageOrNoTemplateRunsNoSheet) {
  TPropertySheet empty(nullptr, "Empty", nullptr);
  EXPECT_EQ(empty.Execute(), IDCANCEL);
  TPropertySheet sheet(nullptr, "Missing", nullptr);
  new TPropertyPage(&sheet, 999, "Missing", nullptr, false);
  EXPECT_EQ(sheet.Execute(), IDCANCEL);
}

// A list's notices go to ChildNotify, not to the command of its id.
class notice_dialog : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  notice_dialog() : TDialog(nullptr, 300) { list = new TListBox(this, 116); }
  void SetupWindow() override {
    TDialog::SetupWindow();
    HWND h = list->GetHandle();
    SendMessageA(handle_, WM_COMMAND, MAKEWPARAM(116, LBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
    SendMessageA(handle_, WM_COMMAND, MAKEWPARAM(116, LBN_DBLCLK), reinterpret_cast<LPARAM>(h));
    PostMessageA(handle_, WM_COMMAND, IDOK, 0);
  }
  bool ChildNotify(int id, int code) override {
    if (id != 116) return false;  // the edit's focus notices
    notices.push_back(code);
    return code == LBN_SELCHANGE;
  }
  void CmList() { ++commands; }

  TListBox* list;
  std::vector<int> notices;
  int commands = 0;
};

const TResponseTable& notice_dialog::Table() {
  static const TResponseTable table{"notice_dialog", &TDialog::Table(), {ev_command<&notice_dialog::CmList>(116)}};
  return table;
}

TEST(Dialog, ListNoticesReachChildNotifyFirst) {
  notice_dialog d;
  ASSERT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.notices, (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
  EXPECT_EQ(d.commands, 1);  // the notice it left goes on as the command
}

}  // namespace
