#pragma once

#include <QString>
#include <cerrno>
#include <stdexcept>

namespace uz {

// The one error type of every file operation of the game and the tool: what
// was being done, on which file, and the system's own message. The shell shows
// it in its general error box; the tool prints it on standard error.
class FileError : public std::runtime_error
{
public:
    // errorNumber is the errno of the failure when the system gave one.
    FileError(QString operation, QString path, QString systemMessage, int errorNumber = 0);

    const QString &operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    const QString &systemMessage() const { return m_systemMessage; }
    int errorNumber() const { return m_errorNumber; }

    // A failure whose cause a player can remove and then try again: another
    // program holding the directory's lock, a full disk or quota, a file or
    // file system that may not be written. The work is left undone and its
    // files as they were, so trying again is safe.
    bool isTransient() const;

    // "operation: path: system message", for a box or a terminal.
    QString text() const;

private:
    QString m_operation;
    QString m_path;
    QString m_systemMessage;
    int m_errorNumber = 0;
};

// The errno of a lock another program holds past the writer's wait.
inline constexpr int LockHeldError = EWOULDBLOCK;

} // namespace uz
