#pragma once

#include "ui/kit/lineedit.h"

#include <QValidator>

namespace uz {

// Accepts capitals A to Z only, folded by foldTypedWord: a typed letter is
// upper-cased and an accented Latin letter folded to its base capital (é to
// E, ç to C); any other character, or a letter without a base capital (ß,
// æ, a ligature), refuses the edit.
class ProposalValidator final : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

// The proposal edit of the boards. Every key press is offered first to
// keyPressed with the key's code and text (the board's key handler: a typed
// character has a non-empty text, Enter is Qt::Key_Return or Qt::Key_Enter),
// then handled by the edit as usual, whatever the handler did; the key is
// never changed or swallowed.
// With a help topic set, F1 emits helpRequested instead.
class ProposalEdit final : public LineEdit
{
    Q_OBJECT
public:
    explicit ProposalEdit(QWidget *parent = nullptr);

    void setHelpTopic(int topic) { m_helpTopic = topic; }
    int helpTopic() const { return m_helpTopic; }

signals:
    void keyPressed(int key, const QString &text);
    void helpRequested(int topic);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_helpTopic = 0;
};

// A proposal edit of a board at its design place: bold 16-pixel serif,
// black, at most 5 letters until the board is fitted to the word length.
ProposalEdit *makeProposalEdit(QWidget *parent, const char *name, const QRect &geometry);

} // namespace uz
