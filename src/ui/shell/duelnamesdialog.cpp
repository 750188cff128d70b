/*
 * Asks for two names and hands both on in one accepted signal. The constructor makes no controls:
 * buildControls does, and retranslateUi must do nothing until then.
 */
#include "ui/shell/duelnamesdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace uz {

DuelNamesDialog::DuelNamesDialog(QWidget *parent)
    : NameDialog("duelNamesDialog", QSize(363, 210), parent)
{
}

void DuelNamesDialog::buildControls()
{
    prompt1 = addPanel("prompt1", QRect(48, 16, 265, 25));
    nameEdit1 = addNameEdit("nameEdit1", QRect(80, 48, 201, 24));
    okButton = addOkButton(QRect(83, 157, 89, 33));
    prompt2 = addPanel("prompt2", QRect(48, 88, 265, 25));
    nameEdit2 = addNameEdit("nameEdit2", QRect(80, 120, 201, 24));
    // Each panel names its edit for assistive technology.
    prompt1->setBuddy(nameEdit1);
    prompt2->setBuddy(nameEdit2);
    cancelButton = addCancelButton(QRect(195, 157, 89, 33));
    connect(okButton, &QPushButton::clicked, this, &DuelNamesDialog::okClicked);
    // Tab runs from the first name to OK, then to the second name and Cancel.
    setTabOrder(nameEdit1, okButton);
    setTabOrder(okButton, nameEdit2);
    setTabOrder(nameEdit2, cancelButton);
    nameEdit1->setFocus();
    // Comes last, since it writes to the prompts and the cancel button made above.
    retranslateUi();
}

void DuelNamesDialog::okClicked()
{
    // The names go out as typed, player 1 first; hiding the dialog is left to the receiver.
    emit accepted({nameEdit1->text(), nameEdit2->text()});
}

void DuelNamesDialog::retranslateUi()
{
    // A dialog not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    prompt1->setText(tr("Joueur 1, entrez votre nom :"));
    prompt2->setText(tr("Joueur 2, entrez votre nom :"));
    cancelButton->setText(tr("Annuler"));
}

} // namespace uz
