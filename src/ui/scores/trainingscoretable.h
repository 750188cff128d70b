#pragma once

#include "ui/scores/scoretableform.h"

class QLabel;

namespace uz {

// The training table.
class TrainingScoreTable final : public ScoreTableForm
{
    Q_OBJECT
public:
    explicit TrainingScoreTable(GameContext &context, QWidget *parent = nullptr);
    QLabel *trainingTitle = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
