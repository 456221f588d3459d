#include "core/log/qt_message_handler.h"

#include <string>
#include <string_view>

#include "core/log/log.h"

namespace {

const vlog::Logger kLog{"qt"};

bool isPositionChar(char c) { return (c >= '0' && c <= '9') || c == ':'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Removes, left to right, every run of digits and colons that ends with a colon,
// together with the white space after it (the ":12:5: " that Qt puts between a
// file name and the message). A colon after letters is never part of a match.
std::string withoutPositions(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isPositionChar(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isPositionChar(text[end])) ++end;
    // The longest match from i ends at the last colon of the run after its first character.
    std::size_t colon = std::string_view::npos;
    for (std::size_t k = end; k-- > i + 1;)
      if (text[k] == ':') {
        colon = k;
        break;
      }
    if (colon == std::string_view::npos) {
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    i = colon + 1;
    while (i < text.size() && isSpace(text[i])) ++i;
  }
  return out;
}

}  // namespace

extern "C" void qtMessageHandler(std::int32_t type, const char* message, const char* category, const char* file,
                                 const char*, std::int32_t line) {
  try {
    const std::string_view fileText(file ? file : "");
    std::string text(message ? message : "");
    if (!fileText.empty() && std::string_view(text).starts_with(fileText))
      text = withoutPositions(std::string_view(text).substr(fileText.size()));

    vlog::Level level = vlog::Level::Warn;
    std::string_view logMessage = "qt message of unknown type";
    switch (type) {
      case 0: level = vlog::Level::Debug; logMessage = "qt message"; break;
      case 1: level = vlog::Level::Warn; logMessage = "qt warning"; break;
      case 2: level = vlog::Level::Error; logMessage = "qt error"; break;
      case 3: level = vlog::Level::Fatal; logMessage = "qt fatal error"; break;
      case 4: level = vlog::Level::Info; logMessage = "qt message"; break;
      default: break;
    }
    if (!vlog::enabled(level, kLog.topic())) return;

    const std::string_view categoryText(category ? category : "");
    const std::string position = std::string(fileText) + ":" + std::to_string(line);
    const bool known = type >= 0 && type <= 4;
    if (known)
      vlog::write(level, kLog.topic(), logMessage,
                  {{"category", categoryText}, {"file", position}, {"text", text}},
                  vlog::SourceLocation::current());
    else
      vlog::write(level, kLog.topic(), logMessage,
                  {{"messageType", type}, {"category", categoryText}, {"file", position}, {"text", text}},
                  vlog::SourceLocation::current());
  } catch (...) {
    // Qt calls us from anywhere; a failure to log a Qt message must not unwind into Qt.
  }
}
