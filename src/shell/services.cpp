/*
 * Answers the game's box and sound requests with Qt's own means; each box lives on the stack and
 * exec() holds the caller until it is answered.
 */
#include "shell/services.h"

#include "common/fileerror.h"

#include <QApplication>
#include <QMessageBox>

namespace uz {

namespace {

const QString BoxTitle = QStringLiteral("ULTRAZORMI");

} // namespace

void QtMessages::information(const QString &text)
{
    QMessageBox box(QMessageBox::Information, BoxTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtMessages::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, BoxTitle, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // Enter therefore answers Yes. The result is compared with No alone, so any other value exec()
    // returns counts as consent.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() != QMessageBox::No;
}

void QtMessages::showError(const FileError &error)
{
    // Operation, file and the system's message, one to a line: the same in
    // both languages.
    const QString text = error.operation() + QLatin1Char('\n') + error.path() + QLatin1Char('\n')
        + error.systemMessage();
    QMessageBox box(QMessageBox::Critical, BoxTitle, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtBeeper::beep()
{
    QApplication::beep();
}

} // namespace uz
