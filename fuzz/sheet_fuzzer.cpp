// libFuzzer target: a teacher's file of equations made into a sheet, with the worked
// solutions and as the answer key, in HTML or as text, under a teacher's title of raw bytes
// and HTML's special characters. The input drives the title and the file's lines:
// equations of the grammar, the same with HTML's special characters and tags put in, and
// raw bytes; the lines are read and checked as the console host reads a file. A file with
// a line the tutor refuses writes nothing and its complaints hold no control character;
// sheet_checks.h checks the HTML of the others.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/own_sheet.h"
#include "equation_grammar.h"
#include "fuzz_report.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "sheet_checks.h"
#include "steps/steps.h"
#include "terminal/stream_reader.h"
#include "tutor/tutor.h"

namespace {

// Whether the tutor, serving `line` as the solving mode does, writes an error line.
bool tutorRefuses(const std::string& line) {
  screen::MemoryWriter writer;
  screen::NoLines reader;
  screen::Console console(writer, reader);
  tutor::serveEquation(console, line, steps::Multiple::kLeast);
  console.endProgram();
  for (const screen::Row& row : writer.rows) {
    if (screen::plainText(row).starts_with("error ")) return true;
  }
  return false;
}

// An equation with something of HTML's put in at a few places.
std::string withMarkup(FuzzedDataProvider& in, std::string line) {
  static constexpr const char* kPieces[] = {"<",        "&",      ">",       "\"",  "'",
                                            "<i>",      "</div>", "&amp;",   "&lt", "<!--",
                                            "<script>", "&#0;",   "</span>", "x<y", "a&b"};
  const int count = in.ConsumeIntegralInRange<int>(1, 3);
  for (int i = 0; i < count; ++i) {
    const size_t at = in.ConsumeIntegralInRange<size_t>(0, line.size());
    line.insert(at, kPieces[in.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)]);
  }
  return line;
}

std::string fileOf(FuzzedDataProvider& in) {
  std::string file = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? "\xEF\xBB\xBF" : "";
  const int count = in.ConsumeIntegralInRange<int>(1, 6);
  for (int i = 0; i < count; ++i) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
      case 1:
        file += fuzzing::EquationGrammar(in).equation();
        break;
      case 2:
      case 3:
        file += withMarkup(in, fuzzing::EquationGrammar(in).equation());
        break;
      default:
        file += in.ConsumeRandomLengthString(80);
        break;
    }
    file += in.ConsumeIntegralInRange<int>(0, 7) == 0 ? "\r\n" : "\n";
  }
  return file;
}

// The first rule the reading of `file` breaks: a line the tutor refuses with no complaint,
// a complaint that holds a control character, a sheet written in spite of one.
std::string refusalFault(const app::OwnEquations& own, bool written) {
  bool refused = false;
  for (const std::string& line : own.equations) refused = refused || tutorRefuses(line);
  if (refused && own.refusals.empty()) return "a line the tutor refuses reached the sheet";
  for (const std::string& complaint : own.refusals) {
    if (!complaint.starts_with("f.txt:")) return "a complaint without its place: " + complaint;
    if (std::string fault = fuzzing::textFault(complaint, false); !fault.empty()) {
      return "a complaint with " + fault;
    }
  }
  if (!own.refusals.empty() && written) return "a sheet written for a file with a refused line";
  return "";
}

// The first rule the HTML sheet of `problems` equations breaks: each part that `print` names
// has one entry for each equation, and the others none.
std::string htmlFault(const std::string& html, size_t problems, sheet::Print print) {
  const bool all = print == sheet::Print::kAll;
  const bool students = all || print == sheet::Print::kProblems;
  const bool key = all || print == sheet::Print::kKey;
  const bool solutions = all || print == sheet::Print::kSolutions;
  std::string fault = fuzzing::sheetFault(html);
  if (fault.empty() && fuzzing::occurrences(html, "<span class=\"eq\">") !=
                           problems * ((students ? 1 : 0) + (key ? 1 : 0))) {
    fault = "not one problem for each equation";
  }
  const size_t keys = fuzzing::occurrences(html, "<div class=\"key\">") +
                      fuzzing::occurrences(html, "<div class=\"key full\">");
  if (fault.empty() &&
      (keys != (key ? problems : 0) ||
       fuzzing::occurrences(html, "<div class=\"solution\">") != (solutions ? problems : 0))) {
    fault = "not one answer and one solution for each equation";
  }
  return fault;
}

// A title of at most sheet::kMaxTitleCharacters characters, as the command line takes it.
std::string titleOf(FuzzedDataProvider& in) {
  std::string title = in.ConsumeRandomLengthString(40);
  if (in.ConsumeBool()) title = withMarkup(in, title);
  while (sheet::characterCount(title) > sheet::kMaxTitleCharacters) title.pop_back();
  return title;
}

void checkSheet(const std::string& title, const std::string& file, sheet::Print print,
                bool textFormat) {
  const std::vector<std::string> input{title, file};
  fuzzing::printLines(input);
  std::istringstream in(file);
  terminal::StreamReader reader(in);
  const app::OwnEquations own = app::readOwnEquations(reader, [] { return std::string("f.txt"); });
  sheet::SheetOptions options;
  options.print = print;
  options.title = title;
  std::optional<std::string> sheet;
  try {
    sheet = app::ownSheet(own, options, textFormat);
  } catch (const std::exception& e) {
    fuzzing::reportFault(nullptr, std::string("exception escaped the sheet: ") + e.what(), input);
    return;
  }
  std::string fault = refusalFault(own, sheet.has_value());
  if (fault.empty() && sheet) {
    const size_t problems = own.equations.size();
    if (!textFormat) {
      fault = htmlFault(*sheet, problems, print);
    } else if (fuzzing::occurrences(*sheet, "\n") != problems) {
      fault = "not one line for each equation";
    } else {
      fault = fuzzing::textFault(*sheet, true);
    }
  }
  if (!fault.empty()) fuzzing::reportFault(nullptr, fault, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto print = static_cast<sheet::Print>(
      in.ConsumeIntegralInRange<size_t>(0, std::size(sheet::kPrintNames) - 1));
  const bool textFormat = in.ConsumeIntegralInRange<int>(0, 3) == 0;
  const std::string title = titleOf(in);
  checkSheet(title, fileOf(in), print, textFormat);
  return 0;
}
