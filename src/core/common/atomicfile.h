#pragma once

#include <QByteArray>
#include <QString>

namespace uz {

// A rewrite works in one directory, opened once: directoryFd is an open
// descriptor of it, and every file of the rewrite is reached through it by
// name (openat, renameat), so that the directory's own name never goes
// through a conversion, and all the steps act on the same directory even if
// it is renamed meanwhile. directoryPath names it in error messages only.
//
// writeReplacement writes content to tempName (a file of the same directory
// left there before is removed first, never written through), checks every
// write (a short write is a failure), and flushes and syncs it. The new file
// takes the mode of targetName and, as far as the system permits (always for
// root, the group for a member of it), its owner and group. A targetName that
// exists and may not be written by this user (denied by the system, or
// without any write permission, which even root is refused here) is not
// replaced: a FileError of errno EACCES says so and nothing is written. On
// any failure tempName is removed and targetName left untouched.
void writeReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                      const QString &tempName, const QByteArray &content);

// Renames tempName over targetName. On failure tempName is removed, and the
// FileError names targetName. Once the rename is done the replacement has
// succeeded: the directory is then synced as well as it can be, and a
// failure to sync it is not reported (the new file is in place either way).
void commitReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                       const QString &tempName);

// writeReplacement, then commitReplacement.
void replaceFileAtomically(int directoryFd, const QString &directoryPath, const QString &targetName,
                           const QString &tempName, const QByteArray &content);

// The same for a target and a temporary file named by their paths, in one
// directory, which is opened for the rewrite. The caller holds the
// DirectoryLock of the directory for its whole read-modify-write: tempPath
// is a fixed name that other writers share.
void replaceFileAtomically(const QString &targetPath, const QString &tempPath,
                           const QByteArray &content);

// The directory part of path ("." for a bare name) and its last part.
QString directoryOf(const QString &path);
QString fileNameOf(const QString &path);

} // namespace uz
