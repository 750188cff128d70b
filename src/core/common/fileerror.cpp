/*
 * Builds the same three-part message twice: as UTF-8 for what() at construction, and as a QString
 * on demand.
 */
#include "core/common/fileerror.h"

namespace uz {

static QString composeText(const QString &operation, const QString &path,
                           const QString &systemMessage)
{
    // One arg() call fills all three places at once, so a "%1" inside a path stays literal.
    return QStringLiteral("%1: %2: %3").arg(operation, path, systemMessage);
}

// The base is initialised first, so the strings are read before they are moved from.
FileError::FileError(QString operation, QString path, QString systemMessage, int errorNumber)
    : std::runtime_error(composeText(operation, path, systemMessage).toStdString())
    , m_operation(std::move(operation))
    , m_path(std::move(path))
    , m_systemMessage(std::move(systemMessage))
    , m_errorNumber(errorNumber)
{
}

bool FileError::isTransient() const
{
    switch (m_errorNumber) {
    case LockHeldError:
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
        return true;
    default:
        return false;
    }
}

QString FileError::text() const
{
    return composeText(m_operation, m_path, m_systemMessage);
}

} // namespace uz
