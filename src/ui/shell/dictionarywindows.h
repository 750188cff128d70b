#pragma once

#include "ui/kit/picturewindow.h"

namespace uz {

// Shown during a dictionary look-up.
class TReflexion : public PictureWindow
{
    Q_OBJECT
public:
    explicit TReflexion(QWidget *parent = nullptr);
    // The names a reader is told, through the translation installed.
    void retranslateUi();
};

// Shown while a word is written into a word list.
class Tajoutdic : public PictureWindow
{
    Q_OBJECT
public:
    explicit Tajoutdic(QWidget *parent = nullptr);
    // The names a reader is told, through the translation installed.
    void retranslateUi();
};

} // namespace uz
