/*
 * Wraps an asynchronous QQmlComponent and turns its status changes into one callback.
 */
#include "app/startup/document_preload.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>
#include <utility>

DocumentPreload::DocumentPreload(QQmlEngine& engine, const QUrl& url)
    : m_component(new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, &engine)) {}

// An engine destroyed first has cleared the pointer, and deleting null does nothing.
DocumentPreload::~DocumentPreload() { delete m_component.data(); }

bool DocumentPreload::isLoading() const { return m_component && m_component->isLoading(); }

void DocumentPreload::whenRead(std::function<void()> then) {
  if (!isLoading()) {
    then();
    return;
  }
  // Shared, so that the const lambda can empty the function it holds.
  auto pending = std::make_shared<std::function<void()>>(std::move(then));
  QObject::connect(m_component.data(), &QQmlComponent::statusChanged, m_component.data(),
                   [component = m_component, pending](QQmlComponent::Status) {
                     if (!*pending || (component && component->isLoading())) return;
                     // Emptied before the call, so a later or nested status change finds nothing
                     // to run.
                     std::exchange(*pending, nullptr)();
                   });
}
