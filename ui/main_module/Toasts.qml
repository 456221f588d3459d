// The toasts of background work: what the wallet, the network, the devices and the
// transactions report through the main module becomes a banner of the window (the
// banners show and time them). Names come from other people's records: the banners
// show them as plain text.
import QtQuick
import Veltrix.Chat

QtObject {
    id: toasts

    // The main module's view (QML: mainModule), and the stickers' (stickersModule) for the
    // names of the packs being bought; the latter may be missing.
    required property MainModuleView mainModule
    property var stickers: null

    // A banner of an EphemeralNotificationType: plain, success or danger.
    function show(title, subTitle, icon, type) {
        mainModule.displayEphemeralNotification(title, subTitle, "", icon, "", false, type,
                                                EphemeralNotificationAction.None, "", "")
    }

    // The banner still showing a send as under way, by the send's uuid: its id text.
    property var pendingTransactionBanners: ({})

    // A send's banner: it takes the place of the send's earlier banner that said it was
    // under way, so that "Deploying…" does not linger beside "… deployed". A banner
    // that is itself of a send under way is remembered for the next report.
    function showTransaction(uuid, title, subTitle, icon, type, underWay) {
        const earlier = uuid !== "" ? pendingTransactionBanners[uuid] : undefined
        if (earlier !== undefined) {
            delete pendingTransactionBanners[uuid]
            mainModule.removeEphemeralNotification(earlier)
        }
        show(title, subTitle, icon, type)
        if (!underWay || uuid === "")
            return
        const banners = mainModule.ephemeralNotificationModel
        const row = banners ? banners.rowCount() - 1 : -1
        if (row >= 0)
            pendingTransactionBanners[uuid] = String(banners.roleValue(row, "timestamp"))
    }

    // The text of a transaction toast from its status and error.
    function transactionTitle(status, error) {
        if (status === "Failed" || error !== "")
            return qsTr("Transaction failed")
        if (status === "Sending")
            return qsTr("Sending transaction")
        if (status === "Success")
            return qsTr("Transaction confirmed")
        return status === "" ? qsTr("Transaction sent") : qsTr("Transaction: %1").arg(status)
    }

    // A community token transaction (the community send types) as what it does: its toast
    // names the tokens, not a transfer of nothing to the zero address. Empty for
    // other sends.
    function communityTitle(txType, status, failed, assetName, deployedName, ownerName, masterName) {
        const done = status === "Success"
        let text = ""
        switch (txType) {
        case SendType.CommunityBurn:
            text = failed ? qsTr("Burning %1 failed") : done ? qsTr("%1 burnt") : qsTr("Burning %1")
            return text.arg(assetName)
        case SendType.CommunityDeployAssets:
        case SendType.CommunityDeployCollectibles:
            text = failed ? qsTr("Deploying %1 failed") : done ? qsTr("%1 deployed") : qsTr("Deploying %1")
            return text.arg(deployedName)
        case SendType.CommunityDeployOwnerToken:
            text = failed ? qsTr("Deploying %1 and %2 failed") : done ? qsTr("%1 and %2 deployed")
                                                                      : qsTr("Deploying %1 and %2")
            return text.arg(ownerName).arg(masterName)
        case SendType.CommunityMintTokens:
            text = failed ? qsTr("Airdropping %1 failed") : done ? qsTr("%1 airdropped") : qsTr("Airdropping %1")
            return text.arg(assetName)
        case SendType.CommunityRemoteBurn:
            text = failed ? qsTr("Destroying %1 remotely failed") : done ? qsTr("%1 destroyed remotely")
                                                                         : qsTr("Destroying %1 remotely")
            return text.arg(assetName)
        case SendType.CommunitySetSignerPubKey:
            return failed ? qsTr("Handing the control node over failed")
                          : done ? qsTr("Control node handed over") : qsTr("Handing the control node over")
        default:
            return ""
        }
    }

    // A sticker pack purchase as what it does, by the pack's name: its toast names the
    // pack, not a transfer to the market's contract.
    function stickerTitle(packId, status, failed) {
        const packs = stickers ? stickers.stickerPacks : null
        const row = packs ? Number(packs.findIndexById(packId, false)) : -1
        const name = row >= 0 ? String(packs.roleValue(row, "name")) : ""
        const done = status === "Success"
        if (name === "")
            return failed ? qsTr("Buying a sticker pack failed") : done ? qsTr("Sticker pack bought")
                                                                      : qsTr("Buying a sticker pack")
        const text = failed ? qsTr("Buying sticker pack %1 failed") : done ? qsTr("Sticker pack %1 bought")
                                                                             : qsTr("Buying sticker pack %1")
        return text.arg(name)
    }

    // The second line of a failed send's toast: the reason, else what was being done,
    // else that it failed; never a blank line under "… failed".
    function failureText(error, what) {
        if (error !== "")
            return error
        return what !== "" ? what : qsTr("The transaction failed")
    }

    readonly property Connections connections: Connections {
        target: toasts.mainModule

        function onShowToastAccountAdded(name) { toasts.show(qsTr("Account added"), name, "checkmark-circle", EphemeralNotificationType.Success) }
        function onShowToastAccountRemoved(name) { toasts.show(qsTr("Account removed"), name, "delete", EphemeralNotificationType.Default) }
        function onShowToastKeypairRenamed(oldName, newName) {
            toasts.show(qsTr("Keypair renamed"), qsTr("%1 is now %2").arg(oldName).arg(newName), "edit", EphemeralNotificationType.Success)
        }
        function onShowNetworkEndpointUpdated(name, isTest) {
            toasts.show(qsTr("Network updated"), isTest ? qsTr("%1 (test network)").arg(name) : name, "network", EphemeralNotificationType.Success)
        }
        function onShowToastKeypairRemoved(keypairName) {
            toasts.show(qsTr("Keypair removed"), keypairName, "delete", EphemeralNotificationType.Default)
        }
        function onShowToastKeypairsImported(keypairName, keypairsCount, error) {
            if (error !== "")
                toasts.show(qsTr("Importing keypairs failed"), error, "warning", EphemeralNotificationType.Danger)
            else if (keypairsCount === 1)
                toasts.show(qsTr("Keypair imported"), keypairName, "checkmark-circle", EphemeralNotificationType.Success)
            else
                toasts.show(qsTr("%1 keypairs imported").arg(keypairsCount), "", "checkmark-circle", EphemeralNotificationType.Success)
        }
        function onNewsFeedEphemeralNotification(newsTitle, notificationId) {
            toasts.show(newsTitle, qsTr("Veltrix news"), "news", EphemeralNotificationType.Default)
        }
        function onCommunityMemberStatusEphemeralNotification(communityName, memberName, membershipState) {
            const banned = membershipState === MembershipState.Banned
                || membershipState === MembershipState.BannedWithAllMessagesDelete
            const text = banned ? qsTr("%1 was banned from %2")
                : membershipState === MembershipState.Kicked ? qsTr("%1 was kicked from %2")
                : membershipState === MembershipState.Unbanned ? qsTr("%1 was unbanned from %2")
                : ""
            if (text !== "")
                toasts.show(text.arg(memberName).arg(communityName), "", "communities",
                            banned ? EphemeralNotificationType.Danger : EphemeralNotificationType.Default)
        }
        function onShowToastPairingFallbackCompleted() {
            toasts.show(qsTr("Device paired"), qsTr("The pairing has completed"), "checkmark-circle", EphemeralNotificationType.Success)
        }
        function onShowTransactionToast(uuid, txType, fromChainId, toChainId, fromAddr, fromName, toAddr, toName,
                                        txToAddr, txToName, txHash, approvalTx, fromAmount, toAmount, fromAsset,
                                        toAsset, username, publicKey, packId, communityId, communityName,
                                        communityInvolvedTokens, communityTotalAmount, communityAmount1,
                                        communityAmountInfinite1, communityAssetName1, communityAssetDecimals1,
                                        communityAmount2, communityAmountInfinite2, communityAssetName2,
                                        communityAssetDecimals2, communityInvolvedAddress,
                                        communityNubmerOfInvolvedAddresses, communityOwnerTokenName,
                                        communityMasterTokenName, communityDeployedTokenName, status, error) {
            const failed = status === "Failed" || error !== ""
            const underWay = !failed && status !== "Success"
            const type = failed ? EphemeralNotificationType.Danger
                : status === "Success" ? EphemeralNotificationType.Success : EphemeralNotificationType.Default
            const community = toasts.communityTitle(txType, status, failed, communityAssetName1,
                                                    communityDeployedTokenName, communityOwnerTokenName,
                                                    communityMasterTokenName)
            if (community !== "") {
                const place = communityName !== "" ? qsTr("In %1").arg(communityName) : ""
                toasts.showTransaction(uuid, community, failed ? toasts.failureText(error, place) : place,
                                       failed ? "warning" : "token", type, underWay)
                return
            }
            // The values carry base units: the main module shows them in the token's units.
            const amount = mainModule.transactionAmountText(fromChainId, fromAsset, fromAmount)
            // A sticker pack bought for its price.
            if (txType === SendType.StickersBuy) {
                toasts.showTransaction(uuid, toasts.stickerTitle(packId, status, failed),
                                       failed ? toasts.failureText(error, amount) : amount,
                                       failed ? "warning" : "stickers", type, underWay)
                return
            }
            const to = toName !== "" ? toName : toAddr
            const what = amount + (to !== "" ? " " + qsTr("to %1").arg(to) : "")
            toasts.showTransaction(uuid, toasts.transactionTitle(status, error),
                                   failed ? toasts.failureText(error, what) : what,
                                   failed ? "warning" : "send", type, underWay)
        }
    }
}
