// What a fuzz target shows when a rule breaks: the rows of the session, the rule and each
// line of the input, escaped; then it aborts, which libFuzzer reports as a finding.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "screen/row_writer.h"

namespace fuzzing {

// `line` with its backslashes, quotes and control bytes written as C escapes.
inline std::string escaped(std::string_view line) {
  std::string out;
  for (unsigned char ch : line) {
    if (ch == '\\' || ch == '"') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch < 0x20 || ch == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", ch);
      out += buffer;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

// Whether the environment asks to print every input's lines (ICHIJI_FUZZ_PRINT).
inline bool printingLines() {
  static const bool print = std::getenv("ICHIJI_FUZZ_PRINT") != nullptr;
  return print;
}

// Prints the lines when printingLines() asks for them.
inline void printLines(const std::vector<std::string>& lines) {
  if (!printingLines()) return;
  for (const std::string& line : lines)
    std::fprintf(stderr, "line: \"%s\"\n", escaped(line).c_str());
}

// Whether `fault` holds one of the lines of ICHIJI_FUZZ_IGNORE: a known finding awaiting
// its fix (fuzz/known_findings).
inline bool knownFinding(const std::string& fault) {
  static const std::vector<std::string> known = [] {
    std::vector<std::string> texts;
    const char* ignored = std::getenv("ICHIJI_FUZZ_IGNORE");
    for (std::string_view rest = ignored == nullptr ? "" : ignored; !rest.empty();) {
      const size_t end = std::min(rest.find('\n'), rest.size());
      if (end > 0) texts.emplace_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return texts;
  }();
  for (const std::string& text : known) {
    if (fault.find(text) != std::string::npos) return true;
  }
  return false;
}

// Shows `rows` (when not null), the broken rule and the input's lines, and aborts; returns
// only for a known finding.
inline void reportFault(const std::vector<screen::Row>* rows, const std::string& fault,
                        const std::vector<std::string>& lines) {
  if (knownFinding(fault)) return;
  if (rows != nullptr) {
    std::fprintf(stderr, "\n==== screen:\n");
    for (const auto& row : *rows) std::fprintf(stderr, "|%s\n", screen::plainText(row).c_str());
  }
  std::fprintf(stderr, "\n==== broken: %s\n", fault.c_str());
  for (const std::string& line : lines) {
    std::fprintf(stderr, "==== line: \"%s\"\n", escaped(line).c_str());
  }
  std::abort();
}

}  // namespace fuzzing
