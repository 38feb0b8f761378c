// The console host's runs on the process's streams and files: the tutor or practice, a
// teacher's sheet, and a text for standard output.
#pragma once

#include <string>
#include <string_view>

#include "app/command_line.h"

namespace host {

// The tutor (or practice) on standard input and output and the files named; the exit status.
// `stdinClosed`, `stdoutClosed`: the stream was closed at start (terminal::closedAtStart).
int runConsole(const app::CommandLine& command, bool stdinClosed, bool stdoutClosed);

// Writes the sheet the command line asks for to -o's file or standard output, its problems
// the teacher's equations when files are named; the exit status.
int writeSheet(const app::CommandLine& command, bool stdinClosed, bool stdoutClosed);

// Writes `text` to standard output; the exit status.
int writeOut(std::string_view text, bool stdoutClosed);

// Reports that standard output was closed at start; the exit status.
int closedOutput();

// Reports an input that could not be opened or read ("-" is standard input).
void reportInputError(const std::string& name, int error);

}  // namespace host
