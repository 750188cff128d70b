#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class QWidget;

namespace uz {

class LetterGrid;
class PlayMode;
struct PaintedRow;

// What a screen reader is told as play goes on: in words, the result of the
// last row (its letters and marks, or that it was refused or ran out of
// time), the new word's given letter, and the score. A step of play changes
// several of these at once: the text is announced once, when the step is
// over, in the window of the board's edits (after any box the step opened,
// so with the points the step ended with).
class PlayReport final : public QObject
{
    Q_OBJECT
public:
    PlayReport(const LetterGrid &grid, QObject *parent);

    // An edit of the board: the announcements go to its window.
    void addEdit(QWidget *edit);
    // Follows mode: its start, rows opened and painted. Connected after the
    // board's own handlers, so the grid shows each row before it is told.
    void follow(const PlayMode &mode);
    // The score part of the description, in the board's words.
    void setScore(const QString &score);

    // What is announced once the step in progress is over.
    QString text() const;

private:
    void started();
    void rowPainted(const PaintedRow &row);
    void rowOpened(const PlayMode &mode, int row, QChar firstLetter);
    void changed();
    void publish();

    const LetterGrid &m_grid;
    std::vector<QPointer<QWidget>> m_edits;
    QTimer m_publish;
    QString m_result; // the last row played
    QString m_word; // a new word and its given letter
    QString m_score;
    QString m_announced; // the last text announced
    int m_openRow = 0;
    int m_paintedRow = 0;
};

} // namespace uz
