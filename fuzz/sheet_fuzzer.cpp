// libFuzzer target: a teacher's file of equations made into a sheet, with the worked
// solutions and as the answer key. The input drives the file's lines: equations of the
// grammar, the same with HTML's special characters and tags put in, and raw bytes; the
// lines are read as the console host reads a file, and sheet_checks.h checks the HTML.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "equation_grammar.h"
#include "fuzz_report.h"
#include "screen/console.h"
#include "screen/row_writer.h"
#include "sheet/sheet.h"
#include "sheet_checks.h"
#include "terminal/stream_reader.h"
#include "tutor/typed_line.h"

namespace {

using screen::operator""_cells;

// The equations of a file's bytes, as the tutor reads them: empty lines left out.
std::vector<std::string> ownEquations(const std::string& bytes) {
  std::istringstream in(bytes);
  terminal::StreamReader reader(in);
  screen::MemoryWriter discarded;
  screen::Console console(discarded, reader);
  std::vector<std::string> lines;
  while (std::optional<std::string> line = tutor::readEquationLine(console, ""_cells)) {
    if (!line->empty()) lines.push_back(std::move(*line));
    discarded.rows.clear();
  }
  return lines;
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

void checkSheet(const std::string& file, bool answersOnly) {
  const std::vector<std::string> input{file};
  fuzzing::printLines(input);
  sheet::SheetOptions options;
  options.answersOnly = answersOnly;
  options.own = ownEquations(file);
  if (options.own.empty()) return;
  std::string html;
  try {
    html = sheet::sheetHtml(options);
  } catch (const std::exception& e) {
    fuzzing::reportFault(nullptr, std::string("exception escaped sheetHtml: ") + e.what(), input);
    return;
  }
  std::string fault = fuzzing::sheetFault(html);
  const size_t problems = options.own.size();
  if (fault.empty() &&
      fuzzing::occurrences(html, "<span class=\"eq\">") != problems * (answersOnly ? 2 : 1)) {
    fault = "not one problem for each equation";
  }
  const size_t solutions = answersOnly ? fuzzing::occurrences(html, "<div class=\"key\">") +
                                             fuzzing::occurrences(html, "<div class=\"key full\">")
                                       : fuzzing::occurrences(html, "<div class=\"solution\">");
  if (fault.empty() && solutions != problems) {
    fault = "not one solution for each equation";
  }
  if (!fault.empty()) fuzzing::reportFault(nullptr, fault, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool answersOnly = in.ConsumeBool();
  checkSheet(fileOf(in), answersOnly);
  return 0;
}
