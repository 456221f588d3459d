// The text and the outside URLs of a message row as the list shows them. The model renders a message as escaped
// HTML; the row makes each web address in it a link to itself and opens a link with the
// text's escapes undone. Other users' markup never reaches the text unescaped, so the
// only tags here are the renderer's own.
#pragma once

#include <QString>

namespace bridge {

// The rendered text without the closing paragraph tag at its end, which would leave an
// empty line below the text; the paragraphs between keep their breaks.
QString withoutClosingParagraph(const QString& html);

// Outside the tags and the anchors already there, each http or https address becomes
// <a href="address">address</a>, and each address that starts a word with "www." becomes
// <a href="https://address">address</a>. An escaped quote or angle bracket, an escaped space
// (&nbsp;), white space or closing punctuation ends an address, so none reaches out of
// its tag.
QString linkWebAddresses(const QString& html);

// An address taken from the rendered text, with &quot; &amp; &lt; and &gt; undone.
QString unescapeAddress(const QString& link);

// An image URL that a row may load, as a record gives it (a sender's picture): https,
// a local file (file:///) or an image data URL, trimmed; any other URL gives the empty
// text, so that no picture is fetched over plain http or from another scheme.
QString shownImageSource(const QString& url);

// Typed text as the rich text the composer keeps, which the input area reads back as
// plain text: &, <, > and " escaped, each line break a <br>.
QString plainToComposerRichText(const QString& plain);

}  // namespace bridge
