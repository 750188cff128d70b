/*
 * Builds a fixed-size, frameless picture window and forces it onto the display while its caller
 * keeps the thread busy. The constructor lays the window out and centres it without showing it.
 * paintNow() then waits for the display to expose it, paints it and flushes the drawing.
 */
#include "ui/kit/picturewindow.h"

#include "ui/kit/gamepalette.h"
#include "ui/kit/picturepixels.h"
#include "ui/kit/screen.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QWindow>

namespace uz {

PictureWindow::PictureWindow(const QString &name, const QString &picturePath, QSize clientSize,
                             bool stretch, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("ULTRAZORMI"));
    setFixedSize(clientSize);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = gamePalette();
    palette.setColor(QPalette::Window, QColor(0, 255, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    pictureLabel = new PictureLabel(picturePath, this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setGeometry(0, 0, clientSize.width(), clientSize.height());
    pictureLabel->setAlignment(Qt::AlignCenter);
    pictureLabel->setScaledContents(stretch);
    // Comes last because centring reads the width and height fixed above.
    centreOnScreen(this);
}

void PictureWindow::paintNow()
{
    raise();
    const auto exposed = [this] {
        return windowHandle() && windowHandle()->isExposed();
    };
    if (!exposed()) {
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (exposed())
                loop.quit();
        });
        poll.start(2);
        // The loop is the timer's context object, so when exposure ends the wait early, the
        // pending timeout goes away with the loop.
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Paints synchronously: update() would only queue a paint for an event loop the caller is
    // about to block.
    repaint();
    // Sends what is queued for the display, the drawing included.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void PictureWindow::nameFor(const QString &name)
{
    setAccessibleName(name);
    pictureLabel->setAccessibleName(name);
}

} // namespace uz
