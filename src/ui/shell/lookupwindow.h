#pragma once

#include "ui/kit/picturewindow.h"

namespace uz {

// Shown during a dictionary look-up.
class LookUpWindow : public PictureWindow
{
    Q_OBJECT
public:
    explicit LookUpWindow(QWidget *parent = nullptr);
    // The names a reader is told, through the translation installed.
    void retranslateUi();
};

} // namespace uz
