// The control objects under wine, on a real dialog template: each wrapper
// attached to its item, bounded text reads, list and combo rows with item
// data, selection and select-string, and owner-drawn items handed to the
// control object of their id.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/application.h"
#include "classlib/control.h"
#include "classlib/dialog.h"

namespace {

constexpr int TEMPLATE = 300;
constexpr UINT WM_RUN_CHECKS = WM_APP + 1;

class variable_list : public TListBox {
 public:
  using TListBox::TListBox;
  void MeasureItem(MEASUREITEMSTRUCT& item) override {
    measured.push_back(static_cast<int>(item.itemID));
    item.itemHeight = 20;
  }
  void DrawItem(const DRAWITEMSTRUCT& item) override { drawn.push_back(static_cast<int>(item.itemID)); }
  int VKeyToItem(UINT key, int caret) override {
    keys.push_back(key);
    return caret;
  }
  std::vector<int> measured, drawn;
  std::vector<UINT> keys;
};

// Rows without strings, sorted by their data through CompareItem.
class sorted_list : public TListBox {
 public:
  using TListBox::TListBox;
  int CompareItem(const COMPAREITEMSTRUCT& item) override {
    ++compared;
    return item.itemData1 < item.itemData2 ? -1 : item.itemData1 > item.itemData2 ? 1 : 0;
  }
  int compared = 0;
};

// The dialog runs its body once it is up and then ends with Ok; the test
// reads what the body recorded.
class controls_dialog : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  controls_dialog() : TDialog(nullptr, TEMPLATE) {
    label = new TStatic(this, 110);
    edit = new TEdit(this, 111);
    flag = new TCheckBox(this, 112);
    group = new TGroupBox(this, 113);
    one = new TRadioButton(this, 114);
    two = new TRadioButton(this, 115);
    list = new TListBox(this, 116);
    combo = new TComboBox(this, 117);
    drawn = new variable_list(this, 118);
    sorted = new sorted_list(this, 119);
    missing = new TEdit(this, 999);
  }
  void SetupWindow() override {
    TDialog::SetupWindow();
    PostMessageA(handle_, WM_RUN_CHECKS, 0, 0);
  }
  LRESULT EvRun(WPARAM, LPARAM) {
    if (body) body(*this);
    EndWith(IDOK);
    return 0;
  }

  void (*body)(controls_dialog&) = nullptr;
  TStatic* label;
  TEdit* edit;
  TCheckBox* flag;
  TGroupBox* group;
  TRadioButton *one, *two;
  TListBox* list;
  TComboBox* combo;
  variable_list* drawn;
  sorted_list* sorted;
  TEdit* missing;
  // What the bodies saw.
  std::vector<std::string> texts;
  std::vector<int> numbers;
};

const TResponseTable& controls_dialog::Table() {
  static const TResponseTable table{
      "controls_dialog", &TDialog::Table(), {ev_message<&controls_dialog::EvRun>(WM_RUN_CHECKS)}};
  return table;
}

TEST(Controls, AttachToTheirItemsAndBoundTheirTexts) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    d.label->SetText("Seat");
    d.edit->SetText("abcdefghij");
    char small[5] = "zzzz";
    d.numbers.push_back(d.edit->GetText(small, sizeof small));
    d.texts.push_back(small);
    char room[32];
    d.label->GetText(room, sizeof room);
    d.texts.push_back(room);
    // No item 999: the object stays unattached and its calls do nothing.
    d.numbers.push_back(d.missing->GetHandle() == nullptr);
    d.numbers.push_back(d.missing->GetText(room, sizeof room));
    d.texts.push_back(room);

    d.flag->Check();
    d.numbers.push_back(d.flag->IsChecked());
    d.flag->Uncheck();
    d.numbers.push_back(d.flag->IsChecked());
    d.two->Check();
    d.numbers.push_back(d.two->IsChecked() && !d.one->IsChecked());
    d.group->EnableWindow(false);
    d.numbers.push_back(d.group->IsEnabled());
  };
  ASSERT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.numbers, (std::vector<int>{4, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(d.texts, (std::vector<std::string>{"abcd", "Seat", ""}));
}

TEST(Controls, ListAndComboRowsCarryDataSelectionAndSelectString) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    for (TListControl* c : {static_cast<TListControl*>(d.list), static_cast<TListControl*>(d.combo)}) {
      for (const char* row : {"North", "East", "South", "West"}) c->SetItemData(c->AddString(row), row[0]);
      d.numbers.push_back(c->GetCount());
      d.numbers.push_back(c->GetSelIndex());                      // none yet
      d.numbers.push_back(c->SetSelString("so"));                 // prefix, any case
      d.numbers.push_back(c->GetSelIndex());
      d.numbers.push_back(static_cast<int>(c->GetItemData(2)));  // 'S'
      d.numbers.push_back(c->SetSelString("Nowhere"));            // no row: selection kept
      d.numbers.push_back(c->GetSelIndex());
      d.numbers.push_back(c->SetSelIndex(4));                     // outside the list
      d.numbers.push_back(c->SetItemData(-1, 5));
      d.numbers.push_back(static_cast<int>(c->GetItemData(9)));
      char row[6];
      d.numbers.push_back(c->GetString(row, sizeof row, 1));
      d.texts.push_back(row);
      char tiny[3] = "zz";
      d.numbers.push_back(c->GetString(tiny, sizeof tiny, 0));  // "North" does not fit
      d.texts.push_back(tiny);
      c->ClearList();
      d.numbers.push_back(c->GetCount());
    }
  };
  ASSERT_EQ(d.Execute(), IDOK);
  const std::vector<int> each{4, -1, 2, 2, 'S', -1, 2, 0, 0, 0, 4, -1, 0};
  std::vector<int> both = each;
  both.insert(both.end(), each.begin(), each.end());
  EXPECT_EQ(d.numbers, both);
  EXPECT_EQ(d.texts, (std::vector<std::string>{"East", "", "East", ""}));
}

TEST(Controls, OwnerDrawnItemsReachTheControlOfTheirId) {
  controls_dialog d;
  d.body = [](controls_dialog& d) {
    // Measured during the add, on the control object.
    d.drawn->AddString("one");
    d.drawn->AddString("two");
    // Rows without strings: the list sorts their data through CompareItem.
    for (LPARAM v : {30, 10, 20}) d.sorted->AddString(reinterpret_cast<const char*>(v));
    for (int i = 0; i < 3; ++i) d.numbers.push_back(static_cast<int>(d.sorted->GetItemData(i)));
    // Paint now: the rows are drawn by the object.
    ShowWindow(d.GetHandle(), SW_SHOW);
    InvalidateRect(d.drawn->GetHandle(), nullptr, TRUE);
    UpdateWindow(d.drawn->GetHandle());
    SetFocus(d.drawn->GetHandle());
    SendMessageA(d.drawn->GetHandle(), WM_KEYDOWN, VK_DOWN, 0);
  };
  ASSERT_EQ(d.Execute(), IDOK);
  EXPECT_EQ(d.drawn->measured, (std::vector<int>{0, 1}));
  EXPECT_FALSE(d.drawn->drawn.empty());
  EXPECT_EQ(d.drawn->keys, (std::vector<UINT>{VK_DOWN}));
  EXPECT_GT(d.sorted->compared, 0);
  EXPECT_EQ(d.numbers, (std::vector<int>{10, 20, 30}));
}

// A modeless dialog on the same template: its keys reach it through the
// loop, Enter as Ok and Escape as Cancel; it may refuse to close.
class modeless_dialog : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  modeless_dialog() : TDialog(nullptr, TEMPLATE) { edit = new TEdit(this, 111); }
  void CmOk() {
    ++oks;
    params.push_back(CommandParam());
  }
  void CmCancel() { ++cancels; }
  void EvClose() override { ++closes; }
  INT_PTR DialogFunction(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_COMMAND && LOWORD(wp) == 112) ++flag_clicks;
    return TDialog::DialogFunction(msg, wp, lp);
  }
  TEdit* edit;
  int oks = 0, cancels = 0, closes = 0, flag_clicks = 0;
  std::vector<LPARAM> params;
};

const TResponseTable& modeless_dialog::Table() {
  using C = modeless_dialog;
  static const TResponseTable table{
      "modeless_dialog", &TDialog::Table(), {ev_command<&C::CmOk>(IDOK), ev_command<&C::CmCancel>(IDCANCEL)}};
  return table;
}

void pump(TApplication& app) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) app.ProcessMessage(msg);
}

void post_key(HWND target, int key) {
  PostMessageA(target, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
  PostMessageA(target, WM_KEYUP, static_cast<WPARAM>(key), 1 | (3L << 30));
}

// Accepts only texts that begin with a digit.
class digit_validator : public TLookupValidator {
 public:
  bool Lookup(const char* text) override { return text[0] >= '0' && text[0] <= '9'; }
  void Error() override { ++errors; }
  int errors = 0;
};

TEST(Controls, AModelessDialogTakesItsKeysThroughTheLoop) {
  TApplication app;
  modeless_dialog d;
  ASSERT_TRUE(d.CreateModeless());
  ASSERT_TRUE(d.IsModeless());
  HWND edit = d.edit->GetHandle();
  ASSERT_NE(edit, nullptr);
  SetFocus(edit);
  post_key(edit, VK_RETURN);
  post_key(edit, VK_ESCAPE);
  pump(app);
  EXPECT_EQ(d.oks, 1);
  EXPECT_EQ(d.cancels, 1);
  SendMessageA(d.GetHandle(), WM_COMMAND, IDOK, 253);
  EXPECT_EQ(d.params.back(), 253) << "the command's long parameter";
  EXPECT_EQ(TWindow::CommandParam(), 0);
  SendMessageA(d.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessageA(d.GetHandle(), WM_CLOSE, 0, 0);
  EXPECT_GE(d.closes, 1);
  SendMessageA(d.GetHandle(), WM_COMMAND, MAKEWPARAM(112, BN_CLICKED), 0);
  EXPECT_EQ(d.flag_clicks, 1);
  EXPECT_TRUE(IsWindow(d.GetHandle())) << "nothing closed it";

  auto* validator = new digit_validator;
  d.edit->SetValidator(validator);
  d.edit->SetText("7 up");
  EXPECT_TRUE(d.edit->IsValid(true));
  d.edit->SetText("up 7");
  EXPECT_FALSE(d.edit->IsValid(false));
  EXPECT_EQ(validator->errors, 0);
  EXPECT_FALSE(d.edit->IsValid(true));
  EXPECT_EQ(validator->errors, 1);

  // The base's Cancel ends a modeless dialog by destroying its window.
  TDialog plain(nullptr, TEMPLATE);
  ASSERT_TRUE(plain.CreateModeless());
  HWND h = plain.GetHandle();
  SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(plain.GetHandle(), nullptr);
}

// Owner-drawn buttons get the item split by action.
class action_button : public TButton {
 public:
  using TButton::TButton;
  void ODADrawEntire(const DRAWITEMSTRUCT&) override { actions += 'E'; }
  void ODAFocus(const DRAWITEMSTRUCT&) override { actions += 'F'; }
  void ODASelect(const DRAWITEMSTRUCT&) override { actions += 'S'; }
  std::string actions;
};

TEST(Controls, OwnerDrawnButtonsSeeEachAction) {
  action_button b(nullptr, 1);
  DRAWITEMSTRUCT item{};
  for (UINT action : {UINT(ODA_DRAWENTIRE), UINT(ODA_SELECT), UINT(ODA_FOCUS), UINT(ODA_FOCUS | ODA_SELECT)}) {
    item.itemAction = action;
    b.DrawItem(item);
  }
  EXPECT_EQ(b.actions, "ESFFS");
}

}  // namespace
