/*
 * Connects the training board's controls to a TrainingRun, which decides what happens in play.
 * Keys go from the proposal edit to the run, and the run's signals come back to write the points,
 * words, clock and seconds bar. The constructor only sets the window up; the controls come later,
 * in buildControls, so code that can run earlier has to test controlsBuilt first. The run is held
 * by reference and must outlive the board.
 */
#include "ui/training/tentrainement.h"

#include "play/trainingrun.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/playreport.h"
#include "ui/kit/playsupport.h"
#include "ui/kit/proposaledit.h"

#include <QLabel>
#include <QProgressBar>

namespace uz {

namespace {

constexpr QSize ClientSize(567, 377);
// The help page's topic of the proposal edit.
constexpr int ProposalHelpTopic = 1;

const LetterGrid::Layout TrainingGridLayout{QPoint(256, 87), QPoint(96, 88), 296};

QString wordsCaption(int found, int played)
{
    return QStringLiteral("%1 / %2").arg(found).arg(played);
}

} // namespace

Tentrainement::Tentrainement(TrainingRun &run, QWidget *parent)
    : LetterBoard(ClientSize, TrainingGridLayout, parent)
    , m_run(run)
{
    setObjectName(QStringLiteral("entrainement"));
    setWindowTitle(tr("Entraînement à ULTRAZORMI"));
    // Right of the seventh column, level with the rows.
    setSummarySource(&run, QPoint(436, 87));
    // Between the legend and the bar.
    setHardModeNotePlace(QRect(8, 322, 553, 21), Qt::AlignCenter);
}

// Creates the labels with empty texts, lets retranslateBoard fill the captions, and connects the
// run last, so that its signals find every control in place. The value labels get their text from
// those signals.
void Tentrainement::buildControls()
{
    LetterBoard::buildControls();
    TrainingRun &run = m_run;
    QWidget *client = this->client();
    const QFont font = serifFont(16);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label8 = makeLabel(client, "Label8", QString(), QRect(64, 8, 101, 19), font, boardcolor::maroon,
                       right);
    temps = makeLabel(client, "temps", QString(), QRect(176, 8, 81, 19), font, boardcolor::maroon);
    Label2 = makeLabel(client, "Label2", QString(), QRect(304, 8, 129, 19), font,
                       boardcolor::maroon, right);
    points =
        makeLabel(client, "points", QString(), QRect(448, 8, 49, 19), font, boardcolor::maroon);
    Label1 = makeLabel(client, "Label1", QString(), QRect(32, 48, 127, 19), font,
                       boardcolor::purple, right);

    zone_de_saisie = makeProposalEdit(client, "zone_de_saisie", QRect(168, 48, 89, 27));
    Label1->setBuddy(zone_de_saisie);
    zone_de_saisie->setHelpTopic(ProposalHelpTopic);

    Label58 =
        makeLabel(client, "Label58", QString(), QRect(272, 48, 173, 19), font, boardcolor::maroon);
    nb_mots = makeLabel(client, "nb_mots", QString(), QRect(448, 48, 49, 19), font,
                        boardcolor::maroon, Qt::AlignCenter);
    barre = makeSecondsBar(client, "barre", QRect(8, 344, 553, 25));
    labelValue(Label8, temps);
    labelValue(Label2, points);
    labelValue(Label58, nb_mots);
    addProposalEdit(zone_de_saisie);

    retranslateBoard();

    connect(zone_de_saisie, &ProposalEdit::keyPressed, this,
            &Tentrainement::zone_de_saisieKeyPress);

    follow(run);
    connect(&run, &TrainingRun::editCleared, zone_de_saisie, &QLineEdit::clear);
    // The score reported is the caption as it reads at that moment plus the number: with the
    // French caption and 12 points, "Nombre de points : 12".
    connect(&run, &TrainingRun::pointsChanged, this, [this](int value) {
        points->setText(QString::number(value));
        playReport().setScore(Label2->text().trimmed() + QLatin1Char(' ') + points->text());
    });
    // 3 words found out of 5 played show as "3 / 5".
    connect(&run, &TrainingRun::wordsChanged, this,
            [this](int found, int played) { nb_mots->setText(wordsCaption(found, played)); });
    connect(&run, &TrainingRun::runClockChanged, this,
            [this](int seconds) { temps->setText(minutesSeconds(seconds)); });
    connect(&run, &TrainingRun::proposalSecondsChanged, this,
            [this](int seconds) { showSeconds(barre, seconds); });
}

// Enter hands the run the whole text of the edit; another typed key only tells it that typing goes
// on. The edit is not emptied here: the run asks for that through editCleared.
void Tentrainement::zone_de_saisieKeyPress(int key, const QString &text)
{
    if (!isTypedKey(key, text))
        return;
    if (isEnterKey(key))
        m_run.proposalEntered(zone_de_saisie->text());
    else
        m_run.keyTyped();
}

void Tentrainement::retranslateBoard()
{
    Label8->setText(tr("Temps écoulé :"));
    Label2->setText(tr("Nombre de points :"));
    Label1->setText(tr("Mot proposé :"));
    Label58->setText(tr("Nombre de mots trouvés :"));
    barre->setAccessibleName(tr("Secondes de la proposition"));
}

// The captions have fixed boxes, which a longer translation could overrun, so they are widened
// after the base class has fitted its own texts. The value labels keep their size.
void Tentrainement::fitTexts()
{
    LetterBoard::fitTexts();
    for (QLabel *label : {Label8, Label2, Label1, Label58})
        widenToText(label);
}

// The title belongs to the window itself and is set even before the controls exist. The numbers
// shown are left alone, as they hold no words. textsChanged comes last, once the new texts are all
// in place.
void Tentrainement::retranslateUi()
{
    setWindowTitle(tr("Entraînement à ULTRAZORMI"));
    // A board not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    retranslateBoard();
    letterGrid().retranslateUi();
    retranslateSummary();
    textsChanged();
}

} // namespace uz
