// The interface's QML compiled at build time serves only the resources it was
// compiled from: the build's resources.rcc carries the same stamp, a process
// without it (or with another interface, see tests/program) compiles as it loads.
#include "app/startup/compiled_interface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QResource>

namespace {

TEST(CompiledInterface, ServesOnlyTheResourcesItWasCompiledFrom) {
  const QString resources = QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc");
  ASSERT_TRUE(QFile::exists(resources));

  // Nothing registered: no stamp to match.
  EXPECT_FALSE(useCompiledInterface());

  ASSERT_TRUE(QResource::registerResource(resources));
  {
    QFile stamp(QStringLiteral(":/interface-stamp"));
    ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
    EXPECT_EQ(stamp.readAll().size(), 64);  // a SHA-256 in hex
  }
  EXPECT_TRUE(useCompiledInterface());
  ASSERT_TRUE(QResource::unregisterResource(resources));
  EXPECT_FALSE(useCompiledInterface());
}

}  // namespace
