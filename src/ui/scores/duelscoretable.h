#pragma once

#include "ui/scores/scoretableform.h"

namespace uz {

// The duel table.
class DuelScoreTable final : public ScoreTableForm
{
    Q_OBJECT
public:
    explicit DuelScoreTable(const GameContext &context, QWidget *parent = nullptr);
};

} // namespace uz
