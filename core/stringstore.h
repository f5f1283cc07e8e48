// The numbered texts of the current language.
#pragma once

const char* get_text(int id);
