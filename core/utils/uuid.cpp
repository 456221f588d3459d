/*
 * Keeps a UUID as two big-endian 64-bit halves and leaves generating and formatting to Qt; random
 * and toString use the same byte order.
 */
#include "core/utils/uuid.h"

#include <QByteArray>
#include <QUuid>

namespace {

std::uint64_t bigEndianAt(const QByteArray& bytes, int from) {
  std::uint64_t value = 0;
  // The unsigned cast keeps bytes from 0x80 up from sign-extending over the bits already gathered.
  for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[from + i]);
  return value;
}

}  // namespace

Uuid Uuid::random() {
  const QByteArray bytes = QUuid::createUuid().toRfc4122();
  return {bigEndianAt(bytes, 0), bigEndianAt(bytes, 8)};
}

std::string Uuid::toString() const {
  QByteArray bytes(16, '\0');
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<char>(m_high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<char>(m_low >> (56 - 8 * i));
  }
  return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toStdString();
}
