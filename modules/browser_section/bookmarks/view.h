// The bookmarks' face to QML (QML: bookmarkModule): their list and the three changes the
// browser asks for. Outcomes show in the list; nothing is answered.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace browser_section::bookmarks {

class Model;
class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();
  Model& model() const { return *m_model; }

 signals:
  void modelChanged();

 public slots:
  QVariant getModel() const;
  void addBookmark(const QString& url, const QString& name);
  void deleteBookmark(const QString& url);
  void updateBookmark(const QString& oldUrl, const QString& newUrl, const QString& newName);

 private:
  Module& m_delegate;
  Model* m_model;
  QVariant m_modelVariant;
};

}  // namespace browser_section::bookmarks
