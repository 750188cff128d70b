#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace uz {

// What the game program's command line asks for. It is read before the
// application object exists, so that --help, --version and a wrong command
// line need no display and make nothing.
struct GameCommandLine
{
    enum class Request {
        Play, // start the game
        Help, // print text on standard output, status 0
        Version, // likewise
        Refused, // print text and a pointer to --help on standard error, status 2
        ShowStartFailure, // show text in a box: the command could not prepare the game
    };

    Request request = Request::Play;
    QString text;
    // The toolkit's own options for QApplication, each as "-name" and, when
    // it takes one, its value as a separate argument: the form Qt reads,
    // whatever spelling was given (--platform=xcb, -platform xcb...).
    QList<QByteArray> toolkitArguments;
};

// Reads the arguments after the program's name (as the system's bytes,
// QString::fromLocal8Bit). Only the toolkit's options, with one dash or two
// and their value after a space or an equals sign, --help, -h and --version
// are taken; any other option, or any argument that is not an option, is
// refused with one line naming it.
GameCommandLine parseGameCommandLine(const QStringList &arguments);

// The usage --help prints, listing the toolkit's options.
QString gameUsage();

// "ultrazormi VERSION", then the copyright and the licence.
QString gameVersion();

} // namespace uz
