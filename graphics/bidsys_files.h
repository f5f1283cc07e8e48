// The bidding-system files as the bidding-system dialog shows and manages
// them: the rows of its list, the system in use among them, and copying and
// deleting a system file. Portable; the dialog (bidsys_dialog.cpp) calls it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int COPY_NAME_MAX = 29;         // characters of a copy's name
inline constexpr int COPY_DESCRIPTION_MAX = 79;  // characters of its description
inline constexpr int TEXT_REFUSED_SYSTEM_NAME = 364;

// "<name>\t<description>".
std::string system_row(const std::string& name, const std::string& description);
// The name of a row: its text before the tab.
std::string row_name(std::string_view row);
// The rows of CONFIG\BIDSYS\*.RCE by name without regard to case; a file
// whose name is no plain system name is left out.
std::vector<std::string> list_system_rows();
// The first row whose name equals name without regard to case; -1 when none.
int find_system_row(const std::vector<std::string>& rows, const char* name);

// The name the copy dialog's name field gives: cut to 29 characters, every
// blank as '_'.
std::string copy_name_from_field(std::string_view typed);
// A name that may become a system file: a plain system name without
// wildcards.
bool is_allowed_copy_name(const char* name);
// The copy's text: the source's lines as they are, except that every
// ".description" line becomes ".description.<language> = "<description>""
// (a '"' of the description as '\'').
std::string copied_system_text(std::string_view source, const char* language, std::string_view description);

enum class copy_result { copied, refused_name, exists, failed };
// Copies the system source to a new system: refused_name (nothing written)
// when the name may not become a file; exists when its file is there;
// failed when the source cannot be read or the copy cannot be written
// (nothing is left behind).
copy_result copy_bidding_system(const char* source, const char* name, std::string_view description);
// Deletes a system's file; false for a name that is not plain or a file
// that cannot be removed.
bool delete_bidding_system(const char* name);
