// The HTML escape of texts that go into rendered message HTML as they are.
#pragma once

#include <string>
#include <string_view>

// Exactly four characters are replaced, in one pass from left to right: `"` by "&quot;",
// `&` by "&amp;", `<` by "&lt;" and `>` by "&gt;". The apostrophe and every other
// character are copied as they are.
std::string escapeHtml(std::string_view text);
