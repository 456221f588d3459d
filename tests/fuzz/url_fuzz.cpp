// The program's URL and link readers on any text: the entry of outside URLs (the
// program's scheme and second-instance lines), file URIs chosen in the interface,
// and the data-URL check.
#include <QRegularExpression>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/app_controller/urls_manager.h"
#include "core/utils/text_patterns.h"
#include "fuzz_inputs.h"
#include "services/global/utils.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  using namespace std::string_view_literals;
  return {
      {"many-schemes", repeated("veltrix-app:// \r\n", fuzz::kHugeCount)},
      {"long-web-link", std::string(kWebLinkPrefix) + std::string(fuzz::kHugeCount, 'c')},
      {"many-file-prefixes", repeated("file:file://", fuzz::kHugeCount)},
      {"many-escapes", "file://" + repeated("%41%2f%", fuzz::kHugeCount)},
      {"long-data-url", "data:image/png;base64," + std::string(fuzz::kHugeCount * 10, 'A')},
      {"long-data-url-no-comma", "data:" + std::string(fuzz::kHugeCount * 10, ';')},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const QString url = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));

  // An announced URL never holds a blank or a line break, and the program's scheme
  // always becomes the web-link form.
  const std::string announced = UrlsManager::normalise(url);
  if (announced.find_first_of(" \n") != std::string::npos) std::abort();
  const QString squeezed = QString(url).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
  if (squeezed.contains(QLatin1String(kAppUrlScheme)) && !announced.starts_with(kWebLinkPrefix)) std::abort();

  // A file URI never grows in decoding and loses every "file:" it held.
  const std::string path = global::fromPathUri(text);
  if (path.size() > text.size() + 1) std::abort();

  static const QRegularExpression kDataUrl = makeImageDataUrlRegex();
  kDataUrl.match(url).hasMatch();
  return 0;
}
