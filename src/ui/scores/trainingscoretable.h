#pragma once

#include "ui/scores/scoretableform.h"

namespace uz {

// The training table.
class TrainingScoreTable final : public ScoreTableForm
{
    Q_OBJECT
public:
    explicit TrainingScoreTable(const GameContext &context, QWidget *parent = nullptr);
};

} // namespace uz
