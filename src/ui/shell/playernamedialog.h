#pragma once

#include "ui/shell/namedialog.h"

namespace uz {

// The one-player name dialog, shown before a training run. The name stays in
// nameEdit from one run to the next.
class PlayerNameDialog : public NameDialog
{
    Q_OBJECT
public:
    explicit PlayerNameDialog(QWidget *parent = nullptr);

    // OK: the shell brings the training board forward with the run started
    // on it, sets the title window aside, hides the dialog and puts the menu
    // in its training state.
    void okClicked();

    // The dialog's texts through the translation installed.
    void retranslateUi();

    // The controls; null until the dialog is first shown.
    QLabel *prompt = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *okButton = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
