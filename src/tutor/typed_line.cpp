// The checks on a typed line that come before the parser.
#include "tutor/typed_line.h"

namespace tutor {

using screen::operator""_cells;

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::optional<std::string> readEquationLine(screen::Console& c, const screen::CellRun& prompt) {
  for (;;) {
    std::optional<screen::TypedLine> typed = c.promptLine(prompt);
    if (!typed) return std::nullopt;
    std::string& text = typed->text;
    const bool mark = typed->startsInput && text.starts_with(kByteOrderMark);
    if (mark) text.erase(0, kByteOrderMark.size());
    c.echoLine(text);
    if (typed->cut || text.size() > screen::kMaxLineBytes) {
      c.setColour(screen::NORMAL_COLOUR);
      c.write("error 式が長すぎます"_cells);
      c.endLine();
      continue;
    }
    if (mark && text.empty()) continue;
    return std::move(text);
  }
}

}  // namespace tutor
