#include "ui/kit/playreport.h"

#include "play/paintedrow.h"
#include "play/playmode.h"
#include "ui/kit/announcer.h"
#include "ui/kit/lettergrid.h"

#include <QLabel>
#include <QWidget>

namespace uz {

PlayReport::PlayReport(const LetterGrid &grid, QObject *parent)
    : QObject(parent)
    , m_grid(grid)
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
    // Only a start fits the columns.
    connect(&mode, &PlayMode::columnsFitted, this, &PlayReport::started);
    connect(&mode, &PlayMode::rowPainted, this, &PlayReport::rowPainted);
    connect(&mode, &PlayMode::rowOpened, this,
            [this, &mode](int row, QChar firstLetter) { rowOpened(mode, row, firstLetter); });
}

void PlayReport::started()
{
    m_announced.clear();
    m_result.clear();
    m_word.clear();
    m_openRow = 0;
    m_paintedRow = 0;
    changed();
}

void PlayReport::rowPainted(const PaintedRow &row)
{
    m_paintedRow = row.row;
    m_result = m_grid.rowReport(row.row, row.wordLength);
    m_word.clear();
    changed();
}

void PlayReport::rowOpened(const PlayMode &mode, int row, QChar firstLetter)
{
    const int previous = m_openRow;
    m_openRow = row;
    // The row left without being painted lost its proposal: refused while a
    // proposal was being handled, or out of time when a tick of the timer
    // (ready for a proposal, or revealing a sixth row run out) moved play on.
    const bool followsPrevious = row == previous + 1 || (row == 1 && previous == 6);
    if (previous >= 1 && m_paintedRow != previous && followsPrevious) {
        const PlayPhase phase = mode.phase();
        const bool timeUp = phase == PlayPhase::Ready || phase == PlayPhase::Revealing;
        m_result = m_grid.lostRowReport(previous, timeUp);
    }
    if (row == 1) {
        m_paintedRow = 0;
        m_word = tr("Nouveau mot, première lettre %1").arg(firstLetter);
    } else {
        m_word.clear();
    }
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
        if (edit) {
            m_announced = said;
            announce(edit, said);
            return;
        }
    }
}

} // namespace uz
