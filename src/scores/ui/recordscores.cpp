/*
 * Enters results of play into the score files from the text shown on screen. Each of the two entry
 * points gathers the name, points and words captions of its mode, and record builds the entry and
 * inserts it. The mode's score table window remembers a failure already shown, which is how
 * separate calls avoid showing the same box twice.
 */
#include "scores/ui/recordscores.h"

#include "common/fileerror.h"
#include "duel/tpartie.h"
#include "scores/scorefile.h"
#include "scores/ui/ttablescores.h"
#include "shell/gamecontext.h"
#include "shell/services.h"
#include "shell/tnomj.h"
#include "shell/windows.h"
#include "training/tentrainement.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace uz {

namespace {

// A failure is shown once: not again for the second player of a duel when
// it is the same, nor by the table brought forward next.
bool record(GameContext &context, ScoreTableForm *table, GameMode mode, const QString &name,
            const QString &points, const QString &words)
{
    ScoreRecord entry;
    entry.playerName = name.toUpper().left(MaxPlayerNameLength);
    entry.letterCount = context.wordLength;
    entry.points = captionNumber(points);
    entry.wordCount = captionNumber(words);
    const QString &directory = context.gameDirectory;
    try {
        insertScore(scoreFilePath(directory, mode, context.language()), scoreTempPath(directory),
                    entry);
    } catch (const FileError &error) {
        // With no table there is nothing to remember a failure, so the box is shown each time.
        if (!table || !table->failureShown(error))
            context.messages.showError(error);
        // Noted after the test above; noted before it, the failure could count as already shown
        // and its box would be skipped.
        if (table)
            table->noteFailureShown(error);
        return false;
    }
    return true;
}

} // namespace

bool recordTrainingScore(Windows &windows, GameContext &context)
{
    const Tentrainement &board = *windows.entrainement;
    return record(context, windows.tableScores, GameMode::Training, windows.nomJ->nom->text(),
                  board.points->text(), board.nb_mots->text());
}

bool recordDuelScore(Windows &windows, GameContext &context, int player)
{
    const DuelPlayerPanel &panel = windows.partie->panel(player);
    return record(context, windows.tableScoresPartie, GameMode::Duel, panel.groupe->title(),
                  panel.points->text(), panel.mots->text());
}

} // namespace uz
