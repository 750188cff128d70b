#pragma once

#include "ui/kit/childform.h"

class QFrame;
class QLabel;

namespace uz {

// The title window: the child in front whenever no run and no score table is
// shown. It has no handler of its own; the shell brings it forward and sets
// it aside.
class Tentete : public ChildForm
{
    Q_OBJECT
public:
    explicit Tentete(QWidget *parent = nullptr);

    // The window's texts through the translation installed.
    void retranslateUi();

    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
};

} // namespace uz
