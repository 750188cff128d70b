#include "ui/shell/playernamedialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace uz {

PlayerNameDialog::PlayerNameDialog(QWidget *parent)
    : NameDialog("playerNameDialog", QSize(366, 145), parent)
{
}

void PlayerNameDialog::buildControls()
{
    prompt = addPanel("prompt", QRect(48, 8, 265, 33));
    nameEdit = addNameEdit("nameEdit", QRect(80, 48, 201, 24));
    // The panel names the edit for assistive technology.
    prompt->setBuddy(nameEdit);
    cancelButton = addCancelButton(QRect(192, 96, 113, 33));
    okButton = addOkButton(QRect(64, 96, 113, 33));
    connect(okButton, &QPushButton::clicked, this, &PlayerNameDialog::okClicked);
    setTabOrder(nameEdit, cancelButton);
    setTabOrder(cancelButton, okButton);
    nameEdit->setFocus();
    retranslateUi();
}

void PlayerNameDialog::okClicked()
{
    emit accepted({nameEdit->text()});
}

void PlayerNameDialog::retranslateUi()
{
    // A dialog not made yet takes its texts from the translation as it is
    // made.
    if (!controlsBuilt())
        return;
    prompt->setText(tr("Entrez votre nom :"));
    cancelButton->setText(tr("Annuler"));
}

} // namespace uz
