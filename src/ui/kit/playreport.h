#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <vector>

class QWidget;

namespace uz {

class PlayMode;
enum class RowLoss;
struct PaintedRow;

// What a screen reader is told as play goes on: in words, the result of the
// last row (its letters and marks, or that it was refused or ran out of
// time), the new word's given letter, and the score. Each part is made from
// what the mode signals, never read back from the board. A step of play
// changes several of these at once: the text is announced once, when the
// step is over, in the window of the board's edits (after any box the step
// opened, so with the points the step ended with).
class PlayReport final : public QObject
{
    Q_OBJECT
public:
    explicit PlayReport(QObject *parent);

    // An edit of the board: the announcements go to its window.
    void addEdit(QWidget *edit);
    // Follows mode: its start, the rows it paints and loses, its new words.
    // Connected after the board's own handlers, so the grid shows each row
    // before it is told.
    void follow(const PlayMode &mode);
    // The score part of the description, which the board words from the
    // points its mode signals.
    void setScore(const QString &score);

    // What is announced once the step in progress is over.
    QString text() const;

private:
    void started();
    void rowPainted(const PaintedRow &row);
    void rowLost(int row, RowLoss why);
    void wordStarted(QChar firstLetter);
    void changed();
    void publish();

    std::vector<QPointer<QWidget>> m_edits;
    QTimer m_publish;
    QString m_result; // the last row played
    QString m_word; // a new word and its given letter
    QString m_score;
    QString m_announced; // the last text announced
};

} // namespace uz
