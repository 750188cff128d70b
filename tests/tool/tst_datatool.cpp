#include "dictionary/codec.h"
#include "dictionary/dictionary.h"
#include "dictionary/listtools.h"
#include "scores/scorefile.h"
#include "toolfixtures.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;
using namespace uz::test;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run runTool(const QStringList &arguments, const QString &workingDirectory = QString())
{
    QProcess process;
    process.setProgram(QStringLiteral(UZ_DATATOOL));
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start();
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString lines(const QStringList &list)
{
    return list.join(u'\n') + u'\n';
}

} // namespace

class TestDataTool : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    void noArgumentsPrintsTheUsage()
    {
        const Run run = runTool({});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("usage: ultrazormi-data [--dir DIR] [--lang fr|en] COMMAND"), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    void badCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");

        QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command \"frobnicate\"";
        QTest::newRow("unknown option") << QStringList{"--verbose", "check"} << "unknown option --verbose";
        QTest::newRow("unknown language") << QStringList{"--lang", "de", "check"} << "--lang is fr or en";
        QTest::newRow("option without value") << QStringList{"--dir"} << "--dir needs a value";
        QTest::newRow("options but no command") << QStringList{"--lang", "en"} << "no command";
        QTest::newRow("evaluate without proposal") << QStringList{"evaluate", "TASSE"} << "at least one proposal";
        QTest::newRow("hidden word too short") << QStringList{"evaluate", "TAS", "TA"} << "\"TAS\"";
        QTest::newRow("proposal longer than the hidden word")
            << QStringList{"evaluate", "TASSE", "TASSES"} << "\"TASSES\"";
        QTest::newRow("proposal with a digit") << QStringList{"evaluate", "TASSE", "TA55E"} << "\"TA55E\"";
        QTest::newRow("encode of 4 characters") << QStringList{"encode", "ABCD"} << "\"ABCD\"";
        QTest::newRow("decode of 8 characters") << QStringList{"decode", "ABCDEFGH"} << "\"ABCDEFGH\"";
        QTest::newRow("lookup of a non-word") << QStringList{"lookup", "AB1DE"} << "\"AB1DE\"";
        QTest::newRow("add of an accented word") << QStringList{"add", "ÉCOLE"} << "\"ÉCOLE\"";
        QTest::newRow("draw of 8 letters") << QStringList{"draw", "8"} << "LENGTH";
        QTest::newRow("draw with a bad seed") << QStringList{"draw", "5", "--seed", "x"} << "--seed";
        QTest::newRow("unknown table") << QStringList{"scores", "show", "match"} << "training or duel";
        QTest::newRow("record without words")
            << QStringList{"scores", "record", "training", "--name", "A", "--letters", "5", "--points", "10"}
            << "needs --words";
        QTest::newRow("record with negative points")
            << QStringList{"scores", "record", "duel", "--name", "A", "--letters", "5", "--points", "-3", "--words", "1"}
            << "--points";
        QTest::newRow("record of 4 letters")
            << QStringList{"scores", "record", "duel", "--name", "A", "--letters", "4", "--points", "3", "--words", "1"}
            << "--letters";
    }

    void badCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        const Run run = runTool(QStringList{"--dir", m_dir->path()} + arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("ultrazormi-data: "), qPrintable(run.err));
        QVERIFY2(run.err.contains(complaint), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Nothing was written for a refused command line.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    void evaluate_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");

        QTest::newRow("repeated letters, then the word")
            << QStringList{"TASSE", "TESTS", "TASSE"} << lines({"BMBNM +20 BNBMM", "BBBBB +30 BBBBB"});
        QTest::newRow("left-to-right use of the hidden letters")
            << QStringList{"CELLE", "CLEEL"} << lines({"BMMNN +20 BMMMM"});
        QTest::newRow("misplaced R and E") << QStringList{"ARBRE", "ARRET"} << lines({"BBMMN +20 BBNMM"});
        QTest::newRow("lower case as typed") << QStringList{"tasse", "tests"} << lines({"BMBNM +20 BNBMM"});
        QTest::newRow("short proposal") << QStringList{"TASSE", "TA"} << lines({"BBNNN +10 BBNNN"});
        QTest::newRow("nothing twice for the same position")
            << QStringList{"TASSE", "TAXES", "TAXES"} << lines({"BBNMM +25 BBMMM", "BBNMM +0 BBMMM"});
        QTest::newRow("seven letters found at once")
            << QStringList{"ABRICOT", "ABRICOT"} << lines({"BBBBBBB +60 BBBBBBB"});
    }

    void evaluate()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        const Run run = runTool(QStringList{"evaluate"} + arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, output);
    }

    void encodeAndDecode()
    {
        const Run encoded = runTool({"encode", "ARBRE", "maison", "FROMAGE"});
        QCOMPARE(encoded.status, 0);
        QCOMPARE(encoded.out, lines({encodedWord("ARBRE"), encodedWord("MAISON"), encodedWord("FROMAGE")}));
        QVERIFY(encoded.out != lines({"ARBRE", "MAISON", "FROMAGE"}));

        const Run decoded = runTool(QStringList{"decode"} + encoded.out.split(u'\n', Qt::SkipEmptyParts));
        QCOMPARE(decoded.status, 0);
        QCOMPARE(decoded.out, lines({"ARBRE", "MAISON", "FROMAGE"}));
    }

    void listPrintsTheDecodedWords()
    {
        const QStringList words{"ABIME", "ARBRE", "BALLE", "DOIGT"};
        buildWordLists(m_dir->path(), Language::French, words);
        // The list is found in --dir, and in the current directory without it.
        const Run inDir = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(inDir.status, 0);
        QCOMPARE(inDir.out, lines(words));
        QCOMPARE(runTool({"list", "df5_ad.dct"}, m_dir->path()).out, lines(words));
    }

    void listReportsMissingAndDamagedLists()
    {
        const Run missing = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains(m_dir->filePath("df5_ad.dct")), qPrintable(missing.err));
        QCOMPARE(missing.out, QString());

        const QByteArray stored = encodedWord("ABIME").toLatin1() + "\r\nabcde\r\n" + encodedWord("BALLE").toLatin1() + "\r\n";
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), stored));
        const Run damaged = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(damaged.status, 2);
        QCOMPARE(damaged.out, lines({"ABIME", "BALLE"}));
        QVERIFY2(damaged.err.contains(m_dir->filePath("df5_ad.dct") + ":2:"), qPrintable(damaged.err));
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("answer");

        QTest::newRow("first word of a list") << "fr" << "AAAAA" << "found";
        QTest::newRow("middle of a block") << "fr" << "BAAAC" << "found";
        QTest::newRow("last word of a list") << "fr" << "DAAAE" << "found";
        QTest::newRow("absent in a block") << "fr" << "BZZZZ" << "unknown";
        QTest::newRow("typed in lower case") << "fr" << "caaab" << "found";
        QTest::newRow("other list of the length") << "fr" << "SAAAA" << "found";
        QTest::newRow("six letters") << "fr" << "CAAAAA" << "found";
        QTest::newRow("English list") << "en" << "HAAAAAA" << "found";
        QTest::newRow("French word not in the English lists") << "en" << "BAAAC" << "unknown";
    }

    void lookup()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, answer);
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        buildWordLists(m_dir->path(), Language::English, syntheticWords(Language::English, 16));
        QVERIFY(writeBytes(m_dir->filePath("da5_ah.dct"), "")); // no BAAAC there
        const Run run = runTool({"--dir", m_dir->path(), "--lang", language, "lookup", word});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, answer + u'\n');
    }

    void lookupNamesAMissingList()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        QVERIFY(QFile::remove(m_dir->filePath("df5_mr.dct")));
        const Run run = runTool({"--dir", m_dir->path(), "lookup", "MAAAA"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(m_dir->filePath("df5_mr.dct")), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    void addInsertsAtTheWordsPlace()
    {
        const QStringList words{"ABIME", "BALLE", "DOIGT"};
        buildWordLists(m_dir->path(), Language::French, words);
        const QStringList dir{"--dir", m_dir->path()};

        QCOMPARE(runTool(dir + QStringList{"lookup", "BOULE"}).out, QStringLiteral("unknown\n"));
        const Run added = runTool(dir + QStringList{"add", "boule"});
        QCOMPARE(added.err, QString());
        QCOMPARE(added.status, 0);
        QCOMPARE(added.out, QStringLiteral("4\n"));
        QCOMPARE(runTool(dir + QStringList{"lookup", "BOULE"}).out, QStringLiteral("found\n"));
        // The game's insertion: an equal word goes right after its twin.
        QCOMPARE(runTool(dir + QStringList{"add", "BALLE"}).out, QStringLiteral("5\n"));
        QCOMPARE(runTool(dir + QStringList{"list", "df5_ad.dct"}).out, lines({"ABIME", "BALLE", "BALLE", "BOULE", "DOIGT"}));
        QVERIFY(!QFile::exists(m_dir->filePath("int")));
    }

    void addRefusesADamagedList()
    {
        const QByteArray stored = encodedWord("ABIME").toLatin1() + "\r\nabcde\r\n";
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), stored));
        const Run run = runTool({"--dir", m_dir->path(), "add", "BOULE"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(m_dir->filePath("df5_ad.dct")), qPrintable(run.err));
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), stored);
    }

    void addGoesToTheListOfLang()
    {
        buildWordLists(m_dir->path(), Language::English, {"HOUSE"});
        const Run run = runTool({"--dir", m_dir->path(), "--lang", "en", "add", "APPLE"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QStringLiteral("2\n"));
        QCOMPARE(readWordListLines(m_dir->filePath("da5_ah.dct")),
                 (QStringList{encodedWord("APPLE"), encodedWord("HOUSE")}));
        QVERIFY(!QFile::exists(m_dir->filePath("df5_ad.dct")));
    }

    void drawIsRepeatableWithASeed()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        const QStringList draw{"--dir", m_dir->path(), "draw", "5", "--seed"};
        const QRegularExpression format(QStringLiteral("^([1-4]) ([A-Z]{5})\n$"));
        QSet<QString> indexes;
        for (int seed = 1; seed <= 12; ++seed) {
            const Run run = runTool(draw + QStringList{QString::number(seed)});
            QCOMPARE(run.status, 0);
            const QRegularExpressionMatch match = format.match(run.out);
            QVERIFY2(match.hasMatch(), qPrintable(run.out));
            QCOMPARE(runTool(draw + QStringList{QString::number(seed)}).out, run.out);
            // The word comes from the whole blocks of the list of that index:
            // 140 bytes count 18 of its 20 lines.
            const int index = match.captured(1).toInt();
            const QString name = QStringList{"df5_ad.dct", "df5_el.dct", "df5_mr.dct", "df5_sz.dct"}.at(index - 1);
            const QStringList listed = runTool({"--dir", m_dir->path(), "list", name}).out.split(u'\n');
            QVERIFY2(listed.indexOf(match.captured(2)) >= 0 && listed.indexOf(match.captured(2)) < 18,
                     qPrintable(run.out));
            indexes.insert(match.captured(1));
        }
        QVERIFY2(indexes.size() > 1, "every seed drew the same list");

        const Run unseeded = runTool({"--dir", m_dir->path(), "--lang", "fr", "draw", "6"});
        QCOMPARE(unseeded.status, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("^[1-7] [A-Z]{6}\n$")).match(unseeded.out).hasMatch(),
                 qPrintable(unseeded.out));
    }

    void drawNamesAListTooShortToDrawFrom()
    {
        buildWordLists(m_dir->path(), Language::English, {"APPLE", "JUICE", "STONE"});
        const Run run = runTool({"--dir", m_dir->path(), "--lang", "en", "draw", "5", "--seed", "7"});
        QCOMPARE(run.status, 2);
        QVERIFY2(QRegularExpression(QStringLiteral("da5_(ah|ir|sz)\\.dct")).match(run.err).hasMatch(),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    void check()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        const QStringList dir{"--dir", m_dir->path()};

        const Run french = runTool(dir + QStringList{"--lang", "fr", "check"});
        QCOMPARE(french.status, 0);
        QCOMPARE(french.out, QStringLiteral("18 lists checked: no problem\n"));

        // Without --lang both languages are checked.
        const Run both = runTool(dir + QStringList{"check"});
        QCOMPARE(both.status, 1);
        QVERIFY2(both.out.contains(m_dir->filePath("da7_rz.dct") + ": missing\n"), qPrintable(both.out));
        QVERIFY2(both.out.endsWith("29 lists checked: 11 problems\n"), qPrintable(both.out));

        QByteArray bytes = readBytes(m_dir->filePath("df6_hm.dct"));
        bytes.remove(3 * 8 - 2, 1); // line 3 ends with LF alone
        QVERIFY(writeBytes(m_dir->filePath("df6_hm.dct"), bytes));
        const Run broken = runTool(dir + QStringList{"--lang", "fr", "check"});
        QCOMPARE(broken.status, 1);
        QVERIFY2(broken.out.startsWith(m_dir->filePath("df6_hm.dct") + ":3: "), qPrintable(broken.out));
        QCOMPARE(broken.out.count(u'\n'), 2);
    }

    void missingGameDirectoryIsAnError()
    {
        const QString missing = m_dir->filePath("nowhere");
        const Run run = runTool({"--dir", missing, "check"});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(missing), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    void buildFromAWordFile()
    {
        const Run run = runTool({"--dir", m_dir->path(), "build", UZ_FIXTURES_DIR "/tool_words.txt"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList out = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(out.size(), 18);
        QCOMPARE(out.first(), QStringLiteral("df5_ad.dct\t2"));
        QVERIFY(out.contains("df5_el.dct\t1"));
        QVERIFY(out.contains("df6_cd.dct\t1"));
        QVERIFY(out.contains("df7_sz.dct\t0"));
        const QStringList dir{"--dir", m_dir->path()};
        QCOMPARE(runTool(dir + QStringList{"list", "df5_ad.dct"}).out, lines({"ABIME", "ARBRE"}));
        QCOMPARE(runTool(dir + QStringList{"list", "df6_cd.dct"}).out, lines({"COEURS"}));
        QCOMPARE(runTool(dir + QStringList{"list", "df6_tz.dct"}).out, lines({"ZEBRES"}));

        const Run english = runTool({"--dir", m_dir->path(), "--lang", "en", "build", UZ_FIXTURES_DIR "/tool_words.txt"});
        QCOMPARE(english.status, 0);
        QCOMPARE(english.out.split(u'\n', Qt::SkipEmptyParts).first(), QStringLiteral("da5_ah.dct\t3"));
    }

    void buildReportsAnUnreadableWordFile()
    {
        const QString missing = m_dir->filePath("words.txt");
        const Run run = runTool({"--dir", m_dir->path(), "build", missing});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(missing), qPrintable(run.err));

        QVERIFY(writeBytes(missing, "arbre\n\xff\xfe\n"));
        const Run invalid = runTool({"--dir", m_dir->path(), "build", missing});
        QCOMPARE(invalid.status, 2);
        QVERIFY2(invalid.err.contains("UTF-8"), qPrintable(invalid.err));
        QVERIFY(!QFile::exists(m_dir->filePath("df5_ad.dct")));
    }

    void scoresRecordAndShow()
    {
        const QStringList dir{"--dir", m_dir->path()};
        auto record = [&](const QString &name, int letters, int points, int words) {
            return runTool(dir + QStringList{"scores", "record", "training", "--name", name, "--letters",
                                             QString::number(letters), "--points", QString::number(points),
                                             "--words", QString::number(words)});
        };
        QCOMPARE(runTool(dir + QStringList{"scores", "show", "training"}).out, QString());
        QCOMPARE(record("Zoé", 5, 120, 3).out, QStringLiteral("1\n"));
        QCOMPARE(record("MARC", 7, 300, 4).out, QStringLiteral("1\n"));
        QCOMPARE(record("LUC", 6, 120, 2).out, QStringLiteral("3\n"));
        const Run shown = runTool(dir + QStringList{"scores", "show", "training"});
        QCOMPARE(shown.status, 0);
        QCOMPARE(shown.out, lines({"1\t7\tMARC\t300\t4", "2\t5\tZOÉ\t120\t3", "3\t6\tLUC\t120\t2"}));
        QCOMPARE(QFileInfo(m_dir->filePath("sczormi.fen")).size(), 3 * 36);
        QVERIFY(!QFile::exists(m_dir->filePath("sczormi.int")));
    }

    void scoresGoToTheFileOfModeAndLanguage()
    {
        const Run run = runTool({"--dir", m_dir->path(), "--lang", "en", "scores", "record", "duel", "--words",
                                 "2", "--points", "75", "--letters", "6", "--name", "ann"});
        QCOMPARE(run.status, 0);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"sczormi.apa"});
        QCOMPARE(readScoreFile(m_dir->filePath("sczormi.apa")), (QList<ScoreRecord>{{"ANN", 6, 75, 2}}));
        QCOMPARE(runTool({"--dir", m_dir->path(), "--lang", "en", "scores", "show", "duel"}).out,
                 lines({"1\t6\tANN\t75\t2"}));
        QCOMPARE(runTool({"--dir", m_dir->path(), "scores", "show", "duel"}).out, QString());
    }

    void scoresFullTableAndDamagedFile()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        QByteArray full;
        for (int i = 0; i < 20; ++i)
            full += encodeScoreRecord({QStringLiteral("P%1").arg(i), 5, 200 - i, 1});
        QVERIFY(writeBytes(path, full));
        const QStringList record{"--dir", m_dir->path(), "scores", "record", "training", "--name", "LOW",
                                 "--letters", "5", "--points", "181", "--words", "1"};
        const Run refused = runTool(record);
        QCOMPARE(refused.status, 0);
        QCOMPARE(refused.out, QStringLiteral("0\n"));
        QCOMPARE(readBytes(path), full);

        QVERIFY(writeBytes(path, full.left(50)));
        const Run damaged = runTool(record);
        QCOMPARE(damaged.status, 2);
        QVERIFY2(damaged.err.contains(path), qPrintable(damaged.err));
        QCOMPARE(runTool({"--dir", m_dir->path(), "scores", "show", "training"}).status, 2);
        QCOMPARE(readBytes(path), full.left(50));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestDataTool)

#include "tst_datatool.moc"
