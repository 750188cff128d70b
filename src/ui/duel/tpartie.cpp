/*
 * Presents a duel between two players on one window and relays their typing to the Duel, which
 * decides everything about play. Input goes from an edit's keyPressed signal to duelKeyPress and
 * on to the duel; output returns through the duel's signals, connected in buildControls, which
 * update labels, bars and colours. The same controls are reached in two ways, by player number
 * through the panels and by design name through separate pointers, and buildControls fills both
 * before it connects anything. The score report is read back from the controls themselves.
 */
#include "ui/duel/tpartie.h"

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

// The texts stay in French here and are translated where tr() is called, so a change of language
// only needs the calls repeated. "uz::Tpartie" is the context tr() searches for this class;
// renaming the class without changing it here would lose the translations.
const char *const Title = QT_TRANSLATE_NOOP("uz::Tpartie", "Face à face ULTRAZORMI");
const char *const WordCaption = QT_TRANSLATE_NOOP("uz::Tpartie", "Mot proposé :");
const char *const PointsCaption = QT_TRANSLATE_NOOP("uz::Tpartie", "Nombre de points :");
const char *const WordsCaption = QT_TRANSLATE_NOOP("uz::Tpartie", "Nombre de mots :");
const char *const BarName =
    QT_TRANSLATE_NOOP("uz::Tpartie", "Secondes de la proposition, joueur %1");

// Design names of the panels' controls, player 1 then player 2.
struct PanelNames
{
    const char *groupe, *wordCaption, *edit, *pointsCaption, *points, *wordsCaption, *mots, *barre;
};
// One row for each player, read at player - 1. Within a row the order is that of PanelNames'
// members, and the label numbers follow no pattern between the rows, so a name cannot be derived
// from the player's number.
const std::array<PanelNames, 2> panelNames{{
    {"groupe1", "Label1", "zone_de_saisie1", "Label3", "points1", "Label9", "mots1", "barre1"},
    {"groupe2", "Label2", "zone_de_saisie2", "Label8", "points2", "Label10", "mots2", "barre2"},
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
        // Only the contents rectangle is answered here; the places of the caption and the frame
        // still come from the base style.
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
        // The painter is shared with the rest of the box's drawing, so the pen set here is undone
        // before returning.
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        // The rectangle is cut by one pixel each way because drawRect's right and bottom lines
        // land just past its size: for a frame 113 high, a height of 112 puts the lines on rows 0
        // and 112, the frame's first and last.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

// Keeps a reference to the duel, which must therefore live longer than the board. The panels are
// left to buildControls.
Tpartie::Tpartie(Duel &duel, QWidget *parent)
    : LetterBoard(ClientSize, DuelGridLayout, parent)
    , m_duel(duel)
{
    setObjectName(QStringLiteral("partie"));
    setWindowTitle(tr(Title));
    setFont(systemFont());
    // Right of the seventh column, level with the rows: one summary for the
    // word both players share.
    setSummarySource(&duel, QPoint(452, 159));
    // Left of the row captions, level with the rows: the frame shows no more
    // than the legend below them.
    setHardModeNotePlace(QRect(4, 159, 100, 192), Qt::AlignLeft | Qt::AlignTop);
}

void Tpartie::buildControls()
{
    LetterBoard::buildControls();
    Duel &duel = m_duel;
    // Made before the panels, which both use it. The board is its parent because a widget does not
    // own the style it is given.
    m_panelStyle = new PanelStyle;
    m_panelStyle->setParent(this);

    // Each bar has its box's left edge and width and starts two pixels below it: the box covers
    // rows 8 to 120, the bar begins at 123.
    m_panels.at(0) = makePanel(1, QRect(24, 8, 241, 113), QRect(24, 123, 241, 22));
    m_panels.at(1) = makePanel(2, QRect(304, 8, 233, 113), QRect(304, 123, 233, 22));
    const DuelPlayerPanel &one = m_panels.at(0);
    const DuelPlayerPanel &two = m_panels.at(1);
    // The design names are further pointers to the panels' controls and own nothing. They are set
    // straight after the panels because the lines below and fitTexts go through them.
    groupe1 = one.groupe;
    groupe2 = two.groupe;
    Label1 = one.wordCaption;
    Label2 = two.wordCaption;
    zone_de_saisie1 = one.zone_de_saisie;
    zone_de_saisie2 = two.zone_de_saisie;
    Label3 = one.pointsCaption;
    Label8 = two.pointsCaption;
    points1 = one.points;
    points2 = two.points;
    Label9 = one.wordsCaption;
    Label10 = two.wordsCaption;
    mots1 = one.mots;
    mots2 = two.mots;
    barre1 = one.barre;
    barre2 = two.barre;

    // Player 1 is shown on turn until the duel's first turnChanged says otherwise.
    setPanelColor(1, boardcolor::aqua);
    setPanelColor(2, boardcolor::activeBorder);
    groupe2->setEnabled(false);

    connect(zone_de_saisie1, &ProposalEdit::keyPressed, this, &Tpartie::zone_de_saisie1KeyPress);
    connect(zone_de_saisie2, &ProposalEdit::keyPressed, this, &Tpartie::zone_de_saisie2KeyPress);

    connect(&duel, &Duel::playersNamed, this, [this](const QString &first, const QString &second) {
        groupe1->setTitle(first);
        groupe2->setTitle(second);
    });
    follow(duel);
    connect(&duel, &Duel::editCleared, this,
            [this](int player) { panel(player).zone_de_saisie->clear(); });
    connect(&duel, &Duel::turnChanged, this, &Tpartie::showTurn);
    // The label is set before the report, since reportScores reads the points back from it; the
    // other way round the report would be one change behind.
    connect(&duel, &Duel::pointsChanged, this, [this](int player, int points) {
        panel(player).points->setText(QString::number(points));
        reportScores();
    });
    connect(&duel, &Duel::wordsFoundChanged, this,
            [this](int player, int words) { panel(player).mots->setText(QString::number(words)); });
    // A signal names one player, so both bars are reset first and the other player's bar stays at
    // 0.
    connect(&duel, &Duel::turnSecondsChanged, this, [this](int player, int seconds) {
        barre1->setValue(0);
        barre2->setValue(0);
        showSeconds(panel(player).barre, seconds);
    });
    connect(&duel, &Duel::finishing, this, [this] { setEnabled(false); });
}

// Composes a text such as "Joueur 1 : 50 points, Joueur 2 : 0 points" from the box titles and
// points labels, so it tells what the board shows.
void Tpartie::reportScores()
{
    QStringList scores;
    for (int player = 1; player <= 2; ++player) {
        const DuelPlayerPanel &panel = this->panel(player);
        QString name = panel.groupe->title();
        if (name.isEmpty())
            name = tr("Joueur %1").arg(player);
        // A points label is empty until the duel first signals that player's points, so an empty
        // one is told as 0. This happens when only the opponent has had a points change.
        QString points = panel.points->text();
        if (points.isEmpty())
            points = QStringLiteral("0");
        // Both values go in with a single arg() call, so a "%2" typed in a player's name is not
        // mistaken for the place of the points.
        scores.append(tr("%1 : %2 points").arg(name, points));
    }
    playReport().setScore(scores.join(QStringLiteral(", ")));
}

void Tpartie::zone_de_saisie1KeyPress(int key, const QString &text)
{
    duelKeyPress(1, key, text);
}

void Tpartie::zone_de_saisie2KeyPress(int key, const QString &text)
{
    duelKeyPress(2, key, text);
}

// Only Enter sends the text of the edit; for other typed keys the duel learns just who typed. Keys
// that type nothing never reach it.
void Tpartie::duelKeyPress(int player, int key, const QString &text)
{
    if (!isTypedKey(key, text))
        return;
    if (isEnterKey(key))
        m_duel.proposalEntered(player, panel(player).zone_de_saisie->text());
    else
        m_duel.keyTyped(player);
}

// Hands the board to player; 3 - player gives the other one (1 becomes 2, 2 becomes 1). The order
// matters: the box must be enabled before its edit can take the focus, and the other box is
// disabled only after the focus has left it.
void Tpartie::showTurn(int player)
{
    const DuelPlayerPanel &on = panel(player);
    const DuelPlayerPanel &off = panel(3 - player);
    on.groupe->setEnabled(true);
    on.zone_de_saisie->setFocus();
    setPanelColor(player, boardcolor::aqua);
    setPanelColor(3 - player, boardcolor::activeBorder);
    off.groupe->setEnabled(false);
}

DuelPlayerPanel Tpartie::makePanel(int player, const QRect &geometry, const QRect &barGeometry)
{
    const PanelNames &names = panelNames.at(player - 1);
    QWidget *client = this->client();
    const QFont font = serifFont(16);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    DuelPlayerPanel panel;
    // The style first: with it the box does not measure its caption's font
    // until it paints.
    panel.groupe = new QGroupBox(client);
    panel.groupe->setStyle(m_panelStyle);
    panel.groupe->setTitle(QStringLiteral("Joueur %1").arg(player));
    panel.groupe->setObjectName(QLatin1String(names.groupe));
    panel.groupe->setGeometry(geometry);
    panel.groupe->setFont(systemFont());

    QGroupBox *box = panel.groupe;
    panel.wordCaption = makeLabel(box, names.wordCaption, tr(WordCaption), QRect(4, 28, 125, 19),
                                  font, boardcolor::purple, right);
    panel.zone_de_saisie = makeProposalEdit(box, names.edit, QRect(136, 24, 89, 27));
    // The buddy link tells accessibility tools which caption belongs to the edit.
    panel.wordCaption->setBuddy(panel.zone_de_saisie);
    panel.pointsCaption = makeLabel(box, names.pointsCaption, tr(PointsCaption),
                                    QRect(4, 64, 133, 19), font, boardcolor::maroon, right);
    panel.points = makeValue(box, names.points, QRect(144, 64, 57, 19));
    panel.wordsCaption = makeLabel(box, names.wordsCaption, tr(WordsCaption), QRect(4, 88, 133, 19),
                                   font, boardcolor::maroon, right);
    panel.mots = makeValue(box, names.mots, QRect(144, 88, 57, 19));
    // Parented to the client area, so the bar keeps its enabled look while its player's box is
    // disabled.
    panel.barre = makeSecondsBar(client, names.barre, barGeometry);
    panel.barre->setAccessibleName(tr(BarName).arg(player));
    labelValue(panel.pointsCaption, panel.points);
    labelValue(panel.wordsCaption, panel.mots);
    addProposalEdit(panel.zone_de_saisie);
    return panel;
}

void Tpartie::setPanelColor(int player, const QColor &color)
{
    setBackgroundColor(panel(player).groupe, color);
}

// Read from the box itself, so no second copy of the colour has to be kept in step.
QColor Tpartie::panelColor(int player) const
{
    return backgroundColor(panel(player).groupe);
}

void Tpartie::retranslateUi()
{
    // The title is set even on an unbuilt board, because the constructor has already given it a
    // text.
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
    // The translated text holds %1 for the player's number, so it is filled in again for each bar.
    for (int player = 1; player <= 2; ++player)
        panel(player).barre->setAccessibleName(tr(BarName).arg(player));
    letterGrid().retranslateUi();
    retranslateSummary();
    textsChanged();
}

void Tpartie::fitTexts()
{
    LetterBoard::fitTexts();
    for (QLabel *label : {Label3, Label8, Label1, Label2, Label9, Label10})
        widenToText(label);
}

} // namespace uz
