// What both card dialogs' modules (authentication and signing) share: the view, the
// QVariant QML receives and the controller, made and released in one order, and the
// operations that go to the shared frame. Each module adds its own card path.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>
#include <string>
#include <utility>

#include "modules/authentication/card_dialog_frame.h"
#include "records/quillet/quillet_records.h"

namespace authentication {

template <class Interface, class ViewType, class ControllerType>
class CardDialogModule : public Interface {
 public:
  template <class... Services>
  explicit CardDialogModule(Services&&... services)
      : m_controller(std::make_unique<ControllerType>(*this, std::forward<Services>(services)...)) {}
  ~CardDialogModule() override { CardDialogModule::destroy(); }
  CardDialogModule(const CardDialogModule&) = delete;
  CardDialogModule& operator=(const CardDialogModule&) = delete;

  // The dialog closed: deletes the view (and the keypair item it keeps) and its
  // QVariant, and drops the controller's subscriptions.
  void destroy() override {
    m_view.reset();
    m_viewVariant = QVariant();
    m_controller->disconnect();
  }
  QVariant getModuleAsVariant() const override { return m_viewVariant; }

  void passwordProvided(const std::string& keyUid, const std::string& password) override {
    m_controller->frame().passwordProvided(keyUid, password);
  }
  bool verifyPassword(const std::string& password) override { return m_controller->frame().verifyPassword(password); }
  bool isKeypairMigratedToColdWallet(const std::string& keyUid) override {
    return m_controller->frame().isKeypairMigratedToColdWallet(keyUid);
  }
  void buildKeyPairForProcessing(const std::string& keyUid) override {
    if (m_view) m_controller->frame().buildKeyPairForProcessing(*m_view, keyUid);
  }
  void onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status) override {
    if (m_view) CardDialogFrame::mirrorCardState(*m_view, status);
  }

  ViewType* view() const { return m_view.get(); }

 protected:
  // The last step of the module's own constructor: the view and the subscriptions come
  // once the module they report to is whole.
  void start() {
    m_view = std::make_unique<ViewType>(*this);
    m_viewVariant = QVariant::fromValue(static_cast<QObject*>(m_view.get()));
    m_controller->init();
  }
  ControllerType& controller() const { return *m_controller; }

 private:
  std::unique_ptr<ControllerType> m_controller;
  std::unique_ptr<ViewType> m_view;
  QVariant m_viewVariant;
};

}  // namespace authentication
