/*
 * Turns the signals of a play step into three text parts and announces them joined. Each handler
 * rewrites its parts and calls changed(), which restarts a zero-delay timer. publish() therefore
 * runs once control is back in the event loop, however many parts changed meanwhile.
 */
#include "ui/kit/playreport.h"

#include "play/paintedrow.h"
#include "play/playmode.h"
#include "ui/kit/announcer.h"
#include "ui/kit/lettergrid.h"

#include <QWidget>

namespace uz {

PlayReport::PlayReport(QObject *parent)
    : QObject(parent)
{
    m_publish.setSingleShot(true);
    m_publish.setInterval(0);
    connect(&m_publish, &QTimer::timeout, this, &PlayReport::publish);
}

void PlayReport::addEdit(QWidget *edit)
{
    m_edits.emplace_back(edit);
}

void PlayReport::follow(const PlayMode &mode)
{
    connect(&mode, &PlayMode::playStarted, this, &PlayReport::started);
    connect(&mode, &PlayMode::rowPainted, this, &PlayReport::rowPainted);
    connect(&mode, &PlayMode::rowLost, this, &PlayReport::rowLost);
    connect(&mode, &PlayMode::wordStarted, this, &PlayReport::wordStarted);
}

void PlayReport::started()
{
    // Forgetting the last announcement lets a new game be told even when its text is the same. The
    // score part stays until setScore() replaces it.
    m_announced.clear();
    m_result.clear();
    m_word.clear();
    changed();
}

void PlayReport::rowPainted(const PaintedRow &row)
{
    m_result = LetterGrid::rowReport(row);
    m_word.clear();
    changed();
}

void PlayReport::rowLost(int row, RowLoss why)
{
    m_result = LetterGrid::lostRowReport(row, why);
    m_word.clear();
    changed();
}

void PlayReport::wordStarted(QChar firstLetter)
{
    // m_result is kept, so the row that ended the previous word is told together with the new
    // word.
    m_word = tr("Nouveau mot, première lettre %1").arg(firstLetter);
    changed();
}

void PlayReport::setScore(const QString &score)
{
    m_score = score;
    changed();
}

QString PlayReport::text() const
{
    QStringList parts;
    for (const QString *part : {&m_result, &m_word, &m_score}) {
        // Skipping empty parts avoids stray separators: a result and a score without a word give
        // "result. score".
        if (!part->isEmpty())
            parts.append(*part);
    }
    return parts.join(QStringLiteral(". "));
}

void PlayReport::changed()
{
    m_publish.start();
}

void PlayReport::publish()
{
    // A key typed refreshes the score without changing it: nothing new.
    const QString said = text();
    if (said == m_announced)
        return;
    for (const QPointer<QWidget> &edit : m_edits) {
        // A destroyed edit reads as null and is passed over. With no edit left, the text is not
        // recorded as announced.
        if (edit) {
            m_announced = said;
            announce(edit, said);
            return;
        }
    }
}

} // namespace uz
