/*
 * Keeps a single translator for the whole program and swaps its content when the language changes.
 * Texts already set on widgets are not touched by that, so retranslateWindows has to follow an
 * install or a removal.
 */
#include "ui/shell/translation.h"

#include "ui/duel/duelboard.h"
#include "ui/scores/duelscoretable.h"
#include "ui/scores/scoretableform.h"
#include "ui/scores/trainingscoretable.h"
#include "ui/shell/duelnamesdialog.h"
#include "ui/shell/lookupwindow.h"
#include "ui/shell/mainwindow.h"
#include "ui/shell/playernamedialog.h"
#include "ui/shell/titlewindow.h"
#include "ui/shell/windows.h"
#include "ui/shell/wordinsertionwindow.h"
#include "ui/training/trainingboard.h"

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
    // Taken out before the load: when the load fails, the French sources are in force, not the
    // previous language. For "en" the load looks for ultrazormi_en and adds the suffix .qm itself.
    removeTranslation();
    if (!translator().load(QStringLiteral(":/i18n/ultrazormi_") + language))
        return false;
    return QCoreApplication::installTranslator(&translator());
}

void removeTranslation()
{
    QCoreApplication::removeTranslator(&translator());
}

// The pointers used here are not checked for null, so these windows must exist before the call.
void retranslateWindows(Windows &windows)
{
    windows.mainWindow->retranslateUi();
    windows.trainingBoard->retranslateUi();
    windows.duelBoard->retranslateUi();
    windows.titleWindow->retranslateUi();
    windows.playerNameDialog->retranslateUi();
    windows.duelNamesDialog->retranslateUi();
    windows.trainingScores->retranslateUi();
    windows.duelScores->retranslateUi();
    windows.lookUpWindow->retranslateUi();
    windows.wordInsertionWindow->retranslateUi();
}

} // namespace uz
