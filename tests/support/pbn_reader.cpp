/*
 * Turns PBN text into games of tags with their token sections, then replays a game against its own
 * hands. read_pbn cuts the text at blank lines and gives each piece to parse_game. replay_pbn_game
 * fills one hands_t from the Deal tags, replays the auction, and goes on to the play only while no
 * error is set; the play then takes its cards out of that same hands_t. The play reads declarer
 * and trump from the Declarer and Contract tags, not from the replayed auction, so comparing the
 * two is left to the caller.
 */
#include "tests/support/pbn_reader.h"

#include <cctype>
#include <cstring>
#include <sstream>

const char* const PBN_MANDATORY_TAGS[15] = {"Event",  "Site",   "Date",       "Board", "West",
                                            "North",  "East",   "South",      "Dealer", "Vulnerable",
                                            "Deal",   "Scoring", "Declarer",  "Contract", "Result"};

namespace {

// A position in these strings is the number used below: N is 0 and W 3, clubs 0 and spades 3, the
// two 0 and the ace 12. So (seat + 1) % 4 is the next to act, seat & 1 is the side (N-S 0, E-W 1),
// and suit numbers rise in bidding order.
constexpr const char* SEATS = "NESW";  // clockwise
constexpr const char* SUITS = "CDHS";
constexpr const char* RANKS = "23456789TJQKA";

bool blank_line(const std::string& line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

int seat_of(const std::string& text) {
  if (text.size() != 1) return -1;
  const char* p = std::strchr(SEATS, text[0]);
  // strchr also finds the terminating zero, so without the text[0] test a zero character would
  // come out as seat 4.
  return p && text[0] ? static_cast<int>(p - SEATS) : -1;
}

// "SA" as rank * 4 + suit; -1 when it is no card.
int pbn_card(const std::string& text) {
  if (text.size() != 2 || !text[0] || !text[1]) return -1;
  const char* s = std::strchr(SUITS, text[0]);
  const char* r = std::strchr(RANKS, text[1]);
  if (!s || !r) return -1;
  // SA gives 12 * 4 + 3 = 51 and C2 gives 0, so card % 4 is the suit and card / 4 the rank.
  return static_cast<int>(r - RANKS) * 4 + static_cast<int>(s - SUITS);
}

// The tokens and tags of one game's text; false with error on a fault.
bool parse_game(const std::string& text, pbn_game& game, std::string* error) {
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = why + " at \"" + text.substr(i, 40) + "\"";
    return false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == ';') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '{') {
      const size_t end = text.find('}', i);
      if (end == std::string::npos) return fail("unclosed comment");
      i = end + 1;
    } else if (c == '[') {
      ++i;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      pbn_tag tag;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
        tag.name += text[i++];
      if (tag.name.empty() || !std::isupper(static_cast<unsigned char>(tag.name[0])))
        return fail("bad tag name");
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size() || text[i] != '"') return fail("no tag value");
      for (++i;; ++i) {
        if (i >= text.size() || text[i] == '\n') return fail("unended tag value");
        if (text[i] == '"') break;
        // The backslash is dropped only before a quote or another backslash, and the character
        // after it is then taken as it is, so an escaped quote does not end the value. Before any
        // other character the backslash stays in the value.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        tag.value += text[i];
      }
      ++i;
      while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
      if (i >= text.size() || text[i] != ']') return fail("no ']' after the tag value");
      ++i;
      game.tags.push_back(tag);
    } else {
      std::string token;
      // A token also ends where a tag or comment opens, with no space needed: SA{good} gives the
      // token SA and then a comment.
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) &&
             !std::strchr("[{;", text[i]))
        token += text[i++];
      if (game.tags.empty()) return fail("a token before the first tag");
      game.tags.back().section.push_back(token);
    }
  }
  return true;
}

struct hands_t {
  // Indexed by card number: 0 to 3 is the seat that holds the card, -1 a card no Deal tag has
  // placed, -2 a card already played.
  int owner[52];
  hands_t() {
    for (int& o : owner) o = -1;
  }
};

// Fills the hands of one Deal tag value; false with error on a fault.
bool read_deal(const std::string& value, hands_t& hands, std::string& error) {
  if (value.size() < 2 || value[1] != ':' || seat_of(value.substr(0, 1)) < 0) {
    error = "bad Deal " + value;
    return false;
  }
  std::istringstream in(value.substr(2));
  std::string hand;
  int seat = seat_of(value.substr(0, 1));
  for (int n = 0; n < 4; ++n, seat = (seat + 1) % 4) {
    if (!(in >> hand)) {
      error = "Deal with fewer than four hands: " + value;
      return false;
    }
    if (hand == "-") continue;  // unknown
    // Suits come spades first, so the number counts down from 3 and each dot moves to the next
    // lower one. A void is just nothing between dots: thirteen spades are written AKQJT98765432...
    // and end with suit 0 and count 13.
    int suit = 3;
    int count = 0;
    for (char c : hand) {
      if (c == '.') {
        if (--suit < 0) break;
        continue;
      }
      const char* r = std::strchr(RANKS, c);
      if (!r || !c) {
        error = "bad rank in Deal " + value;
        return false;
      }
      const int card = static_cast<int>(r - RANKS) * 4 + suit;
      // The same seat may get a card again, because a later Deal tag can repeat a hand that an
      // earlier one gave.
      if (hands.owner[card] >= 0 && hands.owner[card] != seat) {
        error = "a card in two hands: " + value;
        return false;
      }
      hands.owner[card] = seat;
      ++count;
    }
    // Fewer than three dots leave suit above 0, and a fourth dot breaks out of the loop with suit
    // at -1, so this one test catches both.
    if (suit != 0 || count != 13) {
      error = "a hand without four suits and 13 cards: " + hand;
      return false;
    }
  }
  return true;
}

// The auction of the game; fills contract, declarer and the end flags.
void replay_auction(const pbn_game& game, pbn_replay& r) {
  const pbn_tag* tag = game.find("Auction");
  if (!tag) return;
  int seat = seat_of(tag->value);
  if (seat < 0) {
    r.error = "bad Auction seat " + tag->value;
    return;
  }
  int level = 0, strain = -1, doubling = 1, bidder = -1, passes = 0;
  // By side and strain, the seat that first bid that strain. Declarer is looked up here, not taken
  // from the last bidder: after 1S by North and 4S by South, with the other side passing, bidder
  // is South but declarer is N.
  int first_namer[2][5];
  for (auto& side : first_namer)
    for (int& s : side) s = -1;
  for (std::string call : tag->section) {
    if (call == "*") return;  // the auction stopped here
    if (r.auction_complete) {
      r.error = "a call after the end of the auction: " + call;
      return;
    }
    while (!call.empty() && (call.back() == '!' || call.back() == '?')) call.pop_back();
    if (call.empty() || call[0] == '=' || call[0] == '$') continue;  // notes
    if (call == "Pass") {
      ++passes;
    } else if (call == "X" || call == "XX") {
      const bool redouble = call == "XX";
      const bool ours = bidder >= 0 && (bidder & 1) == (seat & 1);
      // A double needs an undoubled bid by the other side, a redouble a doubled bid by the
      // caller's own side. With bidder North, X from East gives ours false and is legal; XX from
      // East also gives ours false and is refused.
      if (level == 0 || doubling != (redouble ? 2 : 1) || ours != redouble) {
        r.error = "illegal " + call;
        return;
      }
      doubling = redouble ? 4 : 2;
      passes = 0;
    } else {
      const int l = call[0] - '0';
      const std::string s = call.substr(1);
      const int st = s == "NT" ? 4 : (s.size() == 1 && std::strchr(SUITS, s[0])) ? static_cast<int>(std::strchr(SUITS, s[0]) - SUITS) : -1;
      // A bid must be higher in level, or equal in level and higher in strain: over 1H (strain 2),
      // 1S (3) and 2C pass, while 1D (1) and another 1H are illegal.
      if (l < 1 || l > 7 || st < 0 || (l < level || (l == level && st <= strain))) {
        r.error = "illegal bid " + call;
        return;
      }
      level = l;
      strain = st;
      doubling = 1;
      bidder = seat;
      passes = 0;
      if (first_namer[seat & 1][st] < 0) first_namer[seat & 1][st] = seat;
    }
    // Three passes end the auction once there is a bid, four when there is none; a bid, double or
    // redouble sets the count back to 0.
    if ((level > 0 && passes == 3) || (level == 0 && passes == 4)) {
      r.auction_complete = true;
      if (level == 0) {
        r.contract = "Pass";
      } else {
        static const char* const strains[] = {"C", "D", "H", "S", "NT"};
        r.contract = std::to_string(level) + strains[strain] + (doubling == 2 ? "X" : doubling == 4 ? "XX" : "");
        r.declarer = std::string(1, SEATS[first_namer[bidder & 1][strain]]);
      }
    }
    seat = (seat + 1) % 4;
  }
}

// The play against the hands; counts complete tricks and declarer's.
void replay_play(const pbn_game& game, hands_t& hands, pbn_replay& r) {
  const pbn_tag* tag = game.find("Play");
  if (!tag) return;
  const int opening = seat_of(tag->value);
  const int declarer = seat_of(game.value("Declarer"));
  if (opening < 0 || declarer < 0 || opening != (declarer + 1) % 4) {
    r.error = "the Play seat is not declarer's left-hand opponent";
    return;
  }
  const std::string contract = game.value("Contract");
  const int trump = contract.size() >= 2 && contract[1] != 'N' && std::strchr(SUITS, contract[1])
                        ? static_cast<int>(std::strchr(SUITS, contract[1]) - SUITS)
                        : -1;
  std::vector<std::string> tokens;
  for (const std::string& t : tag->section) {
    if (t == "*") {
      r.play_ended = true;
      break;
    }
    tokens.push_back(t);
  }
  if (tokens.size() % 4 != 0) {
    r.error = "a trick of the Play section without four columns";
    return;
  }
  int leader = opening;
  for (size_t t = 0; t < tokens.size() / 4; ++t) {
    int card[4];  // by seat
    bool complete = true;
    for (int k = 0; k < 4; ++k) {
      const std::string& text = tokens[t * 4 + k];
      // The columns keep the seat order of the opening lead in every trick, whoever leads it. With
      // East on lead they are E, S, W, N throughout, so the cards are stored by seat and put in
      // playing order further down.
      const int seat = (opening + k) % 4;
      card[seat] = text == "-" ? -1 : pbn_card(text);
      if (text != "-" && card[seat] < 0) {
        r.error = "bad card " + text;
        return;
      }
      if (card[seat] < 0) complete = false;
    }
    if (!complete) {
      // An unknown card ends what can be replayed; no card may follow.
      for (size_t rest = t + 1; rest < tokens.size() / 4; ++rest)
        for (int k = 0; k < 4; ++k)
          if (tokens[rest * 4 + k] != "-") r.error = "a card after an unknown one";
      return;
    }
    const int led = card[leader] % 4;
    int winner = leader;
    for (int k = 0; k < 4; ++k) {
      const int seat = (leader + k) % 4;
      const int c = card[seat];
      if (hands.owner[c] != seat) {
        r.error = std::string("trick ") + std::to_string(t + 1) + ": " + tokens[t * 4 + (seat - opening + 4) % 4] +
                  " is not in " + SEATS[seat] + "'s hand";
        return;
      }
      // A card of another suit is legal only when the seat holds none of the suit led. Played
      // cards are marked -2 and no longer count as held.
      if (c % 4 != led)
        for (int other = 0; other < 52; ++other)
          if (hands.owner[other] == seat && other % 4 == led) {
            r.error = std::string("trick ") + std::to_string(t + 1) + ": " + SEATS[seat] + " did not follow suit";
            return;
          }
      const int w = card[winner];
      // Only a higher card of the winning suit, or a trump on a plain suit, takes over; another
      // discard cannot. With spades as trump, S2 beats HA. When trump is -1 the second half never
      // holds.
      const bool beats = (c % 4 == w % 4 && c / 4 > w / 4) || (c % 4 == trump && w % 4 != trump);
      if (k > 0 && beats) winner = seat;
    }
    // Marked after all four cards are checked, so a card that turns up again in a later trick
    // fails the owner test.
    for (int c : card) hands.owner[c] = -2;  // played
    ++r.complete_tricks;
    if ((winner & 1) == (declarer & 1)) ++r.declarer_tricks;
    leader = winner;
  }
}

}  // namespace

const pbn_tag* pbn_game::find(const std::string& name) const {
  for (auto it = tags.rbegin(); it != tags.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::string pbn_game::value(const std::string& name) const {
  const pbn_tag* tag = find(name);
  return tag ? tag->value : "(missing)";
}

std::vector<pbn_game> read_pbn(const std::string& text, std::string* error) {
  std::vector<pbn_game> games;
  std::string game_text;
  std::istringstream in(text);
  std::string line;
  auto end_game = [&]() {
    if (game_text.empty()) return true;
    pbn_game game;
    const bool ok = parse_game(game_text, game, error);
    game_text.clear();
    // A game with a fault is still returned with the tags read before it. The result alone does
    // not show the fault, and error is written only on a fault, so a caller should pass it in
    // empty.
    if (!game.tags.empty()) games.push_back(game);
    return ok;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '%') continue;  // an escaped line
    if (blank_line(line)) {
      if (!end_game()) return games;
      continue;
    }
    game_text += line + "\n";
  }
  end_game();
  return games;
}

pbn_replay replay_pbn_game(const pbn_game& game) {
  pbn_replay r;
  hands_t hands;
  // All Deal tags are read in file order into the same hands, unlike find, which would give only
  // the last one.
  for (const pbn_tag& tag : game.tags)
    if (tag.name == "Deal" && !read_deal(tag.value, hands, r.error)) return r;
  replay_auction(game, r);
  if (r.error.empty()) replay_play(game, hands, r);
  return r;
}
