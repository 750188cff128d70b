#include "ui/shell/translation.h"

#include "ui/duel/tpartie.h"
#include "ui/scores/ttablescores.h"
#include "ui/shell/dictionarywindows.h"
#include "ui/shell/tentete.h"
#include "ui/shell/tnomj.h"
#include "ui/shell/tnomj12.h"
#include "ui/shell/tultrazormi.h"
#include "ui/shell/windows.h"
#include "ui/training/tentrainement.h"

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
    removeTranslation();
    if (!translator().load(QStringLiteral(":/i18n/ultrazormi_") + language))
        return false;
    return QCoreApplication::installTranslator(&translator());
}

void removeTranslation()
{
    QCoreApplication::removeTranslator(&translator());
}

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
