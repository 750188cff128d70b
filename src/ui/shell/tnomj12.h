#pragma once

#include "ui/shell/namedialog.h"

namespace uz {

// The two-player names dialog, shown before a duel. The duel starts with
// the names of nom1 and nom2; the names stay in the fields.
class Tnom_j12 : public NameDialog
{
    Q_OBJECT
public:
    explicit Tnom_j12(QWidget *parent = nullptr);

    // OK: the shell sets the title window aside, brings the duel board
    // forward (which starts the duel), hides the dialog and puts the menu in
    // its duel state.
    void BitBtn1Click();

    // The dialog's texts through the translation installed.
    void retranslateUi();

    // The controls; null until the dialog is first shown.
    QLabel *Panel2 = nullptr;
    QLineEdit *nom1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Panel3 = nullptr;
    QLineEdit *nom2 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
