// Pins a model's roles: the names in order from 257, and nothing beside them. QML reads
// roles by name, so a name that moves or changes breaks delegates silently.
#pragma once

#include <QAbstractItemModel>
#include <QByteArray>
#include <QHash>
#include <QList>

#include <gtest/gtest.h>

namespace bridge_test {

inline void expectRoleNames(const QAbstractItemModel& model, const QList<QByteArray>& names) {
  const QHash<int, QByteArray> roles = model.roleNames();
  EXPECT_EQ(roles.size(), names.size());
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(roles.value(257 + i), names[i]) << "role " << 257 + i;
}

}  // namespace bridge_test
