// The wallet's token display settings: group tokens by
// community, show community assets when sending, hide assets below a balance with that
// balance, and refresh the token lists automatically. Each switch shows what is stored
// and asks the module for a change, so a refused save leaves it as it was.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veltrix.Chat
import "../controls"

FocusScope {
    id: page
    // The wallet's token lists and their preferences.
    required property WalletTokensView tokens

    objectName: "tokenPreferences"

    // The stored threshold, read again when it changed. It is kept in billionths of the
    // currency (the assets list divides it by 10^9), and shown and typed in the currency.
    readonly property var threshold: page.tokens.displayAssetsBelowBalanceThreshold
    readonly property string thresholdText: threshold ? WalletText.plainUnits(Math.round(threshold.amount), 9) : ""
    readonly property string currencySymbol: threshold ? threshold.symbol : ""

    // The typed amount ("300", "1.5") to billionths as decimal digits, without rounding
    // through a float; the validator keeps it within what the setting holds, so that
    // only a zero has no base units ("0" then).
    function toBillionths(text) {
        return WalletText.baseUnits(text, 9) || "0"
    }
    function saveThreshold() {
        if (thresholdField.acceptableInput)
            page.tokens.setDisplayAssetsBelowBalanceThreshold(toBillionths(thresholdField.text))
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // In a small window the wallet's header and tabs leave less height than the
    // settings take: they scroll, and the control the keyboard reaches comes into view.
    Flickable {
        id: scroller
        objectName: "tokenPreferencesFlick"
        anchors.fill: parent
        anchors.margins: Theme.padding
        contentWidth: width
        contentHeight: settings.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: settings
            width: scroller.width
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
                value: page.tokens.tokenGroupByCommunity
                focus: true
                KeyNavigation.tab: sendingSwitch
                onChangeRequested: page.tokens.toggleTokenGroupByCommunity()
            }
            SettingSwitch {
                id: sendingSwitch
                objectName: "tokenShowCommunityAssetsSwitch"
                text: qsTr("Show community assets when sending")
                value: page.tokens.showCommunityAssetWhenSendingTokens
                KeyNavigation.tab: belowSwitch
                onChangeRequested: page.tokens.toggleShowCommunityAssetWhenSendingTokens()
            }
            SettingSwitch {
                id: belowSwitch
                objectName: "tokenHideBelowThresholdSwitch"
                text: qsTr("Hide assets below the threshold")
                value: page.tokens.displayAssetsBelowBalance
                KeyNavigation.tab: thresholdField
                onChangeRequested: page.tokens.toggleDisplayAssetsBelowBalance()
            }
            RowLayout {
                spacing: Theme.spacing
                VTextField {
                    id: thresholdField
                    objectName: "tokenThresholdField"
                    label: qsTr("Threshold in %1").arg(page.currencySymbol)
                    text: page.thresholdText
                    validator: RegularExpressionValidator { regularExpression: /^\d{1,9}(\.\d{0,9})?$/ }
                    implicitWidth: 160
                    KeyNavigation.tab: saveThresholdButton
                    onAccepted: page.saveThreshold()
                }
                VLabel {
                    text: page.currencySymbol
                    color: Theme.mutedText
                }
                VButton {
                    id: saveThresholdButton
                    objectName: "tokenThresholdSave"
                    text: qsTr("Save")
                    compact: true
                    enabled: thresholdField.acceptableInput && thresholdField.text !== page.thresholdText
                    Accessible.name: qsTr("Save the threshold")
                    KeyNavigation.tab: refreshSwitch
                    onClicked: page.saveThreshold()
                }
            }
            SettingSwitch {
                id: refreshSwitch
                objectName: "tokenAutoRefreshSwitch"
                text: qsTr("Refresh token lists automatically")
                value: page.tokens.autoRefreshTokensLists
                KeyNavigation.tab: groupSwitch
                onChangeRequested: page.tokens.toggleAutoRefreshTokensLists()
            }
        }
    }
    FocusInView { flickable: scroller }
}
