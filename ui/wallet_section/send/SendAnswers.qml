// The answers of the two send modules to the send form: routes for its own request (by
// its uuid), signing requests, and the sends they report. Both modules report every send
// they hear of; the form takes only the results of the send it started, by its uuid, and
// then the status of the hashes it went out with. While "Every path" is on, only the
// second module's answers count.
import QtQuick
import Veltrix.Chat

Item {
    id: answers

    // The send form (SendView): its request, its route result and its status.
    required property var form
    visible: false

    function showSent(sentUuid, txHash, error) {
        if (sentUuid === "" || sentUuid !== answers.form.uuid) return
        if (txHash !== "") {
            answers.form.sentHashes = answers.form.sentHashes.concat([txHash])
            answers.form.status = qsTr("Sending")
            answers.form.statusKind = "sending"
        } else if (WalletText.sendFailure(error) === SendFailure.Cancelled) {
            answers.form.status = qsTr("Cancelled: nothing was sent.")
            answers.form.statusKind = "failed"
        } else {
            answers.form.status = qsTr("Not sent: %1").arg(error)
            answers.form.statusKind = "failed"
        }
    }
    function showComplete(txHash, txStatus) {
        if (txHash === "" || answers.form.sentHashes.indexOf(txHash) < 0) return
        if (txStatus === "Success") {
            answers.form.status = qsTr("Confirmed")
            answers.form.statusKind = "done"
        } else {
            answers.form.status = qsTr("Failed on the chain: %1").arg(txStatus)
            answers.form.statusKind = "failed"
        }
    }

    Connections {
        target: answers.form.sendView
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(suggestedRoutes, errCode, errDescription) {
            if (!suggestedRoutes || suggestedRoutes.uuid !== answers.form.uuid) return
            answers.form.routes = suggestedRoutes
            answers.form.routeError = errCode === "" ? "" : WalletText.routeErrorText(errCode, errDescription)
            answers.form.routesArrived()
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (answers.form.throughPaths) return
            answers.form.askForSignature(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (!answers.form.throughPaths) answers.showSent(uuid, txHash, error)
        }
        function onTransactionSendingComplete(txHash, status) {
            if (!answers.form.throughPaths) answers.showComplete(txHash, status)
        }
    }
    // The second form: the same road, its answers only while "Every path" is on.
    Connections {
        target: answers.form.sendNew
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
            if (!answers.form.throughPaths || uuid !== answers.form.uuid) return
            answers.form.pathModel = pathModel
            answers.form.pathCount = pathModel ? pathModel.rowCount() : 0
            answers.form.routeError = errCode === "" ? "" : WalletText.routeErrorText(errCode, errDescription)
            answers.form.routesArrived()
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (!answers.form.throughPaths) return
            answers.form.askForSignature(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (answers.form.throughPaths) answers.showSent(uuid, txHash, error)
        }
        function onTransactionSendingComplete(txHash, status) {
            if (answers.form.throughPaths) answers.showComplete(txHash, status)
        }
    }
    // The address an ENS name points to, asked of the main module.
    Connections {
        target: answers.form.mainModuleView
        ignoreUnknownSignals: true
        function onResolvedENS(resolvedPubKey, resolvedAddress, uuid) {
            answers.form.ensResolved(resolvedAddress, uuid)
        }
    }
}
