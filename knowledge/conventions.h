// Lead and signal conventions per partnership: which card a side leads from
// a holding (one record for suit contracts, one for notrump contracts) and
// how its defenders signal; with the compact code text that the
// configuration files and the game log carry.
//
// Code text: "-", then one element of four characters per field, each two
// letters naming the field, one value letter and "-":
//   lead     -hiA-lo2-ln5-lwN-3cL-
//   signals  -ldA-lwN-paA-pwN-dcC-maH-mcH-pcY-dsN-dnN-
// The parsers read the value letters at fixed positions; a letter that is
// not listed leaves the field's default. A field value without a letter of
// its own (hi 0, dc 1) is written with the placeholder '?', so every element
// keeps its place and the text reads back with that field at its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Contract kinds.
inline constexpr int CONTRACT_SUIT = 0, CONTRACT_NOTRUMP = 1;

// Each field an int32 in this order: other modules read the records by index.
struct lead_conv {
  int32_t hi;       // from ace-king: 1 the ace (A), 2 the king (K), 3 neither fixed (C)
  int32_t lo;       // from small cards: 0 the highest (1), non-zero the second highest (2)
  int32_t ln;       // from a long suit with an honour: 0 no rule (X), 1 fourth best (4),
                    // 2 second or fourth best (2), 3 third or fifth best (5)
  int32_t lw;       // yes/no option (Y non-zero, N zero)
  int32_t three_c;  // from three small cards ("3c"): 1 the highest (H), 2 the middle (M),
                    // 3 the lowest (L)
};

struct signal_conv {
  int32_t ld;  // on partner's lead: 0 none (N), 1 attitude (A), 2 count (C)
  int32_t lw;  // yes/no option of that signal
  int32_t pa;  // on a later lead of the partner: as ld
  int32_t pw;  // yes/no option of that signal
  int32_t dc;  // when declarer leads a suit: 0 none (N), 2 count (C), 3 suit preference (S)
  int32_t ma;  // attitude: 1 a high card encourages (H), 2 a low card (L), 3 an odd card (O)
  int32_t mc;  // count: 1 a high card shows an even number (H), 2 an odd number (L)
  int32_t ds;  // discards in suit contracts: 0 none (N), 1 suit preference (V),
               // 2 a high discard encourages (H), 3 a low discard encourages (L)
  int32_t dn;  // discards in notrump contracts: as ds
  int32_t pc;  // yes/no: count is shown when following (written before ds and dn)
};

inline constexpr int LEAD_CODE_LENGTH = 21, SIGNAL_CODE_LENGTH = 41;
inline constexpr int CONV_TEXT_MAX = 64;  // a buffer that lead_conv_text and signal_conv_text fill

// side: 0 North-South, 1 East-West (a seat 2 or 3 counts for its side);
// kind: CONTRACT_SUIT or CONTRACT_NOTRUMP. The setters and parsers refuse
// any other side or kind (false and a Syserr line); the getters read
// side & 1 and kind 0 or not.
const lead_conv* get_lead_conv(int side, int kind);
const signal_conv* get_signal_conv(int side);
const lead_conv* get_lead_conv_default(int kind);
const signal_conv* get_signal_conv_default();

// Copy the record, set the changed flag and invalidate the stored analysis
// of the user's play.
bool set_lead_conv(int side, int kind, const lead_conv& record);
bool set_signal_conv(int side, const signal_conv& record);

// Parse a code text into the side's record, starting from the defaults (not
// from the side's values); set the changed flag and invalidate the stored
// analysis. Also accepted: the older lead form without the lo element.
bool set_lead_conv_from_code(int side, int kind, const char* code);
bool set_signal_conv_from_code(int side, const char* code);

// The code text of a record.
std::string lead_conv_code(const lead_conv& record);
std::string signal_conv_code(const signal_conv& record);

// "<side name>.<kind name padded to 7>: <code>" and "<side name>: <code>" in
// the current language, for the game log. Return the buffer.
char* lead_conv_text(int side, int kind, char* buffer, size_t size);
char* signal_conv_text(int side, char* buffer, size_t size);

// Append the configuration lines "<prefix>.<side>.<kind> = <code>\n" (kind 0
// then 1, side 0 then 1) and "<prefix>.<side> = <code>\n" for every record
// that differs from the default, or for all with force. The names are the
// English ones.
void write_lead_conv_config(const char* prefix, std::string& out, bool force);
void write_signal_conv_config(const char* prefix, std::string& out, bool force);

// Store the changed flag and return its previous value.
bool set_lead_conv_changed(bool flag);
bool set_signal_conv_changed(bool flag);

void reset_conventions_for_test();
