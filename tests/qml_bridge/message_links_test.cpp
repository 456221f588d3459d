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
      // "www." starting a word is a web address too, opened as https; its text stays.
      {"<p>see www.example.org/a?b=1&amp;c, or WWW.X.Y.</p>",
       "<p>see <a href=\"https://www.example.org/a?b=1&amp;c\">www.example.org/a?b=1&amp;c</a>, or "
       "<a href=\"https://WWW.X.Y\">WWW.X.Y</a>.</p>"},
      {"(www.a.b) &quot;www.c.d&quot;",
       "(<a href=\"https://www.a.b\">www.a.b</a>) &quot;<a href=\"https://www.c.d\">www.c.d</a>&quot;"},
      // Within a word, an address, a mail address or a path it is no address of its own;
      // "www." without a name after it is none either.
      {"awww.x.y a.www.x.y me@www.x.y /www.x.y www. www.-x www..x",
       "awww.x.y a.www.x.y me@www.x.y /www.x.y www. www.-x www..x"},
      {"https://www.a.b http://c.d/www.e.f",
       "<a href=\"https://www.a.b\">https://www.a.b</a> <a href=\"http://c.d/www.e.f\">http://c.d/www.e.f</a>"},
      // Not in a tag nor in an anchor already there; an escape ends it as any address.
      {"<a href=\"x\">www.in.anchor</a> <img alt=\"www.in.tag\"> www.a.b&lt;script",
       "<a href=\"x\">www.in.anchor</a> <img alt=\"www.in.tag\"> <a href=\"https://www.a.b\">www.a.b</a>&lt;script"},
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

// A sender's picture is loaded only from https, a local file or an image data URL.
TEST(MessageLinks, OnlySafeImageSourcesAreShown) {
  const LinkCase cases[] = {
      {"https://localhost:8443/images?id=1", "https://localhost:8443/images?id=1"},
      {"  HTTPS://a.b/p.png ", "HTTPS://a.b/p.png"},
      {"file:///home/me/p.png", "file:///home/me/p.png"},
      {"data:image/png;base64,iVBOR", "data:image/png;base64,iVBOR"},
      {"", ""},
      {"http://a.b/p.png", ""},
      {"https://", ""},
      {"file://host/p.png", ""},
      {"data:text/html,<b>x</b>", ""},
      {"javascript:alert(1)", ""},
      {"qrc:/p.png", ""},
      {"ftp://a.b/p.png", ""},
      {"/home/me/p.png", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bridge::shownImageSource(QString::fromUtf8(c.html)).toStdString(), c.linked) << c.html;
}

}  // namespace
