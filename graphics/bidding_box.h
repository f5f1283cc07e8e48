// The bidding box: the modeless dialog through which the user makes the
// calls of a human seat, with its owner-drawn call buttons and the typed-call
// field; a call that passes the checks goes to the main client as command
// 253 with the call in the long parameter. Also the card buttons and the
// typed-card field of the card-entry dialog.
#pragma once

#include <windows.h>

#include "classlib/control.h"
#include "classlib/dialog.h"
#include "graphics/bidbox_logic.h"

inline constexpr int CM_BIDOK = 253;

class TBidButton : public TButton {
 public:
  TBidButton(TWindow* parent, int id, int call);
  void ODADrawEntire(const DRAWITEMSTRUCT& item) override;
  void ODAFocus(const DRAWITEMSTRUCT& item) override { TButton::ODAFocus(item); }
  void ODASelect(const DRAWITEMSTRUCT& item) override;
  // State 0 normal, 1 pressed, 2 disabled.
  void DrawButton(HDC dc, const RECT& rect, int state) const;

  int call;
  int draw_state = 0;
};

class TBidTextValidator : public TLookupValidator {
 public:
  bool Lookup(const char* text) override;
  void Error() override;
};

class TBidText : public TEdit {
 public:
  TBidText(TWindow* parent, int id);
  void SetupWindow() override;
  int GetCall() const;
  // 1 when the field already named the call (left as typed), else 0; 255
  // leaves the field alone.
  int SetCall(int call);
};

class TBiddingDlg : public TDialog {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TBiddingDlg(TWindow* parent);
  ~TBiddingDlg() override;

  void SetupWindow() override;
  INT_PTR DialogFunction(UINT msg, WPARAM wp, LPARAM lp) override;

  void PrepareForCall(bool enable_all);
  void OpenForCall();
  int GetTypedCall() const { return typed_call->GetCall(); }
  int SetTypedCall(int call) { return typed_call->SetCall(call); }
  void AllowClose(bool flag) { allow_close = flag; }

  void CmOk();
  void CmCancel() {}
  void CmHelp();
  void CmPass();
  void CmDouble();
  void CmRedouble();

  TBidButton* buttons[BIDBOX_BUTTONS];
  TBidText* typed_call;
  TStatic* prompt;
  bool allow_close = false;
  bool mini;
  bool points_phase;
  int prepared_seat = 255;

 protected:
  void EvClose() override;

 private:
  void PlaceBox();
  void ClickCallButton(int index);
  // Pass, Double or Redbl.: the call, or points in the point phase.
  void ClickLowerButton(int call, int points, int kind);
  TWindow* parent_window_;
};

// The open bidding box, null when none.
extern TBiddingDlg* bidding_box;

class TCardButton : public TButton {
 public:
  TCardButton(TWindow* parent, int id, int card);
  void SetupWindow() override;
  void ODADrawEntire(const DRAWITEMSTRUCT& item) override;
  void ODAFocus(const DRAWITEMSTRUCT& item) override { TButton::ODAFocus(item); }
  void ODASelect(const DRAWITEMSTRUCT& item) override;
  void DrawButton(HDC dc, const RECT& rect, int state) const;

  int card;
  int draw_state = 0;
  bool created = false;
};

class TCardTextValidator : public TLookupValidator {
 public:
  bool Lookup(const char* text) override { return card_text_lookup(text); }
  void Error() override;
};

class TCardText : public TEdit {
 public:
  TCardText(TWindow* parent, int id);
  void SetupWindow() override;
  int GetCard() const;
  // 1 when the field already named the card, else 0 with the text replaced.
  int SetCard(int card);
};
