#pragma once

#include <QByteArray>
#include <QString>

namespace uz {

// Replaces targetPath by content so that at every instant either the old or
// the new file exists whole: content is written to tempPath (created or
// emptied), every write is checked (a short write is a failure), the file is
// flushed and synced, then renamed over targetPath and the directory synced.
// On any failure tempPath is removed, targetPath is left untouched, and a
// FileError names the operation that failed. (A failure to sync the
// directory after the rename is reported too; the new file is then in place.)
// The caller holds the DirectoryLock of the directory for its whole
// read-modify-write: tempPath is a fixed name that other writers share.
void replaceFileAtomically(const QString &targetPath, const QString &tempPath,
                           const QByteArray &content);

} // namespace uz
