/*
 * Runs the whole game inside a temporary current directory: the constructor enters it, start()
 * creates the game if need be and waits for the language dialog, startIn() clicks a language, and
 * the destructor undoes this in reverse.
 */
#include "shellfixture.h"

#include "ui/kit/childform.h"
#include "ui/shell/languagedialog.h"
#include "ui/shell/namedialog.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace uz::test {

ShellFixture::ShellFixture(Messages *boxes)
    : m_boxes(boxes ? boxes : &messages)
    , m_previousDir(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

ShellFixture::~ShellFixture()
{
    // Before the directory changes back, so that the game's teardown still runs in its own.
    m_game.reset();
    QDir::setCurrent(m_previousDir);
}

void ShellFixture::create()
{
    m_game = std::make_unique<Game>(clock, random, *m_boxes, beeper);
}

bool ShellFixture::start()
{
    if (!m_game)
        create();
    m_game->show();
    return QTest::qWaitFor([this] { return windows().languageDialog->isVisible(); });
}

bool ShellFixture::startIn(bool english)
{
    if (!start())
        return false;
    QPushButton *button =
        english ? windows().languageDialog->englishButton : windows().languageDialog->frenchButton;
    button->click();
    // click() emits before it returns, so the dialog is checked without waiting.
    return !windows().languageDialog->isVisible();
}

void makeControls(QWidget *window)
{
    if (auto *child = qobject_cast<ChildForm *>(window))
        child->buildControlsOnce();
    else if (auto *dialog = qobject_cast<NameDialog *>(window))
        dialog->buildControlsOnce();
}

} // namespace uz::test
