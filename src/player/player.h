#pragma once
// The player, and the commands that end by replaying the list: undo and vector file load.
#include <string>
#include <vector>

#include "session/program.h"

// What a replay of the list is for. Only a load takes the colours of the list's header; the
// continuation of a linked drawing draws on over the part before it instead of starting afresh.
enum class ReplayKind { load, load_continued, execute, undo };
void play_the_list(Program& p, ReplayKind kind);
// Reads the named file and the parts that continue it, replaying each over the one before.
void load_vector_chain(Program& p, std::string name);
// Takes the lines of a vector file as a load takes a file's: the lists and the deformation
// settings, then the replay; the drawing goes on from there.
void load_vector_lines(Program& p, const std::vector<std::string>& lines);
