// A sub-module's view and the QVariant QML reads it through, made together and
// released together: the module shows it under its root context property at load
// and releases it at delete (the variant first, then the view). A module whose view
// needs what the module builds first holds an empty one and makes the view later.
#pragma once

#include <QObject>
#include <QVariant>

#include <memory>
#include <utility>

#include "services/global/qml_engine.h"

namespace wallet_section {

template <class View>
class ShownView {
 public:
  ShownView() = default;
  template <class First, class... A>
  explicit ShownView(First&& first, A&&... args)
      : m_view(std::make_unique<View>(std::forward<First>(first), std::forward<A>(args)...)),
        m_variant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}
  ShownView(const ShownView&) = delete;
  ShownView& operator=(const ShownView&) = delete;

  template <class... A>
  View& make(A&&... args) {
    m_view = std::make_unique<View>(std::forward<A>(args)...);
    m_variant = QVariant::fromValue(static_cast<QObject*>(m_view.get()));
    return *m_view;
  }

  void show(const char* contextProperty) const { global::setContextProperty(contextProperty, m_variant); }
  void release() {
    m_variant = QVariant();
    m_view.reset();
  }
  View* get() const { return m_view.get(); }
  const QVariant& variant() const { return m_variant; }
  View* operator->() const { return m_view.get(); }
  View& operator*() const { return *m_view; }

 private:
  std::unique_ptr<View> m_view;
  QVariant m_variant;
};

}  // namespace wallet_section
