// Texts that come from dapps and peers (dapp names and addresses, sign challenges, ENS
// and contact names), made fit to be shown: a character that would act on the text
// instead of being seen in it is replaced by a visible mark, so that nothing a dapp or a
// peer writes can reorder what follows it (U+202E), hide itself (U+200B) or cut the text
// short (NUL). The stored text is never changed; only what a view shows goes through here.
//
// The rule, one for every such text: each marked character becomes "<U+XXXX>", its code
// point in upper-case hex with at least four digits ("<U+202E>", "<U+E0001>"), and NUL
// becomes "<NUL>". Marked are
//   - the C0 and C1 controls and DEL (U+0000..U+001F, U+007F..U+009F),
//   - every format character (Unicode category Cf): the bidirectional marks, embeddings,
//     overrides and isolates (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069),
//     the zero-width characters (U+200B..U+200D, U+2060, U+FEFF), the soft hyphen and
//     the rest of the category,
//   - the line and paragraph separators (U+2028, U+2029),
//   - a surrogate that is not half of a pair.
// A zero-width joiner between two emoji is kept: it only draws them as one (a person and a
// laptop) and hides nothing.
// `MultiLine` keeps the line feed and the tab as they are, for texts that are read as
// lines (a challenge); everything else is marked there too, the carriage return among it.
#pragma once

#include <QString>

namespace bridge {

enum class TextLines { SingleLine, MultiLine };

QString visibleText(const QString& text, TextLines lines = TextLines::SingleLine);

// The same marks in a rendered rich text (a message the model gives as escaped HTML), as
// lines, the marks escaped ("&lt;U+202E&gt;") so that they read as text, not as tags.
// Every marked character is outside ASCII's printable range, so no tag is touched.
QString visibleTextInHtml(const QString& html);

}  // namespace bridge
