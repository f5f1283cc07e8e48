// The green table in the middle of the play window: the auction diagram,
// the centre texts, the cards of the current trick and the turn arrows. It
// keeps only what it shows and takes every game fact from the deal; the
// places and sizes come from table_centre_plan.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/window.h"
#include "shell/play_access.h"
#include "shell/table_centre_plan.h"

class TPlayWindow;

class TTable : public TWindow, public play_table_api {
 public:
  explicit TTable(TPlayWindow* parent);

  // play_table_api
  void ClearCentreText() override;
  void UpdateCentreText() override;
  void ClearTrick() override;
  screen_point GetPlayedCardScreenPos(int seat) override;

  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;
  void SetPlayedCard(int seat, int card, int mark);
  void ResetTrickCards();
  void SetTurnMarker(int seat, bool erase);
  void Refresh();
  void RefreshAfterTrick();
  void RefreshAfterReview();
  bool IsCentreHidden() const { return centre_hidden_; }

  // The auction diagram.
  void ShowAuction(int index);
  void ShowAlertedCall(int index);
  void SetBidDelay(int value);
  void SetAuctionHidden(bool on) { auction_hidden_ = on; }
  void SetGridlessAuction(bool on) { gridless_ = on; }
  void FlagBidNotification() { bid_notification_ = true; }

  // The centre texts.
  void ShowBidComment(int call, const char* text);
  void ShowCardComment(int card, const char* text);
  void HideCentre() { centre_hidden_ = true; }
  void ShowCentre(bool word37);
  // A lesson's show-play: the centre hidden while it runs (the table
  // reviews it), shown again at its end, with the word of a replayed deal
  // when it ends after the last card rather than being stopped midway.
  void ShowPlayCentre(bool shown);

  // ---- what the test harness reads
  struct drawn_cell {
    int index, mode;
    tc_rect rect;
    char mark;
  };
  const table_geometry_values& geometry() const { return geometry_; }
  table_input input() const;
  const played_cards& cards() const { return cards_; }
  int marker_seat() const { return marker_; }
  const std::string& centre_text() const { return centre_text_; }
  int comment_call() const { return comment_call_; }
  int comment_card() const { return comment_card_; }
  int bid_delay() const { return bid_delay_; }
  bool auction_hidden() const { return auction_hidden_; }
  bool gridless() const { return gridless_; }
  bool bid_notification() const { return bid_notification_; }
  // The cells drawn since the last paint began, that paint's included.
  const std::vector<drawn_cell>& drawn_cells() const { return cells_; }
  // The centre box drawn last, and its contract call's x (0 none).
  const tc_rect& centre_box() const { return centre_box_; }
  int centre_symbol_x() const { return symbol_x_; }
  int centre_line_count() const { return box_lines_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void ComputeGeometry();
  void EvEraseBkgnd(HDC dc);
  void DrawPlayedCard(HDC dc, int seat);
  void DrawTurnMarker(HDC dc, int seat, bool erase);
  void repaint_card_place(int seat);
  void DrawBids(HDC dc);
  void DrawAuctionHeader(HDC dc);
  void DrawBidCell(HDC dc, int index, int mode, bool empty);
  void draw_table_centre(HDC dc, bool comment_mode);
  void draw_one_line_box(HDC dc, bool comment_mode);
  void draw_multi_line_box(HDC dc);
  void show_comment(int call, int card, const char* text);
  int column_preference() const;

  TPlayWindow* play_;
  table_geometry_values geometry_;
  played_cards cards_;
  int marker_ = 255;
  bool centre_hidden_ = false, word37_ = false, bid_notification_ = false, auction_hidden_ = false;
  int bid_delay_ = 100;
  bool gridless_ = false;
  int comment_call_ = 255, comment_card_ = 255;
  std::string centre_text_;
  int box_top_ = 0, box_line_height_ = 0, box_lines_ = 0;

  std::vector<drawn_cell> cells_;
  tc_rect centre_box_;
  int symbol_x_ = 0;
};
