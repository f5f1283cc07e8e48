// A headless stand-in for the lesson windows: a recording lesson sink, the
// main window's game-flow commands without windows and the lesson timer,
// fired when the test says so. For tests only, on top of the deal driver.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "lessons/lesson_shell.h"
#include "lessons/lesson_sink.h"

struct lesson_driver : lesson_sink {
  // What the runner showed and asked for, in order.
  std::vector<std::string> texts;      // texts of the explanation window
  std::vector<std::string> clears;     // labels of the window's clearings
  std::vector<std::string> expl;       // lines of the auction's explanation
  std::vector<std::string> sounds;     // paths played
  std::vector<std::string> closed;     // labels of sound closes
  std::vector<int> commands;           // commands handled, in order
  std::deque<int> posted;              // posted commands not yet pumped
  std::vector<int> timers;             // lesson timer requests (milliseconds)
  std::vector<int> timer_actions;      // the pending lesson action of each request
  std::vector<int> messages;           // text ids of the message boxes
  std::vector<bool> wait_cursor;       // wait cursor switched on and off
  std::vector<std::string> bid_comments;  // the table's comments on the user's calls
  int quizzes_opened = 0;              // general quiz windows opened
  std::map<int, bool> enabled;         // buttons 880-882
  std::map<int, int> labels;           // button -> text id
  bool sound_plays = true;
  bool sound_open = false;             // a sound plays now
  bool keep_next = false;
  bool control_line_enabled = false;
  bool bidding_box = false;            // the user is asked for a call
  bool card_asked = false;             // the user is asked for a card
  bool centre_hidden = false;          // the table's centre is hidden
  std::vector<std::string> more_tricks_texts;  // texts of the after-play dialogs
  bool more_tricks_answer = true;      // Ok or Yes in the after-play dialog
  std::vector<int> praised;            // success counts of the praise dialogs

  lesson_driver();
  ~lesson_driver() override;

  // ---- the user's and the clock's acts ----
  // Makes the step current and runs its first items (set_current_step, then
  // the continue command).
  bool start_step(struct lesson_step* step);
  // The main window's continue command (1105): the explanation window
  // emptied and its buttons off, then the next items of the step; a message
  // (text 86) when nothing more runs.
  bool cont();
  // F2: the next step of the lesson, then the continue command.
  bool new_deal();
  // The user's call in the bidding box, as the box makes it once the
  // lesson's bid check accepts it; false when no call is asked for, or the
  // check or the auction refuses it.
  bool call(int call_code);
  // The user's card, as the play window plays it once the lesson's card
  // check accepts it; false when no card is asked for or it is refused.
  bool card(int card_code);
  // The claim command: the lesson's automatic claim when it applies now.
  bool claim();
  // A choice button or the general quiz window's answer: the lesson's check.
  int choose(const char* label) { return check_train_choice(label); }
  // The hint command (501): true when hint items ran.
  bool hint();
  // The solution command (1113): the right call shown in the bidding box, or
  // the right card marked (and played for a single hand or a review); the
  // call or card, 255 none.
  int solution();
  int solution_call = 255;             // the call the bidding box shows
  // The explanation window's buttons, each only while it is enabled: the
  // runner's answer for Continue; false for a disabled button.
  bool press_continue();
  bool press_back();
  bool press_repeat();
  // The open sound ends by itself; false when none plays.
  bool end_sound();
  // Fires the lesson timer: below game state 6 the next items, from 6 on the
  // pending timer action. False when no request is outstanding.
  bool fire_timer();
  // Handles the posted commands in order.
  void pump();
  // The shown text (the last one), "" when none.
  std::string last_text() const { return texts.empty() ? "" : texts.back(); }
  bool button(int id) const {
    auto it = enabled.find(id);
    return it != enabled.end() && it->second;
  }

  // ---- the sink ----
  bool play_sound(const char* path, bool wait, bool trace) override;
  bool close_sound(const char* label) override;
  void send_command(int command, bool post) override;
  void show_remark(const char* text, const char* label) override;
  void control_remark(int button, bool enable) override { enabled[button] = enable; }
  void name_remark(int button, int text_id) override { labels[button] = text_id; }
  void add_expl_text(const char* text) override { expl.push_back(text); }
  void clear_expl_text() override { expl.clear(); }
  void set_lesson_timer(int milliseconds) override;
  void kill_lesson_timer() override { timer_pending_ = false; }
  void enable_control_line() override { control_line_enabled = true; }
  void set_keep_next(bool on) override { keep_next = on; }
  void set_wait_cursor(bool on) override { wait_cursor.push_back(on); }
  void clear_deal_windows() override { bidding_box = false; }
  void show_bid_comment(int, const char* text) override { bid_comments.push_back(text ? text : ""); }
  void open_general_quiz(const gquiz_item*, const char*) override { ++quizzes_opened; }
  void show_table_centre(bool shown) override { centre_hidden = !shown; }
  void run_extra_praise_dialog(int successes) override { praised.push_back(successes); }
  bool run_more_tricks_dialog(bool, bool, const char*, const char* text, const char*) override {
    more_tricks_texts.push_back(text ? text : "");
    return more_tricks_answer;
  }

 private:
  bool timer_pending_ = false;
  void handle(int command);
  // The main window's bidding flow: the start, the next call and the end of
  // the auction.
  void start_bidding();
  void next_bid();
  bool end_of_bidding();
  // The card play: the next card (281), the turn after a card, the end of
  // the play.
  void next_card();
  // After the card of the trick and position: the lesson's automatic
  // claim, the next seat's turn or the end of the play.
  void follow_play(int trick, int position);
  void end_of_play();
  void claim_tricks(int n);
};
