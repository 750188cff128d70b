/*
 * Checks the word-list dictionary against real files in a temporary directory: reading stored
 * lines, looking words up, drawing hidden words, inserting and removing. A stored line is a word
 * in cipher capitals ended by CR LF, so a word of n letters takes n + 2 bytes. Most tests build a
 * Game, write a list with useList or a table with useTable, call the dictionary, then compare the
 * return value or the FileError and the bytes left on disk. The last tests compare the dictionary
 * with the models in fuzzsupport over sound and damaged lists.
 */
#include "core/dictionary/dictionary.h"

#include "core/common/fileerror.h"
#include "core/common/fullfilesystem.h"
#include "core/common/oddfiles.h"
#include "core/common/storedlist.h"
#include "core/dictionary/codec.h"
#include "fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace uz;

namespace {

// Twenty-four words in alphabetical order: 8 of A, 7 of B, 5 of C, 4 of D. Stored, they take 24 *
// 7 = 168 bytes, one whole block of 128, of which a draw can use 18 lines. Tests cut this list by
// position (mid(0, 16), mid(0, 18), mid(9)), so adding or moving a word changes offsets and line
// numbers they expect.
const QStringList FixtureWords = {
    "ABIME", "ACIER", "ADIEU", "AGILE", "AIMER", "ALBUM", "AMOUR", "ARBRE",
    "BALLE", "BARBE", "BATON", "BELLE", "BLANC", "BOIRE", "BRUIT", "CABLE",
    "CARTE", "CELLE", "CHIEN", "CLAIR", "DANSE", "DENTS", "DOIGT", "DROIT",
};

// The stored lines of words, each ended by CR LF.
using uz::test::stored;

// count distinct 5-letter words in order, "AAAAA", "AAAAB"...
QStringList generatedWords(int count, char initial = 'A')
{
    // The first letter stays fixed and n is written in base 26 over the other four, last letter
    // first. For n = 27, place 4 gets 27 % 26 = 1, a B, and place 3 gets the 1 left over, another
    // B: "AAABB". The words come out sorted, and distinct up to 26^4 = 456976 of them; beyond that
    // they would start again.
    QStringList words;
    for (int n = 0; n < count; ++n) {
        QString word(5, QLatin1Char(initial));
        int rest = n;
        for (int k = 4; k >= 1; --k) {
            word[k] = QLatin1Char(char('A' + rest % 26));
            rest /= 26;
        }
        words.append(word);
    }
    return words;
}

// A file that cannot be opened gives a marker rather than an empty array, so a comparison with an
// empty list fails if the list has disappeared.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Opening for writing alone truncates, so a second call on the same path replaces the old content.
// The file is closed when the object goes out of scope, before the caller hands the path to the
// dictionary.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A game directory with a dictionary over it, a generator seeded fixed, and
// the list in play (the hidden word's) of its look-ups and insertions.
struct Game
{
    // Each Game has a directory of its own, removed with it, so no list survives from one test or
    // data row to the next.
    QTemporaryDir dir;
    QRandomGenerator random{20261222u};
    Dictionary dictionary{random};
    // Empty until useList or the test itself sets it. It is the fallback when the table names no
    // list for a word; once a table covers the word's initial, that list is used instead.
    QString listInPlay;

    QString path(const QString &name) const { return dir.filePath(name); }

    // Writes content as a list and makes it the one in play.
    QString useList(const QByteArray &content, const QString &name = QStringLiteral("df5_ad.dct"))
    {
        // On a failed write the result is an empty string and the list in play stays what it was,
        // which is why callers test the result with isEmpty.
        const QString listPath = path(name);
        if (!writeFile(listPath, content))
            return QString();
        listInPlay = listPath;
        return listPath;
    }

    // Whether word's own list lacks it.
    bool unknown(const QString &word) const
    {
        // Asks the lists only, not the set of valid words, so a word that lookUpProposal calls
        // Valid still counts as unknown here. A FileError passes through to the test.
        return dictionary.lookUpWord(word, listInPlay) == WordStatus::Unknown;
    }
    // Returns the number of lines in the list after the insertion, whichever list received the
    // word.
    int add(const QString &word) const { return dictionary.addWordToDictionary(word, listInPlay); }
    int remove(const QString &word) const
    {
        // Returns the number of lines left, or -1 when the word was not in the list. Zero
        // therefore means that the only word has just been taken out.
        return dictionary.removeWordFromDictionary(word, listInPlay);
    }

    // A table of length 5 whose lists are the given files.
    void useTable(const QStringList &names)
    {
        WordListTable table;
        // Entries are indexed by word length minus 5, so entry 0 holds the lists of five letters
        // and the entries for other lengths stay without lists.
        WordListEntry &entry = table.entries[0];
        for (int i = 0; i < names.size(); ++i)
            entry.paths[i] = path(names[i]);
        // The paths are stored from 0, but the dictionary numbers lists from 1: drawWordListIndex
        // returning 1 means names[0].
        entry.count = int(names.size());
        dictionary.setTable(table);
    }

    bool hasTemporaryFile() const
    {
        // Looks beside the path "int" in the game directory. A plain entry called "int" does not
        // count: insertionLeavesTheOldTemporaryNameAlone creates one and still expects false here.
        return !test::temporaryFilesOf(path(QStringLiteral("int"))).isEmpty();
    }
};

} // namespace

// Qt Test runs the private slots by name: for a slot with a partner ending in _data, it first
// calls the partner to fill the table, then the slot once per row. Renaming one of a pair without
// the other cuts the test off from its rows. There are no init or cleanup slots; each test sets up
// its own directory and generator, so the tests do not depend on their order.
class TestDictionary : public QObject
{
    Q_OBJECT

private slots:
    void readsLines_data();
    void readsLines();

    void looksUp_data();
    void looksUp();
    void lookUpOfAnUnreadableList_data();
    void lookUpOfAnUnreadableList();
    void readRefusesWhatIsNoList_data();
    void readRefusesWhatIsNoList();

    void drawableLines_data();
    void drawableLines();
    void drawNeverRepeatsTheListBefore();
    void drawOnlyFromWholeBlocks();
    void drawFailures_data();
    void drawFailures();

    void inserts_data();
    void inserts();
    void insertsBeyondTwoThousandFiveHundred();
    void insertionRefuses_data();
    void insertionRefuses();
    void insertionLeavesTheOldTemporaryNameAlone();
    void insertionOnAShortWrite();
    void insertionOnAFullDisk();
    void insertionThroughALink_data();
    void insertionThroughALink();

    void removes_data();
    void removes();

    void listsOfEveryShape_data();
    void listsOfEveryShape();

    void proposalLookUp_data();
    void proposalLookUp();
    void wordsGoToTheListOfTheirInitial();
    void everyByteInEveryPlace_data();
    void everyByteInEveryPlace();
};

void TestDictionary::readsLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF endings")
        << QByteArray("WVELO\r\nWSEON\r\n") << QStringList{"WVELO", "WSEON"};
    QTest::newRow("last line without ending")
        << QByteArray("WVELO\r\nWSEON") << QStringList{"WVELO", "WSEON"};
    // A line ends at CR, and an LF directly after that CR belongs to the ending. These rows fix
    // the consequences: CR alone is enough, LF alone is an ordinary character, and only one LF is
    // swallowed after a CR.
    QTest::newRow("CR alone ends a line")
        << QByteArray("WVELO\rWSEON\r") << QStringList{"WVELO", "WSEON"};
    QTest::newRow("LF alone is part of the line")
        << QByteArray("WV\nLO\r\nWSEON\r\n") << QStringList{"WV\nLO", "WSEON"};
    QTest::newRow("LF after LF ending is a character")
        << QByteArray("WVELO\r\n\nWSEON\r\n") << QStringList{"WVELO", "\nWSEON"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nWVELO\r\n") << QStringList{"", "", "WVELO"};
    // The byte 0x1A ends the text wherever it stands. Right after a line ending it adds no empty
    // line; in the middle of a line, the part already read still counts as a line, as the next row
    // shows.
    QTest::newRow("0x1A ends the file")
        << QByteArray("WVELO\r\n\x1AWSEON\r\n") << QStringList{"WVELO"};
    QTest::newRow("0x1A inside a line") << QByteArray("WVE\x1ALO\r\n") << QStringList{"WVE"};
    QTest::newRow("empty file") << QByteArray() << QStringList();
    // Bytes are taken as Latin-1, one character for each byte: 0xC9 becomes É. A multi-byte
    // decoding would change line lengths, and the length decides whether a line can be a word.
    QTest::newRow("high bytes kept one for one")
        << QByteArray("WV\xC9LO\r\n") << QStringList{QStringLiteral("WVÉLO")};

    // Fifteen times an installed list, read whole.
    const QStringList many = generatedWords(30000);
    QStringList manyStored;
    for (const QString &word : many)
        manyStored.append(encodedWord(word));
    // 30000 words of 7 bytes make 210000 bytes, so this row also catches a reader that loses or
    // splits a line where one chunk of the file meets the next.
    QTest::newRow("30 000 words") << stored(many) << manyStored;
}

void TestDictionary::readsLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.dct"));
    QVERIFY(writeFile(path, content));
    QCOMPARE(readWordListLines(path), lines);
}

void TestDictionary::looksUp_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("unknown");

    // The one list read from a file of the source tree instead of being produced by stored(), so
    // the look-up is also checked on bytes the test helpers did not write.
    const QByteArray fixture = fileContent(QStringLiteral(UZ_FIXTURES_DIR "/dict_df5_ad.dct"));
    QTest::newRow("first word") << fixture << "ABIME" << false;
    QTest::newRow("last word") << fixture << "DROIT" << false;
    QTest::newRow("middle of its block") << fixture << "BELLE" << false;
    QTest::newRow("last of its block") << fixture << "BRUIT" << false;
    QTest::newRow("absent, block in the middle") << fixture << "BAVER" << true;
    QTest::newRow("absent initial") << fixture << "EPAIS" << true;
    // BLAN begins BLANC, which is in the list; only a whole line may match.
    QTest::newRow("prefix of a word") << fixture << "BLAN" << true;

    // A word out of order after the block of its initial is not reached: the
    // scan stops on the first word of the next block.
    QTest::newRow("scan stops after the block") << fixture + stored({"BAVER"}) << "BAVER" << true;
    // An initial without a block lets the scan read on to the end.
    QStringList withoutC = FixtureWords.filter(QRegularExpression("^[ABD]"));
    QTest::newRow("no block: whole list read")
        << stored(withoutC + QStringList{"CABLE"}) << "CABLE" << false;
    // A line of another length is skipped without ending the block.
    QTest::newRow("undecodable line in the block")
        << stored({"BALLE", "BARBE"}) + "WVE\r\n" + stored({"BATON"}) << "BATON" << false;
    // ADIEU is physically in the file, in its right place, but behind the end-of-file byte, and so
    // does not exist for the look-up.
    QTest::newRow("0x1A hides the rest")
        << stored({"ABIME", "ACIER"}) + "\x1A" + stored({"ADIEU"}) << "ADIEU" << true;
    // Only ABIME gets an ending here; ACIER is cut off by the end of the file and must be found
    // all the same.
    QTest::newRow("last line without ending")
        << stored({"ABIME"}) + encodedWord("ACIER").toLatin1() << "ACIER" << false;
    QTest::newRow("empty list") << QByteArray() << "ABIME" << true;
}

void TestDictionary::looksUp()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, proposal);
    QFETCH(bool, unknown);

    Game game;
    QVERIFY(!game.useList(content).isEmpty());
    QCOMPARE(game.unknown(proposal), unknown);
}

void TestDictionary::lookUpOfAnUnreadableList_data()
{
    QTest::addColumn<QString>("name"); // "": no current list

    QTest::newRow("missing list") << "df5_ad.dct";
    QTest::newRow("list is a directory") << "folder";
    QTest::newRow("no current list") << "";
}

void TestDictionary::lookUpOfAnUnreadableList()
{
    QFETCH(QString, name);
    Game game;
    // The directory is made for every row, though only the row named "folder" points at it. The
    // row "df5_ad.dct" has no file behind it.
    QVERIFY(QDir(game.dir.path()).mkpath(QStringLiteral("folder")));
    const QString list = name.isEmpty() ? QString() : game.path(name);
    game.listInPlay = list;
    try {
        game.unknown(QStringLiteral("ABIME"));
        // QFAIL returns from the test function and throws nothing, so the handler below cannot
        // mistake it for the expected error.
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), QStringLiteral("open for reading"));
        QCOMPARE(error.path(), list);
        // The wording comes from the system and differs between platforms and locales, so only its
        // presence is checked. Operation and path are the dictionary's own and are compared
        // exactly.
        QVERIFY(!error.systemMessage().isEmpty());
    }
}

// What no word list can be, met by every reader: the read stops with a clear
// error at once, without blocking, and without reading more than a list may
// hold. The look-up says the same.
void TestDictionary::readRefusesWhatIsNoList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("message");

    QTest::newRow("LF-only endings: one long line")
        << "lf-only"
        << "read"
        << "line 1 is longer than 7 characters, the longest word: not a word list";
    // "WVELOWVE" has 8 characters, one more than allowed. It follows two good lines, so the count
    // in the message has to be 3, counted from 1.
    QTest::newRow("a long line after good ones")
        << "long-line"
        << "read"
        << "line 3 is longer than 7 characters, the longest word: not a word list";
    // The limit is 16777216 bytes, and the file is made one byte larger. A list of exactly the
    // limit is not covered by this message, which says "more than".
    QTest::newRow("larger than a list may hold")
        << "huge"
        << "read"
        << "16777217 bytes, more than the 16777216 a word list may hold";
    QTest::newRow("FIFO") << "fifo"
                          << "open for reading"
                          << "not a regular file: it is a FIFO";
    QTest::newRow("link to /dev/zero") << "device"
                                       << "open for reading"
                                       << "not a regular file: it is a character device";
}

void TestDictionary::readRefusesWhatIsNoList()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, message);

    Game game;
    const QString list = game.path(QStringLiteral("df5_ad.dct"));
    // Held outside the branches so that the FIFO lives through both the read and the look-up; the
    // check at the end then covers the two together.
    std::unique_ptr<test::WatchedFifo> fifo;
    if (kind == QLatin1String("lf-only"))
        QVERIFY(writeFile(list, stored(FixtureWords).replace("\r\n", "\n")));
    else if (kind == QLatin1String("long-line"))
        QVERIFY(writeFile(list, stored({"ABIME", "ACIER"}) + "WVELOWVE\r\n" + stored({"ADIEU"})));
    else if (kind == QLatin1String("huge"))
        QVERIFY(test::makeSparseFile(list, MaxWordListBytes + 1));
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), list));
    else
        QVERIFY((fifo = std::make_unique<test::WatchedFifo>(list))->made());

    // Fixes the form of FileError::text() as well: operation, path and message, joined by a colon
    // and a space.
    const QString expected =
        operation + QStringLiteral(": ") + list + QStringLiteral(": ") + message;
    try {
        readWordListLines(list);
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.text(), expected);
    }
    // The same path again, this time through the dictionary. Both ways of reading must give the
    // very same text, so that a refusal does not depend on which operation met the file first.
    game.listInPlay = list;
    try {
        // The block of D comes after the long line 3.
        game.unknown(QStringLiteral("DROIT"));
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.text(), expected);
    }
    if (fifo)
        QCOMPARE(fifo->unblocked(), 0);
}

void TestDictionary::drawableLines_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("lines");

    // The count is the bytes in whole blocks of 128 divided by the bytes of a line, both rounded
    // down. Here 1400 / 128 gives 10 blocks, 1280 bytes, and 1280 / 7 gives 182.
    QTest::newRow("200 words of 5 letters") << qint64(1400) << 5 << qint64(182);
    QTest::newRow("one block of 5") << qint64(128) << 5 << qint64(18);
    QTest::newRow("one block of 6") << qint64(128) << 6 << qint64(16);
    // For seven letters a line takes 9 bytes. Of the 135 bytes only 128 count, and 128 / 9 gives
    // 14; the 15 lines that 135 bytes really hold would be the wrong answer.
    QTest::newRow("one block of 7") << qint64(135) << 7 << qint64(14);
    QTest::newRow("just under a block") << qint64(127) << 5 << qint64(0);
    QTest::newRow("empty") << qint64(0) << 5 << qint64(0);
    // One byte short of a third block: 256 / 9 gives 28, where 384 bytes would give 42.
    QTest::newRow("two blocks of 7") << qint64(383) << 7 << qint64(28);
}

void TestDictionary::drawableLines()
{
    QFETCH(qint64, size);
    QFETCH(int, length);
    QFETCH(qint64, lines);
    QCOMPARE(drawableLineCount(size, length), lines);
}

void TestDictionary::drawNeverRepeatsTheListBefore()
{
    Game game;
    const QStringList names{"l1.dct", "l2.dct", "l3.dct"};
    QList<QStringList> lists;
    for (int i = 0; i < 3; ++i) {
        // Each list has an initial of its own, A, B or C, so a hidden word shows which file it
        // came from. Twenty words take 140 bytes, just enough for the one whole block a draw
        // needs.
        lists.append(generatedWords(20, char('A' + i)));
        QVERIFY(writeFile(game.path(names[i]), stored(lists.last())));
    }
    game.useTable(names);

    // Count 3, the list before number 2: only 1 and 3 come.
    QSet<int> drawn;
    for (int n = 0; n < 100; ++n) {
        const int index = game.dictionary.drawWordListIndex(5, 2);
        drawn.insert(index);
        // The index starts at 1, so list number 1 is names[0]. The word comes back decoded and is
        // compared with the plain words, not with the stored lines.
        const QString hidden = game.dictionary.drawWordFrom(game.path(names[index - 1]), 5);
        QVERIFY2(lists[index - 1].contains(hidden), qPrintable(hidden));
    }
    QCOMPARE(drawn, (QSet<int>{1, 3}));

    // A fresh run (list before 0) may draw any list, the last one included;
    // a run of draws never takes the same list twice in a row.
    drawn.clear();
    // Zero is no list's number, so the first draw excludes nothing. After that each result is
    // passed back as the list before, as in a game played over several words.
    int previous = 0;
    for (int n = 0; n < 100; ++n) {
        const int index = game.dictionary.drawWordListIndex(5, previous);
        QVERIFY(index != previous);
        previous = index;
        drawn.insert(index);
    }
    QCOMPARE(drawn, (QSet<int>{1, 2, 3}));
}

// 200 words of 5 letters make 1400 bytes: 10 whole blocks, 182 lines. Every
// one of them comes up, and never a word of lines 183 to 200.
void TestDictionary::drawOnlyFromWholeBlocks()
{
    Game game;
    const QStringList words = generatedWords(200);
    QVERIFY(writeFile(game.path(QStringLiteral("l1.dct")), stored(words)));
    game.useTable({QStringLiteral("l1.dct")});

    QSet<QString> drawn;
    // About 16 draws for each of the 182 lines, enough for all of them to come up. As the seed is
    // fixed, the outcome does not vary from run to run.
    for (int n = 0; n < 3000; ++n) {
        drawn.insert(game.dictionary.drawWordFrom(game.path(QStringLiteral("l1.dct")), 5));
    }
    const QStringList drawable = words.mid(0, 182);
    // Comparing sets checks both directions at once: a drawable word that never came and a word
    // from the last 18 lines would each make them differ.
    QCOMPARE(drawn, QSet<QString>(drawable.begin(), drawable.end()));
}

void TestDictionary::drawFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("listSet"); // the list drawn before the failure
    QTest::addColumn<QString>("message"); // what the message says, or ""

    QStringList eighteen = FixtureWords.mid(0, 18); // 126 bytes: no whole block
    QTest::newRow("list under 128 bytes")
        << stored(eighteen) << 5 << "draw a hidden word" << true << "";
    QTest::newRow("empty list") << QByteArray() << 5 << "draw a hidden word" << true << "";
    // Here the file fails to open before any line can be chosen, so the operation is the opening
    // and not the draw.
    QTest::newRow("missing list") << QByteArray("<none>") << 5 << "open for reading" << true << "";
    // Only the entry for five letters is filled, so a draw for six has no list to name: the
    // error's path must be empty, which is what listSet = false stands for.
    QTest::newRow("no list of that length")
        << stored(FixtureWords) << 6 << "draw a hidden word" << false << "";
    // Damaged lists: whatever line is drawn, it is no word of the length, and
    // the message names the line (the seeded draw takes line 11).
    const QString notAWord = QStringLiteral("line 11 is not a stored word of 5 letters");
    // The 168 bytes still give 18 drawable lines, so a line is chosen as usual and the fault
    // appears only when that line is decoded.
    QTest::newRow("lines in small letters")
        << stored(FixtureWords).toLower() << 5 << "draw a hidden word" << true << notAWord;
    QTest::newRow("lines of 6 letters in a list of 5")
        << stored(generatedWords(24)).replace("\r\n", "W\r\n") << 5 << "draw a hidden word" << true
        << notAWord;
    QTest::newRow("0x1A inside the first line") << QByteArray("WV\x1aLO\r\n") + stored(FixtureWords)
                                                << 5 << "draw a hidden word" << true << notAWord;
    QTest::newRow("LF-only endings") << stored(FixtureWords).replace("\r\n", "\n") << 5 << "read"
                                     << true << "line 1 is longer than 7 characters";
    QByteArray binary;
    for (int i = 0; i < 400; ++i)
        binary += char((i * 37 + 11) % 256 == '\r' ? 0 : (i * 37 + 11) % 256);
    QTest::newRow("binary") << binary << 5 << "read" << true << "is longer than 7 characters";
}

void TestDictionary::drawFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, length);
    QFETCH(QString, operation);
    QFETCH(bool, listSet);
    QFETCH(QString, message);

    Game game;
    const QString list = game.path(QStringLiteral("l1.dct"));
    if (content != "<none>")
        QVERIFY(writeFile(list, content));
    game.useTable({QStringLiteral("l1.dct")});

    try {
        // Part of the try block because the row without a list of the length must fail here
        // already. With one list in the table and 0 as the list before, the number can only be 1.
        QCOMPARE(game.dictionary.drawWordListIndex(length, 0), 1);
        game.dictionary.drawWordFrom(list, length);
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), operation);
        QCOMPARE(error.path(), listSet ? list : QString());
        QVERIFY(!error.systemMessage().isEmpty());
        // Every string contains the empty one, so rows with no message of their own pass this line
        // and rely on the checks above it.
        QVERIFY2(error.systemMessage().contains(message), qPrintable(error.text()));
    }
}

void TestDictionary::inserts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");

    const QString name = QStringLiteral("df5_ad.dct");
    const QStringList three{"BALLE", "BATON", "BELLE"};
    QTest::newRow("before every word")
        << name << stored(three) << "ABIME" << QStringList{"ABIME", "BALLE", "BATON", "BELLE"};
    QTest::newRow("after every word")
        << name << stored(three) << "CABLE" << QStringList{"BALLE", "BATON", "BELLE", "CABLE"};
    QTest::newRow("in the middle")
        << name << stored(three) << "BARBE" << QStringList{"BALLE", "BARBE", "BATON", "BELLE"};
    QTest::newRow("equal word goes after its twin")
        << name << stored(three) << "BATON" << QStringList{"BALLE", "BATON", "BATON", "BELLE"};
    // The first word of an empty file: the result is one line with its ending, and the count
    // returned is 1.
    QTest::newRow("empty list") << name << QByteArray() << "ABIME" << QStringList{"ABIME"};
    // CABLE is word 16 of the fixture and CARTE word 17, so CACAO belongs exactly between mid(0,
    // 16) and mid(16).
    QTest::newRow("fixture list") << name << stored(FixtureWords) << "CACAO"
                                  << QStringList(FixtureWords.mid(0, 16) + QStringList{"CACAO"}
                                                 + FixtureWords.mid(16));
    // A proposal of another initial goes to its alphabetical place in the
    // list it was looked up in.
    QTest::newRow("initial outside the range")
        << name << stored(three) << "EPAIS" << QStringList{"BALLE", "BATON", "BELLE", "EPAIS"};
    // WNVNO is ARBRE and VWHDJ is BATON, the first ended by CR alone and the second by nothing.
    // The rewrite decodes the lines and stores them anew, so all three words end up with CR LF.
    QTest::newRow("endings made CR LF")
        << name << QByteArray("WNVNO\rVWHDJ") << "BALLE" << QStringList{"ARBRE", "BALLE", "BATON"};
    // A final 0x1A has nothing after it, so a rewrite loses no words by dropping it.
    // insertionRefuses covers the byte with more content behind it.
    QTest::newRow("0x1A as the last byte dropped") << name << stored({"ARBRE"}) + "\x1A"
                                                   << "BALLE" << QStringList{"ARBRE", "BALLE"};
    // The name gives neither a word length nor a range of initials, and the insertion of a
    // six-letter word works regardless.
    QTest::newRow("list under another name")
        << "mine.dct" << stored({"ARBRES", "TOMATE"}) << "BALLES"
        << QStringList{"ARBRES", "BALLES", "TOMATE"};
    QTest::newRow("seven-letter list") << "df7_sz.dct" << stored({"SALADES", "TOMATES"})
                                       << "SUCRIER" << QStringList{"SALADES", "SUCRIER", "TOMATES"};
}

void TestDictionary::inserts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    QFETCH(QStringList, expected);

    Game game;
    const QString list = game.useList(content, name);
    QVERIFY(!list.isEmpty());

    // The count returned is that of the new list, so it has to agree with the file compared next.
    QCOMPARE(game.add(word), int(expected.size()));

    QCOMPARE(fileContent(list), stored(expected));
    QVERIFY(!game.hasTemporaryFile());
    // The directory held one file before and must hold the same one after: the rewrite replaces
    // the list and leaves nothing beside it.
    QCOMPARE(QDir(game.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{name});
    QVERIFY(!game.unknown(word));
}

// The working list grows as needed: no fixed capacity.
void TestDictionary::insertsBeyondTwoThousandFiveHundred()
{
    Game game;
    QStringList words = generatedWords(2600);
    const QString list = game.useList(stored(words));
    // The 2600 words run from AAAAA to AADVZ, so AZZZZ goes after all of them. The second
    // insertion, a twin of the first word, goes near the top and moves the 2600 lines behind it.
    QCOMPARE(game.add(QStringLiteral("AZZZZ")), 2601);
    words.append(QStringLiteral("AZZZZ"));
    QCOMPARE(fileContent(list), stored(words));
    QCOMPARE(game.add(QStringLiteral("AAAAA")), 2602);
    QCOMPARE(readWordListLines(list).mid(0, 3),
             (QStringList{encodedWord("AAAAA"), encodedWord("AAAAA"), encodedWord("AAAAB")}));
}

void TestDictionary::insertionRefuses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");

    const QByteArray list = stored({"BALLE", "BATON", "BELLE"});
    QTest::newRow("line in small letters")
        << stored({"BALLE", "BATON"}) + "wvnvo\r\n" + stored({"BELLE"}) << "BARBE"
        << "line 3 is not a stored word of 5 letters";
    // One unusable line anywhere stops the insertion, because the rewrite stores every line again
    // and has no word to store for this one. The look-up, by contrast, just steps over such a
    // line.
    QTest::newRow("line too short") << stored({"BALLE"}) + "WVN\r\n"
                                    << "BARBE"
                                    << "line 2 is not a stored word of 5 letters";
    QTest::newRow("line of six letters") << stored({"BALLE", "BATONS"}) << "BARBE"
                                         << "line 2 is not a stored word of 5 letters";
    QTest::newRow("empty line") << stored({"BALLE"}) + "\r\n" + stored({"BELLE"}) << "BARBE"
                                << "line 2 is not a stored word of 5 letters";
    // With its LF the first line is 7 characters long, not more, so the reader accepts it. The
    // refusal comes from the insertion, which wants exactly five cipher capitals.
    QTest::newRow("LF-only endings") << QByteArray("WVFFO\nW\r\n") << "BARBE"
                                     << "line 1 is not a stored word of 5 letters";
    // Reading stops at 0x1A: rewriting what was read would lose the rest.
    QTest::newRow("0x1A in front of line 11")
        << stored(FixtureWords.mid(0, 10)) + "\x1A" + stored(FixtureWords.mid(10)) << "BARBE"
        << "the end-of-file byte 0x1A at offset 70 has more bytes after it, "
           "which the rewrite would lose";
    QTest::newRow("0x1A then a line end")
        << stored({"BALLE"}) + "\x1A\r\n"
        << "BARBE"
        << "the end-of-file byte 0x1A at offset 7 has more bytes after it, "
           "which the rewrite would lose";
    QTest::newRow("word in small letters") << list << "barbe"
                                           << "\"barbe\" is not a word of 5 capitals A to Z";
    QTest::newRow("accented word")
        << list << QStringLiteral("BÂTON")
        << QStringLiteral("\"BÂTON\" is not a word of 5 capitals A to Z");
    QTest::newRow("word too short") << list << "BARB"
                                    << "\"BARB\" is not a word of 5 capitals A to Z";
    // The length asked for is the list's, 5, and not the length of the word passed in.
    QTest::newRow("word of six into five") << list << "BARBES"
                                           << "\"BARBES\" is not a word of 5 capitals A to Z";
}

void TestDictionary::insertionRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    QFETCH(QString, message);

    Game game;
    const QString list = game.useList(content);
    try {
        game.add(word);
        QFAIL("no FileError thrown");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), QStringLiteral("insert a word"));
        QCOMPARE(error.path(), list);
        QCOMPARE(error.systemMessage(), message);
    }
    // Byte for byte the old content: a refusal must come before the list is touched.
    QCOMPARE(fileContent(list), content);
    QVERIFY(!game.hasTemporaryFile());
}

// "int", the temporary file's old fixed name, may be anything of anyone's:
// the rewrite neither writes it nor removes it.
void TestDictionary::insertionLeavesTheOldTemporaryNameAlone()
{
    Game game;
    const QString list = game.useList(stored(FixtureWords));
    // A directory with something in it can neither be opened as a file nor be removed by a plain
    // rmdir, so a rewrite still using this name would fail or leave a trace.
    QVERIFY(QDir(game.dir.path()).mkpath(QStringLiteral("int/inside")));
    QCOMPARE(game.add(QStringLiteral("CACAO")), int(FixtureWords.size()) + 1);
    QVERIFY(!game.unknown(QStringLiteral("CACAO")));
    QVERIFY(QFileInfo(game.path(QStringLiteral("int/inside"))).isDir());
    QVERIFY(!game.hasTemporaryFile());
}

// The rewrite stores only part of the new list: the old list must stay whole
// and no temporary file remain.
void TestDictionary::insertionOnAShortWrite()
{
    Game game;
    const QByteArray content = stored(generatedWords(1000));
    // The 7000 bytes are written before the limit is set; under it the test could not even prepare
    // its own list.
    const QString list = game.useList(content);
    bool thrown = false;
    {
        // The new list needs 7007 bytes and the limit is 4096, so the write breaks off part of the
        // way. The inner scope ends the limit before the files are examined.
        test::FileSizeLimit limit(4096);
        if (!limit.active())
            QSKIP("the file size limit cannot be set in this environment");
        try {
            game.add(QStringLiteral("ABABA"));
        } catch (const FileError &error) {
            thrown = true;
            QCOMPARE(error.operation(), QStringLiteral("write"));
            // The error names the list the caller asked for, not the temporary file in which the
            // write really failed.
            QCOMPARE(error.path(), list);
        }
    }
    QVERIFY(thrown);
    QCOMPARE(fileContent(list), content);
    QVERIFY(!game.hasTemporaryFile());
}

void TestDictionary::insertionOnAFullDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath(QStringLiteral("game"));
    // Declared after the temporary directory, so it is destroyed before it: the mount point lies
    // inside that directory.
    test::TinyTmpfs tmpfs(mountPoint);
    if (!tmpfs.mounted())
        QSKIP(qPrintable(QStringLiteral("full disk not tested: %1").arg(tmpfs.reason())));

    QRandomGenerator random(1);
    // Built by hand because a Game would put its lists in a directory of its own, and this one has
    // to lie on the small file system.
    Dictionary dictionary(random);
    const QString list = mountPoint + QStringLiteral("/df5_ad.dct");
    const QByteArray content = stored(generatedWords(2000)); // 14 000 bytes
    QVERIFY(writeFile(list, content));
    // The order matters: the list is stored while there is still room, and only then is the file
    // system filled.
    QVERIFY(tmpfs.fill(QStringLiteral("filler"), 4096));
    try {
        dictionary.addWordToDictionary(QStringLiteral("ABABA"), list);
        QFAIL("no FileError thrown on a full disk");
    } catch (const FileError &error) {
        QCOMPARE(error.operation(), QStringLiteral("write"));
        QCOMPARE(error.path(), list);
        // The system's own reason has to survive the cleaning up that follows the failed write; a
        // later successful call must not replace it.
        QCOMPARE(error.systemMessage(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    }
    QCOMPARE(fileContent(list), content);
    QCOMPARE(test::temporaryFilesOf(mountPoint + QStringLiteral("/int")), QStringList());
}

// A list that is a symbolic link (to a list kept elsewhere, by a relative or
// an absolute link) receives the word in its target: the link stays a link,
// the temporary file is made and renamed beside the target.
void TestDictionary::insertionThroughALink_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute link") << false;
    QTest::newRow("relative link") << true;
}

void TestDictionary::insertionThroughALink()
{
    QFETCH(bool, relative);
    Game game;
    QVERIFY(QDir(game.dir.path()).mkpath(QStringLiteral("game")));
    QVERIFY(QDir(game.dir.path()).mkpath(QStringLiteral("shared")));
    const QString target = game.path(QStringLiteral("shared/df5_ad.dct"));
    const QString link = game.path(QStringLiteral("game/df5_ad.dct"));
    QVERIFY(writeFile(target, stored({"BALLE", "BELLE"})));
    // The relative target is resolved from the directory that holds the link, game, and not from
    // the working directory of the test. A rewrite that took the link's text as a path of its own
    // would look in the wrong place.
    QVERIFY(QFile::link(relative ? QStringLiteral("../shared/df5_ad.dct") : target, link));
    // Files of the player's own beside the target, under the names the
    // temporary files once had there.
    for (const char *name : {"int", "df5_ad.dct.int"})
        QVERIFY(writeFile(game.path(QStringLiteral("shared/") + QLatin1String(name)), "mine"));
    // Set directly instead of through useList, which would write a new content through the link.
    game.listInPlay = link;

    QCOMPARE(game.add(QStringLiteral("BATON")), 3);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fileContent(target), stored({"BALLE", "BATON", "BELLE"}));
    // The directory of the link must hold the link alone. A temporary file made beside the link
    // instead of beside the target would be seen here if it stayed behind.
    QCOMPARE(QDir(game.path(QStringLiteral("game")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"df5_ad.dct"});
    QCOMPARE(QDir(game.path(QStringLiteral("shared")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"df5_ad.dct", "df5_ad.dct.int", "int"}));
    QCOMPARE(fileContent(game.path(QStringLiteral("shared/int"))), QByteArray("mine"));
    QVERIFY(!game.unknown(QStringLiteral("BATON")));
}

void TestDictionary::removes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("lines"); // -1: not there
    QTest::addColumn<QStringList>("expected");

    const QStringList three{"BALLE", "BATON", "BELLE"};
    QTest::newRow("first word") << stored(three) << "BALLE" << 2 << QStringList{"BATON", "BELLE"};
    QTest::newRow("last word") << stored(three) << "BELLE" << 2 << QStringList{"BALLE", "BATON"};
    // One call removes one occurrence, so the word is still known afterwards, which the comparison
    // with expected.contains covers.
    QTest::newRow("one of two twins")
        << stored({"BALLE", "BATON", "BATON"}) << "BATON" << 2 << QStringList{"BALLE", "BATON"};
    // The emptied list stays on disk as a file of 0 bytes. If it were deleted, fileContent would
    // give its marker for a missing file and the comparison would fail.
    QTest::newRow("the only word") << stored({"BATON"}) << "BATON" << 0 << QStringList{};
    QTest::newRow("not there") << stored(three) << "BARBE" << -1 << three;
    QTest::newRow("empty list") << QByteArray() << "BARBE" << -1 << QStringList{};
}

void TestDictionary::removes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, word);
    QFETCH(int, lines);
    QFETCH(QStringList, expected);

    Game game;
    const QString list = game.useList(content);
    QCOMPARE(game.remove(word), lines);
    QCOMPARE(fileContent(list), stored(expected));
    if (lines < 0)
        QCOMPARE(fileContent(list), content); // untouched, byte for byte
    QVERIFY(!game.hasTemporaryFile());
    QCOMPARE(game.unknown(word), !expected.contains(word));

    // A damaged list is refused as by the insertion, and left as it was.
    const QByteArray damaged = content + "\x1A" + stored({"DROIT"});
    QVERIFY(writeFile(list, damaged));
    QVERIFY_THROWS_EXCEPTION(FileError, game.remove(word));
    QCOMPARE(fileContent(list), damaged);
}

// The look-up, the draw, the insertion and the removal over lists of every
// shape, sound and damaged, give what reading the list line by line and
// decoding every line gives (the models the fuzz targets check against).
void TestDictionary::listsOfEveryShape_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("word");

    auto joined = [](const QStringList &words, const QByteArray &ending) {
        QByteArray bytes;
        for (const QString &w : words)
            bytes += encodedWord(w).toLatin1() + ending;
        return bytes;
    };
    // Each list: eight words of A, then B, C and D; a word to insert in the
    // middle and one after the last.
    struct Shape
    {
        int length;
        QStringList words;
        QString middle;
        QString last;
    };
    const Shape shapes[] = {
        {5, FixtureWords, "CACAO", "ZEBRE"},
        {6,
         {"ABIMER", "ACIDES", "ADORER", "AGNEAU", "AIMANT", "ALBUMS", "AMOURS", "ARBRES",
          "BALLON", "BARQUE", "BATEAU", "BELIER", "BLANCS", "BOUCLE", "BRUITS", "CABLES",
          "CARTES", "CELLES", "CHIENS", "CLAIRS", "DANSER", "DENTAL", "DOIGTS", "DROITE"},
         "CACTUS",
         "ZENITH"},
        {7,
         {"ABAISSE", "ABANDON", "ACCUEIL", "ADRESSE", "AGRAFES", "AIMABLE", "ALLUMER", "ARBITRE",
          "BALANCE", "BARREAU", "BATEAUX", "BERCEAU", "BLESSER", "BOUTONS", "BRILLER", "CABINET",
          "CAPITAL", "CERISES", "CHEMINS", "CLAVIER", "DAUPHIN", "DEMEURE", "DORMEUR", "DRAPEAU"},
         "CAMELIA",
         "ZEPHYRS"},
    };
    // Each of the three word lengths gets the same set of shapes. The first 8 words of each list
    // are the block of A, so 8 * line is the offset where the block of B begins.
    for (const Shape &shape : shapes) {
        const int n = shape.length;
        const QStringList &words = shape.words;
        const QByteArray sound = stored(words);
        const qsizetype line = n + 2; // bytes of a stored line
        QByteArray foreign;
        for (qsizetype k = 0; k < words.size(); ++k) {
            const QByteArray coded = encodedWord(words.at(k)).toLatin1();
            // One byte more in every line. Lines of five letters become 6 characters, which can be
            // read but are no words of the list; lines of seven become 8, which the reader refuses
            // as too long.
            foreign += coded.left(2) + (k % 2 ? "x" : "\xe9") + coded.mid(2) + "\r\n";
        }
        // A line too short for a word and one of another word length.
        const QByteArray other = encodedWord(words.at(8)).toLatin1();
        // The second odd line has 6 characters for n = 5, 7 for n = 6 and 5 for n = 7. Each is
        // wrong for its list yet within the limit of 7, so the list stays readable and only a
        // rewrite has to refuse it.
        const QByteArray mixed = stored(words.mid(0, 10)) + "WVE\r\n"
            + (n < 7 ? other + "Q" : other.left(5)) + "\r\n" + stored(words.mid(10));
        auto row = [n](const char *shapeName) -> QTestData & {
            return QTest::addRow("%d letters: %s", n, shapeName);
        };
        // The word at index 9 is already in the list, so this row inserts a twin.
        row("sound") << sound << n << words.at(9);
        row("lone CR endings") << joined(words, "\r") << n << shape.middle;
        row("LF endings only") << joined(words, "\n") << n << shape.middle;
        // The first CR ends the word and the CR LF after it ends an empty line, so every second
        // line is empty: good enough for a look-up, but not for a rewrite.
        row("CR CR LF endings") << joined(words, "\r\r\n") << n << shape.middle;
        row("a foreign byte in every line") << foreign << n << shape.middle;
        row("lines of other lengths") << mixed << n << shape.middle;
        row("a long line after the first block")
            << sound.left(8 * line) + "WVELOWVELO\r\n" + sound.mid(8 * line) << n << shape.middle;
        row("0x1A inside a line") << sound.left(8 * line + 4) + "W\x1A" + sound.mid(8 * line + 4)
                                  << n << shape.middle;
        row("0x1A at the end") << sound + "\x1A" << n << shape.middle;
        row("last line without ending") << sound.chopped(2) << n << shape.last;
        // The length 6 is given because the bytes start with a zero, where a plain C string would
        // end. They read as two lines, one of 0x00 0xFF and one of a single LF.
        row("binary in the middle")
            << sound.left(9 * line) + QByteArray("\0\xff\r\n\n\r", 6) + sound.mid(9 * line) << n
            << shape.middle;
    }
    QTest::newRow("unsorted") << stored(
        {"DROIT", "ABIME", "CABLE", "BALLE", "BATON", "ACIER", "DENTS", "BELLE", "AGILE", "CLAIR",
         "ARBRE", "DOIGT", "AIMER", "BOIRE", "CHIEN", "ALBUM", "DANSE", "AMOUR", "CARTE", "BRUIT"})
                              << 5 << "BARBE";
    QTest::newRow("empty") << QByteArray() << 5 << "ABIME";
}

void TestDictionary::listsOfEveryShape()
{
    QFETCH(QByteArray, content);
    QFETCH(int, length);
    QFETCH(QString, word);
    const QString name = QStringLiteral("df%1_ab.dct").arg(length);
    const QStringList lines = fuzz::expectedListLines(content);
    // 0 means that no line is too long; otherwise it is the number of the first such line, counted
    // from 1 like the line drawn below.
    const qsizetype longLine = fuzz::firstLongLine(lines);
    QStringList decoded;
    for (const QString &line : lines)
        decoded.append(decodedWord(line));

    Game game;
    const QString list = game.useList(content, name);
    if (longLine == 0)
        QCOMPARE(readWordListLines(list), lines);
    else
        QVERIFY_THROWS_EXCEPTION(FileError, readWordListLines(list));

    // Every word of the list is asked for, and after them words no list should hold: absent ones,
    // one with an initial that has no block, and ones that are empty, partly in small letters, too
    // long or too short.
    QStringList proposals = decoded;
    proposals << word << "BAVER"
              << "EPAIS"
              << ""
              << "aBIME"
              << "ABIMEXYZ"
              << "ABI"
              << "BATONS";
    for (const QString &proposal : std::as_const(proposals)) {
        const fuzz::LookUp expected = fuzz::expectedLookUp(lines, proposal);
        if (expected == fuzz::LookUp::Fails)
            QVERIFY_THROWS_EXCEPTION(FileError, game.unknown(proposal));
        else
            QCOMPARE(game.unknown(proposal), expected == fuzz::LookUp::Unknown);
    }

    WordListTable table;
    // The table is filled directly, not by file name; the index is the word length minus 5.
    table.entries[length - 5].paths[0] = list;
    table.entries[length - 5].count = 1;
    const qint64 drawable = drawableLineCount(content.size(), length);
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator random(seed);
        Dictionary dictionary(random);
        dictionary.setTable(table);
        QString hidden = QStringLiteral("#");
        // A second generator with the same seed foretells the choice, as long as drawWordFrom
        // makes exactly one bounded call of this type with this bound. A change in how the
        // dictionary uses its generator makes this model fail even when the words drawn are right.
        QRandomGenerator same(seed);
        const qint64 chosen = drawable < 1 ? 0 : qint64(same.bounded(quint64(drawable))) + 1;
        // The lines read up to the one drawn: none longer than a word, and
        // that one a word of the length.
        const bool drawn = chosen > 0 && (longLine == 0 || longLine > chosen)
            && chosen <= lines.size() && lines.at(chosen - 1).size() == length
            && decoded.at(chosen - 1).size() == length;
        if (!drawn) {
            QVERIFY_THROWS_EXCEPTION(FileError, hidden = dictionary.drawWordFrom(list, length));
            // The assignment must not have taken place: an error leaves the caller's word as it
            // was.
            QCOMPARE(hidden, QStringLiteral("#"));
            continue;
        }
        QCOMPARE(dictionary.drawWordFrom(list, length), decoded.at(chosen - 1));
    }

    // An empty list has no line that could fail and is therefore rewritable. A lone 0x1A as the
    // last byte is no obstacle either, as there is nothing behind it to lose.
    const bool rewritable = !fuzz::hasStrayEndByte(content)
        && std::all_of(lines.cbegin(), lines.cend(), [length](const QString &line) {
               return line.size() == length && isStorableWord(line);
           });
    if (!rewritable) {
        QVERIFY_THROWS_EXCEPTION(FileError, game.add(word));
        QVERIFY_THROWS_EXCEPTION(FileError, game.remove(word));
        QCOMPARE(fileContent(list), content);
        return;
    }
    // Byte for byte: the words decoded, the new one after every word not
    // greater than it, each line ended by CR LF; then the first occurrence
    // of a word taken out again.
    QStringList entries = decoded;
    // A plain walk from the front, since the list may be unsorted; a search by halves would give
    // another place. With equal words the loop goes on, so a twin is placed after the one already
    // there.
    qsizetype place = 0;
    while (place < entries.size() && !(word < entries.at(place)))
        ++place;
    entries.insert(place, word);
    QCOMPARE(game.add(word), int(entries.size()));
    QCOMPARE(fileContent(list), stored(entries));
    // The middle word of the new list, or the inserted word itself when it is the only one. In an
    // unsorted or doubled list it is the first occurrence that goes, hence indexOf and not the
    // middle index.
    const QString taken = entries.size() > 1 ? entries.at(entries.size() / 2) : word;
    entries.removeAt(entries.indexOf(taken));
    QCOMPARE(game.remove(taken), int(entries.size()));
    QCOMPARE(fileContent(list), stored(entries));
    // Z repeated to the word length is in none of the lists, so the answer is -1 and the bytes
    // must stay as the removal before left them.
    QCOMPARE(game.remove(QStringLiteral("ZZZZZZZ").left(length)), -1);
    QCOMPARE(fileContent(list), stored(entries));
}

// A French table over the four 5-letter lists, the current one df5_ad (as
// after drawing a word of A to D), each holding a few words of its range.
namespace {
void useFrenchLists(Game &game)
{
    // The last two letters of each name give the first and last initial the file covers: A to D, E
    // to L, M to R, S to Z. The table picks the file of a word by these ranges.
    const std::pair<const char *, QStringList> lists[] = {
        {"df5_ad.dct", {"ABIME", "BALLE", "DOIGT"}},
        {"df5_el.dct", {"ECRAN", "LAPIN"}},
        {"df5_mr.dct", {"MOULE", "ROUTE"}},
        {"df5_sz.dct", {"SABLE", "STAIN", "ZEBRE"}},
    };
    for (const auto &[name, words] : lists)
        QVERIFY(writeFile(game.path(QLatin1String(name)), stored(words)));
    game.dictionary.setTable(buildWordListTable(Language::French, game.dir.path()));
    game.listInPlay = game.path(QStringLiteral("df5_ad.dct"));
}
} // namespace

void TestDictionary::proposalLookUp_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<WordStatus>("status");
    QTest::newRow("in the list in play") << "BALLE" << WordStatus::InList;
    // HIBOU would belong in df5_el, which holds only ECRAN and LAPIN. It is known from the set of
    // valid words alone, so the status is Valid and not InList.
    QTest::newRow("valid word the list lacks") << "HIBOU" << WordStatus::Valid;
    QTest::newRow("valid word the list in play lacks, other initial")
        << "KAYAK" << WordStatus::Valid;
    QTest::newRow("in the list of another initial") << "LAPIN" << WordStatus::InList;
    QTest::newRow("no word") << "BLURP" << WordStatus::Unknown;
    QTest::newRow("no word, other initial") << "SQWRZ" << WordStatus::Unknown;
}

// A proposal is looked up in the list of its own initial, then in the set
// of valid words; Unknown only when neither holds it. Nothing is written.
void TestDictionary::proposalLookUp()
{
    QFETCH(QString, word);
    QFETCH(WordStatus, status);
    Game game;
    useFrenchLists(game);
    QByteArray before;
    for (const QString &name : QDir(game.dir.path()).entryList(QDir::Files))
        before += fileContent(game.path(name));

    // The look-up in the lists does not know the set of valid words: a Valid word counts as
    // missing here, while lookUpProposal on the next line tells it apart from Unknown.
    QCOMPARE(game.unknown(word), status != WordStatus::InList);
    QCOMPARE(game.dictionary.lookUpProposal(word, game.listInPlay), status);

    QByteArray after;
    for (const QString &name : QDir(game.dir.path()).entryList(QDir::Files))
        after += fileContent(game.path(name));
    QCOMPARE(after, before);

    // A table made by hand has no language, hence no set: the list in play
    // alone.
    game.dictionary.setTable(WordListTable{});
    QCOMPARE(game.dictionary.lookUpProposal(word, game.listInPlay),
             word == QStringLiteral("BALLE") ? WordStatus::InList : WordStatus::Unknown);
}

// A sixth proposal with another initial than the hidden word's goes into the
// list that covers it, so every list keeps its range; removal finds it there.
void TestDictionary::wordsGoToTheListOfTheirInitial()
{
    Game game;
    useFrenchLists(game);
    QCOMPARE(game.dictionary.wordListFor(QStringLiteral("BLURP"), game.listInPlay),
             game.path(QStringLiteral("df5_ad.dct")));
    QCOMPARE(game.dictionary.wordListFor(QStringLiteral("TRUUS"), game.listInPlay),
             game.path(QStringLiteral("df5_sz.dct")));
    // A word of another length: the list of the table for that length.
    QCOMPARE(game.dictionary.wordListFor(QStringLiteral("TRUUSS"), game.listInPlay),
             game.path(QStringLiteral("df6_tz.dct")));

    // The 4 is the size of df5_sz after the insertion. The list in play, df5_ad, had three words
    // and must still have them.
    QCOMPARE(game.add(QStringLiteral("TRUUS")), 4);
    QCOMPARE(fileContent(game.path(QStringLiteral("df5_sz.dct"))),
             stored({"SABLE", "STAIN", "TRUUS", "ZEBRE"}));
    QCOMPARE(fileContent(game.path(QStringLiteral("df5_ad.dct"))),
             stored({"ABIME", "BALLE", "DOIGT"}));
    QVERIFY(!game.unknown(QStringLiteral("TRUUS")));
    QVERIFY(!game.hasTemporaryFile());

    QCOMPARE(game.remove(QStringLiteral("TRUUS")), 3);
    QCOMPARE(fileContent(game.path(QStringLiteral("df5_sz.dct"))),
             stored({"SABLE", "STAIN", "ZEBRE"}));
}

// The scans step over lines of cipher capitals ended by CR LF without reading
// them byte by byte; no other line may pass for one. A line of the block of B
// with one byte of every value in one place: the lines read, the look-up of
// the words after it, and the insertion's refusal of any line that is not a
// stored word follow the format.
void TestDictionary::everyByteInEveryPlace_data()
{
    QTest::addColumn<int>("place");
    // Five letters, then CR and LF: the 7 bytes of one stored line.
    for (int place = 0; place < 7; ++place)
        QTest::addRow("byte %d of the line", place) << place;
}

void TestDictionary::everyByteInEveryPlace()
{
    QFETCH(int, place);
    Game game;
    const QByteArray before = stored(FixtureWords.mid(0, 9));
    const QByteArray after = stored(FixtureWords.mid(9));
    for (int value = 0; value < 256; ++value) {
        QByteArray odd = encodedWord(QStringLiteral("BALLE")).toLatin1() + "\r\n";
        // One of the 256 values is the byte that was there already, so a sound list is among the
        // cases. With CR in place 2 the line splits in two and the list has 26 lines; with a
        // letter in place of the final CR, the line runs on into the next one and becomes too
        // long.
        odd[place] = char(value);
        const QByteArray content = before + odd + after;
        const QString list = game.useList(content);
        const QStringList lines = fuzz::expectedListLines(content);
        if (fuzz::firstLongLine(lines) == 0)
            QCOMPARE(readWordListLines(list), lines);
        else
            QVERIFY_THROWS_EXCEPTION(FileError, readWordListLines(list));
        // BALLE stands before the altered line, BOIRE behind it in the same block, and CLAIR and
        // DOIGT in later blocks; BRAVO is absent. Together they show whether the scan stops, goes
        // on or fails at the odd line as the model says.
        for (const QString &proposal :
             {QStringLiteral("BALLE"), QStringLiteral("BOIRE"), QStringLiteral("BRAVO"),
              QStringLiteral("CLAIR"), QStringLiteral("DOIGT")}) {
            const fuzz::LookUp expected = fuzz::expectedLookUp(lines, proposal);
            if (expected == fuzz::LookUp::Fails)
                QVERIFY_THROWS_EXCEPTION(FileError, game.unknown(proposal));
            else
                QCOMPARE(game.unknown(proposal), expected == fuzz::LookUp::Unknown);
        }
        // The number of lines is tested first: a 0x1A at the start of the odd line leaves only 9
        // lines, and at(9) would then be out of range.
        const bool storedWord = lines.size() == FixtureWords.size() + 1 && lines.at(9).size() == 5
            && isStorableWord(lines.at(9));
        if (!storedWord) {
            QVERIFY_THROWS_EXCEPTION(FileError, game.add(QStringLiteral("BRAVO")));
            QCOMPARE(fileContent(list), content);
        }
    }
}

// Runs without a GUI application, so the tests need no display. The moc file included next is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
