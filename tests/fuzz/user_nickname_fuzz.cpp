// A nickname as the contacts service keeps it (UTF-8 bytes from the backend, valid or
// not) written into a user row: the row reads what Qt's UTF-8 decoder makes of the bytes,
// whether they are ASCII, other UTF-8 or broken, and the same bytes again, or the row's
// own text as UTF-8, are no change.
#include <QList>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "qml_bridge/user_item.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kHugeCount;
  using fuzz::repeated;
  return {
      {"long-ascii", std::string(kHugeCount, 'n')},
      {"ascii-then-other", std::string(kHugeCount, 'n') + "\xc3\xb8"},
      {"many-stars", repeated("\xf0\x9f\x8c\x9f", kHugeCount / 4)},
      {"broken-tail", std::string(kHugeCount, 'n') + "\xe2\x9c"},
  };
}

namespace {

// Writes the bytes as the row's nickname, its other names unchanged; true when a role changed.
bool writeNickname(bridge::UserItem& item, std::string_view nickname) {
  QList<int> roles;
  bridge::updateUserNames(item, std::string_view(), std::string_view(), nickname, {1, 2, 3}, roles);
  return !roles.isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::asText(data, size);
  const QString expected = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  bridge::UserItem item;
  item.setLocalNickname(QStringLiteral("held"));
  const bool changed = writeNickname(item, bytes);
  fuzz::require(item.localNickname() == expected, "the row reads other units than the decoder's", bytes);
  fuzz::require(changed == (expected != QStringLiteral("held")), "a change reported wrongly", bytes);
  fuzz::require(!writeNickname(item, bytes), "the same bytes again are a change", bytes);
  const QByteArray ownText = item.localNickname().toUtf8();
  fuzz::require(!writeNickname(item, std::string_view(ownText.constData(), std::size_t(ownText.size()))),
                "the row's own text as UTF-8 is a change", bytes);
  fuzz::require(item.preferredDisplayName() == (expected.isEmpty() ? QStringLiteral("zzz") : expected),
                "the shown name is not the nickname", bytes);
  return 0;
}
