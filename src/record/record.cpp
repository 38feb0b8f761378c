// The practice record's JSON: written from a Record and read back into one, field by field,
// through nlohmann's JSON library; the id a hash of the record's own compact JSON.
#include "record/record.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace record {

namespace {

using json = nlohmann::ordered_json;
using Kind = Work::Kind;

// Converts a Record to JSON and back, with an id that ties the two together. Writing goes through
// content(), which fixes the keys and their order; the id is hashed from that and stored last.
// Reading checks size, JSON and format, then takes the fields one by one, where the first bad one
// throws Broken. Finally the id is worked out again from the Record just read and compared, so a
// field must be both written by content() and read by readFields to survive the trip.
constexpr std::string_view kFormatFamily = "ichiji-practice/";

// The kind is not written as such: readWork tells it from the keys, "hint", "giveUp" or "step",
// and takes an entry with none of them as refused. A new kind needs a key of its own, tested
// there.
json workJson(const Work& w) {
  switch (w.kind) {
    case Kind::kAccepted:
      return {{"line", w.line}, {"step", w.step}};
    case Kind::kRefused:
      return {{"line", w.line},
              {"mistake", w.mistake.empty() ? json(nullptr) : json(w.mistake)},
              {"message", w.message}};
    case Kind::kHint:
      return {{"hint", w.hint}};
    case Kind::kGiveUp:
      break;
  }
  return {{"giveUp", true}};
}

json equationJson(const Equation& e) {
  json work = json::array();
  for (const Work& w : e.work) work.push_back(workJson(w));
  json out = {{"equation", e.equation},
              {"work", std::move(work)},
              {"end", practice::endingName(e.ending)},
              {"seconds", e.seconds}};
  // Left out when absent, unlike the student's number, which is written as null.
  if (e.sheetNumber) out["sheetNumber"] = *e.sheetNumber;
  return out;
}

// Everything the record holds but its id.
json content(const Record& r) {
  // The keys keep the order given here, as json is ordered_json, and the hash covers that order.
  // Renaming, adding or moving a key changes the ids, so records written earlier would no longer
  // match theirs.
  json equations = json::array();
  for (const Equation& e : r.equations) equations.push_back(equationJson(e));
  json out = {{"format", kFormat},
              {"id", ""},
              {"ichiji", r.ichiji},
              {"name", r.name},
              {"number", r.number ? json(*r.number) : json(nullptr)},
              {"started", r.started},
              {"mode", r.mode},
              {"level", r.level},
              {"seed", r.seed},
              {"generator", r.generator},
              {"equations", std::move(equations)}};
  if (r.sheet) {
    out["sheet"] = {{"level", r.sheet->level},
                    {"count", r.sheet->count},
                    {"seed", r.sheet->seed},
                    {"generator", r.sheet->generator},
                    {"version", r.sheet->version}};
  }
  return out;
}

// Bytes that are not UTF-8 (a name given so) are written as U+FFFD.
std::string dumped(const json& j, int indent) {
  // With the library's default handler such bytes would throw. The id is hashed from the replaced
  // text too, so a record read back with U+FFFD in it gives the same id.
  return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string idOf(const json& contentJson) {
  // FNV-1a, 64 bits, over the compact JSON: keys in order, nothing but the content.
  uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char byte : dumped(contentJson, -1)) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  // 16 hex digits, padded with zeros on the left, and the ending null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// A field that is missing or of the wrong kind: the record is broken.
struct Broken {
  // The key's name alone, without its place in the record; readRecord puts it into the refusal.
  std::string field;
};

// The check comes before at(), so a missing key ends as Broken and not as an exception of the
// library, which readRecord does not catch. The reference points into `object` and lives no longer
// than it.
const json& field(const json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw Broken{name};
  return object.at(name);
}

std::string text(const json& object, const char* name) {
  const json& value = field(object, name);
  if (!value.is_string()) throw Broken{name};
  return value.get<std::string>();
}

int64_t whole(const json& object, const char* name, int64_t lo, int64_t hi) {
  const json& value = field(object, name);
  // A number written as 3.0 is a float to the library and is refused.
  if (!value.is_number_integer()) throw Broken{name};
  const int64_t n = value.get<int64_t>();
  // Also catches unsigned values too large for int64_t: 2^64 - 1 turns into -1, below the callers'
  // lowest bound. The upper bounds of the fields kept as int make the callers' casts lossless.
  if (n < lo || n > hi) throw Broken{name};
  return n;
}

// 2^53, or 9007199254740992: up to here a double holds each whole number exactly, so a JSON reader
// built on doubles keeps the value.
constexpr int64_t kMaxWhole = int64_t{1} << 53;

Work readWork(const json& j) {
  Work w;
  if (j.is_object() && j.contains("hint")) {
    w.kind = Kind::kHint;
    w.hint = static_cast<int>(whole(j, "hint", 1, 3));
  } else if (j.is_object() && j.contains("giveUp")) {
    // The writer gives true and nothing else, so false or 1 is broken.
    if (field(j, "giveUp") != json(true)) throw Broken{"giveUp"};
    w.kind = Kind::kGiveUp;
  } else if (j.is_object() && j.contains("step")) {
    w.line = text(j, "line");
    w.step = text(j, "step");
  } else {
    // Anything that is not an object also lands here, and fails on its missing "line".
    w.kind = Kind::kRefused;
    w.line = text(j, "line");
    w.message = text(j, "message");
    if (!field(j, "mistake").is_null()) w.mistake = text(j, "mistake");
    // An unexplained line is written as null. An empty string in its place would be written back
    // as null and hash differently, so it is refused here by name.
    if (w.mistake.empty() && !field(j, "mistake").is_null()) throw Broken{"mistake"};
  }
  return w;
}

practice::Ending readEnding(const json& j) {
  const std::string name = text(j, "end");
  for (size_t i = 0; i < practice::kEndingNames.size(); ++i) {
    // The place in kEndingNames is taken as the enum's value: the name at index 2 becomes the
    // Ending of value 2. The two must stay in the same order.
    if (practice::kEndingNames[i] == name) return static_cast<practice::Ending>(i);
  }
  throw Broken{"end"};
}

Equation readEquation(const json& j) {
  Equation e;
  e.equation = text(j, "equation");
  const json& work = field(j, "work");
  if (!work.is_array()) throw Broken{"work"};
  for (const json& w : work) e.work.push_back(readWork(w));
  e.ending = readEnding(j);
  e.seconds = whole(j, "seconds", 0, kMaxWhole);
  if (j.contains("sheetNumber")) {
    e.sheetNumber = static_cast<int>(whole(j, "sheetNumber", 1, 1000));
  }
  return e;
}

SheetOrigin readSheet(const json& j) {
  // The fields are read in the order written, so the first bad one is the one reported.
  return {.level = static_cast<int>(whole(j, "level", 0, 1000)),
          .count = static_cast<int>(whole(j, "count", 0, 100000)),
          .seed = whole(j, "seed", 0, kMaxWhole),
          .generator = static_cast<int>(whole(j, "generator", 0, 1000000)),
          .version = text(j, "version")};
}

// Reads what content() writes, except the format and the id, which readRecord handles itself.
Record readFields(const json& j) {
  Record r;
  r.ichiji = text(j, "ichiji");
  r.name = text(j, "name");
  if (!field(j, "number").is_null()) r.number = whole(j, "number", 0, kMaxWhole);
  r.started = text(j, "started");
  r.mode = text(j, "mode");
  r.level = static_cast<int>(whole(j, "level", 0, 1000));
  r.seed = whole(j, "seed", 0, kMaxWhole);
  r.generator = static_cast<int>(whole(j, "generator", 0, 1000000));
  if (j.contains("sheet")) r.sheet = readSheet(field(j, "sheet"));
  const json& equations = field(j, "equations");
  if (!equations.is_array()) throw Broken{"equations"};
  for (const json& e : equations) r.equations.push_back(readEquation(e));
  return r;
}

const Refusal kNotARecord = {"not a practice record", "練習の記録ではありません"};

}  // namespace

std::string recordId(const Record& record) { return idOf(content(record)); }

std::string writeRecord(const Record& record) {
  json out = content(record);
  // Set after hashing, since the id cannot be part of its own hash. The key already exists, so it
  // keeps its place in the file.
  out["id"] = idOf(out);
  return dumped(out, 1) + "\n";
}

std::variant<ReadRecord, Refusal> readRecord(std::string_view input) {
  if (input.size() > kMaxRecordBytes) {
    return Refusal{"larger than 1 MB", "1 MB をこえているので読みません"};
  }
  // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
  const json j = json::parse(input, nullptr, false);
  if (j.is_discarded()) {
    // Cut short or damaged, when it starts as a record does.
    if (input.find(kFormatFamily) == std::string_view::npos) return kNotARecord;
    return Refusal{"a practice record cut short or damaged (not whole JSON)",
                   "練習の記録がとちゅうで切れているか、こわれています"};
  }
  if (!j.is_object() || !j.contains("format") || !j.at("format").is_string()) return kNotARecord;
  const std::string format = j.at("format").get<std::string>();
  if (format != kFormat) {
    // "ichiji-practice/2" is reported as another format, while a name outside the family is no
    // practice record.
    if (!format.starts_with(kFormatFamily)) return kNotARecord;
    return Refusal{"a practice record of another format (" + format + ")",
                   "ほかの形式の練習の記録です（" + format + "）"};
  }
  ReadRecord read;
  try {
    read.record = readFields(j);
    read.id = text(j, "id");
  } catch (const Broken& broken) {
    return Refusal{"a damaged practice record (" + broken.field + ")",
                   "練習の記録がこわれています（" + broken.field + "）"};
  }
  // Hashed from the fields and not from the input's bytes, so other spacing or indentation does
  // not matter.
  if (read.id != recordId(read.record)) {
    return Refusal{"a practice record whose id does not match what it holds (changed by hand?)",
                   "記録の id が中身と合いません（書きかえられています）"};
  }
  return read;
}

}  // namespace record
