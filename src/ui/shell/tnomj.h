#pragma once

#include "ui/shell/namedialog.h"

namespace uz {

// The one-player name dialog, shown before a training run. The name stays in
// nom from one run to the next.
class Tnom_j : public NameDialog
{
    Q_OBJECT
public:
    explicit Tnom_j(QWidget *parent = nullptr);

    // OK: the shell brings the training board forward (which starts the
    // run), sets the title window aside, hides the dialog and puts the menu
    // in its training state.
    void BitBtn1Click();

    // The dialog's texts through the translation installed.
    void retranslateUi();

    // The controls; null until the dialog is first shown.
    QLabel *Panel2 = nullptr;
    QLineEdit *nom = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    void buildControls() override;
};

} // namespace uz
