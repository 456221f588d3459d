// The profile page of Settings in the logged-in window on the local backend: the name
// "Alice", the bio "hi" and a cropped picture show at once and again after the program
// starts anew on the same data; removing the picture asks first; Tab moves on from the
// bio. Any QML warning fails the test.
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>
#include <QUrl>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/view.h"
#include "platform/backend/local/backend.h"
#include "records/accounts/account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/privacy/service.h"
#include "services/profile/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/profile_services.h"
#include "tests/ui/logged_in_window_fixture.h"

namespace {

using json = nlohmann::ordered_json;

json storedSetting(const char* key) {
  return callPrivateRPC("settings_getSettings", json::array()).result.value(key, json());
}

class ProfilePageWindow : public ui_test::LoggedInWindow {
 protected:
  ProfilePageWindow() : LoggedInWindow("veltrix-profile-page", "0x" + std::string(64, 'e'), "profile-page") {}

  void addServices(main_module::Services& services) override {
    m_services.addTo(services, m_events, m_pool);
    services.privacy = std::make_shared<privacy::Service>(m_events, nullptr, m_services.settings, nullptr);
  }

  // The process's user profile starts without the pictures of an earlier test, whose
  // files are gone, and leaves none to the next.
  void SetUp() override {
    global::destroyUserProfile();
    LoggedInWindow::SetUp();
    if (HasFatalFailure()) return;
    showProfilePage();
  }
  void TearDown() override {
    LoggedInWindow::TearDown();
    m_services.destroy();
    global::destroyUserProfile();
  }

  // As the application controller does after login, on this window's engine; then the
  // Settings section, which opens on the profile page.
  void showProfilePage() {
    m_window->resize(1024, 720);
    QQmlContext* root = m_window->rootContext();
    root->setContextProperty("appSettings", QVariant::fromValue(static_cast<QObject*>(m_services.settings.get())));
    root->setContextProperty("userProfile", QVariant::fromValue(static_cast<QObject*>(global::getUserProfile())));
    root->setContextProperty("profileSectionModule",
                             global::getEngine().rootContext()->contextProperty("profileSectionModule"));
    m_module->view()->setActiveSectionById("profileSettings");
    ASSERT_NE(waitFor("displayNameField"), nullptr);
  }

  // The program ends and starts again on the same data folder: a new login, the user
  // profile filled from the stored account and settings, new services, module and window.
  void restart() {
    m_window.reset();
    m_module->destroy();
    m_module.reset();
    m_services.destroy();
    reopen();
    const auto account = records::accounts::toAccountDto(json::parse(local_backend::Backend::instance().activeAccount()));
    global::destroyUserProfile();
    global::UserProfile* user = global::getUserProfile();
    user->setFixedData("Calm Red Heron", QString::fromStdString(m_keyUid), m_self, false, false);
    user->setDisplayName(QString::fromStdString(storedSetting("display-name").get<std::string>()));
    user->setThumbnailImage(QString::fromStdString(account.image("thumbnail")));
    user->setLargeImage(QString::fromStdString(account.image("large")));
    startMainModule();
    openWindow();
    if (HasFatalFailure()) return;
    showProfilePage();
  }

  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_EVENTUALLY(target->hasActiveFocus());
    QTest::keyClick(m_window.get(), key);
  }
  QString shown(const char* objectName, const char* property = "text") {
    QQuickItem* found = item(objectName);
    return found ? found->property(property).toString() : QString();
  }
  static global::UserProfile* user() { return global::getUserProfile(); }
  // The avatar has drawn its picture (its letter's background goes transparent then).
  bool pictureDrawn() {
    QQuickItem* avatar = item("profilePicture");
    return avatar && avatar->property("color").value<QColor>().alpha() == 0;
  }

  ui_test::ProfileServices m_services;
};

// A picture whose left half is red and right half blue, twice as wide as high.
QString writePicture(const std::filesystem::path& folder) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) image.setPixelColor(x, y, Qt::red);
  const QString path = QString::fromStdString((folder / "my picture.png").string());
  EXPECT_TRUE(image.save(path, "PNG"));
  return QUrl::fromLocalFile(path).toString();
}

TEST_F(ProfilePageWindow, NameBioAndACroppedPictureShowAtOnceAndAfterARestart) {
  EXPECT_TRUE(item("settingsPageEntry_profile")->property("highlighted").toBool()) << "Settings opens on the profile";
  // A profile without a display name of its own shows the generated name it goes by,
  // with nothing to save yet.
  ASSERT_TRUE(user()->getDisplayName().isEmpty());
  EXPECT_EQ(shown("displayNameField"), "Calm Red Heron");
  EXPECT_FALSE(item("saveProfileButton")->isEnabled());
  typeInto("displayNameField", "Alice");
  typeInto("bioField", "hi");
  press(item("saveProfileButton"), Qt::Key_Return);
  ASSERT_EVENTUALLY(shown("profileSaveStatus") == "Saved");
  EXPECT_EQ(user()->getDisplayName(), "Alice");
  EXPECT_EQ(storedSetting("display-name"), "Alice");
  EXPECT_EQ(storedSetting("bio"), "hi");
  EXPECT_FALSE(item("saveProfileButton")->isEnabled()) << "nothing is left to save";

  // The picked picture opens the crop dialog; the square moved to the left edge keeps
  // the red half.
  QQuickItem* page = item("profileSettings");
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "openCrop", Q_ARG(QVariant, writePicture(m_dir))));
  ASSERT_EVENTUALLY(drawn("cropConfirmButton") && item("cropConfirmButton")->isEnabled());
  ASSERT_EVENTUALLY(centredInWindow("cropConfirmButton"));
  ASSERT_EVENTUALLY(item("cropSelection")->hasActiveFocus());
  shot("profile-crop");
  for (int i = 0; i < 30; ++i) QTest::keyClick(m_window.get(), Qt::Key_Left);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(!drawn("cropConfirmButton"));
  ASSERT_EVENTUALLY(user()->getLargeImage().startsWith("file://"));
  EXPECT_TRUE(user()->getThumbnailImage().startsWith("file://"));
  ASSERT_EVENTUALLY(shown("profilePicture", "image") == user()->getLargeImage());
  ASSERT_EVENTUALLY(pictureDrawn());
  shot("profile-saved");
  const QImage large(QUrl(user()->getLargeImage()).toLocalFile());
  ASSERT_FALSE(large.isNull());
  EXPECT_EQ(large.width(), large.height());
  EXPECT_EQ(large.pixelColor(large.width() - 2, large.height() / 2), QColor(Qt::red)) << "the crop keeps the left half";
  const QImage thumbnail(QUrl(user()->getThumbnailImage()).toLocalFile());
  EXPECT_LT(thumbnail.width(), large.width());

  restart();
  if (HasFatalFailure()) return;
  EXPECT_EQ(shown("displayNameField"), "Alice");
  EXPECT_EQ(shown("bioField"), "hi");
  ASSERT_EVENTUALLY(!shown("profilePicture", "image").isEmpty());
  ASSERT_EVENTUALLY(pictureDrawn());
  EXPECT_EQ(QImage(QUrl(shown("profilePicture", "image")).toLocalFile()).pixelColor(4, 4), QColor(Qt::red));
}

TEST_F(ProfilePageWindow, RemovingThePictureAsksFirst) {
  QQuickItem* page = item("profileSettings");
  ASSERT_TRUE(QMetaObject::invokeMethod(page, "openCrop", Q_ARG(QVariant, writePicture(m_dir))));
  ASSERT_EVENTUALLY(drawn("cropConfirmButton") && item("cropConfirmButton")->isEnabled());
  click(item("cropConfirmButton"));
  ASSERT_EVENTUALLY(!user()->getLargeImage().isEmpty());
  const QString picture = user()->getLargeImage();
  ASSERT_EVENTUALLY(pictureDrawn());

  QQuickItem* remove = item("removePictureButton");
  ASSERT_EVENTUALLY(remove->isEnabled());
  press(remove, Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmRemovePicture") && item("confirmRemovePicture")->hasActiveFocus());
  ASSERT_EVENTUALLY(centredInWindow("confirmRemovePicture"));
  EXPECT_EQ(shown("removePictureQuestion"), "Remove your profile picture?");
  shot("profile-remove-question");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!drawn("confirmRemovePicture") && remove->hasActiveFocus());
  EXPECT_EQ(user()->getLargeImage(), picture) << "Escape keeps the picture";

  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("confirmRemovePicture") && item("confirmRemovePicture")->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(user()->getLargeImage().isEmpty() && user()->getThumbnailImage().isEmpty());
  ASSERT_EVENTUALLY(shown("profilePicture", "image").isEmpty());
  EXPECT_FALSE(pictureDrawn());
  EXPECT_FALSE(QFileInfo::exists(QUrl(picture).toLocalFile())) << "the stored picture is gone";
  const auto stored = local_backend::Backend::instance().profiles().account(m_keyUid);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(records::accounts::toAccountDto(*stored).image("large"), "");
  EXPECT_TRUE(item("choosePictureButton")->hasActiveFocus());
}

// Tab moves on from the bio whether or not there is something to save: with nothing
// edited Save is disabled, and the focus goes past it rather than staying in the bio;
// after an edit it reaches Save. Neither Tab types a tab into the bio.
TEST_F(ProfilePageWindow, TabLeavesTheBioWithOrWithoutSomethingToSave) {
  QQuickItem* bio = item("bioField");
  QQuickItem* save = item("saveProfileButton");
  ASSERT_NE(bio, nullptr);
  ASSERT_NE(save, nullptr);
  ASSERT_FALSE(save->isEnabled());
  press(bio, Qt::Key_Tab);
  ASSERT_EVENTUALLY(!bio->hasActiveFocus());
  EXPECT_EQ(shown("bioField"), "");

  typeInto("displayNameField", "Alice");
  bio->forceActiveFocus();
  ASSERT_EVENTUALLY(bio->hasActiveFocus());
  QTest::keyClick(m_window.get(), 'h');
  ASSERT_EVENTUALLY(save->isEnabled());
  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(save->hasActiveFocus());
  EXPECT_EQ(shown("bioField"), "h");
  QTest::keyClick(m_window.get(), Qt::Key_Backtab);
  ASSERT_EVENTUALLY(bio->hasActiveFocus());
  EXPECT_EQ(shown("bioField"), "h");
}

// A profile without a display name goes by its generated name, also in its picture's
// letter; a display name, once saved, takes its place.
TEST_F(ProfilePageWindow, ThePictureOfAProfileWithoutADisplayNameShowsItsGeneratedName) {
  ASSERT_TRUE(user()->getDisplayName().isEmpty());
  ASSERT_FALSE(user()->getUsername().isEmpty());
  EXPECT_EQ(shown("profilePicture", "name").toStdString(), user()->getUsername().toStdString());
  typeInto("displayNameField", "Alice");
  click(item("saveProfileButton"));
  ASSERT_EVENTUALLY_EQ(shown("profilePicture", "name").toStdString(), "Alice");
}

}  // namespace
