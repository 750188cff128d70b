#pragma once

// A game context and both modes for the board and high-score window tests: a
// steady clock, a fixed seed, boxes that are recorded instead of shown.

#include "core/rules/evaluation.h"
#include "play/duel.h"
#include "play/gamecontext.h"
#include "play/trainingrun.h"
#include "support/fakeservices.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/lettergrid.h"
#include "ui/shell/translation.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QRandomGenerator>

namespace uz::test {

// The language of the texts from now on: French is the sources, English the
// translation the game embeds.
inline bool useEnglish(bool english)
{
    if (english)
        return installTranslation(QStringLiteral("en"));
    removeTranslation();
    return true;
}

struct BoardFixture
{
    ~BoardFixture() { useEnglish(false); }

    SteadyClock clock;
    QRandomGenerator random{1234};
    RecordingMessages messages;
    CountingBeeper beeper;
    GameContext context{clock, random, messages, beeper};
    TrainingRun training{clock, context.dictionary, messages, beeper};
    Duel duel{clock, context.dictionary, messages, beeper};
};

// Types text key by key, as a keyboard with accented letters would send it
// (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar typed : text) {
        const int key = typed.unicode() < 0x80 ? QChar(typed).toUpper().unicode() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(widget, &release);
    }
}

// "BMN": marks by their letters, the rest not found.
inline ProposalMarks marksOf(const QString &letters)
{
    ProposalMarks marks;
    marks.fill(LetterMark::NotFound);
    for (int k = 0; k < letters.size() && k < MaxWordLength; ++k)
        marks[k] = static_cast<LetterMark>(letters.at(k).toLatin1());
    return marks;
}

// What row of a grid shows, one character per cell: the letter, or '.' for
// an empty cell.
inline QString rowLetters(const LetterGrid &grid, int row)
{
    QString shown;
    for (int column = 1; column <= MaxWordLength; ++column) {
        const QString text = grid.cell(row, column)->text();
        shown += text.isEmpty() ? QStringLiteral(".") : text;
    }
    return shown;
}

// The backgrounds of row, one character per cell: 'R' red, 'A' aqua, 'W'
// white, '?' anything else.
inline QString rowColours(const LetterGrid &grid, int row)
{
    QString shown;
    for (int column = 1; column <= MaxWordLength; ++column) {
        const QColor colour = backgroundColor(grid.cell(row, column));
        if (colour == QColor(255, 0, 0))
            shown += QLatin1Char('R');
        else if (colour == QColor(0, 255, 255))
            shown += QLatin1Char('A');
        else if (colour == QColor(255, 255, 255))
            shown += QLatin1Char('W');
        else
            shown += QLatin1Char('?');
    }
    return shown;
}

} // namespace uz::test
