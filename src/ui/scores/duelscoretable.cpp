/*
 * Supplies the shared score form with the duel mode, its title and its layout; the behaviour is
 * the base class's.
 */
#include "ui/scores/duelscoretable.h"

#include <QCoreApplication>

namespace uz {

// The title is marked in the base class's translation context because the base class passes it to
// tr().
DuelScoreTable::DuelScoreTable(const GameContext &context, QWidget *parent)
    : ScoreTableForm(context,
                     {GameMode::Duel, QSize(555, 361), "duelTitle",
                      QT_TRANSLATE_NOOP("uz::ScoreTableForm", "Les meilleurs joueurs en partie"),
                      QPoint(8, 96), QRect(144, 72, 401, 209), 74, QPoint(227, 308)},
                     parent)
{
    setObjectName(QStringLiteral("duelScores"));
}

} // namespace uz
