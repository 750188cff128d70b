#pragma once

#include "dictionary/wordlists.h"
#include "scores/scorefile.h"

#include <QString>
#include <cstdint>

namespace uz {

class Messages;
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
// the name in capitals, cut to the record's twenty characters. A file
// failure shows the general error box and returns false, so the end of play
// still puts the menu back and shows the table.
bool recordResult(Messages &messages, const QString &gameDirectory, GameMode mode,
                  Language language, const PlayResult &result);

} // namespace uz
