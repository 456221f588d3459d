// The links of a rendered message text: web addresses outside tags and anchors become
// links, nothing else changes, and an opened link has the text's escapes undone.
#include <gtest/gtest.h>

#include <QString>

#include "qml_bridge/message_links.h"

namespace {

struct LinkCase {
  const char* html;
  const char* linked;
};

TEST(MessageLinks, OnlyWebAddressesOutsideTagsAndAnchorsBecomeLinks) {
  const LinkCase cases[] = {
      {"", ""},
      {"<p>no address</p>", "<p>no address</p>"},
      {"<p>http://a.b&nbsp;&nbsp;next</p>", "<p><a href=\"http://a.b\">http://a.b</a>&nbsp;&nbsp;next</p>"},
      {"<p>(HTTPS://a.b/c)</p>", "<p>(<a href=\"HTTPS://a.b/c\">HTTPS://a.b/c</a>)</p>"},
      // An escaped quote or angle bracket ends the address: it never reaches out of its tag.
      {"<p>&lt;a href=&quot;https://x.y&quot;&gt;</p>",
       "<p>&lt;a href=&quot;<a href=\"https://x.y\">https://x.y</a>&quot;&gt;</p>"},
      // Inside an anchor already there nothing changes; other schemes never become links.
      {"<p><a href=\"#general\" class=\"veltrix-tag\">#general https://in.tag</a> ftp://x.y javascript:1</p>",
       "<p><a href=\"#general\" class=\"veltrix-tag\">#general https://in.tag</a> ftp://x.y javascript:1</p>"},
      // An escaped ampersand stays in the address; closing punctuation is not part of it.
      {"see https://example.org/a?x=1&amp;y=2.",
       "see <a href=\"https://example.org/a?x=1&amp;y=2\">https://example.org/a?x=1&amp;y=2</a>."},
      {"https://a.b, http://c.d!", "<a href=\"https://a.b\">https://a.b</a>, <a href=\"http://c.d\">http://c.d</a>!"},
      // After the anchor closes, addresses are linked again; "<abbr>" is no anchor.
      {"<a href=\"x\">x</a> https://e.f <abbr>https://g.h</abbr>",
       "<a href=\"x\">x</a> <a href=\"https://e.f\">https://e.f</a> <abbr><a href=\"https://g.h\">https://g.h</a></abbr>"},
      // A scheme alone is no address.
      {"http:// and https://.", "http:// and https://."},
      // A "<" that closes nowhere starts a piece left as it is.
      {"<b https://x.y", "<b https://x.y"},
      {"x <b https://x.y", "x <b <a href=\"https://x.y\">https://x.y</a>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bridge::linkWebAddresses(QString::fromUtf8(c.html)).toStdString(), c.linked) << c.html;
}

TEST(MessageLinks, TheClosingParagraphGoesAndAnOpenedAddressIsUnescaped) {
  const LinkCase tight[] = {
      {"<p>one</p><p>two</p>", "<p>one</p><p>two"},
      {"<p>one", "<p>one"},
      {"</p>", ""},
      {"", ""},
  };
  for (const auto& c : tight)
    EXPECT_EQ(bridge::withoutClosingParagraph(QString::fromUtf8(c.html)).toStdString(), c.linked) << c.html;
  const LinkCase unescaped[] = {
      {"https://example.org/a?x=1&amp;y=2", "https://example.org/a?x=1&y=2"},
      {"https://a.b/&quot;&lt;&gt;", "https://a.b/\"<>"},
      // One pass: an escaped escape comes back as the escape, not as its character.
      {"https://a.b/&amp;lt;", "https://a.b/&lt;"},
      {"https://a.b/&nbsp;&bogus;", "https://a.b/&nbsp;&bogus;"},
  };
  for (const auto& c : unescaped)
    EXPECT_EQ(bridge::unescapeAddress(QString::fromUtf8(c.html)).toStdString(), c.linked) << c.html;
}

}  // namespace
