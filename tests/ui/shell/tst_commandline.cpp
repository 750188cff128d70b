// The game program's command line, read before the application exists: the
// toolkit's options in every spelling handed to Qt in the one form it reads,
// --help and --version, the command's start failure, and what is refused.

#include "ui/shell/commandline.h"

#include <QTest>

using namespace uz;
using Request = GameCommandLine::Request;

// Runs argument lists through parseGameCommandLine and compares what comes back. The rows of
// read_data go through read(), which checks the request first, then the text of a refusal or start
// failure, or the arguments meant for Qt when the game is to be played. The second test takes its
// data from the help text itself: it feeds the options listed there back to the parser, so the two
// cannot drift apart unnoticed. The metatype declaration lets a Request be a column of test data.
Q_DECLARE_METATYPE(GameCommandLine::Request)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Request>("request");
        // Left empty for help and version, whose texts read() does not compare.
        QTest::addColumn<QString>("text"); // the refusal, or the start failure
        QTest::addColumn<QString>("toolkit"); // the arguments for Qt, space-separated

        QTest::newRow("nothing") << QStringList{} << Request::Play << QString() << QString();
        // A value joined by an equals sign comes out as an argument of its own: -style=Fusion
        // becomes -style, then Fusion.
        QTest::newRow("options of one dash")
            << QStringList{"-platform", "offscreen", "-reverse", "-style=Fusion"} << Request::Play
            << QString() << "-platform offscreen -reverse -style Fusion";
        QTest::newRow("options of two dashes")
            << QStringList{"--platform=wayland", "--qwindowtitle", "A B", "--widgetcount"}
            << Request::Play << QString() << "-platform wayland -qwindowtitle A B -widgetcount";
        // -stylesheet takes the next argument as its value whatever it looks like, so --help asks
        // for nothing here and the request stays Play.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-stylesheet", "--help"} << Request::Play << QString()
            << "-stylesheet --help";
        QTest::newRow("help after an option")
            << QStringList{"-platform", "xcb", "--help"} << Request::Help << QString() << QString();
        QTest::newRow("short help") << QStringList{"-h"} << Request::Help << QString() << QString();
        // The first argument that settles the request wins: --bogus after --version is not
        // refused, while in the row "fault before help" it comes first and is.
        QTest::newRow("version before a fault")
            << QStringList{"--version", "--bogus"} << Request::Version << QString() << QString();
        QTest::newRow("start failure")
            << QStringList{"--show-start-failure=cannot copy: read-only"}
            << Request::ShowStartFailure << "cannot copy: read-only" << QString();
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << Request::Refused << "unknown option --bogus" << QString();
        // The message names the option without its value, cut at the equals sign.
        QTest::newRow("unknown option with a value")
            << QStringList{"-x=1"} << Request::Refused << "unknown option -x" << QString();
        QTest::newRow("fault before help") << QStringList{"--bogus", "--help"} << Request::Refused
                                           << "unknown option --bogus" << QString();
        // --platform stands last, so nothing is left to be its value; the message keeps the two
        // dashes as typed.
        QTest::newRow("missing value") << QStringList{"-reverse", "--platform"} << Request::Refused
                                       << "option --platform needs a value" << QString();
        QTest::newRow("value of a flag") << QStringList{"-reverse=1"} << Request::Refused
                                         << "option -reverse takes no value" << QString();
        QTest::newRow("a file") << QStringList{"words.txt"} << Request::Refused
                                << "unexpected argument 'words.txt': the game takes no file"
                                << QString();
        // After the lone -- even the name of a known option counts as a file.
        QTest::newRow("a file after the options' end")
            << QStringList{"--", "-platform"} << Request::Refused
            << "unexpected argument '-platform': the game takes no file" << QString();
        QTest::newRow("a lone dash")
            << QStringList{"-"} << Request::Refused
            << "unexpected argument '-': the game takes no file" << QString();
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Request, request);
        QFETCH(QString, text);
        QFETCH(QString, toolkit);
        const GameCommandLine line = parseGameCommandLine(arguments);
        QCOMPARE(line.request, request);
        if (request == Request::Refused || request == Request::ShowStartFailure)
            QCOMPARE(line.text, text);
        if (request != Request::Play)
            return;
        // The parser hands over bytes in the local 8-bit encoding, as argv would hold them; they
        // are decoded before the comparison.
        QStringList handed;
        for (const QByteArray &argument : line.toolkitArguments)
            handed << QString::fromLocal8Bit(argument);
        QCOMPARE(handed.join(u' '), toolkit);
    }

    // The help lists every toolkit option that is taken, and no other; the
    // version gives the copyright and the licence.
    void helpAndVersion()
    {
        const GameCommandLine help = parseGameCommandLine({QStringLiteral("--help")});
        QVERIFY(help.text.startsWith(QStringLiteral("usage: ultrazormi [OPTION]...\n")));
        const QStringList lines = help.text.split(u'\n');
        // The heading takes two lines and this finds the first, so the options begin at first + 2
        // and run to the next blank line.
        const qsizetype first = lines.indexOf(QStringLiteral(
            "The options of the Qt toolkit, with one dash or two, the value after a"));
        QVERIFY(first > 0);
        int listed = 0;
        for (qsizetype i = first + 2; i < lines.size() && !lines[i].isEmpty(); ++i, ++listed) {
            // A second word without lower-case letters is the placeholder of a value. Such an
            // option gets a value here, since it would be refused without one.
            const QStringList words = lines[i].split(u' ', Qt::SkipEmptyParts);
            QStringList arguments{words[0]};
            if (words.size() > 1 && words[1].toUpper() == words[1])
                arguments << QStringLiteral("value");
            QCOMPARE(parseGameCommandLine(arguments).request, Request::Play);
        }
        // The count fails when the loop stops early or finds no line; an option added to the help
        // changes it.
        QCOMPARE(listed, 14);
        const QString version = parseGameCommandLine({QStringLiteral("--version")}).text;
        QVERIFY2(version.startsWith(QStringLiteral("ultrazormi ")) && version.contains(u'\n')
                     && version.contains(QStringLiteral("\nCopyright (C) "))
                     && version.contains(QStringLiteral("GNU GPL version 3 or later")),
                 qPrintable(version));
    }
};

// A QCoreApplication is enough, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)

#include "tst_commandline.moc"
