// The wallet's token display settings (QML: walletSectionAllTokens): group tokens by
// community, show community assets when sending, hide assets below a balance with that
// balance, and refresh the token lists automatically. Each switch shows what is stored
// and asks the module for a change, so a refused save leaves it as it was.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import "../controls"

FocusScope {
    id: page

    objectName: "tokenPreferences"

    // The stored threshold, read again when it changed.
    readonly property var threshold: walletSectionAllTokens.displayAssetsBelowBalanceThreshold
    readonly property string thresholdText: threshold ? String(Math.round(threshold.amount)) : ""
    readonly property string currencySymbol: threshold ? threshold.symbol : ""

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.spacing

        VLabel {
            text: qsTr("Token settings")
            font.pixelSize: Theme.headingSize
            Accessible.role: Accessible.Heading
        }
        SettingSwitch {
            id: groupSwitch
            objectName: "tokenGroupByCommunitySwitch"
            text: qsTr("Group tokens by community")
            value: walletSectionAllTokens.tokenGroupByCommunity
            focus: true
            KeyNavigation.tab: sendingSwitch
            onChangeRequested: walletSectionAllTokens.toggleTokenGroupByCommunity()
        }
        SettingSwitch {
            id: sendingSwitch
            objectName: "tokenShowCommunityAssetsSwitch"
            text: qsTr("Show community assets when sending")
            value: walletSectionAllTokens.showCommunityAssetWhenSendingTokens
            KeyNavigation.tab: belowSwitch
            onChangeRequested: walletSectionAllTokens.toggleShowCommunityAssetWhenSendingTokens()
        }
        SettingSwitch {
            id: belowSwitch
            objectName: "tokenHideBelowThresholdSwitch"
            text: qsTr("Hide assets below the threshold")
            value: walletSectionAllTokens.displayAssetsBelowBalance
            KeyNavigation.tab: thresholdField
            onChangeRequested: walletSectionAllTokens.toggleDisplayAssetsBelowBalance()
        }
        RowLayout {
            spacing: Theme.spacing
            VTextField {
                id: thresholdField
                objectName: "tokenThresholdField"
                label: qsTr("Threshold in %1").arg(page.currencySymbol)
                text: page.thresholdText
                validator: IntValidator { bottom: 0 }
                implicitWidth: 160
                KeyNavigation.tab: saveThreshold
                onAccepted: walletSectionAllTokens.setDisplayAssetsBelowBalanceThreshold(text)
            }
            VLabel {
                text: page.currencySymbol
                color: Theme.mutedText
            }
            VButton {
                id: saveThreshold
                objectName: "tokenThresholdSave"
                text: qsTr("Save")
                compact: true
                enabled: thresholdField.acceptableInput && thresholdField.text !== page.thresholdText
                Accessible.name: qsTr("Save the threshold")
                KeyNavigation.tab: refreshSwitch
                onClicked: walletSectionAllTokens.setDisplayAssetsBelowBalanceThreshold(thresholdField.text)
            }
        }
        SettingSwitch {
            id: refreshSwitch
            objectName: "tokenAutoRefreshSwitch"
            text: qsTr("Refresh token lists automatically")
            value: walletSectionAllTokens.autoRefreshTokensLists
            KeyNavigation.tab: groupSwitch
            onChangeRequested: walletSectionAllTokens.toggleAutoRefreshTokensLists()
        }
        Item { Layout.fillHeight: true }
    }
}
