// The class table counted from the records, and written as text or as CSV.
#include "record/class_table.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

#include "practice/mistakes.h"
#include "screen/text.h"

namespace record {

namespace {

using practice::Ending;

// Turns gathered records into sorted rows of counts. ClassBuilder::add keeps a record unless its
// id has come before, and table() works the result out anew from what was kept, so it may be
// called between additions. It settles the list of kinds first, since counts are matched to kinds
// by position; count then fills the students' rows, addTo sums them, and orderKinds moves names
// and counts together.
void count(const Equation& e, StudentRow& row, const std::vector<std::string>& kinds) {
  bool clean = true;
  for (const Work& w : e.work) {
    if (w.kind == Work::Kind::kHint) ++row.hints;
    if (w.kind == Work::Kind::kHint || w.kind == Work::Kind::kRefused) clean = false;
    if (w.kind != Work::Kind::kRefused) continue;
    const auto at = std::find(kinds.begin(), kinds.end(), w.mistake);
    if (w.mistake.empty() || at == kinds.end()) {
      ++row.otherMistakes;
    } else {
      ++row.kinds[at - kinds.begin()];
    }
  }
  const bool answered = e.ending == Ending::kRight || e.ending == Ending::kNoSolution ||
                        e.ending == Ending::kEverySolution;
  if (answered || e.ending == Ending::kUnreduced) ++row.solved;
  if (answered && clean) ++row.firstTime;
  if (e.ending == Ending::kSolutionShown) ++row.shown;
  row.seconds += e.seconds;
}

void addTo(StudentRow& sum, const StudentRow& row) {
  sum.solved += row.solved;
  sum.firstTime += row.firstTime;
  sum.hints += row.hints;
  sum.shown += row.shown;
  sum.seconds += row.seconds;
  sum.otherMistakes += row.otherMistakes;
  // Walks the sum's length, so row.kinds must be at least as long; table() sizes both from
  // t.kinds.
  for (size_t k = 0; k < sum.kinds.size(); ++k) sum.kinds[k] += row.kinds[k];
}

// The kinds: the table's, then the others the records name in the order they come.
std::vector<std::string> allKinds(const std::vector<Record>& records) {
  std::vector<std::string> kinds;
  for (const practice::MistakeKind& k : practice::kMistakeTable) kinds.emplace_back(k.name);
  for (const Record& r : records) {
    for (const Equation& e : r.equations) {
      for (const Work& w : e.work) {
        if (w.kind == Work::Kind::kRefused && !w.mistake.empty() &&
            std::find(kinds.begin(), kinds.end(), w.mistake) == kinds.end()) {
          kinds.push_back(w.mistake);
        }
      }
    }
  }
  return kinds;
}

// The kinds' columns reordered by the class's totals, largest first (ties in table order).
void orderKinds(ClassTable& t) {
  // Class totals of 2, 5, 5 give the order 1, 2, 0. The sort compares the totals, so they are
  // reordered only after it.
  std::vector<size_t> order(t.kinds.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return t.totals.kinds[a] > t.totals.kinds[b]; });
  const auto reorder = [&order](auto& v) {
    // Reads from a copy, because v[i] may be overwritten before a later place needs it.
    auto copy = v;
    for (size_t i = 0; i < order.size(); ++i) v[i] = copy[order[i]];
  };
  reorder(t.kinds);
  reorder(t.totals.kinds);
  for (StudentRow& row : t.rows) reorder(row.kinds);
}

}  // namespace

bool ClassBuilder::add(const ReadRecord& read) {
  if (!ids_.insert(read.id).second) return false;
  records_.push_back(read.record);
  return true;
}

ClassTable ClassBuilder::table() const {
  ClassTable t;
  t.kinds = allKinds(records_);
  std::map<std::tuple<bool, int64_t, std::string>, StudentRow> students;
  for (const Record& r : records_) {
    // The key sorts false before true: number 3 gives (false, 3, name), no number gives (true, 0,
    // name). A student numbered 0 thus stays apart from one without a number.
    StudentRow& row = students[{!r.number, r.number.value_or(0), r.name}];
    row.number = r.number;
    row.name = r.name;
    // Does nothing for a student's second record, so the counts so far stay.
    row.kinds.resize(t.kinds.size());
    for (const Equation& e : r.equations) count(e, row, t.kinds);
  }
  t.totals.kinds.resize(t.kinds.size());
  for (auto& [key, row] : students) {
    addTo(t.totals, row);
    t.rows.push_back(std::move(row));
  }
  orderKinds(t);
  return t;
}

std::string shown(std::string_view text) {
  std::string out;
  // Moves on by the decoded length, which must be at least 1 for the loop to end.
  for (size_t at = 0; at < text.size();) {
    const screen::Decoded d = screen::decodeAt(text, at);
    if (screen::isShownAsItself(d.code)) {
      out.append(text.substr(at, d.length));
    } else {
      out += screen::visibleText(d.code);
    }
    at += d.length;
  }
  return out;
}

}  // namespace record
