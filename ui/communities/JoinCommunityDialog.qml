// Asks to join a community: the community's token permissions, the user's addresses to
// share with it and the one that receives airdrops, the check of those addresses, the
// keypairs that sign them (each signed with the password), then the request. An error
// of the flow stays in the dialog; Cancel forgets what was prepared.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import "../controls"

VDialog {
    id: dialog
    objectName: "joinCommunityDialog"

    property CommunitiesView communitiesModule: null
    property MainModuleView mainModule: null
    property string communityId: ""
    property string communityName: ""
    property string errorMessage: ""
    // The user's wallet accounts: [{address, name, keyUid}].
    property var accounts: []
    // Address -> shared, and the airdrop address among them.
    property var chosen: ({})
    property string airdropAddress: ""
    property bool signing: false
    readonly property var keypairs: communitiesModule ? communitiesModule.keypairsSigningModel : null

    title: qsTr("Join %1").arg(ShownText.line(communityName))
    initialFocus: sendButton

    function openFor(id, name) {
        communityId = id
        communityName = name
        errorMessage = ""
        signing = false
        passwordField.text = ""
        accounts = communityWalletAccounts ? JSON.parse(communityWalletAccounts.getWalletAccounts()) : []
        var picked = {}
        for (var i = 0; i < accounts.length; ++i) picked[accounts[i].address] = true
        chosen = picked
        airdropAddress = accounts.length > 0 ? accounts[0].address : ""
        if (communitiesModule) communitiesModule.prepareTokenModelForCommunity(id)
        open()
    }
    function chosenJson() {
        return JSON.stringify(accounts.filter(account => !!chosen[account.address]).map(account => account.address))
    }
    function setChosen(address, shared) {
        var next = Object.assign({}, chosen)
        next[address] = shared
        chosen = next
        if (!shared && airdropAddress === address) airdropAddress = ""
        if (communitiesModule) communitiesModule.checkPermissions(communityId, chosenJson())
    }
    // Prepares the request; with no keypair to sign for, it goes out at once.
    function send() {
        errorMessage = ""
        var airdrop = chosen[airdropAddress] ? airdropAddress : ""
        communitiesModule.prepareKeypairsForSigning(communityId, "", chosenJson(), airdrop, false)
        signing = true
        if (!keypairs || keypairs.count === 0) communitiesModule.signSharedAddressesForKeypair("")
    }
    function signWith(keyUid) {
        errorMessage = ""
        if (mainModule && !mainModule.signingModule) mainModule.prepareSigningModule()
        communitiesModule.signSharedAddressesForKeypair(keyUid)
    }
    onRejected: if (communitiesModule) communitiesModule.cleanJoinEditCommunityData()

    Connections {
        target: dialog.communitiesModule
        function onSigningRequested(keyUid, txHash, path, address) {
            if (!dialog.visible) return
            var signer = dialog.mainModule ? dialog.mainModule.signingModule : null
            var signature = signer ? signer.signMessage(address, passwordField.text, txHash) : ""
            if (signature === "") dialog.errorMessage = qsTr("The address %1 could not be signed").arg(address)
            dialog.communitiesModule.onSigningResult(signature, address)
        }
        function onAllSharedAddressesSigned() {
            if (dialog.visible && dialog.signing) dialog.communitiesModule.joinCommunityOrEditSharedAddresses()
        }
        function onCommunityAccessRequested(communityId) {
            if (communityId !== dialog.communityId) return
            dialog.signing = false
            dialog.close()
        }
        function onCommunityAccessFailed(communityId, error) {
            if (communityId !== dialog.communityId) return
            dialog.signing = false
            dialog.errorMessage = error
        }
    }

    contentItem: Column {
        spacing: Theme.spacing
        width: Theme.fieldWidth + 80
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title

        VLabel { text: qsTr("Permissions"); font.bold: true }
        VLabel {
            objectName: "joinNoPermissions"
            visible: !dialog.communitiesModule || dialog.communitiesModule.spectatedCommunityPermissionModel.count === 0
            text: qsTr("Anyone may ask to join.")
            color: Theme.mutedText
        }
        Repeater {
            model: dialog.communitiesModule ? dialog.communitiesModule.spectatedCommunityPermissionModel : null
            delegate: VLabel {
                required property string id
                required property bool tokenCriteriaMet
                text: tokenCriteriaMet ? qsTr("A permission your addresses meet") : qsTr("A permission to meet")
            }
        }

        VLabel { text: qsTr("Addresses to share"); font.bold: true }
        Repeater {
            model: dialog.accounts
            delegate: Row {
                id: accountRow
                required property var modelData
                spacing: 8
                CheckBox {
                    objectName: "shareAddress_" + accountRow.modelData.address
                    checked: !!dialog.chosen[accountRow.modelData.address]
                    text: accountRow.modelData.name + " " + accountRow.modelData.address
                    Accessible.name: qsTr("Share %1").arg(accountRow.modelData.name)
                    onToggled: dialog.setChosen(accountRow.modelData.address, checked)
                }
                RadioButton {
                    objectName: "airdropAddress_" + accountRow.modelData.address
                    enabled: !!dialog.chosen[accountRow.modelData.address]
                    checked: dialog.airdropAddress === accountRow.modelData.address
                    text: qsTr("Airdrops")
                    Accessible.name: qsTr("Receive airdrops at %1").arg(accountRow.modelData.name)
                    onToggled: if (checked) dialog.airdropAddress = accountRow.modelData.address
                }
            }
        }
        VLabel {
            objectName: "joinCheckState"
            color: Theme.mutedText
            text: !dialog.communitiesModule ? ""
                : dialog.communitiesModule.requirementsCheckPending ? qsTr("Checking the permissions…")
                : dialog.communitiesModule.joinPermissionsCheckCompletedWithoutErrors ? qsTr("Permissions checked")
                : ""
        }

        VLabel { text: qsTr("Keypairs to sign with"); font.bold: true; visible: dialog.signing && !!dialog.keypairs && dialog.keypairs.count > 0 }
        VTextField {
            id: passwordField
            objectName: "joinPasswordField"
            visible: dialog.signing && !!dialog.keypairs && dialog.keypairs.count > 0
            secret: true
            label: qsTr("Password")
            placeholderText: label
        }
        Repeater {
            model: dialog.signing ? dialog.keypairs : null
            delegate: Row {
                id: keypairRow
                required property var keyPair
                readonly property string keyUid: keyPair ? keyPair.keyUid : ""
                spacing: 8
                VLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: keypairRow.keyPair ? keypairRow.keyPair.name : ""
                    wrapMode: Text.NoWrap
                }
                VButton {
                    objectName: "signKeypair_" + keypairRow.keyUid
                    compact: true
                    enabled: !!keypairRow.keyPair && !keypairRow.keyPair.ownershipVerified
                    text: keypairRow.keyPair && keypairRow.keyPair.ownershipVerified ? qsTr("Signed") : qsTr("Sign")
                    Accessible.name: qsTr("Sign with %1").arg(keypairRow.keyPair ? keypairRow.keyPair.name : "")
                    onClicked: dialog.signWith(keypairRow.keyUid)
                }
            }
        }

        ErrorText { objectName: "joinCommunityError"; width: parent.width; text: dialog.errorMessage }
        Row {
            spacing: Theme.spacing
            VButton {
                id: sendButton
                objectName: "sendJoinRequest"
                primary: true
                enabled: !!dialog.communitiesModule && !dialog.signing
                text: qsTr("Request to join")
                Accessible.name: text
                onClicked: dialog.send()
            }
            VButton {
                objectName: "cancelJoinRequest"
                text: qsTr("Cancel")
                Accessible.name: text
                onClicked: dialog.reject()
            }
        }
    }
}
