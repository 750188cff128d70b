/*
 * Checks how score records become bytes and back, and how tables of them are kept on disk. Helpers
 * build the expected bytes and sample tables; one test class uses them for single records and
 * caption numbers, the other for whole files in a temporary directory. The storage tests mostly
 * write a table, call the code under test, then read the file again to compare names, order and
 * bytes. Failure cases also check which path the FileError names and that the old contents
 * survived. A main function at the end runs both classes and joins their results.
 */
#include "core/common/fileerror.h"
#include "core/common/oddfiles.h"
#include "core/scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

using namespace uz;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the callers compare
// the result with contents that are not empty.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces whatever the file held. The bytes are flushed and the file closed when the local QFile
// goes out of scope, so the caller can hand the path on at once.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The little-endian bytes of a 32-bit value, written out by hand so the
// layout is checked independently of the code under test.
QByteArray le32(quint32 value)
{
    QByteArray bytes;
    // Byte i takes the eight bits from position 8 * i upward: 1234 is 0x04D2 and gives D2 04 00
    // 00.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// Builds one 36-byte record without the encoder. The length byte is separate from the name so that
// a row can make them disagree, such as a length of 3 before nine characters; the filler lets a
// row put junk where the decoder must not look.
QByteArray rawRecord(quint8 lengthByte, const QByteArray &name, qint32 letters, qint32 points,
                     qint32 words, char filler = '\0')
{
    QByteArray bytes;
    bytes.append(char(lengthByte));
    bytes.append(name.left(20));
    // The length byte and the name field fill 21 bytes together. The name was cut to 20 above, so
    // the count here cannot go negative: for "MARC" it is 21 - 5 = 16.
    bytes.append(QByteArray(21 - bytes.size(), filler));
    // Three more bytes bring the numbers to offsets 24, 28 and 32, each a multiple of four.
    bytes.append(QByteArray(3, filler));
    bytes.append(le32(quint32(letters)));
    bytes.append(le32(quint32(points)));
    bytes.append(le32(quint32(words)));
    return bytes;
}

// Points come before letters here, unlike in ScoreRecord itself, because most tests vary the
// points and leave the other two at their defaults.
ScoreRecord record(const QString &name, std::int32_t points, std::int32_t letters = 5,
                   std::int32_t words = 1)
{
    return ScoreRecord{name, letters, points, words};
}

// A table of records named R1, R2... with the given points.
QList<ScoreRecord> table(const QList<int> &points)
{
    QList<ScoreRecord> records;
    // Names count from 1, so the name tells the record's original place: R20 is the last that fits
    // in a full table.
    for (qsizetype i = 0; i < points.size(); ++i)
        records.append(record(QStringLiteral("R%1").arg(i + 1), points[i]));
    return records;
}

// A score file is the records end to end, with no header or separator, so 20 records make 720
// bytes.
QByteArray tableBytes(const QList<ScoreRecord> &records)
{
    QByteArray bytes;
    for (const ScoreRecord &r : records)
        bytes.append(encodeScoreRecord(r));
    return bytes;
}

QStringList names(const QList<ScoreRecord> &records)
{
    QStringList result;
    for (const ScoreRecord &r : records)
        result.append(r.playerName);
    return result;
}

// Values fall by step from first, already in table order: 25 values from 500 in steps of 10 end at
// 260.
QList<int> descending(int count, int first, int step)
{
    QList<int> points;
    for (int i = 0; i < count; ++i)
        points.append(first - i * step);
    return points;
}

} // namespace

// Conversions in memory only, with no file involved. QtTest runs the private slots as tests and
// calls each one once per row of the slot with the same name plus _data.
class TestScoreRecord : public QObject
{
    Q_OBJECT

private slots:
    // The expected name bytes also give the expected length byte, so each row fixes both the
    // conversion to the code page and the stored length.
    void encodesTheFixedLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("nameBytes");

        QTest::newRow("plain name") << QStringLiteral("DUPONT") << QByteArray("DUPONT");
        QTest::newRow("empty name") << QString() << QByteArray();
        QTest::newRow("accented capitals as windows-1252")
            << QStringLiteral("ÉLOÏSE ŒIL") << QByteArray("\xc9LO\xcfSE \x8cIL");
        // The literal is split because B is a hexadecimal digit and would otherwise be read as
        // part of the \x80 escape.
        QTest::newRow("euro sign is 0x80") << QStringLiteral("A€B")
                                           << QByteArray("A\x80"
                                                         "B");
        QTest::newRow("character outside the code page becomes ?")
            << QStringLiteral("LI中") << QByteArray("LI?");
        QTest::newRow("the code page again after a character outside it")
            << QStringLiteral("ŒÉ中ÉŒ") << QByteArray("\x8c\xc9?\xc9\x8c");
        // The emoji takes two UTF-16 units in a QString but must give a single ?, so the two
        // characters between A and B give two question marks, not three.
        QTest::newRow("each character outside the code page alone becomes ?")
            << QStringLiteral("A中😀B") << QByteArray("A??B");
        QTest::newRow("25 characters cut to 20")
            << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY") << QByteArray("ABCDEFGHIJKLMNOPQRST");
    }

    void encodesTheFixedLayout()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, nameBytes);
        // The three numbers differ, so swapped fields would show. rawRecord fills with zeros by
        // default, so unused name bytes and the three bytes after them must be written as zero
        // too.
        const QByteArray bytes = encodeScoreRecord(ScoreRecord{name, 6, 1234, 7});
        QCOMPARE(bytes.size(), ScoreRecordSize);
        QCOMPARE(bytes, rawRecord(quint8(nameBytes.size()), nameBytes, 6, 1234, 7));
    }

    void decodesWithinTheRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ScoreRecord>("expected");

        QTest::newRow("plain record")
            << rawRecord(4, "MARC", 7, 140, 1) << record(QStringLiteral("MARC"), 140, 7, 1);
        // The name field holds nine characters and the filler is z, but the length byte says 3:
        // only ANN may come out.
        QTest::newRow("undefined bytes ignored")
            << rawRecord(3, "ANNxxxxxx", 5, 60, 2, 'z') << record(QStringLiteral("ANN"), 60, 5, 2);
        QTest::newRow("windows-1252 name")
            << rawRecord(6, "\xc9LODIE", 6, 90, 3) << record(QStringLiteral("ÉLODIE"), 90, 6, 3);
        // The name field has room for 20 characters, so a length byte of 255 must not carry the
        // read into the numbers behind it.
        QTest::newRow("length byte above 20 reads 20")
            << rawRecord(255, "ABCDEFGHIJKLMNOPQRST", 5, 10, 0)
            << record(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), 10, 5, 0);
        // Each byte of 0x01020304 is different, so a wrong byte order cannot pass; -1 and the
        // smallest value check that the sign survives.
        QTest::newRow("negative and large values little-endian")
            << rawRecord(1, "X", -1, 0x01020304, std::numeric_limits<qint32>::min())
            << record(QStringLiteral("X"), 0x01020304, -1, std::numeric_limits<qint32>::min());
    }

    void decodesWithinTheRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ScoreRecord, expected);
        QCOMPARE(bytes.size(), ScoreRecordSize);
        // Exactly 36 bytes, so a read past the record shows under the sanitizer.
        const std::unique_ptr<char[]> exact(new char[ScoreRecordSize]);
        // A QByteArray keeps a null byte behind its data, which would hide a read one byte too
        // far, so the record is copied to a block without one.
        std::copy(bytes.cbegin(), bytes.cend(), exact.get());
        QCOMPARE(decodeScoreRecord(exact.get()), expected);
    }

    // Leading spaces are skipped, then digits are read up to the first other character: "7 / 12"
    // gives 7. Text with no digit at that point gives 0, and a value too large for an int stops at
    // the largest int.
    void captionNumber_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("expected");

        QTest::newRow("empty reads 0") << QString() << 0;
        QTest::newRow("digits") << QStringLiteral("245") << 245;
        QTest::newRow("words found of words played") << QStringLiteral("7 / 12") << 7;
        QTest::newRow("leading spaces skipped") << QStringLiteral("   42 points") << 42;
        QTest::newRow("leading zeros") << QStringLiteral("0012") << 12;
        QTest::newRow("no leading digit") << QStringLiteral("points 5") << 0;
        QTest::newRow("tab is not a space") << QStringLiteral("\t5") << 0;
        QTest::newRow("minus sign is not a digit") << QStringLiteral("-5") << 0;
        QTest::newRow("largest value")
            << QStringLiteral("2147483647") << std::numeric_limits<int>::max();
        QTest::newRow("overflow saturates")
            << QStringLiteral("99999999999999") << std::numeric_limits<int>::max();
    }

    void captionNumber()
    {
        QFETCH(QString, caption);
        QFETCH(int, expected);
        // The uz:: prefix is needed because this slot has the same name and hides the function
        // under test.
        QCOMPARE(uz::captionNumber(caption), expected);
    }
};

// Every test here works on real files below m_dir and shares nothing else with the others, so they
// do not depend on their order.
class TestScoreFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test and again before each data row, so a row never sees files
    // of the row before. The _data slots run earlier than this and must not use m_dir.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    // The first letter of the extension follows the language (f or a) and the other two follow the
    // mode (en or pa). The enums travel as ints and are cast back in the test.
    void fileNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");

        QTest::newRow("training French")
            << int(GameMode::Training) << int(Language::French) << "sczormi.fen";
        QTest::newRow("training English")
            << int(GameMode::Training) << int(Language::English) << "sczormi.aen";
        QTest::newRow("duel French")
            << int(GameMode::Duel) << int(Language::French) << "sczormi.fpa";
        QTest::newRow("duel English")
            << int(GameMode::Duel) << int(Language::English) << "sczormi.apa";
    }

    void fileNames()
    {
        QFETCH(int, mode);
        QFETCH(int, language);
        QFETCH(QString, name);
        QCOMPARE(scoreFileName(GameMode(mode), Language(language)), name);
        QCOMPARE(scoreFilePath(m_dir->path(), GameMode(mode), Language(language)),
                 m_dir->filePath(name));
        // The temporary path depends on the directory alone: one base name serves all four tables.
        QCOMPARE(scoreTempPath(m_dir->path()), m_dir->filePath(QStringLiteral("sczormi.int")));
    }

    void ensureCreatesMissingFilesOnly()
    {
        const QByteArray kept = tableBytes(table({90, 40}));
        writeBytes(m_dir->filePath("sczormi.fpa"), kept);
        ensureScoreFiles(m_dir->path());
        for (const char *name : {"sczormi.aen", "sczormi.fen", "sczormi.apa"}) {
            QVERIFY2(QFile::exists(m_dir->filePath(name)), name);
            QCOMPARE(QFileInfo(m_dir->filePath(name)).size(), 0);
        }
        QCOMPARE(readBytes(m_dir->filePath("sczormi.fpa")), kept);
        // Exactly four files means that nothing was left behind besides the tables themselves.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 4);
    }

    void ensureCreatesInOrderAndStopsAtAFailure()
    {
        // A dangling link cannot be created through: the French training file
        // fails, after the English one and before both duel files.
        QVERIFY(QFile::link(m_dir->filePath("no/such/dir"), m_dir->filePath("sczormi.fen")));
        try {
            ensureScoreFiles(m_dir->path());
            // QFAIL leaves the test at once, so the checks after the block run only when the error
            // was thrown and caught.
            QFAIL("no FileError");
        } catch (const FileError &error) {
            // The error names the link that was to be created, not the place it points to.
            QCOMPARE(error.path(), m_dir->filePath("sczormi.fen"));
            QVERIFY(!error.systemMessage().isEmpty());
        }
        // These checks fix the order only as far as training English, training French, then the
        // duel files; which duel file comes first is left open.
        QVERIFY(QFile::exists(m_dir->filePath("sczormi.aen")));
        QVERIFY(!QFile::exists(m_dir->filePath("sczormi.apa")));
        QVERIFY(!QFile::exists(m_dir->filePath("sczormi.fpa")));
    }

    // Rows carry a word instead of a path, since the directory exists only once init() has run for
    // the row.
    void probe_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("expected");

        QTest::newRow("empty path") << "empty" << false;
        QTest::newRow("missing file") << "missing" << false;
        QTest::newRow("empty file") << "file" << true;
        QTest::newRow("directory") << "directory" << false;
        QTest::newRow("FIFO, without waiting for a writer") << "fifo" << false;
    }

    void probe()
    {
        QFETCH(QString, setup);
        QFETCH(bool, expected);
        QString path = m_dir->filePath("sczormi.fen");
        // The "missing" row matches no branch: its path is valid but nothing is there. Only the
        // "file" row makes something that the probe should accept, and an empty file is enough.
        if (setup == "empty")
            path.clear();
        else if (setup == "file")
            writeBytes(path, QByteArray());
        else if (setup == "directory")
            QVERIFY(QDir(m_dir->path()).mkdir("sczormi.fen"));
        // Declared outside the branch so that the FIFO lives through the probe and can be asked
        // afterwards; it stays null for the other rows.
        std::unique_ptr<test::WatchedFifo> fifo;
        if (setup == "fifo")
            QVERIFY((fifo = std::make_unique<test::WatchedFifo>(path))->made());
        QCOMPARE(probeScoreFile(path), expected);
        if (fifo)
            QCOMPARE(fifo->unblocked(), 0);
    }

    // None of these sizes is a multiple of the 36-byte record.
    void readFailsOnADamagedSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("one record and a byte") << 37;
        QTest::newRow("a record short") << 35;
    }

    void readFailsOnADamagedSize()
    {
        QFETCH(int, size);
        const QString path = m_dir->filePath("sczormi.fen");
        // Two records give 72 bytes, which left() cuts to the wanted size. The padding with x
        // would matter only for a row above 72.
        writeBytes(path, tableBytes(table({50, 40})).left(size).leftJustified(size, 'x'));
        try {
            readScoreFile(path);
            QFAIL("no FileError");
        } catch (const FileError &error) {
            QCOMPARE(error.path(), path);
            // The message must state the actual size, such as 37, so that the user can see what is
            // wrong with the file.
            QVERIFY2(error.systemMessage().contains(QString::number(size)),
                     qPrintable(error.text()));
        }
    }

    // Reading a missing table is an error, while insertScore takes a missing table as an empty
    // one.
    void readFailsOnAMissingFile()
    {
        const QString path = m_dir->filePath("sczormi.aen");
        QVERIFY_THROWS_EXCEPTION(FileError, readScoreFile(path));
    }

    // 25 whole records are a valid size, so this is no damaged file: the read keeps the first 20,
    // from 500 points down to 310, and ignores the rest.
    void readTakesTheFirstTwentyRecords()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QList<ScoreRecord> records = table(descending(25, 500, 10));
        writeBytes(path, tableBytes(records));
        QCOMPARE(readScoreFile(path), records.first(20));
    }

    // Places count from 1, and 0 means that the record did not enter. The names in the last column
    // show both the order and which old records were dropped.
    void rankedInsertion_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("place");
        QTest::addColumn<QStringList>("after");

        // Both ends are included: rNames(1, 3) gives R1, R2, R3.
        auto rNames = [](int from, int to) {
            QStringList list;
            for (int i = from; i <= to; ++i)
                list.append(QStringLiteral("R%1").arg(i));
            return list;
        };
        const QList<int> full = descending(20, 200, 10); // 200 down to 10

        QTest::newRow("first record into an empty file")
            << QList<int>{} << 50 << 1 << QStringList{"NEW"};
        QTest::newRow("less than every record appends as sixth")
            << QList<int>{90, 80, 70, 60, 50} << 10 << 6 << (rNames(1, 5) << "NEW");
        QTest::newRow("more than every record goes first")
            << QList<int>{90, 80, 70} << 100 << 1 << (QStringList{"NEW"} << rNames(1, 3));
        // The new 50 passes behind both old 50s, R2 and R3, and before the 20 of R4, which makes
        // it fourth.
        QTest::newRow("equal points go after the earlier records")
            << QList<int>{100, 50, 50, 20} << 50 << 4
            << (rNames(1, 3) << "NEW"
                             << "R4");
        QTest::newRow("full table, lower than all: unchanged") << full << 5 << 0 << rNames(1, 20);
        // A tie with the last record of a full table is not enough: the new one would go after it,
        // in place 21.
        QTest::newRow("full table, equal to the last: unchanged")
            << full << 10 << 0 << rNames(1, 20);
        // 15 lies between the 20 points of R19 and the 10 of R20, so it takes place 20 and R20
        // falls out.
        QTest::newRow("full table, above the last only: old 20th dropped")
            << full << 15 << 20 << (rNames(1, 19) << "NEW");
        QTest::newRow("full table, first place: old 20th moves out")
            << full << 1000 << 1 << (QStringList{"NEW"} << rNames(1, 19));
        // The new record and R1 to R19 fill the table; R20 to R25 are all lost in the rewrite.
        QTest::newRow("longer file cut to 20 when rewritten")
            << descending(25, 250, 10) << 1000 << 1 << (QStringList{"NEW"} << rNames(1, 19));
    }

    void rankedInsertion()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, points);
        QFETCH(int, place);
        QFETCH(QStringList, after);
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        const QByteArray old = tableBytes(table(before));
        writeBytes(path, old);

        QCOMPARE(insertScore(path, temp, record(QStringLiteral("NEW"), points)), place);

        const QByteArray now = readBytes(path);
        QCOMPARE(now.size(), after.size() * ScoreRecordSize);
        // When the record does not enter, the file must keep its very bytes, not just an equal
        // ranking.
        if (place == 0)
            QCOMPARE(now, old);
        const QList<ScoreRecord> records = readScoreFile(path);
        QCOMPARE(names(records), after);
        for (qsizetype i = 1; i < records.size(); ++i)
            QVERIFY(records[i - 1].points >= records[i].points);
        // No temporary file may remain, whether the table was rewritten or left alone.
        QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());
    }

    // The cut to 20 happens only as part of a rewrite. Here 1 point ranks below all 25 records, so
    // nothing is written and all 900 bytes stay.
    void longerFileUntouchedWhenTheRecordDoesNotEnter()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QByteArray old = tableBytes(table(descending(25, 250, 10)));
        writeBytes(path, old);
        QCOMPARE(insertScore(path, m_dir->filePath("sczormi.int"), record("LOW", 1)), 0);
        QCOMPARE(readBytes(path), old);
    }

    void fullTableRefusalThenAFollowingRecordingWorks()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        const QByteArray old = tableBytes(table(descending(20, 200, 10)));
        writeBytes(path, old);
        // A temporary file a killed recording left goes too.
        writeBytes(temp + ".k1ll3dWr1t3r", "partial");

        // 10 points only equal the last record, so the table refuses them, yet the leftover
        // temporary file must be gone even though no new table was written.
        QCOMPARE(insertScore(path, temp, record("LOW", 10)), 0);
        QCOMPARE(readBytes(path), old);
        QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());

        // 195 falls between 200 and 190, hence place 2. R19 moves to the last index and R20 drops
        // out, which keeps the size at 20 * 36 = 720 bytes.
        QCOMPARE(insertScore(path, temp, record("HIGH", 195)), 2);
        const QList<ScoreRecord> records = readScoreFile(path);
        QCOMPARE(records.size(), 20);
        QCOMPARE(records[1].playerName, QStringLiteral("HIGH"));
        QCOMPARE(records[19].playerName, QStringLiteral("R19"));
        QCOMPARE(QFileInfo(path).size(), 720);
    }

    // Equal points keep the order of recording, so the player recorded first stays ahead.
    void duelPlayersWithEqualPointsKeepTheirOrder()
    {
        const QString path = m_dir->filePath("sczormi.fpa");
        const QString temp = m_dir->filePath("sczormi.int");
        ensureScoreFiles(m_dir->path());
        QCOMPARE(insertScore(path, temp, record("PLAYER ONE", 120)), 1);
        QCOMPARE(insertScore(path, temp, record("PLAYER TWO", 120)), 2);
        QCOMPARE(names(readScoreFile(path)), (QStringList{"PLAYER ONE", "PLAYER TWO"}));
    }

    void wordLengthsShareOneTableByPoints()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        // No file exists yet, so this first recording also creates the table. 450 then goes above
        // 300, and 100 ends third, whatever the word length.
        QCOMPARE(insertScore(path, temp, record("SEVEN", 300, 7, 3)), 1);
        QCOMPARE(insertScore(path, temp, record("FIVE", 450, 5, 6)), 1);
        QCOMPARE(insertScore(path, temp, record("SEVEN AGAIN", 100, 7, 1)), 3);
        const QList<ScoreRecord> expected{record("FIVE", 450, 5, 6), record("SEVEN", 300, 7, 3),
                                          record("SEVEN AGAIN", 100, 7, 1)};
        QCOMPARE(readScoreFile(path), expected);
    }

    void longNameStoredAsItsFirstTwentyCharacters()
    {
        const QString path = m_dir->filePath("sczormi.aen");
        QCOMPARE(insertScore(path, m_dir->filePath("sczormi.int"),
                             record("ÉÉÉÉÉFGHIJKLMNOPQRSTUVWXY", 80)),
                 1);
        // 0x14 is the length 20: five accented letters at one byte each plus the fifteen letters F
        // to T. The literal is split because F would be read as part of the escape before it.
        QCOMPARE(readBytes(path).left(21),
                 QByteArray("\x14\xc9\xc9\xc9\xc9\xc9"
                            "FGHIJKLMNOPQRST"));
        QCOMPARE(readScoreFile(path).first().playerName, QStringLiteral("ÉÉÉÉÉFGHIJKLMNOPQRST"));
    }

    void missingFileIsCreatedWithTheRecordAlone()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        ensureScoreFiles(m_dir->path());
        QCOMPARE(insertScore(path, temp, record("FIRST", 70)), 1);
        QCOMPARE(insertScore(path, temp, record("SECOND", 90)), 1);
        // Deleted while the game runs: the next recording starts a new table.
        QVERIFY(QFile::remove(path));
        // 10 points are fewer than either earlier record had, yet they take place 1: the ranking
        // comes from the file alone and nothing is remembered between calls.
        QCOMPARE(insertScore(path, temp, record("THIRD", 10)), 1);
        QCOMPARE(readBytes(path), encodeScoreRecord(record("THIRD", 10)));
        QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());
    }

    void damagedFileIsReportedAndKept()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        // 72 bytes of good records and three more make 75, not a multiple of 36. The two good
        // records must not be rescued by dropping the tail, as the file has to stay as it is.
        const QByteArray damaged = tableBytes(table({90, 80})) + "xyz";
        writeBytes(path, damaged);
        try {
            insertScore(path, m_dir->filePath("sczormi.int"), record("NEW", 100));
            QFAIL("no FileError");
        } catch (const FileError &error) {
            QCOMPARE(error.path(), path);
        }
        QCOMPARE(readBytes(path), damaged);
    }

    // Only a missing table counts as empty. One that exists but cannot be
    // read is an error, and stays as it was (bytes and mode): it is never
    // replaced by a table of the new record alone.
    void unreadableTableIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The system messages come from strerror, so the comparison follows the wording of the C
        // library the test runs on.
        QTest::newRow("no read permission")
            << "mode 000" << QString::fromLocal8Bit(std::strerror(EACCES));
        QTest::newRow("directory") << "directory" << QString::fromLocal8Bit(std::strerror(EISDIR));
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file: it is a FIFO";
        QTest::newRow("link to a device") << "device"
                                          << "not a regular file: it is a character device";
        QTest::newRow("link loop") << "loop" << QString::fromLocal8Bit(std::strerror(ELOOP));
    }

    void unreadableTableIsReportedAndKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        const QByteArray old = tableBytes(table(descending(20, 200, 10)));
        std::unique_ptr<test::WatchedFifo> fifo;
        if (kind == "mode 000") {
            if (geteuid() == 0)
                QSKIP("permissions mean nothing to root (the failure table runs this case as "
                      "nobody)");
            // The table is written first, since mode 000 would keep this user from opening it for
            // writing.
            writeBytes(path, old);
            QVERIFY(QFile::setPermissions(path, {}));
        } else if (kind == "directory") {
            QVERIFY(QDir(m_dir->path()).mkpath("sczormi.fen/kept"));
        } else if (kind == "fifo") {
            QVERIFY((fifo = std::make_unique<test::WatchedFifo>(path))->made());
        } else if (kind == "device") {
            QVERIFY(QFile::link("/dev/null", path));
        } else {
            // Each link points to the other, so following the path never ends at a file.
            QVERIFY(QFile::link(m_dir->filePath("other"), path));
            QVERIFY(QFile::link(path, m_dir->filePath("other")));
        }
        // QDir::System is needed for the FIFO and for links that lead nowhere to be listed. The
        // same listing after the call shows that no entry was added or removed.
        const QStringList entries =
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        try {
            insertScore(path, temp, record("NEW", 1000));
            QFAIL("no FileError");
        } catch (const FileError &error) {
            // The target is named when it is what fails.
            QCOMPARE(error.path(), kind == "device" ? QStringLiteral("/dev/null") : path);
            QCOMPARE(error.systemMessage(), message);
        }
        QCOMPARE(
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            entries);
        if (kind == "mode 000") {
            // The mode is checked before it is changed; only then is owner access given back,
            // without which the old bytes could not be read.
            QCOMPARE(QFileInfo(path).permissions(), QFile::Permissions());
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(readBytes(path), old);
        }
        // The links themselves must survive: the path may not have been replaced by a regular
        // file.
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "device" || kind == "loop");
        if (fifo)
            QCOMPARE(fifo->unblocked(), 0);
    }

    // A table that is a symbolic link is rewritten in its target, beside which
    // the temporary file goes; a dangling link gets its target created.
    void recordingThroughALink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a table") << false;
        QTest::newRow("dangling link") << true;
    }

    void recordingThroughALink()
    {
        QFETCH(bool, dangling);
        QVERIFY(QDir(m_dir->path()).mkpath("game"));
        QVERIFY(QDir(m_dir->path()).mkpath("kept"));
        const QString link = m_dir->filePath("game/sczormi.fen");
        const QString target = m_dir->filePath("kept/training.scores");
        const QList<ScoreRecord> old = table({90, 40});
        if (!dangling)
            writeBytes(target, tableBytes(old));
        // The target is relative to the directory of the link, game, and not to the working
        // directory of the process.
        QVERIFY(QFile::link("../kept/training.scores", link));

        // 50 goes between the old 90 and 40, so it is second; a dangling link counts as an empty
        // table, so there it is first.
        QCOMPARE(insertScore(link, m_dir->filePath("game/sczormi.int"), record("NEW", 50)),
                 dangling ? 1 : 2);
        QVERIFY(QFileInfo(link).isSymLink());
        const QList<ScoreRecord> expected = dangling
            ? QList<ScoreRecord>{record("NEW", 50)}
            : QList<ScoreRecord>{old[0], record("NEW", 50), old[1]};
        QCOMPARE(readScoreFile(target), expected);
        // Only the link may stand in game and only the table in kept, so no temporary file remains
        // in either directory.
        QCOMPARE(QDir(m_dir->filePath("game"))
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"sczormi.fen"});
        QCOMPARE(QDir(m_dir->filePath("kept"))
                     .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"training.scores"});
    }

    // The temporary files take fresh names: whatever stands at the old fixed
    // name or at names like theirs stays, but for what a killed recording of
    // this user left.
    void otherFilesBesideTheTableAreLeftAlone()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        const QString temp = m_dir->filePath("sczormi.int");
        writeBytes(path, tableBytes(table({90, 80, 70})));
        QVERIFY(QDir(m_dir->path()).mkpath("sczormi.int/inside"));
        // Each name differs from the leftover removed below: the first is the bare name and a
        // directory, the second has a suffix of four characters, the third has twelve like the
        // leftover but is a link, and the last has thirteen.
        const QStringList kept{"sczormi.int", "sczormi.int.kept", "sczormi.int.link4Kept123",
                               "sczormi.int.notATempName0"};
        writeBytes(m_dir->filePath(kept[1]), "mine");
        writeBytes(m_dir->filePath(kept[3]), "mine");
        QVERIFY(QFile::link(path, m_dir->filePath(kept[2])));
        writeBytes(m_dir->filePath("sczormi.int.k1ll3dWr1t3r"), "partial");

        QCOMPARE(insertScore(path, temp, record("NEW", 100)), 1);
        QCOMPARE(names(readScoreFile(path)).first(), QStringLiteral("NEW"));
        // The bare name is not part of this list, hence mid(1); the directory is checked by itself
        // on the next line. The names in kept must stay in sorted order for the comparison to
        // hold.
        QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList(kept.mid(1)));
        QVERIFY(QFileInfo::exists(m_dir->filePath("sczormi.int/inside")));
        QCOMPARE(readBytes(m_dir->filePath(kept[1])), QByteArray("mine"));
    }

    void fullDiskLeavesTheOldTableWhole()
    {
        if (geteuid() != 0)
            QSKIP("mounting a tiny tmpfs needs root");
        const QString mountPoint = m_dir->filePath("disk");
        QVERIFY(QDir(m_dir->path()).mkdir("disk"));
        // QProcess::execute gives a negative value when the program cannot be started, so a system
        // without mount skips the test as well.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", mountPoint}) != 0)
            QSKIP("tmpfs could not be mounted here");
        // The destructor unmounts on every way out, including the early returns inside the QtTest
        // macros. It has to happen before the temporary directory around the mount point is
        // removed.
        struct Unmount
        {
            QString point;
            ~Unmount() { QProcess::execute("umount", {point}); }
        } unmount{mountPoint};

        const QString path = mountPoint + "/sczormi.fen";
        const QString temp = mountPoint + "/sczormi.int";
        const QByteArray old = tableBytes(table(descending(20, 200, 10)));
        writeBytes(path, old);
        {
            // Fill what is left of the disk.
            QFile filler(mountPoint + "/filler");
            // Without a buffer, each write reports at once whether the disk took it; a buffered
            // file would accept blocks that do not fit.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'f');
            // Ends at the first short or failed write. The small block leaves less than 512 bytes
            // of room, too little for the 720 bytes of a new full table.
            while (filler.write(block) == block.size()) { }
        }
        try {
            insertScore(path, temp, record("NEW", 1000));
            QFAIL("no FileError on a full disk");
        } catch (const FileError &error) {
            QVERIFY(!error.systemMessage().isEmpty());
        }
        // A table written in place would be cut short here; the old 720 bytes must all still be
        // there.
        QCOMPARE(readBytes(path), old);
        QCOMPARE(uz::test::temporaryFilesOf(temp), QStringList());
    }

private:
    // Replacing the object in init() deletes the previous directory with its contents; the last
    // one goes with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Written by hand because there are two test classes. qExec returns nonzero on failure and the
// results are joined with OR, so a failure in the first class is kept when the second passes.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestScoreRecord test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestScoreFiles test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_scorefile.moc"
