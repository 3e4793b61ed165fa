#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of this run.
struct Options
{
    QString screenshotFile; // grab the main window to this PNG once loaded, then exit
    QString error;          // set when the command line cannot be used
};

// Reads the options and applies the service addresses to search::services().
// --help and --version print and exit, as QCommandLineParser does.
Options parseOptions(const QStringList &arguments);
