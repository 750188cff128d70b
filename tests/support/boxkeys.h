#pragma once

// Answering a real modal box from a test.

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace uz::test {

// Presses key in box now and every 200 ms until the box has closed: a box
// takes no key in its first moments on screen, so that keys typed ahead do
// not answer it.
inline void pressUntilClosed(QWidget *box, Qt::Key key)
{
    // The box owns the repeat: it goes with the box.
    const QPointer<QWidget> target(box);
    auto *repeat = new QTimer(box);
    QObject::connect(repeat, &QTimer::timeout, repeat, [repeat, target, key] {
        if (!target || !target->isVisible()) {
            repeat->stop();
            return;
        }
        QTest::keyClick(target.data(), key);
    });
    // Longer than the 100 ms of an animated click, which a press restarts.
    repeat->start(200);
    QTest::keyClick(box, key);
}

} // namespace uz::test
