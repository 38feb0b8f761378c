// A teacher's own equations for a sheet, read as the tutor reads them and checked first:
// a sheet with a line the tutor refuses is not one to hand out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/line_reader.h"
#include "sheet/sheet.h"

namespace app {

// The lines of a teacher's files as the tutor reads them.
struct OwnEquations {
  std::vector<std::string> equations;  // every line read as an equation, in file order
  // For each error line the tutor writes about a line (refusing it, or ending its solution
  // with "error 桁数が多すぎます"), in file order, the line's place and the error:
  // "bad.txt:2: error 文字「h」がある".
  std::vector<std::string> refusals;
};

// Reads every line of `lines` (blank lines included, so that the count holds) as the tutor
// reads an equation. `inputName` gives the name of the input the last line came from;
// each input's first line is marked screen::TypedLine::startsInput.
OwnEquations readOwnEquations(screen::LineReader& lines,
                              const std::function<std::string()>& inputName);

// The sheet of `own` as `options` ask for it (its `own` replaced), the text form when
// `textFormat`; nothing when a line was refused or none was read.
std::optional<std::string> ownSheet(const OwnEquations& own, sheet::SheetOptions options,
                                    bool textFormat);

}  // namespace app
