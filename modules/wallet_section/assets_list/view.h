// The assets list view (QML: walletSectionAssetsView): the assets model, and the sort
// QML chooses for it.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class AssetsAdaptorModel;
struct AssetsAdaptorItem;
}  // namespace bridge

namespace wallet_section::assets_list {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant assetsModel READ getAssetsModel NOTIFY assetsModelChanged FINAL)

 public:
  // The delegate (the module) outlives the view.
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  bridge::AssetsAdaptorModel& model() const { return *m_model; }
  void load();
  // The module's whole list after a rebuild; the model filters, sorts and synchronises.
  void setItems(std::vector<bridge::AssetsAdaptorItem> items);

 signals:
  // The model is the same for the view's whole life: nothing emits this.
  void assetsModelChanged();

 public slots:
  QVariant getAssetsModel() const;
  // order 1: descending; any other: ascending. The same sort again changes nothing.
  void sortBy(const QString& roleName, qlonglong order);

 private:
  Module& m_delegate;
  std::unique_ptr<bridge::AssetsAdaptorModel> m_model;
};

}  // namespace wallet_section::assets_list
