// The rules that hold for the sheet made from any file of equations: UTF-8 without control
// characters; every "<" a tag of the sheet's templates and every "&" one of their
// entities, so that the teacher's text is escaped wherever it stands; the tags balanced
// as the templates open them, and nothing inside the elements that hold text alone.
// Returns the first broken rule, or "" when all hold.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screen/text.h"

namespace fuzzing {

// The elements the sheet's templates open, the one they never close, and those that hold
// text alone.
inline constexpr std::array<std::string_view, 15> kSheetElements = {
    "html", "head", "meta", "title", "style", "body",   "section", "header",
    "h1",   "h2",   "p",    "span",  "div",   "footer", "i"};
inline constexpr std::string_view kVoidElement = "meta";
inline constexpr std::array<std::string_view, 5> kTextOnly = {"title", "h1", "h2", "span", "i"};
inline constexpr std::array<std::string_view, 4> kEntities = {"&amp;", "&lt;", "&gt;", "&quot;"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

inline std::string entityFault(std::string_view html, size_t at) {
  for (const std::string_view entity : kEntities) {
    if (html.substr(at, entity.size()) == entity) return "";
  }
  return "an & that starts no entity at byte " + std::to_string(at) + ": " +
         std::string(html.substr(at, 24));
}

// One tag from `at` (a "<"): its name, whether it closes, and the byte after it; the
// attributes as name="value", the values free of "<" and "\"" and their "&" entities.
struct Tag {
  std::string name;
  bool closes = false;
  size_t end = 0;
  std::string fault;
};

inline Tag readTag(std::string_view html, size_t at) {
  Tag tag;
  size_t i = at + 1;
  if (i < html.size() && html[i] == '/') {
    tag.closes = true;
    ++i;
  }
  const auto lower = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); };
  while (i < html.size() && lower(html[i])) tag.name += html[i++];
  if (!among(kSheetElements, tag.name)) {
    tag.fault = "a < that starts no tag of the sheet at byte " + std::to_string(at) + ": " +
                std::string(html.substr(at, 24));
    return tag;
  }
  while (i < html.size() && html[i] == ' ' && !tag.closes) {
    size_t name = ++i;
    while (i < html.size() && (lower(html[i]) || html[i] == '-')) ++i;
    if (i == name || html.substr(i, 2) != "=\"") break;
    for (i += 2; i < html.size() && html[i] != '"'; ++i) {
      if (html[i] == '<') break;
      if (html[i] == '&' && !(tag.fault = entityFault(html, i)).empty()) return tag;
    }
    if (i == html.size() || html[i] != '"') break;
    ++i;
  }
  if (i == html.size() || html[i] != '>') {
    tag.fault =
        "a malformed tag at byte " + std::to_string(at) + ": " + std::string(html.substr(at, 24));
  }
  tag.end = i + 1;
  return tag;
}

// The first byte of `text` that is not UTF-8 or is a control or hidden character ("\n"
// allowed where `lines`); "" when there is none.
inline std::string textFault(std::string_view text, bool lines) {
  for (size_t i = 0; i < text.size();) {
    const screen::Decoded d = screen::decodeAt(text, i);
    if (d.code == screen::kInvalidByte) return "not UTF-8 at byte " + std::to_string(i);
    if ((d.code < 0x20 && !(lines && d.code == '\n')) || d.code == 0x7F ||
        screen::isHiddenCharacter(d.code)) {
      return "the control or hidden character " + screen::visibleText(d.code) + " at byte " +
             std::to_string(i);
    }
    i += d.length;
  }
  return "";
}

inline std::string sheetFault(std::string_view html) {
  if (std::string fault = textFault(html, true); !fault.empty()) return fault;
  constexpr std::string_view kDoctype = "<!DOCTYPE html>\n";
  if (!html.starts_with(kDoctype)) return "no doctype";
  std::vector<std::string> open;
  for (size_t i = kDoctype.size(); i < html.size();) {
    if (html[i] == '&') {
      if (std::string fault = entityFault(html, i); !fault.empty()) return fault;
      ++i;
      continue;
    }
    if (html[i] != '<') {
      ++i;
      continue;
    }
    const Tag tag = readTag(html, i);
    if (!tag.fault.empty()) return tag.fault;
    i = tag.end;
    if (tag.closes) {
      if (open.empty() || open.back() != tag.name) {
        return "</" + tag.name + "> closes " +
               (open.empty() ? "nothing" : "<" + open.back() + ">") + " at byte " +
               std::to_string(tag.end);
      }
      open.pop_back();
      continue;
    }
    if (!open.empty() && among(kTextOnly, open.back())) {
      return "<" + tag.name + "> inside <" + open.back() + "> at byte " + std::to_string(tag.end);
    }
    if (tag.name == kVoidElement) continue;
    open.push_back(tag.name);
    // The style sheet is the templates' own text, read to its end tag.
    if (tag.name == "style") {
      i = html.find("</style>", i);
      if (i == std::string_view::npos) return "the style not closed";
    }
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return "";
}

// How many times `piece` stands in `text`.
inline size_t occurrences(std::string_view text, std::string_view piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace fuzzing
