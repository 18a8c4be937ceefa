#pragma once
// One reply item as the keyboard and the file reader take it apart.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_services.h"

// The item of a typed reply: leading blanks dropped, text in double quotes unquoted, an
// unquoted item ends at the line end without its trailing blanks. Empty when the reply must
// be asked for again: a comma outside quotes, text after the closing quote, or for
// number_item anything that does not read as a number.
std::optional<std::string> reply_item(std::string_view line, InputKind kind);
