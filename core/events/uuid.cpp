#include "core/events/uuid.h"

#include <QRandomGenerator>

#include <cstdio>

Uuid Uuid::random() {
  QRandomGenerator* generator = QRandomGenerator::global();
  Uuid id{generator->generate64(), generator->generate64()};
  id.high = (id.high & ~0xF000ull) | 0x4000ull;                   // version 4
  id.low = (id.low & ~(3ull << 62)) | (2ull << 62);               // variant 10xx
  return id;
}

std::string Uuid::toString() const {
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}
