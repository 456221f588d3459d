/*
 * Copies the text character by character, so input that is already escaped is escaped again:
 * "&lt;" becomes "&amp;lt;".
 */
#include "core/utils/html_escape.h"

std::string escapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}
