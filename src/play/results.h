#pragma once

#include "dictionary/wordlists.h"
#include "scores/scorefile.h"

#include "common/fileerror.h"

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

} // namespace uz
