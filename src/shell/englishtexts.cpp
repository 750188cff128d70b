/*
 * Passes the change to English on to eight windows, each replacing its own captions. All eight
 * pointers must be set before the call, since none is tested for null.
 */
#include "shell/englishtexts.h"

#include "duel/tpartie.h"
#include "scores/ui/ttablescores.h"
#include "shell/tentete.h"
#include "shell/tnomj.h"
#include "shell/tnomj12.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/tentrainement.h"

namespace uz {

void applyEnglishTexts(Windows &windows)
{
    windows.ultrazormi->applyEnglishTexts();
    windows.entrainement->applyEnglishTexts();
    windows.partie->applyEnglishTexts();
    windows.entete->applyEnglishTexts();
    windows.nomJ->applyEnglishTexts();
    windows.nomJ12->applyEnglishTexts();
    windows.tableScores->applyEnglishTexts();
    windows.tableScoresPartie->applyEnglishTexts();
}

} // namespace uz
