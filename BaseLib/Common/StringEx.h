#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BaseLib/Common/Uri.h"

// Text and path checks in the house style: never fail on null or empty input, answer false (or
// nothing) instead. "Null" text is a null const char* or std::nullopt where a parameter can be
// absent. Paths are told apart by their last segment: one with an extension names a file, one
// without names a directory, so data directories must carry no dot in their names.
namespace Vunel::BaseLib::Common::StringEx {

enum class SearchOption { TopDirectoryOnly = 0, AllDirectories = 1 };

// White space as the texts' platform counts it: the ASCII and Latin-1 blanks (tab to carriage
// return, space, U+0085, no-break space) and every Unicode space and line or paragraph separator
// (U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000). Zero-width characters are
// no white space.
bool IsWhiteSpace(char32_t c);

// Not null, not empty, not white space only. Texts are UTF-8; a malformed byte sequence is no
// white space, so a text holding one is valid.
bool IsValid(std::string_view s);
bool IsValid(const char* s);

// Valid text that parses as an absolute URI and is well formed as written (correctly escaped).
bool IsValidURL(std::string_view url);
// The same test; uri receives the parsed URI whenever the text parses (also when it then fails
// the well-formed test), else nullopt.
bool IsValidURL(std::string_view url, std::optional<Uri>& uri);

// The extension with its dot (".mp4"), empty when the last segment has none or ends in '.'.
std::string GetExtension(std::string_view path);
// Everything before the last '/', "/" for a file at the root, empty when there is no '/'.
std::string GetDirectoryName(std::string_view path);

// Valid text whose extension is valid text; with isCreateDir the result is whether its directory
// exists or could be created. Any file-system error gives false.
bool IsPath(std::string_view path, bool isCreateDir);
// Valid text without an extension; with isCreate the directory is created when missing. Any
// file-system error gives false.
bool IsDirectory(std::string_view dir, bool isCreate);

// Deletes the files directly in dir whose extension (".mp4") equals extension ignoring case, or
// every file for a null extension; with includeFolder also every subdirectory with its content.
// Nothing when dir is not an existing directory path. File-system errors reach the caller
// (std::filesystem::filesystem_error) after the deletions done so far.
void DeleteAllFiles(std::string_view dir, std::optional<std::string_view> extension, bool includeFolder);

// Files in dir matching searchPattern ('*' any run, '?' one character); 0 when dir is not an
// existing directory path.
int GetFileCount(std::string_view dir, std::string_view searchPattern, SearchOption searchOption);

// Both null: true; one null: false; else equal after lower-casing (ASCII).
bool EqualsIgnoreCase(std::optional<std::string_view> str, std::optional<std::string_view> other);
// Valid text of decimal digits only.
bool IsInteger(std::string_view s);
// Each word with its first letter upper case and the rest lower case; words written entirely
// in capitals are kept (acronyms). Null for text that is not valid.
std::optional<std::string> ToTitleCase(std::string_view text);
// The text with every white-space character removed (malformed bytes are kept as they are).
std::string TrimAll(std::string_view str);
// The text without the white space at its start and its end.
std::string_view Trim(std::string_view str);

}  // namespace Vunel::BaseLib::Common::StringEx
