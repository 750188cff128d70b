#include "ui/shell/services.h"

#include "core/common/fileerror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace uz {

namespace {

const QString BoxTitle = QStringLiteral("ULTRAZORMI");

// The Yes/No question. Esc answers No; the frame's close box is no answer
// at all, which counts as not No.
class QuestionBox final : public QMessageBox
{
public:
    QuestionBox(const QString &text, QWidget *parent)
        : QMessageBox(QMessageBox::Question, BoxTitle, text, QMessageBox::Yes | QMessageBox::No,
                      parent)
    {
        // In the interface's language, whatever the system's: the letters
        // answer the box (O or Y, N).
        button(QMessageBox::Yes)->setText(QCoreApplication::translate("uz::QtMessages", "&Oui"));
        button(QMessageBox::No)->setText(QCoreApplication::translate("uz::QtMessages", "&Non"));
        setDefaultButton(QMessageBox::Yes);
        setEscapeButton(QMessageBox::No);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        done(QMessageBox::Cancel);
    }
};

// Keys typed before a box was on screen must not answer it: a second Enter
// or the letters of the next proposal, typed ahead while the game was busy,
// would otherwise press its default button. Every key is dropped until the
// box has been painted and for a moment after, longer than the quickest
// answer a player reading the box can give.
class TypeAheadGuard final : public QObject
{
public:
    explicit TypeAheadGuard(QMessageBox &box)
        : m_box(box)
    {
        box.installEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~TypeAheadGuard() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == &m_box && !m_painted.isValid())
                m_painted.start();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (m_painted.isValid() && m_painted.elapsed() >= TypeAheadMilliseconds)
                return false;
            // Accepted, an override keeps the key from every shortcut too.
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    static constexpr qint64 TypeAheadMilliseconds = 300;
    QMessageBox &m_box;
    QElapsedTimer m_painted;
};

// Runs the box, then gives the keyboard back to the window that had it (or,
// when a box closed just before this one, to the box's parent), so play goes
// on in the board's edit. Desktops do that themselves; without a window
// manager nothing would.
// The box's icon is named for a reader by the kind of box it marks.
void nameIcon(QMessageBox &box)
{
    auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label"));
    if (!icon)
        return;
    switch (box.icon()) {
    case QMessageBox::Information:
        icon->setAccessibleName(QCoreApplication::translate("uz::QtMessages", "Information"));
        break;
    case QMessageBox::Question:
        icon->setAccessibleName(QCoreApplication::translate("uz::QtMessages", "Question"));
        break;
    case QMessageBox::Warning:
    case QMessageBox::Critical:
        icon->setAccessibleName(QCoreApplication::translate("uz::QtMessages", "Erreur"));
        break;
    case QMessageBox::NoIcon:
        break;
    }
}

int runBox(QMessageBox &box)
{
    nameIcon(box);
    QPointer<QWidget> back = QApplication::activeWindow();
    if (!back || back == &box)
        back = box.parentWidget();
    const int result = [&box] {
        const TypeAheadGuard guard(box);
        return box.exec();
    }();
    if (back && back->isVisible())
        back->activateWindow();
    return result;
}

} // namespace

void QtMessages::information(const QString &text)
{
    QMessageBox box(QMessageBox::Information, BoxTitle, text, QMessageBox::Ok, m_parent);
    runBox(box);
}

bool QtMessages::confirm(const QString &text)
{
    QuestionBox box(text, m_parent);
    return runBox(box) != QMessageBox::No;
}

namespace {

// Operation, file and the system's message, one to a line: the same in both
// languages.
QString errorText(const FileError &error)
{
    return error.operation() + QLatin1Char('\n') + error.path() + QLatin1Char('\n')
        + error.systemMessage();
}

} // namespace

void QtMessages::showError(const FileError &error)
{
    QMessageBox box(QMessageBox::Critical, BoxTitle, errorText(error), QMessageBox::Ok, m_parent);
    runBox(box);
}

bool QtMessages::retry(const FileError &error)
{
    const QString advice = QCoreApplication::translate(
        "uz::QtMessages",
        "Rien n'a été perdu. Libérez la cause (un autre programme qui écrit, un disque plein, "
        "un fichier en lecture seule), puis choisissez Réessayer ; Annuler abandonne l'écriture.");
    QMessageBox box(QMessageBox::Critical, BoxTitle,
                    errorText(error) + QStringLiteral("\n\n") + advice,
                    QMessageBox::Retry | QMessageBox::Cancel, m_parent);
    box.button(QMessageBox::Retry)
        ->setText(QCoreApplication::translate("uz::QtMessages", "&Réessayer"));
    box.button(QMessageBox::Cancel)
        ->setText(QCoreApplication::translate("uz::QtMessages", "&Annuler"));
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);
    return runBox(box) == QMessageBox::Retry;
}

void QtBeeper::beep()
{
    QApplication::beep();
}

} // namespace uz
