#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>

namespace uz {

// Has a screen reader speak a text once, at a moment the player does not
// move the focus: the result of a proposal, the end of play.
//
// Qt 6.4 offers no announcement event, and its name and description change
// events carry the object instead of the new text, which a reader then does
// not speak. What a reader does speak is a notification that appears: each
// text becomes a new object of the notification role in an invisible status
// bar of its window, and showing it makes the reader speak its name (a
// notification in a status bar is spoken without its role). A new object
// each time, so that no reader's cache of an older name is read.
//
// A text asked for while the window is not active, or a modal box is open,
// waits until the focus is back in the window, and is spoken after the
// reader has been told of that focus (which would otherwise cut it short);
// a newer text replaces one waiting.
class Announcer final : public QWidget
{
    Q_OBJECT
public:
    // The announcer of context's window, made at the first request.
    static Announcer *of(QWidget *context);

    void announce(const QString &text);

    // The text waiting for the focus; empty when none.
    QString pending() const { return m_pending; }
    // The notification last shown, null before the first.
    QWidget *lastNotification() const { return m_notes.empty() ? nullptr : m_notes.back(); }

signals:
    // text has been shown as a notification.
    void announced(const QString &text);

private:
    explicit Announcer(QWidget *window);

    bool ready() const;
    void deliverWhenReady();
    void deliver();

    QString m_pending;
    bool m_deliveryQueued = false;
    // The last notifications shown, newest last; older ones are removed.
    std::deque<QPointer<QWidget>> m_notes;
};

// Announcer::of(context)->announce(text).
void announce(QWidget *context, const QString &text);

} // namespace uz
