/*
 * Works out what each held card of one suit would mean if played, under the side's lead and signal
 * conventions, and turns the resulting codes into short texts. mark_suit_conv clears the caller's
 * arrays, loads the holding into a marker, has the suit analysed and picks one branch: opening
 * lead, later lead, following or discarding. The branches write through the same marker, so order
 * matters: direct marks overwrite, while the fills skip cards already marked. The numeric codes
 * are the link between the marking, the text table and the range tests at the end.
 */
#include "knowledge/card_meanings.h"

#include <algorithm>

#include "core/auction.h"
#include "core/cards.h"
#include "core/language.h"
#include "core/monitor.h"
#include "core/tricks.h"
#include "core/types.h"
#include "knowledge/conventions.h"
#include "knowledge/play_know.h"

namespace {

// ---- texts -------------------------------------------------------------------

struct meaning_text {
  // Code 0 has no row, and a code without a row reads as ?m?, so a new mark needs a row here. The
  // denial of 81 is -82, not -81.
  int code;
  // Some literals are split after a hex escape because the next letter is itself a hex digit:
  // joined up, the escape would swallow the d of "diaire".
  const char* text[5];  // English, German, French, Italian, Danish
};
// Accented letters in the encoding of the word table.
const meaning_text MEANINGS[] = {
    {5, {"unclear", "unklar", "pas clair", "non chiaro", "uklart"}},
    {16, {"higher from 2 cards", "die h\xF6here von 2 Karten", "la plus forte dans deux cartes", "la pi\xF9 alta da 2 carte", "h\xF8jeste fra 2 kort"}},
    {17, {"low from trump", "klein von Trumpf", "petit \xE0 l'atout", "piccola in atout", "lav i trumf"}},
    {18, {"partner may ruff", "Partner k\xF6nnte schnappen", "le partenaire peut couper", "il compagno potrebbe tagliare", "makker m\xE5 trumfe"}},
    {19, {"trump ace", "Trumpf-Ass", "l'As d'atout", "asso di atout", "trumf es"}},
    {32, {"the higher honor", "die h\xF6here Figur", "le plus gros honneur", "l'onore pi\xF9 alto", "h\xF8jeste honn\xF8r"}},
    {33, {"king from AK", "K\xF6nig von AK", "le Roi avec As-Roi", "re da AK", "konge fra EK"}},
    {34, {"ace from AK", "Ass von AK", "l'As avec As-Roi", "asso da AK", "es fra EK"}},
    {35, {"king from AK sec", "K\xF6nig von AK sec", "le Roi avec As-Roi secs", "re da AK secchi", "konge fra EK doubleton"}},
    {36, {"ace from AK sec", "Ass von AK sec", "l'As avec As-Roi secs", "asso da AK secchi", "es fra EK doubleton"}},
    {64, {"lowest from 3 cards", "kleinste von 3 Karten", "la plus petite dans 3 cartes", "la pi\xF9 piccola da 3 carte", "laveste fra 3 kort"}},
    {65, {"middle from 3 cards", "mittlere von 3 Karten", "l'interm\xE9" "diaire dans 3 cartes", "l'intermedia da 3 carte", "midterste fra 3 kort"}},
    {66, {"highest from 3 cards", "h\xF6" "chste von 3 Karten", "la plus forte dans 3 cartes", "la pi\xF9 alta da 3 carte", "h\xF8jeste fra 3 kort"}},
    {69, {"top of nothing", "h\xF6" "chste von kleinen Karten", "meilleure de rien", "cima da senza onori", "toppen fra ingenting"}},
    {70, {"2. of small", "2. von kleinen Karten", "2\xE8me de rien", "secunda da senza onori", "2.-h\xF8jeste fra ingenting"}},
    {71, {"low from honor", "klein von Figur", "petite avec honneur", "piccola da onore", "lav fra honn\xF8r"}},
    {80, {"3. from length", "3. von L\xE4nge", "3\xE8me meilleure", "la terza carta da un colore lungo", "3.-h\xF8jeste fra l\xE6ngde"}},
    {81, {"4. from length", "4. von L\xE4nge", "4\xE8me meilleure", "la quarta carta da un colore lungo", "4.-h\xF8jeste fra l\xE6ngde"}},
    {83, {"5. from length", "5. von L\xE4nge", "5\xE8me meilleure", "la quinta carta da un colore lungo", "5.-h\xF8jeste fra l\xE6ngde"}},
    {96, {"low - shows orig. even", "niedrig - zeigt urspr\xFCnglich gerade", "petit - montre \xE0 l'origine pair", "piccola - mostra originar. un numero pari", "lav - viser lige antal fra start"}},
    {97, {"high - shows orig. odd", "hoch - zeigt urspr\xFCnglich ungerade", "gros - montre \xE0 l'origine impair", "alta - mostra originar. un numero dispari", "h\xF8j - viser ulige antal fra start"}},
    {112, {"lower of equiv. card", "niedrigere von gleichwert. Karten", "la plus petite de cartes \xE9quiv.", "la pi\xF9 piccola da una carta equivalente", "laveste af nabokort"}},
    {113, {"higher of equiv. card", "h\xF6here von gleichwert. Karten", "la plus forte de cartes \xE9quiv.", "la pi\xF9 alta da una carta equivalente", "h\xF8jeste af nabokort"}},
    {256, {"high = positive", "hoch = positiv", "gros = positif", "alta = chiama", "h\xF8j = kald"}},
    {257, {"low = negative", "niedrig = negativ", "petit = n\xE9gatif", "piccola = rifiuta", "lav = afvisning"}},
    {258, {"high = negative", "hoch = negativ", "gros = n\xE9gatif", "alta = rifiuta", "h\xF8j = afvisning"}},
    {259, {"low = positive", "niedrig = positiv", "petit = positif", "bassa = chiama", "lav = kald"}},
    {260, {"even = negative", "gerade = negativ", "pair = n\xE9gatif", "pari = rifiuta", "lige = afvisning"}},
    {261, {"odd = positive", "ungerade = positiv", "impair = positif", "dispari = chiama", "ulige = kald"}},
    {272, {"high - shows orig. even", "hoch - zeigt urspr\xFCnglich gerade", "gros - montre \xE0 l'origine pair", "alta - mostra originar. un numero pari", "h\xF8j - viser lige antal fra start"}},
    {273, {"low - shows orig. odd", "niedrig - zeigt urspr\xFCnglich ungerade", "petit - montre \xE0 l'origine impair", "piccola - mostra originar. un numero dispari", "lav - viser ulige antal fra start"}},
    {274, {"high - shows orig. odd", "hoch - zeigt urspr\xFCnglich ungerade", "gros - montre \xE0 l'origine impair", "alta - mostra originar. un numero dispari", "h\xF8j - viser ulige antal fra start"}},
    {275, {"low - shows orig. even", "niedrig - zeigt urspr\xFCnglich gerade", "petit - montre \xE0 l'origine pair", "piccola - mostra originar. un numero pari", "lav - viser lige antal fra start"}},
    {288, {"high = suit high", "hoch = h\xF6here Farbe", "gros = couleur la plus ch\xE8re", "alta = colore alto", "h\xF8j = h\xF8jere farve"}},
    {289, {"middle = suit neutral", "mittel = keine Farbaussage", "interm\xE9" "diaire = couleur indiff\xE9rente", "intermedia = non chiama in alcun colore", "mellem = farveneutral"}},
    {290, {"low = suit low", "niedrig = niedrigere Farbe", "petit = couleur la moins ch\xE8re", "piccola = colore basso", "lav = lavere farve"}},
    {291, {"low = suit neutral", "niedrig = keine Farbaussage", "petit = couleur indiff\xE9rente", "piccola = non chiama in alcun colore", "lav = farveneutral"}},
    {-1, {"avoid", "fraglich", "\xE0 \xE9viter", "evitare", "undg\xE5"}},
    {-16, {"not higher from 2 cards", "nicht die h\xF6here von 2 Karten", "pas la plus forte dans deux cartes", "non la pi\xF9 alta da 2 carte", "ikke h\xF8jeste fra 2 kort"}},
    {-32, {"not the higher honor", "nicht die h\xF6here Figur", "pas le plus gros honneur", "non l'onore pi\xF9 alto", "ikke h\xF8jeste honn\xF8r"}},
    {-33, {"under AK", "unter AK", "sous As-Roi", "sotto AK", "fra EK"}},
    {-34, {"under honors", "unter Figuren", "sous les honneurs", "sotto onori", "fra h\xF8nn\xF8rer"}},
    {-35, {"unsupported", "keine Sequenz", "sans s\xE9quence", "non appoggiato", "ubeskyttet"}},
    {-36, {"under ace", "unter Ass", "sous l'As", "sotto asso", "fra es"}},
    {-64, {"not lowest from 3 cards", "nicht kleinste von 3 Karten", "pas la plus petite dans 3 cartes", "non la pi\xF9 piccola da 3 carte", "ikke laveste fra 3 kort"}},
    {-65, {"not middle from 3 cards", "nicht mittlere  von 3 Karten", "pas l'interm\xE9" "diaire dans 3 cartes", "non l'intermedia da 3 carte", "ikke midterste fra 3 kort"}},
    {-66, {"not highest from 3 cards", "nicht h\xF6" "chste von 3 Karten", "pas la plus forte dans 3 cartes", "non la pi\xF9 alta da 3 carte", "ikke h\xF8jeste fra 3 kort"}},
    {-71, {"not low from honor", "nicht klein von Figur", "pas petite avec honneur", "non piccola da onore", "ikke lav fra honn\xF8r"}},
    {-80, {"not 3. from length", "nicht 3. von L\xE4nge", "pas la 3\xE8me meilleure", "non la terza carta da un colore lungo", "ikke 3.-h\xF8jeste fra l\xE6ngde"}},
    {-82, {"not 4. from length", "nicht 4. von L\xE4nge", "pas la 4\xE8me meilleure", "non la quarta carta da un colore lungo", "ikke 4.-h\xF8jeste fra l\xE6ngde"}},
    {-83, {"not 5. from length", "nicht 5. von L\xE4nge", "pas la 5\xE8me meilleure", "non la quinta carta da un colore lungo", "ikke 5.-h\xF8jeste fra l\xE6ngde"}},
    {-96, {"high - denies orig. even", "hoch - verneint urspr\xFCnglich gerade", "gros - d\xE9nie \xE0 l'origine pair", "alta - nega originar. un numero pari", "h\xF8j - ben\xE6gter lige fra start"}},
    {-97, {"low - denies orig. odd", "niedrig - verneint urspr\xFCnglich ungerade", "petit - d\xE9nie \xE0 l'origine impair", "piccola - nega originar. un numero dispari", "lav - ben\xE6gter ulige fra start"}},
    {-112, {"not lower of equiv. card", "nicht niedrigere von gleichwert. Karten", "pas la plus petite de cartes \xE9quiv.", "non la pi\xF9 piccola da una carta equivalente", "ikke laveste af nabokort"}},
    {-113, {"not higher of equiv. card", "nicht h\xF6here von gleichwert. Karten", "pas la plus forte de cartes \xE9quiv.", "non la pi\xF9 alta da una carta equivalente", "ikke h\xF8jeste af nabokort"}},
};

// Indexed by text column, then by the value less one: column 1 with value 2 gives "falsch".
const char* const CORRECT_WRONG[5][2] = {
    {"correct", "wrong"}, {"korrekt", "falsch"}, {"correct", "faux"}, {"correto", "errato"}, {"korrekt", "forkert"},
};

// The text column of the user-interface language; Polish reads English.
int text_column() {
  // A language number outside 0 to 4 falls back to column 0, which keeps the index inside the five
  // columns.
  const int language = get_ui_language();
  return language >= 0 && language < 5 ? language : 0;
}

// ---- marking -------------------------------------------------------------------

constexpr int R2 = 0, R6 = 4, R7 = 5, R8 = 6, R9 = 7, RT = 8, RJ = 9, RQ = 10, RK = 11, RA = 12;
// The main lead gets 90 and the alternative 45; the negative weights go to cards passed over. An
// unmarked card has weight 0.
constexpr int W_LEAD = 90, W_SECOND = 45, W_AVOID = -1, W_SMALL = -5;

// ln values of the lead conventions.
constexpr int LN_NONE = 0, LN_FOURTH = 1, LN_UNCLEAR = 2, LN_THIRD_FIFTH = 3;

// The held cards of one suit with their marks. Ranks run from 0 for the two to 12 for the ace,
// both as array index and as the values in h. The marks go straight into the caller's arrays,
// which the marker does not own.
struct marker {
  int16_t* codes;
  int16_t* weights;
  bool held[13];
  int h[13];  // held ranks, highest first
  int n;
  // The arrays cannot tell an unmarked card from one marked with code 0 and weight 0. Without this
  // flag the fills would put a denial on a card that was meant to stay at 0.
  bool given[13];  // a mark was set, code 0 included
  void set(int r, int code, int weight) {
    codes[r] = static_cast<int16_t>(code);
    weights[r] = static_cast<int16_t>(weight);
    given[r] = true;
  }
  // Leaves the weight alone, so a weight set earlier stays under the new code.
  void code(int r, int c) {
    codes[r] = static_cast<int16_t>(c);
    given[r] = true;
  }
  // Does not count as a mark: a card with just a weight is still open to the fills.
  void weight(int r, int w) { weights[r] = static_cast<int16_t>(w); }
  bool marked(int r) const { return given[r]; }
  // Needs at least one held card; mark_suit_conv returns on an empty suit before a branch can call
  // this.
  int lowest() const { return h[n - 1]; }
  // The held cards from the two to the nine that have no mark yet.
  void spots_unmarked(int c, int w) {
    // Stops at the nine, so an unmarked ten or honour is not touched.
    for (int r = R2; r <= R9; ++r)
      if (held[r] && !marked(r)) set(r, c, w);
  }
  void spots_unmarked_code(int c) {
    for (int r = R2; r <= R9; ++r)
      if (held[r] && !marked(r)) code(r, c);
  }
  void others_unmarked(int c, int w) {
    // Unlike the spot fills, this one takes in the ten and the honours.
    for (int i = 0; i < n; ++i)
      if (!marked(h[i])) set(h[i], c, w);
  }
  // With K Q 5, index 0 is touching and index 1 is not; the last index has no card below it and
  // gives false.
  bool touching(int i) const { return i + 1 < n && h[i + 1] == h[i] - 1; }
};

// The length card of an opening lead: by ln the third highest of four cards
// or the fifth of five and more, or the fourth highest; a card of the nine or
// higher gives way to the lowest card, marked unclear, as ln 2 does (lnX
// leaves it 0); those give no negative codes.
struct length_card {
  int rank;
  int code;
  int negative;  // 0 none
};
// With ln 1 and K 8 6 4 2 the fourth highest is the four, which gets 81, and the other spot cards
// can be given -82. With three cards neither counting rule fits, rank stays -1 and the lowest card
// comes back as unclear.
length_card opening_length_card(const marker& m, int ln) {
  if (ln == LN_UNCLEAR) return {m.lowest(), 5, 0};
  if (ln == LN_NONE) return {m.lowest(), 0, 0};
  int rank = -1, code = 0, negative = 0;
  if (ln == LN_THIRD_FIFTH && m.n == 4) rank = m.h[2], code = 80, negative = -80;
  else if (ln == LN_THIRD_FIFTH && m.n >= 5) rank = m.h[4], code = 83, negative = -83;
  else if (ln == LN_FOURTH && m.n >= 4) rank = m.h[3], code = 81, negative = -82;
  // With ln 1 and K Q 10 9 2 the fourth highest is the nine, so the two is returned instead, with
  // code 5 and no denial for the others.
  if (rank < 0 || rank >= R9) return {m.lowest(), 5, 0};
  return {rank, code, negative};
}

void mark_length(marker& m, const length_card& lc, int weight) {
  // The length card is marked first so that the fill below skips it.
  m.set(lc.rank, lc.code, weight);
  if (lc.negative) m.spots_unmarked(lc.negative, W_AVOID);
}

// The small-card rule for four or more cards headed by the ten or lower:
// the card it marks, or -1.
int small_card_rule(marker& m, int lo, bool opening) {
  // Sets a code but no weight. The opening lead adds a weight to the returned card; a later lead
  // lowers the weight of the others instead.
  if (m.n < 4 || m.h[0] > RT) return -1;
  const int first = m.h[0], second = m.h[1], third = m.h[2];
  if (first <= R9) {
    // With lo set, 9 7 4 2 marks the seven with 70. The suits 9 8 4 2 and 8 7 4 2 fall through and
    // mark their top card with 69.
    if (lo != 0 && first == R9 && second <= R7) {
      m.code(second, 70);
      return second;
    }
    m.code(first, 69);
    return first;
  }
  if (lo == 0) return -1;
  // Suits headed by the ten: on an opening lead 10 6 4 2 and 10 8 7 3 mark the second card, while
  // 10 8 6 3 returns -1 and is led by length. On a later lead 10 8 6 3 is marked too.
  const bool marks =
      opening ? (second <= R6 || ((second == R7 || second == R8) && third == second - 1)) : second <= R8;
  if (!marks) return -1;
  m.code(second, 70);
  return second;
}

void mark_high_low(marker& m, const signal_limits& lim, int high_code, int low_code) {
  // Per rank from the two: the low code when L exceeds the value, the high
  // code when H is below it, with their weights; the high code wins.
  static const int LOW_ABOVE[8] = {-99, 0, 1, 2, 3, 4, 5, 99};
  // Weights grow towards the ends, where a card is clearest: the two scores 9 as a low card and
  // the nine 8 as a high one.
  static const int LOW_WEIGHT[8] = {9, 7, 5, 3, 1, 1, 1, 0};
  static const int HIGH_BELOW[8] = {-99, 2, 3, 4, 5, 6, 7, 99};
  static const int HIGH_WEIGHT[8] = {0, 1, 1, 1, 3, 5, 7, 8};
  for (int r = R9; r >= R2; --r) {
    if (!m.held[r]) continue;
    // From the three to the eight, a rank is high from high_limit up and low from low_limit down.
    // With a low limit of 3 and a high limit of 4, the six is high and the five low, each with
    // weight 3. A rank between the limits gets no mark.
    if (lim.high_limit < HIGH_BELOW[r]) m.set(r, high_code, HIGH_WEIGHT[r]);
    else if (lim.low_limit > LOW_ABOVE[r]) m.set(r, low_code, LOW_WEIGHT[r]);
  }
}

void mark_suit_pref(marker& m, const signal_limits& lim) {
  if (m.held[RT] && !m.marked(RT)) m.set(RT, 288, 9);
  // Unlike the ten, the nine loses an earlier mark here, so the -32 a later lead may have put on
  // it gives way.
  if (m.held[R9]) m.set(R9, 288, 9);
  // The eight down to the three.
  static const int LOW_ABOVE[6] = {5, 4, 3, 2, 1, 0}, LOW_WEIGHT[6] = {1, 1, 1, 3, 5, 7};
  static const int HIGH_AT_MOST[6] = {6, 5, 4, 3, 2, 1}, HIGH_WEIGHT[6] = {7, 5, 3, 1, 1, 1};
  for (int i = 0; i < 6; ++i) {
    const int r = R8 - i;
    if (!m.held[r]) continue;
    if (lim.low_limit > LOW_ABOVE[i]) m.set(r, 291, LOW_WEIGHT[i]);
    // A separate test after the low one, not its alternative: when both limits fit a card, the
    // high code replaces the low.
    if (lim.high_limit <= HIGH_AT_MOST[i]) m.set(r, 288, HIGH_WEIGHT[i]);
  }
  if (m.held[R2]) m.set(R2, 291, 9);
}

// Held cards from the two up to the nine and below the limit.
void odd_even_marks(marker& m, int limit) {
  static const int WEIGHT[8] = {2, 4, 6, 8, 8, 6, 4, 2};
  // Rank and card have the same parity because rank 0 is the two. The seven is rank 5, so it gets
  // 261 with weight 6.
  for (int r = R2; r <= R9 && r < limit; ++r)
    if (m.held[r]) m.set(r, r % 2 == 0 ? 260 : 261, WEIGHT[r]);
}

// Runs after one earlier lead of the suit, so the number held now is one off the original: an odd
// number now is marked with 96, which speaks of an even start. It sets codes only, and does
// nothing unless the side's pc setting is on.
void mark_present_count(marker& m, int seat) {
  if (!get_signal_conv(side_of(seat))->pc) return;
  const int low = m.lowest();
  int negative = 0;
  if (m.n % 2 == 1) {
    if (low > R8) return;
    m.code(low, 96);
    // The fill at the end stops at the eight, so a nine above a lowest eight needs its denial
    // here.
    if (low == R8 && m.held[R9]) m.code(R9, -96);
    negative = -96;
  } else {
    // With K J 9 8 the eight gets -97 and no card is marked as the high one.
    if (m.n >= 2 && low == R8 && m.h[m.n - 2] == R9) {
      m.code(R8, -97);
      return;
    }
    int below_nine = 0;
    for (int r = R2; r < R9; ++r) below_nine += m.held[r];
    // A high card needs a lower one to be read against, so with fewer than two cards below the
    // nine nothing is marked.
    if (below_nine < 2) return;
    for (int r = R8; r >= R2; --r)
      if (m.held[r]) {
        // Only the highest card below the nine gets 97. With J 7 4 2 that is the seven, and the
        // four and the two then get -97.
        m.code(r, 97);
        break;
      }
    negative = -97;
  }
  for (int r = R2; r <= R8; ++r)
    if (m.held[r] && !m.marked(r)) m.code(r, negative);
}

// Three cards headed by the ten or lower, by 3c (1 highest, 2 middle,
// 3 lowest); leads put their weights on them.
void three_small(marker& m, int three_c, bool opening) {
  const int top = m.h[0], mid = m.h[1], low = m.h[2];
  // A ten on top is not marked as the highest of three. All three count as unclear on an opening
  // lead, and from 10 6 3 the six gets the weight of 90.
  if (three_c == 1 && top == RT) {
    m.set(top, 5, 0);
    m.set(mid, 5, opening ? W_LEAD : 0);
    if (opening) m.set(low, 5, 0);
    else if (!m.marked(low)) m.code(low, -66);
    return;
  }
  // With 8 5 3 and three_c 2, the five gets 65 and the eight and the three get -65. A ten that is
  // not chosen stays unmarked.
  const int chosen = three_c == 1 ? top : three_c == 2 ? mid : low;
  const int code = three_c == 1 ? 66 : three_c == 2 ? 65 : 64;
  if (opening) m.set(chosen, code, W_LEAD);
  else if (!m.marked(chosen)) m.code(chosen, code);
  for (int r : {top, mid, low})
    if (r != chosen && !m.marked(r) && r <= R9) {
      if (opening) m.set(r, -code, W_AVOID);
      else m.code(r, -code);
    }
}

// ---- opening leads -------------------------------------------------------------

// The rest of a sequence below the card at index i.
void sequence_rest(marker& m, int i, int code, int weight) {
  // The card at i is left to the caller. From Q J 10 5 with i at 0, the jack and the ten are
  // marked and the five is not.
  while (m.touching(i)) {
    ++i;
    m.set(m.h[i], code, weight);
  }
}

// An honour, a gap, then two or more touching cards from the ten-nine up.
bool interior_sequence(const marker& m) {
  // K J 10 4 passes. K Q J 4 fails because its first two cards touch, and A Q 10 9 fails because
  // the ten does not touch the queen, which is why that holding has its own test.
  return m.n >= 3 && m.h[0] >= RQ && m.h[1] < m.h[0] - 1 && m.h[1] >= RT && m.h[2] == m.h[1] - 1;
}
bool ace_queen_ten_nine(const marker& m) {
  return m.n >= 4 && m.h[0] == RA && m.h[1] == RQ && m.h[2] == RT && m.h[3] == R9;
}

void lead_interior(marker& m, bool notrump) {
  if (ace_queen_ten_nine(m)) {
    m.set(RT, 32, W_LEAD);
    m.set(RA, 0, W_SECOND);
    sequence_rest(m, 2, -32, W_AVOID);
    // The queen is left out as well as the ace, so she ends with no mark at all.
    for (int i = 0; i < m.n; ++i)
      if (!m.marked(m.h[i]) && m.h[i] != RA && m.h[i] != RQ) m.set(m.h[i], -34, W_AVOID);
    return;
  }
  const int top = m.h[0], seq = m.h[1];
  // From K J 10 4 the jack gets 90 and the king -35. With an ace on top the contract decides: from
  // A J 10 4 the jack gets 90 and the ace 45 in notrump, and the other way round in a suit.
  if (top != RA) {
    m.set(seq, 32, W_LEAD);
    m.set(top, -35, W_AVOID);
  } else if (notrump) {
    m.set(seq, 32, W_LEAD);
    m.set(top, 0, W_SECOND);
  } else {
    m.set(top, 0, W_LEAD);
    m.set(seq, 0, W_SECOND);
  }
  sequence_rest(m, 1, -32, W_AVOID);
  for (int i = 2; i < m.n; ++i)
    if (!m.marked(m.h[i])) m.set(m.h[i], -34, W_AVOID);
}

void lead_two_cards(marker& m, bool trumps, int hi) {
  const int a = m.h[0], b = m.h[1];
  if (a == RA && b == RK) {
    // With just two cards hi picks the other honour than in a longer suit: hi 2 leads the ace
    // here, but the king from three cards or more.
    if (hi == 2) m.set(RA, 36, W_LEAD);
    else m.set(RK, 35, W_LEAD);
  } else if (a == RA) {
    m.set(a, 16, W_LEAD);
    m.set(b, -16, W_AVOID);
  } else if (a >= RJ && b == a - 1) {
    m.set(a, 32, W_LEAD);
    if (!trumps) m.set(b, -32, W_AVOID);
  } else if (trumps) {
    // Comes after the tests for an ace and for touching honours, so trumps K 5 lead the five while
    // Q J still leads the queen.
    m.set(b, 17, W_LEAD);
  } else {
    m.set(a, 16, W_LEAD);
    // With 9 5 the five is denied; with K 5 it is left unmarked.
    if (a < RJ) m.set(b, -16, W_AVOID);
  }
}

// Headed by an honour without a touching one, or a long ten-high suit that
// the small-card rule leaves unmarked.
void lead_from_length(marker& m, const lead_conv& lc) {
  // From K 7 3 the three gets weight 90 with no meaning attached, the seven is marked to avoid and
  // the king stays unmarked.
  if (m.n == 3) {
    m.set(m.h[2], 0, W_LEAD);
    m.set(m.h[1], -1, 0);
    return;
  }
  mark_length(m, opening_length_card(m, lc.ln), W_LEAD);
}

void lead_trumps(marker& m) {
  const int top = m.h[0];
  // Trumps Q J 5 3 are led low: the three gets 17 and the jack -32. Q J 10 3 does not qualify,
  // because its second and third cards touch too.
  if (top >= RT && top <= RQ && m.touching(0) && m.n >= 4 && !m.touching(1)) {
    m.set(m.lowest(), 17, W_LEAD);
    m.set(m.h[1], -32, W_AVOID);
    return;
  }
  // A 7 3 leads the ace. A 8 6 3 leads the three and puts -36 on the eight and the six, leaving
  // the ace unmarked.
  if (top == RA) {
    if (m.n == 3) {
      m.set(RA, 0, W_LEAD);
      m.others_unmarked(-36, W_AVOID);
    } else {
      m.set(m.lowest(), 17, W_LEAD);
      for (int i = 1; i < m.n - 1; ++i) m.set(m.h[i], -36, W_AVOID);
    }
    return;
  }
  m.set(m.lowest(), 17, W_LEAD);
}

// The order of the cases matters, since each one returns and later ones count on it. If the trump
// rule ran first, for example, trumps K Q J would lead the jack and not the king.
void mark_opening_lead(marker& m, const lead_conv& lc, bool notrump, bool trumps, int level) {
  if (m.n == 1) {
    m.set(m.h[0], 0, W_LEAD);
    return;
  }
  if (m.n == 2) {
    lead_two_cards(m, trumps, lc.hi);
    return;
  }
  const int top = m.h[0];
  if (m.held[RA] && m.held[RK]) {
    // With hi 2 the king is led, otherwise the ace. Only hi 3 also marks the second honour, as the
    // alternative.
    if (lc.hi == 2) {
      m.set(RK, 33, W_LEAD);
    } else {
      m.set(RA, 34, W_LEAD);
      if (lc.hi == 3) m.set(RK, 0, W_SECOND);
    }
    for (int i = 0; i < m.n; ++i)
      if (m.h[i] != RA && m.h[i] != RK) m.set(m.h[i], -33, W_AVOID);
    return;
  }
  if (top == RK && m.held[RQ]) {
    m.set(RK, 32, W_LEAD);
    sequence_rest(m, 0, -32, W_AVOID);
    // In notrump below level 6 with ln 1, K Q 7 4 2 leads the four with 90 and the king drops to
    // 45. K Q 10 4 2 turns this round: the king keeps 90 and the four gets 45.
    if (notrump && level < 6 && m.n >= 4 && !m.held[RJ]) {
      const length_card len = opening_length_card(m, lc.ln);
      if (m.h[2] < RT) {
        m.set(len.rank, len.code, W_LEAD);
        // Only the weight changes; the king keeps its code 32 from above.
        m.weight(RK, W_SECOND);
      } else {
        m.set(len.rank, len.code, W_SECOND);
      }
      if (len.negative) m.spots_unmarked(len.negative, W_AVOID);
      return;
    }
    m.others_unmarked(-34, W_AVOID);
    return;
  }
  if (top >= RT && top <= RQ && m.touching(0)) {
    const bool three_on_top = m.touching(1);
    if (trumps && m.n >= 4 && !three_on_top) {
      lead_trumps(m);
      return;
    }
    m.set(top, 32, W_LEAD);
    sequence_rest(m, 0, -32, W_AVOID);
    if (m.n == 3 || three_on_top) {
      m.others_unmarked(-34, W_AVOID);
      return;
    }
    const length_card len = opening_length_card(m, lc.ln);
    // In notrump with ln 1, Q J 6 4 leads the four and keeps the queen second. With Q J 9 4, or in
    // a suit contract, the queen leads and the length card is second.
    if (notrump && top == RQ && m.h[2] < R9) {
      m.set(len.rank, len.code, W_LEAD);
      m.weight(RQ, W_SECOND);
    } else {
      m.set(len.rank, len.code, W_SECOND);
    }
    if (len.negative) m.spots_unmarked(len.negative, W_AVOID);
    return;
  }
  if (interior_sequence(m) || ace_queen_ten_nine(m)) {
    lead_interior(m, notrump);
    return;
  }
  if (trumps) {
    lead_trumps(m);
    return;
  }
  if (top == RA) {
    if (!notrump) {
      m.set(RA, 0, W_LEAD);
      if (m.n >= 4) {
        const length_card len = opening_length_card(m, lc.ln);
        // The length card is just the alternative to the ace, and its own denial is not used: the
        // remaining cards get -36 below.
        m.set(len.rank, len.code, W_SECOND);
      }
      m.others_unmarked(-36, W_AVOID);
      return;
    }
    // In notrump the ace stays 0/0 and the suit leads by length.
    lead_from_length(m, lc);
    return;
  }
  if (top >= RJ) {
    lead_from_length(m, lc);
    return;
  }
  // No honour above the ten.
  if (m.n == 3) {
    three_small(m, lc.three_c, true);
    return;
  }
  const int small = small_card_rule(m, lc.lo, true);
  if (small < 0) {
    lead_from_length(m, lc);
    return;
  }
  m.weight(small, W_LEAD);
  // With lo set and ln 1, 9 7 4 2 ends as follows: the seven has 70 and weight 90, the two 81 and
  // weight 45, the nine and the four -82.
  const length_card len = opening_length_card(m, lc.ln);
  if (len.rank != small) m.set(len.rank, len.code, W_SECOND);
  if (len.negative) m.spots_unmarked(len.negative, W_AVOID);
}

// ---- later leads -------------------------------------------------------------------

// The lowest card from an honour ("low from honor"), the other spot cards not.
void low_from_honour(marker& m) {
  // The honour sequences are marked before this runs, and a mark they left on the lowest card
  // stands.
  if (!m.marked(m.lowest())) m.code(m.lowest(), 71);
  m.spots_unmarked_code(-71);
}

void later_length_rule(marker& m, int ln) {
  // Loose means a six or higher without the lowest card directly beneath it: the seven is loose in
  // K J 7 3 but not in K J 7 6.
  auto loose = [&](int card) { return card >= R6 && m.lowest() != card - 1; };
  if (ln == LN_THIRD_FIFTH && m.n == 4) {
    const int c3 = m.h[2];
    if (c3 >= R9) return;
    if (loose(c3)) {
      low_from_honour(m);
      return;
    }
    if (!m.marked(c3)) m.code(c3, 80);
    m.spots_unmarked_code(-80);
  } else if (ln == LN_THIRD_FIFTH && m.n >= 5) {
    const int c5 = m.h[4];
    // With exactly five cards the fifth is the lowest itself, so the loose test applies from six
    // cards on.
    if (c5 >= R9 || (m.n >= 6 && loose(c5))) {
      if (m.n >= 6 && m.lowest() < R6) low_from_honour(m);
      return;
    }
    if (!m.marked(c5)) m.code(c5, 83);
    m.spots_unmarked_code(-83);
  } else if (ln == LN_FOURTH && m.n >= 4) {
    const int c4 = m.h[3];
    // With K 9 8 7 3 the fourth highest, the seven, is loose: the three gets 71, and the nine,
    // eight and seven get -71. If the lowest card is a six or higher too, nothing is marked.
    if (c4 >= R9 || (m.n >= 5 && loose(c4))) {
      if (m.n >= 5 && m.lowest() < R6) low_from_honour(m);
      return;
    }
    if (!m.marked(c4)) m.code(c4, 81);
    m.spots_unmarked_code(-82);
  }
}

// Whether the partner may ruff the suit: by the seat's play knowledge when
// the seat is the active viewer, else by the partner's cards.
bool partner_may_ruff(const suit_analysis& a, int seat, int partner) {
  const int slot = get_active_player() == seat ? active_slot_of(partner) : -1;
  const bool void_in_trumps =
      slot >= 0 ? a.know->suit[slot][a.strain].max_len == 0 : count_suit_cards(partner, a.strain, false) == 0;
  // The counted cards are scaled by ten to compare with the expected length, so under 15 means a
  // singleton or a void when cards are counted.
  const int length = slot >= 0 ? a.know->suit[slot][a.suit].exp : 10 * count_suit_cards(partner, a.suit, false);
  return !void_in_trumps && length < 15;
}

void set_side_targets(const suit_analysis& a, signal_limits& lim) {
  // Goes from the highest suit down, with 255 standing for no suit yet. With hearts led and spades
  // as trumps, diamonds become the high target and clubs the low one.
  for (int x = 3; x >= 0; --x) {
    if (x == a.suit || x == a.strain) continue;
    if (lim.high_suit == 255) lim.high_suit = x;
    else lim.low_suit = x;
  }
}

void mark_later_lead(marker& m, const suit_analysis& a, int seat, const lead_conv& lc, signal_limits& lim) {
  if (m.n < 2) return;
  // Both honours get a code, so the sequence loop below does not give the king 32. With A K Q held
  // it still puts -32 on the queen.
  if (m.held[RA] && m.held[RK]) {
    const bool king = lc.hi == 2;
    if (m.n == 2) {
      m.code(king ? RA : RK, king ? 36 : 35);
      m.code(king ? RK : RA, -1);
    } else {
      m.code(king ? RK : RA, king ? 33 : 34);
      m.code(king ? RA : RK, -1);
    }
  }
  // Runs downwards: in K Q J the king gets 32, then the queen and the jack -32. The queen is
  // already marked by the time her own turn comes, so she does not get 32 as well.
  for (int r = RK; r >= RT; --r)
    if (m.held[r] && m.held[r - 1]) {
      if (!m.marked(r)) m.code(r, 32);
      m.code(r - 1, -32);
    }
  const int declarer = a.declarer;
  // Once declarer or his partner has led the suit, the honour marks above are all it gets.
  if (is_seat(declarer) && (a.led_by[declarer] > 0 || a.led_by[partner_of(declarer)] > 0)) return;
  const int partner = partner_of(seat);
  const bool suit_contract = a.strain >= 0 && a.strain <= 3;
  const bool trumps = a.suit == a.strain;
  // Takes precedence over the length and count rules below. The target suits are recorded in lim
  // for the caller; the marking itself reads just the two limits.
  if (suit_contract && !trumps && partner_may_ruff(a, seat, partner)) {
    set_side_targets(a, lim);
    mark_suit_pref(m, lim);
    return;
  }
  if (a.led_by[seat] == 0 && a.led_by[partner] == 0) {
    const int top = m.h[0];
    if (trumps) {
      m.code(m.lowest(), 17);
    } else if (m.n == 2) {
      if (top <= RT) {
        // With 10 9 the ten's earlier 32 becomes 16, while the nine keeps its -32.
        m.code(top, 16);
        if (!m.marked(m.h[1])) m.code(m.h[1], -16);
      }
    } else if (m.n == 3) {
      if (top <= RT) {
        three_small(m, lc.three_c, false);
      } else {
        if (!m.marked(m.h[1])) m.code(m.h[1], -1);
        // Clears even a sequence mark: with K Q J the jack goes back to 0.
        m.set(m.h[2], 0, 0);
      }
    } else {
      if (top <= RT) {
        const int small = small_card_rule(m, lc.lo, false);
        // The chosen card keeps weight 0 here; the other cards below the ten are pushed down to -5
        // instead.
        if (small >= 0)
          for (int i = 0; i < m.n; ++i)
            if (m.h[i] != small && m.h[i] < RT) m.weight(m.h[i], W_SMALL);
      }
      later_length_rule(m, lc.ln);
    }
  }
  const bool partner_led_once = a.led_by[partner] == 1;
  const bool seat_led_once = a.led_by[seat] == 1 && a.led_by[partner] == 0;
  // Cannot follow the first-lead rules above in the same call, since it needs exactly one earlier
  // lead by the partner, or by the seat with none by the partner.
  if ((partner_led_once || seat_led_once) && a.played_off[seat] == 0) mark_present_count(m, seat);
}

// ---- following and discarding ------------------------------------------------------

void mark_by_situation(marker& m, const signal_situation& sit, const signal_limits& lim, int limit) {
  // Method 2 swaps what high and low mean. Method 3, odd and even, exists for attitude only and is
  // the one case that uses limit. Other method numbers are read as the usual way, and another kind
  // marks nothing.
  if (sit.kind == SIGNAL_SUIT_PREF) {
    mark_suit_pref(m, lim);
  } else if (sit.kind == SIGNAL_COUNT) {
    if (sit.method == 2) mark_high_low(m, lim, 274, 275);
    else mark_high_low(m, lim, 272, 273);
  } else if (sit.kind == SIGNAL_ATTITUDE) {
    if (sit.method == 3) odd_even_marks(m, limit);
    else if (sit.method == 2) mark_high_low(m, lim, 258, 259);
    else mark_high_low(m, lim, 256, 257);
  }
}

// The next higher held card above r, or -1.
int next_higher_held(const marker& m, int r) {
  for (int up = r + 1; up <= RA; ++up)
    if (m.held[up]) return up;
  return -1;
}

void mark_follow(marker& m, const suit_analysis& a, int seat, signal_limits& lim) {
  // 13 lies above the ace, so it means that no card of this suit is winning the trick, as after a
  // ruff.
  int limit = 13;
  const int w = a.winning_card;
  // For the second hand, a winning card below the nine counts as if it were the nine.
  if (is_card(w) && card_suit(w) == a.suit) limit = a.position == 1 && card_rank(w) < R9 ? 7 : card_rank(w);
  // The lower of equal honours is played.
  if (limit < 12)
    for (int r = RA; r >= RT && r > limit; --r) {
      if (!m.held[r]) continue;
      int c = r - 1;
      while (c >= R8 && !m.held[c]) --c;
      // Working down lets a chain settle: with K Q J over a winning ten and the sequence flags
      // set, the queen first gets 112 against the king, then -112 against the jack, so only the
      // jack ends with 112.
      if (c >= R8 && a.sequence[c]) {
        m.code(r, -112);
        m.code(c, 112);
      }
    }
  if (a.position == 2 && limit > R8)
    for (int r = RT; r <= RQ && r < limit; ++r) {
      // Working up settles the other way: of several equal honours in third seat, the top one ends
      // with 113.
      const int up = next_higher_held(m, r);
      if (!m.held[r] || !a.sequence[r] || up < 0) continue;
      m.code(up, 113);
      m.code(r, -113);
    }
  signal_situation sit;
  // Copied before the target suits are filled in. The marking reads only the limits, so those
  // targets serve the caller.
  const signal_limits spot = lim;
  // On false the honour marks above stand alone; otherwise sit tells which signal the spot cards
  // give.
  if (!can_lead_ace_without_king(a, seat, make_card(m.lowest(), a.suit), sit)) return;
  if (sit.kind == SIGNAL_SUIT_PREF)
    for (int x = 3; x >= 0; --x) {
      // Leaves out suits that have already been led. The first one left becomes the high target,
      // and each later one replaces the low target, so the lowest remains.
      if (x == a.suit || a.suit_led[x] != 0) continue;
      if (lim.high_suit == 255) lim.high_suit = x;
      else lim.low_suit = x;
    }
  mark_by_situation(m, sit, spot, std::min(limit, R9 + 1));
}

void mark_discard(marker& m, const suit_analysis& a, int seat, const signal_limits& lim) {
  const int partner = partner_of(seat);
  const int before = a.led_by[seat] + a.followed[seat] + a.played_off[seat];
  // Marks equal honours upwards, as for the third hand, so the highest of a chain ends with 113.
  if (a.suit != a.strain && a.times_led <= 1 && before <= 2)
    for (int r = RT; r <= RK; ++r) {
      const int up = next_higher_held(m, r);
      if (!m.held[r] || !a.sequence[r] || up < 0) continue;
      m.code(r, -113);
      m.code(up, 113);
    }
  // A signal needs a spot card to give it, in a side suit that neither partner has led.
  const bool discard = m.lowest() < RT && a.suit != a.strain && a.led_by[seat] == 0 && a.led_by[partner] == 0 &&
                       a.times_led <= 1 && a.played_off[seat] == 0;
  if (!discard) return;
  const signal_conv& s = *get_signal_conv(side_of(seat));
  // Notrump and suit contracts have separate discard settings. The value 1 means suit preference;
  // otherwise pa chooses attitude or count with its own method, and anything else falls back to
  // high as positive.
  const int discard_signal = a.strain == NOTRUMP ? s.dn : s.ds;
  if (discard_signal == 1) mark_suit_pref(m, lim);
  else if (s.pa == SIGNAL_ATTITUDE) mark_by_situation(m, {1, SIGNAL_ATTITUDE, s.pw, s.ma}, lim, R9 + 1);
  else if (s.pa == SIGNAL_COUNT) mark_by_situation(m, {1, SIGNAL_COUNT, s.pw, s.mc}, lim, R9 + 1);
  else mark_high_low(m, lim, 256, 257);
}

}  // namespace

void mark_suit_conv(int seat, int suit, int trick, int position, const uint8_t* holding, int16_t* codes,
                    int16_t* weights, signal_limits* limits) {
  if (!codes || !weights) return;
  // Cleared before the other checks, so a bad seat or suit leaves zeros and no marks from an
  // earlier call.
  std::fill(codes, codes + 13, int16_t{0});
  std::fill(weights, weights + 13, int16_t{0});
  if (!is_seat(seat) || suit < 0 || suit > 3 || !holding) return;
  // Only the play now at hand is traced. Tricks count from 0, hence the added one.
  if (trick == get_trick_nr() && position == get_trick_pos())
    monitor_print(CH_PLAY_CHECK, " --> mark_suit_conv: p %c s %s - tr %d m %d\n", seat_letter(seat), strain_name(suit),
                  trick + 1, position);
  marker m{codes, weights, {}, {}, 0, {}};
  // Going down from the ace leaves h sorted highest first, which the pattern tests and lowest()
  // rely on.
  for (int r = RA; r >= R2; --r)
    if (holding[r]) {
      m.held[r] = true;
      m.h[m.n++] = r;
    }
  if (m.n == 0) return;
  suit_analysis a;
  analyse_suit_play(a, seat, suit, trick, position, holding);
  if (get_monitor_amount(CH_PLAY_KNOW) > 2)
    for (const signal_record& record : a.know->signals) trace_signal_record(CH_PLAY_KNOW, record);
  signal_limits lim = {a.high_suit, a.middle_suit, a.low_suit, a.low_limit, a.high_limit};
  const bool notrump = a.strain == NOTRUMP;
  const lead_conv& lc = *get_lead_conv(side_of(seat), notrump ? CONTRACT_NOTRUMP : CONTRACT_SUIT);
  // Position 0 is the lead, and trick 0 makes it the opening lead. The final branch also takes the
  // case where there is no valid lead card.
  if (position == 0 && trick == 0) mark_opening_lead(m, lc, notrump, suit == a.strain, a.level);
  else if (position == 0) mark_later_lead(m, a, seat, lc, lim);
  else if (is_card(a.lead_card) && card_suit(a.lead_card) == suit) mark_follow(m, a, seat, lim);
  else mark_discard(m, a, seat, lim);
  // The early returns above leave limits as the caller had it.
  if (limits) *limits = lim;
}

const char* card_meaning_text(int code) {
  if (code == 0) return "-";
  for (const meaning_text& t : MEANINGS)
    if (t.code == code) return t.text[text_column()];
  return "?m?";
}

const char* correct_wrong_text(int value) {
  if (value == 0) return "-";
  if (value == 1 || value == 2) return CORRECT_WRONG[text_column()][value - 1];
  return "?mo?";
}

// These three ranges must stay in step with the table: a signal code added outside them would have
// a text but belong to no kind.
bool is_attitude_meaning(int code) { return code >= 256 && code <= 261; }
bool is_count_meaning(int code) { return code >= 272 && code <= 275; }
bool is_suit_pref_meaning(int code) { return code >= 288 && code <= 291; }
