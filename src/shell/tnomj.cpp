/*
 * Lays out the one-player name dialog with the helpers of NameDialog and, on OK, clears the way
 * for the training board. The name is not read here: OK only moves windows and sets the menu.
 */
#include "shell/tnomj.h"

#include "shell/tentete.h"
#include "shell/tultrazormi.h"
#include "shell/windows.h"
#include "training/tentrainement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace uz {

Tnom_j::Tnom_j(GameContext &context, Windows &windows, QWidget *parent)
    : NameDialog("nom_j", QSize(366, 145), context, windows, parent)
{
    Panel2 = addPanel("Panel2", QStringLiteral("Entrez votre nom :"), QRect(48, 8, 265, 33));
    nom = addNameEdit("nom", QRect(80, 48, 201, 24));
    BitBtn2 = addCancelButton(QRect(192, 96, 113, 33));
    BitBtn1 = addOkButton(QRect(64, 96, 113, 33));
    connect(BitBtn1, &QPushButton::clicked, this, &Tnom_j::BitBtn1Click);
    // Tab goes from the name to Cancel and only then to OK, though OK stands to the left.
    setTabOrder(nom, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    nom->setFocus();
}

void Tnom_j::BitBtn1Click()
{
    m_windows.entrainement->bringForward();
    m_windows.entete->setEnabled(false);
    m_windows.entete->showMinimized();
    hide();
    m_windows.ultrazormi->enableAfterDialog();
    m_windows.ultrazormi->setTrainingMenu();
}

void Tnom_j::applyEnglishTexts()
{
    Panel2->setText(QStringLiteral("Enter your name :"));
    BitBtn2->setText(QStringLiteral("Cancel"));
}

} // namespace uz
