// An onboarding view that does not load: the type below does not exist.
import QtQuick

NoSuchScreenType {
}
