// The signals and slots a view's meta object declares itself, by name in declaration
// order, each checked to pass only the types QML is given across the bridge.
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QMetaMethod>
#include <QStringList>

namespace communities_test {

struct ViewMethods {
  QStringList signalNames;
  QStringList slotNames;
};

inline ViewMethods viewMethods(const QMetaObject& meta) {
  const QList<int> allowed{QMetaType::Bool, QMetaType::LongLong, QMetaType::QString, QMetaType::QVariant,
                           QMetaType::Void};
  ViewMethods out;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? out.signalNames : out.slotNames)
        << QString::fromLatin1(method.name());
    EXPECT_TRUE(allowed.contains(method.returnType())) << method.methodSignature().constData();
    for (int p = 0; p < method.parameterCount(); ++p)
      EXPECT_TRUE(allowed.contains(method.parameterType(p))) << method.methodSignature().constData();
  }
  return out;
}

}  // namespace communities_test
