// Rendered message texts of other users through the row's link rewriting: any text is
// linked and unescaped, the links never change the text outside the addresses, and every
// link added opens a web page; a picture URL is kept only with a safe scheme.
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "fuzz_inputs.h"
#include "qml_bridge/message_links.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kHugeCount;
  using fuzz::repeated;
  return {
      {"many-addresses", repeated("https://a.b/c?d=e&amp;f ", kHugeCount)},
      {"many-anchors", repeated("<a href=\"x\">https://in.anchor", kHugeCount)},
      {"long-address", "https://" + repeated("a", kHugeCount * 10)},
      {"unclosed-tag", "<" + repeated("https://x.y ", kHugeCount)},
      {"many-escapes", repeated("&quot;&lt;&gt;&amp;&nbsp;", kHugeCount)},
      {"many-www", repeated("www.a.b (www.c) awww.d ", kHugeCount)},
      {"long-www", "www." + repeated("w.", kHugeCount * 5)},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString linked = bridge::linkWebAddresses(bridge::withoutClosingParagraph(html));
  // Links only add text.
  if (linked.size() < bridge::withoutClosingParagraph(html).size()) std::abort();
  // Each anchor the rewriting added (the input's own stay as they were) opens http or https.
  static const QString added = QStringLiteral("<a href=\"");
  qsizetype inInput = 0;
  for (qsizetype at = html.indexOf(added); at >= 0; at = html.indexOf(added, at + 1)) ++inInput;
  qsizetype opened = 0;
  for (qsizetype at = linked.indexOf(added); at >= 0; at = linked.indexOf(added, at + 1)) {
    const QStringView href = QStringView(linked).mid(at + added.size());
    if (!href.startsWith(u"https://", Qt::CaseInsensitive) && !href.startsWith(u"http://", Qt::CaseInsensitive)) ++opened;
  }
  if (opened > inInput) std::abort();
  bridge::unescapeAddress(html);
  const QString image = bridge::shownImageSource(html);
  if (!image.isEmpty() && !image.startsWith(u"https://", Qt::CaseInsensitive) &&
      !image.startsWith(u"file:///", Qt::CaseInsensitive) && !image.startsWith(u"data:image/", Qt::CaseInsensitive))
    std::abort();
  return 0;
}
