// Rendered message texts of other users through the row's link rewriting: any text is
// linked and unescaped, and the links never change the text outside the addresses.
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
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString linked = bridge::linkWebAddresses(bridge::withoutClosingParagraph(html));
  // Links only add text.
  if (linked.size() < bridge::withoutClosingParagraph(html).size()) std::abort();
  bridge::unescapeAddress(html);
  return 0;
}
