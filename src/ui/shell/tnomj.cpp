#include "ui/shell/tnomj.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace uz {

Tnom_j::Tnom_j(QWidget *parent)
    : NameDialog("nom_j", QSize(366, 145), parent)
{
}

void Tnom_j::buildControls()
{
    Panel2 = addPanel("Panel2", QRect(48, 8, 265, 33));
    nom = addNameEdit("nom", QRect(80, 48, 201, 24));
    // The panel names the edit for assistive technology.
    Panel2->setBuddy(nom);
    BitBtn2 = addCancelButton(QRect(192, 96, 113, 33));
    BitBtn1 = addOkButton(QRect(64, 96, 113, 33));
    connect(BitBtn1, &QPushButton::clicked, this, &Tnom_j::BitBtn1Click);
    setTabOrder(nom, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    nom->setFocus();
    retranslateUi();
}

void Tnom_j::BitBtn1Click()
{
    emit accepted({nom->text()});
}

void Tnom_j::retranslateUi()
{
    // A dialog not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    Panel2->setText(tr("Entrez votre nom :"));
    BitBtn2->setText(tr("Annuler"));
}

} // namespace uz
