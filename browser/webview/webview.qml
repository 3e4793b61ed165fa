// The page inside the browser control. It reports the load's progress and its end; the
// profile keeps nothing on disk. A status page gets no say over the program: its dialogs,
// pickers, menus and permission prompts are refused without showing anything, so nothing of
// it can hold the main window, and its console messages go to a debug category that is off
// unless asked for (QT_LOGGING_RULES="pelvarin.page.debug=true"). Its links to other programs
// (mail, telephone, any address but a web page's) open nothing.
import QtQml
import QtQuick
import QtWebEngine

WebEngineView {
    id: page

    signal progress(int value)
    // errorDomain and errorCode as the engine gives them; 0 for a load that succeeded.
    signal finished(bool ok, int errorDomain, int errorCode)
    signal rendererEnded
    // Each line the page writes to its console, for the program to count.
    signal consoleLine
    // A link of the page to another program (any address but a web page's), refused.
    signal linkRefused(url address)
    // What measure() found of the page so far.
    signal arrived(real size)

    // Runs `script` beside the page's own scripts (in a world of its own, id 1) and tells its
    // result; no answer while the page holds its renderer.
    function measure(script) {
        runJavaScript(script, 1, function (size) {
            arrived(Number(size) || 0)
        })
    }

    profile: WebEngineProfile {
        offTheRecord: true
    }
    // A load that fails gets a note of the program's own, not the engine's error page.
    settings.errorPageEnabled: false
    // The view shows a status: no link of its page is handed to another program, clicked or
    // not. The engine reports such a link as a load that started and stopped.
    settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes

    // A refused link starts a load of its own that the engine then stops: not the status
    // page's, so its progress is not told.
    property bool linkLoading: false
    onLoadProgressChanged: {
        if (!linkLoading)
            progress(loadProgress)
    }
    onLoadingChanged: function (info) {
        const scheme = info.url.toString().split(":")[0].toLowerCase()
        if (scheme !== "http" && scheme !== "https") {
            linkLoading = info.status === WebEngineView.LoadStartedStatus
            if (!linkLoading)
                linkRefused(info.url)
            return
        }
        linkLoading = false
        if (info.status !== WebEngineView.LoadStartedStatus)
            finished(info.status === WebEngineView.LoadSucceededStatus, info.errorDomain,
                     info.errorCode)
    }
    onRenderProcessTerminated: function (status, exitCode) {
        if (status !== WebEngineView.NormalTerminationStatus)
            rendererEnded()
    }

    LoggingCategory {
        id: pageConsole
        name: "pelvarin.page"
        defaultLogLevel: LoggingCategory.Warning
    }
    onJavaScriptConsoleMessage: function (level, message, lineNumber, sourceID) {
        consoleLine()
        console.debug(pageConsole, sourceID + ":" + lineNumber + ": " + message)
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
