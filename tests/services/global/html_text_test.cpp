// HTML fragments as plain text.
#include <gtest/gtest.h>

#include <string>

#include "services/global/html_text.h"

namespace {

TEST(HtmlText, MarkupBecomesText) {
  const struct {
    std::string html, text;
  } cases[] = {
      {"", ""},
      {"<b>bold</b> &amp; plain", "bold & plain"},
      {"a &lt;tag&gt; &quot;q&quot;", "a <tag> \"q\""},
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
      {"not html at all", "not html at all"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"line<br>break", "line\nbreak"},
  };
  for (const auto& c : cases) EXPECT_EQ(global::htmlToPlainText(c.html), c.text) << c.html;
}

}  // namespace
