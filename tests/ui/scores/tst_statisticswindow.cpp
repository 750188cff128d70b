// The statistics window as a player uses it: the keys (Enter in the player
// list chooses, Enter elsewhere and Esc close, Tab leaves the table), the
// note that tells why nothing is shown, and the bars of the words found at
// each proposal and lost, their counts for a reader and their pixels at the
// device pixel ratios 1 and 2; the hard runs counted apart, in both
// languages.

#include "core/scores/statistics.h"
#include "play/gamecontext.h"
#include "support/playfixture.h"
#include "ui/kit/boardwidgets.h"
#include "ui/scores/statisticschart.h"
#include "ui/scores/statisticswindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/shellcontroller.h"
#include "ui/shell/titlewindow.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace uz;

namespace {

PlayerStatistics entry(const QString &name, GameMode mode, std::array<std::int64_t, 6> rows,
                       std::int64_t lost, Language language = Language::French)
{
    PlayerStatistics e;
    e.name = name;
    e.mode = mode;
    e.language = language;
    e.played = 1;
    e.foundOnRow = rows;
    for (const std::int64_t count : rows)
        e.wordsFound += count;
    e.wordsPlayed = e.wordsFound + lost;
    return e;
}

} // namespace

class TestStatisticsWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void tabLeavesTheTable();
    void emptyWindowSaysWhy_data();
    void emptyWindowSaysWhy();
    void barsFollowThePlayer();
    void barsCrispAtEachScale_data();
    void barsCrispAtEachScale();
    void hardRunsCountedApart_data();
    void hardRunsCountedApart();

private:
    MainWindow &main() { return *m_play->shell.windows().mainWindow; }
    // The file holds ANNE (training, one run of it hard, and duel) and BRUNO
    // (training), in the language played, then the window is opened from the
    // SCORES menu with the option on.
    StatisticsWindow *open(bool withFile = true, bool option = true);

    test::PlayFixture *m_play = nullptr;
};

void TestStatisticsWindow::init()
{
    m_play = new test::PlayFixture;
    QVERIFY(m_play->start());
}

void TestStatisticsWindow::cleanup()
{
    delete m_play;
}

StatisticsWindow *TestStatisticsWindow::open(bool withFile, bool option)
{
    if (withFile) {
        QFile file(statisticsFilePath(m_play->shell.directory()));
        if (!file.open(QIODevice::WriteOnly))
            return nullptr;
        const Language language = m_play->shell.game().context().language();
        PlayerStatistics hard =
            entry(QStringLiteral("ANNE"), GameMode::Training, {1, 4, 2, 0, 0, 0}, 3, language);
        hard.hardPlayed = 1;
        hard.hardWordsPlayed = 4;
        hard.hardWordsFound = 3;
        file.write(encodeStatistics(
            {hard, entry(QStringLiteral("ANNE"), GameMode::Duel, {0, 0, 0, 0, 0, 0}, 10, language),
             entry(QStringLiteral("BRUNO"), GameMode::Training, {0, 0, 0, 0, 0, 1}, 0, language)}));
    }
    if (option)
        main().keepStatisticsAction->trigger();
    main().statisticsAction->trigger();
    StatisticsWindow *window = m_play->shell.game().controller().statisticsWindow();
    if (window) {
        main().activateWindow();
        if (!QTest::qWaitForWindowActive(&main()))
            return nullptr;
    }
    return window;
}

void TestStatisticsWindow::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("player");
    QTest::newRow("Enter in the closed list chooses")
        << "list" << int(Qt::Key_Return) << false << "BRUNO";
    QTest::newRow("keypad Enter in the closed list")
        << "list" << int(Qt::Key_Enter) << false << "BRUNO";
    QTest::newRow("Enter in the open list chooses")
        << "popup" << int(Qt::Key_Return) << false << "BRUNO";
    QTest::newRow("Esc in the open list closes the list only")
        << "popup" << int(Qt::Key_Escape) << false << "ANNE";
    QTest::newRow("Esc in the list closes") << "list" << int(Qt::Key_Escape) << true << "BRUNO";
    QTest::newRow("Enter on OK closes") << "ok" << int(Qt::Key_Return) << true << "ANNE";
    QTest::newRow("Enter in the table closes") << "table" << int(Qt::Key_Return) << true << "ANNE";
    QTest::newRow("Esc in the table closes") << "table" << int(Qt::Key_Escape) << true << "ANNE";
}

void TestStatisticsWindow::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(QString, player);
    StatisticsWindow *window = open();
    QVERIFY(window);
    QVERIFY(m_play->onlyChildInFront(window));
    QTRY_VERIFY(window->okButton->hasFocus());
    QCOMPARE(window->playerList->currentText(), QStringLiteral("ANNE"));
    QWidget *target = window->okButton;
    if (focus == QLatin1String("list") || focus == QLatin1String("popup")) {
        window->playerList->setFocus();
        QTRY_VERIFY(window->playerList->hasFocus());
        if (focus == QLatin1String("popup")) {
            window->playerList->showPopup();
            QTRY_VERIFY(window->playerList->view()->isVisible());
            target = window->playerList->view();
            QTest::keyClick(target, Qt::Key_Down);
        } else {
            QTest::keyClick(window->playerList, Qt::Key_Down);
            target = window->playerList;
        }
    } else if (focus == QLatin1String("table")) {
        window->grid->setFocus();
        QTRY_VERIFY(window->grid->hasFocus());
        target = window->grid;
    }
    QTest::keyClick(target, Qt::Key(key));
    if (closes) {
        QTRY_VERIFY(m_play->onlyChildInFront(m_play->shell.windows().titleWindow));
    } else {
        QTest::qWait(300); // longer than the OK button's animated click
        QTRY_VERIFY(!window->playerList->view()->isVisible());
        QVERIFY(m_play->onlyChildInFront(window));
    }
    QCOMPARE(window->playerList->currentText(), player);
    if (!closes)
        QCOMPARE(window->cellText(0, 0), QStringLiteral("1"));
}

void TestStatisticsWindow::tabLeavesTheTable()
{
    StatisticsWindow *window = open();
    QVERIFY(window);
    window->grid->setFocus();
    QTRY_VERIFY(window->grid->hasFocus());
    // The table, then the picture button (the bars are hidden), then OK.
    QTest::keyClick(window->grid, Qt::Key_Tab);
    QTRY_VERIFY(window->pictureButton->hasFocus());
    QTest::keyClick(window->pictureButton, Qt::Key_Tab);
    QTRY_VERIFY(window->okButton->hasFocus());
    // With the bars shown, Tab goes through each chart.
    window->pictureButton->setChecked(true);
    window->playerList->setFocus();
    QTRY_VERIFY(window->playerList->hasFocus());
    QTest::keyClick(window->playerList, Qt::Key_Tab);
    QTRY_VERIFY(window->trainingChart->hasFocus());
    QTest::keyClick(window->trainingChart, Qt::Key_Tab);
    QTRY_VERIFY(window->duelChart->hasFocus());
    QTest::keyClick(window->duelChart, Qt::Key_Tab);
    QTRY_VERIFY(window->pictureButton->hasFocus());
}

void TestStatisticsWindow::emptyWindowSaysWhy_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("option off") << false << QByteArray()
                                << "« Tenir les statistiques » du menu OPTIONS";
    QTest::newRow("option on, nothing played") << true << QByteArray() << "jusqu'au bout";
    QTest::newRow("another language only")
        << true
        << QByteArray(
               "ULTRAZORMI statistics 1\nT\tE\tKIM\t1\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n")
        << "dans cette langue";
    QTest::newRow("damaged file") << true << QByteArray("ULTRAZORMI statistics 1\nT\tX\n")
                                  << "n'a pas pu être lu";
}

void TestStatisticsWindow::emptyWindowSaysWhy()
{
    QFETCH(bool, option);
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    if (!file.isEmpty()) {
        QFile written(statisticsFilePath(m_play->shell.directory()));
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
    }
    StatisticsWindow *window = open(false, option);
    QVERIFY(window);
    QCOMPARE(window->playerList->count(), 0);
    QVERIFY(window->emptyNote->isVisible());
    QVERIFY2(window->emptyNote->text().contains(says), qPrintable(window->emptyNote->text()));
    QVERIFY(!window->grid->isVisible());
    QVERIFY(!window->pictureButton->isEnabled());
    // A reader hears it with the window's name, as the focus comes in.
    QAccessibleInterface *form = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(form->role(), QAccessible::Window);
    QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Statistiques"));
    QVERIFY(window->isAncestorOf(window->emptyNote));
}

void TestStatisticsWindow::barsFollowThePlayer()
{
    StatisticsWindow *window = open();
    QVERIFY(window);
    QVERIFY(!window->emptyNote->isVisible());
    QVERIFY(window->grid->isVisible());
    QVERIFY(!window->trainingChart->isVisible());
    window->pictureButton->click();
    QVERIFY(window->trainingChart->isVisible() && window->duelChart->isVisible());
    QVERIFY(!window->grid->isVisible());
    QCOMPARE(window->trainingChart->counts(), (StatisticsChart::Counts{1, 4, 2, 0, 0, 0, 3}));
    QCOMPARE(
        window->trainingChart->accessibleName(),
        QStringLiteral("Entraînement : trouvés en 1re proposition 1, en 2e 4, en 3e 2, en 4e 0, "
                       "en 5e 0, en 6e 0 ; perdus 3"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->trainingChart)->role(),
             QAccessible::Chart);
    QCOMPARE(window->duelChart->counts(), (StatisticsChart::Counts{0, 0, 0, 0, 0, 0, 10}));
    window->playerList->setCurrentIndex(1);
    QCOMPARE(window->trainingChart->counts(), (StatisticsChart::Counts{0, 0, 0, 0, 0, 1, 0}));
    QVERIFY(!window->duelChart->hasWords());
    QCOMPARE(window->duelChart->accessibleName(), QStringLiteral("Partie : aucun mot joué"));
    // The choice of the bars stays while the window is open again.
    window->okClicked();
    main().statisticsAction->trigger();
    QVERIFY(window->trainingChart->isVisible());
}

void TestStatisticsWindow::barsCrispAtEachScale_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TestStatisticsWindow::barsCrispAtEachScale()
{
    QFETCH(qreal, ratio);
    StatisticsChart chart;
    chart.resize(250, 218);
    chart.setTitle(QStringLiteral("Entraînement"));
    const PlayerStatistics counts =
        entry(QStringLiteral("ANNE"), GameMode::Training, {1, 4, 2, 0, 0, 0}, 2);
    chart.setEntry(&counts);
    QImage image(chart.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    chart.render(&image);

    // The longest run of each bar colour on every line of image pixels.
    QList<int> redRuns;
    int lostRun = 0;
    int blended = 0;
    for (int y = 0; y < image.height(); ++y) {
        int red = 0;
        int navy = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel == boardcolor::red;
            navy += pixel == boardcolor::navy;
            // A pixel just after a bar's red that is neither red nor the
            // white background would be a blurred edge.
            if (x > 0 && image.pixelColor(x - 1, y) == boardcolor::red && pixel != boardcolor::red
                && pixel != boardcolor::white)
                ++blended;
        }
        if (red > 0 && !redRuns.contains(red))
            redRuns << red;
        // The title's navy letters are shorter than the bar of the words lost.
        lostRun = std::max(lostRun, navy);
    }
    QCOMPARE(blended, 0);
    // Bars of 1, 2 and 4 words, and 2 lost, in proportion, at the ratio's
    // pixels: the longest spans most of its room.
    std::sort(redRuns.begin(), redRuns.end());
    QCOMPARE(redRuns.size(), 3);
    const int longest = redRuns.at(2);
    QVERIFY2(longest >= int(120 * ratio), qPrintable(QString::number(longest)));
    QVERIFY(qAbs(redRuns.at(0) * 4 - longest) <= 4 * ratio);
    QVERIFY(qAbs(redRuns.at(1) * 2 - longest) <= 2 * ratio);
    QVERIFY(qAbs(lostRun * 2 - longest) <= 2 * ratio);
}

// The hard runs' rows are always there, for every player and mode: the runs
// played hard, then their words found and played; a reader hears each cell
// with its row and column, in the language played.
void TestStatisticsWindow::hardRunsCountedApart_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("player");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("runs");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("spokenRuns");
    QTest::addColumn<QString>("spokenWords");
    QTest::newRow("hard runs") << false << "ANNE" << 0 << "1"
                               << "3 / 4 (75 %)"
                               << "Dont en mode difficile, Entraînement : 1"
                               << "Trouvés / joués en difficile, Entraînement : 3 / 4 (75 %)";
    QTest::newRow("duels, none hard") << false << "ANNE" << 1 << "0"
                                      << "-"
                                      << "Dont en mode difficile, Partie : 0"
                                      << "Trouvés / joués en difficile, Partie : -";
    QTest::newRow("no duel at all") << false << "BRUNO" << 1 << "0"
                                    << "-"
                                    << "Dont en mode difficile, Partie : 0"
                                    << "Trouvés / joués en difficile, Partie : -";
    QTest::newRow("hard runs in English") << true << "ANNE" << 0 << "1"
                                          << "3 / 4 (75 %)"
                                          << "Of which in hard mode, Training : 1"
                                          << "Found / played in hard mode, Training : 3 / 4 (75 %)";
}

void TestStatisticsWindow::hardRunsCountedApart()
{
    QFETCH(bool, english);
    QFETCH(QString, player);
    QFETCH(int, column);
    QFETCH(QString, runs);
    QFETCH(QString, words);
    QFETCH(QString, spokenRuns);
    QFETCH(QString, spokenWords);
    if (english) {
        delete m_play;
        m_play = new test::PlayFixture;
        QVERIFY(m_play->start(true));
    }
    StatisticsWindow *window = open();
    QVERIFY(window);
    window->playerList->setCurrentIndex(window->playerList->findText(player));
    QCOMPARE(window->playerList->currentText(), player);
    QCOMPARE(window->cellText(StatisticsWindow::HardPlayedRow, column), runs);
    QCOMPARE(window->cellText(StatisticsWindow::HardWordsRow, column), words);
    const auto spoken = [&](int row) {
        return window->grid->item(row, column)->data(Qt::AccessibleTextRole).toString();
    };
    QCOMPARE(spoken(StatisticsWindow::HardPlayedRow), spokenRuns);
    QCOMPARE(spoken(StatisticsWindow::HardWordsRow), spokenWords);
    // Every row is seen whole, none cut off by the table's frame.
    const QRect shown = window->grid->viewport()->rect();
    QVERIFY(shown.contains(
        window->grid->visualItemRect(window->grid->item(StatisticsWindow::HardWordsRow, column))));
    // The buttons under the table stand whole inside the main window.
    for (const QWidget *button : {window->pictureButton, window->okButton}) {
        const QRect placed(button->mapTo(&main(), QPoint()), button->size());
        QVERIFY2(main().rect().contains(placed), qPrintable(button->objectName()));
    }
}

int main(int argc, char **argv)
{
    // The options are kept under XDG_CONFIG_HOME: a directory of the test's
    // own, never the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestStatisticsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_statisticswindow.moc"
