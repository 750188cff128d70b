// The set of valid words beyond the lists, the folding of typed letters, and
// what the game accepts as a proposal: a held-out sample of well-known words
// and strings that are no word, against the shipped lists and sets.

#include "core/common/fileerror.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/typedword.h"
#include "core/dictionary/wordlists.h"
#include "core/dictionary/wordset.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace uz;

// Makes Language usable as a column type in the data tables below: QTest stores each cell by its
// metatype, and QFETCH checks the type it asks for against it.
Q_DECLARE_METATYPE(uz::Language)

namespace {

// The words of a sample file of tests/fixtures: blank-separated, lines
// starting with # left out.
QStringList sampleWords(const QString &name)
{
    QFile file(QStringLiteral(UZ_FIXTURES_DIR "/") + name);
    // An unreadable sample gives an empty list instead of failing here; for the well-known words,
    // the test's demand for more than 100 words turns that into a failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    // The words come back as written, accents included and not yet folded. A # marks a comment
    // only as the first character of its line.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.startsWith(u'#'))
            words += line.split(u' ', Qt::SkipEmptyParts);
    }
    return words;
}

// The plain words of the shipped lists of language.
QSet<QString> shippedListWords(Language language)
{
    // A set, so a word that stands in several lists counts once and lookups stay quick.
    QSet<QString> words;
    for (const WordListFile &list : wordListFiles()) {
        if (list.language != language)
            continue;
        // The lists come from the source tree, where their lines are encoded; decodedWord turns
        // each into the plain letters a WordSet can be asked about.
        for (const QString &line : readWordListLines(QStringLiteral(UZ_SOURCE_DIR "/data/")
                                                     + QLatin1String(list.fileName)))
            words.insert(decodedWord(line));
    }
    return words;
}

} // namespace

// Every test here is table-driven: QTest runs the _data slot first, then its twin once per row, so
// the row's name tells which case failed.
class TestWordSet : public QObject
{
    Q_OBJECT

private slots:
    void holds_data();
    void holds();
    void refusesWhatIsNoSet_data();
    void refusesWhatIsNoSet();
    void foldsTypedWords_data();
    void foldsTypedWords();
    void shippedSets_data();
    void shippedSets();
    void acceptsWellKnownWords_data();
    void acceptsWellKnownWords();
};

void TestWordSet::holds_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("held");
    QTest::newRow("first five") << "ABIME" << true;
    QTest::newRow("middle five") << "HIBOU" << true;
    QTest::newRow("last five") << "ZESTE" << true;
    QTest::newRow("only six") << "KAYAKS" << true;
    QTest::newRow("first seven") << "ANAGRAM" << true;
    QTest::newRow("last seven") << "SESAMES" << true;
    // HIBOX sorts between HIBOU and ZESTE, so a lookup that settled for the nearest neighbour
    // would wrongly find it.
    QTest::newRow("between two words") << "HIBOX" << false;
    QTest::newRow("before the first") << "AAAAA" << false;
    QTest::newRow("after the last") << "ZZZZZ" << false;
    // The first five letters are a held word, but the only held word of six letters is KAYAKS: a
    // matching prefix is not enough.
    QTest::newRow("a five as six letters") << "HIBOUS" << false;
    // holds compares letters as given; whatever a player types has to go through foldTypedWord
    // first.
    QTest::newRow("lower case") << "hibou" << false;
    QTest::newRow("four letters") << "HIBO" << false;
    QTest::newRow("eight letters") << "ANAGRAMS" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWordSet::holds()
{
    QFETCH(QString, word);
    QFETCH(bool, held);
    // The sample shows the format: one word per LF-ended line, the five-letter words first, then
    // six, then seven, in ascending order within each length. The second argument is the name that
    // errors report as their path.
    const WordSet set = WordSet::fromBytes(
        "ABIME\nHIBOU\nZESTE\nKAYAKS\nANAGRAM\nFIGUIER\nSESAMES\n", QStringLiteral("sample"));
    QCOMPARE(set.count(5), 3);
    QCOMPARE(set.count(6), 1);
    QCOMPARE(set.count(7), 3);
    QCOMPARE(set.holds(word), held);
}

void TestWordSet::refusesWhatIsNoSet_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("complaint");
    QTest::newRow("no LF at the end") << QByteArray("ABIME\nHIBOU") << "line 2 does not end in LF";
    // With its CR the line has six bytes, an allowed length, so it is the check on characters that
    // has to catch it.
    QTest::newRow("CR LF") << QByteArray("ABIME\r\n") << "line 1 holds a character";
    QTest::newRow("lower case") << QByteArray("ABIME\nhibou\n") << "line 2 holds a character";
    QTest::newRow("four letters") << QByteArray("ABIM\n") << "line 1 is not a word";
    QTest::newRow("eight letters") << QByteArray("ANAGRAMS\n") << "line 1 is not a word";
    QTest::newRow("empty line") << QByteArray("ABIME\n\n") << "line 2 is not a word";
    QTest::newRow("out of order") << QByteArray("HIBOU\nABIME\n") << "line 2 is not after";
    // The order is strict: a repeated word gets the same complaint as one out of order.
    QTest::newRow("twice") << QByteArray("ABIME\nABIME\n") << "line 2 is not after";
    QTest::newRow("six before five") << QByteArray("KAYAKS\nABIME\n") << "line 2 is shorter";
}

void TestWordSet::refusesWhatIsNoSet()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, complaint);
    try {
        WordSet::fromBytes(bytes, QStringLiteral("damaged"));
        // Reached only if fromBytes returns instead of throwing.
        QFAIL("a damaged set was read");
    } catch (const FileError &error) {
        QCOMPARE(error.path(), QStringLiteral("damaged"));
        // Only the start of the message is fixed by the table; the full text is printed when it
        // differs.
        QVERIFY2(error.systemMessage().startsWith(complaint), qPrintable(error.text()));
    }
}

void TestWordSet::foldsTypedWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folded"); // null: refused
    QTest::newRow("capitals") << "ARBRE"
                              << "ARBRE";
    QTest::newRow("lower case") << "arbre"
                                << "ARBRE";
    QTest::newRow("acute, grave, circumflex, cedilla") << QStringLiteral("éèâç") << "EEAC";
    QTest::newRow("accented capitals") << QStringLiteral("ÉCOLE") << "ECOLE";
    // Six code units typed, five letters out: the accent U+0301 merges into the e before it.
    QTest::newRow("combining accent after its letter") << QStringLiteral("e\u0301cole") << "ECOLE";
    // An empty input is not a refusal: it folds to an empty string that is not null.
    QTest::newRow("empty") << ""
                           << "";
    // Plain upper-casing would turn this letter into SS and change the word's length, so it is
    // refused, as are the ligatures below.
    QTest::newRow("sharp s") << QStringLiteral("straß") << QString();
    QTest::newRow("fi ligature") << QStringLiteral("\uFB01let") << QString();
    QTest::newRow("oe ligature") << QStringLiteral("cœur") << QString();
    QTest::newRow("ae") << QStringLiteral("æther") << QString();
    QTest::newRow("dotless i") << QStringLiteral("\u0131glu") << QString();
    // Unicode's compatibility mapping would make this a plain A; the folding must not go that far.
    QTest::newRow("full-width letter") << QStringLiteral("\uFF21RBRE") << QString();
    // A combining accent needs a letter before it to belong to.
    QTest::newRow("combining accent alone") << QStringLiteral("\u0301ARBRE") << QString();
    QTest::newRow("digit") << "AR8RE" << QString();
    QTest::newRow("space") << "AR RE" << QString();
    QTest::newRow("hyphen") << "ARB-E" << QString();
    QTest::newRow("Greek letter") << QStringLiteral("\u03B1RBRE") << QString();
}

void TestWordSet::foldsTypedWords()
{
    QFETCH(QString, typed);
    QFETCH(QString, folded);
    const QString result = foldTypedWord(typed);
    // QString counts null and empty as equal, so the comparison of the values alone would not tell
    // a refused word from an empty one.
    QCOMPARE(result.isNull(), folded.isNull());
    QCOMPARE(result, folded);
}

void TestWordSet::shippedSets_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("word");
    QTest::newRow("French") << Language::French << "HIBOU";
    QTest::newRow("English") << Language::English << "FJORD";
}

// The embedded sets read whole and hold the words of every list shipped
// beside them (but for the few the lists hold on purpose: the days and
// months of SCOWL's capitalised words are in the English set too).
void TestWordSet::shippedSets()
{
    QFETCH(Language, language);
    QFETCH(QString, word);
    const WordSet &set = WordSet::forLanguage(language);
    // Both calls must give the same object, not two equal copies.
    QVERIFY(&set == &WordSet::forLanguage(language));
    for (int length = 5; length <= 7; ++length)
        QVERIFY2(set.count(length) > 5000, qPrintable(QString::number(set.count(length))));
    QVERIFY(set.holds(word));
    // Missing words are gathered, not failed one by one, so a failure names them all.
    QStringList missing;
    for (const QString &listed : shippedListWords(language)) {
        if (!set.holds(listed))
            missing.append(listed);
    }
    // French: RESOLU, RESOLUE, forms hunspell analyses but unmunch does not
    // write out.
    QVERIFY2(missing.size() <= 5, qPrintable(missing.join(u' ')));
}

void TestWordSet::acceptsWellKnownWords_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("sample");
    QTest::newRow("French") << Language::French << "common-words-fr.txt";
    QTest::newRow("English") << Language::English << "common-words-en.txt";
}

// What a proposal's check takes (the shipped lists of the language, then its
// set): at least 97 % of a sample of well-known words written down apart
// from the sources, and none of the strings that are no word.
void TestWordSet::acceptsWellKnownWords()
{
    QFETCH(Language, language);
    QFETCH(QString, sample);
    const QSet<QString> listed = shippedListWords(language);
    const WordSet &set = WordSet::forLanguage(language);
    // The same order as a proposal's check: a word of the lists is accepted even if the set lacks
    // it.
    const auto accepted = [&](const QString &word) {
        return listed.contains(word) || set.holds(word);
    };

    const QStringList words = sampleWords(sample);
    QVERIFY(words.size() > 100);
    QStringList refused;
    for (const QString &typed : words) {
        const QString word = foldTypedWord(typed);
        // Guards the sample itself: an entry that does not fold to a storable word fails at once
        // instead of counting among the refused.
        QVERIFY2(isStorableWord(word), qPrintable(typed));
        if (!accepted(word))
            refused.append(word);
    }
    // Logged on success too, so a slow drift towards the limit can be seen.
    qInfo("%lld of %lld well-known words accepted; refused: %s",
          qlonglong(words.size() - refused.size()), qlonglong(words.size()),
          qPrintable(refused.join(u' ')));
    // The 97 % in whole numbers: of 200 words, 6 refused pass (600 <= 600) and 7 fail (700 > 600).
    QVERIFY2(refused.size() * 100 <= words.size() * 3, qPrintable(refused.join(u' ')));

    // These strings are looked up as written, without folding, and a single accepted one fails the
    // test.
    for (const QString &nonWord : sampleWords(QStringLiteral("non-words.txt")))
        QVERIFY2(!accepted(nonWord), qPrintable(nonWord));
}

QTEST_GUILESS_MAIN(TestWordSet)
#include "tst_wordset.moc"
