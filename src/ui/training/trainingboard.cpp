/*
 * Builds the controls of the training board and ties them to a TrainingRun that it doesn't own.
 * Control goes out by one path: a key in the edit reaches proposalKeyPress(), which tells the run
 * either that a proposal is complete or just that a key was typed. Data comes back by signals,
 * which fill the value labels, the bar and the play report. The fixed texts are set in one place,
 * used both when the controls are made and when the language changes.
 */
#include "ui/training/trainingboard.h"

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

// Only marked here for the translation tools, which can't find the text in tr(PointsCaption). The
// translation itself is looked up at each use, so the caption and the play report both follow the
// language installed at that moment.
const char *const PointsCaption = QT_TRANSLATE_NOOP("uz::TrainingBoard", "Nombre de points :");

QString wordsText(int found, int played)
{
    return QStringLiteral("%1 / %2").arg(found).arg(played);
}

} // namespace

// Makes no control: the member pointers stay null until buildControls() runs. The run is kept by
// reference, so it must outlive the board.
TrainingBoard::TrainingBoard(TrainingRun &run, QWidget *parent)
    : LetterBoard(ClientSize, TrainingGridLayout, parent)
    , m_run(run)
{
    setObjectName(QStringLiteral("trainingBoard"));
    setWindowTitle(tr("Entraînement à ULTRAZORMI"));
    // Right of the seventh column, level with the rows.
    setSummarySource(&run, QPoint(436, 87));
    // Between the legend and the bar.
    setHardModeNotePlace(QRect(8, 322, 553, 21), Qt::AlignCenter);
}

void TrainingBoard::buildControls()
{
    LetterBoard::buildControls();
    TrainingRun &run = m_run;
    QWidget *client = this->client();
    const QFont font = serifFont(16);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    timeCaption = makeLabel(client, "timeCaption", QString(), QRect(64, 8, 101, 19), font,
                            boardcolor::maroon, right);
    timeValue =
        makeLabel(client, "timeValue", QString(), QRect(176, 8, 81, 19), font, boardcolor::maroon);
    pointsCaption = makeLabel(client, "pointsCaption", QString(), QRect(304, 8, 129, 19), font,
                              boardcolor::maroon, right);
    pointsValue = makeLabel(client, "pointsValue", QString(), QRect(448, 8, 49, 19), font,
                            boardcolor::maroon);
    wordCaption = makeLabel(client, "wordCaption", QString(), QRect(32, 48, 127, 19), font,
                            boardcolor::purple, right);

    proposalEdit = makeProposalEdit(client, "proposalEdit", QRect(168, 48, 89, 27));
    // The buddy ties the caption to the edit, which lets assistive tools name the field by it.
    wordCaption->setBuddy(proposalEdit);
    proposalEdit->setHelpTopic(ProposalHelpTopic);

    wordsCaption = makeLabel(client, "wordsCaption", QString(), QRect(272, 48, 173, 19), font,
                             boardcolor::maroon);
    wordsValue = makeLabel(client, "wordsValue", QString(), QRect(448, 48, 49, 19), font,
                           boardcolor::maroon, Qt::AlignCenter);
    timeBar = makeSecondsBar(client, "timeBar", QRect(8, 344, 553, 25));
    labelValue(timeCaption, timeValue);
    labelValue(pointsCaption, pointsValue);
    labelValue(wordsCaption, wordsValue);
    addProposalEdit(proposalEdit);

    // Comes after the captions and the bar are made, because it uses their pointers without a null
    // check.
    retranslateBoard();

    connect(proposalEdit, &ProposalEdit::keyPressed, this, &TrainingBoard::proposalKeyPress);

    follow(run);
    connect(&run, &TrainingRun::editCleared, proposalEdit, &QLineEdit::clear);
    connect(&run, &TrainingRun::pointsChanged, this, [this](int value) {
        const QString points = QString::number(value);
        pointsValue->setText(points);
        // The caption is translated again at each change and trimmed, so that exactly one space
        // stands before the number: 12 points are reported as "Nombre de points : 12".
        playReport().setScore(tr(PointsCaption).trimmed() + QLatin1Char(' ') + points);
    });
    connect(&run, &TrainingRun::wordsChanged, this,
            [this](int found, int played) { wordsValue->setText(wordsText(found, played)); });
    connect(&run, &TrainingRun::runClockChanged, this,
            [this](int seconds) { timeValue->setText(minutesSeconds(seconds)); });
    connect(&run, &TrainingRun::proposalSecondsChanged, this,
            [this](int seconds) { showSeconds(timeBar, seconds); });
}

// Runs before the edit takes the key in, so for an ordinary key the edit's text doesn't hold the
// new character yet; that is why keyTyped() passes no text. Enter adds no character, so the text
// read then is the whole proposal.
void TrainingBoard::proposalKeyPress(int key, const QString &text)
{
    if (!isTypedKey(key, text))
        return;
    if (isEnterKey(key))
        m_run.proposalEntered(proposalEdit->text());
    else
        m_run.keyTyped();
}

// Leaves the value labels alone: their texts come from the run's signals and hold no words to
// translate.
void TrainingBoard::retranslateBoard()
{
    timeCaption->setText(tr("Temps écoulé :"));
    pointsCaption->setText(tr(PointsCaption));
    wordCaption->setText(tr("Mot proposé :"));
    wordsCaption->setText(tr("Nombre de mots trouvés :"));
    timeBar->setAccessibleName(tr("Secondes de la proposition"));
}

void TrainingBoard::fitTexts()
{
    LetterBoard::fitTexts();
    for (QLabel *label : {timeCaption, pointsCaption, wordCaption, wordsCaption})
        widenToText(label);
}

// The title is set first because the window has one even before its controls are made.
void TrainingBoard::retranslateUi()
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
