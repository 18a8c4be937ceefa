#pragma once
// 8.3 file names: the checks a DOS-style disk makes and its wildcard rule.
#include <optional>
#include <string>
#include <string_view>

// The name in upper case as "NAME.EXT" (or "NAME" without an extension), or nothing when it
// is not a valid 8.3 name: one to eight name characters, an optional point and up to three
// extension characters, none of them a blank, a control character, a path separator or one
// of " * + , / : ; < = > ? [ \ ] |. A trailing point is dropped ("FONT." is "FONT").
std::optional<std::string> dos_name(std::string_view name);

// Names as the host's folders hold them: characters of the PC's set above 127 in their
// Unicode form (UTF-8), so that a file manager shows them. The 8.3 name of a host name is
// read back from that form; a host name that is not UTF-8 keeps its bytes as PC characters.
std::string host_file_name(std::string_view name);
std::optional<std::string> dos_name_of_host_file(std::string_view host_name);

// The same for a pattern, where * and ? are also allowed.
std::optional<std::string> dos_pattern(std::string_view pattern);

// Wildcards as DOS has them: ? stands for any character or none at the end of a part, * for
// the rest of the name or of the extension; a pattern without a point matches names without
// an extension. Both arguments come from dos_name / dos_pattern.
bool dos_pattern_matches(std::string_view pattern, std::string_view name);

// A name laid out as a directory listing shows it: 8 name characters, "." (a blank when
// there is no extension) and 3 extension characters.
std::string listing_form(std::string_view name);
