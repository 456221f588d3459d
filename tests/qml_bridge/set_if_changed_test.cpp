// The one store-if-different step of models and views: a value that stayed the same is
// neither stored nor announced; texts compare by content, a NaN always differs.
#include "qml_bridge/set_if_changed.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdint>

TEST(SetIfChanged, StoresAndNotesOnlyWhatDiffers) {
  QList<int> roles;
  QString name = QStringLiteral("Ada");
  bridge::setIfChanged(name, QString("Ada"), 258, roles);  // equal text in another buffer
  std::int64_t position = 3;
  bridge::setIfChanged(position, 4, 274, roles);  // a literal of another integer type
  bool muted = false;
  bridge::setIfChanged(muted, false, 271, roles);
  bridge::setIfChanged(name, QString("Bea"), 258, roles);
  EXPECT_EQ(roles, QList<int>({274, 258}));
  EXPECT_EQ(position, 4);
  EXPECT_EQ(name, "Bea");

  double balance = std::nan("");
  EXPECT_TRUE(bridge::setIfChanged(balance, std::nan(""))) << "a NaN always differs";
  EXPECT_TRUE(bridge::setIfChanged(balance, 1.5));
  EXPECT_FALSE(bridge::setIfChanged(balance, 1.5));
}
