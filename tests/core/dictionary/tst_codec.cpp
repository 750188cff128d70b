/*
 * Checks the letter cipher of the stored word lists and the table that tells which list file holds
 * which words. The codec is tested from its table up: first that the table can be reversed, then
 * single words both ways, then a whole fixture list. The file tests walk the table of lists for
 * its names, order and letter ranges, then check the lookup by initial and the paths built for one
 * language. The tests only read, and none depends on another having run.
 */
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/wordlists.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace uz;

class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void letterTableIsAPermutation();
    void converts_data();
    void converts();
    void otherLengthsLeaveResultUntouched_data();
    void otherLengthsLeaveResultUntouched();
    void fixtureListDecodesAndEncodesBack();
    void storableWords_data();
    void storableWords();

    void fileTableHasEveryList();
    void rangesCoverTheAlphabet();
    void listForInitial_data();
    void listForInitial();
    void buildsTheTableOfALanguage_data();
    void buildsTheTableOfALanguage();
};

// With 26 entries, all capitals and all different, the table maps the alphabet onto itself, so a
// stored word can be turned back without loss.
void TestCodec::letterTableIsAPermutation()
{
    QSet<char> cipher;
    int fixedPoints = 0;
    for (int i = 0; i < 26; ++i) {
        QVERIFY(LetterTable[i] >= 'A' && LetterTable[i] <= 'Z');
        cipher.insert(LetterTable[i]);
        fixedPoints += LetterTable[i] == 'A' + i;
    }
    QCOMPARE(cipher.size(), 26);
    // The table ends with a zero character after its 26 letters, as a string does.
    QCOMPARE(LetterTable[26], '\0');
    // Rules out the table that leaves each letter as it is, which would pass the checks above.
    QVERIFY(fixedPoints < 26);
}

// The length that counts is that of the input, not of the result: "ABÎME" has five characters and
// is accepted, though dropping the accented one leaves only the four letters "WVLO".
void TestCodec::converts_data()
{
    QTest::addColumn<bool>("encode"); // false: decode
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    QTest::newRow("encode capitals") << true << "ABIME"
                                     << "WVELO";
    QTest::newRow("encode lower case") << true << "abime"
                                       << "WVELO";
    QTest::newRow("encode mixed case") << true << "aBiMe"
                                       << "WVELO";
    QTest::newRow("encode drops an accented capital") << true << QStringLiteral("ABÎME") << "WVLO";
    QTest::newRow("encode drops an accented small letter")
        << true << QStringLiteral("abîme") << "WVLO";
    QTest::newRow("encode drops a digit and a space") << true << "A1 ME"
                                                      << "WLO";
    QTest::newRow("encode six letters") << true << "ARBRES"
                                        << "WNVNOQ";
    QTest::newRow("encode seven letters") << true << "TOMATES"
                                          << "HDLWHOQ";
    QTest::newRow("encode A to G") << true << "ABCDEFG"
                                   << "WVSTOBZ";
    QTest::newRow("encode T to Z") << true << "TUVWXYZ"
                                   << "HCIGRMX";
    QTest::newRow("encode a to g") << true << "abcdefg"
                                   << "WVSTOBZ";
    QTest::newRow("encode t to z") << true << "tuvwxyz"
                                   << "HCIGRMX";
    // The ends of each range kept, the characters beside them dropped.
    QTest::newRow("encode the ends of the capitals") << true << "@A-Z["
                                                     << "WX";
    QTest::newRow("encode the ends of small letters") << true << "`a-z{"
                                                      << "WX";

    QTest::newRow("decode a stored line") << false << "WVELO"
                                          << "ABIME";
    // Decoding doesn't fold case as encoding does. A small letter is dropped, so this row succeeds
    // with an empty result.
    QTest::newRow("decode drops lower case") << false << "wvelo"
                                             << "";
    QTest::newRow("decode drops one small letter") << false << "WVeLO"
                                                   << "ABME";
    QTest::newRow("decode drops an accented letter") << false << QStringLiteral("WVÉLO") << "ABME";
    QTest::newRow("decode six letters") << false << "WNVNOQ"
                                        << "ARBRES";
    QTest::newRow("decode seven letters") << false << "HDLWHOQ"
                                          << "TOMATES";
    // The capitals at both ends are decoded: J is stored as A and G as Z.
    QTest::newRow("decode the ends of the capitals") << false << "@A-Z["
                                                     << "JG";
}

void TestCodec::converts()
{
    QFETCH(bool, encode);
    QFETCH(QString, input);
    QFETCH(QString, output);
    // Filled beforehand, so that a result that was appended to or never set would show.
    QString result = QStringLiteral("previous");
    if (encode)
        QVERIFY(encodeWord(input, result));
    else
        QVERIFY(decodeWord(input, result));
    QCOMPARE(result, output);
    // The form that returns the word must agree with the one that fills a reference.
    QCOMPARE(encode ? encodedWord(input) : decodedWord(input), output);
}

// Four and eight are the lengths just outside the accepted range of five to seven.
void TestCodec::otherLengthsLeaveResultUntouched_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("four") << "ABCD";
    QTest::newRow("eight") << "ABCDEFGH";
    QTest::newRow("four small letters") << "abcd";
}

void TestCodec::otherLengthsLeaveResultUntouched()
{
    QFETCH(QString, text);
    QString result = QStringLiteral("previous");
    QVERIFY(!encodeWord(text, result));
    QCOMPARE(result, QStringLiteral("previous"));
    QVERIFY(!decodeWord(text, result));
    QCOMPARE(result, QStringLiteral("previous"));
    // The returning form gives an empty string for a refused length. A caller can't tell this from
    // a word whose characters were all dropped; only the bool of encodeWord() and decodeWord()
    // can.
    QCOMPARE(encodedWord(text), QString());
}

// The fixture was written by a separate generator with the same table: the
// plain words and the stored lines must map onto each other both ways.
void TestCodec::fixtureListDecodesAndEncodesBack()
{
    const QStringList lines = readWordListLines(QStringLiteral(UZ_FIXTURES_DIR "/dict_df5_ad.dct"));
    QFile plainFile(QStringLiteral(UZ_FIXTURES_DIR "/dict_df5_ad.txt"));
    QVERIFY(plainFile.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty parts are skipped because a line end after the last word would otherwise add an empty
    // one.
    const QStringList plain =
        QString::fromLatin1(plainFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // The exact number keeps the loop from passing without a single comparison if both files were
    // read as empty. The equal sizes checked next let one index serve both lists.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines.size(), plain.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QCOMPARE(decodedWord(lines[i]), plain[i]);
        QCOMPARE(encodedWord(decodedWord(lines[i])), lines[i]);
    }
}

// Stricter than encoding: "ABiME" and "ABÎME" can both be encoded, the first with its case folded
// and the second with a letter dropped, but neither would come back as it was.
void TestCodec::storableWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("storable");
    QTest::newRow("five capitals") << "ABIME" << true;
    QTest::newRow("seven capitals") << "TOMATES" << true;
    QTest::newRow("four") << "ABIM" << false;
    QTest::newRow("eight") << "TOMATESS" << false;
    QTest::newRow("small letter") << "ABiME" << false;
    QTest::newRow("accented") << QStringLiteral("ABÎME") << false;
}

void TestCodec::storableWords()
{
    QFETCH(QString, text);
    QFETCH(bool, storable);
    QCOMPARE(isStorableWord(text), storable);
}

void TestCodec::fileTableHasEveryList()
{
    const auto &files = wordListFiles();
    QSet<QString> names;
    // Lists per length, French then English.
    const int expected[2][3] = {{4, 7, 7}, {3, 4, 4}};
    int counts[2][3] = {};
    for (const WordListFile &file : files) {
        const QString name = QLatin1String(file.fileName);
        names.insert(name);
        const int language = file.language == Language::French ? 0 : 1;
        // Lengths 5, 6 and 7 become columns 0, 1 and 2. The count is raised before the comparison
        // below, so the index of a list starts at 1 for each language and length and follows the
        // order of the table.
        ++counts[language][file.wordLength - 5];
        QCOMPARE(file.index, counts[language][file.wordLength - 5]);
        // The name is built from the entry's other fields: French, length 5 and the range A to D
        // give "df5_ad.dct".
        const QString pattern = QStringLiteral("d%1%2_%3%4.dct")
                                    .arg(language == 0 ? QLatin1Char('f') : QLatin1Char('a'))
                                    .arg(file.wordLength)
                                    .arg(QChar(QLatin1Char(file.firstInitial)).toLower())
                                    .arg(QChar(QLatin1Char(file.lastInitial)).toLower());
        QCOMPARE(name, pattern);
    }
    // The sum of the expected counts, 18 French and 11 English lists. As names is a set, a name
    // used twice would make it smaller.
    QCOMPARE(names.size(), 29);
    for (int language = 0; language < 2; ++language) {
        for (int length = 0; length < 3; ++length)
            QCOMPARE(counts[language][length], expected[language][length]);
    }
    QCOMPARE(QLatin1String(files.front().fileName), QLatin1String("df5_ad.dct"));
    QCOMPARE(QLatin1String(files.back().fileName), QLatin1String("da7_rz.dct"));
}

// Follows the ranges in table order, each of which must start right after the one before. For
// French words of five letters, A to D moves next to E, and the range starting there, E to L,
// moves it to M. A gap, an overlap or a wrong order fails at the next range, and a missing end
// fails after the loop.
void TestCodec::rangesCoverTheAlphabet()
{
    for (Language language : {Language::French, Language::English}) {
        for (int length = 5; length <= 7; ++length) {
            char next = 'A';
            for (const WordListFile &file : wordListFiles()) {
                if (file.language != language || file.wordLength != length)
                    continue;
                QCOMPARE(file.firstInitial, next);
                QVERIFY(file.lastInitial >= file.firstInitial);
                next = char(file.lastInitial + 1);
            }
            QCOMPARE(next, char('Z' + 1));
        }
    }
}

void TestCodec::listForInitial_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("length");
    QTest::addColumn<QChar>("initial");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("first of a range") << false << 5 << QChar('E') << "df5_el.dct";
    QTest::newRow("last of a range") << false << 5 << QChar('L') << "df5_el.dct";
    QTest::newRow("Z") << false << 7 << QChar('Z') << "df7_sz.dct";
    QTest::newRow("English A") << true << 6 << QChar('A') << "da6_ad.dct";
    QTest::newRow("English Q") << true << 7 << QChar('Q') << "da7_iq.dct";
    // The initial isn't folded to a capital, so a small letter finds no list. The empty name
    // stands for the null pointer that wordListFor() then returns.
    QTest::newRow("small letter") << false << 5 << QChar('e') << "";
    QTest::newRow("length 8") << false << 8 << QChar('E') << "";
}

void TestCodec::listForInitial()
{
    QFETCH(bool, english);
    QFETCH(int, length);
    QFETCH(QChar, initial);
    QFETCH(QString, fileName);
    const WordListFile *file =
        wordListFor(english ? Language::English : Language::French, length, initial);
    QCOMPARE(file ? QString::fromLatin1(file->fileName) : QString(), fileName);
}

void TestCodec::buildsTheTableOfALanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("firstOf6");
    QTest::addColumn<QString>("lastOf7");

    QTest::newRow("French") << false << "/games/uz" << QList<int>{4, 7, 7} << "/games/uz/df6_ab.dct"
                            << "/games/uz/df7_sz.dct";
    // The slash already at the end of the directory must not be doubled in the paths.
    QTest::newRow("English, trailing slash")
        << true << "/games/uz/" << QList<int>{3, 4, 4} << "/games/uz/da6_ad.dct"
        << "/games/uz/da7_rz.dct";
}

void TestCodec::buildsTheTableOfALanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, directory);
    QFETCH(QList<int>, counts);
    QFETCH(QString, firstOf6);
    QFETCH(QString, lastOf7);

    const WordListTable table =
        buildWordListTable(english ? Language::English : Language::French, directory);
    QVERIFY(!table.isEmpty());
    for (int length = 5; length <= 7; ++length) {
        const WordListEntry &entry = table.forLength(length);
        QCOMPARE(entry.count, counts[length - 5]);
        // An entry has seven places for paths, the most that one length needs. The first count of
        // them are filled and the rest stay empty: English words of five letters use places 0 to 2
        // and leave 3 to 6 empty.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(entry.paths[i].isEmpty(), i >= entry.count);
    }
    QCOMPARE(table.forLength(6).paths[0], firstOf6);
    // The last path is found through the count, since the places after it may be empty.
    QCOMPARE(table.forLength(7).paths[table.forLength(7).count - 1], lastOf7);
    QVERIFY(WordListTable().isEmpty());
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
