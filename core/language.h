// Language tables and the word table.
#pragma once

const char* card_text(int card);
char seat_letter(int seat);
const char* seat_name(int seat);
const char* strain_name(int strain);
const char* get_word(int row);
