// The stickers view, "stickersModule" in QML: the market's and the installed packs,
// the recently used stickers, installing and uninstalling packs and sending a sticker.
// Every request goes to the stickers module; the module calls back with results.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "modules/stickers/sticker_list.h"
#include "modules/stickers/sticker_pack_list.h"
#include "qml_bridge/bridge_object.h"
#include "records/stickers/sticker_pack_dto.h"

namespace stickers_module {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant stickerPacks READ getStickerPackList CONSTANT FINAL)
  Q_PROPERTY(QVariant recent READ getRecentStickerList NOTIFY recentStickersUpdated FINAL)
  Q_PROPERTY(qlonglong numInstalledStickerPacks READ getNumInstalledStickerPacks NOTIFY
                 installedStickerPacksUpdated FINAL)
  Q_PROPERTY(bool packsLoaded READ getAllPacksLoaded NOTIFY stickerPacksLoaded FINAL)
  Q_PROPERTY(bool packsLoadFailed READ getPacksLoadFailed NOTIFY packsLoadFailedChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // --- what the module calls ---
  void load(const std::string& stickerMarketAddress);
  void clearStickers();
  void addRecentStickerToList(const records::stickers::StickerDto& sticker);
  void addStickerPackToList(StickerPackItem pack, bool installed, bool bought, bool pending);
  void installedStickerPacksLoaded() { m_installedPacksLoaded = true; }
  // A pack already listed keeps its one row; either list marking it installed is enough.
  void populateInstalledStickerPacks(const std::vector<StickerPackItem>& packs);
  void allPacksLoaded();
  void allPacksLoadFailed();
  void onStickerPackInstalled(const QString& packId);
  void onStickerPackInstallFailed(const QString& packId);
  StickerPackList& stickerPacks() { return *m_stickerPacks; }
  StickerList& recentStickers() { return *m_recentStickers; }

 signals:
  void recentStickersUpdated();
  void transactionWasSent(qlonglong chainId, const QString& txHash, const QString& error);
  void transactionCompleted(bool success, const QString& txHash);
  void stickerPacksLoaded();
  void stickerPackInstalled(const QString& packId);
  void packsLoadFailedChanged();
  void installedStickerPacksUpdated();
  void transactionCompleted(bool success, const QString& txHash, const QString& packID, const QString& trxType);
  // An installation that did not happen; the pack stays offered for installing.
  void stickerPackInstallFailed(const QString& packId);

 public slots:
  QVariant getStickerPackList() const;
  QVariant getRecentStickerList() const;
  qlonglong getNumInstalledStickerPacks();
  void install(const QString& packId);
  void resetBuyAttempt(const QString& packId);
  void uninstall(const QString& packId);
  bool getAllPacksLoaded() const;
  bool getPacksLoadFailed() const;
  void loadStickers();
  void getRecentStickers();
  void getInstalledStickerPacks();
  void send(const QString& channelId, const QString& hash, const QString& replyTo, const QString& pack,
            const QString& url);
  QString getStickersMarketAddress() const;
  QString getWalletDefaultAddress();
  QString getCurrentCurrency();

 private:
  AccessInterface& m_delegate;
  std::unique_ptr<StickerPackList> m_stickerPacks;
  std::unique_ptr<StickerList> m_recentStickers;
  bool m_packsLoaded = false;
  bool m_packsLoadFailed = false;
  bool m_installedPacksLoaded = false;
  QString m_stickerMarketAddress;
};

}  // namespace stickers_module
