// A small reader of PBN game files for tests, written from the PBN import
// format: an empty line ends a game, lines beginning with '%' and the ';'
// and {...} comments are skipped, tag names are case-sensitive, a tag value
// takes \" and \\ as escapes, and the tokens after a tag form its section.
// It replays a game's Auction and Play against its Deal, as any program
// that reads the file would, to show that the game says what it claims.
#pragma once

#include <string>
#include <vector>

struct pbn_tag {
  std::string name;
  std::string value;
  std::vector<std::string> section;  // the tokens that follow the tag
};

struct pbn_game {
  std::vector<pbn_tag> tags;
  // The last tag of the name (a game may repeat one), or null.
  const pbn_tag* find(const std::string& name) const;
  // The value of that tag; "(missing)" when the game has none.
  std::string value(const std::string& name) const;
};

// The games of the text; on a syntax fault, error names it and the games
// read so far are returned.
std::vector<pbn_game> read_pbn(const std::string& text, std::string* error);

// The fifteen tags that every game carries, in their order.
extern const char* const PBN_MANDATORY_TAGS[15];

struct pbn_replay {
  std::string error;          // the first rule broken; empty when none
  bool auction_complete = false;
  std::string contract;       // from the auction: "Pass", "3NT", "4SX", "1SXX"
  std::string declarer;       // "N", "E", "S", "W"; "" passed out
  int complete_tricks = 0;    // tricks of the Play section with four cards
  int declarer_tricks = 0;    // of those, the tricks won by declarer's side
  bool play_ended = false;    // the Play section ended with '*'
};

// Replays the auction from the dealer and the play from the opening leader
// against the hands of the game's Deal tags (a later Deal tag fills hands
// that an earlier one left unknown): every call legal, every card held by
// its seat and following suit where it can.
pbn_replay replay_pbn_game(const pbn_game& game);
