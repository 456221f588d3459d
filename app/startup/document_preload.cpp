#include "app/startup/document_preload.h"

#include <QQmlComponent>
#include <QQmlEngine>

DocumentPreload::DocumentPreload(QQmlEngine& engine, const QUrl& url)
    : m_component(new QQmlComponent(&engine, url, QQmlComponent::Asynchronous, &engine)) {}

DocumentPreload::~DocumentPreload() { delete m_component.data(); }

bool DocumentPreload::isLoading() const { return m_component && m_component->isLoading(); }
