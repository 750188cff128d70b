#pragma once

#include "core/common/fileerror.h"

#include <QList>
#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace uz {

class ChildFrame;
class HelpWindow;
struct GameContext;

// The main window: the frame of the five child windows and the main menu
// menu_princ. The shell controller gives the items their enabled state and
// takes their clicks; the frame itself keeps the word-length items (one
// checked at a time), help and the start-up step. Controls keep the names of
// the window description.
class TULTRAZORMI : public QMainWindow
{
    Q_OBJECT
public:
    // Runs FormCreate. FormActivate runs once, when the window is first
    // shown or activated: a failure of FormCreate's is shown then, over the
    // frame, before the start-up step.
    TULTRAZORMI(GameContext &context, QWidget *parent = nullptr);
    ~TULTRAZORMI() override;

    // A dialog of the shell is shown (and given the keyboard), or has been
    // hidden: the main window is enabled again and takes the keyboard back.
    // Desktops move the keyboard that way themselves; without a window
    // manager nothing would.
    static void showDialog(QWidget *dialog);
    void enableAfterDialog();
    // Enables or disables the window, its menus with it, the menu bar laid
    // out once for all their titles.
    void setWindowEnabled(bool enabled);

    // The frame of the five child windows.
    ChildFrame *childFrame() const { return m_childFrame; }

    // The word length as the word-length items' check marks give it.
    int wordLengthFromMenu() const;

    // The captions of the menu items through the translation installed (the
    // top-level menus keep theirs in every language).
    void retranslateUi();

    // Opens the help page of the language chosen, at topic (0: its top).
    void showHelpTopic(int topic);
    // Made at the first help request; null until then.
    HelpWindow *helpWindow() const { return m_helpWindow.get(); }

    QMenuBar *menu_princ = nullptr;
    QMenu *ZORMI1 = nullptr;
    QAction *Entrainementjeu = nullptr;
    QAction *Finentrainement = nullptr;
    QAction *Nouvellepartie2joueurs1 = nullptr; // separator
    QAction *Nouvellepartie = nullptr;
    QAction *Findelapartie = nullptr;
    QAction *N1 = nullptr; // separator
    QAction *Quitter = nullptr;
    QMenu *Options1 = nullptr;
    QActionGroup *wordLengths = nullptr;
    QAction *N5lettres1 = nullptr;
    QAction *N6lettres1 = nullptr;
    QAction *N7lettres1 = nullptr;
    QAction *N2 = nullptr; // separator
    // The options, checkable, remembered between starts.
    QAction *Resumelettres1 = nullptr;
    QAction *Formesmarques1 = nullptr;
    QAction *Statistiques1 = nullptr;
    QAction *hardMode = nullptr;
    QMenu *scores = nullptr;
    QAction *scentrainement = nullptr;
    QAction *scpartie = nullptr;
    QAction *scstatistiques = nullptr;
    QMenu *DIVERS = nullptr;
    QAction *AIDE1 = nullptr;

signals:
    // The first activation (FormActivate): the shell's start-up step.
    void firstActivated();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenu();
    void FormCreate();
    void activateOnce();

    GameContext &m_context;
    ChildFrame *m_childFrame = nullptr;
    std::unique_ptr<HelpWindow> m_helpWindow;
    bool m_activated = false;
    // Failures of the start-up's file work (a stopped build, the score
    // files), shown once the frame is on screen: a box over a frame not yet
    // shown would stand alone, with no window to belong to.
    QList<FileError> m_startupErrors;
};

} // namespace uz
