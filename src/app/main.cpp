#include "ui/shell/commandline.h"
#include "ui/shell/game.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

// Prints text on stream; a failed write (a full disk, a closed pipe) is an
// error of its own.
bool print(const QString &text, std::FILE *stream)
{
    return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line is read before the application is made, which would
    // need a display: --help, --version and a refused line make nothing.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const uz::GameCommandLine line = uz::parseGameCommandLine(arguments);
    using Request = uz::GameCommandLine::Request;
    switch (line.request) {
    case Request::Help:
    case Request::Version:
        return print(line.text, stdout) ? 0 : 1;
    case Request::Refused:
        print(QStringLiteral("ultrazormi: %1\nTry 'ultrazormi --help' for more information.\n")
                  .arg(line.text),
              stderr);
        return 2;
    case Request::Play:
    case Request::ShowStartFailure:
        break;
    }

    // The toolkit's options, in the form Qt reads them, after the program's
    // name; they live as long as the application.
    QList<QByteArray> toolkitArguments = line.toolkitArguments;
    toolkitArguments.prepend(QByteArray(argv[0]));
    std::vector<char *> toolkitArgv;
    for (QByteArray &argument : toolkitArguments)
        toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = int(toolkitArguments.size());
    QApplication app(toolkitArgc, toolkitArgv.data());
    if (line.request == Request::ShowStartFailure)
        return uz::showStartFailure(line.text);
    return uz::runGame(app);
}
