// The tokens view's meta object as QML sees it: its signals, slots and one property,
// each in its place, with only the boundary types.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include "modules/communities/tokens/module.h"
#include "modules/communities/tokens/view.h"
#include "qml_bridge/guard_check.h"
#include "tests/modules/communities/view_methods.h"

namespace {

// The view's static meta object is read without making a view, and its own signals, slots and
// property are compared with hand-written lists in declaration order. Names alone would not notice
// a changed parameter, so the signatures with the most at stake are looked up in full as well. A
// member added, renamed or moved in the view has to be carried over to these lists.
TEST(CommunityTokensViewMeta, SignalsSlotsAndPropertyInTheirOrder) {
  const QStringList signalNames{"signingRequested",         "transactionError",         "ownerTokenReceived",
                                "communityTokenReceived",   "ownershipNodeLost",        "ownerTokenDetailsChanged",
                                "suggestedRoutesReady"};
  const QStringList slotNames{"authenticateAndTransfer",      "onSigningResult",        "computeDeployCollectiblesFee",
                              "computeDeployAssetsFee",       "computeDeployTokenOwnerFee", "removeCommunityToken",
                              "refreshCommunityToken",        "computeAirdropFee",      "computeSetSignerFee",
                              "computeSelfDestructFee",       "computeBurnFee",         "declineOwnership",
                              "asyncGetOwnerTokenDetails",    "getOwnerTokenDetails",   "stopUpdatesForSuggestedRoute"};
  const QMetaObject& meta = communities::tokens::View::staticMetaObject;
  const auto [signalsSeen, slotsSeen] = communities_test::viewMethods(meta);
  EXPECT_EQ(signalsSeen, signalNames);
  EXPECT_EQ(slotsSeen, slotNames);
  // The widest signatures, parameter by parameter.
  EXPECT_EQ(QString::fromLatin1(meta.method(meta.indexOfSignal("communityTokenReceived(QString,QString,QString,QString,"
                                                               "QString,QString,qlonglong,QString,bool,qlonglong,"
                                                               "QString,QString)"))
                                    .name()),
            "communityTokenReceived");
  EXPECT_GE(meta.indexOfSlot("computeDeployCollectiblesFee(QString,QString,QString,QString,QString,QString,QString,"
                             "bool,bool,bool,qlonglong,QString)"),
            0);
  EXPECT_GE(meta.indexOfSignal("suggestedRoutesReady(QString,QVariant,QVariant,QString,QString,QString)"), 0);
  EXPECT_GE(meta.indexOfSlot("computeSetSignerFee(QString,QString,qlonglong,QString,QString)"), 0);

  // Subtracting the offset leaves out what QObject declares, such as objectName. The check is
  // fatal because the next line reads the property at that offset.
  ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), 1);
  const QMetaProperty property = meta.property(meta.propertyOffset());
  EXPECT_STREQ(property.name(), "ownerTokenDetails");
  EXPECT_EQ(property.userType(), QMetaType::QString);
  // The text is changed from the C++ side through setOwnerTokenDetails; QML can only read it and
  // follow the notify signal.
  EXPECT_FALSE(property.isWritable());
  EXPECT_STREQ(property.notifySignal().name().constData(), "ownerTokenDetailsChanged");
}

// No error of a slot or of the property's accessor reaches QML.
TEST(CommunityTokensViewMeta, EverySlotRunsUnderTheBoundaryGuard) {
  // A null emitter and empty services are enough here, as the check concerns the view's entries
  // and not their results. An empty list means that no entry was found unguarded.
  communities::tokens::Module module(nullptr, {});
  EXPECT_EQ(bridge::unguardedEntries(module.view()), QStringList());
}

}  // namespace
