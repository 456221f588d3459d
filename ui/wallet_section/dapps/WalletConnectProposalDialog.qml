// A dapp proposes a WalletConnect session: its name, address, icon and description,
// the chains it requires (always given) and those it would also take (given unless
// unticked), and the account it would see. Approve opens the session; Reject (or
// Escape) refuses it. The dapp's texts are its own and shown as plain text, their control
// and formatting characters as visible marks (ShownText); its icon only from https or a
// data: picture.
import QtQuick
import Veltrix.Chat
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../../controls"
import ".."
import "dapp_texts.js" as DappTexts
import "wallet_connect.js" as WalletConnect

VDialog {
    id: dialog
    // The networks' view, for the chains' names and currencies; null where there is none.
    property WalletNetworksView networks: null
    objectName: "wcProposalDialog"

    // walletSection.dappsConnectorController and the wallet's accounts model.
    required property var connector
    required property var accounts
    property string proposalId: ""
    property var proposal: WalletConnect.proposalOf({})
    property string account: ""
    // The optional chains the user took out.
    property var leftOut: []
    readonly property var chains: proposal.requiredChains.concat(
                                      proposal.optionalChains.filter(function(id) { return leftOut.indexOf(id) < 0 }))
    property bool answered: false
    property bool approving: false
    property string failure: ""

    function show(id, text) {
        proposalId = id
        proposal = WalletConnect.proposalOf(DappTexts.parsed(text))
        account = firstAccount()
        leftOut = []
        failure = ""
        answered = false
        approving = false
        open()
    }
    // The first account that can sign is the one offered.
    function firstAccount() {
        for (let i = 0; i < accountChoices.count; ++i) {
            const choice = accountChoices.itemAt(i)
            if (choice && choice.walletType !== "watch") return choice.address
        }
        return ""
    }
    function toggleChain(id) {
        leftOut = leftOut.indexOf(id) < 0 ? leftOut.concat([id]) : leftOut.filter(function(c) { return c !== id })
    }
    function approveProposal() {
        if (!connector || account === "" || chains.length === 0 || approving) return
        failure = ""
        approving = true
        connector.approveWCSession(proposalId, account, proposal.url, proposal.name, proposal.icon,
                                   JSON.stringify(chains))
    }
    function rejectProposal() {
        if (answered) return
        answered = true
        if (connector) connector.rejectWCSession(proposalId)
        close()
    }

    title: qsTr("Connect to %1").arg(ShownText.line(proposal.name || proposal.url || qsTr("a dapp")))
    initialFocus: rejectButton
    closePolicy: approving ? Popup.NoAutoClose : Popup.CloseOnEscape
    onClosed: if (!answered) rejectProposal()

    Connections {
        target: dialog.connector
        ignoreUnknownSignals: true
        function onWcApproveSessionDone(proposalId, sessionJson, error) {
            if (proposalId !== dialog.proposalId || !dialog.approving) return
            dialog.approving = false
            if (error !== "") {
                dialog.failure = qsTr("The session could not be approved: %1").arg(error)
                return
            }
            dialog.answered = true
            dialog.close()
        }
    }
    NetworkNames { id: networkNames; networks: dialog.networks }

    ColumnLayout {
        objectName: "wcProposalContent"
        // The proposal this dialog answers, for tests that find the dialog by its content.
        readonly property string proposalId: dialog.proposalId
        spacing: Theme.spacing
        width: Math.min(Math.max(Theme.fieldWidth, buttons.implicitWidth),
                        dialog.parent ? dialog.parent.width - 4 * Theme.padding : Theme.fieldWidth)

        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            Image {
                objectName: "wcProposalIcon"
                source: dialog.proposal.icon
                visible: source != ""
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                fillMode: Image.PreserveAspectFit
                smooth: false
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Icon of %1").arg(ShownText.line(dialog.proposal.name))
            }
            ColumnLayout {
                Layout.fillWidth: true
                VLabel {
                    objectName: "wcProposalName"
                    text: ShownText.line(dialog.proposal.name)
                    font.bold: true
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
                VLabel {
                    objectName: "wcProposalUrl"
                    text: ShownText.line(dialog.proposal.url)
                    color: Theme.mutedText
                    wrapMode: Text.WrapAnywhere
                    Layout.fillWidth: true
                }
            }
        }
        VLabel {
            objectName: "wcProposalDescription"
            visible: text !== ""
            text: ShownText.lines(dialog.proposal.description)
            Layout.fillWidth: true
        }
        VLabel { text: qsTr("Chains"); font.bold: true }
        Flow {
            objectName: "wcProposalChains"
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Repeater {
                model: dialog.proposal.requiredChains.concat(dialog.proposal.optionalChains)
                delegate: VButton {
                    required property var modelData
                    readonly property bool isRequired: dialog.proposal.requiredChains.indexOf(modelData) >= 0
                    objectName: "wcProposalChain_" + modelData
                    compact: true
                    text: isRequired ? qsTr("%1 (required)").arg(networkNames.name(modelData)) : networkNames.name(modelData)
                    primary: dialog.chains.indexOf(modelData) >= 0
                    Accessible.name: isRequired ? qsTr("%1, required by the dapp").arg(networkNames.name(modelData))
                                              : qsTr("Share %1").arg(networkNames.name(modelData))
                    onClicked: if (!isRequired) dialog.toggleChain(modelData)
                }
            }
        }
        VLabel {
            objectName: "wcProposalNoChain"
            visible: dialog.proposal.requiredChains.length === 0 && dialog.proposal.optionalChains.length === 0
            text: qsTr("The dapp names no chain the wallet can give it.")
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        VLabel { text: qsTr("Account to share"); font.bold: true }
        Flow {
            objectName: "wcProposalAccounts"
            Layout.fillWidth: true
            spacing: Theme.spacing / 2
            Repeater {
                id: accountChoices
                model: dialog.accounts
                onCountChanged: if (dialog.account === "") dialog.account = dialog.firstAccount()
                delegate: VButton {
                    required property string name
                    required property string address
                    required property string walletType
                    objectName: "wcProposalAccount_" + address
                    visible: walletType !== "watch"
                    compact: true
                    text: name
                    primary: dialog.account.toLowerCase() === address.toLowerCase()
                    Accessible.name: qsTr("Share %1 (%2)").arg(name).arg(address)
                    onClicked: dialog.account = address
                }
            }
        }
        VLabel {
            objectName: "wcProposalAccount"
            text: dialog.account !== "" ? qsTr("The dapp will see %1").arg(dialog.account) : qsTr("Choose an account.")
            wrapMode: Text.WrapAnywhere
            color: Theme.mutedText
            Layout.fillWidth: true
        }
        ErrorText {
            objectName: "wcProposalError"
            text: dialog.failure
            Layout.fillWidth: true
        }
        RowLayout {
            id: buttons
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignRight
            VButton {
                id: rejectButton
                objectName: "wcProposalReject"
                text: qsTr("Reject")
                enabled: !dialog.approving
                onClicked: dialog.rejectProposal()
            }
            VButton {
                objectName: "wcProposalApprove"
                text: dialog.approving ? qsTr("Approving…") : qsTr("Approve")
                primary: true
                enabled: !dialog.approving && dialog.account !== "" && dialog.chains.length > 0
                onClicked: dialog.approveProposal()
            }
        }
    }
}
