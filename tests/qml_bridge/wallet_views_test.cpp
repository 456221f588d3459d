// The networks view, the RPC providers model, the saved addresses view and the token
// selector's view and lists as QML sees them: declared signals, slots and properties in
// order, forwarding to the module, and the remaining capacity of saved addresses through
// the fake backend.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <sstream>

#include "core/errors.h"
#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/rpc_providers_model.h"
#include "qml_bridge/saved_addresses_model.h"
#include "qml_bridge/token_selector_model.h"
#include "qml_bridge/token_selector_tokens_model.h"
#include "qml_bridge/wallet_networks_view.h"
#include "qml_bridge/wallet_saved_addresses_view.h"
#include "qml_bridge/wallet_token_selector_view.h"

namespace {

// Builds one text per signal or slot, such as "void toggleNetwork(qlonglong chainId)", in the
// order the meta-object lists them. Starting at methodOffset() leaves out what the base classes
// declare, so QObject's own destroyed() and deleteLater() never show up. Parameter names are part
// of the text, so renaming a parameter in a header changes the result just as a new type would.
QStringList ownMethods(const QMetaObject& meta, QMetaMethod::MethodType type) {
  QStringList methods;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() != type) continue;
    QString text = QString::fromLatin1(method.typeName()) + ' ' + QString::fromLatin1(method.name()) + '(';
    QStringList params;
    for (int p = 0; p < method.parameterCount(); ++p)
      params << QString::fromLatin1(method.parameterTypes()[p]) + ' ' + QString::fromLatin1(method.parameterNames()[p]);
    methods << text + params.join(", ") + ')';
  }
  return methods;
}

// Gives "type name notifySignal", plus " writable" when the property can be set. A property
// without a notify signal has an empty name in that place, and the blanks around it stay:
// "qlonglong lastPreparedModelId " ends in a space and "QString accountAddress  writable" has two.
// The expected lists below depend on those blanks.
QStringList ownProperties(const QMetaObject& meta) {
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    // Properties are indexed like methods, so the offset again skips inherited ones such as
    // objectName.
    const QMetaProperty p = meta.property(i);
    properties << QStringLiteral("%1 %2 %3%4").arg(p.typeName(), p.name(), p.notifySignal().name(),
                                                    p.isWritable() ? " writable" : "");
  }
  return properties;
}

// Stands in for the module behind the networks view. Calls that change something are written to
// calls as text, while the queries return fixed values that the QML test can recognise, and leave
// no entry.
struct FakeNetworks : bridge::WalletNetworksDelegate {
  QStringList calls;
  // A member rather than a temporary, so its address stays valid for the fake's lifetime and the
  // test can compare the pointer QML hands back.
  QObject flat;
  QVariant areTestNetworksEnabled() override { return true; }
  void toggleTestNetworksEnabled() override { calls << "toggleTestNetworksEnabled"; }
  QVariant flatNetworks() override { return QVariant::fromValue(&flat); }
  QVariant rpcProviders() override { return {}; }
  QVariant enabledChainIds() override { return QStringLiteral("1:10"); }
  void toggleNetwork(qlonglong chainId) override { calls << QStringLiteral("toggleNetwork %1").arg(chainId); }
  void enableNetwork(qlonglong chainId) override { calls << QStringLiteral("enableNetwork %1").arg(chainId); }
  QString getBlockExplorerTxURL(qlonglong chainId) override { return QStringLiteral("https://x/%1/tx/").arg(chainId); }
  void setNetworkActive(qlonglong chainId, bool active) override {
    // The flag is formatted as a number: true is recorded as 1 and false as 0.
    calls << QStringLiteral("setNetworkActive %1 %2").arg(chainId).arg(active);
  }
  void updateNetworkEndPointValues(qlonglong chainId, const QString& main, const QString& failover) override {
    // The first arg() fills %1 with the chain id; the second call takes both addresses at once, so
    // a percent sequence inside main is not replaced by failover.
    calls << QStringLiteral("updateNetworkEndPointValues %1 %2 %3").arg(chainId).arg(main, failover);
  }
  void fetchChainIdForUrl(const QString& url, bool isMainUrl) override {
    calls << QStringLiteral("fetchChainIdForUrl %1 %2").arg(url).arg(isMainUrl);
  }
};

}  // namespace

TEST(WalletNetworksViewTest, DeclaresTheSignalsSlotsAndPropertiesInOrder) {
  const QMetaObject& meta = bridge::WalletNetworksView::staticMetaObject;
  // List equality is sensitive to order and length, so a signal that is added, dropped, moved or
  // given another parameter name fails here.
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Signal),
            (QStringList{"void areTestNetworksEnabledChanged()", "void flatNetworksChanged()",
                         "void rpcProvidersChanged()", "void enabledChainIdsChanged()",
                         "void chainIdFetchedForUrl(QString url, qlonglong chainId, bool success, bool isMainUrl)"}));
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Slot),
            (QStringList{"QVariant getAreTestNetworksEnabled()", "void toggleTestNetworksEnabled()",
                         "QVariant getFlatNetworks()", "QVariant getRpcProviders()", "QVariant getEnabledChainIds()",
                         "void toggleNetwork(qlonglong chainId)", "void enableNetwork(qlonglong chainId)",
                         "QString getBlockExplorerTxURL(qlonglong chainId)",
                         "void setNetworkActive(qlonglong chainId, bool active)",
                         "void updateNetworkEndPointValues(qlonglong chainId, QString newMainRpcInput, QString "
                         "newFailoverRpcUrl)",
                         "void fetchChainIdForUrl(QString url, bool isMainUrl)"}));
  // None of the four entries ends in " writable": QML can read and bind to these properties but
  // not assign them.
  EXPECT_EQ(ownProperties(meta),
            (QStringList{"QVariant areTestNetworksEnabled areTestNetworksEnabledChanged",
                         "QVariant flatNetworks flatNetworksChanged", "QVariant rpcProviders rpcProvidersChanged",
                         "QVariant enabledChainIds enabledChainIdsChanged"}));
}

// The saved addresses view's own members come first, in their order; what the window
// adds (the saved names) follows them.
TEST(WalletSavedAddressesViewTest, DeclaresTheSignalsSlotsAndPropertiesInOrder) {
  const QMetaObject& meta = bridge::WalletSavedAddressesView::staticMetaObject;
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Signal),
            (QStringList{"void modelChanged()",
                         "void savedAddressAddedOrUpdated(bool added, QString name, QString address, QString errorMsg)",
                         "void savedAddressDeleted(QString name, QString address, QString errorMsg)",
                         "void savedNamesChanged()"}));
  EXPECT_EQ(ownMethods(meta, QMetaMethod::Slot),
            (QStringList{"QVariant getModelVariant()",
                         "void createOrUpdateSavedAddress(QString name, QString address, QString ens, QString colorId)",
                         "void deleteSavedAddress(QString address)", "bool savedAddressNameExists(QString name)",
                         "QString getSavedAddressAsJson(QString address)", "qlonglong remainingCapacityForSavedAddresses()",
                         "QVariantMap getSavedNames()"}));
  EXPECT_EQ(ownProperties(bridge::WalletSavedAddressesView::staticMetaObject),
            (QStringList{"QVariant model modelChanged", "QVariantMap savedNames savedNamesChanged"}));
  // The list model is checked along with its view. Only what it adds to its base model class is
  // listed, so the row and reset signals of Qt's item models are absent.
  const QMetaObject& model = bridge::SavedAddressesModel::staticMetaObject;
  EXPECT_EQ(ownMethods(model, QMetaMethod::Signal), (QStringList{"void countChanged()", "void itemChanged(QString address)"}));
  EXPECT_EQ(ownMethods(model, QMetaMethod::Slot), QStringList{"qlonglong getCount()"});
  EXPECT_EQ(ownProperties(model), QStringList{"qlonglong count countChanged"});
}

// The token selector's view hands out lists and names the last one; its id is read once,
// right after, and announces nothing. A list's filters are written by the picker that made
// it and announce nothing either.
TEST(WalletTokenSelectorViewTest, DeclaresTheSignalsSlotsAndPropertiesInOrder) {
  const QMetaObject& view = bridge::token_selector::View::staticMetaObject;
  // The meta-object reports the fully qualified name, nested namespace included.
  EXPECT_STREQ(view.className(), "bridge::token_selector::View");
  EXPECT_EQ(ownMethods(view, QMetaMethod::Signal), QStringList());
  EXPECT_EQ(ownMethods(view, QMetaMethod::Slot),
            (QStringList{"void prepareModel(qlonglong kind)", "QVariant getPreparedModel()",
                         "qlonglong getLastPreparedModelId()", "void releaseModel(qlonglong id)"}));
  // The trailing space is the empty notify signal name that ownProperties leaves behind; removing
  // it from the expected text would break the comparison.
  EXPECT_EQ(ownProperties(view), QStringList{"qlonglong lastPreparedModelId "});

  const QMetaObject& list = bridge::TokenSelectorModel::staticMetaObject;
  EXPECT_EQ(ownMethods(list, QMetaMethod::Signal),
            (QStringList{"void countChanged()", "void hasMoreItemsChanged()", "void isLoadingMoreChanged()",
                         "void searchStringChanged()"}));
  EXPECT_EQ(ownMethods(list, QMetaMethod::Slot),
            (QStringList{"qlonglong getCount()", "void setSectionNames(QString owned, QString popular)",
                         "void setAccountAddress(QString address)", "QString getAccountAddress()",
                         "void setEnabledChainId(qlonglong chainId)", "qlonglong getEnabledChainId()",
                         "void setShowZeroBalanceForDefaultTokens(bool value)",
                         "bool getShowZeroBalanceForDefaultTokens()", "void setShowCommunityAssets(bool value)",
                         "bool getShowCommunityAssets()", "void search(QString keyword)", "QString getSearchString()",
                         "bool pinGroup(QString key)", "void fetchMore()", "bool getHasMoreItems()",
                         "bool getIsLoadingMore()"}));
  // The four writable entries have two spaces because they have no notify signal, whereas the
  // read-only ones each name theirs.
  EXPECT_EQ(ownProperties(list),
            (QStringList{"qlonglong count countChanged", "QString accountAddress  writable",
                         "qlonglong enabledChainId  writable", "bool showZeroBalanceForDefaultTokens  writable",
                         "bool showCommunityAssets  writable", "QString searchString searchStringChanged",
                         "bool hasMoreItems hasMoreItemsChanged", "bool isLoadingMore isLoadingMoreChanged"}));

  const QMetaObject& tokens = bridge::TokenSelectorTokensModel::staticMetaObject;
  EXPECT_EQ(ownMethods(tokens, QMetaMethod::Signal), QStringList{"void countChanged()"});
  EXPECT_EQ(ownMethods(tokens, QMetaMethod::Slot), QStringList{"qlonglong getCount()"});
  EXPECT_EQ(ownProperties(tokens), QStringList{"qlonglong count countChanged"});
}

TEST(WalletNetworksViewTest, SlotsForwardToTheModuleAndQmlReadsTheProperties) {
  FakeNetworks module;
  bridge::WalletNetworksView view(module);
  EXPECT_EQ(bridge::unguardedEntries(view), QStringList());
  // Drops whatever the entry check may have recorded, so the list compared below holds just the
  // four invocations that follow.
  module.calls.clear();
  // Invoked by name, as a caller without the C++ type would do it. The Q_ARG types have to match
  // the declared parameters, hence qlonglong for the chain id; on a mismatch nothing is called,
  // and as the return values are not looked at, it would show up as a missing entry in
  // module.calls. View and caller share a thread, so each call has finished before the next line.
  QMetaObject::invokeMethod(&view, "toggleNetwork", Q_ARG(qlonglong, 10));
  QMetaObject::invokeMethod(&view, "setNetworkActive", Q_ARG(qlonglong, 1), Q_ARG(bool, true));
  QMetaObject::invokeMethod(&view, "updateNetworkEndPointValues", Q_ARG(qlonglong, 1), Q_ARG(QString, "m"),
                            Q_ARG(QString, "f"));
  QMetaObject::invokeMethod(&view, "fetchChainIdForUrl", Q_ARG(QString, "u"), Q_ARG(bool, false));
  EXPECT_EQ(module.calls, (QStringList{"toggleNetwork 10", "setNetworkActive 1 1", "updateNetworkEndPointValues 1 m f",
                                       "fetchChainIdForUrl u 0"}));

  // Declared after the view and before the created object: locals are destroyed in reverse, so the
  // object goes first, then the engine, then the view that the context refers to.
  QQmlEngine engine;
  // Has to be set before create(), because the bindings look up networksModule while the object is
  // being built. The context does not take ownership of the view.
  engine.rootContext()->setContextProperty("networksModule", &view);
  QQmlComponent component(&engine);
  // The bindings cover three properties and one slot with a return value. The Connections handler
  // stores the four signal arguments in fetched, which lets the C++ side read back what QML
  // received.
  component.setData("import QtQml\nQtObject {\n"
                    "  property var test: networksModule.areTestNetworksEnabled\n"
                    "  property var flat: networksModule.flatNetworks\n"
                    "  property string ids: networksModule.enabledChainIds\n"
                    "  property string url: networksModule.getBlockExplorerTxURL(10)\n"
                    "  property var fetched: []\n"
                    "  property Connections c: Connections { target: networksModule;"
                    "    function onChainIdFetchedForUrl(url, chainId, success, isMainUrl) {"
                    "      fetched = [url, chainId, success, isMainUrl] } }\n"
                    "}",
                    QUrl());
  std::unique_ptr<QObject> object(component.create());
  // create() returns null when the QML text does not compile, and errorString() then tells why;
  // going on would dereference null.
  ASSERT_NE(object, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(object->property("test").toBool(), true);
  // The pointer survives the trip through QVariant and a QML var unchanged, so this compares
  // identity and not just type.
  EXPECT_EQ(object->property("flat").value<QObject*>(), &module.flat);
  EXPECT_EQ(object->property("ids").toString(), "1:10");
  EXPECT_EQ(object->property("url").toString(), "https://x/10/tx/");
  // The handler runs inside the emission, so fetched is already filled when the next line reads
  // it. The two flags differ, which would expose a swap of success and isMainUrl.
  emit view.chainIdFetchedForUrl("https://rpc", 11155111, true, false);
  EXPECT_EQ(object->property("fetched").toList(),
            (QVariantList{"https://rpc", 11155111, true, false}));
  // setProperty() returns false for a declared property that has no write accessor.
  EXPECT_FALSE(view.setProperty("flatNetworks", 1));
}

// The model is given a function that returns the list, not the list itself. The test grows the
// vector without telling the model, and the next rowCount() and data() already show the new row.
TEST(RpcProvidersModelTest, RowsAreTheSourceListAtEachCall) {
  using Item = records::wallet::RpcProviderDto;
  static const bridge::RoleTable<Item> roles{bridge::role<&Item::name>("name"), bridge::role<&Item::url>("url")};
  std::vector<Item> providers(1);
  providers[0].name = "main";
  providers[0].url = "https://a";
  // The explicit return type matters: without it the lambda would return a copy of the vector
  // instead of a reference to the one changed below.
  bridge::RpcProvidersModel model([&providers]() -> const std::vector<Item>& { return providers; }, roles);
  EXPECT_EQ(model.rowCount(), 1);
  // Roles are numbered from 257, one above Qt::UserRole, in table order: name is 257 and url is
  // 258.
  EXPECT_EQ(model.data(model.index(0), 258).toString(), "https://a");
  // Pushing an element of the vector into the same vector is allowed even when it reallocates. The
  // copy keeps the url, and only its name is changed next.
  providers.push_back(providers[0]);
  providers[1].name = "failover";
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1), 257).toString(), "failover");
  EXPECT_EQ(model.roleNames().value(257), "name");
  const QMetaObject& meta = bridge::RpcProvidersModel::staticMetaObject;
  // Count equal to offset means that the class adds no signals, slots or invokable methods of its
  // own; the next line says the same for properties.
  EXPECT_EQ(meta.methodCount(), meta.methodOffset());
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
  // Reading an undeclared property gives an invalid QVariant, so QML finds no count on this model,
  // unlike on the saved addresses model.
  EXPECT_FALSE(model.property("count").isValid());
}

namespace {

// Records the two writes and answers the name and JSON queries from the argument alone. The
// capacity is the exception: it goes through the bridge's real fetch function, so the tests see
// the request sent and the reply parsed.
struct FakeSavedAddresses : bridge::SavedAddressesModuleAccess {
  QStringList calls;
  // Read at each capacity call, so changing it between two calls changes the parameter of the next
  // request.
  bool testNetworks = false;
  void createOrUpdateSavedAddress(const QString& n, const QString& a, const QString& e, const QString& c) override {
    // The arguments are joined with single spaces in parameter order, as in "create home 0x1 h.eth
    // sky".
    calls << QStringList{"create", n, a, e, c}.join(' ');
  }
  void deleteSavedAddress(const QString& a) override { calls << "delete " + a; }
  bool savedAddressNameExists(const QString& n) override { return n == "home"; }
  QString getSavedAddressAsJson(const QString& a) override { return "{\"address\":\"" + a + "\"}"; }
  std::int64_t remainingCapacityForSavedAddresses() override {
    return bridge::fetchRemainingCapacityForSavedAddresses(testNetworks);
  }
};

// Overrides nothing, so every call lands in the base class's default implementation.
struct OtherModule : bridge::SavedAddressesModuleAccess {};

// Gives each test an empty fake backend and a console log captured in memory, and puts the
// previous sink and level back afterwards, since both belong to the whole process.
class SavedAddressesViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_log);
    // Message text only, without the time or level prefix spdlog would add by default.
    sink->set_pattern("%v");
    m_previousSink = vlog::replaceConsoleSink(sink);
    // The lowest level, so that a check for no log lines cannot pass merely because the line was
    // filtered out.
    m_level = vlog::exchangeConsoleLevel(vlog::Level::Trace);
  }
  void TearDown() override {
    // The capturing sink writes into m_log by reference, so it must be replaced before the fixture
    // and its stream are destroyed.
    vlog::replaceConsoleSink(m_previousSink);
    vlog::exchangeConsoleLevel(m_level);
    fake_backend::reset();
  }
  // Searches everything captured since SetUp and keeps the lines that contain the text anywhere.
  // Nothing is consumed, so a later call returns earlier matches again.
  QStringList logLines(const char* topic) const {
    QStringList lines;
    for (const QString& line : QString::fromStdString(m_log.str()).split('\n'))
      if (line.contains(topic)) lines << line;
    return lines;
  }

  std::ostringstream m_log;
  std::shared_ptr<spdlog::sinks::sink> m_previousSink;
  vlog::Level m_level{};
};

}  // namespace

TEST_F(SavedAddressesViewTest, SlotsForwardAndTheModelIsStable) {
  FakeSavedAddresses module;
  bridge::SavedAddressesModel model;
  bridge::WalletSavedAddressesView view(module, &model);
  EXPECT_EQ(bridge::unguardedEntries(view), QStringList());
  EXPECT_EQ(bridge::unguardedEntries(model), QStringList());
  module.calls.clear();
  view.createOrUpdateSavedAddress("home", "0x1", "h.eth", "sky");
  view.deleteSavedAddress("0x1");
  EXPECT_EQ(module.calls, (QStringList{"create home 0x1 h.eth sky", "delete 0x1"}));
  EXPECT_TRUE(view.savedAddressNameExists("home"));
  EXPECT_EQ(view.getSavedAddressAsJson("0x2"), "{\"address\":\"0x2\"}");
  // Two reads in a row must give equal variants: the view hands out the one model it was built
  // with, which the next line checks by address.
  EXPECT_EQ(view.getModelVariant(), view.getModelVariant());
  EXPECT_EQ(view.property("model").value<QObject*>(), &model);

  int counts = 0;
  QObject::connect(&model, &bridge::SavedAddressesModel::countChanged, [&counts] { ++counts; });
  model.setItems({{"home", "0x1", "", "sky", false}, {"work", "0x2", "", "sea", false}});
  // Replacing the list announces the count once for the whole change from zero to two rows, not
  // once per row.
  EXPECT_EQ(counts, 1);
  EXPECT_EQ(model.property("count").toLongLong(), 2);
}

TEST_F(SavedAddressesViewTest, RemainingCapacity) {
  FakeSavedAddresses module;
  bridge::SavedAddressesModel model;
  bridge::WalletSavedAddressesView view(module, &model);
  const std::string method = "zephelext_remainingCapacityForSavedAddresses";
  // Answers by the parameter found in the request text: 3 when it holds "[true]", otherwise 20.
  // The two numbers differ so that the result tells which mode was asked for.
  fake_backend::onRpc(method, [](const std::string& request) -> fake_backend::Reply {
    const bool test = request.find("[true]") != std::string::npos;
    return std::string(R"({"jsonrpc":"2.0","id":1,"result":)") + (test ? "3" : "20") + "}";
  });
  EXPECT_EQ(view.remainingCapacityForSavedAddresses(), 20);
  module.testNetworks = true;  // switched without a restart
  EXPECT_EQ(view.remainingCapacityForSavedAddresses(), 3);
  // Both calls reached the backend, so the first capacity was not kept and reused after the
  // switch.
  ASSERT_EQ(fake_backend::requests(method).size(), 2u);
  EXPECT_NE(fake_backend::requests(method)[0].find("\"params\":[false]"), std::string::npos)
      << fake_backend::requests(method)[0];
  EXPECT_TRUE(logLines("saved-address-service").isEmpty());

  // A result that is not an integer reads as 0, even the text "12" and the fraction 1.5, and it
  // leaves no line under this topic. A caller therefore can't tell it from a real capacity of 0.
  for (const char* result : {"null", "\"12\"", "1.5"}) {
    fake_backend::script(method, result);
    EXPECT_EQ(view.remainingCapacityForSavedAddresses(), 0) << result;
  }
  EXPECT_TRUE(logLines("saved-address-service").isEmpty());

  // An error reply also gives 0, but unlike a mistyped result it is logged.
  fake_backend::scriptError(method, -32000, "capacity unknown");
  EXPECT_EQ(view.remainingCapacityForSavedAddresses(), 0);
  const QStringList lines = logLines("saved-address-service");
  // The log has been collecting since the start of the test, so one line here also confirms that
  // none of the earlier calls wrote one.
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("ERR")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("procName=remainingCapacityForSavedAddresses")) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("capacity unknown")) << lines[0].toStdString();
}

TEST_F(SavedAddressesViewTest, AModuleOfAnotherKindHasNoImplementation) {
  OtherModule module;
  // The inner catch checks the message and rethrows, because EXPECT_THROW needs the exception to
  // leave the statement before it can check the type.
  EXPECT_THROW(
      {
        try {
          module.remainingCapacityForSavedAddresses();
        } catch (const ValueError& error) {
          EXPECT_STREQ(error.what(), "No implementation available");
          throw;
        }
      },
      ValueError);
  bridge::SavedAddressesModel model;
  bridge::WalletSavedAddressesView view(module, &model);
  EXPECT_EQ(view.remainingCapacityForSavedAddresses(), 0);  // the slot's guard stops the error
}
