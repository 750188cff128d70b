#pragma once

#include "ui/kit/childform.h"

class QFrame;
class QLabel;

namespace uz {

// The title window: the child in front whenever no run and no score table is
// shown. It has no handler of its own; the shell brings it forward and sets
// it aside.
class TitleWindow : public ChildForm
{
    Q_OBJECT
public:
    explicit TitleWindow(QWidget *parent = nullptr);

    // The window's texts through the translation installed.
    void retranslateUi();

    QFrame *frame = nullptr;
    QLabel *titlePicture = nullptr;
    QLabel *credit = nullptr;
    QLabel *versionLabel = nullptr;
};

} // namespace uz
