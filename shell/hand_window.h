// The hand windows of the play window: one per seat, showing its cards
// beside the table, choosing a card by click or by a drag toward the table.
// TNSPlayer stands at the top and bottom, TEWPlayer at the sides; their
// geometry is hand_layout's.
#pragma once

#include <windows.h>

#include "classlib/window.h"
#include "shell/hand_layout.h"
#include "shell/play_access.h"

// Messages to the play window.
inline constexpr UINT PWM_CARDSELECTED = WM_USER + 16;  // card, seat
inline constexpr UINT PWM_HANDCLICK = WM_USER + 17;     // seat (+0x1000 from a hand), point
inline constexpr UINT PWM_REPEATSELECT = WM_USER + 18;  // 0, seat
inline constexpr int HAND_CLICK_FLAG = 0x1000;

class TPlayer : public TWindow, public play_hand_api {
 public:
  TPlayer(TWindow* parent, int seat, int position);
  ~TPlayer() override = default;

  int seat() const { return hand_seat_; }
  int position() const { return hand_.position; }
  const hand_state& state() const { return hand_; }

  void SetWindowRect(const hand_rect& r);
  void SetSuitCards(int suit, const hand_entry* entries, bool redraw);
  void SetCardSelected(int card, int mark) override;
  bool HoldsCard(int card) const { return hand_.suit_of(card) >= 0; }
  int CountSuit(int suit) const { return hand_.count_suit(suit); }
  int CardIndex(int card) const { return hand_.card_index(card); }
  void Refresh();
  void ClearRedrawMark() { facedown_marks_.fill(false); }
  void EnableReviewClicks() { review_clicks_ = true; }
  void DisableReviewClicks() { review_clicks_ = false; }
  bool ReviewClicks() const { return review_clicks_; }
  bool drag_armed() const { return drag_armed_; }
  // The printed page's measures (printing set) or the screen's: the widest
  // suit, and the four suits side by side.
  int GetWidestSuitExtent(bool printing) const;
  int GetRowExtent(bool printing) const;

  virtual hand_rect GetHandRect() const = 0;
  void ArrangeSuits(bool redraw) override = 0;
  // True when a card was hit (and announced to the parent).
  virtual bool HitTest(int x, int y, bool notify) = 0;
  virtual void InvalidateCard(int card) = 0;
  virtual void RedrawSuit(int index, int from, bool face_down) = 0;
  // Paints the suits with their top-left at origin. While a print job runs
  // every held card is painted face up from the fixed set, in the printed
  // page's layout.
  virtual void PaintSuits(HDC dc, POINT origin) = 0;
  // The card's top-left corner on the screen; false (and (0, 0) from the
  // client) for a card the hand cannot show.
  virtual bool GetCardPos(int card, POINT* screen) = 0;

  void Paint(HDC dc, bool erase, const RECT& rect) override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  hand_env env() const;
  bool shown_face_down() const;
  bool draws_hidden_cards() const;
  void PaintSuit(HDC dc, int index);
  void PaintPrintedSuits(HDC dc, POINT origin) const;
  void DrawSuit(HDC dc, const suit_slot& slot, int index, bool face_down);
  void InvalidateRegion(const rect_region& region, bool erase, bool update_now);
  void notify_card(int card);
  void CardClick(int x, int y);
  void release_drag();

  int hand_seat_;
  hand_state hand_;
  std::array<bool, 4> faceup_marks_{true, true, true, true};
  std::array<bool, 4> facedown_marks_{true, true, true, true};
  bool drag_armed_ = false, review_clicks_ = false;
  POINT press_point_{};
};

class TNSPlayer : public TPlayer {
 public:
  TNSPlayer(TWindow* parent, int seat, int position);
  hand_rect GetHandRect() const override;
  void ArrangeSuits(bool redraw) override;
  bool HitTest(int x, int y, bool notify) override;
  void InvalidateCard(int card) override;
  void RedrawSuit(int index, int from, bool face_down) override;
  void PaintSuits(HDC dc, POINT origin) override;
  bool GetCardPos(int card, POINT* screen) override;
};

class TEWPlayer : public TPlayer {
 public:
  TEWPlayer(TWindow* parent, int seat, int position);
  hand_rect GetHandRect() const override;
  void ArrangeSuits(bool redraw) override;
  bool HitTest(int x, int y, bool notify) override;
  void InvalidateCard(int card) override;
  void RedrawSuit(int index, int from, bool face_down) override;
  void PaintSuits(HDC dc, POINT origin) override;
  bool GetCardPos(int card, POINT* screen) override;
};

// A new hand window for the position: horizontal at the top and bottom.
TPlayer* make_hand_window(TWindow* parent, int seat, int position);
