// The dapp screens' readers (ui/wallet_section/dapps/wallet_connect.js and dapp_texts.js)
// on any text, parsed as the screens parse a dapp's payload: a proposal, a request and a
// session listing each read without a script error, and every text they hand on is a
// text (the screens show it as it is); an icon is only ever an https or data: address.
// The text as a connected dapp's challenge, signed by each method, reads the same way
// (typed data's chain a positive whole number or none), and as its transaction it is
// an object or none; its size counts no more characters than it has code units.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QString>

#include "fuzz_inputs.h"

// The script engine keeps its values in pages of its own, mapped outside the heap, which
// LeakSanitizer does not scan: the strings and arrays they point to look unreferenced while
// the engine still holds them. What the engine allocates is therefore not checked for leaks;
// the readers under test are script, which cannot leak on its own.
#if defined(__SANITIZE_ADDRESS__)
#define WALLET_CONNECT_FUZZ_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WALLET_CONNECT_FUZZ_LSAN 1
#endif
#endif
#ifdef WALLET_CONNECT_FUZZ_LSAN
#include <sanitizer/lsan_interface.h>
#endif

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"proposal-wide-chains",
       R"({"params":{"requiredNamespaces":{"eip155":{"chains":[)" + fuzz::repeated(R"("eip155:1",)", fuzz::kWideCount) +
           R"("eip155:2"]}}}})"},
      {"request-deep", R"({"params":{"request":{"method":"eth_signTypedData_v4","params":["0x1",)" + fuzz::deepArray() +
                           "]}}}"},
      // A transaction that is a wide list, and a challenge of many short lines.
      {"transaction-wide-array", "[" + fuzz::repeated("1,", fuzz::kWideCount) + "1]"},
      {"challenge-many-lines", fuzz::repeated("a\n", fuzz::kWideCount)},
  };
}

namespace {

struct Script {
  QJSEngine engine;
  QJSValue parse, proposalOf, requestOf, sessionsOf, safeIcon, signingOf, transactionOf, textSize;
  Script() {
    // The scripts beside this source: tests/fuzz/ -> ui/wallet_section/dapps/. A relative
    // source path is the build folder's, the folder above the executable's bin/.
    std::filesystem::path source(__FILE__);
    if (source.is_relative()) source = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / source;
    const auto root = source.parent_path().parent_path().parent_path();
    // Each library in a scope of its own, as QML keeps them; dapp_texts.js also has a `parsed`.
    QJSValue texts;
    for (const char* name : {"wallet_connect.js", "dapp_texts.js"}) {
      QFile file(QString::fromStdString((root / "ui/wallet_section/dapps" / name).string()));
      if (!file.open(QIODevice::ReadOnly)) std::abort();
      QString text = QString::fromUtf8(file.readAll());
      text.replace(QStringLiteral(".pragma library"), QString());
      if (std::string(name) == "dapp_texts.js") {
        texts = engine.evaluate(QStringLiteral("(function() {\n") + text +
                                QStringLiteral("\nreturn { transactionOf: transactionOf, textSize: textSize } })()"));
        if (texts.isError()) std::abort();
      } else if (engine.evaluate(text).isError()) {
        std::abort();
      }
    }
    transactionOf = texts.property("transactionOf");
    textSize = texts.property("textSize");
    const QJSValue global = engine.globalObject();
    parse = engine.evaluate(QStringLiteral("(function(t) { try { return JSON.parse(t) } catch (e) { return null } })"));
    proposalOf = global.property("proposalOf");
    requestOf = global.property("requestOf");
    sessionsOf = global.property("sessionsOf");
    safeIcon = global.property("safeIcon");
    signingOf = global.property("signingOf");
  }
};

Script& script() {
  static int argc = 1;
  static char name[] = "wallet_connect_texts_fuzz";
  static char* argv[] = {name, nullptr};
  // The engine wants an application object before it is made.
  static const std::unique_ptr<QCoreApplication> app =
      QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
  static Script instance;
  return instance;
}

void mustBeText(const QJSValue& value) {
  if (value.isError() || !value.isString()) std::abort();
}

void mustBeIcon(const QJSValue& value) {
  mustBeText(value);
  const QString icon = value.toString();
  if (!icon.isEmpty() && !icon.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) &&
      !icon.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef WALLET_CONNECT_FUZZ_LSAN
  const __lsan::ScopedDisabler engineAllocations;
#endif
  Script& s = script();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  mustBeIcon(s.safeIcon.call({text}));
  const QJSValue parsed = s.parse.call({text});
  if (parsed.isError()) std::abort();

  const QJSValue proposal = s.proposalOf.call({parsed});
  if (proposal.isError()) std::abort();
  for (const char* key : {"name", "url", "description", "rawIcon"}) mustBeText(proposal.property(key));
  mustBeIcon(proposal.property("icon"));
  if (!proposal.property("requiredChains").isArray() || !proposal.property("optionalChains").isArray()) std::abort();

  const QJSValue request = s.requestOf.call({parsed});
  if (request.isError()) std::abort();
  for (const char* key : {"method", "kind", "address", "full", "origin"}) mustBeText(request.property(key));
  const QJSValue shown = request.property("text");
  if (!shown.isNull() && !shown.isString()) std::abort();

  // The text as a connected dapp's challenge, raw and as the payload's parsed value.
  for (const char* method : {"personal_sign", "eth_sign", "eth_signTypedData_v4", "eth_signTypedData_v3", "eth_call"}) {
    for (const QJSValue& data : {QJSValue(text), parsed}) {
      const QJSValue asked = s.signingOf.call({QString::fromLatin1(method), text, data});
      if (asked.isError()) std::abort();
      for (const char* key : {"method", "kind", "address", "full", "payload", "primaryType", "message"})
        mustBeText(asked.property(key));
      const QJSValue domain = asked.property("domain");
      for (const char* key : {"name", "version", "contract"}) mustBeText(domain.property(key));
      const QJSValue chain = domain.property("chainId");
      if (!chain.isNull() && !(chain.isNumber() && chain.toNumber() >= 1 && chain.toNumber() == std::floor(chain.toNumber())))
        std::abort();
      const QJSValue shownText = asked.property("text");
      if (!shownText.isNull() && !shownText.isString()) std::abort();
    }
  }
  const QJSValue transaction = s.transactionOf.call({text});
  if (transaction.isError() || (!transaction.isNull() && (!transaction.isObject() || transaction.isArray()))) std::abort();
  const QJSValue counted = s.textSize.call({text});
  if (counted.isError() || counted.property("characters").toInt() > text.size() ||
      counted.property("lines").toInt() < 0 || counted.property("lines").toInt() > text.size() + 1)
    std::abort();

  const QJSValue sessions = s.sessionsOf.call({parsed});
  if (sessions.isError() || !sessions.isArray()) std::abort();
  const int count = sessions.property("length").toInt();
  for (int i = 0; i < count; ++i) {
    const QJSValue session = sessions.property(static_cast<quint32>(i));
    for (const char* key : {"topic", "name", "url"}) mustBeText(session.property(key));
    mustBeIcon(session.property("icon"));
  }
  return 0;
}
