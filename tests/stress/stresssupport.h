#pragma once

// Shared by the crash loop and the failure table: the real ultrazormi-data
// run in a game directory and large synthetic lists.

#include "core/dictionary/codec.h"
#include "tool/toolfixtures.h"

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>

namespace uz::stress {

struct ToolRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Runs the data tool on gameDirectory to its end. childSetup runs in the
// child between fork and exec (resource limits, signal dispositions).
inline ToolRun runTool(const QString &gameDirectory, const QStringList &arguments,
                       const std::function<void()> &childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(UZ_DATA_TOOL),
                  QStringList{QStringLiteral("--dir"), gameDirectory} + arguments);
    ToolRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.exitStatus = process.exitStatus();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

using uz::test::readBytes;
using uz::test::writeBytes;

// count distinct plain words of length letters with initials first..last,
// sorted, drawn from a fixed seed.
inline QStringList syntheticWords(int count, int length, char first, char last, quint32 seed = 1)
{
    QRandomGenerator random(seed);
    QStringList words;
    words.reserve(count);
    while (words.size() < count) {
        QString word(length, u'A');
        word[0] = QChar(u'A' + (first - 'A') + int(random.bounded(last - first + 1)));
        for (int i = 1; i < length; ++i)
            word[i] = QChar(u'A' + int(random.bounded(26)));
        words.append(word);
        if (words.size() == count) {
            words.sort();
            words.removeDuplicates();
        }
    }
    return words;
}

// The list file of sorted plain words: stored lines ended by CR LF.
inline QByteArray listBytes(const QStringList &words)
{
    QByteArray bytes;
    for (const QString &word : words)
        bytes += uz::encodedWord(word).toLatin1() + "\r\n";
    return bytes;
}

} // namespace uz::stress
