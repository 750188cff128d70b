/*
 * Turns the end state of a training run or of one duel player into the entries for the score and
 * statistics files, and writes them. The conversions only copy out of the state; the two record
 * functions do the file work and hand a FileError back as a value, so that a failed write does not
 * unwind the caller.
 */
#include "play/results.h"

#include "play/duel.h"
#include "play/trainingrun.h"

namespace uz {

PlayResult trainingResult(const TrainingRunState &run)
{
    return {run.playerName, run.wordLength, run.points, run.wordsFound};
}

// player is 1 or 2; the per-player lists of the duel count from 0.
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
    // Capitals come first because they can lengthen a name (ß becomes SS); cutting afterwards
    // keeps the result within the limit.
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

PlayOutcome trainingOutcome(const TrainingRunState &run)
{
    PlayOutcome outcome;
    outcome.name = run.playerName;
    outcome.points = run.points;
    outcome.wordsPlayed = run.wordsPlayed;
    outcome.wordsFound = run.wordsFound;
    outcome.foundOnRow = run.foundOnRow;
    outcome.hardMode = run.hardMode;
    return outcome;
}

PlayOutcome duelOutcome(const DuelState &duel, int player)
{
    const int index = player - 1;
    PlayOutcome outcome;
    outcome.name = duel.names.at(index);
    outcome.points = duel.points.at(index);
    // The word count belongs to the duel, so both players get the same number.
    outcome.wordsPlayed = duel.wordNumber;
    outcome.wordsFound = duel.wordsFound.at(index);
    outcome.foundOnRow = duel.foundOnRow.at(index);
    outcome.hardMode = duel.hardMode;
    // 1 - index is the opponent: 1 for player 1, 0 for player 2. With 300 points to 250, player 1
    // gets Win and the call for player 2 gives Loss.
    const std::int32_t other = duel.points.at(1 - index);
    outcome.duel = outcome.points > other ? DuelOutcome::Win
        : outcome.points < other          ? DuelOutcome::Loss
                                          : DuelOutcome::Draw;
    return outcome;
}

std::optional<FileError> recordOutcomes(const QString &gameDirectory, GameMode mode,
                                        Language language, const QList<PlayOutcome> &outcomes)
{
    try {
        recordStatistics(statisticsFilePath(gameDirectory), statisticsTempPath(gameDirectory), mode,
                         language, outcomes);
    } catch (const FileError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace uz
