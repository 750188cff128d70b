#pragma once

// Shared by the crash loop, the failure table and the unlucky files: the real
// ultrazormi-data run in a game directory, large synthetic lists, and other
// accounts to run it as.

#include "core/common/storedlist.h"
#include "core/dictionary/codec.h"
#include "tool/toolfixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace uz::stress {

struct ToolRun
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Runs the data tool (program, by default the one built) on gameDirectory to
// its end. childSetup runs in the child between fork and exec (resource
// limits, signal dispositions, another account).
inline ToolRun runTool(const QString &gameDirectory, const QStringList &arguments,
                       const std::function<void()> &childSetup = {},
                       const QString &program = QStringLiteral(UZ_DATA_TOOL))
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(program, QStringList{QStringLiteral("--dir"), gameDirectory} + arguments);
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

// Whether every folder above path (path included) lets other accounts through.
inline bool reachableByOthers(const QString &path)
{
    for (QString folder = QFileInfo(path).absoluteFilePath(); !folder.isEmpty();
         folder = folder == QStringLiteral("/") ? QString() : QFileInfo(folder).absolutePath()) {
        struct stat info;
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

// Set (to "required") where the cases that switch to other accounts must
// run: CI, as root. A case that cannot then fails instead of skipping.
inline bool otherAccountsRequired()
{
    return qgetenv("ULTRAZORMI_TEST_OTHER_ACCOUNTS") == "required";
}

// What a test needs to run the tool as another account, wherever the build
// is (a clone in a private 0700 folder is out of other accounts' reach): a
// copy of the tool, and a scratch directory, both in a folder every account
// can reach. The tool links the project's libraries statically; the system's
// are reachable anyway.
class OtherAccounts
{
public:
    OtherAccounts()
    {
        if (::geteuid() != 0) {
            m_why = QStringLiteral("needs root to switch to other accounts");
            return;
        }
        QString base = QDir::tempPath();
        if (!reachableByOthers(base))
            base = QStringLiteral("/tmp");
        if (!reachableByOthers(base)) {
            m_why = QStringLiteral("no temporary folder that other accounts can reach");
            return;
        }
        m_base = std::make_unique<QTemporaryDir>(base + QStringLiteral("/uz-accounts-XXXXXX"));
        const QString copy = m_base->filePath(QStringLiteral("ultrazormi-data"));
        if (!m_base->isValid() || !QDir().mkpath(m_base->filePath(QStringLiteral("scratch")))
            || !QFile::copy(QStringLiteral(UZ_DATA_TOOL), copy)
            || ::chmod(QFile::encodeName(m_base->path()).constData(), 0755) != 0
            || ::chmod(QFile::encodeName(copy).constData(), 0755) != 0
            || ::chmod(QFile::encodeName(scratch()).constData(), 0755) != 0) {
            m_why = QStringLiteral("cannot copy the tool where other accounts reach it");
            return;
        }
        m_tool = copy;
    }

    // Why other accounts cannot be used here, or an empty string.
    const QString &why() const { return m_why; }
    // The copy of the tool.
    const QString &tool() const { return m_tool; }
    // A directory of root's, mode 0755, for the test's files.
    QString scratch() const { return m_base->filePath(QStringLiteral("scratch")); }

private:
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_why;
    QString m_tool;
};

} // namespace uz::stress

// Skips the case for why, or fails it where other accounts are required.
#define UZ_SKIP_WITHOUT_OTHER_ACCOUNTS(why)                                                        \
    do {                                                                                           \
        const QString uzWhy = (why);                                                               \
        if (uz::stress::otherAccountsRequired())                                                   \
            QFAIL(qPrintable(uzWhy                                                                 \
                             + QStringLiteral(", though ULTRAZORMI_TEST_OTHER_ACCOUNTS "           \
                                              "requires the case to run")));                       \
        QSKIP(qPrintable(uzWhy));                                                                  \
    } while (false)

namespace uz::stress {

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

// The list file of sorted plain words.
using uz::test::stored;

} // namespace uz::stress
