// The flow of a deal as the main window drives it: the auction (the user's
// calls through the bidding box, the computer's from the lesson), the play
// of the cards card by card, automatic play, the claim and taking back, and
// the lesson and deal commands. Portable: everything it does to a window
// goes through deal_flow_port, which the main client implements and tests
// fake.
#pragma once

#include <cstdint>
#include <string>

#include "core/commands.h"

// Command ids of the flow besides those of core/commands.h.
inline constexpr int CM_CLOSEBIDDINGBOX = 257, CM_AUTOPLAY = 286,
                     CM_CONTINUELESSON = 1105;
// The main client's timers (the same ids as its own).
inline constexpr int FLOW_AUTOPLAY_TIMER = 1, FLOW_STEP_TIMER = 2;
// Texts: no further step; the computer would follow the opening leader in a
// tournament; the lesson cannot be read (the reason).
inline constexpr int TEXT_NO_FURTHER_STEP = 86, TEXT_TOURNAMENT_LEAD = 87, TEXT_LESSON_UNREADABLE = 88;

// What the flow needs of the windows.
class deal_flow_port {
 public:
  virtual ~deal_flow_port() = default;
  // Commands to the main window: posted (handled after the current one) or
  // sent (handled at once); its timers.
  virtual void post_command(int command) = 0;
  virtual void send_command(int command) = 0;
  virtual void set_timer(int id, int milliseconds) = 0;
  virtual void kill_timer(int id) = 0;
  virtual void set_wait_cursor(bool wait) = 0;
  virtual bool has_play_window() = 0;

  // The bidding box: open or not, made (modeless, for the seat to call),
  // prepared for the next call, the call typed, its check box 141, a call
  // written into it, and destroyed (allowed to close first).
  virtual bool has_bidding_box() = 0;
  virtual void create_bidding_box() = 0;
  virtual void open_box_for_call() = 0;
  virtual int box_typed_call() = 0;
  virtual bool box_alert_checked() = 0;
  virtual void set_box_typed_call(int call) = 0;
  virtual void destroy_bidding_box() = 0;

  // Dialogs.
  virtual bool run_claim_dialog(int* tricks) = 0;
  virtual void open_card_entry(int seat) = 0;
  virtual void close_card_entries() = 0;
  // The seat pair dialog (seats of first and second not offered in their
  // place); true when left with Ok, the seats 255 when none was chosen.
  virtual bool run_eval_dialog(int* first_seat, int* second_seat, bool before_play, const int first[4],
                               const int second[4]) = 0;
  virtual void run_hand_eval_dialog(int seat, int second_seat) = 0;
  virtual bool run_index_dialog() = 0;
  virtual void run_statistics_dialog() = 0;
  virtual void show_help_topic(const char* key) = 0;

  // The dummy's hand window redrawn at once after the opening lead.
  virtual void refresh_hand_window(int seat) = 0;
  // The control line rebuilt for the tag; its status label ("" or "auto").
  virtual void make_control_line(const char* tag, int force) = 0;
  virtual std::string control_line_status() = 0;

  // The table: the turn marker (255 none), the review mode, the centre
  // hidden or shown again, the auction, the bid comment, the centre text,
  // the trick cleared.
  virtual void set_turn_marker(int seat) = 0;
  virtual int review_mode() = 0;
  virtual void set_review_mode(int mode) = 0;
  virtual bool centre_hidden() = 0;
  virtual void hide_centre() = 0;
  virtual void show_centre(bool state_text) = 0;
  virtual void show_auction(int count) = 0;
  virtual void show_bid_comment(int call, const char* text) = 0;
  virtual void update_centre_text() = 0;
  virtual void clear_trick() = 0;
  virtual void review_next_trick() = 0;

  // The play window and its boxes.
  virtual void invalidate_play_window() = 0;
  virtual void set_dealer_box_levels(int bid_level, int play_level) = 0;
  virtual void update_result_box(int trick_limit) = 0;
  virtual void mark_solution_card(int seat, int card) = 0;  // the old mark cleared first
  virtual void play_solution_card(int seat, int card) = 0;

  // The explanation window and the bidding-table window.
  virtual void open_remark_window() = 0;
  virtual void update_remark(const char* text, const char* label) = 0;
  virtual void check_remark_position() = 0;
  virtual void control_remark(int button, bool show) = 0;
  virtual bool remark_has_text() = 0;
  virtual void add_expl_text(const char* text, int flag) = 0;
  virtual void clear_expl_text() = 0;
  virtual void close_bidtab_window() = 0;
};

// The seat whose calls are entered with the bidding box kept open.
int keep_open_seat();
// The help key of the game state: its topic, then "-" and the control
// line's status label when there is one; "" when the state has no topic.
std::string state_help_key(int gstat, int step_kind, int gmode, int review_mode, bool active_pquiz,
                           const std::string& status_label);

class deal_flow {
 public:
  // auto_play is the main client's flag of automatic play, which the
  // control line reads as well.
  deal_flow(deal_flow_port& port, bool& auto_play) : auto_play(auto_play), port_(port) {}

  bool& auto_play;

  // The auction.
  void StartBidding();
  void NextBid();
  bool EndOfBidding();
  void CmBidOk();
  void SkipBidding();
  void CmCloseBiddingBox();
  void UndoBiddingRound();
  void clear_deal_windows(bool close_all);

  // The play.
  void CmNextCard();
  void CmStepPlay();
  void DoFollowPlay(int seat, bool start_next);
  void CmAutoPlay();
  void StopAutoPlay(int flag);
  void CmClaim();
  void CmUndo();

  // Lesson and deal commands.
  void CmCont();
  void CmNewDeal();
  void CmPreviousStep();
  void CmRestartStep();
  void CmRepeatStep();
  void CmRepeatPlay();
  void replay_deal(bool keep);
  bool CeRepeatStep() const;
  bool CeRepeatPlay() const;
  bool CeEvaluate() const;
  void CmContents();
  void CmStatistics();
  void CmHint();
  void CmSolution();
  void CmStateHelp();
  void CmEvaluate();

  // The timers of the main window.
  void on_timer(int id);

 private:
  deal_flow_port& port_;
  void close_bidding_box();
  void start_opening_lead();
  void end_of_play();
  void ask_repeat_then_end(bool redraw_first);
  void plays_nothing(int seat);
};
