/*
 * Turns raw bench figures into statistics, layouts, contracts and parsed records, without reading
 * or writing files. The contract path goes from a table of tricks through level and score to the
 * best bid, which is then spelled out as an auction string. The line parsers split a line into
 * words, check each number's form and range, and fill the caller's record only when the whole line
 * fits. The sampler's only state between calls is the caller's random generator.
 */
#include "bench/bench_helpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/types.h"

mean_se mean_and_se(const std::vector<double>& values) {
  mean_se r;
  const size_t n = values.size();
  if (n == 0) return r;
  double sum = 0;
  for (double v : values) sum += v;
  r.mean = sum / static_cast<double>(n);
  // One value has no spread to estimate, and n - 1 below would divide by zero.
  if (n < 2) return r;
  double squares = 0;
  for (double v : values) squares += (v - r.mean) * (v - r.mean);
  // For the values 1 and 3 the mean is 2, the squares sum to 2, and the error is sqrt(2 / 1 / 2) =
  // 1.
  r.se = std::sqrt(squares / static_cast<double>(n - 1) / static_cast<double>(n));
  return r;
}

bool sample_layout(const std::vector<int>& unseen, const int need[4], const unsigned void_suits[4],
                   std::mt19937& rng, int owner[52]) {
  int left[4];
  size_t total = 0;
  for (int s = 0; s < 4; ++s) {
    if (need[s] < 0) return false;
    left[s] = need[s];
    total += static_cast<size_t>(need[s]);
  }
  // Equal totals make the list of places below exactly as long as the list of free cards.
  if (total != unseen.size()) return false;
  // Tests the original need, not the places left; the count of places is kept by left[] instead.
  auto takes = [&](int seat, int card) { return need[seat] > 0 && !(void_suits[seat] >> card_suit(card) & 1u); };
  // A card only one seat can hold goes there first; the rest are dealt at
  // random into the places left and the deal kept only if it fits, which
  // keeps every fitting layout equally likely.
  int placed[52];
  std::vector<int> free;
  for (int card : unseen) {
    int only = -1, count = 0;
    for (int s = 0; s < 4; ++s)
      if (takes(s, card)) {
        only = s;
        ++count;
      }
    if (count == 0) return false;
    if (count == 1) {
      // More forced cards than the seat has places means no layout can fit.
      if (--left[only] < 0) return false;
      placed[card] = only;
    } else {
      free.push_back(card);
    }
  }
  std::vector<int> places;
  // A seat with three places left appears three times, so places[i] is the owner offered to
  // free[i].
  for (int s = 0; s < 4; ++s) places.insert(places.end(), static_cast<size_t>(left[s]), s);
  for (int attempt = 0; attempt < 10000; ++attempt) {
    // Shuffling the cards alone is enough, since the places may stay in seat order.
    for (size_t i = free.size(); i > 1; --i)
      std::swap(free[i - 1], free[std::uniform_int_distribution<size_t>(0, i - 1)(rng)]);
    bool fits = true;
    for (size_t i = 0; i < free.size() && fits; ++i) fits = takes(places[i], free[i]);
    if (!fits) continue;
    for (size_t i = 0; i < free.size(); ++i) placed[free[i]] = places[i];
    // owner is written only here, after a full fit, so a failed call leaves it as it was.
    for (int card : unseen) owner[card] = placed[card];
    return true;
  }
  return false;
}

namespace {

// tricks counts those above six. Notrump is tested first because its first trick is worth 40:
// three make 40 + 60 = 100.
int trick_points(int strain, int tricks) {
  return strain == NOTRUMP ? 40 + 30 * (tricks - 1) : (strain >= HEARTS ? 30 : 20) * tricks;
}

// The level bid with `tricks` (seven or more): the tricks less six, but
// game where that is made without a slam.
int bid_level(int strain, int tricks) {
  // Eleven tricks in notrump give level 5, lowered to 3; twelve give 6 and stay a slam; nine in
  // spades stay at 3.
  const int level = tricks - 6, game = strain == NOTRUMP ? 3 : strain >= HEARTS ? 4 : 5;
  return level >= game && level < 6 ? game : level;
}

// Not vulnerable, undoubled, made with `tricks`.
int contract_score(int strain, int level, int tricks) {
  // Overtricks score as tricks, but the bonus follows the level bid: 3NT with eleven tricks is 160
  // + 300 = 460.
  int score = trick_points(strain, tricks - 6) + (trick_points(strain, level) >= 100 ? 300 : 50);
  if (level == 6) score += 500;
  if (level == 7) score += 1000;
  return score;
}

}  // namespace

bench_contract side_contract(const int tricks[5][4], int side, int dealer) {
  static constexpr int strains[5] = {NOTRUMP, SPADES, HEARTS, DIAMONDS, CLUBS};
  bench_contract best{-1, NOTRUMP, 0};
  int best_score = -1, best_tricks = -1;
  for (int strain : strains)
    for (int i = 0; i < 4; ++i) {
      const int seat = (dealer + i) & 3;
      if (side_of(seat) != side) continue;
      const int t = tricks[strain][seat];
      const int level = t >= 7 ? bid_level(strain, t) : 1;
      const int score = t >= 7 ? contract_score(strain, level, t) : -1;
      // The strict comparison lets the earlier strain and seat win ties: 3NT with nine tricks and
      // five clubs with eleven both score 400, so 3NT stays. The second half counts only while
      // nothing makes, and then picks the most tricks.
      if (score > best_score || (score < 0 && best_score < 0 && t > best_tricks)) {
        best = {seat, strain, level};
        best_score = score;
        best_tricks = t;
      }
    }
  return best;
}

std::string contract_auction(const bench_contract& c, int dealer) {
  static constexpr char strain_letters[] = "CDHSN";
  std::string calls;
  // The declarer must be a seat that next_seat reaches, or the loop would not end. With two seats
  // ahead of the declarer, a 4S contract gives "P P 4S P P P".
  for (int seat = dealer; seat != c.declarer; seat = next_seat(seat)) calls += "P ";
  calls += static_cast<char>('0' + c.level);
  calls += strain_letters[c.strain];
  calls += " P P P";
  return calls;
}

namespace {

std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // Keeps the last word when no blank follows it.
  if (!word.empty()) words.push_back(word);
  return words;
}

bool whole_number(const std::string& text, long long low, long long high, long long& out) {
  if (text.empty() || text.size() > 19) return false;
  long long v = 0;
  for (char c : text) {
    // Only digits pass, so a sign or a decimal point rejects the word.
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// "1.5,20.25" or "-" (no times): non-negative decimals, comma-separated.
bool time_list(const std::string& text, std::vector<double>& out) {
  out.clear();
  if (text == "-") return true;
  size_t start = 0;
  // The bound includes the end of the text so that a trailing comma is caught: "1.5," leaves an
  // empty item at position 4, which fails.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, end - start);
    if (item.empty() || item.size() > 30 || item.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(item.begin(), item.end(), '.') > 1 || item == ".")
      return false;
    out.push_back(std::strtod(item.c_str(), nullptr));
    start = end + 1;
  }
  return true;
}

}  // namespace

bool parse_deal_times(const std::string& line, deal_times_line& out) {
  const std::vector<std::string> w = words_of(line);
  long long deal = 0, work = 0;
  deal_times_line r;
  // The word count is tested first, which keeps the indexes below within the list.
  if (w.size() != 6 || !whole_number(w[0], 0, 1000000, deal) || !whole_number(w[3], 0, INT64_MAX, work) ||
      !time_list(w[4], r.cpu_ms) || !time_list(w[5], r.wall_ms))
    return false;
  r.deal = static_cast<int>(deal);
  r.strength = w[1];
  r.seats = w[2];
  r.work = work;
  // Filling a local record first leaves out unchanged when a later field fails.
  out = std::move(r);
  return true;
}

bool parse_deal_losses(const std::string& line, deal_losses_line& out) {
  const std::vector<std::string> w = words_of(line);
  long long v[4];
  if (w.size() != 6 || !whole_number(w[0], 0, 1000000, v[0]) || !whole_number(w[3], 0, 100000, v[1]) ||
      !whole_number(w[4], 0, 100000, v[2]) || !whole_number(w[5], 0, 100000, v[3]))
    return false;
  out.deal = static_cast<int>(v[0]);
  out.strength = w[1];
  out.seats = w[2];
  out.declaring = static_cast<int>(v[1]);
  out.defending = static_cast<int>(v[2]);
  out.lead = static_cast<int>(v[3]);
  return true;
}
