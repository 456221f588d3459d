// Texts of dapps and peers as views show them: every control, bidirectional and
// invisible formatting character becomes a visible mark ("<U+XXXX>", "<NUL>"), every
// other character stays, pairs of surrogates included; a text read as lines keeps its
// line feeds and tabs.
#include <gtest/gtest.h>

#include <QString>

#include "qml_bridge/visible_text.h"

namespace {

using bridge::TextLines;
using bridge::visibleText;

struct ShownCase {
  QString text;
  QString line;   // as one line
  QString lines;  // as lines
};

QString u(char16_t code) { return QString(QChar(code)); }

TEST(VisibleText, ControlAndFormattingCharactersShowAsMarks) {
  const QString nul(QChar(u'\0'));
  const ShownCase cases[] = {
      {"", "", ""},
      {"Test dapp", "Test dapp", "Test dapp"},
      // The reordering challenge: the override and the NUL are seen, nothing is reversed.
      {"Sign in to app.example" + u(0x202E) + "moc.live" + nul, "Sign in to app.example<U+202E>moc.live<NUL>",
       "Sign in to app.example<U+202E>moc.live<NUL>"},
      {"bob" + u(0x0007) + u(0x202E) + nul + ".eth", "bob<U+0007><U+202E><NUL>.eth", "bob<U+0007><U+202E><NUL>.eth"},
      // The bidirectional marks, embeddings, overrides and isolates.
      {u(0x061C) + u(0x200E) + u(0x200F) + u(0x202A) + u(0x202B) + u(0x202C) + u(0x202D),
       "<U+061C><U+200E><U+200F><U+202A><U+202B><U+202C><U+202D>",
       "<U+061C><U+200E><U+200F><U+202A><U+202B><U+202C><U+202D>"},
      {u(0x2066) + u(0x2067) + u(0x2068) + u(0x2069), "<U+2066><U+2067><U+2068><U+2069>",
       "<U+2066><U+2067><U+2068><U+2069>"},
      // Zero-width characters, the byte order mark, the soft hyphen.
      {"a" + u(0x200B) + "b" + u(0x200C) + u(0x200D) + u(0x2060) + u(0xFEFF) + u(0x00AD),
       "a<U+200B>b<U+200C><U+200D><U+2060><U+FEFF><U+00AD>", "a<U+200B>b<U+200C><U+200D><U+2060><U+FEFF><U+00AD>"},
      // C0 and C1 controls and DEL; the line feed and the tab stay in a text of lines,
      // the carriage return does not.
      {"a\nb\tc\rd", "a<U+000A>b<U+0009>c<U+000D>d", "a\nb\tc<U+000D>d"},
      {u(0x001B) + "[31m" + u(0x007F) + u(0x0085) + u(0x009F), "<U+001B>[31m<U+007F><U+0085><U+009F>",
       "<U+001B>[31m<U+007F><U+0085><U+009F>"},
      {"one" + u(0x2028) + "two" + u(0x2029), "one<U+2028>two<U+2029>", "one<U+2028>two<U+2029>"},
      // Beyond the basic plane: a tag character is marked, an emoji stays.
      {QString::fromUcs4(U"\U000E0001x\U0001F600"), QString::fromUcs4(U"<U+E0001>x\U0001F600"),
       QString::fromUcs4(U"<U+E0001>x\U0001F600")},
      // A joiner between two emoji only draws them as one and stays, after a skin tone
      // or a variation selector too; between letters, or with an emoji on one side
      // only, it is marked.
      {QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB"), QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB"),
       QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB")},
      {QString::fromUcs4(U"\U0001F469\U0001F3FD\u200D\U0001F692"),
       QString::fromUcs4(U"\U0001F469\U0001F3FD\u200D\U0001F692"),
       QString::fromUcs4(U"\U0001F469\U0001F3FD\u200D\U0001F692")},
      {QString::fromUcs4(U"\U0001F3F3\uFE0F\u200D\U0001F308"), QString::fromUcs4(U"\U0001F3F3\uFE0F\u200D\U0001F308"),
       QString::fromUcs4(U"\U0001F3F3\uFE0F\u200D\U0001F308")},
      {QString::fromUcs4(U"Al\u200Dice \U0001F469\u200Dx \u200D\U0001F4BB \U0001F469\u200D"),
       QString::fromUcs4(U"Al<U+200D>ice \U0001F469<U+200D>x <U+200D>\U0001F4BB \U0001F469<U+200D>"),
       QString::fromUcs4(U"Al<U+200D>ice \U0001F469<U+200D>x <U+200D>\U0001F4BB \U0001F469<U+200D>")},
      // A surrogate without its other half is marked, not passed on.
      {"a" + u(0xD800) + "b" + u(0xDC00), "a<U+D800>b<U+DC00>", "a<U+D800>b<U+DC00>"},
      // Letters of any script, right-to-left ones too, and visible symbols stay.
      {QString::fromUtf8("שלום é 中文 ␀ <U+202E>"), QString::fromUtf8("שלום é 中文 ␀ <U+202E>"),
       QString::fromUtf8("שלום é 中文 ␀ <U+202E>")},
  };
  for (const ShownCase& c : cases) {
    EXPECT_EQ(visibleText(c.text), c.line) << c.text.toStdString();
    EXPECT_EQ(visibleText(c.text, TextLines::MultiLine), c.lines) << c.text.toStdString();
  }
}

// A rendered message: the marks are escaped, so that they read as text; the tags and the
// escapes already there, the line feeds among the paragraphs, stay as they are.
TEST(VisibleText, MarksInRichTextAreEscaped) {
  const QString html = "<p>hello " + u(0x202E) + "dlrow &amp; <a href=\"https://a.example\">a</a></p>\n<p>\r" +
                       QString(QChar(u'\0')) + "</p>";
  EXPECT_EQ(bridge::visibleTextInHtml(html),
            "<p>hello &lt;U+202E&gt;dlrow &amp; <a href=\"https://a.example\">a</a></p>\n<p>&lt;U+000D&gt;&lt;NUL&gt;</p>");
}

// Whatever the text, what is shown holds no character that acts on the text.
TEST(VisibleText, NothingThatActsOnTheTextIsLeft) {
  QString every;
  for (char32_t code = 0; code < 0x3000; ++code)
    if (code < 0xD800 || code > 0xDFFF) every += QString::fromUcs4(&code, 1);
  const QString shown = visibleText(every);
  for (const QChar c : shown) {
    EXPECT_FALSE(c.category() == QChar::Other_Format || c.category() == QChar::Other_Control) << int(c.unicode());
    EXPECT_NE(c.unicode(), 0x2028);
  }
}

}  // namespace
