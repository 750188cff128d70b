/*
 * Builds the training board and carries out the display operations that the training run asks for.
 * The constructor places the controls and connects the edit and the two timers to the run's
 * handlers. From then on keys and timeouts drive the run, which calls back here to clear the
 * board, open a row or paint an evaluated one. Starting a run fits the board to the word length
 * before clearing it and opening row 1.
 */
#include "training/tentrainement.h"

#include "shell/fonts.h"
#include "shell/gamecontext.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/playsupport.h"
#include "training/proposaledit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace uz {

namespace {

constexpr QSize ClientSize(567, 377);
// The help page's topic of the proposal edit.
constexpr int ProposalHelpTopic = 1;

const LetterGrid::Layout TrainingGridLayout{QPoint(256, 87), QPoint(96, 88), 296};

} // namespace

Tentrainement::Tentrainement(GameContext &context, Windows &windows, QWidget *parent)
    : LetterBoard(context, windows, ClientSize, TrainingGridLayout, parent)
{
    setObjectName(QStringLiteral("entrainement"));
    setWindowTitle(QStringLiteral("Entraînement à ULTRAZORMI"));
    QWidget *client = this->client();
    const QFont font = serifFont(16);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label8 = makeLabel(client, "Label8", QStringLiteral("Temps écoulé :"), QRect(64, 8, 101, 19),
                       font, boardcolor::maroon, right);
    temps = makeLabel(client, "temps", QString(), QRect(176, 8, 81, 19), font, boardcolor::maroon);
    Label2 = makeLabel(client, "Label2", QStringLiteral("Nombre de points :"),
                       QRect(304, 8, 129, 19), font, boardcolor::maroon, right);
    points = makeLabel(client, "points", QString(), QRect(448, 8, 49, 19), font, boardcolor::maroon);
    Label1 = makeLabel(client, "Label1", QStringLiteral("Mot proposé :"), QRect(32, 48, 127, 19),
                       font, boardcolor::purple, right);

    zone_de_saisie = makeProposalEdit(client, "zone_de_saisie", QRect(168, 48, 89, 27));
    Label1->setBuddy(zone_de_saisie);
    zone_de_saisie->setHelpTopic(ProposalHelpTopic);
    // The main window pointer may be null; the help request is then ignored.
    connect(zone_de_saisie, &ProposalEdit::helpRequested, this, [this](int topic) {
        if (m_windows.ultrazormi)
            m_windows.ultrazormi->showHelpTopic(topic);
    });

    Label58 = makeLabel(client, "Label58", QStringLiteral("Nombre de mots trouvés :"),
                        QRect(272, 48, 173, 19), font, boardcolor::maroon);
    nb_mots = makeLabel(client, "nb_mots", QString(), QRect(448, 48, 49, 19), font,
                        boardcolor::maroon, Qt::AlignCenter);
    // Only the captions are widened; the labels that show values keep the rectangles given above.
    for (QLabel *label : {Label8, Label2, Label1, Label58})
        widenToText(label);
    barre = makeSecondsBar(client, "barre", QRect(8, 344, 553, 25));
    minuterie = makeSecondTimer(this, "minuterie");
    // Created without an interval: setProposalStart arms it anew each time a row's clock starts.
    proposalDeadline = makeDeadlineTimer(this);

    connect(zone_de_saisie, &ProposalEdit::keyPressed, this, &Tentrainement::zone_de_saisieKeyPress);
    connect(minuterie, &QTimer::timeout, this, &Tentrainement::minuterieTimer);
    // This timeout has its own slot because the timer is single shot: if the tick handler could
    // not act on the limit, the slot arms it again for the next minute.
    connect(proposalDeadline, &QTimer::timeout, this, &Tentrainement::proposalDeadlineReached);
}

void Tentrainement::clearTrainingBoard()
{
    // Clears the typed text along with the grid, so a new word starts with an empty edit.
    letterGrid().clear();
    zone_de_saisie->clear();
}

void Tentrainement::showTrainingRow(int row, const ProposalLetters &letters, const ProposalMarks &marks)
{
    // The length comes from the context, not from the letters, so it must still be the one the
    // columns were last fitted to.
    letterGrid().showRow(row, letters, marks, m_context.wordLength);
}

void Tentrainement::openTrainingRow(int row, QChar firstLetter)
{
    letterGrid().openRow(row, firstLetter);
}

// The grid and the edit change together: with a length of 6, six columns are in play and the edit
// takes at most six letters.
void Tentrainement::fitToWordLength(int wordLength)
{
    letterGrid().fitColumns(wordLength);
    zone_de_saisie->setMaxLength(wordLength);
}

// Replaces the texts set in the constructor; nothing here brings the French ones back.
void Tentrainement::applyEnglishTexts()
{
    setWindowTitle(QStringLiteral("Training"));
    Label8->setText(QStringLiteral("Time : "));
    Label2->setText(QStringLiteral("Points : "));
    Label1->setText(QStringLiteral("Word suggested : "));
    Label58->setText(QStringLiteral("Number of words found : "));
    // The widths were fitted to the French captions, so they are worked out again once the new
    // texts are set.
    for (QLabel *label : {Label8, Label2, Label1, Label58})
        widenToText(label);
    letterGrid().applyEnglishTexts();
}

} // namespace uz
