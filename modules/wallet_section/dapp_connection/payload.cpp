#include "modules/wallet_section/dapp_connection/payload.h"

#include <charconv>
#include <string>

#include "core/json/json_writer.h"

namespace dapps_connector {

std::size_t digitsOf(std::int64_t value, char* out) {
  return static_cast<std::size_t>(std::to_chars(out, out + 20, value).ptr - out);
}

QString widenedText(std::string_view text) {
  const auto size = static_cast<qsizetype>(text.size());
  QString out(size, Qt::Uninitialized);
  // A plain text is ASCII; one that is ASCII but has quotes or control characters, as
  // an identity never has, takes the longer way to the same QString.
  if (size == 0 || records::widenPlainText(payload_detail::codeUnitsOf(out), text)) return out;
  return QString::fromUtf8(text.data(), size);
}

namespace payload_detail {

QString escapedPayload(std::initializer_list<PayloadMemberText> members) {
  std::string text = "{";
  for (const PayloadMemberText& member : members) {
    if (text.size() > 1) text.push_back(',');
    records::JsonWriter::appendQuoted(text, member.key);
    text.push_back(':');
    if (member.quoted)
      records::JsonWriter::appendQuoted(text, member.value);
    else
      text.append(member.value);
  }
  text.push_back('}');
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace payload_detail

}  // namespace dapps_connector
