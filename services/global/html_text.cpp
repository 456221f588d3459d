#include "services/global/html_text.h"

#include <QString>
#include <QTextDocumentFragment>

#include <array>
#include <cstddef>

namespace global {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Elements that never hold content, so never nest.
bool isVoidElement(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kVoid = {
      "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr"};
  for (std::string_view v : kVoid)
    if (v == name) return true;
  return false;
}

// The end of the tag that opens at `start` (one past its ">"), quoted attribute values
// skipped; npos when it never closes.
std::size_t tagEnd(std::string_view html, std::size_t start) {
  char quote = 0;
  for (std::size_t i = start + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The fragment with the tags beyond kMaxHtmlDepth removed; the fragment itself when
// it nests no deeper (the common case, which costs one scan).
std::string_view boundedNesting(std::string_view html, std::string& storage) {
  int depth = 0;
  bool dropping = false;
  std::size_t copied = 0;  // html[0, copied) is in storage when dropping
  for (std::size_t i = html.find('<'); i != std::string_view::npos && i < html.size(); i = html.find('<', i)) {
    if (html.substr(i, 4) == "<!--") {
      const std::size_t close = html.find("-->", i + 4);
      if (close == std::string_view::npos) break;
      i = close + 3;
      continue;
    }
    const bool endTag = i + 1 < html.size() && html[i + 1] == '/';
    const std::size_t nameStart = i + (endTag ? 2 : 1);
    if (nameStart >= html.size() || !isAsciiLetter(html[nameStart])) {
      ++i;  // a "<" that opens no element is text
      continue;
    }
    const std::size_t end = tagEnd(html, i);
    if (end == std::string_view::npos) break;
    std::string name;
    for (std::size_t k = nameStart; k < end && (isAsciiLetter(html[k]) || (html[k] >= '0' && html[k] <= '9')); ++k)
      name.push_back(asciiLower(html[k]));
    const bool selfClosing = html[end - 2] == '/';
    bool drop = false;
    if (endTag) {
      drop = depth > kMaxHtmlDepth;
      if (depth > 0 && !isVoidElement(name)) --depth;
    } else if (!selfClosing && !isVoidElement(name)) {
      drop = ++depth > kMaxHtmlDepth;
    }
    if (drop) {
      if (!dropping) storage.reserve(html.size());
      dropping = true;
      storage.append(html.substr(copied, i - copied));
      copied = end;
    }
    i = end;
  }
  if (!dropping) return html;
  storage.append(html.substr(copied));
  return storage;
}

// The text of a fragment that is one paragraph of plain ASCII words, "<p>words</p>" or
// the words alone, which the HTML reader would give back unchanged: no markup or entity, no
// control character, no space it would fold (leading, trailing or doubled). A chat list's
// previews are mostly such; they skip the document. False for every other fragment.
bool plainParagraph(std::string_view html, std::string_view& text) {
  constexpr std::string_view kOpen = "<p>", kClose = "</p>";
  if (html.size() >= kOpen.size() + kClose.size() && html.substr(0, kOpen.size()) == kOpen &&
      html.substr(html.size() - kClose.size()) == kClose)
    html = html.substr(kOpen.size(), html.size() - kOpen.size() - kClose.size());
  if (html.empty() || html.front() == ' ' || html.back() == ' ') return false;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const auto c = static_cast<unsigned char>(html[i]);
    if (c < 0x20 || c >= 0x7f || c == '<' || c == '>' || c == '&') return false;
    if (c == ' ' && html[i + 1] == ' ') return false;
  }
  text = html;
  return true;
}

}  // namespace

std::string htmlWithBoundedNesting(std::string_view html) {
  std::string storage;
  return std::string(boundedNesting(html, storage));
}

std::string htmlToPlainText(std::string_view html) {
  if (html.empty()) return {};
  if (std::string_view text; plainParagraph(html, text)) return std::string(text);
  std::string storage;
  const std::string_view bounded = boundedNesting(html, storage);
  const QString text = QString::fromUtf8(bounded.data(), static_cast<qsizetype>(bounded.size()));
  return QTextDocumentFragment::fromHtml(text).toPlainText().toStdString();
}

}  // namespace global
