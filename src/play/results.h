#pragma once

#include "core/common/language.h"
#include "core/scores/scorefile.h"
#include "core/scores/statistics.h"

#include "core/common/fileerror.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace uz {

struct DuelState;
struct TrainingRunState;

// What a finished run or one duel player enters into a score file.
struct PlayResult
{
    QString name;
    int wordLength = 5;
    std::int32_t points = 0;
    std::int32_t words = 0; // words found
};

PlayResult trainingResult(const TrainingRunState &run);
PlayResult duelResult(const DuelState &duel, int player);

// Inserts result into the score file of mode in language, in gameDirectory:
// the name in capitals, cut to the record's twenty characters. Returns the
// file failure, if any, for the shell to show: the end of play goes on all
// the same, puts the menu back and shows the table.
std::optional<FileError> recordResult(const QString &gameDirectory, GameMode mode,
                                      Language language, const PlayResult &result);

// What a finished run, or one player of a finished duel, adds to the
// statistics. A duel's words played are the words that counted; equal points
// are a draw for both players.
PlayOutcome trainingOutcome(const TrainingRunState &run);
PlayOutcome duelOutcome(const DuelState &duel, int player);

// Adds outcomes to the statistics file of gameDirectory under mode and
// language, in one rewrite. Returns the file failure, if any, for the shell
// to show; the file is then as it was.
std::optional<FileError> recordOutcomes(const QString &gameDirectory, GameMode mode,
                                        Language language, const QList<PlayOutcome> &outcomes);

} // namespace uz
