// The system pages of Settings walked in the whole program as a new user meets them:
// Devices, Sync, Advanced, Wallet, Network and About, each at 1280x800 and 1000x700.
// On every page each shown item lies within the window's width (nothing drawn past
// its right edge), the Advanced page shows the profile's fleet, and no QML warning
// comes up. With pictures asked for, each page is kept as <page>_<width>x<height> for
// a person to look at.
#include <QQuickItem>

#include <functional>
#include <string>

#include "tests/ui/interface_settled.h"
#include "tests/ui/program_window.h"
#include "tests/support/window_shot.h"

namespace {

class SystemPagesWalk : public ui_test::ProgramWindow {
 protected:
  void openSettingsPage(const QString& key, const QString& page) {
    QQuickItem* entry = waitFor("settingsPageEntry_" + key);
    ASSERT_NE(entry, nullptr) << key.toStdString();
    entry->forceActiveFocus();
    ASSERT_TRUE(ui_test::until([&] { return entry->hasActiveFocus(); }));
    click(entry);
    ASSERT_TRUE(ui_test::until([&] { return entry->property("highlighted").toBool(); })) << key.toStdString();
    ASSERT_NE(waitFor(page), nullptr) << key.toStdString();
    ASSERT_TRUE(ui_test::waitUntilSettled(global::getEngine(), item(page)));
  }
  // The shown items of the page, below it, whose right edge lies past the window's.
  QStringList pastTheRightEdge(QQuickItem* page) const {
    QStringList out;
    const qreal right = window()->width() + 0.5;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (!at->isVisible() || at->width() <= 0 || at->height() <= 0) return;
      const QRectF box = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
      if (box.right() > right || box.left() < -0.5)
        out << QStringLiteral("%1 \"%2\" (%3..%4)")
                   .arg(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName(),
                        at->property("text").toString().left(40))
                   .arg(box.left())
                   .arg(box.right());
      else
        for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(page);
    return out;
  }
  void shot(const QString& name) {
    keepShot(*window(), name);
  }
};

TEST_F(SystemPagesWalk, EachPageFitsTheWindowAtBothSizes) {
  start();
  ASSERT_NE(waitFor("createProfileButton", 30000), nullptr);
  createProfile();
  if (HasFatalFailure()) return;
  click(waitFor("sectionButton_profileSettings"));
  ASSERT_NE(waitFor("settingsPageLoader"), nullptr);

  const struct {
    const char* key;
    const char* page;
  } pages[] = {{"devices", "devicesSettings"}, {"sync", "syncSettings"},     {"advanced", "advancedSettings"},
               {"wallet", "walletSettings"},   {"network", "networkSettings"}, {"about", "aboutSettings"}};
  for (const QSize size : {QSize(1280, 800), QSize(1000, 700)}) {
    window()->resize(size);
    ASSERT_TRUE(ui_test::until([&] { return window()->size() == size; }));
    for (const auto& page : pages) {
      openSettingsPage(QString::fromLatin1(page.key), QString::fromLatin1(page.page));
      if (HasFatalFailure()) return;
      QQuickItem* shown = item(QString::fromLatin1(page.page));
      QStringList past;
      ui_test::until([&] { return (past = pastTheRightEdge(shown)).isEmpty(); }, 2000);
      EXPECT_TRUE(past.isEmpty()) << page.key << " at " << size.width() << "x" << size.height() << ":\n"
                                  << past.join('\n').toStdString();
      shot(QStringLiteral("%1_%2x%3").arg(QString::fromLatin1(page.key)).arg(size.width()).arg(size.height()));
    }
  }

  // A new profile's fleet is the one the box shows.
  openSettingsPage("advanced", "advancedSettings");
  if (HasFatalFailure()) return;
  QQuickItem* fleet = waitFor("fleetSettingBox");
  ASSERT_NE(fleet, nullptr);
  EXPECT_TRUE(ui_test::until([&] { return fleet->property("currentText").toString() == "veltrix.prod"; }))
      << fleet->property("currentText").toString().toStdString();
}

}  // namespace
