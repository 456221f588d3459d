// HTML fragments as plain text.
#include <gtest/gtest.h>

#include <QString>
#include <QTextDocumentFragment>

#include <string>
#include <string_view>

#include "qml_bridge/message_links.h"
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

// A one-paragraph preview of plain words skips Qt's document; whatever the fragment, the
// text is what the document gives. The table sits at the edges of that shortcut: spaces it
// would fold, characters its plain text changes, markup and entities, invalid UTF-8.
// What the composer keeps of typed text reads back as the typed text: markup characters,
// quotes and line breaks included.
TEST(HtmlText, TheComposersRichTextReadsBackAsTheTypedText) {
  for (const std::string typed : {"plain", "say \"hi\" & 'bye'", "<b>not bold</b> a<b", "&amp; stays &amp;",
                                  "two\nlines", "caf\xC3\xA9 \"\xE2\x80\x94\""}) {
    const QString rich = bridge::plainToComposerRichText(QString::fromStdString(typed));
    std::string back = global::htmlToPlainText(rich.toStdString());
    // The document reads a <br> as a line separator.
    for (std::size_t at = back.find("\xE2\x80\xA8"); at != std::string::npos; at = back.find("\xE2\x80\xA8"))
      back.replace(at, 3, "\n");
    EXPECT_EQ(back, typed) << rich.toStdString();
  }
}

TEST(HtmlText, PlainParagraphsReadAsTheDocumentReadsThem) {
  const std::string cases[] = {
      "<p>hello there</p>", "hello there", "<p>x</p>", "<p> lead</p>", "<p>trail </p>", "<p>two  spaces</p>",
      "<p>tab\there</p>", "<p>new\nline</p>", "<p>a &amp; b</p>", "<p>a > b</p>", "<p>a < b</p>",
      "<p>no\xc2\xa0" "break</p>", "<p>line\xe2\x80\xa8sep</p>", "<p>bad \xff byte</p>", "<p>caf\xc3\xa9</p>",
      "<p>one</p><p>two</p>", "<p></p>", "<p>", "</p>", "<p>unclosed", "<P>upper</P>", "<p>q \"quoted\" 'it'</p>",
      "<p>del\x7f</p>", "<p>x</p> ", "p>x</p", "<p>/slash\\back</p>",
  };
  for (const std::string& html : cases)
    EXPECT_EQ(global::htmlToPlainText(html),
              QTextDocumentFragment::fromHtml(QString::fromUtf8(html.data(), qsizetype(html.size())))
                  .toPlainText()
                  .toStdString())
        << html;
}

}  // namespace

namespace {

std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

std::size_t countOf(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

// Qt's reader is quadratic in the nesting depth; 40,000 levels took 10 to 60 s before
// the depth was bounded, 100,000 minutes. What reaches the reader opens at most the bound
// of elements, a bound on its work that holds on any machine, and the text inside stays.
// Void elements (<br>) never nest, so all of them stay.
TEST(HtmlText, DeepNestingReachesTheReaderCutToTheBoundAndKeepsTheText) {
  constexpr std::size_t kBound = global::kMaxHtmlDepth;
  constexpr std::size_t kDepth = 40'000;
  const struct {
    std::string html, text;
    std::string_view element;
    std::size_t elementsRead, endTagsRead;
  } cases[] = {
      {repeated("<span>", kDepth) + "inner" + repeated("</span>", kDepth) + " after", "inner after", "<span", kBound,
       kBound},
      {repeated("<span title='a>b'>", kDepth) + "unclosed", "unclosed", "<span", kBound, 0},
      {repeated("<b><br>", kDepth) + "x", repeated("\n", kDepth) + "x", "<b>", kBound, 0},
      {repeated("<i>", kBound) + "at the bound" + repeated("</i>", kBound), "at the bound", "<i>", kBound, kBound},
      {repeated("<i>", kBound + 1) + "one over" + repeated("</i>", kBound + 1), "one over", "<i>", kBound, kBound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.html.substr(0, 40));
    const std::string read = global::htmlWithBoundedNesting(c.html);
    EXPECT_EQ(countOf(read, c.element), c.elementsRead);
    EXPECT_EQ(countOf(read, "</"), c.endTagsRead);
    EXPECT_EQ(countOf(read, "<br>"), countOf(c.html, "<br>"));
    EXPECT_EQ(global::htmlToPlainText(c.html), c.text);
  }
  const std::string shallow = "<p><b>bold</b> and <i>it</i><br/>x</p>";
  EXPECT_EQ(global::htmlWithBoundedNesting(shallow), shallow);
}

}  // namespace
