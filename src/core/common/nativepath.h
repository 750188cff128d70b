#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace uz {

// File names as the system's bytes, carried in a QString without loss. Valid
// UTF-8 reads as its characters; every byte that is not part of a valid UTF-8
// sequence (a directory named in Latin-1, say) reads as the lone surrogate
// U+DC00 + byte, which no valid UTF-8 gives, and turns back into that byte.
// Qt's own conversion would turn it into U+FFFD for good, so that the file
// could never be opened again. Every path the game and the tool hand to the
// system goes through nativePath().
QByteArray nativePath(const QString &path);
QString pathFromNative(QByteArrayView bytes);

// The process's current directory, as pathFromNative() of its bytes. Throws
// FileError when the system cannot tell it.
QString currentDirectory();

} // namespace uz
