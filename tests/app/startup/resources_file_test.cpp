// Where the program looks for its compiled interface: the build tree, else the
// installed layout below the prefix.
#include "app/startup/resources_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "build_settings.h"

namespace {

void touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(ResourcesFile, BuildTreeThenInstalledLayout) {
  QTemporaryDir root;
  const QString bin = root.filePath("bin");
  QDir().mkpath(bin);
  const QString buildTree = root.filePath("resources/resources.rcc");
  const QString installed =
      QDir::cleanPath(bin + "/" + build_settings::kResourcesFolderFromBinary + "/resources.rcc");
  EXPECT_EQ(installed, root.filePath("share/veltrix-desktop/resources.rcc"));

  // Neither there: the first place looked in, for the error to name.
  EXPECT_EQ(resourcesFilePath(bin), buildTree);
  touch(installed);
  EXPECT_EQ(resourcesFilePath(bin), installed);
  touch(buildTree);
  EXPECT_EQ(resourcesFilePath(bin), buildTree);
}

}  // namespace
