// The page inside the browser control. It reports the load's progress and its end; the
// profile keeps nothing on disk.
import QtQuick
import QtWebEngine

WebEngineView {
    signal progress(int value)
    signal finished(bool ok)

    profile: WebEngineProfile {
        offTheRecord: true
    }

    onLoadProgressChanged: progress(loadProgress)
    onLoadingChanged: function (info) {
        if (info.status !== WebEngineView.LoadStartedStatus)
            finished(info.status === WebEngineView.LoadSucceededStatus)
    }
}
