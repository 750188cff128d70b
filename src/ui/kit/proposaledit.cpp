/*
 * Reports and filters the typing in a proposal edit. A key press goes to the keyPressed signal
 * first and to the line edit second, so a directly connected handler sees the text as it was
 * before the key. The validator then folds the new text to capitals or refuses it.
 */
#include "ui/kit/proposaledit.h"

#include "core/dictionary/typedword.h"
#include "ui/kit/boardwidgets.h"
#include "ui/kit/fonts.h"

#include <QKeyEvent>

#include <algorithm>

namespace uz {

QValidator::State ProposalValidator::validate(QString &input, int &position) const
{
    const QString folded = foldTypedWord(input);
    // Null is the sign of a refusal; Invalid makes the edit keep its previous text.
    if (folded.isNull())
        return Invalid;
    // A letter typed with a combining accent of its own becomes one letter.
    if (folded.size() != input.size())
        position = int(std::min<qsizetype>(position, folded.size()));
    // Writing through the reference is what puts the capitals in the edit: a typed "é" appears as
    // "E".
    input = folded;
    return Acceptable;
}

ProposalEdit::ProposalEdit(QWidget *parent)
    : LineEdit(parent)
{
    setValidator(new ProposalValidator(this));
}

void ProposalEdit::keyPressEvent(QKeyEvent *event)
{
    // Topic 0 means no help, and F1 then takes the ordinary path below.
    if (event->key() == Qt::Key_F1 && m_helpTopic != 0) {
        emit helpRequested(m_helpTopic);
        event->accept();
        return;
    }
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
