#pragma once

#include "play/gamecontext.h"

#include <QString>

namespace uz {

class Messages;

// The options remembered between starts, in ultrazormi.ini of the user's
// configuration directory ($XDG_CONFIG_HOME/ultrazormi, else
// ~/.config/ultrazormi): the only data the game keeps outside its game
// directory. The file keeps the INI form earlier releases wrote, one
// "name=true" or "name=false" line an option under [options]; its other
// lines are kept as they are.
QString optionsFilePath();

// The longest options file that is read; a longer one is refused.
inline constexpr qint64 MaxOptionsFileBytes = qint64{64} * 1024;

// Reads the options of the file at path without ever blocking: only a
// regular file is opened (a FIFO or a device in its place would hang the
// game), and at most MaxOptionsFileBytes are read. A missing file, or a
// missing or unknown value, gives the option off. Throws FileError for a
// file that cannot be read.
PlayOptions readOptionsFile(const QString &path);

// Writes the options into the file at path: its folder made if missing
// (0700), the file's other lines kept, the whole replaced atomically under
// the folder's lock, whose wait is bounded (DirectoryLockWait) and which the
// system releases when its holder ends, so no stale lock can stop it. A file
// that cannot be read is replaced by the options alone. Throws FileError.
void writeOptionsFile(const QString &path, const PlayOptions &options);

// The game's memory of its options. load() gives every option off when the
// file cannot be read. save() writes each change; when the options cannot be
// kept (a folder in the file's place, the configuration directory a file,
// a lock held past its wait...), the game plays on and is told once, by an
// information box, that its options will not be remembered.
class RememberedOptions
{
public:
    explicit RememberedOptions(Messages &messages, QString path = optionsFilePath());

    PlayOptions load() const;
    void save(const PlayOptions &options);

private:
    Messages &m_messages;
    QString m_path;
    bool m_told = false;
};

} // namespace uz
