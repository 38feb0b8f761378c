// Number text and the numerator and denominator of stacked fractions.
#include "render/render.h"

#include <string>

namespace render {

std::string numberText(number::Decimal value) { return std::string(NumberText(value).view()); }

void CoefficientText::writeOverAndUnder(screen::Console& c, int end) const {
  const int row = c.cursorRow();
  const int n = top_.size();
  const int d = bottom_.size();
  const int first = end - barWidth();
  // On the window's first row the numerator goes over the bar itself, as a move up from
  // there leaves the cursor on it.
  c.writeAside(first, row - 1, top_.view());
  // A denominator narrower than the numerator ends under the bar's last column.
  c.writeAside(n > d ? first + n - d : first, row + 1, bottom_.view());
}

}  // namespace render
