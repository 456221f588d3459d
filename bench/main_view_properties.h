// The initial properties a bench hands MainView.qml, as the program hands them: the main
// module's view and the typed root views over the window engine's context. The engine owns
// the root views, so they live as long as every document that reads them.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

#include "app/qml_views/root_views.h"

namespace bench {

inline QVariantMap mainViewProperties(QQmlEngine& engine, QObject* mainModuleView) {
  auto* views = new qml_views::RootViews(engine, true, &engine);
  return {{QStringLiteral("mainModule"), QVariant::fromValue(mainModuleView)},
          {QStringLiteral("views"), QVariant::fromValue(static_cast<QObject*>(views))}};
}

}  // namespace bench
