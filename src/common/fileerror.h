#pragma once

#include <QString>
#include <stdexcept>

namespace uz {

// The one error type of every file operation of the game and the tool: what
// was being done, on which file, and the system's own message. The shell shows
// it in its general error box; the tool prints it on standard error.
class FileError : public std::runtime_error
{
public:
    FileError(QString operation, QString path, QString systemMessage);

    const QString &operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    const QString &systemMessage() const { return m_systemMessage; }

    // "operation: path: system message", for a box or a terminal.
    QString text() const;

private:
    QString m_operation;
    QString m_path;
    QString m_systemMessage;
};

} // namespace uz
