#pragma once

#include "shell/namedialog.h"

namespace uz {

// The two-player names dialog, shown before a duel. The duel copies nom1 and
// nom2 into its player areas when it starts; the names stay in the fields.
class Tnom_j12 : public NameDialog
{
    Q_OBJECT
public:
    Tnom_j12(GameContext &context, Windows &windows, QWidget *parent = nullptr);

    // OK: sets the title window aside, brings the duel board forward (which
    // starts the duel), hides the dialog and puts the menu in its duel state.
    void BitBtn1Click();

    void applyEnglishTexts();

    QLabel *Panel2 = nullptr;
    QLineEdit *nom1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Panel3 = nullptr;
    QLineEdit *nom2 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace uz
