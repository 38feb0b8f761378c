// libFuzzer target: one typed line through a fresh tutor on the in-memory console, then
// the same line through the parser and the steps directly, checking line_checks.h.
// Built twice: as typed bytes (the line is the input up to its first line end), and with
// ICHIJI_FUZZ_GRAMMAR, where the input drives a small grammar of equations so that most
// lines get past the parser and into the steps.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "equation_grammar.h"
#include "fuzz_report.h"
#include "line_checks.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "terminal/stream_reader.h"
#include "tutor/tutor.h"

namespace {

// The rows of the session being checked, shown with a broken rule.
const std::vector<screen::Row>* sessionRows = nullptr;

void fail(const std::string& line, const std::string& fault) {
  fuzzing::reportFault(sessionRows, fault, {line});
}

void checkLine(const std::string& typed) {
  fuzzing::printLines({typed});
  std::istringstream in(fuzzing::typedInput(typed));
  // A byte-order mark that starts the input is not part of the line; a line of nothing
  // else is passed over.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  const std::string line = typed.starts_with(kMark) ? typed.substr(kMark.size()) : typed;
  if (line.empty() && !typed.empty()) return;
  terminal::StreamReader reader(in);
  screen::MemoryWriter writer;
  screen::Console screen(writer, reader);
  sessionRows = &writer.rows;
  try {
    if (tutor::runTutor(screen) != 0) fail(line, "runTutor returned a failure");
  } catch (const std::exception& e) {
    fail(line, std::string("exception escaped runTutor: ") + e.what());
  } catch (...) {
    fail(line, "exception escaped runTutor");
  }
  bool shown = false;
  const fuzzing::PreparedLine prepared = fuzzing::prepareLine(line);
  std::string fault = fuzzing::sessionFault(prepared, writer.rows, screen.colour(), shown);
  if (!fault.empty()) fail(line, fault);
  if (prepared.passedOver) {
    sessionRows = nullptr;
    return;
  }

  std::istringstream none;
  terminal::StreamReader directReader(none);
  screen::MemoryWriter directWriter;
  screen::Console direct(directWriter, directReader);
  bool parsed = false;
  fault = fuzzing::pipelineFault(direct, prepared.parsed, parsed);
  if (!fault.empty()) fail(line, fault);
  if (parsed != shown) fail(line, "the parser's verdict differs from the screen");
  sessionRows = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
#ifdef ICHIJI_FUZZ_GRAMMAR
  FuzzedDataProvider in(data, size);
  checkLine(fuzzing::EquationGrammar(in).equation());
#else
  checkLine(fuzzing::typedLine(std::string_view(reinterpret_cast<const char*>(data), size)));
#endif
  return 0;
}
