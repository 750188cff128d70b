#pragma once

#include "ui/kit/picturewindow.h"

namespace uz {

// Shown while a word is written into a word list.
class WordInsertionWindow : public PictureWindow
{
    Q_OBJECT
public:
    explicit WordInsertionWindow(QWidget *parent = nullptr);
    // The names a reader is told, through the translation installed.
    void retranslateUi();
};

} // namespace uz
