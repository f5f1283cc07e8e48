// The main client window: the program's command centre. Its set-up runs the
// login and the first-start configuration, creates the play window in its
// frame, sets the caption, builds the menu in code and shows the program
// hints; at run time it takes the game flow's commands, the two timers and
// the end-of-sound notice.
#pragma once

#include <windows.h>

#include <memory>

#include "classlib/mdi.h"

class TDecoratedMDIFrame;
class deal_flow;
class deal_flow_port;

// The two timers of the game flow.
inline constexpr UINT AUTOPLAY_TIMER = 1;  // 100 ms a card, repeating
inline constexpr UINT STEP_TIMER = 2;      // one-shot lesson timer

class TMyMDIClient : public TMDIClient {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TMyMDIClient(HINSTANCE module = nullptr);
  ~TMyMDIClient() override;
  void SetupWindow() override;
  TDecoratedMDIFrame* GetFrame() const;
  bool IsStartupAborted() const { return startup_aborted_; }

  bool auto_play = false;
  bool hints_suppressed = false;
  // Set by the login when no progress was found for the user.
  bool new_user = false;

  // Timers, background, sound end, login again and the first-start
  // configuration.
  void EvTimer(UINT id);
  bool EvEraseBkgnd(HDC dc);
  LRESULT MciNotify(WPARAM wp, LPARAM lp);
  void CmLogin();
  void CmInitConfig();
  void CmAccepted() {}

  // Lesson and deal commands.
  void CmContents();
  void CmIntroContinue();
  void CmIntroContents();
  void CmStatistics();
  void CmCont();
  void CmNewDeal();
  void CmPreviousStep();
  void CmRepeatStep();
  void CmRepeatPlay();
  void CeRepeatStep(TCommandEnabler& ce);
  void CeRepeatPlay(TCommandEnabler& ce);
  void CeEvaluate(TCommandEnabler& ce);
  void CmRestartStep();
  void CmTrickReview(UINT id);  // 288 mode 1, 289 mode 2
  void CmReviewNext();
  void CmReviewBack();
  void CmReviewFirst();
  void CMReviewEnd();
  void CmEvaluate();
  void CmHint();
  void CmSolution();
  void CmStateHelp();
  // Bidding flow.
  void StartBidding();
  void SkipBidding();
  void CmBidOk();
  void CmCloseBiddingBox();
  void NextBid();
  bool EndOfBidding();
  void UndoBiddingRound();
  // Card-play flow.
  void CmStepPlay();
  void CmNextCard();
  void CmUndo();
  void CmClaim();
  void CmAutoPlay();
  // Ends automatic play (flag 1 from the play window, 0 from the flow).
  void StopAutoPlay(int flag);
  // Plays on after the seat has played a card (the card-entry dialog asks
  // start_next).
  void DoFollowPlay(int seat, bool start_next);
  // The flow of the deal that these handlers drive.
  deal_flow& Flow() { return *flow_; }

 private:
  void RunInitConfig();
  bool startup_aborted_ = false;
  std::unique_ptr<deal_flow_port> flow_port_;
  std::unique_ptr<deal_flow> flow_;
};

extern TMyMDIClient* mdi_client;

// Closes the windows of the deal's current position (the bidding box, the
// auction's explanation, the bidding table, the bid comment; with close_all
// the card-entry dialogs too). Nothing before the main client exists.
void clear_deal_windows(bool close_all);

// A new menu bar built from the numbered texts.
HMENU build_main_menu();
