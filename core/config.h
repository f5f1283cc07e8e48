// Configuration keys: the preference flag words.
#pragma once

#include <cstdint>

// Bits of preference_flags2.
inline constexpr uint32_t PREF2_HERZ_STATT_COEUR = 0x800;  // German hearts as "Herz"

uint32_t get_preference_flags2();
void set_preference_flags2(uint32_t flags);
