// The window of the program: the onboarding screens before a profile is open,
// then the logged-in window.
import QtQuick
import QtQuick.Window
import "controls"
import "onboarding"
import "main_module"

Window {
    id: root

    // Root context properties appear while the program starts and loads; looking
    // them up through typeof keeps a missing one from being an error.
    readonly property bool onboarding: typeof onboardingModule !== "undefined" && !!onboardingModule
        && !loggedIn
    readonly property bool loggedIn: typeof mainModule !== "undefined" && !!mainModule
    readonly property string profileName: loggedIn && typeof userProfile !== "undefined" && !!userProfile
        ? (userProfile.preferredName || userProfile.displayName || userProfile.username) : ""
    readonly property string cardState: typeof quilletChannelModule !== "undefined" && !!quilletChannelModule
        ? quilletChannelModule.quilletChannelState : ""

    width: 1024
    height: 720
    visible: true
    title: root.loggedIn && root.profileName !== "" ? "Veltrix - " + root.profileName : "Veltrix"

    Rectangle {
        anchors.fill: parent
        color: Theme.background

        Column {
            id: header
            anchors.top: parent.top
            anchors.topMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Veltrix"
                font.pixelSize: Theme.titleSize
            }
            VLabel {
                objectName: "stateText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.loggedIn ? "Loading " + root.profileName + "..."
                    : root.onboarding ? "Welcome: create or restore a profile, or log in"
                    : "Starting..."
                color: Theme.mutedText
            }
            VLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.cardState !== ""
                text: "Card: " + root.cardState
                font.pixelSize: Theme.smallSize
                color: Theme.mutedText
            }
        }

        Loader {
            id: content
            objectName: "contentLoader"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            focus: true
            sourceComponent: root.loggedIn ? mainComponent : root.onboarding ? onboardingComponent : null
        }
    }

    Component {
        id: onboardingComponent
        OnboardingView {
            objectName: "onboardingView"
            module: onboardingModule
            focus: true
        }
    }
    Component {
        id: mainComponent
        MainView {
            objectName: "mainView"
            profileName: root.profileName
            focus: true
        }
    }
}
