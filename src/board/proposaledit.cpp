/*
 * An edit for words in plain capitals A to Z. Its validator folds or refuses each change of the
 * text, while key presses are announced by signal before the edit handles them.
 */
#include "board/proposaledit.h"

#include "board/fonts.h"
#include "board/boardwidgets.h"

#include <QKeyEvent>

namespace uz {

QChar ProposalValidator::foldLetter(QChar typed)
{
    QChar base = typed;
    if (typed.unicode() > 0x7f) {
        // The canonical decomposition of an accented letter starts with its
        // base letter: é is e followed by the combining acute accent.
        const QString decomposed = typed.decomposition();
        // Refuses letters without a canonical decomposition, such as œ, which has no single base
        // letter.
        if (decomposed.isEmpty() || typed.decompositionTag() != QChar::Canonical)
            return QChar();
        base = decomposed.front();
    }
    base = base.toUpper();
    if (base < QLatin1Char('A') || base > QLatin1Char('Z'))
        return QChar();
    return base;
}

// Rewrites the input in place, so "été" becomes "ETE". One character that cannot be folded makes
// the whole input Invalid; an empty input is Acceptable.
QValidator::State ProposalValidator::validate(QString &input, int &) const
{
    QString folded;
    folded.reserve(input.size());
    for (const QChar typed : input) {
        const QChar letter = foldLetter(typed);
        if (letter.isNull())
            return Invalid;
        folded.append(letter);
    }
    input = folded;
    return Acceptable;
}

ProposalEdit::ProposalEdit(QWidget *parent) : LineEdit(parent)
{
    setValidator(new ProposalValidator(this));
}

void ProposalEdit::keyPressEvent(QKeyEvent *event)
{
    // With no help topic set (0), F1 goes on as an ordinary key.
    if (event->key() == Qt::Key_F1 && m_helpTopic != 0) {
        emit helpRequested(m_helpTopic);
        event->accept();
        return;
    }
    // Sent first, so receivers called directly still see the text before this key.
    emit keyPressed(event->key(), event->text());
    LineEdit::keyPressEvent(event);
}

ProposalEdit *makeProposalEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new ProposalEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setFont(serifFont(16));
    setTextColor(edit, boardcolor::black);
    edit->setMaxLength(5);
    return edit;
}

} // namespace uz
