// The wanted member list of a group chat as the interface sends it (keys separated by
// ","), on any text: the requests made of it add only pieces of the text not listed yet,
// each once, and remove only listed members that the text does not name.
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_inputs.h"
#include "modules/chat_section/users/view.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string key = "0x04" + std::string(128, 'b');
  return {
      {"many-commas", fuzz::repeated(",", fuzz::kHugeCount)},
      {"many-keys", fuzz::repeated(key + ",", fuzz::kHugeCount / 64)},
      {"many-blanks", fuzz::repeated(" \t\n", fuzz::kHugeCount)},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString me = QStringLiteral("0x04") + QString(128, QLatin1Char('a'));
  const QString other = QStringLiteral("0x04") + QString(128, QLatin1Char('c'));
  const QStringList current{me, other};
  const QStringList pieces = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));

  const users::GroupMemberEdit edit = users::planGroupMemberEdit(text, current);
  QSet<QString> added;
  for (const QString& key : edit.toAdd) {
    if (!pieces.contains(key) || current.contains(key) || added.contains(key)) std::abort();
    added.insert(key);
  }
  for (const QString& key : edit.toRemove)
    if (!current.contains(key) || pieces.contains(key)) std::abort();
  for (const QString& key : current)
    if (!pieces.contains(key) && !edit.toRemove.contains(key)) std::abort();
  if (edit.toAdd.size() > pieces.size()) std::abort();
  return 0;
}
