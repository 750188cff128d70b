/*
 * Loads the statistics file into m_entries each time the window is maximised and shows one
 * player's training and duel figures, as a table or as bars. The path is formMaximized, then fill,
 * which rebuilds the player list, then showPlayer, which writes the figures, and last showView,
 * which picks what is visible. A new choice in the list runs showPlayer alone, and the picture
 * button runs showView alone. This works because showPlayer fills the table and both charts
 * whichever of them is hidden.
 */
#include "ui/scores/statisticswindow.h"

#include "core/common/fileerror.h"
#include "play/gamecontext.h"
#include "play/messages.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/clientarea.h"
#include "ui/kit/fonts.h"
#include "ui/kit/picturepixels.h"
#include "ui/scores/statisticschart.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace uz {

namespace {

// The title, the player, the table of thirteen rows and the buttons within
// the main window's client area.
constexpr QSize ClientSize(556, 386);
// Serves the header as well as the rows: 13 rows and the header take 14 * 18 = 252 pixels, so the
// table needs no scroll bar.
constexpr int RowHeight = 18;

// Adding half of whole before the integer division rounds to the nearest percent: 2 of 3 gives
// (200 + 1) / 3 = 67, where plain division would give 66. A whole of zero gives 0 % instead of a
// division by zero.
QString ratio(std::int64_t part, std::int64_t whole)
{
    const int percent = whole > 0 ? int((part * 100 + whole / 2) / whole) : 0;
    return QStringLiteral("%1 / %2 (%3 %)").arg(part).arg(whole).arg(percent);
}

} // namespace

StatisticsWindow::StatisticsWindow(const GameContext &context, QWidget *parent)
    : ChildForm(parent)
    , m_context(context)
    , m_area(new ClientArea(ClientSize, this))
{
    setObjectName(QStringLiteral("statisticsWindow"));
    setWindowTitle(tr("Statistiques"));
    // What a reader says of the window as the focus comes into it: a window
    // named by its title, like every child window, then its caption.
    setAccessibleName(windowTitle());
    setFont(systemFont());
    setWidget(m_area);
    QWidget *client = m_area->client();

    title = makeLabel(client, "title", tr("Les statistiques des joueurs"), QRect(102, 10, 351, 25),
                      serifFont(16), boardcolor::white, Qt::AlignCenter);
    setBackgroundColor(title, boardcolor::blue);

    playerCaption = makeLabel(client, "playerCaption", tr("&Joueur :"), QRect(24, 48, 100, 22),
                              systemFont(), boardcolor::black, Qt::AlignRight | Qt::AlignVCenter);
    playerList = new QComboBox(client);
    playerList->setObjectName(QStringLiteral("playerList"));
    playerList->setGeometry(QRect(132, 46, 240, 26));
    playerList->setAccessibleName(tr("Joueur"));
    // The buddy makes the caption's mnemonic, Alt+J in the French text, move the focus to the
    // list.
    playerCaption->setBuddy(playerList);
    connect(playerList, &QComboBox::currentIndexChanged, this, &StatisticsWindow::showPlayer);

    grid = new QTableWidget(Rows, 2, client);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(QRect(24, 82, 508, RowHeight * (Rows + 1) + 2 * grid->frameWidth()));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(false);
    // Tab leaves the table for the next control; the arrows move in it.
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->setFixedHeight(RowHeight);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Left alone, the header's minimum comes from the style or the font and may exceed RowHeight;
    // the rows would then outgrow the height computed above.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->setHorizontalHeaderLabels({tr("Entraînement"), tr("Partie")});
    grid->setVerticalHeaderLabels(
        {tr("Entraînements ou parties"), tr("Mots trouvés / joués"),
         tr("Trouvés en 1re proposition"), tr("Trouvés en 2e proposition"),
         tr("Trouvés en 3e proposition"), tr("Trouvés en 4e proposition"),
         tr("Trouvés en 5e proposition"), tr("Trouvés en 6e proposition"), tr("Points en moyenne"),
         tr("Meilleur résultat"), tr("Victoires / défaites / nuls"), tr("Dont en mode difficile"),
         tr("Trouvés / joués en difficile")});
    // Every cell gets its item here, once: showPlayer and cellText use grid->item() without a null
    // test. With only ItemIsEnabled set, a cell can be neither selected nor edited.
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            auto *item = new QTableWidgetItem(QString());
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row, column, item);
        }
    }

    // The charts and the note reuse the table's rectangle, so that showView can swap them without
    // moving anything.
    const QRect tableRect = grid->geometry();
    const int buttonTop = tableRect.bottom() + 9;
    // Two charts with a gap of 8 pixels: (508 - 8) / 2 = 250 each. The left one starts at x = 24
    // and the right one at 282; the + 1 below is there because QRect::right() is left + width - 1.
    const int chartWidth = (tableRect.width() - 8) / 2;
    trainingChart = new StatisticsChart(client);
    trainingChart->setObjectName(QStringLiteral("trainingChart"));
    trainingChart->setGeometry(QRect(tableRect.topLeft(), QSize(chartWidth, tableRect.height())));
    trainingChart->setTitle(grid->horizontalHeaderItem(0)->text());
    duelChart = new StatisticsChart(client);
    duelChart->setObjectName(QStringLiteral("duelChart"));
    duelChart->setGeometry(QRect(QPoint(tableRect.right() + 1 - chartWidth, tableRect.top()),
                                 QSize(chartWidth, tableRect.height())));
    duelChart->setTitle(grid->horizontalHeaderItem(1)->text());

    emptyNote = makeLabel(client, "emptyNote", QString(), tableRect, systemFont(),
                          boardcolor::black, Qt::AlignCenter);
    emptyNote->setWordWrap(true);
    emptyNote->setMargin(24);

    pictureButton = new QPushButton(tr("&Répartition"), client);
    pictureButton->setObjectName(QStringLiteral("pictureButton"));
    pictureButton->setGeometry(QRect(24, buttonTop, 120, 33));
    pictureButton->setCheckable(true);
    pictureButton->setAccessibleDescription(
        tr("Les mots trouvés à chaque proposition et les mots perdus, en barres"));
    // showView drops the signal's bool and asks the button itself, so that the constructor and
    // fill can call it too.
    connect(pictureButton, &QPushButton::toggled, this, &StatisticsWindow::showView);

    okButton = new QPushButton(standardIconOnDemand(QStyle::SP_DialogOkButton),
                               QStringLiteral("OK"), client);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(QRect(233, buttonTop, 89, 33));
    connect(okButton, &QPushButton::clicked, this, &StatisticsWindow::okClicked);
    // Each call places its second widget just after its first, so the chain has to be built from
    // front to back. Hidden widgets are skipped by Tab, which lets the table and the charts share
    // one chain.
    setTabOrder(playerList, grid);
    setTabOrder(grid, trainingChart);
    setTabOrder(trainingChart, duelChart);
    setTabOrder(duelChart, pictureButton);
    setTabOrder(pictureButton, okButton);
    // The list is still empty here, so this hides the table and the charts and disables the
    // picture button until fill has found a player.
    showView();
}

void StatisticsWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The player list passes Enter on: there it has chosen the player
        // shown, and the window stays.
        if (playerList->hasFocus())
            break;
        [[fallthrough]];
    case Qt::Key_Escape:
        // The button is seen going down, and its clicked signal then runs okClicked, so keys and
        // mouse close the window by the same path.
        okButton->animateClick();
        break;
    default:
        ChildForm::keyPressEvent(event);
        return;
    }
    // Both breaks end here, including Enter in the player list: accepting the key keeps it from
    // travelling on to the parent widget.
    event->accept();
}

void StatisticsWindow::showView()
{
    const bool players = playerList->count() > 0;
    // The button stays checked when no player is left, so the bars come back by themselves once a
    // later fill finds one.
    const bool picture = players && pictureButton->isChecked();
    grid->setVisible(players && !picture);
    trainingChart->setVisible(picture);
    duelChart->setVisible(picture);
    pictureButton->setEnabled(players);
    // A reader speaks it with the window's title, as the focus comes in.
    emptyNote->setVisible(!players);
}

void StatisticsWindow::formMaximized()
{
    fill();
    // With the focus on OK rather than on the player list, Enter closes the window straight away.
    okButton->setFocus();
}

void StatisticsWindow::fill()
{
    // Cleared before the read, because a throw skips the assignment below and would leave the
    // entries of the last fill on show.
    m_entries.clear();
    bool unreadable = false;
    try {
        m_entries = readStatisticsFile(statisticsFilePath(m_context.gameDirectory));
    } catch (const FileError &error) {
        unreadable = true;
        m_context.messages.showError(error);
    }
    const Language language = m_context.language();
    QStringList names;
    // Training and duel are separate entries under the same name, so a player of both would be
    // listed twice without the contains test.
    for (const PlayerStatistics &entry : std::as_const(m_entries)) {
        if (entry.language == language && !names.contains(entry.name))
            names << entry.name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    // Has to be read before the list is cleared. The preferred name wins whenever it is listed;
    // otherwise the player shown so far is kept.
    const QString current = names.contains(m_preferred) ? m_preferred : playerList->currentText();
    {
        // Clearing and refilling would emit currentIndexChanged and run showPlayer on a half-built
        // list; the single call further down replaces those.
        const QSignalBlocker blocker(playerList);
        playerList->clear();
        playerList->addItems(names);
        // indexOf gives -1 for a name no longer listed, and max(-1, 0) then picks the first
        // player. An empty list keeps -1, no selection.
        playerList->setCurrentIndex(
            std::max<int>(int(names.indexOf(current)), names.isEmpty() ? -1 : 0));
    }
    // The order of the tests matters: a read failure also leaves the names empty, so it must be
    // told before the option and the general case.
    if (!names.isEmpty())
        emptyNote->clear();
    else if (unreadable)
        emptyNote->setText(tr("Aucune statistique : le fichier des statistiques n'a pas pu être "
                              "lu (voir le message)."));
    else if (!m_context.options.statistics)
        emptyNote->setText(tr("Aucune statistique : elles ne sont tenues que lorsque l'option "
                              "« Tenir les statistiques » du menu OPTIONS est cochée."));
    else
        emptyNote->setText(tr("Aucun joueur n'a encore de statistiques dans cette langue : chaque "
                              "entraînement ou partie joué jusqu'au bout y sera compté."));
    // Called even if the index is the same as before, since the figures behind it may have changed
    // in the file.
    showPlayer(playerList->currentIndex());
    showView();
}

void StatisticsWindow::showPlayer(int index)
{
    const QString name = index >= 0 ? playerList->itemText(index) : QString();
    grid->setAccessibleName(name.isEmpty() ? tr("Statistiques : aucun joueur")
                                           : tr("Statistiques de %1").arg(name));
    for (int column = 0; column < 2; ++column) {
        const GameMode mode = column == 0 ? GameMode::Training : GameMode::Duel;
        const auto found =
            std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const PlayerStatistics &e) {
                return e.name == name && e.mode == mode && e.language == m_context.language();
            });
        (column == 0 ? trainingChart : duelChart)
            ->setEntry(found == m_entries.cend() ? nullptr : &*found);
        // Must end up with exactly Rows texts in the order of the vertical header: 2 + 6 + 3 + 2 =
        // 13. A row added to one needs its place in the other.
        QStringList texts;
        if (found == m_entries.cend()) {
            // Without an entry the two counts of runs read 0, and the values that would derive
            // from them a dash.
            texts = QStringList(Rows, QStringLiteral("-"));
            texts[0] = QStringLiteral("0");
            texts[HardPlayedRow] = QStringLiteral("0");
        } else {
            const PlayerStatistics &entry = *found;
            texts << QString::number(entry.played) << ratio(entry.wordsFound, entry.wordsPlayed);
            // The share is of the words found, not of those played: 3 of 10 found words reads "3 /
            // 10 (30 %)", even if 20 were played.
            for (std::int64_t count : entry.foundOnRow)
                texts << ratio(count, entry.wordsFound);
            texts << QString::number(entry.averagePoints(), 'f', 1);
            texts << QString::number(entry.bestPoints);
            texts << (mode == GameMode::Duel ? QStringLiteral("%1 / %2 / %3")
                                                   .arg(entry.wins)
                                                   .arg(entry.losses)
                                                   .arg(entry.draws)
                                             : QStringLiteral("-"));
            // The hard runs always have their rows, so that every count
            // stands in the same place for every player; 0 tells that none
            // of this player's runs was hard.
            texts << QString::number(entry.hardPlayed);
            texts << (entry.hardPlayed > 0 ? ratio(entry.hardWordsFound, entry.hardWordsPlayed)
                                           : QStringLiteral("-"));
        }
        for (int row = 0; row < Rows; ++row) {
            QTableWidgetItem *item = grid->item(row, column);
            item->setText(texts.at(row));
            // What a screen reader says of the cell: the row, the column and
            // the value.
            item->setData(Qt::AccessibleTextRole,
                          grid->verticalHeaderItem(row)->text() + QStringLiteral(", ")
                              + grid->horizontalHeaderItem(column)->text() + QStringLiteral(" : ")
                              + texts.at(row));
        }
    }
}

// Reads back what showPlayer last wrote, also while the bars hide the table. Row and column must
// lie within the grid, as item() returns null outside it.
QString StatisticsWindow::cellText(int row, int column) const
{
    return grid->item(row, column)->text();
}

void StatisticsWindow::okClicked()
{
    // Comes before the signal, so that whoever receives closed() finds this window already set
    // aside.
    setAside();
    emit closed();
}

} // namespace uz
