// Deal records in the game log, in PBN or in plain form.
//
// Each deal played leaves a record: the board with its dealer and
// vulnerability, the hands, the players, the auction, the tricks and the
// result, preceded by comment lines for every setting that changed since the
// last record. PBN records are written with the English texts, plain records
// in the user-interface language. Nothing is written while logging is off or
// when no log is open.
//
// In PBN form each deal is one game: no empty line inside it, one before
// it, and the fifteen tags that every PBN game carries in their order
// (Event, Site, Date, Board, the four players, Dealer, Vulnerable, Deal,
// Scoring, Declarer, Contract, Result), "?" for what is not known. The
// comment lines of changed settings ('%') stand inside the game. Tag values
// that come from outside (the deal's title and subtitle, the player names)
// are written with '"' and '\' escaped by a '\', never beginning with '#'
// and with no control character, so that no title can end its tag or line
// early.
#pragma once

#include <string>

// The board header and all four hands of the deal just shown. When the
// lesson step lays out one hand only, South's hand alone; in the Tournament
// form (the record was begun with one hand) the full deal follows the tricks.
void log_full_deal();
// The board header and the one hand of the seat (4: none of the hands).
void log_one_hand(int seat);
// The players, the declarer, the contract and the auction.
void log_auction();
// The result, the score and the tricks; ends the deal record. A deal whose
// play did not reach its end (given up, or ended by a lesson with none or
// only part of it played) has the result "?" in PBN and no score.
void write_play_and_result();

// The pieces of a record, each written to the log at once.
// The file header, once per log.
void write_log_file_header();
// The scoring method, when it differs from the one written last.
void write_scoring_line();
// Comment lines for the settings whose changed flags were set (the flags
// are cleared), after the scoring line.
void write_header_lines();
// Counts the board and writes its number, the deal's title (and subtitle),
// the dealer and the vulnerability; the deal record is open from here on.
void write_board_header();
// Appends the rank letters of the seat's cards of the suit from the ace
// down, each followed by a blank when spaced; a seat without a card of the
// suit gets '-' (and a blank when spaced) in the plain form, nothing in PBN.
void write_suit_cards(std::string& out, int seat, int suit, bool spaced);
