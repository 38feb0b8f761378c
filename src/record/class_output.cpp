// The class table written out: as text in 80 columns for the terminal, and as CSV.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "record/class_table.h"
#include "screen/text.h"

namespace record {

namespace {

constexpr int kColumns = 80;
constexpr std::string_view kOther = "その他";
constexpr std::string_view kTotal = "合計";

// A column of the text: its heading on two rows, its width, and whether its cells are
// numbers (right-aligned).
struct Column {
  std::string top, bottom;
  int width;
  bool number = true;
};

// The fixed columns as the text heads them, each CSV heading split over two rows.
const Column kFixed[] = {{"", "番号", 4},        {"", "名前", 12, false}, {"解いた", "式", 6},
                         {"1回目で", "正解", 7}, {"", "ヒント", 6},       {"解き方を", "表示", 8},
                         {"時間", "（分）", 6}};
// The CSV's headings of the fixed columns.
constexpr std::string_view kHeads[] = {"番号",   "名前",         "解いた式",  "1回目で正解",
                                       "ヒント", "解き方を表示", "時間（分）"};

std::string minutes(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds) / 60.0);
  return text;
}

// `text` shown, cut to `width` columns with "…" at the end when it is wider.
std::string fitted(std::string_view text, int width) {
  const std::string all = shown(text);
  if (screen::textWidth(all) <= width) return all;
  std::string out;
  int used = 0;
  for (size_t at = 0; at < all.size();) {
    const screen::Decoded d = screen::decodeAt(all, at);
    const int w = screen::charWidth(d.code);
    if (used + w > width - 1) break;
    out.append(all, at, d.length);
    used += w;
    at += d.length;
  }
  out += "…";
  return out;
}

void cell(std::string& line, const Column& column, const std::string& text) {
  const int pad = std::max(0, column.width - screen::textWidth(text));
  if (!line.empty()) line += ' ';
  if (column.number) line.append(static_cast<size_t>(pad), ' ');
  line += text;
  if (!column.number) line.append(static_cast<size_t>(pad), ' ');
}

// A kind's column: a name wider than 6 columns split in two after its first half.
Column kindColumn(const std::string& name) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < name.size(); at += screen::decodeAt(name, at).length) {
    starts.push_back(at);
  }
  const std::string whole = shown(name);
  if (screen::textWidth(whole) <= 6) return {"", whole, std::max(4, screen::textWidth(whole))};
  const size_t cut = starts[(starts.size() + 1) / 2];
  Column c{shown(name.substr(0, cut)), shown(name.substr(cut)), 4};
  c.width = std::max({4, screen::textWidth(c.top), screen::textWidth(c.bottom)});
  return c;
}

// The cells of a row (the totals when `totals`), kinds beyond `shownKinds` summed.
std::vector<std::string> cells(const StudentRow& r, size_t shownKinds, bool totals) {
  std::vector<std::string> out = {r.number ? std::to_string(*r.number) : "",
                                  totals ? std::string(kTotal) : fitted(r.name, 12),
                                  std::to_string(r.solved),
                                  std::to_string(r.firstTime),
                                  std::to_string(r.hints),
                                  std::to_string(r.shown),
                                  minutes(r.seconds)};
  int rest = r.otherMistakes;
  for (size_t k = 0; k < r.kinds.size(); ++k) {
    if (k < shownKinds) {
      out.push_back(std::to_string(r.kinds[k]));
    } else {
      rest += r.kinds[k];
    }
  }
  out.push_back(std::to_string(rest));
  return out;
}

// Appends the CSV's text cell: quoted, quotes doubled, a formula's first character
// disarmed.
void appendCsvText(std::string& out, std::string_view text) {
  out += '"';
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    out += '\'';
  }
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

void appendCsvNumber(std::string& out, std::string_view number) {
  out += ',';
  out += number;
}

}  // namespace

std::string classText(const ClassTable& t) {
  std::vector<Column> columns(std::begin(kFixed), std::end(kFixed));
  int used = -1;
  for (const Column& c : columns) used += 1 + c.width;
  const Column other{"", std::string(kOther), 6};
  used += 1 + other.width;
  size_t shownKinds = 0;
  for (; shownKinds < t.kinds.size() && t.totals.kinds[shownKinds] > 0; ++shownKinds) {
    const Column c = kindColumn(t.kinds[shownKinds]);
    if (used + 1 + c.width > kColumns) break;
    used += 1 + c.width;
    columns.push_back(c);
  }
  columns.push_back(other);
  std::string top, bottom;
  for (const Column& c : columns) {
    cell(top, {.top = "", .bottom = "", .width = c.width, .number = c.number}, c.top);
    cell(bottom, c, c.bottom);
  }
  std::string out;
  const auto addLine = [&out](std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  };
  addLine(top);
  addLine(bottom);
  const auto addRow = [&](const StudentRow& r, bool totals) {
    const std::vector<std::string> texts = cells(r, shownKinds, totals);
    std::string line;
    for (size_t i = 0; i < columns.size(); ++i) cell(line, columns[i], texts[i]);
    addLine(line);
  };
  for (const StudentRow& r : t.rows) addRow(r, false);
  addRow(t.totals, true);
  return out;
}

std::string classCsv(const ClassTable& t) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::string_view h : kHeads) {
    appendCsvText(out, h);
    out += ',';
  }
  for (const std::string& k : t.kinds) {
    appendCsvText(out, k);
    out += ',';
  }
  appendCsvText(out, kOther);
  out += "\r\n";
  for (const StudentRow& r : t.rows) {
    if (r.number) out += std::to_string(*r.number);
    out += ',';
    appendCsvText(out, r.name);
    for (const int n : {r.solved, r.firstTime, r.hints, r.shown}) {
      appendCsvNumber(out, std::to_string(n));
    }
    appendCsvNumber(out, minutes(r.seconds));
    for (const int n : r.kinds) appendCsvNumber(out, std::to_string(n));
    appendCsvNumber(out, std::to_string(r.otherMistakes));
    out += "\r\n";
  }
  return out;
}

}  // namespace record
