// What the shell calls of the dialogs and printing at start, at shut-down
// and at the end of a sound.
#pragma once

struct HWND__;

void clear_printing_flag();
void shutdown_printing();
// A print job is in progress: the pictures and symbols take their print forms.
bool is_printing();
// A dialog's or quiz's sound is playing; its end notice only clears this.
bool is_dialog_sound_playing();
// The page the preferences sheet opens on next; -1 leaves its choice.
void set_preferences_start_page(int page);
void set_dialog_sound_playing(bool on);
// Runs the first-start configuration dialog modally and returns its end
// code; in the start mode of the switch /i it posts the quit message.
int run_init_config_dialog(HWND__* parent);

// ---- printing and the settings dialogs of the application commands -------
class TWindow;
// The print dialog, modal; its Print button prints at once.
void run_print_dialog(TWindow* parent);
// The trace monitor's settings (the program's own template).
void run_monitor_dialog(TWindow* parent);
int run_manage_sound_dialog(TWindow* parent);
bool run_players_dialog(TWindow* parent);
int run_scoring_dialog(TWindow* parent);
// The training's named bidding conventions; 1 when left with Ok.
int run_bid_conv_dialog(TWindow* parent);
int run_sound_dialog(TWindow* parent);
int run_lead_conv_dialog(TWindow* parent);
int run_signal_conv_dialog(TWindow* parent);
int run_playing_strength_dialog(TWindow* parent);
// The preferences sheet, modal; its pages write on Ok and Apply.
void run_preferences_dialog(TWindow* parent);
// The page (0-6) that the next preferences sheet shows; -1 for none. The
// popup menus set it for their page items before they post command 1211.
void set_preferences_start_page(int page);
int run_check_actions_dialog(TWindow* parent);
int run_old_logs_dialog(TWindow* parent);
// The lesson contents: true when the lesson moved to the chosen place.
bool run_index_dialog(TWindow* parent);
// The user's results; the sort and the days it changed are marked for saving.
void run_statistics_dialog(TWindow* parent);
// The gauges of the statistics dialog, by block 0-2, row 0-2 and which
// (0 average score, 1 solved share).
int statistics_gauge_id(int block, int row, int which);

// ---- the lesson dialogs -------------------------------------------------------
// The extra praise after a run of successes, over the play window.
void run_extra_praise_dialog(TWindow* parent, int count);
// The play hint beside the table; seven lines or more go to the explanation
// window. True when shown there or left with Ok.
bool run_resposne_dialog(TWindow* parent, const char* caption, const char* text, const char* sound);
// The result of the play beside the table; true only for Yes to the repeat
// question.
bool run_more_tricks_dialog(bool reached, bool ask, const char* play_type, const char* text, const char* sound);
// The intro pages of the lesson folder; nothing without an intro text.
void run_intro_dialog(TWindow* parent);

// ---- the evaluation dialogs --------------------------------------------------
// Asks for a pair of seats (viewer, viewed) of the grid; true for Ok or 251
// (which also sets the mark). The out values are written only then: 255 and
// 255 when no pair is checked. Options kind 255 reads no options; the two
// exclusion lists hold four seats each, 255 for an empty entry.
bool run_eval_dialog(TWindow* parent, int* viewer, int* viewed, bool own_hand_allowed, unsigned char* mark,
                     int options_kind, int* option, const int* excluded_viewers, const int* excluded_viewed);
// What the viewer's card play believes about the viewed seat's hand at the
// current trick. The viewer stays the active player of the play knowledge.
void run_hand_eval_dialog(TWindow* parent, int viewer, int viewed);

// ---- the play dialogs: claim, play warning, card entry -------------------------
// The claim dialog, modal; true when left with Ok, and then *tricks holds the
// number of the remaining tricks claimed for the declarer.
bool run_claim_concede_dialog(TWindow* parent, int* tricks);
// Judges the card the user chose for the seat; true when it is not to be
// played (the warning was shown and the card taken back).
bool show_play_warning(TWindow* parent, int seat, int card);
// The seat's modeless card-entry dialog, made on first use; it plays the
// entered card and hands on to the main client's DoFollowPlay.
void open_card_enter_dialog(TWindow* parent, int seat);
void close_card_enter_dialogs();
