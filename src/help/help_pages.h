#pragma once
// The six help pages: readable sources (data/embedded/help/page1.txt .. page6.txt) compiled
// into 80x25 text cells of character and attribute.
//
// A source has a key of colour letters, then a text grid and a colour grid of 25 rows each:
//
//     # a comment
//     colour t 1F          letter t stands for attribute 0x1F (white on blue)
//     text
//     |...80 characters...|      the cells of one row, between the first and last bar
//     colours
//     |...80 letters...|         the attribute letter of each cell
//
// Line-drawing and other characters of the set are written as their Unicode look-alikes
// (╔═╗, │, ■, ↑ ...).
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text_services.h"

constexpr int help_screen_count = 6;
using HelpPage = TextPage;

// Throws std::runtime_error naming the source and line of anything malformed: a grid that is
// not 25 rows of 80 cells, a character the set lacks, a colour letter without a key.
HelpPage compile_help_page(std::string_view source, std::string_view name);

// The page shown for menu digit index + 1, from its embedded source.
HelpPage help_page(int index);
