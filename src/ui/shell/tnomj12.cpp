#include "ui/shell/tnomj12.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace uz {

Tnom_j12::Tnom_j12(QWidget *parent)
    : NameDialog("nom_j12", QSize(363, 210), parent)
{
}

void Tnom_j12::buildControls()
{
    Panel2 = addPanel("Panel2", QRect(48, 16, 265, 25));
    nom1 = addNameEdit("nom1", QRect(80, 48, 201, 24));
    BitBtn1 = addOkButton(QRect(83, 157, 89, 33));
    Panel3 = addPanel("Panel3", QRect(48, 88, 265, 25));
    nom2 = addNameEdit("nom2", QRect(80, 120, 201, 24));
    // Each panel names its edit for assistive technology.
    Panel2->setBuddy(nom1);
    Panel3->setBuddy(nom2);
    BitBtn2 = addCancelButton(QRect(195, 157, 89, 33));
    connect(BitBtn1, &QPushButton::clicked, this, &Tnom_j12::BitBtn1Click);
    setTabOrder(nom1, BitBtn1);
    setTabOrder(BitBtn1, nom2);
    setTabOrder(nom2, BitBtn2);
    nom1->setFocus();
    retranslateUi();
}

void Tnom_j12::BitBtn1Click()
{
    // The order matters: the shell passes entry 0 to the duel as its first name and entry 1 as its
    // second.
    emit accepted({nom1->text(), nom2->text()});
}

void Tnom_j12::retranslateUi()
{
    // A dialog not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    Panel2->setText(tr("Joueur 1, entrez votre nom :"));
    Panel3->setText(tr("Joueur 2, entrez votre nom :"));
    BitBtn2->setText(tr("Annuler"));
}

} // namespace uz
