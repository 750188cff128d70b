#include "ui/shell/settings.h"

#include "core/common/atomicfile.h"
#include "core/common/datafile.h"
#include "core/common/fileerror.h"
#include "core/common/nativepath.h"
#include "play/messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace uz {

namespace {

// Each option and its key in the [options] group. A new option is one more
// row here (and its member in PlayOptions).
struct OptionKey
{
    const char *name;
    bool PlayOptions::*member;
};

constexpr OptionKey OptionKeys[] = {
    {"letterSummary", &PlayOptions::letterSummary},
    {"markShapes", &PlayOptions::markShapes},
    {"statistics", &PlayOptions::statistics},
    {"hardMode", &PlayOptions::hardMode},
};

const QByteArray OptionsGroup = "options";
// The stem of the options file's temporary files: each rewrite takes a
// fresh name of it, created anew, so no file already there is touched.
const QString TempStem = QStringLiteral("ultrazormi.ini.new");

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The name of a "[group]" line, or a null array for any other line.
QByteArray groupOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']'))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return QByteArray();
}

// The option a "key=value" line sets, or -1.
int optionOf(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return -1;
    const QByteArray key = line.left(equals).trimmed();
    for (int i = 0; i < int(std::size(OptionKeys)); ++i) {
        if (key == OptionKeys[i].name)
            return i;
    }
    return -1;
}

// The file's lines, without their line ends.
QList<QByteArray> linesOf(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

PlayOptions optionsIn(const QByteArray &content)
{
    PlayOptions options;
    bool inGroup = false;
    for (const QByteArray &line : linesOf(content)) {
        if (const QByteArray group = groupOf(line); !group.isNull()) {
            inGroup = group == OptionsGroup;
            continue;
        }
        const int option = inGroup ? optionOf(line) : -1;
        if (option < 0)
            continue;
        // As the settings of earlier releases read it: any text but an empty
        // one, "0" or "false" is on.
        const QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
        options.*OptionKeys[option].member = QVariant(QString::fromUtf8(value)).toBool();
    }
    return options;
}

// content with the options set in its [options] group, its other lines as
// they were; a repeated key of an option is dropped.
QByteArray withOptions(const QByteArray &content, const PlayOptions &options)
{
    const auto lineOf = [&](int option) {
        return QByteArray(OptionKeys[option].name) + '='
            + (options.*OptionKeys[option].member ? "true" : "false");
    };
    QList<QByteArray> lines = linesOf(content);
    bool written[std::size(OptionKeys)] = {};
    bool inGroup = false;
    qsizetype groupEnd = -1; // after the group's last line that is not blank
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QByteArray group = groupOf(lines[i]); !group.isNull()) {
            inGroup = group == OptionsGroup;
            if (inGroup)
                groupEnd = i + 1;
            continue;
        }
        if (!inGroup)
            continue;
        if (const int option = optionOf(lines[i]); option >= 0) {
            if (written[option]) {
                lines.removeAt(i--);
                continue;
            }
            lines[i] = lineOf(option);
            written[option] = true;
        }
        if (!lines[i].trimmed().isEmpty())
            groupEnd = i + 1;
    }
    if (groupEnd < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append('[' + OptionsGroup + ']');
        groupEnd = lines.size();
    }
    for (int option = 0; option < int(std::size(OptionKeys)); ++option) {
        if (!written[option])
            lines.insert(groupEnd++, lineOf(option));
    }
    return lines.join('\n') + '\n';
}

// Reads the whole file at path, at most MaxOptionsFileBytes; a missing file
// is empty.
const QString ReadOperation = QStringLiteral("read the options");

// The content of the options file opened as file, at path.
QByteArray readContent(QFile &file, const QString &path)
{
    const QString &operation = ReadOperation;
    QByteArray content = file.read(MaxOptionsFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(operation, path, file.errorString());
    if (content.size() > MaxOptionsFileBytes)
        throw FileError(operation, path,
                        QStringLiteral("larger than %1 bytes").arg(MaxOptionsFileBytes));
    return content;
}

QByteArray readContent(const QString &path)
{
    QFile file;
    if (!openDataFile(file, path, ReadOperation, IfMissing::ReturnFalse))
        return QByteArray();
    return readContent(file, path);
}

// Makes folder and every missing folder above it, for this user only.
void makeFolder(const QString &folder)
{
    const QByteArray native = nativePath(folder);
    for (qsizetype end = 1; end <= native.size(); ++end) {
        if (end < native.size() && native[end] != '/')
            continue;
        const QByteArray prefix = native.left(end);
        if (::mkdir(prefix.constData(), 0700) == 0)
            continue;
        int error = errno;
        struct stat info;
        if (error == EEXIST) {
            if (::stat(prefix.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                continue;
            error = ENOTDIR;
        }
        throw FileError(QStringLiteral("make the folder"), pathFromNative(prefix),
                        systemMessage(error), error);
    }
}

} // namespace

QString optionsFilePath()
{
    // Where the settings of earlier releases were kept, so their options
    // are found again.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ultrazormi/ultrazormi.ini");
}

PlayOptions readOptionsFile(const QString &path)
{
    return optionsIn(readContent(path));
}

void writeOptionsFile(const QString &path, const PlayOptions &options)
{
    asFileError(QStringLiteral("write the options"), path, [&] {
        makeFolder(directoryOf(path));
        const DataFileRewrite rewrite(path, TempStem);
        QByteArray content;
        try {
            // Read through the locked folder, as the rewrite writes.
            QFile file;
            if (rewrite.open(file, ReadOperation, IfMissing::ReturnFalse))
                content = readContent(file, rewrite.target());
        } catch (const FileError &) {
            // Damaged, too large or not a regular file: the options alone
            // take its place.
        }
        rewrite.replace(withOptions(content, options));
    });
}

RememberedOptions::RememberedOptions(Messages &messages, QString path)
    : m_messages(messages)
    , m_path(std::move(path))
{
}

PlayOptions RememberedOptions::load() const
{
    try {
        return readOptionsFile(m_path);
    } catch (const FileError &) {
        return PlayOptions{};
    }
}

void RememberedOptions::save(const PlayOptions &options)
{
    try {
        writeOptionsFile(m_path, options);
    } catch (const FileError &error) {
        if (m_told)
            return;
        m_told = true;
        m_messages.information(
            QCoreApplication::translate("uz::RememberedOptions",
                                        "Les options ne seront pas retenues : %1")
                .arg(error.text()));
    }
}

} // namespace uz
