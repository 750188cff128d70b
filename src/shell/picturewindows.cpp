/*
 * Builds small tool windows that show one picture in a fixed client area. The two subclasses add
 * no behaviour; they only choose the name, picture, size and stretching that the shared
 * constructor applies.
 */
#include "shell/picturewindows.h"

#include "board/pictures.h"
#include "shell/screen.h"

#include <QLabel>

namespace uz {

PictureWindow::PictureWindow(const QString &name, const QString &picturePath, QSize clientSize,
                             bool stretch, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("ULTRAZORMI"));
    setFixedSize(clientSize);
    // Without this, showing the picture would take the keyboard from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    Image1 = new PictureLabel(picturePath, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, clientSize.width(), clientSize.height());
    Image1->setAlignment(Qt::AlignCenter);
    // Unstretched, the picture keeps its own size and the alignment centres it.
    Image1->setScaledContents(stretch);
    centreOnScreen(this);
}

TReflexion::TReflexion(QWidget *parent)
    : PictureWindow(QStringLiteral("Reflexion"), picture::Reading, QSize(116, 147), false, parent)
{
}

Tajoutdic::Tajoutdic(QWidget *parent)
    : PictureWindow(QStringLiteral("ajoutdic"), picture::Books, QSize(125, 164), true, parent)
{
}

} // namespace uz
