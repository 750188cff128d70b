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
// The temporary file of a rewrite takes a fresh, unpredictable name: the
// stem given by the writer ("int", "sczormi.int", "df5_ad.dct.int"...), a dot
// and 12 random letters and digits. It is always created exclusively and
// without following a link, so it never takes the name of a file that is
// already there, whoever made it. temporaryName() gives such a name;
// isTemporaryName() tells whether name is one of stem.
QString temporaryName(const QString &stem);
bool isTemporaryName(const QString &name, const QString &stem);

// Removes what a killed writer of this user left in the directory: regular
// files of this user whose names are temporary names of stem. Anything else
// (another account's file, a link, a file of another name) is left alone.
// The caller holds the directory's lock, which every writer of such files
// holds while its temporary file exists. Failures are ignored: a leftover
// that stays harms nothing.
void removeLeftoverTemporaryFiles(int directoryFd, const QString &stem);

// writeReplacement writes content to a new temporary file beside targetName,
// created exclusively (an existing entry of the name is a failure, EEXIST,
// and is never removed or written through), checks every write (a short
// write is a failure), and flushes and syncs it. The new file takes the mode
// of targetName, never a wider one, its ACL and the other extended
// attributes the process may set and, as far as the system permits (always
// for root, the group for a member of it), its owner and group. A targetName
// that exists and may not be written by this user (denied by the system, or
// without any write permission, which even root is refused here) is not
// replaced: a FileError of errno EACCES says so and nothing is written; a
// targetName that is a symbolic link is not replaced either (the caller
// follows the links it trusts first). On any failure the temporary file is
// removed and targetName left untouched.
//
// The first form creates exactly tempName; the second picks a fresh
// temporaryName(stem) and returns it, for commitReplacement.
void writeReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                      const QString &tempName, const QByteArray &content);
QString writeReplacementAs(int directoryFd, const QString &directoryPath, const QString &targetName,
                           const QString &stem, const QByteArray &content);

// Renames tempName over targetName. On failure tempName is removed, and the
// FileError names targetName. Once the rename is done the replacement has
// succeeded: the directory is then synced as well as it can be, and a
// failure to sync it is not reported (the new file is in place either way).
void commitReplacement(int directoryFd, const QString &directoryPath, const QString &targetName,
                       const QString &tempName);

// writeReplacement, then commitReplacement, through exactly tempName.
void replaceFileAtomically(int directoryFd, const QString &directoryPath, const QString &targetName,
                           const QString &tempName, const QByteArray &content);

// The same for a target named by its path, in its directory, which is
// opened for the rewrite; the temporary file is a fresh temporaryName() of
// the last part of tempPath, which must be in the same directory. The caller
// holds the directory's lock for its whole read-modify-write.
void replaceFileAtomically(const QString &targetPath, const QString &tempPath,
                           const QByteArray &content);

// The directory part of path ("." for a bare name) and its last part.
QString directoryOf(const QString &path);
QString fileNameOf(const QString &path);

} // namespace uz
