#include "host/key_script.h"

std::vector<std::string> parse_key_script(std::string_view) { return {}; }
