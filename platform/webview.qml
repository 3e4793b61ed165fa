// The page inside the browser control. It reports the load's progress and its end; the
// profile keeps nothing on disk. A status page gets no say over the program: its dialogs,
// pickers, menus and permission prompts are refused without showing anything, so nothing of
// it can hold the main window.
import QtQuick
import QtWebEngine

WebEngineView {
    id: page

    signal progress(int value)
    signal finished(bool ok)
    signal rendererEnded

    profile: WebEngineProfile {
        offTheRecord: true
    }

    onLoadProgressChanged: progress(loadProgress)
    onLoadingChanged: function (info) {
        if (info.status !== WebEngineView.LoadStartedStatus)
            finished(info.status === WebEngineView.LoadSucceededStatus)
    }
    onRenderProcessTerminated: function (status, exitCode) {
        if (status !== WebEngineView.NormalTerminationStatus)
            rendererEnded()
    }

    onJavaScriptDialogRequested: function (request) {
        request.accepted = true
        request.dialogReject()
    }
    onFileDialogRequested: function (request) {
        request.accepted = true
        request.dialogReject()
    }
    onColorDialogRequested: function (request) {
        request.accepted = true
        request.dialogReject()
    }
    onAuthenticationDialogRequested: function (request) {
        request.accepted = true
        request.dialogReject()
    }
    onContextMenuRequested: function (request) {
        request.accepted = true
    }
    onFeaturePermissionRequested: function (securityOrigin, feature) {
        grantFeaturePermission(securityOrigin, feature, false)
    }
    onFullScreenRequested: function (request) {
        request.reject()
    }
    onRegisterProtocolHandlerRequested: function (request) {
        request.reject()
    }
    onPrintRequested: {}
}
