// HTML fragments as plain text: for previews, the chat input and the interface.
#pragma once

#include <string>
#include <string_view>

namespace global {

// The fragment's text as Qt reads the HTML: tags dropped, entities decoded,
// paragraphs and line breaks turned into line separators. Any text is read as
// HTML; none fails.
std::string htmlToPlainText(std::string_view html);

// Qt's HTML reader takes time quadratic in the nesting depth (100,000 nested elements:
// minutes on the main thread). Real fragments nest a few levels, so what htmlToPlainText
// hands the reader nests at most this deep.
inline constexpr int kMaxHtmlDepth = 128;

// The fragment as htmlToPlainText hands it to Qt's reader: the tags that would open deeper
// than kMaxHtmlDepth dropped together with their end tags, the text inside them kept;
// a fragment that nests no deeper comes back as it is.
std::string htmlWithBoundedNesting(std::string_view html);

}  // namespace global
