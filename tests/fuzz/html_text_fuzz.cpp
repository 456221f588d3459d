// HTML fragments from other users (message texts, descriptions) as plain text: any
// text reads, however deep or wide its markup.
#include <QGuiApplication>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz_inputs.h"
#include "services/global/html_text.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kHugeCount;
  using fuzz::repeated;
  return {
      {"deep-divs", repeated("<div>", kHugeCount) + "x" + repeated("</div>", kHugeCount)},
      {"deep-unclosed-spans", repeated("<span style='color:red'>", kHugeCount)},
      {"deep-lists", repeated("<ul><li>", kHugeCount)},
      {"deep-tables", repeated("<table><tr><td>", kHugeCount / 10)},
      {"many-entities", repeated("&amp;&#x1F600;&bogus;&#99999999;", kHugeCount)},
      {"many-breaks", repeated("<br>", kHugeCount)},
  };
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Qt's text document needs a GUI application for its fonts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char name[] = "html_text_fuzz";
  static char* appArgv[] = {name, nullptr};
  static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  (void)argc;
  (void)argv;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  global::htmlToPlainText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
