#pragma once

#include "search/services.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the command line asks of this run. It is read from the raw arguments before anything
// connects to a display, so --help, --version and every refusal work without one.
struct Options
{
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString message;           // the help or version text, or the one-line reason for a refusal
    search::Services services; // the built-in addresses with the ones the command line gives
    QString screenshotFile;    // grab the main window to this PNG once loaded, then exit
};

// Reads the arguments after the program's name. Every option may be given once; a value
// follows its option as the next argument or after "=". Anything else is refused.
Options parseOptions(const QList<QByteArray> &arguments);

// Why a value cannot be used, or the empty text when it can.
// HOST[:PORT]: a DNS name (at most 253 characters, labels of 1 to 63, not ending in a number),
// an IPv4 address of four decimal numbers or a bracketed IPv6 address, and a port from 1 to
// 65535 when one is given.
QString hostPortProblem(const QString &value);
// An http or https address with a host as above, no user or password, no port 0.
QString webAddressProblem(const QString &value);
