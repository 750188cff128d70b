#include "play/results.h"

#include "play/duel.h"
#include "play/trainingrun.h"

namespace uz {

PlayResult trainingResult(const TrainingRunState &run)
{
    return {run.playerName, run.wordLength, run.points, run.wordsFound};
}

PlayResult duelResult(const DuelState &duel, int player)
{
    const int index = player - 1;
    return {duel.names.at(index), duel.wordLength, duel.points.at(index),
            duel.wordsFound.at(index)};
}

std::optional<FileError> recordResult(const QString &gameDirectory, GameMode mode,
                                      Language language, const PlayResult &result)
{
    ScoreRecord entry;
    entry.playerName = result.name.toUpper().left(MaxPlayerNameLength);
    entry.letterCount = result.wordLength;
    entry.points = result.points;
    entry.wordCount = result.words;
    try {
        insertScore(scoreFilePath(gameDirectory, mode, language), scoreTempPath(gameDirectory),
                    entry);
    } catch (const FileError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace uz
