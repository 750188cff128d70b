/*
 * Hands the mode, title, sizes and positions of the training table to the shared score table form,
 * and adds nothing of its own but an object name.
 */
#include "ui/scores/trainingscoretable.h"

#include <QCoreApplication>

namespace uz {

TrainingScoreTable::TrainingScoreTable(const GameContext &context, QWidget *parent)
    : ScoreTableForm(
        context,
        {GameMode::Training, QSize(556, 365), "trainingTitle",
         QT_TRANSLATE_NOOP("uz::ScoreTableForm", "Les meilleurs joueurs à l'entrainement"),
         QPoint(24, 96), QRect(152, 72, 385, 209), 71, QPoint(227, 300)},
        parent)
{
    setObjectName(QStringLiteral("trainingScores"));
}

} // namespace uz
