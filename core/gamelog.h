// The numbered game log and its trace file: their folder, names and
// numbers (log-001 to log-024), opening, buffering, closing and reopening,
// the switches that turn logging off or choose the PBN form, and the names
// of the logs that the user keeps.
#pragma once

#include <cstdio>
#include <ctime>

inline constexpr int GAME_LOG_COUNT = 24;
inline constexpr int GAME_LOG_BUFFER_DEFAULT = 2048;
inline constexpr int GAME_LOG_BUFFER_MIN = 512;

// The one record of the game log; the deal-record writers read and update
// board, lines, header_written, deal_open, result_written, contract_written
// and last_scoring.
struct game_log_state {
  bool no_logging = false;    // the game log is turned off
  bool pbn_logging = false;   // deal records in PBN form
  char comment_char = '.';    // '%' with PBN, '.' without
  int board = 0;              // deal records written to this log
  std::tm log_start_time{};   // when this log was opened
  FILE* file = nullptr;       // the open game log
  int number = 0;             // 1-24 while a log is open
  bool header_written = false;
  int lines = 0;              // line ends written to this log
  bool deal_open = false;     // a deal record was begun and not yet ended
  bool result_written = false;
  bool contract_written = false;  // the open PBN game has its Declarer and Contract
  bool at_line_start = true;      // the last text written ended its line
  bool folder_made = false;   // the log folder was created in this run
  int last_scoring = -1;      // scoring method of the last scoring line; -1 none
  int buffer_size = 0;        // bytes of the open log's buffer
};

game_log_state* get_game_log_state();

// Opens the next numbered log (the first free number; when all 24 exist
// every log and trace file of the folder is removed and number 1 taken) with
// its trace file. True when a log is open afterwards.
bool open_game_log();
// Closes the log; an empty log is removed.
void close_game_log();
// After a write of the log failed (the log was closed then), opens the next
// numbered log, so that a new record begins it with its header. True when a
// log is open afterwards.
bool resume_game_log();
// Writes the open log's path into path (PATH_BUFFER bytes; empty when no log
// was opened), then closes the log and opens it again for appending.
void reopen_game_log(char* path);
// Closes the log and the trace file and opens the next numbered log; the
// next deal record writes every setting again.
void start_new_game_log();

// False when no log is open; otherwise writes the text and counts its lines.
// A write that fails closes the log (told to the user once a run); the
// next record goes to a new log.
bool write_game_log(const char* text);
// The same for a text that is no part of a deal record (traces, notes): in
// the PBN form each of its lines becomes a comment line.
bool write_log_note(const char* text);
bool is_logging_enabled();
// Turn logging on or off; false when the switch was already so.
bool enable_game_log();
bool disable_game_log();
void set_pbn_logging(bool flag);
// The local time at which the game log was opened.
const std::tm* get_session_start_time();

// True when the path names the open log (case and '/' or '\' ignored).
bool is_current_game_log(const char* path);
// "bd" and the lower-case letter of the user-interface language.
const char* kept_log_extension();
// Joins the folder, a '\' (only when the folder is not empty) and the file
// name, with "." and the extension (null or "": kept_log_extension) when the
// name has no '.'. A name with a path separator, a drive colon or "..", and
// a path that does not fit PATH_BUFFER bytes, are refused: the buffer is left
// empty and the result is false.
bool make_kept_log_path(char* buffer, const char* folder, const char* name, const char* extension);
// The path of the numbered game log, or with trace of its trace file; the
// log folder is created the first time in a run. Empty when the path does
// not fit PATH_BUFFER bytes.
void make_log_path(char* buffer, int number, bool trace);

// At a deal reset: ends the deal record still open in the log.
void log_pending_deal();

// Closes the log without removing it and puts the record back to its state
// at load.
void reset_gamelog_for_test();
