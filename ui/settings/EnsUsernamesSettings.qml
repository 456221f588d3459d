// ENS usernames: the profile's names (a pending one marked), checking whether a name
// is free, connecting a name the user owns, picking the name the messenger shows,
// a name's details, and removing a name after asking. `ens` is the ENS usernames
// view (profileSectionModule.ensUsernamesModule), `profile` the user profile. Names
// and addresses come from outside and show as plain text.
// A free product name is registered through the wallet's send form: the router's
// route for the registration shows its fee, the paying account's keypair signs it (the
// password, or the card's PIN for a keypair on the card), and the name is listed as
// pending until its transaction is confirmed.
import QtQuick
import QtQuick.Templates as T
import Veltrix.Chat
import "../controls"
import "../wallet_section" as Wallet
import Veltrix.Chat

Column {
    id: section
    objectName: "ensUsernamesSettings"

    property var ens: null
    property var profile: null

    // The name last checked and its answer. Checks answer as they finish, so an answer
    // counts only when it is for the name last checked; an edit empties the name, and
    // no answer counts until the next check.
    property string checkedName: ""
    property string availability: ""
    property bool checking: false
    property string details: ""
    property bool loadingDetails: false
    readonly property string preferredName: profile ? profile.preferredName : ""

    // The registration under way: its name, the route's uuid and fee, and where it
    // stands ("", "routing", "ready", "sending", "sent", "done", "failed").
    // The send form that registers (QML: walletSectionSendNew), the main module's view
    // that signs, and the networks' view; null where there is none.
    property WalletSendNewView sendForm: null
    property MainModuleView mainModuleView: null
    property WalletNetworksView networks: null
    property string registerName: ""
    property string registerUuid: ""
    // The router's paths for the registration, one fee each.
    property var registerPaths: null
    property string registerHash: ""
    property string registerState: ""
    property string registerError: ""
    property int registrations: 0
    readonly property bool canRegister: !!sendForm && !!ens && ens.ensRegisteredAddress !== ""
                                        && registerState !== "routing" && registerState !== "sending"

    spacing: Theme.spacing

    function availabilityText(status) {
        switch (status) {
        case "available": return qsTr("available")
        case "owned": return qsTr("owned")
        case "taken": return qsTr("taken")
        case "connected": return qsTr("connected to your chat key")
        case "connected-different-key": return qsTr("yours, connected to another chat key")
        case "already-connected": return qsTr("already one of your names")
        default: return qsTr("could not be checked")
        }
    }
    function check() {
        const name = nameField.text.trim()
        if (name === "" || !ens) return
        checkedName = name
        availability = ""
        checking = true
        ens.checkEnsUsernameAvailability(name, !name.endsWith(".eth"))
    }
    // The chain ENS names live on: the main chain, or its test chain in test mode.
    function appChainId() {
        return networks && networks.areTestNetworksEnabled ? 11155111 : 1
    }
    // A registration sends nothing to the registrar; the router prices it and the
    // send flow signs and sends it.
    function startRegistration(name) {
        if (!canRegister || name === "" || name.endsWith(".eth")) return
        registrations += 1
        registerName = name
        registerUuid = "ens-register-" + Date.now() + "-" + registrations
        registerPaths = null
        registerHash = ""
        registerError = ""
        registerState = "routing"
        sendForm.fetchSuggestedRoutes(registerUuid, 1, appChainId(), ens.getWalletDefaultAddress(),
                                      ens.ensRegisteredAddress, "0", "eth-native", "", "eth-native", "",
                                      JSON.stringify({ username: name }))
    }
    function confirmRegistration() {
        if (registerState !== "ready") return
        registerState = "sending"
        sendForm.authenticateAndTransfer(registerUuid, ens.getWalletDefaultAddress())
    }
    function registrationText() {
        const full = registerName + ".veltrix.eth"
        switch (registerState) {
        case "routing": return qsTr("Pricing the registration of %1…").arg(full)
        case "ready": return qsTr("Register %1 for the fee below:").arg(full)
        case "sending": return qsTr("Sending the registration of %1…").arg(full)
        case "sent": return qsTr("%1 is pending until its transaction is confirmed.").arg(full)
        case "done": return qsTr("%1 is yours.").arg(full)
        case "failed": return qsTr("%1 was not registered: %2").arg(full).arg(registerError)
        default: return ""
        }
    }
    function expiryText(seconds) {
        return seconds > 0 ? new Date(seconds * 1000).toISOString().slice(0, 10) : qsTr("none")
    }

    Connections {
        target: section.ens
        function onUsernameAvailabilityChecked(availabilityStatus, ownerAddress, ensUsername) {
            if (section.checkedName === "" || ensUsername !== section.checkedName) return
            section.checking = false
            section.availability = availabilityStatus
        }
        function onLoading(isLoading) { section.loadingDetails = isLoading }
        function onDetailsObtained(chainId, ensName, address, pubkey, isVeltrix, expirationTime) {
            section.details = qsTr("%1 on chain %2\nAddress: %3\nChat key: %4\nExpires: %5")
                .arg(ensName).arg(chainId).arg(address || qsTr("none")).arg(pubkey || qsTr("none"))
                .arg(section.expiryText(expirationTime))
        }
    }

    // Only the answers of this page's own registration count: the form reports every send.
    Connections {
        target: section.sendForm
        ignoreUnknownSignals: true
        function onSuggestedRoutesReady(uuid, pathModel, errCode, errDescription) {
            if (uuid !== section.registerUuid || section.registerState !== "routing") return
            const rows = pathModel ? pathModel.rowCount() : 0
            if (errCode !== "" || rows === 0) {
                section.registerError = WalletText.routeErrorText(errCode, errDescription, qsTr("no route"))
                section.registerState = "failed"
                return
            }
            section.registerPaths = pathModel
            section.registerState = "ready"
        }
        function onSigningRequested(keyUid, txHash, path, address) {
            if (section.registerState !== "sending") return
            registerSigner.sign(keyUid, txHash, path, address)
        }
        function onTransactionSent(uuid, chainId, approvalTx, txHash, error) {
            if (uuid === "" || uuid !== section.registerUuid || section.registerState !== "sending") return
            if (txHash !== "") {
                section.registerHash = txHash
                section.registerState = "sent"
            } else {
                section.registerError = WalletText.sendFailure(error) === SendFailure.Cancelled ? qsTr("cancelled") : error
                section.registerState = "failed"
            }
        }
    }
    Connections {
        target: section.ens
        function onTransactionCompleted(success, txHash, username, trxType) {
            if (txHash === "" || txHash !== section.registerHash) return
            section.registerError = success ? "" : qsTr("the transaction failed")
            section.registerState = success ? "done" : "failed"
            // The name shown as checked is checked again: a registered one is the user's now.
            if (success && section.checkedName === section.registerName) section.check()
        }
    }

    SettingsHeading {
        width: parent.width
        text: qsTr("ENS usernames")
    }
    VLabel {
        objectName: "ensPreferredName"
        width: parent.width
        color: Theme.mutedText
        text: section.preferredName !== "" ? qsTr("Shown as %1").arg(section.preferredName)
                                           : qsTr("No preferred name: your display name shows.")
    }
    VLabel {
        objectName: "ensNoUsernames"
        visible: !section.ens || section.ens.model.count === 0
        width: parent.width
        text: qsTr("No ENS usernames yet.")
    }
    Repeater {
        model: section.ens ? section.ens.model : null
        delegate: Row {
            id: row
            required property int index
            required property string ensUsername
            required property bool isPending
            required property var chainId
            readonly property bool preferred: ensUsername === section.preferredName
            spacing: Theme.spacing
            VLabel {
                objectName: "ensUsername_" + row.index
                width: section.width - 3 * Theme.spacing - preferButton.width - detailsButton.width - removeButton.width
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                font.bold: row.preferred
                text: row.ensUsername
                Accessible.name: row.isPending ? qsTr("%1, pending").arg(row.ensUsername) : row.ensUsername
            }
            VButton {
                id: preferButton
                objectName: "ensPrefer_" + row.index
                compact: true
                enabled: !row.isPending && !row.preferred
                text: row.preferred ? qsTr("Preferred") : row.isPending ? qsTr("Pending") : qsTr("Prefer")
                Accessible.name: qsTr("Show %1 as your name").arg(row.ensUsername)
                onClicked: section.ens.setPrefferedEnsUsername(row.ensUsername)
            }
            VButton {
                id: detailsButton
                objectName: "ensDetails_" + row.index
                compact: true
                text: qsTr("Details")
                Accessible.name: qsTr("Details of %1").arg(row.ensUsername)
                onClicked: {
                    section.details = ""
                    section.ens.fetchDetailsForEnsUsername(row.chainId, row.ensUsername)
                }
            }
            VButton {
                id: removeButton
                objectName: "ensRemove_" + row.index
                compact: true
                destructive: true
                enabled: !row.isPending
                text: qsTr("Remove")
                Accessible.name: qsTr("Remove %1").arg(row.ensUsername)
                onClicked: {
                    removeQuestion.chainId = row.chainId
                    removeQuestion.name = row.ensUsername
                    removeQuestion.open()
                }
            }
        }
    }
    VLabel {
        objectName: "ensDetailsText"
        visible: section.loadingDetails || section.details !== ""
        width: parent.width
        color: Theme.mutedText
        text: section.loadingDetails ? qsTr("Loading details…") : section.details
    }
    Row {
        spacing: Theme.spacing
        VTextField {
            id: nameField
            objectName: "ensNameField"
            width: section.width - checkButton.width - Theme.spacing
            placeholderText: qsTr("A name, like alice or alice.eth")
            label: qsTr("ENS username to check")
            onTextEdited: {
                section.availability = ""
                section.checkedName = ""
                section.checking = false
            }
            onAccepted: section.check()
        }
        VButton {
            id: checkButton
            objectName: "ensCheckButton"
            compact: true
            enabled: !!section.ens && nameField.text.trim() !== ""
            text: qsTr("Check")
            onClicked: section.check()
        }
    }
    VLabel {
        objectName: "ensAvailability"
        visible: section.checking || section.availability !== "" || section.checkedName !== ""
        width: parent.width
        text: section.checking ? qsTr("Checking…") : section.availabilityText(section.availability)
    }
    VButton {
        objectName: "ensRegisterButton"
        // Once under way, the name's registration shows its own state instead.
        visible: section.availability === "available"
                 && (section.registerName !== section.checkedName || section.registerState === ""
                     || section.registerState === "failed")
        enabled: section.canRegister
        text: qsTr("Register %1").arg(section.checkedName)
        implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
        onClicked: section.startRegistration(section.checkedName)
    }
    VLabel {
        objectName: "ensRegisterStatus"
        visible: section.registerState !== ""
        width: parent.width
        wrapMode: Text.Wrap
        color: section.registerState === "failed" ? Theme.danger : Theme.text
        text: section.registrationText()
        Accessible.role: Accessible.StatusBar
    }
    Repeater {
        model: section.registerState === "ready" ? section.registerPaths : null
        delegate: VLabel {
            required property int index
            required property int fromChain
            required property string txFee
            required property int estimatedTime
            objectName: "ensRegisterFee_" + index
            width: section.width
            text: qsTr("Fee on %1: %2, about %3 s").arg(networkNames.name(fromChain))
                      .arg(WalletText.fee(txFee, networkNames.nativeSymbol(fromChain))).arg(estimatedTime)
        }
    }
    VButton {
        objectName: "ensRegisterConfirmButton"
        visible: section.registerState === "ready"
        primary: true
        text: qsTr("Register and pay the fee")
        implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
        onClicked: section.confirmRegistration()
    }
    VButton {
        objectName: "ensConnectButton"
        visible: section.availability === "owned"
        text: qsTr("Connect %1").arg(section.checkedName)
        implicitWidth: Math.max(140, contentItem.implicitWidth + 2 * Theme.padding)
        // Checked again afterwards: a connected name reads as one of the user's names, one
        // the backend did not take still reads as owned.
        onClicked: {
            const name = section.checkedName
            section.ens.connectOwnedUsername(name, !name.endsWith(".eth"))
            nameField.text = name
            section.check()
        }
    }
    // The paying account's keypair signs: on the card with its PIN, else with the password.
    Wallet.TransactionSigner {
        id: registerSigner
        mainModule: section.mainModuleView
        onSigned: function(signature) { section.sendForm.onSigningResult(signature) }
        onCancelled: section.sendForm.onSigningResult("")
    }
    // The fee lines name each route's network.
    Wallet.NetworkNames { id: networkNames; networks: section.networks }
    ConfirmDialog {
        id: removeQuestion
        objectName: "ensRemoveDialog"
        // Centred in the window: the section may reach below the shown part of the page.
        parent: T.Overlay.overlay
        property var chainId: 0
        property string name: ""
        title: qsTr("Remove ENS username")
        question: qsTr("Remove %1 from your ENS usernames?").arg(name)
        confirmText: qsTr("Remove")
        questionName: "ensRemoveQuestion"
        confirmName: "ensConfirmRemove"
        cancelName: "ensCancelRemove"
        onConfirmed: section.ens.removeEnsUsername(chainId, name)
    }
}
