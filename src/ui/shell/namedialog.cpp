#include "ui/shell/namedialog.h"

#include "ui/kit/fonts.h"
#include "ui/kit/gamepalette.h"
#include "ui/kit/lineedit.h"
#include "ui/kit/picturepixels.h"
#include "ui/kit/screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

namespace uz {

namespace {

// Turns what is typed or pasted into capitals, and drops control characters
// (tab, line ends, 0x01 to 0x1F, 0x7F): stored in a score file, they would
// break the lines and columns of the table.
class CapitalsValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        // Runs from the end so that a removal shifts only characters already checked. The cursor
        // moves back for each one removed before it: "a", tab, "b" with pos 3 becomes "AB" with
        // pos 2.
        for (qsizetype i = input.size(); i-- > 0;) {
            if (input.at(i).category() == QChar::Other_Control) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            }
        }
        input = input.toUpper();
        pos = qMin(pos, int(input.size()));
        // Input is corrected in place and never refused, so even an empty name is accepted here.
        return Acceptable;
    }
};

// A name edit that types capitals. The validator would turn a small letter
// into a capital too, but by replacing the whole text: a screen reader is
// then told of the text removed and inserted again at every key, four
// events where two tell the letter. A long name typed quickly floods the
// reader, which then drops what the game tells it next (Orca leaves out
// the notifications shown while more than a hundred events wait).
class NameEdit final : public LineEdit
{
public:
    using LineEdit::LineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString capitals = event->text().toUpper();
        if (capitals == event->text()) {
            LineEdit::keyPressEvent(event);
            return;
        }
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), capitals,
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        LineEdit::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
    }
};

} // namespace

NameDialog::NameDialog(const char *name, QSize clientSize, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("ULTRAZORMI"));
    useGamePalette(this);
    setFixedSize(clientSize);
    setFont(systemFont());
    setModal(false);
    centreOnScreen(this);
}

QLabel *NameDialog::addPanel(const char *name, const QRect &geometry)
{
    auto *panel = new QLabel(this);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFont(serifFont(19, true));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    // Green on a dark red (5.4:1): on pure red it would have 2.9:1.
    palette.setColor(QPalette::Window, QColor(176, 0, 0));
    palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
    panel->setPalette(palette);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

QLineEdit *NameDialog::addNameEdit(const char *name, const QRect &geometry)
{
    auto *edit = new NameEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setValidator(new CapitalsValidator(edit));
    return edit;
}

QPushButton *NameDialog::addOkButton(const QRect &geometry)
{
    auto *button = new QPushButton(standardIconOnDemand(QStyle::SP_DialogOkButton),
                                   QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("okButton"));
    button->setGeometry(geometry);
    button->setDefault(true);
    return button;
}

QPushButton *NameDialog::addCancelButton(const QRect &geometry)
{
    auto *button =
        new QPushButton(standardIconOnDemand(QStyle::SP_DialogCancelButton), QString(), this);
    button->setObjectName(QStringLiteral("cancelButton"));
    button->setGeometry(geometry);
    connect(button, &QPushButton::clicked, this, &NameDialog::cancelClicked);
    return button;
}

void NameDialog::cancelClicked()
{
    hide();
    emit cancelled();
}

void NameDialog::buildControlsOnce()
{
    if (m_controlsBuilt)
        return;
    m_controlsBuilt = true;
    buildControls();
}

void NameDialog::setVisible(bool visible)
{
    // Before Qt shows the dialog, so that the controls are shown and
    // polished with it and the edit given the focus has it at once.
    if (visible)
        buildControlsOnce();
    QDialog::setVisible(visible);
}

void NameDialog::reject()
{
    cancelClicked();
}

} // namespace uz
