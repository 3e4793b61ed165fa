#pragma once

#include <QString>

namespace browser {

// The program's parts that are not linked in: the browser program and the web view module.
// They lie at fixed places relative to the program's own folder, the same in the build tree
// and in any installed or copied tree (from bin/ to libexec/pelvarin/ and to
// lib/<architecture>/pelvarin/ with the default layout), so that no prefix is built in and no
// environment variable is needed.
QString browserProgramFile();
QString webViewModuleFile();

} // namespace browser
