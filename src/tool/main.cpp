#include "core/common/nativepath.h"
#include "tool/datatool.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The arguments as their bytes: a directory or a file named in another
    // encoding than UTF-8 must still be found.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(uz::pathFromNative(argv[i]));
    return uz::finishOutput(out, err, uz::runDataTool(arguments, out, err));
}
