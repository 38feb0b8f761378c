// The reading of a teacher's lines through a console, as the tutor reads them, with what
// the tutor writes about a line (the answer to an over-long one) kept at that line's place.
#include "app/own_sheet.h"

#include <string_view>
#include <utility>

#include "screen/cell_text.h"
#include "screen/console.h"
#include "screen/row.h"
#include "screen/row_writer.h"
#include "tutor/typed_line.h"

namespace app {

namespace {

// The lines of `lines`, each known by its place ("bad.txt:2"). The tutor's echo of a line
// is not written (nobody sees it): every row that reaches `written` is one of its error
// lines about the last line read.
class PlacedLines : public screen::LineReader {
 public:
  PlacedLines(screen::LineReader& lines, const std::function<std::string()>& inputName,
              screen::MemoryWriter& written, std::vector<std::string>& refusals)
      : lines_(lines), inputName_(inputName), written_(written), refusals_(refusals) {}

  std::optional<screen::TypedLine> readLine(screen::RowWriter& writer,
                                            const screen::Row& promptRow) override {
    keepWritten();
    std::optional<screen::TypedLine> line = lines_.readLine(writer, promptRow);
    if (line) {
      number_ = line->startsInput ? 1 : number_ + 1;
      place_ = inputName_() + ":" + std::to_string(number_);
    }
    return line;
  }
  bool ready() const override { return lines_.ready(); }
  bool echoes() const override { return true; }

  // Keeps `error`, one of the tutor's error lines, at the place of the last line read.
  void refuse(std::string_view error) { refusals_.push_back(place_ + ": " + std::string(error)); }

 private:
  void keepWritten() {
    for (const screen::Row& row : written_.rows) {
      if (row.visibleWidth() > 0) refuse(screen::plainText(row));
    }
    written_.rows.clear();
  }

  screen::LineReader& lines_;
  const std::function<std::string()>& inputName_;
  screen::MemoryWriter& written_;
  std::vector<std::string>& refusals_;
  std::string place_;
  int number_ = 0;
};

}  // namespace

OwnEquations readOwnEquations(screen::LineReader& lines,
                              const std::function<std::string()>& inputName) {
  OwnEquations own;
  screen::MemoryWriter written;
  PlacedLines placed(lines, inputName, written, own.refusals);
  screen::Console console(written, placed);
  using screen::operator""_cells;
  while (std::optional<std::string> line = tutor::readEquationLine(console, ""_cells)) {
    if (line->empty()) continue;
    for (const std::string& error : sheet::refusal(*line)) placed.refuse(error);
    own.equations.push_back(std::move(*line));
  }
  return own;
}

std::optional<std::string> ownSheet(const OwnEquations& own, sheet::SheetOptions options,
                                    bool textFormat) {
  if (!own.refusals.empty() || own.equations.empty()) return std::nullopt;
  options.own = own.equations;
  return textFormat ? sheet::sheetText(options) : sheet::sheetHtml(options);
}

}  // namespace app
