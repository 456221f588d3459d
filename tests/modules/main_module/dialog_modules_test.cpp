// The shared dialogs' modules behind the main view: prepared on demand and at most once,
// destroyed on request, each told to QML by its own change signal.
#include <QSignalSpy>

#include "module_fixture.h"
#include "modules/main_module/view.h"

namespace {

using DialogModulesTest = main_module_test::ModuleTest;

TEST_F(DialogModulesTest, PrepareKeepsOneModuleAndDestroyDropsIt) {
  start();
  main_module::View* view = m_module->view();
  QSignalSpy signing(view, &main_module::View::signingModuleChanged);
  QSignalSpy authentication(view, &main_module::View::authenticationModuleChanged);
  QSignalSpy card(view, &main_module::View::quilletManagementModuleChanged);

  EXPECT_FALSE(view->getSigningModule().isValid());
  view->prepareSigningModule();
  QObject* first = view->getSigningModule().value<QObject*>();
  ASSERT_NE(first, nullptr);
  view->prepareSigningModule();
  EXPECT_EQ(view->property("signingModule").value<QObject*>(), first);
  EXPECT_EQ(signing.count(), 2);

  view->destroyAuthenticationModule();  // nothing to destroy: only the signal
  EXPECT_EQ(authentication.count(), 1);
  EXPECT_FALSE(view->getAuthenticationModule().isValid());
  EXPECT_EQ(card.count(), 0);

  view->destroySigningModule();
  EXPECT_FALSE(view->getSigningModule().isValid());
  view->prepareSigningModule();
  ASSERT_NE(view->getSigningModule().value<QObject*>(), nullptr);
  EXPECT_EQ(signing.count(), 4);

  view->prepareQuilletManagementModule();
  QObject* cardView = view->getQuilletManagementModule().value<QObject*>();
  ASSERT_NE(cardView, nullptr);
  EXPECT_EQ(cardView->property("quilletState").toString(), "");
  view->prepareAuthenticationModule();
  EXPECT_NE(view->getAuthenticationModule().value<QObject*>(), nullptr);
  // The teardown releases the modules still held.
  m_module->destroy();
}

}  // namespace
