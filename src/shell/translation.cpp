/*
 * Keeps one translator for the program, fills it from the built-in resources and lets the windows
 * rebuild their texts.
 */
#include "shell/translation.h"

#include "duel/tpartie.h"
#include "scores/ui/ttablescores.h"
#include "shell/tentete.h"
#include "shell/tnomj.h"
#include "shell/tnomj12.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/tentrainement.h"

#include <QCoreApplication>
#include <QTranslator>

namespace uz {

namespace {

QTranslator &translator()
{
    static QTranslator instance;
    return instance;
}

} // namespace

bool installTranslation(const QString &language)
{
    // The former language goes out first, so after a failed load no translator of ours is
    // installed. For "en" the name asked for is ":/i18n/ultrazormi_en".
    removeTranslation();
    if (!translator().load(QStringLiteral(":/i18n/ultrazormi_") + language))
        return false;
    return QCoreApplication::installTranslator(&translator());
}

void removeTranslation()
{
    QCoreApplication::removeTranslator(&translator());
}

// Call it after the translator has changed. All eight window pointers are followed unchecked, so
// every window must exist.
void retranslateWindows(Windows &windows)
{
    windows.ultrazormi->retranslateUi();
    windows.entrainement->retranslateUi();
    windows.partie->retranslateUi();
    windows.entete->retranslateUi();
    windows.nomJ->retranslateUi();
    windows.nomJ12->retranslateUi();
    windows.tableScores->retranslateUi();
    windows.tableScoresPartie->retranslateUi();
}

} // namespace uz
