#pragma once

#include "ui/shell/namedialog.h"

namespace uz {

// The two-player names dialog, shown before a duel. The duel starts with
// the names of nameEdit1 and nameEdit2; the names stay in the fields.
class DuelNamesDialog : public NameDialog
{
    Q_OBJECT
public:
    explicit DuelNamesDialog(QWidget *parent = nullptr);

    // OK: the shell sets the title window aside, brings the duel board
    // forward with the duel started on it, hides the dialog and puts the
    // menu in its duel state.
    void okClicked();

    // The dialog's texts through the translation installed.
    void retranslateUi();

    // The controls; null until the dialog is first shown.
    QLabel *prompt1 = nullptr;
    QLineEdit *nameEdit1 = nullptr;
    QPushButton *okButton = nullptr;
    QLabel *prompt2 = nullptr;
    QLineEdit *nameEdit2 = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
