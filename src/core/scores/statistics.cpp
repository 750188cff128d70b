/*
 * Keeps running totals of play for each player name, mode and language in a tab-separated text
 * file. Recording goes through one cycle: the file is read and decoded into a list, each outcome
 * is added to its entry, and the whole list is encoded and written back. The reader refuses counts
 * that the adding code could not have produced, so addOutcome, encodeStatistics and decodeEntry
 * must change together. Names pass through statisticsName on every path, which makes the stored
 * name usable as a key. Damage and refusals are reported as FileError exceptions.
 */
#include "core/scores/statistics.h"

#include "core/common/atomicfile.h"
#include "core/common/datafile.h"
#include "core/common/fileerror.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <limits>

namespace uz {

namespace {

const QByteArray Header = QByteArrayLiteral("ULTRAZORMI statistics 2");
// sizeof counts the closing NUL, which stands here for the line feed written after the header: 23
// characters and one more, 24 of the 32 bytes allowed.
static_assert(sizeof("ULTRAZORMI statistics 2") <= MaxStatisticsHeaderBytes);
// The first version, still read: no hard mode's counts.
const QByteArray FirstHeader = QByteArrayLiteral("ULTRAZORMI statistics 1");
// Mode, language, name, played, words played, words found, six rows, points,
// best, wins, losses, draws; then, from the second version on, the hard
// mode's runs or duels, words played and words found.
constexpr int FirstFields = 6 + StatisticsRows + 5;
// 6 + 6 + 5 makes 17 fields in the first version, and the hard mode's three make 20 in the second.
constexpr int Fields = FirstFields + 3;
// The bound of a line counts every field at its longest.
static_assert(MaxStatisticsLineBytes
              == 2 + 3 * MaxPlayerNameLength + (Fields - 4) * MaxStatisticsCountDigits + 10
                  + (Fields - 1) + 1);
static_assert(MaxStatisticsCountDigits == 16);

const QString ReadStatistics = QStringLiteral("read statistics file");

// Adds b to a and stops at MaxStatisticsCount; a negative b counts as 0. With a at most the
// maximum and b from a 32-bit count, the sum cannot overflow before std::min cuts it. For example,
// 999,999,999,999,999 + 5 gives 1,000,000,000,000,000.
std::int64_t capped(std::int64_t a, std::int64_t b)
{
    return std::min(a + std::max<std::int64_t>(b, 0), MaxStatisticsCount);
}

[[noreturn]] void damaged(const QString &path, qsizetype line, const QString &what)
{
    throw FileError(ReadStatistics, path,
                    QStringLiteral("not a statistics file (line %1: %2)").arg(line).arg(what));
}

// Accepts plain digits only, because toLongLong alone would also take a sign. Sixteen digits
// always fit 64 bits, but may still exceed the maximum, hence the last comparison:
// 1000000000000001 is refused. On false, value may already have been overwritten.
bool readCount(const QByteArray &field, std::int64_t &value)
{
    if (field.isEmpty() || field.size() > MaxStatisticsCountDigits)
        return false;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    bool ok = false;
    value = field.toLongLong(&ok);
    return ok && value <= MaxStatisticsCount;
}

} // namespace

// Capitals come before the cut because they can lengthen a name: "ß" becomes "SS". Unprintable
// characters turn into spaces, so no tab or line feed in a name can split a field or a line of the
// file.
QString statisticsName(const QString &name)
{
    QString key;
    for (QChar c : name.toUpper()) {
        if (key.size() == MaxPlayerNameLength)
            break;
        key.append(c.isPrint() ? c : QChar(u' '));
    }
    return key;
}

void addOutcome(PlayerStatistics &entry, const PlayOutcome &outcome)
{
    entry.played = capped(entry.played, 1);
    entry.wordsPlayed = capped(entry.wordsPlayed, outcome.wordsPlayed);
    entry.wordsFound = capped(entry.wordsFound, outcome.wordsFound);
    for (int row = 0; row < StatisticsRows; ++row)
        entry.foundOnRow.at(row) = capped(entry.foundOnRow.at(row), outcome.foundOnRow.at(row));
    entry.pointsTotal = capped(entry.pointsTotal, outcome.points);
    // played was raised above, so 1 means the first outcome, which sets the best outright.
    // Afterwards the larger value wins: 120 and then 90 leaves 120.
    entry.bestPoints =
        entry.played == 1 ? outcome.points : std::max(entry.bestPoints, outcome.points);
    switch (outcome.duel) {
    case DuelOutcome::Win:
        entry.wins = capped(entry.wins, 1);
        break;
    case DuelOutcome::Loss:
        entry.losses = capped(entry.losses, 1);
        break;
    case DuelOutcome::Draw:
        entry.draws = capped(entry.draws, 1);
        break;
    case DuelOutcome::None:
        break;
    }
    // Hard mode counts come on top of the general ones, never instead of them. decodeEntry relies
    // on this when it requires each hard count to be no more than its general count.
    if (outcome.hardMode) {
        entry.hardPlayed = capped(entry.hardPlayed, 1);
        entry.hardWordsPlayed = capped(entry.hardWordsPlayed, outcome.wordsPlayed);
        entry.hardWordsFound = capped(entry.hardWordsFound, outcome.wordsFound);
    }
}

// The reference points into entries, so use it before the list next grows. A new entry has played
// at 0, which decodeEntry refuses as inconsistent: an outcome must be added before the list is
// written.
PlayerStatistics &statisticsEntry(QList<PlayerStatistics> &entries, const QString &name,
                                  GameMode mode, Language language)
{
    const QString key = statisticsName(name);
    for (PlayerStatistics &entry : entries) {
        if (entry.name == key && entry.mode == mode && entry.language == language)
            return entry;
    }
    PlayerStatistics entry;
    entry.name = key;
    entry.mode = mode;
    entry.language = language;
    entries.append(entry);
    return entries.last();
}

QByteArray encodeStatistics(const QList<PlayerStatistics> &entries)
{
    QByteArray bytes = Header + '\n';
    for (const PlayerStatistics &entry : entries) {
        QList<QByteArray> fields;
        // The order of the fields is the format: decodeEntry takes them by position, so a field
        // moved here must move there too.
        fields << QByteArray(entry.mode == GameMode::Duel ? "D" : "T")
               << QByteArray(entry.language == Language::English ? "E" : "F")
               << statisticsName(entry.name).toUtf8() << QByteArray::number(entry.played)
               << QByteArray::number(entry.wordsPlayed) << QByteArray::number(entry.wordsFound);
        for (std::int64_t rowCount : entry.foundOnRow)
            fields << QByteArray::number(rowCount);
        fields << QByteArray::number(entry.pointsTotal) << QByteArray::number(entry.bestPoints)
               << QByteArray::number(entry.wins) << QByteArray::number(entry.losses)
               << QByteArray::number(entry.draws) << QByteArray::number(entry.hardPlayed)
               << QByteArray::number(entry.hardWordsPlayed)
               << QByteArray::number(entry.hardWordsFound);
        bytes += fields.join('\t') + '\n';
    }
    return bytes;
}

namespace {

// One entry of the file, line lineNumber, of fieldCount fields (the file's
// version); a field out of its format or counts that cannot go together
// make the file damaged.
PlayerStatistics decodeEntry(const QByteArray &line, int fieldCount, const QString &path,
                             qsizetype lineNumber)
{
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != fieldCount)
        damaged(path, lineNumber, QStringLiteral("%1 fields").arg(fields.size()));
    PlayerStatistics entry;
    if (fields.at(0) != "T" && fields.at(0) != "D")
        damaged(path, lineNumber, QStringLiteral("unknown mode"));
    if (fields.at(1) != "F" && fields.at(1) != "E")
        damaged(path, lineNumber, QStringLiteral("unknown language"));
    entry.mode = fields.at(0) == "D" ? GameMode::Duel : GameMode::Training;
    entry.language = fields.at(1) == "E" ? Language::English : Language::French;
    entry.name = QString::fromUtf8(fields.at(2));
    // The name must already be in key form, or statisticsEntry would never find it. Converting it
    // back to UTF-8 and comparing catches invalid bytes, which fromUtf8 replaces instead of
    // reporting.
    if (entry.name != statisticsName(entry.name) || entry.name.toUtf8() != fields.at(2))
        damaged(path, lineNumber, QStringLiteral("malformed name"));
    // Sized for the second version and zero-filled: a line of 17 fields sets only the first 14
    // counts, so the three hard mode counts stay 0.
    std::array<std::int64_t, Fields - 3> counts{};
    for (int i = 3; i < fieldCount; ++i) {
        if (!readCount(fields.at(i), counts.at(i - 3)))
            damaged(path, lineNumber, QStringLiteral("field %1 is no count").arg(i + 1));
    }
    entry.played = counts.at(0);
    entry.wordsPlayed = counts.at(1);
    entry.wordsFound = counts.at(2);
    std::int64_t rows = 0;
    for (int row = 0; row < StatisticsRows; ++row) {
        entry.foundOnRow.at(row) = counts.at(3 + row);
        rows += entry.foundOnRow.at(row);
    }
    entry.pointsTotal = counts.at(3 + StatisticsRows);
    const std::int64_t best = counts.at(4 + StatisticsRows);
    entry.wins = counts.at(5 + StatisticsRows);
    entry.losses = counts.at(6 + StatisticsRows);
    entry.draws = counts.at(7 + StatisticsRows);
    entry.hardPlayed = counts.at(8 + StatisticsRows);
    entry.hardWordsPlayed = counts.at(9 + StatisticsRows);
    entry.hardWordsFound = counts.at(10 + StatisticsRows);
    const bool hardConsistent = entry.hardPlayed <= entry.played
        && entry.hardWordsPlayed <= entry.wordsPlayed && entry.hardWordsFound <= entry.wordsFound
        && entry.hardWordsFound <= entry.hardWordsPlayed;
    // The sums are only required to agree while the total is below the cap. Once wordsFound stops
    // at the maximum, the rows may go on growing and add up to more; likewise the results of duels
    // once played has stopped. A training entry must have no wins, losses or draws.
    const bool consistent = hardConsistent && entry.played > 0
        && entry.wordsFound <= entry.wordsPlayed
        && (rows == entry.wordsFound || entry.wordsFound == MaxStatisticsCount)
        && best <= std::numeric_limits<std::int32_t>::max() && best <= entry.pointsTotal
        && (entry.wins + entry.losses + entry.draws
                <= (entry.mode == GameMode::Duel ? entry.played : 0)
            || (entry.mode == GameMode::Duel && entry.played == MaxStatisticsCount));
    if (!consistent)
        damaged(path, lineNumber, QStringLiteral("inconsistent counts"));
    // The check above keeps best within 32 bits, so the conversion loses nothing.
    entry.bestPoints = std::int32_t(best);
    return entry;
}

} // namespace

QList<PlayerStatistics> decodeStatistics(const QByteArray &bytes, const QString &path)
{
    if (bytes.isEmpty())
        return {};
    // Each line is written with its line feed, so a missing last one shows that the text was cut
    // short.
    if (!bytes.endsWith('\n'))
        damaged(path, 1, QStringLiteral("no whole last line"));
    // The last line feed is dropped first, as split would otherwise give an empty extra line.
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    if (lines.first() != Header && lines.first() != FirstHeader)
        damaged(path, 1, QStringLiteral("unknown header"));
    const int fieldCount = lines.first() == Header ? Fields : FirstFields;
    // The header is not an entry: 4097 lines are still accepted, 4098 are not.
    if (lines.size() - 1 > MaxStatisticsEntries)
        damaged(path, lines.size(), QStringLiteral("too many entries"));
    QList<PlayerStatistics> entries;
    QSet<QString> keys;
    for (qsizetype number = 1; number < lines.size(); ++number) {
        const qsizetype lineNumber = number + 1;
        const PlayerStatistics entry = decodeEntry(lines.at(number), fieldCount, path, lineNumber);
        const QString key =
            QString::number(int(entry.mode)) + QString::number(int(entry.language)) + entry.name;
        // statisticsEntry returns the first match only, so the counts of a second entry with the
        // same key would never be added to.
        if (keys.contains(key))
            damaged(path, lineNumber, QStringLiteral("repeated entry"));
        keys.insert(key);
        entries.append(entry);
    }
    return entries;
}

QString statisticsFilePath(const QString &gameDirectory)
{
    return dataFilePath(gameDirectory, QStringLiteral("sczormi.sta"));
}

QString statisticsTempPath(const QString &gameDirectory)
{
    return dataFilePath(gameDirectory, QStringLiteral("sczormi.stt"));
}

namespace {

// The entries of an open file, or none when it is missing.
QList<PlayerStatistics> readOpenFile(QFile &file, const QString &path, bool opened)
{
    if (!opened)
        return {};
    // Asking for one byte more than the limit tells a file of exactly the largest size from one
    // that is too large, without reading the rest.
    const QByteArray bytes = file.read(MaxStatisticsFileSize + 1);
    if (bytes.size() > MaxStatisticsFileSize)
        throw FileError(ReadStatistics, path, QStringLiteral("file too large"));
    // read returns an empty array both at the end of the file and on failure; only the error state
    // tells them apart. Without this check a failed read would pass for an empty file, and a
    // recording would then overwrite the old counts.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        throw FileError(ReadStatistics, path, file.errorString());
    return decodeStatistics(bytes, path);
}

} // namespace

QList<PlayerStatistics> readStatisticsFile(const QString &path)
{
    QFile file;
    const bool opened =
        openDataFile(file, path, QStringLiteral("open statistics file"), IfMissing::ReturnFalse);
    return asFileError(ReadStatistics, path, [&] { return readOpenFile(file, path, opened); });
}

void recordStatistics(const QString &path, const QString &tempPath, GameMode mode,
                      Language language, const QList<PlayOutcome> &outcomes)
{
    asFileError(QStringLiteral("record statistics"), path, [&] {
        // Made before the file is read, so that the lock covers the whole cycle. Two programs that
        // both read first would start from the same counts, and the later write would lose the
        // earlier one's outcomes.
        const DataFileRewrite rewrite(path, fileNameOf(tempPath));
        QFile file;
        const bool opened =
            rewrite.open(file, QStringLiteral("open statistics file"), IfMissing::ReturnFalse);
        QList<PlayerStatistics> entries = readOpenFile(file, rewrite.target(), opened);
        // Closed before the replacement, since some systems refuse to replace a file that is still
        // open.
        file.close();
        for (const PlayOutcome &outcome : outcomes)
            addOutcome(statisticsEntry(entries, outcome.name, mode, language), outcome);
        // Checked after the outcomes are added, because only new keys make the list longer: with
        // 4096 entries a known player can still be recorded, while a new one makes 4097 and is
        // refused. Throwing here comes before replace, so the file keeps its old content.
        if (entries.size() > MaxStatisticsEntries)
            throw FileError(QStringLiteral("record statistics"), path,
                            QStringLiteral("too many players: the file holds at most %1 entries "
                                           "of a player, a mode and a language; nothing was "
                                           "changed")
                                .arg(MaxStatisticsEntries));
        // The encoder writes the second version only, so recording into a file of the first
        // version converts it.
        rewrite.replace(encodeStatistics(entries));
    });
}

} // namespace uz
