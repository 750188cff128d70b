/*
 * Shows a two-player duel and passes the players' keys to it, holding no rules of play itself.
 * Keys travel from a proposal edit through duelKeyPress to the Duel; its answers come back as
 * signals, whose slots, connected in buildControls, write to the panel of the player they name.
 * Both panels come from makePanel and sit in one array, player 1 at index 0, so they must be built
 * before a turn or a colour is shown. Players count from 1 and the opponent is 3 - player.
 */
#include "ui/duel/duelboard.h"

#include "play/duel.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/fonts.h"
#include "ui/kit/playreport.h"
#include "ui/kit/playsupport.h"
#include "ui/kit/proposaledit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleOption>

namespace uz {

namespace {

constexpr QSize ClientSize(567, 407);

const LetterGrid::Layout DuelGridLayout{QPoint(272, 159), QPoint(112, 160), 360};

// QT_TRANSLATE_NOOP only marks a text for extraction; tr() looks it up at each use, which lets
// retranslateUi fetch it again. The context must stay equal to the class's qualified name, or tr()
// finds no translation and gives back the French text.
const char *const Title = QT_TRANSLATE_NOOP("uz::DuelBoard", "Face à face ULTRAZORMI");
const char *const WordCaption = QT_TRANSLATE_NOOP("uz::DuelBoard", "Mot proposé :");
const char *const PointsCaption = QT_TRANSLATE_NOOP("uz::DuelBoard", "Nombre de points :");
const char *const WordsCaption = QT_TRANSLATE_NOOP("uz::DuelBoard", "Nombre de mots :");
const char *const BarName =
    QT_TRANSLATE_NOOP("uz::DuelBoard", "Secondes de la proposition, joueur %1");

// Names of the panels' controls, player 1 then player 2.
struct PanelNames
{
    const char *group, *wordCaption, *edit, *pointsCaption, *pointsValue, *wordsCaption,
        *wordsValue, *timeBar;
};
// Read at index player - 1. The strings fill PanelNames in the order its members are declared; as
// they are all plain pointers, two swapped names would still compile.
const std::array<PanelNames, 2> panelNames{{
    {"group1", "wordCaption1", "proposalEdit1", "pointsCaption1", "pointsValue1", "wordsCaption1",
     "wordsValue1", "timeBar1"},
    {"group2", "wordCaption2", "proposalEdit2", "pointsCaption2", "pointsValue2", "wordsCaption2",
     "wordsValue2", "timeBar2"},
}};

QLabel *makeValue(QWidget *parent, const char *name, const QRect &geometry)
{
    QLabel *value = makeLabel(parent, name, QString(), geometry, systemFont(), boardcolor::textRed,
                              Qt::AlignCenter);
    setBackgroundColor(value, boardcolor::white);
    return value;
}

// The players' group boxes framed by a plain line: some styles draw the frame
// as a tinted picture over the box, and the colour of the turn must read as
// the panel's own.
class PanelStyle final : public QProxyStyle
{
public:
    // The panels' controls stand at fixed places, so the room the box
    // leaves inside it for a layout is of no use; measuring it would take
    // the caption's font, which is otherwise needed only when the board is
    // seen.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget) const override
    {
        if (control == CC_GroupBox && subControl == SC_GroupBoxContents)
            return option->rect;
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        // With a one-pixel pen, drawRect covers one column and one row more than the rectangle's
        // size. A frame 241 pixels wide is drawn as a rectangle 240 wide, whose lines fill columns
        // 0 to 240; without the cut the right and bottom lines would fall outside the frame.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

// Sets only what the window needs before its controls exist. The duel is held by reference, so it
// has to outlive the board.
DuelBoard::DuelBoard(Duel &duel, QWidget *parent)
    : LetterBoard(ClientSize, DuelGridLayout, parent)
    , m_duel(duel)
{
    setObjectName(QStringLiteral("duelBoard"));
    setWindowTitle(tr(Title));
    setFont(systemFont());
    // Right of the seventh column, level with the rows: one summary for the
    // word both players share.
    setSummarySource(&duel, QPoint(452, 159));
    // Left of the row captions, level with the rows: the frame shows no more
    // than the legend below them.
    setHardModeNotePlace(QRect(4, 159, 100, 192), Qt::AlignLeft | Qt::AlignTop);
}

void DuelBoard::buildControls()
{
    LetterBoard::buildControls();
    Duel &duel = m_duel;
    // One style serves both boxes and must exist before makePanel hands it to them.
    // QWidget::setStyle takes no ownership, so the board, as parent, deletes it.
    m_panelStyle = new PanelStyle;
    m_panelStyle->setParent(this);

    m_panels.at(0) = makePanel(1, QRect(24, 8, 241, 113), QRect(24, 123, 241, 22));
    m_panels.at(1) = makePanel(2, QRect(304, 8, 233, 113), QRect(304, 123, 233, 22));
    // Until the first turnChanged the board looks as showTurn(1) would leave it, except that no
    // edit is given the keyboard.
    setPanelColor(1, boardcolor::aqua);
    setPanelColor(2, boardcolor::activeBorder);
    panel(2).group->setEnabled(false);

    connect(panel(1).proposalEdit, &ProposalEdit::keyPressed, this, &DuelBoard::proposal1KeyPress);
    connect(panel(2).proposalEdit, &ProposalEdit::keyPressed, this, &DuelBoard::proposal2KeyPress);

    connect(&duel, &Duel::playersNamed, this, [this](const QString &first, const QString &second) {
        panel(1).group->setTitle(first);
        panel(2).group->setTitle(second);
    });
    follow(duel);
    connect(&duel, &Duel::editCleared, this,
            [this](int player) { panel(player).proposalEdit->clear(); });
    connect(&duel, &Duel::turnChanged, this, &DuelBoard::showTurn);
    // reportScores reads the duel's state, not the label set here, so the state has to hold the
    // new points by the time the signal is emitted.
    connect(&duel, &Duel::pointsChanged, this, [this](int player, int points) {
        panel(player).pointsValue->setText(QString::number(points));
        reportScores();
    });
    connect(&duel, &Duel::wordsFoundChanged, this, [this](int player, int words) {
        panel(player).wordsValue->setText(QString::number(words));
    });
    // Both bars are emptied first, so the player who has just played keeps no old reading. With
    // player 2 at 5 seconds, bar 1 goes to 0 and bar 2 shows 5.
    connect(&duel, &Duel::turnSecondsChanged, this, [this](int player, int seconds) {
        for (const DuelPlayerPanel &each : m_panels)
            each.timeBar->setValue(0);
        showSeconds(panel(player).timeBar, seconds);
    });
    // Disabling the board disables its children too, so neither edit takes keys, even if showTurn
    // enables a group box meanwhile.
    connect(&duel, &Duel::finishing, this, [this] { setEnabled(false); });
}

void DuelBoard::reportScores()
{
    const DuelState &state = m_duel.state();
    QStringList scores;
    for (int player = 1; player <= 2; ++player) {
        QString name = state.names.at(player - 1);
        if (name.isEmpty())
            name = tr("Joueur %1").arg(player);
        // The two-argument arg() fills both places in one pass, so a name that itself contains
        // "%2" is kept as typed. Chained calls would put the points inside such a name.
        scores.append(tr("%1 : %2 points").arg(name, QString::number(state.points.at(player - 1))));
    }
    playReport().setScore(scores.join(QStringLiteral(", ")));
}

// The edit's signal does not say whose edit it is, so each edit has its own slot to add the
// player's number.
void DuelBoard::proposal1KeyPress(int key, const QString &text)
{
    duelKeyPress(1, key, text);
}

void DuelBoard::proposal2KeyPress(int key, const QString &text)
{
    duelKeyPress(2, key, text);
}

// Sorts the keys: Enter submits the edit's text, any other typed key is only announced to the
// duel, and keys that type nothing, such as Shift, are dropped.
void DuelBoard::duelKeyPress(int player, int key, const QString &text)
{
    if (!isTypedKey(key, text))
        return;
    if (isEnterKey(key))
        m_duel.proposalEntered(player, panel(player).proposalEdit->text());
    else
        m_duel.keyTyped(player);
}

void DuelBoard::showTurn(int player)
{
    const DuelPlayerPanel &on = panel(player);
    const DuelPlayerPanel &off = panel(3 - player);
    // The box is enabled before its edit is given the focus, because a disabled widget cannot take
    // it. The other box is disabled last, once the focus has left it; otherwise Qt would pass the
    // focus on to a widget of its own choice.
    on.group->setEnabled(true);
    on.proposalEdit->setFocus();
    setPanelColor(player, boardcolor::aqua);
    setPanelColor(3 - player, boardcolor::activeBorder);
    off.group->setEnabled(false);
}

// The widgets belong to their Qt parents, so the returned panel is just a set of pointers and can
// be copied freely. Positions inside the box are relative to the box, while geometry and
// barGeometry are in the client area's coordinates.
DuelPlayerPanel DuelBoard::makePanel(int player, const QRect &geometry, const QRect &barGeometry)
{
    const PanelNames &names = panelNames.at(player - 1);
    QWidget *client = this->client();
    const QFont font = serifFont(16);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    DuelPlayerPanel panel;
    // The style first: with it the box does not measure its caption's font
    // until it paints.
    panel.group = new QGroupBox(client);
    panel.group->setStyle(m_panelStyle);
    panel.group->setTitle(QStringLiteral("Joueur %1").arg(player));
    panel.group->setObjectName(QLatin1String(names.group));
    panel.group->setGeometry(geometry);
    panel.group->setFont(systemFont());

    QGroupBox *box = panel.group;
    panel.wordCaption = makeLabel(box, names.wordCaption, tr(WordCaption), QRect(4, 28, 125, 19),
                                  font, boardcolor::purple, right);
    panel.proposalEdit = makeProposalEdit(box, names.edit, QRect(136, 24, 89, 27));
    panel.wordCaption->setBuddy(panel.proposalEdit);
    panel.pointsCaption = makeLabel(box, names.pointsCaption, tr(PointsCaption),
                                    QRect(4, 64, 133, 19), font, boardcolor::maroon, right);
    panel.pointsValue = makeValue(box, names.pointsValue, QRect(144, 64, 57, 19));
    panel.wordsCaption = makeLabel(box, names.wordsCaption, tr(WordsCaption), QRect(4, 88, 133, 19),
                                   font, boardcolor::maroon, right);
    panel.wordsValue = makeValue(box, names.wordsValue, QRect(144, 88, 57, 19));
    // The bar is a child of the client area, not of the box, so it is not disabled along with the
    // box when the turn passes.
    panel.timeBar = makeSecondsBar(client, names.timeBar, barGeometry);
    panel.timeBar->setAccessibleName(tr(BarName).arg(player));
    labelValue(panel.pointsCaption, panel.pointsValue);
    labelValue(panel.wordsCaption, panel.wordsValue);
    addProposalEdit(panel.proposalEdit);
    return panel;
}

void DuelBoard::setPanelColor(int player, const QColor &color)
{
    setBackgroundColor(panel(player).group, color);
}

QColor DuelBoard::panelColor(int player) const
{
    return backgroundColor(panel(player).group);
}

void DuelBoard::retranslateUi()
{
    setWindowTitle(tr(Title));
    // A board not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    for (const DuelPlayerPanel &panel : m_panels) {
        panel.pointsCaption->setText(tr(PointsCaption));
        panel.wordCaption->setText(tr(WordCaption));
        panel.wordsCaption->setText(tr(WordsCaption));
    }
    for (int player = 1; player <= 2; ++player)
        panel(player).timeBar->setAccessibleName(tr(BarName).arg(player));
    letterGrid().retranslateUi();
    retranslateSummary();
    textsChanged();
}

// Only the captions are widened, since their length changes with the language; the value labels
// hold numbers and keep their fixed width.
void DuelBoard::fitTexts()
{
    LetterBoard::fitTexts();
    for (const DuelPlayerPanel &panel : m_panels) {
        for (QLabel *label : {panel.pointsCaption, panel.wordCaption, panel.wordsCaption})
            widenToText(label);
    }
}

} // namespace uz
