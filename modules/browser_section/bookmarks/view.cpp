/*
 * Passes QML's bookmark requests to the module, turning each QString into a std::string on the
 * way, and gives QML the list model. No slot touches the list itself: a change shows only once the
 * module acts on it.
 */
#include "modules/browser_section/bookmarks/view.h"

#include "modules/browser_section/bookmarks/model.h"
#include "modules/browser_section/bookmarks/module.h"

namespace browser_section::bookmarks {

// The variant is built from m_model, so m_model has to stay declared before it. The cast stores a
// plain QObject pointer, the form in which QML can use the model.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new Model(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

void View::addBookmark(const QString& url, const QString& name) {
  BRIDGE_SLOT { m_delegate.storeBookmark(url.toStdString(), name.toStdString()); };
}

void View::deleteBookmark(const QString& url) {
  BRIDGE_SLOT { m_delegate.deleteBookmark(url.toStdString()); };
}

void View::updateBookmark(const QString& oldUrl, const QString& newUrl, const QString& newName) {
  BRIDGE_SLOT { m_delegate.updateBookmark(oldUrl.toStdString(), newUrl.toStdString(), newName.toStdString()); };
}

}  // namespace browser_section::bookmarks
