#pragma once

#include <QByteArray>
#include <QList>

// Processes started by a test carry a tag in their environment, so that the test can find
// and end every one of them (browser windows detach from the test on purpose).
namespace testprocesses {

// Sets a fresh tag in this process's environment; children inherit it. Also gives this process
// and its children a runtime directory of their own, so that their searches meet only the
// browser they started themselves, never one of another run.
QByteArray tagThisProcess();
// Processes (other than this one) whose environment holds the tag.
QList<int> tagged(const QByteArray &tag);
// Ends them all (SIGTERM, then SIGKILL) and waits until none is left.
bool endTagged(const QByteArray &tag);
// The browser programs among them: not their engine helpers, nor a started browser's first
// process while it waits for its detached child's window.
QList<int> browsers(const QByteArray &tag);
// Whether a library whose file name contains `name` is mapped into this process.
bool libraryLoaded(const char *name);

} // namespace testprocesses
