/*
 * Tests the path from raw words to checked list files: folding a word to plain capitals, sorting
 * folded words into list files by length and initial, and finding damage in those files. The
 * folding test is a plain table of input and result, while the build and check tests work on real
 * files in a temporary directory that is renewed before each test. The check tests use the builder
 * to make their starting lists, so a builder fault shows up there too. Expected bytes come from
 * the shared fixtures, and main runs the three test objects in turn and joins their results into
 * one exit status.
 */
#include "core/common/fileerror.h"
#include "core/common/fullfilesystem.h"
#include "core/common/storedlist.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/listtools.h"
#include "toolfixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;
using namespace uz::test;

namespace {

using uz::test::stored;

// Derives the expected number of lists from the same table the tools use, so adding a list needs
// no new count here. Both calls to wordListFiles() have to give the same container, since the
// begin and end iterators are used as a pair.
int languageListCount(Language language)
{
    return int(std::count_if(wordListFiles().cbegin(), wordListFiles().cend(),
                             [&](const WordListFile &list) { return list.language == language; }));
}

} // namespace

// Q_OBJECT classes defined in a .cpp file need their moc output included in that same file, which
// is why the .moc include closes it.
class TestFoldWord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with foldWord() by the _data suffix and runs that slot once per row. An
    // empty folded column means the word is refused.
    void foldWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("folded");

        QTest::newRow("lower case") << "arbre"
                                    << "ARBRE";
        QTest::newRow("acute accent") << "école"
                                      << "ECOLE";
        QTest::newRow("capital acute") << "ÉCOLE"
                                       << "ECOLE";
        QTest::newRow("cedilla") << "garçon"
                                 << "GARCON";
        QTest::newRow("grave, circumflex, diaeresis") << "zèbrâïü"
                                                      << "ZEBRAIU";
        // A ligature becomes two letters, so folding can change the length: the four characters of
        // "cœur" give the five of COEUR. The length that picks a list is therefore the folded one,
        // as the build test shows with "cœurs" in a six-letter list.
        QTest::newRow("oe ligature") << "cœur"
                                     << "COEUR";
        QTest::newRow("capital OE ligature") << "ŒUVRE"
                                             << "OEUVRE";
        QTest::newRow("ae ligature") << "Ætheré"
                                     << "AETHERE";
        // One unusable character refuses the whole word; it is not dropped to leave PORTECLE.
        QTest::newRow("hyphen rejected") << "porte-clé"
                                         << "";
        QTest::newRow("apostrophe rejected") << "aujourd'hui"
                                             << "";
        QTest::newRow("digit rejected") << "abc1e"
                                        << "";
        // Full Unicode upper-casing would turn ß into SS and yield STRASSE; the expected result is
        // a refusal instead.
        QTest::newRow("sharp s rejected") << "straße"
                                          << "";
        QTest::newRow("inner space rejected") << "a bcde"
                                              << "";
        // Empty input gives the same result as a refused word, so a caller cannot tell the two
        // apart from the return value.
        QTest::newRow("empty") << ""
                               << "";
    }

    void foldWord()
    {
        QFETCH(QString, word);
        QFETCH(QString, folded);
        // The uz:: qualifier is needed because this slot has the same name and hides the free
        // function inside the class.
        QCOMPARE(uz::foldWord(word), folded);
    }
};

// Covers what a build leaves in its directory: list contents, the returned counts, and the state
// after a failed or killed build.
class TestBuildWordLists : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot. Resetting the pointer also deletes the previous temporary
    // directory with its files, so no test sees the lists of another.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void writesEachWordIntoTheListOfItsRange()
    {
        // An old list is replaced whole.
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), stored({"DELTA", "DOIGT"})));
        // Mixes words to keep with words to drop. "école" and "ECOLE" fold to one entry, as does
        // the repeated "arbre"; outer blanks and the trailing CR are trimmed. "abbé" and "été" are
        // too short, "anticonstitution" is too long, and "l'abri" and "rendez-vous" are refused by
        // folding.
        const QStringList input{
            "école",       "ECOLE",    "  abîme  ",        "cœurs",
            "æther",       "garçon\r", "zèbres",           "arbre",
            "aaaaa",       "abbé",     "anticonstitution", "l'abri",
            "rendez-vous", "été",      "abaque",           "arbre",
        };
        const QList<QPair<QString, int>> written =
            buildWordLists(m_dir->path(), Language::French, input);

        // Holds only the lists that receive words. AETHER and COEURS stand among the six-letter
        // lists because their ligatures were expanded first.
        const QHash<QString, QStringList> expected{
            {"df5_ad.dct", {"AAAAA", "ABIME", "ARBRE"}},
            {"df5_el.dct", {"ECOLE"}},
            {"df6_ab.dct", {"ABAQUE", "AETHER"}},
            {"df6_cd.dct", {"COEURS"}},
            {"df6_eg.dct", {"GARCON"}},
            {"df6_tz.dct", {"ZEBRES"}},
        };
        QCOMPARE(written.size(), languageListCount(Language::French));
        int index = 0;
        for (const WordListFile &list : wordListFiles()) {
            const QString name = QString::fromLatin1(list.fileName);
            const QString path = m_dir->filePath(name);
            // A French build must not create any file of the other language.
            if (list.language != Language::French) {
                QVERIFY2(!QFile::exists(path), qPrintable(name));
                continue;
            }
            // A list missing from the table yields an empty QStringList here, so it must still be
            // written, with a count of 0 and the bytes of an empty list.
            const QStringList words = expected.value(name);
            // The index advances for French lists only, which requires the returned pairs to
            // follow the order of wordListFiles().
            QCOMPARE(written.at(index++), qMakePair(name, int(words.size())));
            QCOMPARE(readBytes(path), stored(words));
        }
        // No temporary file may remain after a successful build.
        QCOMPARE(QDir(m_dir->path()).entryList({"*.int*"}, QDir::AllEntries), QStringList());
    }

    void englishWritesOnlyEnglishLists()
    {
        const QList<QPair<QString, int>> written =
            buildWordLists(m_dir->path(), Language::English, syntheticWords(Language::English, 20));
        QCOMPARE(written.size(), languageListCount(Language::English));
        for (const auto &[name, count] : written) {
            QVERIFY2(name.startsWith("da"), qPrintable(name));
            QCOMPARE(count, 20);
        }
        QCOMPARE(QDir(m_dir->path()).entryList({"df*"}, QDir::Files), QStringList());
    }

    void failedWriteKeepsTheOldList()
    {
        const QByteArray old = stored({"DELTA", "DOIGT"});
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), old));
        // The last list is too large to be written: the lists written
        // before it are not put in place either. What stands at the old
        // fixed temporary names is not the build's and stays.
        QVERIFY(QDir(m_dir->path()).mkpath("df7_sz.dct.int/inside"));
        // This file and the directory made just above occupy names that a build might be tempted
        // to overwrite or clean up; both are checked again after the failure.
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct.int"), "mine"));
        // The loops give 26 × 26 = 676 seven-letter words starting with S. At nine bytes a line
        // with CR LF that is 6084 bytes, over the 4096 limit set below, while the list holding
        // "arbre" fits easily.
        QStringList words;
        for (char a = 'a'; a <= 'z'; ++a)
            for (char b = 'a'; b <= 'z'; ++b)
                words << QStringLiteral("sa%1%2ons").arg(QLatin1Char(a)).arg(QLatin1Char(b));
        words << "arbre";
        {
            // The limit lives in its own block so that it ends before the checks that follow.
            // active() is verified first, because without a working limit the build would succeed
            // and the test would prove nothing.
            test::FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            QVERIFY_THROWS_EXCEPTION(FileError,
                                     buildWordLists(m_dir->path(), Language::French, words));
        }
        // The small list could be written in full, yet the old bytes must stand: a build replaces
        // all of its lists or none.
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), old);
        // Only the two entries placed beforehand may match, so the build has removed its own
        // temporary files despite the exception.
        QCOMPARE(QDir(m_dir->path()).entryList({"*.int*"}, QDir::AllEntries),
                 QStringList({"df5_ad.dct.int", "df7_sz.dct.int"}));
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct.int")), QByteArray("mine"));
        QVERIFY(QFileInfo(m_dir->filePath("df7_sz.dct.int/inside")).isDir());
    }

    // What builds of this user killed at any moment leave: temporary files
    // of fresh names, the journal's own, and a prepared journal that names
    // the lists' stems only. The next build rolls the stopped one back and
    // goes through; what is not a leftover of a writer of this user stays.
    void killedBuildsLeftoversDoNotStopTheNext()
    {
        const QByteArray old = stored({"DELTA", "DOIGT"});
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), old));
        // Each name ends in a twelve-character suffix; this form marks a leftover that the next
        // build removes.
        const QStringList leftovers{"df5_ad.dct.int.K1lledB0ild0", "df7_sz.dct.int.K1lledB0ild1",
                                    "lists.jnt.K1lledB0ild2"};
        for (const QString &name : leftovers)
            QVERIFY(writeBytes(m_dir->filePath(name), "half"));
        QVERIFY(writeBytes(m_dir->filePath("lists.jnl"),
                           "ULTRAZORMI build journal 1\nprepared\n"
                           "\tdf5_ad.dct\tdf5_ad.dct.int\t\n"));
        // Near misses of the leftover form: two names without a suffix and one whose suffix has
        // five characters instead of twelve.
        const QStringList kept{"df5_ad.dct.int", "df5_ad.dct.int.short", "lists.jnt"};
        for (const QString &name : kept)
            QVERIFY(writeBytes(m_dir->filePath(name), "not a leftover"));
        // The name has the full leftover form, but the entry is a symbolic link and not a regular
        // file, so the name alone must not be enough to delete it.
        QVERIFY(QFile::link(m_dir->filePath("df5_ad.dct"),
                            m_dir->filePath("df6_ab.dct.int.L1nkN0tF1le0")));

        buildWordLists(m_dir->path(), Language::French, {"arbre", "dinde"});
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), stored({"ARBRE", "DINDE"}));
        // The journal lists.jnl also matches the filter and is absent from the expected names, so
        // it must be gone together with the three leftovers. QDir::System makes the listing
        // include links even if their target is missing.
        QCOMPARE(
            QDir(m_dir->path()).entryList({"*.int*", "lists.jn*"}, QDir::AllEntries | QDir::System),
            (QStringList{"df5_ad.dct.int", "df5_ad.dct.int.short", "df6_ab.dct.int.L1nkN0tF1le0",
                         "lists.jnt"}));
        for (const QString &name : kept)
            QCOMPARE(readBytes(m_dir->filePath(name)), QByteArray("not a leftover"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Starts each test from complete French lists and then damages one thing, so that any reported
// problem can be traced to that change.
class TestCheckWordLists : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // Twenty words per list keep even the five-letter lists at 20 × 7 = 140 bytes, above the
        // 128-byte minimum. The small edits in defects() therefore do not set off the size check
        // as well.
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
    }

    void completeListsHaveNoProblem()
    {
        const QList<ListProblem> problems = checkWordLists(m_dir->path(), Language::French);
        // Printed before the comparison, since a failed QCOMPARE leaves the slot at once and would
        // show only the count.
        for (const ListProblem &problem : problems)
            qWarning() << problem.path << problem.line << problem.message;
        QCOMPARE(problems.size(), 0);
    }

    void bothLanguagesReportTheMissingEnglishLists()
    {
        // std::nullopt checks both languages. The French lists are complete, so the problems must
        // be exactly the English lists, which were never built.
        const QList<ListProblem> problems = checkWordLists(m_dir->path(), std::nullopt);
        QCOMPARE(problems.size(), languageListCount(Language::English));
        for (const ListProblem &problem : problems) {
            QVERIFY2(QFileInfo(problem.path).fileName().startsWith("da"), qPrintable(problem.path));
            QCOMPARE(problem.line, 0);
            QCOMPARE(problem.message, QStringLiteral("missing"));
        }
    }

    // Each row names an edit that defects() performs, the file it touches, and the line and part
    // of the message expected. The defect text is matched literally there, so both places have to
    // change together.
    void defects_data()
    {
        QTest::addColumn<QString>("defect");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        QTest::newRow("missing list") << "remove"
                                      << "df6_nq.dct" << 0 << "missing";
        QTest::newRow("directory in place of a list") << "directory"
                                                      << "df6_nq.dct" << 0 << "cannot be opened";
        QTest::newRow("LF without CR") << "bare LF on line 3"
                                       << "df5_ad.dct" << 3 << "LF alone";
        QTest::newRow("last line without CR LF") << "chop the last CR LF"
                                                 << "df5_ad.dct" << 20 << "no CR LF";
        QTest::newRow("line of the wrong length")
            << "long line 2"
            << "df5_ad.dct" << 2 << "6 characters, expected 5";
        QTest::newRow("lower-case stored line") << "lower line 2"
                                                << "df5_ad.dct" << 2 << "not a stored word";
        QTest::newRow("lines out of order") << "swap lines 2 and 3"
                                            << "df5_ad.dct" << 3 << "out of order";
        QTest::newRow("repeated word") << "repeat line 2"
                                       << "df5_ad.dct" << 3 << "repeats line 2";
        QTest::newRow("initial outside the range") << "append EZZZZ"
                                                   << "df5_ad.dct" << 21 << "initial E outside";
        QTest::newRow("fewer than 128 bytes") << "keep 5 lines"
                                              << "df5_ad.dct" << 0 << "fewer than 128";
        QTest::newRow("more than 2499 words") << "2500 words"
                                              << "df5_ad.dct" << 0 << "more than 2499";
        QTest::newRow("end-of-file byte") << "0x1A on line 4"
                                          << "df7_sz.dct" << 4 << "0x1A";
        QTest::newRow("stray list name") << "stray"
                                         << "df5_ae.dct" << 0 << "not the name";
    }

    void defects()
    {
        QFETCH(QString, defect);
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        const QString path = m_dir->filePath(file);
        QByteArray bytes = readBytes(path);
        const int lineSize = 7; // five letters and CR LF
        if (defect == "remove") {
            QVERIFY(QFile::remove(path));
        } else if (defect == "directory") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir(m_dir->path()).mkdir(file));
        } else {
            if (defect == "bare LF on line 3")
                bytes.remove(3 * lineSize - 2, 1);
            else if (defect == "chop the last CR LF")
                bytes.chop(2);
            else if (defect == "long line 2")
                bytes.insert(2 * lineSize - 2, 'W');
            else if (defect == "lower line 2")
                bytes.replace(lineSize, 5, bytes.mid(lineSize, 5).toLower());
            else if (defect == "swap lines 2 and 3")
                bytes = bytes.left(lineSize) + bytes.mid(2 * lineSize, lineSize)
                    + bytes.mid(lineSize, lineSize) + bytes.mid(3 * lineSize);
            else if (defect == "repeat line 2")
                bytes.insert(2 * lineSize, bytes.mid(lineSize, lineSize));
            else if (defect == "append EZZZZ")
                bytes += stored({"EZZZZ"});
            else if (defect == "keep 5 lines")
                bytes.truncate(5 * lineSize);
            else if (defect == "2500 words") {
                // The words must all fit the df5_ad range and be sorted, so that the count of 2500
                // is the only defect.
                QStringList words = syntheticWords(Language::French, 2500).first(2500);
                words.sort();
                bytes = stored(words);
            } else if (defect == "0x1A on line 4")
                bytes[3 * 9] = '\x1a';
            else if (defect != "stray")
                QFAIL("unknown defect");
            // For "stray" no edit applies: writing under a name outside the table is itself the
            // defect.
            QVERIFY(writeBytes(path, bytes));
        }

        const QList<ListProblem> problems = checkWordLists(m_dir->path(), Language::French);
        if (problems.size() != 1) {
            for (const ListProblem &problem : problems)
                qWarning() << problem.path << problem.line << problem.message;
        }
        // Exactly one problem is required, so a defect must not be reported twice or cause
        // follow-up reports. A failure returns here, which keeps the indexing below within the
        // list.
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].path, path);
        QCOMPARE(problems[0].line, line);
        QVERIFY2(problems[0].message.contains(message), qPrintable(problems[0].message));
    }

    void otherLanguageIsNotChecked()
    {
        // With both languages complete, the removed French list and the stray df5_ae.dct are the
        // only two defects. Checking English alone must ignore both, while checking both languages
        // must find both.
        buildWordLists(m_dir->path(), Language::English, syntheticWords(Language::English, 20));
        QVERIFY(QFile::remove(m_dir->filePath("df5_ad.dct")));
        QVERIFY(writeBytes(m_dir->filePath("df5_ae.dct"), "junk"));
        QCOMPARE(checkWordLists(m_dir->path(), Language::English).size(), 0);
        QCOMPARE(checkWordLists(m_dir->path(), std::nullopt).size(), 2);
    }

    void builtListsServeTheGame()
    {
        // What build writes is what the game reads back: every line decodes
        // and the draw counts whole lines.
        const QStringList lines = readWordListLines(m_dir->filePath("df7_sz.dct"));
        QCOMPARE(lines.size(), 20);
        QCOMPARE(decodedWord(lines.first()), QStringLiteral("SAAAAAA"));
        // Twenty lines of nine bytes make 180 bytes, of which 14 lines count as drawable; the draw
        // range is smaller than the number of stored lines.
        QCOMPARE(drawableLineCount(QFileInfo(m_dir->filePath("df7_sz.dct")).size(), 7), 14);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// qExec returns nonzero on failure, and OR-ing keeps that through later successes. The result
// tells failure from success but is not a total: 1 and 2 failures give 3, but 1 and 1 give 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestFoldWord test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestBuildWordLists test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestCheckWordLists test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_listtools.moc"
