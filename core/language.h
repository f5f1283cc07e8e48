// Language tables and the word table.
#pragma once

const char* card_text(int card);
char seat_letter(int seat);
const char* seat_name(int seat);
const char* strain_name(int strain);
const char* get_word(int row);

// The current user-interface language: 0 English, 1 German, 2 French,
// 3 Italian, 4 Danish, 5 Polish.
int get_ui_language();
char language_letter(int index);  // "EDFIAP"; '?' beyond 5
void set_language_from_code(const char* code);
void apply_configured_language();
