// HTML fragments as plain text: for previews, the chat input and the interface.
#pragma once

#include <string>
#include <string_view>

namespace global {

// The fragment's text as Qt reads the HTML: tags dropped, entities decoded,
// paragraphs and line breaks turned into line separators. Any text is read as
// HTML; none fails.
std::string htmlToPlainText(std::string_view html);

}  // namespace global
