/*
 * Runs the command-line tool at UZ_DATATOOL as a child process and compares its exit status, its
 * two output streams and the files it leaves with what is expected. init() gives each test
 * function and data row an empty directory in m_dir; a test fills it with word lists, score tables
 * or odd files, calls runTool() and reads the files back. Expected file contents come from the
 * core library linked into the test, so tool and library are held to one format. Status 0 means
 * done, 1 a finding such as a word already known, 2 an error.
 */
#include "core/common/oddfiles.h"
#include "core/dictionary/codec.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/listtools.h"
#include "core/scores/scorefile.h"
#include "toolfixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/resource.h>

using namespace uz;
using namespace uz::test;

namespace {

// What one run of the tool left behind. status stays at -1 when the tool could not be started,
// timed out or was ended by a signal; no test expects -1, so a run of that kind fails its status
// check instead of passing for one of the tool's own statuses.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

// Starts the tool, waits up to 60 seconds and gathers its results. Without workingDirectory the
// child inherits the test's current directory. childSetup, if given, runs in the child between
// fork and exec, so a limit set there binds the tool and leaves the test process as it was; keep
// it to plain system calls, since little else is allowed at that point.
Run runTool(const QStringList &arguments, const QString &workingDirectory = QString(),
            const std::function<void()> &childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.setProgram(QStringLiteral(UZ_DATATOOL));
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start();
    Run run;
    // On a time-out or a crash the captured text is dropped and the default Run returned. The
    // destructor of process then kills a child that is still running, so a hung tool does not
    // outlive its test.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Joins the items as the tool prints them, with a newline after the last one too: A and B give
// "A\nB\n". An empty list gives a single newline, so a test that expects no output compares with
// QString() instead.
QString lines(const QStringList &list)
{
    return list.join(u'\n') + u'\n';
}

} // namespace

// Qt Test runs the private slots as test functions, except init() and the ones ending in _data; a
// slot with a _data partner runs once for each row that the partner adds. No test finds the files
// of an earlier one, so their order does not matter.
class TestDataTool : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each row of one with data. reset()
    // deletes the previous QTemporaryDir, and with it that directory and its files on disk. If the
    // check fails, the test function is not run.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
    }

    // An empty command line is an error: the usage goes to standard error with status 2. --help
    // prints it on standard output with status 0, as optionsInTheGnuWay() checks.
    void noArgumentsPrintsTheUsage()
    {
        const Run run = runTool({});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("usage: ultrazormi-data [--dir DIR] [--lang fr|en] COMMAND"),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }

    // Rows of a command line and a piece of the complaint it must cause. The piece names the
    // option or quotes the word at fault where there is one, so that a row fails if the tool
    // refuses the line for some other reason. badCommandLines() puts --dir and a directory in
    // front of each row.
    void badCommandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");

        QTest::newRow("unknown command")
            << QStringList{"frobnicate"} << "unknown command \"frobnicate\"";
        QTest::newRow("unknown option")
            << QStringList{"--verbose", "check"} << "unknown option --verbose";
        QTest::newRow("unknown language")
            << QStringList{"--lang", "de", "check"} << "--lang is fr or en";
        // The complete command line is --dir, a directory, --dir: the second one comes last and
        // has no value.
        QTest::newRow("option without value") << QStringList{"--dir"} << "--dir needs a value";
        QTest::newRow("options but no command") << QStringList{"--lang", "en"} << "no command";
        QTest::newRow("evaluate without proposal")
            << QStringList{"evaluate", "TASSE"} << "at least one proposal";
        // TAS is too short to be a hidden word, and the complaint must quote it and not the
        // proposal TA, which is shorter still but allowed to be: evaluate_data() has a row with TA
        // as a valid proposal.
        QTest::newRow("hidden word too short") << QStringList{"evaluate", "TAS", "TA"} << "\"TAS\"";
        QTest::newRow("proposal longer than the hidden word")
            << QStringList{"evaluate", "TASSE", "TASSES"} << "\"TASSES\"";
        QTest::newRow("proposal with a digit")
            << QStringList{"evaluate", "TASSE", "TA55E"} << "\"TA55E\"";
        QTest::newRow("encode of 4 characters") << QStringList{"encode", "ABCD"} << "\"ABCD\"";
        QTest::newRow("decode of 8 characters")
            << QStringList{"decode", "ABCDEFGH"} << "\"ABCDEFGH\"";
        QTest::newRow("lookup of a non-word") << QStringList{"lookup", "AB1DE"} << "\"AB1DE\"";
        // The game's edit refuses ß and ligatures rather than spelling them
        // out; so does every word command of the tool.
        QTest::newRow("add of a sharp s") << QStringList{"add", "straß"} << "\"straß\"";
        QTest::newRow("add of a ligature") << QStringList{"add", "ﬁlet"} << "\"ﬁlet\"";
        QTest::newRow("lookup of an oe ligature") << QStringList{"lookup", "cœurs"} << "\"cœurs\"";
        QTest::newRow("accepts of a non-word")
            << QStringList{"accepts", "ABIME", "AB1DE"} << "\"AB1DE\"";
        QTest::newRow("accepts without a word")
            << QStringList{"accepts"} << "at least one argument";
        QTest::newRow("proposal with a sharp s")
            << QStringList{"evaluate", "STRASS", "STRAß"} << "\"STRAß\"";
        QTest::newRow("draw of 8 letters") << QStringList{"draw", "8"} << "LENGTH";
        QTest::newRow("draw with a bad seed")
            << QStringList{"draw", "5", "--seed", "x"} << "--seed";
        QTest::newRow("unknown table")
            << QStringList{"scores", "show", "match"} << "training or duel";
        // The other three options of a record are present, so the complaint can be about the
        // missing --words alone.
        QTest::newRow("record without words")
            << QStringList{"scores",    "record", "training", "--name", "A",
                           "--letters", "5",      "--points", "10"}
            << "needs --words";
        QTest::newRow("record with negative points")
            << QStringList{"scores", "record",   "duel", "--name",  "A", "--letters",
                           "5",      "--points", "-3",   "--words", "1"}
            << "--points";
        QTest::newRow("remove of a non-word") << QStringList{"remove", "AB"} << "\"AB\"";
        // Tries both ends of the range below the space (0x01 and 0x1F) and 0x7F, besides tab and
        // line end. The message must not repeat the name as typed: the line end in "ANNE\nB" would
        // add a line and fail the count in badCommandLines().
        for (const auto &[row, name] :
             {std::pair{"tab", "ANNE\tB"}, std::pair{"line end", "ANNE\nB"},
              std::pair{"0x01", "ANNE\x01"}, std::pair{"0x1F", "\x1f"},
              std::pair{"0x7F", "ANNE\x7f"}}) {
            QTest::addRow("record of a name with a control character (%s)", row)
                << QStringList{"scores", "record",   "training", "--name",  name, "--letters",
                               "5",      "--points", "3",        "--words", "1"}
                << "--name must not hold control characters";
        }
        // Numbers are digits only: no sign, space or base prefix.
        for (const char *points : {"+3", " 3", "3 ", "0x10", "1e3"}) {
            // The expected text includes the value in quotes, so that the stray space of " 3" and
            // "3 " shows in the message. 2147483647 is the largest 32-bit signed integer.
            QTest::addRow("record with points \"%s\"", points)
                << QStringList{"scores", "record",   "training", "--name",  "A", "--letters",
                               "5",      "--points", points,     "--words", "1"}
                << QStringLiteral(
                       "--points must be a whole number from 0 to 2147483647, not \"%1\"")
                       .arg(QLatin1String(points));
        }
        QTest::newRow("draw with a signed seed")
            << QStringList{"draw", "5", "--seed", "+1"} << "--seed";
        QTest::newRow("unknown option with a value")
            << QStringList{"--bogus=1", "check"} << "unknown option --bogus";
        QTest::newRow("unknown option of one dash")
            << QStringList{"-x", "check"} << "unknown option -x";
        QTest::newRow("record of 4 letters")
            << QStringList{"scores", "record",   "duel", "--name",  "A", "--letters",
                           "4",      "--points", "3",    "--words", "1"}
            << "--letters";
    }

    void badCommandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        // --dir comes first, so that a row accepted by mistake would write into the test's own
        // directory, where the last check finds the file, and not into the current one.
        const Run run = runTool(QStringList{"--dir", m_dir->path()} + arguments);
        QCOMPARE(run.status, 2);
        // One line naming the fault, one pointing to --help.
        const QStringList said = run.err.split(u'\n');
        // Two lines, each ended by a newline, split into three parts, the last one empty.
        QCOMPARE(said.size(), 3);
        QVERIFY2(said[0].startsWith("ultrazormi-data: "), qPrintable(run.err));
        QVERIFY2(said[0].contains(complaint), qPrintable(run.err));
        QCOMPARE(said[1], QStringLiteral("Try 'ultrazormi-data --help' for more information."));
        QCOMPARE(run.out, QString());
        // Nothing was written for a refused command line.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
    }

    // --help and --version answer after other options too, and an option's
    // value may follow an equals sign.
    void optionsInTheGnuWay()
    {
        // In the third command line --bogus comes after --help: the help is printed before the
        // unknown option can be complained about, so the status is 0 and standard error stays
        // empty.
        for (const QStringList &arguments :
             {QStringList{"--help"}, QStringList{"--dir", m_dir->path(), "--help"},
              QStringList{"--lang=en", "--help", "--bogus"}}) {
            const Run run = runTool(arguments);
            QCOMPARE(run.status, 0);
            QVERIFY2(run.out.startsWith("usage: ultrazormi-data "), qPrintable(run.out));
            QCOMPARE(run.err, QString());
        }
        const Run version = runTool({"--dir", m_dir->path(), "--version"});
        QCOMPARE(version.status, 0);
        QVERIFY2(version.out.startsWith("ultrazormi-data ")
                     && version.out.contains("\nCopyright (C) ")
                     && version.out.contains("GPL version 3 or later"),
                 qPrintable(version.out));
        // An empty file is a list without words, so BACON becomes its one line and the tool prints
        // the new count, 1. The file has to be there first, because add looks the word up before
        // it writes and a missing list is an error.
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), QByteArray()));
        const Run equals = runTool({"--dir=" + m_dir->path(), "--lang=fr", "add", "BACON"});
        QCOMPARE(equals.status, 0);
        QCOMPARE(equals.out, QStringLiteral("1\n"));
    }

    // Whatever goes wrong inside, the tool ends with status 2 and a message:
    // even out of memory, nothing escapes as an abort.
    void outOfMemoryIsAnError()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizers' shadow memory needs more address space than the limit");
#endif
        // 16 MiB less a little: allowed. The look-up holds the list once,
        // the insertion the list and its rewrite: under the smallest
        // address-space limit (in steps of 4 MiB) in which the tool starts
        // and looks a word up, the insertion runs out of memory.
        const auto limitMemory = [](int mebibytes) {
            // Returns a function for runTool() to call in the child. It holds the number by value,
            // since it is used after this call has returned. The shift turns MiB into bytes: 128
            // << 20 is 134217728. Soft and hard limit are set alike.
            return [mebibytes] {
                const struct rlimit limit = {rlim_t(mebibytes) << 20, rlim_t(mebibytes) << 20};
                ::setrlimit(RLIMIT_AS, &limit);
            };
        };
        // Lines of 7 bytes: with a bound of 16777216 bytes this gives 2396598 lines, or 16776186
        // bytes. The 1024 spare bytes leave room for the 7 that add would write, so the bound on
        // the size is not what stops the insertion.
        QByteArray bytes = QByteArray("WVELO\r\n").repeated(int((MaxWordListBytes - 1024) / 7));
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), bytes));
        // lookup ends with status 0 for found and for unknown alike, so the result tells whether
        // the tool could run at this limit, whatever words the list holds.
        const auto looksUp = [&](int mebibytes) {
            return runTool({"--dir", m_dir->path(), "lookup", "ABIME"}, QString(),
                           limitMemory(mebibytes))
                       .status
                == 0;
        };
        int limit = 128;
        if (!looksUp(limit))
            QSKIP("the tool does not start in 128 MiB of address space here");
        // Goes down while 4 MiB less still works: if 40 works and 36 does not, limit stays 40. The
        // condition limit > 4 keeps the tried value above 0. The result depends on the machine and
        // its libraries, which is why it is measured and not written down.
        while (limit > 4 && looksUp(limit - 4))
            limit -= 4;
        const Run run =
            runTool({"--dir", m_dir->path(), "add", "BALLE"}, QString(), limitMemory(limit));
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("ultrazormi-data: insert a word: ")
                     && run.err.endsWith(": out of memory\n"),
                 qPrintable(run.err));
        // The failed insertion has to leave the list byte for byte, so the memory must run out
        // before anything replaces the file.
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), bytes);
    }

    // Each expected line holds the marks of the proposal's places, the points, and the marks of
    // the hidden word's places; B is a placed letter, M a misplaced one, N neither. The points in
    // these rows follow from the second group of marks: the first place earns 0, another place
    // newly marked B earns 10 and one newly marked M earns 5.
    void evaluate_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");

        // TESTS places T and the first S of TASSE and finds the other S and the E misplaced, which
        // gives BNBMM: 10 + 5 + 5 = 20. TASSE then places A, the second S and E for 10 each, 30 in
        // all; T and the first S were B already and earn nothing more.
        QTest::newRow("repeated letters, then the word")
            << QStringList{"TASSE", "TESTS", "TASSE"}
            << lines({"BMBNM +20 BNBMM", "BBBBB +30 BBBBB"});
        // The first L of CLEEL marks both L of CELLE and its first E both E, so the later E and L
        // find no letter left and get N. The four hidden places marked M earn 4 x 5 = 20.
        QTest::newRow("left-to-right use of the hidden letters")
            << QStringList{"CELLE", "CLEEL"} << lines({"BMMNN +20 BMMMM"});
        QTest::newRow("misplaced R and E")
            << QStringList{"ARBRE", "ARRET"} << lines({"BBMMN +20 BBNMM"});
        QTest::newRow("lower case as typed")
            << QStringList{"tasse", "tests"} << lines({"BMBNM +20 BNBMM"});
        QTest::newRow("accents folded as the edit folds them")
            << QStringList{"école", "ÉCRIT"} << lines({"BBNNN +10 BBNNN"});
        // The marks still fill five places: the three letters not typed count as N. The A in the
        // second place earns the 10.
        QTest::newRow("short proposal") << QStringList{"TASSE", "TA"} << lines({"BBNNN +10 BBNNN"});
        // The single S of TAXES marks both S of TASSE, hence BBMMM: 10 for A and 5 each for S, S
        // and E make 25. The same proposal again changes no mark and earns 0.
        QTest::newRow("nothing twice for the same position")
            << QStringList{"TASSE", "TAXES", "TAXES"}
            << lines({"BBNMM +25 BBMMM", "BBNMM +0 BBMMM"});
        // T to begin with would be no different: the first place earns nothing here either, and
        // the six after it at 10 each make 60.
        QTest::newRow("seven letters found at once")
            << QStringList{"ABRICOT", "ABRICOT"} << lines({"BBBBBBB +60 BBBBBBB"});
    }

    // Run without --dir and with no list written: evaluate has to work from its arguments alone.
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
        // maison is typed in lower case and has to come out as MAISON encoded, so the letters are
        // folded before the encoding.
        const Run encoded = runTool({"encode", "ARBRE", "maison", "FROMAGE"});
        QCOMPARE(encoded.status, 0);
        QCOMPARE(encoded.out,
                 lines({encodedWord("ARBRE"), encodedWord("MAISON"), encodedWord("FROMAGE")}));
        // Rules out an encoding that changes nothing, which the comparison above and the way back
        // below would both accept.
        QVERIFY(encoded.out != lines({"ARBRE", "MAISON", "FROMAGE"}));

        // The output of encode becomes the arguments of decode. SkipEmptyParts drops the empty
        // part after the last newline, which would otherwise be passed as an empty word.
        const Run decoded =
            runTool(QStringList{"decode"} + encoded.out.split(u'\n', Qt::SkipEmptyParts));
        QCOMPARE(decoded.status, 0);
        QCOMPARE(decoded.out, lines({"ARBRE", "MAISON", "FROMAGE"}));
    }

    void listPrintsTheDecodedWords()
    {
        // The initials A to D put all four words into df5_ad.dct, and they stand in alphabetical
        // order, so the printed list can be compared with words as it is.
        const QStringList words{"ABIME", "ARBRE", "BALLE", "DOIGT"};
        buildWordLists(m_dir->path(), Language::French, words);
        // The list is found in --dir, and in the current directory without it.
        const Run inDir = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(inDir.status, 0);
        QCOMPARE(inDir.out, lines(words));
        QCOMPARE(runTool({"list", "df5_ad.dct"}, m_dir->path()).out, lines(words));
    }

    // Output that cannot be written (a full disk; /dev/full stands for one)
    // is an error, whether it fails while the command prints or only when
    // standard output is flushed and closed at the end.
    void outputErrorsAreReported_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // 2,000 words of five letters and a newline print as 12,000 bytes, while the answer of
        // lookup is a few bytes. Long output can fail during the printing; a short one may sit in
        // a buffer until the end.
        QTest::newRow("list of 2,000 words") << QStringList{"list", "df5_ad.dct"};
        QTest::newRow("lookup, one short line") << QStringList{"lookup", "ABIME"};
        QTest::newRow("--help") << QStringList{"--help"};
    }

    void outputErrorsAreReported()
    {
        QFETCH(QStringList, arguments);
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 2000));
        // Not runTool(), which captures standard output: here it goes to /dev/full, where a write
        // fails with ENOSPC. Standard error is still captured.
        QProcess process;
        process.setProgram(QStringLiteral(UZ_DATATOOL));
        process.setArguments(arguments);
        process.setWorkingDirectory(m_dir->path());
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        // strerror gives the reason in the system's own words, so the test does not fix their
        // spelling. The whole of standard error is compared, so a failed print followed by a
        // failed flush may not be reported twice.
        QCOMPARE(err,
                 QStringLiteral("ultrazormi-data: write error: %1\n")
                     .arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
        QCOMPARE(process.exitCode(), 2);
    }

    void listReportsMissingAndDamagedLists()
    {
        // No list has been written yet, so the file is missing. The error has to give the full
        // path, not just the name that was typed.
        const Run missing = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains(m_dir->filePath("df5_ad.dct")), qPrintable(missing.err));
        QCOMPARE(missing.out, QString());

        const QByteArray stored = encodedWord("ABIME").toLatin1() + "\r\nabcde\r\n"
            + encodedWord("BALLE").toLatin1() + "\r\n";
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), stored));
        const Run damaged = runTool({"--dir", m_dir->path(), "list", "df5_ad.dct"});
        QCOMPARE(damaged.status, 2);
        QCOMPARE(damaged.out, lines({"ABIME", "BALLE"}));
        QVERIFY2(damaged.err.contains(m_dir->filePath("df5_ad.dct") + ":2:"),
                 qPrintable(damaged.err));
    }

    // The words come from syntheticWords(), 20 to a French list. In df5_ad.dct the initials A to D
    // take turns: counting from 0, word 9 is BAAAC (9 % 4 = 1 gives B, 9 / 4 = 2 gives C) and word
    // 19, the last, is DAAAE.
    void lookup_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("answer");

        QTest::newRow("first word of a list") << "fr"
                                              << "AAAAA"
                                              << "found";
        QTest::newRow("middle of a block") << "fr"
                                           << "BAAAC"
                                           << "found";
        QTest::newRow("last word of a list") << "fr"
                                             << "DAAAE"
                                             << "found";
        QTest::newRow("absent in a block") << "fr"
                                           << "BZZZZ"
                                           << "unknown";
        QTest::newRow("typed in lower case") << "fr"
                                             << "caaab"
                                             << "found";
        QTest::newRow("accented as typed") << "fr"
                                           << "câaàb"
                                           << "found";
        QTest::newRow("other list of the length") << "fr"
                                                  << "SAAAA"
                                                  << "found";
        QTest::newRow("six letters") << "fr"
                                     << "CAAAAA"
                                     << "found";
        QTest::newRow("English list") << "en"
                                      << "HAAAAAA"
                                      << "found";
        QTest::newRow("French word not in the English lists") << "en"
                                                              << "BAAAC"
                                                              << "unknown";
    }

    void lookup()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        QFETCH(QString, answer);
        // The lists of both languages share the directory under different file names, so the
        // --lang of the row decides which of them are searched.
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        buildWordLists(m_dir->path(), Language::English, syntheticWords(Language::English, 16));
        // An empty list is valid and answers unknown. Removing the file instead would turn the row
        // into an error, as lookupNamesAMissingList() shows.
        QVERIFY(writeBytes(m_dir->filePath("da5_ah.dct"), "")); // no BAAAC there
        const Run run = runTool({"--dir", m_dir->path(), "--lang", language, "lookup", word});
        QCOMPARE(run.err, QString());
        // unknown is an answer and not a failure, so lookup ends with 0 for it, where remove ends
        // with 1 for a word that is not there.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, answer + u'\n');
    }

    void lookupNamesAMissingList()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        // MAAAA has its place in the list for M to R, so this is the file the look-up needs.
        // Without it the tool cannot tell whether the word is known, hence the error and no
        // unknown on standard output.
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

        // Shows first that BOULE is absent, so that the count of 4 and the later found are the
        // work of add.
        QCOMPARE(runTool(dir + QStringList{"lookup", "BOULE"}).out, QStringLiteral("unknown\n"));
        const Run added = runTool(dir + QStringList{"add", "boule"});
        QCOMPARE(added.err, QString());
        QCOMPARE(added.status, 0);
        QCOMPARE(added.out, QStringLiteral("4\n"));
        QCOMPARE(runTool(dir + QStringList{"lookup", "BOULE"}).out, QStringLiteral("found\n"));
        // A word its list holds already is not inserted twice: the list
        // stays as it was, byte for byte, and check finds no repeat.
        const QByteArray before = readBytes(m_dir->filePath("df5_ad.dct"));
        // One word from the build and the one just added, now in lower case: both have to count as
        // known, which add reports as found with status 1.
        for (const char *known : {"BALLE", "boule"}) {
            const Run again = runTool(dir + QStringList{"add", known});
            QCOMPARE(again.err, QString());
            QCOMPARE(again.status, 1);
            QCOMPARE(again.out, QStringLiteral("found\n"));
        }
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), before);
        QCOMPARE(runTool(dir + QStringList{"list", "df5_ad.dct"}).out,
                 lines({"ABIME", "BALLE", "BOULE", "DOIGT"}));
        QVERIFY(!runTool(dir + QStringList{"check"}).out.contains(QStringLiteral("repeats")));
        // Looks for leftover temporary files of the stem int, the kind that
        // checkReportsWhatAStoppedWriterLeft() plants. A finished command may leave none.
        QCOMPARE(uz::test::temporaryFilesOf(m_dir->filePath("int")), QStringList());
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

    // The rewrite never drops bytes it did not read: a 0x1A in front of line
    // 11 of 20 would leave 10 lines. Refused, naming the file and the byte's
    // offset; the list stays as it was. An end byte at the very end is fine.
    void addRefusesBytesAfterAnEndByte()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        const QString list = m_dir->filePath("df5_ad.dct");
        QByteArray bytes = readBytes(list);
        QCOMPARE(bytes.size(), 140);
        bytes.insert(70, '\x1a');
        QVERIFY(writeBytes(list, bytes));
        const Run run = runTool({"--dir", m_dir->path(), "add", "BOULE"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err,
                 QStringLiteral(
                     "ultrazormi-data: insert a word: %1: the end-of-file byte 0x1A at offset 70 "
                     "has more bytes after it, which the rewrite would lose\n")
                     .arg(list));
        QCOMPARE(run.out, QString());
        QCOMPARE(readBytes(list), bytes);
        QCOMPARE(uz::test::temporaryFilesOf(m_dir->filePath("int")), QStringList());

        bytes.remove(70, 1);
        QVERIFY(writeBytes(list, bytes + "\x1a"));
        const Run atTheEnd = runTool({"--dir", m_dir->path(), "add", "BOULE"});
        QCOMPARE(atTheEnd.status, 0);
        QCOMPARE(atTheEnd.out, QStringLiteral("21\n"));
    }

    // remove takes one occurrence out, with the rewrite of add, and says
    // unknown (status 1, list untouched) when the word is not there.
    void removeTakesOneOccurrenceOut()
    {
        buildWordLists(m_dir->path(), Language::French, {"ABIME", "BALLE", "DOIGT"});
        buildWordLists(m_dir->path(), Language::English, {"APPLE", "HOUSE"});
        const QStringList dir{"--dir", m_dir->path()};
        // BALLE twice, as an older version's insertion left it.
        QByteArray twice;
        for (const char *word : {"ABIME", "BALLE", "BALLE", "DOIGT"})
            twice += encodedWord(QLatin1String(word)).toLatin1() + "\r\n";
        // Written directly, since add refuses a word that its list already holds.
        QVERIFY(writeBytes(m_dir->filePath("df5_ad.dct"), twice));

        const Run removed = runTool(dir + QStringList{"remove", "balle"});
        QCOMPARE(removed.err, QString());
        QCOMPARE(removed.status, 0);
        // One BALLE goes and one stays: 4 lines become 3. The next remove takes the other, leaving
        // 2, and the look-up after it finds none.
        QCOMPARE(removed.out, QStringLiteral("3\n"));
        QCOMPARE(runTool(dir + QStringList{"list", "df5_ad.dct"}).out,
                 lines({"ABIME", "BALLE", "DOIGT"}));
        QCOMPARE(runTool(dir + QStringList{"remove", "BALLE"}).out, QStringLiteral("2\n"));
        QCOMPARE(runTool(dir + QStringList{"lookup", "BALLE"}).out, QStringLiteral("unknown\n"));

        const QByteArray before = readBytes(m_dir->filePath("df5_ad.dct"));
        const Run unknown = runTool(dir + QStringList{"remove", "BALLE"});
        QCOMPARE(unknown.status, 1);
        QCOMPARE(unknown.out, QStringLiteral("unknown\n"));
        QCOMPARE(unknown.err, QString());
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), before);
        // The list of --lang only.
        QCOMPARE(runTool(dir + QStringList{"remove", "APPLE"}).status, 1);
        QCOMPARE(runTool(dir + QStringList{"--lang", "en", "remove", "APPLE"}).out,
                 QStringLiteral("1\n"));
        QCOMPARE(runTool(dir + QStringList{"--lang", "en", "list", "da5_ah.dct"}).out,
                 lines({"HOUSE"}));
        QCOMPARE(uz::test::temporaryFilesOf(m_dir->filePath("int")), QStringList());

        // A missing list is an error, not an unknown word.
        QVERIFY(QFile::remove(m_dir->filePath("df5_ad.dct")));
        const Run missing = runTool(dir + QStringList{"remove", "ABIME"});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains(m_dir->filePath("df5_ad.dct")), qPrintable(missing.err));
    }

    // A list damaged by a version that put a sixth proposal into the list of
    // the hidden word: remove finds the word in the other list of its
    // length, and check passes again.
    void removeMendsAWordOutsideItsRange()
    {
        buildWordLists(m_dir->path(), Language::English, syntheticWords(Language::English, 20));
        const QString stain = m_dir->filePath("da5_sz.dct");
        QByteArray bytes = readBytes(stain);
        bytes.prepend(encodedWord("BLURP").toLatin1() + "\r\n");
        QVERIFY(writeBytes(stain, bytes));
        const QStringList en{"--dir", m_dir->path(), "--lang", "en"};
        const Run damaged = runTool(en + QStringList{"check"});
        QCOMPARE(damaged.status, 1);
        QVERIFY2(damaged.out.contains(stain + ":1:"), qPrintable(damaged.out));

        const Run removed = runTool(en + QStringList{"remove", "blurp"});
        QCOMPARE(removed.err, QString());
        QCOMPARE(removed.status, 0);
        // 20 synthetic words and BLURP made 21 lines, so 20 are left. Asking for the same word
        // again, after check has passed, shows that no copy remains in any list that remove
        // searches.
        QCOMPARE(removed.out, QStringLiteral("20\n"));
        QCOMPARE(runTool(en + QStringList{"check"}).out,
                 QStringLiteral("11 lists checked: no problem\n"));
        QCOMPARE(runTool(en + QStringList{"remove", "BLURP"}).out, QStringLiteral("unknown\n"));
    }

    // accepts: yes for a word the game takes as a proposal without asking
    // (in its list, or in the shipped set of valid words), no for one it
    // would ask about; letters folded as the edit folds them.
    void acceptsTellsWhatTheGameTakes()
    {
        buildWordLists(m_dir->path(), Language::French, {"ABIME", "BALLE", "DOIGT", "TASSE"});
        buildWordLists(m_dir->path(), Language::English, {"APPLE", "HOUSE"});
        // HIBOU is not among the words built here, so its yes comes from the set of valid words;
        // the look-up below confirms that the list lacks it. The status is 0 although ZXQVW gets a
        // no, and the words are printed as folded, Sésame as SESAME.
        const Run french = runTool(
            {"--dir", m_dir->path(), "accepts", "balle", "hibou", "Sésame", "zxqvw", "TASSE"});
        QCOMPARE(french.err, QString());
        QCOMPARE(french.status, 0);
        QCOMPARE(french.out,
                 lines({"BALLE yes", "HIBOU yes", "SESAME yes", "ZXQVW no", "TASSE yes"}));
        // lookup keeps its meaning: the list only.
        QCOMPARE(runTool({"--dir", m_dir->path(), "lookup", "HIBOU"}).out,
                 QStringLiteral("unknown\n"));
        // HIBOU, taken in French, gets a no in English: the set of valid words depends on --lang,
        // as the lists do.
        const Run english = runTool({"--dir", m_dir->path(), "--lang", "en", "accepts", "fjord",
                                     "HIBOU", "colour", "color"});
        QCOMPARE(english.status, 0);
        QCOMPARE(english.out, lines({"FJORD yes", "HIBOU no", "COLOUR yes", "COLOR yes"}));
        // Nothing was written.
        QCOMPARE(runTool({"--dir", m_dir->path(), "list", "df5_el.dct"}).out, QString());
        QCOMPARE(uz::test::temporaryFilesOf(m_dir->filePath("int")), QStringList());
    }

    // A list or a table that is a link to a file elsewhere: the writes go to
    // the target, the link stays.
    void writesGoThroughLinks()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        buildWordLists(elsewhere.path(), Language::French, {"ABIME", "DOIGT"});
        const QString target = elsewhere.filePath("df5_ad.dct");
        const QString list = m_dir->filePath("df5_ad.dct");
        QVERIFY(QFile::link(target, list));
        // The file behind this link does not exist yet, so the link dangles until scores record
        // creates the table at its far end.
        const QString table = elsewhere.filePath("training");
        QVERIFY(QFile::link(table, m_dir->filePath("sczormi.fen")));
        const QStringList dir{"--dir", m_dir->path()};

        QCOMPARE(runTool(dir + QStringList{"add", "BALLE"}).out, QStringLiteral("3\n"));
        QCOMPARE(runTool(dir + QStringList{"remove", "DOIGT"}).out, QStringLiteral("2\n"));
        QCOMPARE(runTool(dir
                         + QStringList{"scores", "record", "training", "--name", "ANN", "--letters",
                                       "5", "--points", "40", "--words", "2"})
                     .out,
                 QStringLiteral("1\n"));
        QVERIFY(QFileInfo(list).isSymLink());
        QVERIFY(QFileInfo(m_dir->filePath("sczormi.fen")).isSymLink());
        QCOMPARE(readWordListLines(target),
                 (QStringList{encodedWord("ABIME"), encodedWord("BALLE")}));
        QCOMPARE(readScoreFile(table), (QList<ScoreRecord>{{"ANN", 5, 40, 2}}));
        // The two links may be the only entries, so no temporary file is left beside them.
        // QDir::System makes the listing include special files and dangling links, which it would
        // otherwise skip.
        QCOMPARE(
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"df5_ad.dct", "sczormi.fen"}));
    }

    // What no data file can be, met by every command that reads one: a FIFO
    // (which used to block them for good), a device, a file larger than any
    // list, a damaged list at the draw. Each is refused at once with the path
    // and the reason; nothing is changed.
    void oddFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        const QString fifo = QStringLiteral("not a regular file: it is a FIFO");
        const QString device = QStringLiteral("not a regular file: it is a character device");
        // The file has 1 << 30 bytes, the bound is 16 << 20, that is 16 MiB.
        const QString huge =
            QStringLiteral("1073741824 bytes, more than the 16777216 a word list may hold");
        const QString record = QStringLiteral("record");
        const QList<std::pair<const char *, QStringList>> listCommands{
            {"lookup", {"lookup", "ABIME"}},        {"add", {"add", "ABIME"}},
            {"remove", {"remove", "ABIME"}},        {"list", {"list", "df5_ad.dct"}},
            {"draw", {"draw", "5", "--seed", "3"}}, {"check", {"check"}}};
        for (const auto &[name, command] : listCommands) {
            // For check an odd list is a finding, printed on standard output with status 1. For
            // the other commands it is an error, printed on standard error with status 2.
            const int status = command.first() == QLatin1String("check") ? 1 : 2;
            QTest::addRow("list is a FIFO: %s", name) << "fifo" << command << status << fifo;
            QTest::addRow("list is a link to /dev/zero: %s", name)
                << "device" << command << status << device;
            QTest::addRow("list of 1 GiB: %s", name) << "huge" << command << status << huge;
        }
        const QStringList show{"scores", "show", "training"};
        const QStringList recordOne{"scores", "record",   "training", "--name",  "A", "--letters",
                                    "5",      "--points", "9",        "--words", "1"};
        QTest::newRow("table is a FIFO: show") << "table fifo" << show << 2 << fifo;
        QTest::newRow("table is a FIFO: record") << "table fifo" << recordOne << 2 << fifo;
        QTest::newRow("table is a link to /dev/zero: show")
            << "table device" << show << 2 << device;
        QTest::newRow("table is a link to /dev/zero: record")
            << "table device" << recordOne << 2 << device;
        const QString line = QStringLiteral("is not a stored word of 5 letters");
        const QStringList draw{"draw", "5", "--seed", "3"};
        // A stored line of this list is 5 letters, CR and LF, 7 characters in all. With LF alone
        // no CR LF ends the first line, so it runs past that length.
        QTest::newRow("draw from a list with LF endings")
            << "lf-only" << draw << 2 << "line 1 is longer than 7 characters";
        QTest::newRow("draw from a binary list")
            << "binary" << draw << 2 << "is longer than 7 characters";
        QTest::newRow("draw from a list with 0x1A in a line")
            << "0x1A in a line" << draw << 2 << line;
    }

    void oddFilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, command);
        QFETCH(int, status);
        QFETCH(QString, reason);

        // One list of 5 letters in each slot, so that every draw meets it.
        for (const char *name : {"df5_ad.dct", "df5_el.dct", "df5_mr.dct", "df5_sz.dct"}) {
            const QString path = m_dir->filePath(name);
            const QByteArray good = QByteArray("WVELO\r\n").repeated(40);
            // For these three kinds df5_ad.dct is skipped here and made below, while the other
            // lists are good. The damaged texts go into all four lists, because a draw may pick
            // any of them. The kinds that concern a table write no list.
            if (kind == "fifo" || kind == "device" || kind == "huge") {
                if (QLatin1String(name) != QLatin1String("df5_ad.dct"))
                    QVERIFY(writeBytes(path, good));
            } else if (kind == "lf-only") {
                QVERIFY(writeBytes(path, QByteArray("WVELO\n").repeated(40)));
            } else if (kind == "binary") {
                // Bytes at multiples of 13 are 0xFF, the others count from 0 to 250 and start
                // again. That puts one CR into the data, at offset 264 (264 % 251 = 13), and
                // replace() turns it into x, so no CR LF can end a line.
                QByteArray binary(320, '\0');
                for (int i = 0; i < binary.size(); ++i)
                    binary[i] = char(i % 13 == 0 ? 0xff : i % 251);
                QVERIFY(writeBytes(path, binary.replace('\r', 'x')));
            } else if (kind == "0x1A in a line") {
                QVERIFY(writeBytes(path, "WV\x1aLO\r\n" + good));
            }
        }
        const QString list = m_dir->filePath("df5_ad.dct");
        const QString table = m_dir->filePath("sczormi.fen");
        // Stays null for the kinds without a FIFO. It is declared outside the branch so that the
        // object lives until the checks after the run.
        std::unique_ptr<test::WatchedFifo> fifo;
        if (kind == "fifo" || kind == "table fifo")
            QVERIFY((fifo = std::make_unique<test::WatchedFifo>(kind == "fifo" ? list : table))
                        ->made());
        else if (kind == "device" || kind == "table device")
            QVERIFY(QFile::link("/dev/zero", kind == "device" ? list : table));
        else if (kind == "huge")
            QVERIFY(test::makeSparseFile(list, qint64(1) << 30));
        // Taken after the odd file is in place, so that the same listing after the run shows
        // whether the tool added or removed an entry. QDir::System is needed to see the FIFO.
        const QStringList entries =
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        // As a 1 GiB list used to be read whole: a memory limit makes the tool
        // abort unless it refuses the file first (not under the sanitizers,
        // whose shadow memory needs more address space than that).
        std::function<void()> limitMemory;
#if !defined(__SANITIZE_ADDRESS__)
        if (kind == "huge")
            limitMemory = [] {
                // 768 MiB is less than the 1 GiB of the file, so an attempt to read it whole
                // cannot succeed.
                const struct rlimit limit = {rlim_t(768) << 20, rlim_t(768) << 20};
                ::setrlimit(RLIMIT_AS, &limit);
            };
#endif
        // For the other kinds limitMemory is empty, and runTool() then sets up nothing in the
        // child.
        const Run run =
            runTool(QStringList{"--dir", m_dir->path()} + command, QString(), limitMemory);
        QCOMPARE(run.status, status);
        // Among these rows status 1 belongs to check, whose findings are on standard output; with
        // status 2 the reason is on standard error.
        const QString &report = status == 1 ? run.out : run.err;
        // A rewrite reads the link's target, and names it (add looks the
        // word up first, through the link).
        const bool rewrite = command.first() == "remove" || command.contains("record");
        // With the link to /dev/zero, remove has to name /dev/zero, lookup the link df5_ad.dct,
        // and scores show the link sczormi.fen.
        const QString path = kind.endsWith("device") && rewrite ? QStringLiteral("/dev/zero")
            : kind.startsWith("table")                          ? table
                                                                : list;
        QVERIFY2(report.contains(path), qPrintable(report));
        QVERIFY2(report.contains(reason), qPrintable(report));
        if (fifo)
            QCOMPARE(fifo->unblocked(), 0);
        QCOMPARE(
            QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            entries);
        // The listing compares names, not sizes, so the length is checked apart: the file may not
        // have been cut or rewritten.
        if (kind == "huge")
            QCOMPARE(QFileInfo(list).size(), qint64(1) << 30);
    }

    void addGoesToTheListOfLang()
    {
        buildWordLists(m_dir->path(), Language::English, {"HOUSE"});
        // APPLE sorts before HOUSE in the English list for A to H. The French list that the same
        // initial would select without --lang must not come into being.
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
        // The answer is the number of the list, counted from 1 among the lists of that length, and
        // the word. Five letters have four French lists, six letters, drawn at the end, have
        // seven.
        const QRegularExpression format(QStringLiteral("^([1-4]) ([A-Z]{5})\n$"));
        QSet<QString> indexes;
        // Twelve seeds, each drawn twice to show that it repeats. The set collects the list
        // numbers, so that the check after the loop can tell a draw that is stuck on one list.
        for (int seed = 1; seed <= 12; ++seed) {
            const Run run = runTool(draw + QStringList{QString::number(seed)});
            QCOMPARE(run.status, 0);
            const QRegularExpressionMatch match = format.match(run.out);
            QVERIFY2(match.hasMatch(), qPrintable(run.out));
            QCOMPARE(runTool(draw + QStringList{QString::number(seed)}).out, run.out);
            // The word comes from the whole blocks of the list of that index:
            // 140 bytes count 18 of its 20 lines.
            const int index = match.captured(1).toInt();
            // The numbers of the draw start at 1, the positions of the QStringList at 0.
            const QString name =
                QStringList{"df5_ad.dct", "df5_el.dct", "df5_mr.dct", "df5_sz.dct"}.at(index - 1);
            const QStringList listed =
                runTool({"--dir", m_dir->path(), "list", name}).out.split(u'\n');
            // A whole block of 128 bytes holds 18 complete lines of 7 (126 bytes), so positions 0
            // to 17 can be drawn and the last two lines cannot. indexOf gives -1 for a word the
            // list lacks, hence the first condition.
            QVERIFY2(listed.indexOf(match.captured(2)) >= 0
                         && listed.indexOf(match.captured(2)) < 18,
                     qPrintable(run.out));
            indexes.insert(match.captured(1));
        }
        QVERIFY2(indexes.size() > 1, "every seed drew the same list");

        // Without --seed the word cannot be foretold, so the form of the answer alone is checked.
        const Run unseeded = runTool({"--dir", m_dir->path(), "--lang", "fr", "draw", "6"});
        QCOMPARE(unseeded.status, 0);
        QVERIFY2(
            QRegularExpression(QStringLiteral("^[1-7] [A-Z]{6}\n$")).match(unseeded.out).hasMatch(),
            qPrintable(unseeded.out));
    }

    void drawNamesAListTooShortToDrawFrom()
    {
        // One word of 7 stored bytes for each of the three English lists of five letters.
        // Whichever list the seed selects is too short, and the pattern below accepts any of the
        // three names.
        buildWordLists(m_dir->path(), Language::English, {"APPLE", "JUICE", "STONE"});
        const Run run =
            runTool({"--dir", m_dir->path(), "--lang", "en", "draw", "5", "--seed", "7"});
        QCOMPARE(run.status, 2);
        QVERIFY2(
            QRegularExpression(QStringLiteral("da5_(ah|ir|sz)\\.dct")).match(run.err).hasMatch(),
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
        QVERIFY2(both.out.contains(m_dir->filePath("da7_rz.dct") + ": missing\n"),
                 qPrintable(both.out));
        // 18 French and 11 English lists make 29. The English ones were not built, and each
        // missing file counts as one problem.
        QVERIFY2(both.out.endsWith("29 lists checked: 11 problems\n"), qPrintable(both.out));

        QByteArray bytes = readBytes(m_dir->filePath("df6_hm.dct"));
        bytes.remove(3 * 8 - 2, 1); // line 3 ends with LF alone
        QVERIFY(writeBytes(m_dir->filePath("df6_hm.dct"), bytes));
        const Run broken = runTool(dir + QStringList{"--lang", "fr", "check"});
        QCOMPARE(broken.status, 1);
        QVERIFY2(broken.out.startsWith(m_dir->filePath("df6_hm.dct") + ":3: "),
                 qPrintable(broken.out));
        QCOMPARE(broken.out.count(u'\n'), 2);
    }

    // What a writer killed midway leaves: check names each temporary file;
    // a journal no build wrote stops every command, naming it, and changes
    // nothing.
    void checkReportsWhatAStoppedWriterLeft()
    {
        buildWordLists(m_dir->path(), Language::French, syntheticWords(Language::French, 20));
        const QStringList dir{"--dir", m_dir->path(), "--lang", "fr"};
        // Fresh names of the writers' stems; the old fixed names and a name
        // of no writer's stem are another program's or the player's own.
        const QStringList temporary{"df5_ad.dct.int.a1B2c3D4e5F6", "int.Zz09Zz09Zz09",
                                    "sczormi.int.q6jPw0TWm6Yu", "sczormi.stt.0123456789ab",
                                    "lists.jnt.XXXXXXXXXXXX"};
        // Near misses: int and df5_ad.dct.int lack the ending of 12 letters or digits, the ending
        // of int.short is too short, and notes is no writer's stem. check has to pass over all
        // four.
        for (const char *name : {"int", "df5_ad.dct.int", "notes.int.a1B2c3D4e5F6", "int.short"})
            QVERIFY(writeBytes(m_dir->filePath(name), "the player's"));
        for (const QString &name : temporary)
            QVERIFY(writeBytes(m_dir->filePath(name), "half"));
        const Run check = runTool(dir + QStringList{"check"});
        QCOMPARE(check.status, 1);
        for (const QString &name : temporary)
            QVERIFY2(check.out.contains(m_dir->filePath(name)
                                        + ": a temporary file left by a writer that was stopped"),
                     qPrintable(check.out));
        // Five problems for the five names in temporary, so the four files of the player were not
        // counted.
        QVERIFY2(check.out.endsWith("18 lists checked: 5 problems\n"), qPrintable(check.out));

        // Kept from before the journal is planted, to compare with after the refused commands.
        const QByteArray list = readBytes(m_dir->filePath("df5_ad.dct"));
        QVERIFY(writeBytes(m_dir->filePath("lists.jnl"), "not a journal\n"));
        // One command that writes and two that read. Each has to end with 2 because of the
        // journal, check too, which gives 1 for the problems it finds in lists.
        for (const QStringList &command : {QStringList{"check"}, QStringList{"add", "BOULE"},
                                           QStringList{"list", "df5_ad.dct"}}) {
            const Run refused = runTool(dir + command);
            QCOMPARE(refused.status, 2);
            QVERIFY2(refused.err.contains(m_dir->filePath("lists.jnl") + ": not a build journal"),
                     qPrintable(refused.err));
        }
        QCOMPARE(readBytes(m_dir->filePath("df5_ad.dct")), list);
        QCOMPARE(readBytes(m_dir->filePath("lists.jnl")), QByteArray("not a journal\n"));
    }

    void unusableGameDirectoryIsAnError_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("errorNumber"); // the system's reason, as it words it
        QTest::newRow("missing") << "missing" << ENOENT;
        QTest::newRow("a file") << "file" << ENOTDIR;
        QTest::newRow("a path too long for the system") << "long" << ENAMETOOLONG;
    }

    void unusableGameDirectoryIsAnError()
    {
        QFETCH(QString, kind);
        QFETCH(int, errorNumber);
        QString directory = m_dir->filePath("nowhere");
        // For the kind missing, nowhere is simply not created. For long, a single name of 5000
        // characters exceeds what Linux allows for a name (255 bytes) and for a path (4096).
        if (kind == "file")
            QVERIFY(writeBytes(directory, "x"));
        else if (kind == "long")
            directory = m_dir->filePath(QString(5000, u'd'));
        const Run run = runTool({"--dir", directory, "check"});
        QCOMPARE(run.status, 2);
        // The whole text is compared, with the directory as it was passed and the reason in the
        // system's own words for the errno value of the row.
        QCOMPARE(run.err,
                 QStringLiteral("ultrazormi-data: open game directory: %1: %2\n")
                     .arg(directory, QString::fromLocal8Bit(std::strerror(errorNumber))));
        QCOMPARE(run.out, QString());
    }

    void buildFromAWordFile()
    {
        // The fixture's words, and twenty of every list so that each can be drawn from.
        const QString wordFile = m_dir->filePath("words.txt");
        // The first synthetic word follows tool_words.txt directly, so that file has to end with a
        // newline; otherwise its last word and AAAAA would run together. If the fixture cannot be
        // read, readBytes() gives nothing and the counts below come out too low.
        QVERIFY(writeBytes(wordFile,
                           readBytes(UZ_FIXTURES_DIR "/tool_words.txt")
                               + syntheticWords(Language::French, 20).join(u'\n').toUtf8() + '\n'
                               + syntheticWords(Language::English, 20).join(u'\n').toUtf8()));
        const Run run = runTool({"--dir", m_dir->path(), "build", wordFile});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList out = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(out.size(), 18);
        // 20 synthetic words and the fixture's two for A to D make 22. The English synthetic words
        // with these initials, AAAAA to DAAAC, repeat French ones and must be counted once.
        QCOMPARE(out.first(), QStringLiteral("df5_ad.dct\t22"));
        QVERIFY(out.contains("df5_el.dct\t21"));
        QVERIFY(out.contains("df6_cd.dct\t21"));
        QVERIFY(out.contains("df7_sz.dct\t20"));
        const QStringList dir{"--dir", m_dir->path()};
        QVERIFY(runTool(dir + QStringList{"list", "df5_ad.dct"})
                    .out.contains(lines({"ABIME", "ARBRE"})));
        for (const char *word : {"COEURS", "ZEBRES", "ABIME"})
            QCOMPARE(runTool(dir + QStringList{"lookup", word}).out, QStringLiteral("found\n"));
        // Both patterns together catch the temporary files named after a list and those named int
        // alone; the build may leave neither.
        QCOMPARE(QDir(m_dir->path()).entryList({"*.int.*", "int.*"}, QDir::AllEntries),
                 QStringList());

        // The same word file serves for English. This build writes the da files beside the French
        // ones, and the check after it has to find all of them in order.
        const Run english = runTool({"--dir", m_dir->path(), "--lang", "en", "build", wordFile});
        QCOMPARE(english.status, 0);
        QVERIFY(english.out.startsWith(QStringLiteral("da5_ah.dct\t")));
        QCOMPARE(runTool(dir + QStringList{"--lang", "en", "check"}).status, 0);
    }

    // Input that yields no list a draw can use (nothing, junk, prose, too
    // few words) is refused whole: every list stays as it was.
    void buildRefusesListsTooShortForADraw_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("named"); // a list the message must name
        QTest::newRow("empty file") << QByteArray() << "df5_ad.dct (0 words)";
        QTest::newRow("base64 junk")
            << QByteArray("U29tZSBqdW5rIGJ5dGVzIGluIGJhc2U2NA==\nQUJDREVGR0g=\n")
            << "df7_sz.dct (0 words)";
        QTest::newRow("a README") << QByteArray(
            "# ULTRAZORMI\n\nA word game. Build it with cmake,\nthen play.\n")
                                  << "df6_ab.dct (0 words)";
        // Here the words are valid, but two of them make a list of just 14 bytes.
        QTest::newRow("the fixture's ten words")
            << readBytes(UZ_FIXTURES_DIR "/tool_words.txt") << "df5_ad.dct (2 words)";
    }

    void buildRefusesListsTooShortForADraw()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, named);
        const QStringList dir{"--dir", m_dir->path()};
        const QString wordFile = m_dir->filePath("words.txt");
        // Good lists are built first, so that there is something the refused build could spoil.
        QVERIFY(writeBytes(wordFile, syntheticWords(Language::French, 20).join(u'\n').toUtf8()));
        QCOMPARE(runTool(dir + QStringList{"build", wordFile}).status, 0);
        QHash<QString, QByteArray> before;
        // Covers the lists of both languages. The English ones were not built, and readBytes()
        // returns an empty array for them before and after.
        for (const WordListFile &list : wordListFiles())
            before.insert(list.fileName, readBytes(m_dir->filePath(list.fileName)));

        QVERIFY(writeBytes(wordFile, input));
        const Run run = runTool(dir + QStringList{"build", wordFile});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains("too few words for a draw") && run.err.contains(named)
                     && run.err.contains("nothing was changed"),
                 qPrintable(run.err));
        for (const WordListFile &list : wordListFiles())
            QCOMPARE(readBytes(m_dir->filePath(list.fileName)), before.value(list.fileName));
        QCOMPARE(runTool(dir + QStringList{"--lang", "fr", "check"}).status, 0);
    }

    // A word file is read up to a bound, in bytes and in lines: a device
    // that never ends or a huge file costs neither unbounded memory nor time.
    void buildBoundsItsInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("complaint");
        // 33554432 is 32 << 20, that is 32 MiB. The file of the next row has 3,000,000 bytes, well
        // below that, so there the bound on lines is what stops the reading.
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "more than 33554432 bytes";
        QTest::newRow("three million lines") << "lines"
                                             << "more than 2000000 lines";
    }

    void buildBoundsItsInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, complaint);
        if (input == "lines") {
            // input changes from the keyword of the row to the path of the file made here, which
            // the error has to contain.
            input = m_dir->filePath("words.txt");
            QVERIFY(writeBytes(input, QByteArray(3'000'000, '\n')));
        }
        // 400 MiB of address space: the tool and its libraries, and the
        // bound's 32 MiB (not under the sanitizers, whose shadow memory
        // needs more than that).
        std::function<void()> limitMemory;
#if !defined(__SANITIZE_ADDRESS__)
        limitMemory = [] {
            const struct rlimit space = {rlim_t(400) << 20, rlim_t(400) << 20};
            ::setrlimit(RLIMIT_AS, &space);
        };
#endif
        const Run run = runTool({"--dir", m_dir->path(), "build", input}, QString(), limitMemory);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(input) && run.err.contains(complaint), qPrintable(run.err));
        // No list may have appeared: the directory holds the test's own word file, or nothing when
        // the input is the device.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files),
                 input.startsWith("/dev") ? QStringList() : QStringList{"words.txt"});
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
        // Records into the French training table, since French is the language when --lang is not
        // given. The output of the run it returns is the place reached in the table.
        auto record = [&](const QString &name, int letters, int points, int words) {
            return runTool(dir
                           + QStringList{"scores", "record", "training", "--name", name,
                                         "--letters", QString::number(letters), "--points",
                                         QString::number(points), "--words",
                                         QString::number(words)});
        };
        // No table has been written yet: show prints nothing for it.
        QCOMPARE(runTool(dir + QStringList{"scores", "show", "training"}).out, QString());
        QCOMPARE(record("Zoé", 5, 120, 3).out, QStringLiteral("1\n"));
        QCOMPARE(record("MARC", 7, 300, 4).out, QStringLiteral("1\n"));
        // LUC ties with ZOÉ at 120 points and goes below the earlier entry. MARC with 300 had
        // already pushed ZOÉ from place 1 to 2, so LUC gets 3.
        QCOMPARE(record("LUC", 6, 120, 2).out, QStringLiteral("3\n"));
        const Run shown = runTool(dir + QStringList{"scores", "show", "training"});
        QCOMPARE(shown.status, 0);
        // The columns are place, letters, name, points and words. Zoé is stored in capitals but
        // keeps its accent, unlike the words of the lists, whose accents are folded away.
        QCOMPARE(shown.out,
                 lines({"1\t7\tMARC\t300\t4", "2\t5\tZOÉ\t120\t3", "3\t6\tLUC\t120\t2"}));
        // A record takes 36 bytes, so three of them give 108 and the file holds nothing else.
        QCOMPARE(QFileInfo(m_dir->filePath("sczormi.fen")).size(), 3 * 36);
        QCOMPARE(QDir(m_dir->path()).entryList({"sczormi.int*"}, QDir::AllEntries), QStringList());
    }

    void scoresGoToTheFileOfModeAndLanguage()
    {
        // The options come in another order than in the tests above, which must make no difference
        // to the record.
        const Run run =
            runTool({"--dir", m_dir->path(), "--lang", "en", "scores", "record", "duel", "--words",
                     "2", "--points", "75", "--letters", "6", "--name", "ann"});
        QCOMPARE(run.status, 0);
        // Duel and English together select sczormi.apa, where French training uses sczormi.fen. No
        // other file may have been created.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"sczormi.apa"});
        QCOMPARE(readScoreFile(m_dir->filePath("sczormi.apa")),
                 (QList<ScoreRecord>{{"ANN", 6, 75, 2}}));
        QCOMPARE(runTool({"--dir", m_dir->path(), "--lang", "en", "scores", "show", "duel"}).out,
                 lines({"1\t6\tANN\t75\t2"}));
        // The French duel table is separate from the English one and still has no entry.
        QCOMPARE(runTool({"--dir", m_dir->path(), "scores", "show", "duel"}).out, QString());
    }

    void scoresFullTableAndDamagedFile()
    {
        const QString path = m_dir->filePath("sczormi.fen");
        QByteArray full;
        // Twenty records fill the table, with points from 200 down to 181.
        for (int i = 0; i < 20; ++i)
            full += encodeScoreRecord({QStringLiteral("P%1").arg(i), 5, 200 - i, 1});
        QVERIFY(writeBytes(path, full));
        const QStringList record{"--dir",  m_dir->path(), "scores",    "record", "training",
                                 "--name", "LOW",         "--letters", "5",      "--points",
                                 "181",    "--words",     "1"};
        // 181 points tie with the last entry and a tie goes below the earlier one, as with LUC in
        // scoresRecordAndShow(), so no place is left. The answer is 0 with status 0, and the file
        // is not changed.
        const Run refused = runTool(record);
        QCOMPARE(refused.status, 0);
        QCOMPARE(refused.out, QStringLiteral("0\n"));
        QCOMPARE(readBytes(path), full);

        // 50 bytes are one record of 36 and 14 bytes of a second, so the file ends in mid-record.
        // record and show both have to refuse it, and the bytes stay as they are, so that the
        // entry still readable is not overwritten.
        QVERIFY(writeBytes(path, full.left(50)));
        const Run damaged = runTool(record);
        QCOMPARE(damaged.status, 2);
        QVERIFY2(damaged.err.contains(path), qPrintable(damaged.err));
        QCOMPARE(runTool({"--dir", m_dir->path(), "scores", "show", "training"}).status, 2);
        QCOMPARE(readBytes(path), full.left(50));
    }

private:
    // Null until init() first runs and replaced before each test, so a test must not keep a path
    // from an earlier one. The last directory is deleted with the test object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The test runs on a QCoreApplication, which is enough for QProcess and needs no display.
QTEST_GUILESS_MAIN(TestDataTool)

#include "tst_datatool.moc"
