// The choice quiz of a lesson in its own small window beside the table (a
// question, one button per answer, help and hint), or written as choice
// codes into the explanation window.
#pragma once

#include <windows.h>

#include "classlib/button.h"
#include "classlib/window.h"
#include "shell/general_quiz_plan.h"

class TMultiTextWindow;

class TGeneralQuizWindow : public TWindow {
  DECLARE_RESPONSE_TABLE()

 public:
  explicit TGeneralQuizWindow(const gquiz_item* quiz);
  ~TGeneralQuizWindow() override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, const RECT& rect) override;

  TMultiTextWindow* text_window = nullptr;
  TOwnerDrawButton* help_button = nullptr;
  TOwnerDrawButton* hint_button = nullptr;
  TOwnerDrawButton* answer_buttons[GQUIZ_MAX_ANSWERS] = {};
  const gquiz_item* item;
  int answer_count = 0;
  int text_height = 0;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void CmAnswer(UINT id);
  void CmHint();
  void CmHelp();
  LRESULT EvSize(WPARAM type, LPARAM size);
};

extern TGeneralQuizWindow* general_quiz_window;

void open_general_quiz(const gquiz_item* quiz, const char* sound_path);
void close_general_quiz();
void show_general_quiz_text(const gquiz_item* quiz, const gquiz_choice* chosen);
