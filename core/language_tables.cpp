// The language tables: names, letters and short words per language.
// Polish texts are Windows code page 1250 bytes, the others code page 1252,
// written as escapes.
#include "core/language_tables.h"

namespace lang {

// Holds the constant texts and letters that turn a small code into what is shown or parsed, with
// the language as first index and the code as second. Position is the contract: letters,
// abbreviations and names of one kind share their order, so an entry moved in one table must move
// in its companions and in every language row. Everything is initialized from literals and
// compile-time pads, so the tables are ready before any dynamic initializer runs. Namespace-scope
// constants default to internal linkage; the extern declarations in the included header make these
// visible to other source files.
const char* const strain_letters[LANGUAGE_COUNT] = {"CDHSNXR-", "TKCPSXR-", "TKCPSXR-", "FQCPSXR-", "KRHSUXR-", "TKCPBXR-"};
// Index is rank minus two for the digits: '2' is 0 and '9' is 7, then ten is 8 and ace 12. Letters
// change meaning with the language: 'D' is the queen in the German, French, Danish and Polish rows
// but occurs nowhere in the English one, and the French king is 'R'. Text written under one
// language therefore has to be parsed under the same one.
const char* const rank_letters[LANGUAGE_COUNT] = {"23456789TJQKAY", "23456789ZBDKAY", "23456789XVDRAY", "23456789TJQKAY", "23456789TBDKEY", "23456789TWDKAY"};
// Clockwise from north. 'O' is 1 (east) in the German row but 3 (west) in the French and Italian
// rows, so a seat letter means nothing without its language.
const char* const seat_letters[LANGUAGE_COUNT] = {"NESW", "NOSW", "NESO", "NESO", "N\xD8SV", "NESW"};
// Initials of view_names in the same order, for example German S, U, B for "sichtbar",
// "unsichtbar", "bei Bedarf". Renaming a view calls for a look at its letter here.
const char* const view_letters[LANGUAGE_COUNT] = {"VIW", "SUB", "VIS", "VIS", "SUO", "WNG"};
const char* const gmode_letters[LANGUAGE_COUNT] = {"PTM", "STM", "JTM", "GTM", "STM", "GTM"};
// Initials of scoring_names, and not interchangeable with the fixed letters of
// scoring_from_letter: Polish 'M' is 1 here but 2 with fixed letters, and Italian 'C' is 2 here
// but 0 there.
const char* const scoring_letters[LANGUAGE_COUNT] = {"RTP", "RTP", "LQP", "LSC", "RHP", "RMP"};
// Not reliably the initials of player_kind_names: the German row has 'P' for code 2, whose name is
// "Computer". The same 'P' is code 0 in the Danish row.
const char* const player_kind_letters[LANGUAGE_COUNT] = {"HEC", "MEP", "HEO", "UEC", "PEC", "CZK"};
// Each row repeats the first two letters of its seat_letters row, so north stands for the
// north-south side and east for the other.
const char* const side_letters[LANGUAGE_COUNT] = {"NE", "NO", "NE", "NE", "N\xD8", "NE"};
// Only the German row differs, in its first letter. The others keep the English letters even where
// the name starts differently, as French 'Q' for "Exercice".
const char* const step_kind_letters[LANGUAGE_COUNT] = {"PGQT", "SGQT", "PGQT", "PGQT", "PGQT", "PGQT"};

// Same order as strain_letters. One-letter suits carry a blank so that each text is two characters
// wide; codes 5 to 7 are alike in all languages.
const fixed_entry<3> strain_abbrevs[LANGUAGE_COUNT][8] = {
    {pad<3>("C "), pad<3>("D "), pad<3>("H "), pad<3>("S "), pad<3>("NT"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // English
    {pad<3>("T "), pad<3>("K "), pad<3>("C "), pad<3>("P "), pad<3>("SA"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // German
    {pad<3>("T "), pad<3>("K "), pad<3>("C "), pad<3>("P "), pad<3>("SA"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // French
    {pad<3>("F "), pad<3>("Q "), pad<3>("C "), pad<3>("P "), pad<3>("SA"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // Italian
    {pad<3>("K "), pad<3>("R "), pad<3>("H "), pad<3>("S "), pad<3>("UT"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // Danish
    {pad<3>("T "), pad<3>("K "), pad<3>("C "), pad<3>("P "), pad<3>("BA"), pad<3>("x "), pad<3>("xx"), pad<3>("- ")},  // Polish
};
// Ten characters of text at most, which "Sans-Atout" and "SenzaAtout" fill completely. The French
// club is split into two literals because a hex escape takes in every hex digit that follows:
// without the break, the 'f' of "fle" would join \xE8. Other splits in these tables serve the same
// purpose before a letter from a to f.
const fixed_entry<11> strain_names[LANGUAGE_COUNT][8] = {
    {pad<11>("Club"), pad<11>("Diamond"), pad<11>("Heart"), pad<11>("Spade"), pad<11>("Notrump"), pad<11>("Double"), pad<11>("Redouble"), pad<11>("Pass")},  // English
    {pad<11>("Treff"), pad<11>("Karo"), pad<11>("Coeur"), pad<11>("Pik"), pad<11>("SansAtout"), pad<11>("Kontra"), pad<11>("Rekontra"), pad<11>("Passe")},  // German
    {pad<11>("Tr\xE8" "fle"), pad<11>("Carreau"), pad<11>("Coeur"), pad<11>("Pique"), pad<11>("Sans-Atout"), pad<11>("Contre"), pad<11>("Surcontre"), pad<11>("Passe")},  // French
    {pad<11>("Fiori"), pad<11>("Quadri"), pad<11>("Cuori"), pad<11>("Picche"), pad<11>("SenzaAtout"), pad<11>("Contro"), pad<11>("Surcontro"), pad<11>("Passo")},  // Italian
    {pad<11>("Kl\xF8r"), pad<11>("Ruder"), pad<11>("Hjerter"), pad<11>("Spar"), pad<11>("Sans"), pad<11>("Dobler"), pad<11>("Redobler"), pad<11>("Pas")},  // Danish
    {pad<11>("Trefl"), pad<11>("Karo"), pad<11>("Kier"), pad<11>("Pik"), pad<11>("Bez-atu"), pad<11>("Kontra"), pad<11>("Rekontra"), pad<11>("Pas")},  // Polish
};
const fixed_entry<9> seat_names[LANGUAGE_COUNT][4] = {
    {pad<9>("North"), pad<9>("East"), pad<9>("South"), pad<9>("West")},  // English
    {pad<9>("Nord"), pad<9>("Ost"), pad<9>("S\xFC" "d"), pad<9>("West")},  // German
    {pad<9>("Nord"), pad<9>("Est"), pad<9>("Sud"), pad<9>("Ouest")},  // French
    {pad<9>("Nord"), pad<9>("Est"), pad<9>("Sud"), pad<9>("Ovest")},  // Italian
    {pad<9>("Nord"), pad<9>("\xD8st"), pad<9>("Syd"), pad<9>("Vest")},  // Danish
    {pad<9>("North"), pad<9>("East"), pad<9>("South"), pad<9>("West")},  // Polish
};
// French, Italian and Danish code 2 use all 13 characters, for example "si n\xE9cessaire", so
// these entries have no trailing blank and text appended to them needs its own separator.
const fixed_entry<14> view_names[LANGUAGE_COUNT][3] = {
    {pad<14>("visible"), pad<14>("invisible"), pad<14>("when needed")},  // English
    {pad<14>("sichtbar"), pad<14>("unsichtbar"), pad<14>("bei Bedarf")},  // German
    {pad<14>("visible"), pad<14>("invisible"), pad<14>("si n\xE9" "cessaire")},  // French
    {pad<14>("visibile"), pad<14>("invisibile"), pad<14>("se necessario")},  // Italian
    {pad<14>("synlig"), pad<14>("usynlig"), pad<14>("om n\xF8" "dvendigt")},  // Danish
    {pad<14>("wiodoczne"), pad<14>("niewid."), pad<14>("gdy potrzeba")},  // Polish
};
const fixed_entry<13> gmode_names[LANGUAGE_COUNT][3] = {
    {pad<13>("Play"), pad<13>("Tournament"), pad<13>("Mini")},  // English
    {pad<13>("Spiel"), pad<13>("Turnier"), pad<13>("Mini")},  // German
    {pad<13>("Jeu"), pad<13>("Tournoi"), pad<13>("Mini")},  // French
    {pad<13>("Gioco"), pad<13>("Torneo"), pad<13>("Mini")},  // Italian
    {pad<13>("Spiel"), pad<13>("Turnering"), pad<13>("Mini")},  // Danish
    {pad<13>("Gra"), pad<13>("Turniej"), pad<13>("Mini")},  // Polish
};
// Order is rubber, team, pair, as in scoring_letters and scoring_long_names. "Squadre (IMP)" fills
// the 13 characters.
const fixed_entry<14> scoring_names[LANGUAGE_COUNT][3] = {
    {pad<14>("Rubber"), pad<14>("Team (IMP)"), pad<14>("Pair (MP)")},  // English
    {pad<14>("Rubber"), pad<14>("Team (IMP)"), pad<14>("Paar (MP)")},  // German
    {pad<14>("Libre"), pad<14>("Quatre (IMP)"), pad<14>("Paire (MP)")},  // French
    {pad<14>("Libera"), pad<14>("Squadre (IMP)"), pad<14>("Coppie (MP)")},  // Italian
    {pad<14>("Rubber"), pad<14>("Hold (IMP)"), pad<14>("Par (MP)")},  // Danish
    {pad<14>("Rober"), pad<14>("Mecz (IMP)"), pad<14>("Pary (MP)")},  // Polish
};
// Abbreviated forms such as "P. p. quattro" just fit the 13 characters; one character more stops
// the build instead of being cut.
const fixed_entry<14> scoring_long_names[LANGUAGE_COUNT][3] = {
    {pad<14>("Rubber Bridge"), pad<14>("Team tourn."), pad<14>("Pair tourn.")},  // English
    {pad<14>("Rubber Bridge"), pad<14>("Teamturnier"), pad<14>("Paarturnier")},  // German
    {pad<14>("Partie libre"), pad<14>("Match par 4"), pad<14>("T. p. paires")},  // French
    {pad<14>("Rubber Bridge"), pad<14>("P. p. quattro"), pad<14>("T. p. coppie")},  // Italian
    {pad<14>("Rubber Bridge"), pad<14>("Hold turner."), pad<14>("Par turnering")},  // Danish
    {pad<14>("Rober Bridge"), pad<14>("Mecz turn."), pad<14>("Pary turn.")},  // Polish
};
// The Polish row depends on code page 1250: \xB3 and \xEA are Polish letters there, but a
// superscript three and an e with circumflex in 1252.
const fixed_entry<14> player_kind_names[LANGUAGE_COUNT][3] = {
    {pad<14>("Human"), pad<14>("Extern"), pad<14>("Computer")},  // English
    {pad<14>("Mensch"), pad<14>("Extern"), pad<14>("Computer")},  // German
    {pad<14>("Humain"), pad<14>("Ext\xE9rieur"), pad<14>("Ordinateur")},  // French
    {pad<14>("Umano"), pad<14>("Esterno"), pad<14>("Computer")},  // Italian
    {pad<14>("Person"), pad<14>("Ekstern"), pad<14>("Computer")},  // Danish
    {pad<14>("Cz\xB3owiek"), pad<14>("Zewn\xEAtrzny"), pad<14>("Komputer")},  // Polish
};
// The code of both sides is the sum of the two single ones: 0 none, 1 north-south, 2 east-west, 3
// all. Five characters at most, hence shortened words such as "Kein.".
const fixed_entry<6> vulnerability_names[LANGUAGE_COUNT][4] = {
    {pad<6>("None"), pad<6>("N/S"), pad<6>("E/W"), pad<6>("All")},  // English
    {pad<6>("Kein."), pad<6>("N/S"), pad<6>("O/W"), pad<6>("Alle")},  // German
    {pad<6>("Pers."), pad<6>("N/S"), pad<6>("E/O"), pad<6>("Tous")},  // French
    {pad<6>("Ness."), pad<6>("N/S"), pad<6>("E/O"), pad<6>("Tutti")},  // Italian
    {pad<6>("Ingen"), pad<6>("N/S"), pad<6>("\xD8/V"), pad<6>("Alle")},  // Danish
    {pad<6>("Nikt"), pad<6>("N/S"), pad<6>("E/W"), pad<6>("Obie")},  // Polish
};
const fixed_entry<8> contract_kind_names[LANGUAGE_COUNT][2] = {
    {pad<8>("Suit"), pad<8>("Notrump")},  // English
    {pad<8>("Farbe"), pad<8>("Ohne")},  // German
    {pad<8>("Couleur"), pad<8>("Sans")},  // French
    {pad<8>("Colore"), pad<8>("Senza")},  // Italian
    {pad<8>("Farve"), pad<8>("Sans")},  // Danish
    {pad<8>("Kolor"), pad<8>("Bez-atu")},  // Polish
};
// The Italian, Danish and Polish rows hold the English texts. "Donne d'exercice" sets the limit
// with exactly 16 characters.
const fixed_entry<17> step_kind_names[LANGUAGE_COUNT][4] = {
    {pad<17>("Play"), pad<17>("Guided Play"), pad<17>("Quiz"), pad<17>("Tutorial")},  // English
    {pad<17>("Spiel"), pad<17>("gef\xEChrtes Spiel"), pad<17>("\xDC" "bung"), pad<17>("Grundlage")},  // German
    {pad<17>("Donne d'exercice"), pad<17>("Donne Pas \xE0 Pas"), pad<17>("Exercice"), pad<17>("Tutorat")},  // French
    {pad<17>("Play"), pad<17>("Guided Play"), pad<17>("Quiz"), pad<17>("Tutorial")},  // Italian
    {pad<17>("Play"), pad<17>("Guided Play"), pad<17>("Quiz"), pad<17>("Tutorial")},  // Danish
    {pad<17>("Play"), pad<17>("Guided Play"), pad<17>("Quiz"), pad<17>("Tutorial")},  // Polish
};
// One character wider than the singular table, since "Donnes d'exercice" takes 17; code that steps
// through both by bytes needs a stride of 18 here and 17 there.
const fixed_entry<18> step_kind_plurals[LANGUAGE_COUNT][4] = {
    {pad<18>("Plays"), pad<18>("Guided Plays"), pad<18>("Quizzes"), pad<18>("Tutorials")},  // English
    {pad<18>("Spiele"), pad<18>("gef\xEChrte Spiele"), pad<18>("\xDC" "bungen"), pad<18>("Grundlagen")},  // German
    {pad<18>("Donnes d'exercice"), pad<18>("Donnes Pas \xE0 Pas"), pad<18>("Exercices"), pad<18>("Tutorats")},  // French
    {pad<18>("Plays"), pad<18>("Guided Plays"), pad<18>("Quizzes"), pad<18>("Tutorials")},  // Italian
    {pad<18>("Plays"), pad<18>("Guided Plays"), pad<18>("Quizzes"), pad<18>("Tutorials")},  // Danish
    {pad<18>("Plays"), pad<18>("Guided Plays"), pad<18>("Quizzes"), pad<18>("Tutorials")},  // Polish
};
// January is at 0, the same base as tm_mon. Every abbreviation has exactly three characters, so no
// padding blank appears in a date.
const fixed_entry<4> month_names[LANGUAGE_COUNT][12] = {
    {pad<4>("Jan"), pad<4>("Feb"), pad<4>("Mar"), pad<4>("Apr"), pad<4>("May"), pad<4>("Jun"), pad<4>("Jul"), pad<4>("Aug"), pad<4>("Sep"), pad<4>("Oct"), pad<4>("Nov"), pad<4>("Dec")},  // English
    {pad<4>("Jan"), pad<4>("Feb"), pad<4>("M\xE4r"), pad<4>("Apr"), pad<4>("Mai"), pad<4>("Jun"), pad<4>("Jul"), pad<4>("Aug"), pad<4>("Sep"), pad<4>("Okt"), pad<4>("Nov"), pad<4>("Dez")},  // German
    {pad<4>("Jan"), pad<4>("F\xE9v"), pad<4>("Mar"), pad<4>("Avr"), pad<4>("Mai"), pad<4>("Jun"), pad<4>("Jul"), pad<4>("Ao\xFB"), pad<4>("Sep"), pad<4>("Oct"), pad<4>("Nov"), pad<4>("D\xE9" "c")},  // French
    {pad<4>("Gen"), pad<4>("Feb"), pad<4>("Mar"), pad<4>("Apr"), pad<4>("Mag"), pad<4>("Giu"), pad<4>("Lug"), pad<4>("Ago"), pad<4>("Set"), pad<4>("Ott"), pad<4>("Nov"), pad<4>("Dic")},  // Italian
    {pad<4>("Jan"), pad<4>("Feb"), pad<4>("Mar"), pad<4>("Apr"), pad<4>("Maj"), pad<4>("Jun"), pad<4>("Jul"), pad<4>("Aug"), pad<4>("Sep"), pad<4>("Okt"), pad<4>("Nov"), pad<4>("Dec")},  // Danish
    {pad<4>("Sty"), pad<4>("Lut"), pad<4>("Mar"), pad<4>("Kwi"), pad<4>("Maj"), pad<4>("Cze"), pad<4>("Lip"), pad<4>("Sie"), pad<4>("Wrz"), pad<4>("Pa\x9F"), pad<4>("Lis"), pad<4>("Gru")},  // Polish
};

// Plain pointers of varying length, not fixed-width entries. An underscore joins the words within
// a name, so the trailing blank is the only one and ends the name as a single token. The order
// follows the letters "NCODSWA" of cheating_from_letter, which match the English names only.
const char* const cheating_names[LANGUAGE_COUNT][7] = {
    {"Never ", "Computer_opponent ", "Opponent ", "Declarer ", "S/N ", "W/E ", "Always "},
    {"Nie ", "Rechner_Gegner ", "Gegner ", "Alleinspieler ", "S/N ", "W/O ", "Immer "},
    {"Jamais ", "Ordinateur_adversaire ", "Adversaire ", "D\xE9" "clarant ", "S/N ", "O/E ", "Toujours "},
    {"Mai ", "Computer_avversario ", "Avversario ", "Dichiarante ", "S/N ", "O/E ", "Sempre "},
    {"Aldrig ", "Computermodstander ", "Modstander ", "Spilf\xF8rer ", "S/N ", "V/\xD8 ", "Altid "},
    {"Nigdy ", "Przeciwnik_komputerowy ", "Przeciwnik ", "Rozgrywaj\xB9" "cy ", "S/N ", "W/E ", "Zawsze "},
};

const char* const double_long[LANGUAGE_COUNT] = {"double", "Kontra", "contre", "contro", "dobler", "kontra"};
// Three characters with their blanks, the width of a bid made of a level digit and a
// strain_abbrevs text, such as "1NT". The blanks are part of the layout.
const char* const double_short[LANGUAGE_COUNT] = {" D ", " K ", " C ", " C ", " D ", " K "};
const char* const redouble_long[LANGUAGE_COUNT] = {"redbl.", "Rektr.", "surctr.", "surctr.", "redbl.", "rktr."};
// As wide as double_short, with two letters after one leading blank.
const char* const redouble_short[LANGUAGE_COUNT] = {" RD", " RK", " SC", " SC", " RD", " RK"};
const char* const pass_long[LANGUAGE_COUNT] = {"pass", "Passe", "passe", "passo", "pas", "pas"};
const char* const doubled_words[LANGUAGE_COUNT] = {"doubled", "kontriert", "contr\xE9", "contrato", "doblet", "skontrowany"};
const char* const redoubled_words[LANGUAGE_COUNT] = {"redoubled", "rekontriert", "surcontr\xE9", "surcontrato", "redoblet", "zrekontrowany"};
const char* const high_low_words[LANGUAGE_COUNT] = {"high-low", "hoch-niedrig", "gros-petit", "alta-bassa", "h\xF8j-lav", "wysoka-niska"};
const char* const low_high_words[LANGUAGE_COUNT] = {"low-high", "niedrig-hoch", "petit-gros", "bassa-alta", "lav-h\xF8j", "niska-wysoka"};
// Holds no blanks or plus sign, because text_sound_word gives this word alone or together with the
// one from sound_words.
const char* const text_words[LANGUAGE_COUNT] = {"text", "Text", "texte", "testo", "tekst", "text"};
const char* const sound_words[LANGUAGE_COUNT] = {"sound", "Ton", "son", "suoni", "sprog", "sound"};
const char* const missing_markers[LANGUAGE_COUNT] = {"Missing!", "Fehlt!", "Manque!", "Persa!", "Mangler!", "Brakuj\xB9" "cy!"};

// Unlike the letter strings at the top, the position here is the language, not a code: index 1
// gives German 'Z', index 4 Danish 'T'. The array has room for six letters and the NUL; a longer
// string does not compile, but a shorter one does and leaves NUL for the last languages.
const char count_letters[LANGUAGE_COUNT + 1] = "CZCCTI";
const char attitude_letters[LANGUAGE_COUNT + 1] = "AVAAAM";
const char none_letters[LANGUAGE_COUNT + 1] = "NKNNIN";
// The same letter throughout, yet still one per language, so it is indexed like its neighbours.
const char high_letters[LANGUAGE_COUNT + 1] = "HHHHHH";
const char lead_letters[LANGUAGE_COUNT + 1] = "LEEAUW";
const char partner_letters[LANGUAGE_COUNT + 1] = "PPPCMP";

}  // namespace lang
