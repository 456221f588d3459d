#include "modules/wallet_section/accounts/model.h"


namespace wallet_section::accounts {
namespace {

QChar foldAscii(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() - u'A' + u'a') : c; }

bool equalsIgnoringAsciiCase(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

}  // namespace

Model::Model(QObject* parent) : BridgeListModel(parent) {}
Model::~Model() = default;

int Model::rowCountImpl() const { return int(m_items.size()); }

qlonglong Model::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QHash<int, QByteArray> Model::roleNamesImpl() const {
  static const QHash<int, QByteArray> names{
      {Name, "name"},
      {Address, "address"},
      {MixedcaseAddress, "mixedcaseAddress"},
      {Path, "path"},
      {ColorId, "colorId"},
      {WalletType, "walletType"},
      {CurrencyBalance, "currencyBalance"},
      {Emoji, "emoji"},
      {KeyUid, "keyUid"},
      {CreatedAt, "createdAt"},
      {Position, "position"},
      {MigratedToColdWallet, "migratedToColdWallet"},
      {AssetsLoading, "assetsLoading"},
      {IsWallet, "isWallet"},
      {HideFromTotalBalance, "hideFromTotalBalance"},
      {CanSend, "canSend"},
  };
  return names;
}

QVariant Model::dataImpl(int row, int role) const {
  const Item& item = *m_items[std::size_t(row)];
  const WalletAccountItem::Fields& f = item.fields();
  switch (role) {
    case Name: return f.name;
    case Address: return f.address;
    case MixedcaseAddress: return f.mixedcaseAddress;
    case Path: return f.path;
    case ColorId: return f.colorId;
    case WalletType: return f.walletType;
    case CurrencyBalance: return item.getCurrencyBalanceAsQVariant();
    case Emoji: return f.emoji;
    case KeyUid: return f.keyUid;
    case CreatedAt: return qlonglong(item.createdAt);
    case Position: return f.position;
    case MigratedToColdWallet: return f.migratedToColdWallet;
    case AssetsLoading: return item.assetsLoading;
    case IsWallet: return item.isWallet;
    case HideFromTotalBalance: return f.hideFromTotalBalance;
    case CanSend: return item.canSend;
    default: return QVariant();
  }
}

int Model::findIndexForAddress(const QString& address) const {
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (equalsIgnoringAsciiCase(m_items[row]->fields().address, address)) return int(row);
  return -1;
}

void Model::insertItem(const ItemRef& item, int row) {
  if (row < 0 || row > count()) return;
  notifyBeginInsert(row, row);
  m_items.insert(m_items.begin() + row, item);
  notifyEndInsert();
}

void Model::removeItem(int row) {
  if (row < 0 || row >= count()) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
}

void Model::notifyRowChanged(int row, const QList<int>& roles) {
  if (roles.isEmpty()) return;
  notifyDataChanged(row, row, roles);
}

}  // namespace wallet_section::accounts
