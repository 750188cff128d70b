#pragma once

#include "ui/scores/scoretableform.h"

class QLabel;

namespace uz {

// The duel table.
class DuelScoreTable final : public ScoreTableForm
{
    Q_OBJECT
public:
    explicit DuelScoreTable(GameContext &context, QWidget *parent = nullptr);
    QLabel *duelTitle = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
