#pragma once

#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace uz {

class ChildFrame;
class HelpWindow;
struct PlayOptions;

// The main window: the frame of the child windows (the boards, the title, the
// score tables and the statistics) and the main menu. The shell controller
// gives the items their enabled state and check marks and takes their
// clicks; the frame itself keeps help (on the page the shell sets for the
// language) and tells its first activation.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // A dialog of the shell is shown (and given the keyboard), or has been
    // hidden: the main window is enabled again and takes the keyboard back.
    // Desktops move the keyboard that way themselves; without a window
    // manager nothing would.
    static void showDialog(QWidget *dialog);
    void enableAfterDialog();
    // Enables or disables the window, its menus with it, the menu bar laid
    // out once for all their titles.
    void setWindowEnabled(bool enabled);

    // The frame of the child windows.
    ChildFrame *childFrame() const { return m_childFrame; }

    // The check marks of the OPTIONS menu: the word length's item (one of
    // three) and each option's.
    void showOptions(const PlayOptions &options, int wordLength);

    // The captions of the menu items through the translation installed (the
    // top-level menus keep theirs in every language).
    void retranslateUi();

    // Opens the help page of the language chosen, at topic (0: its top);
    // nothing before a language is chosen.
    void showHelpTopic(int topic);
    // The help page of the language chosen, a file of the help resources.
    void setHelpFile(const QString &helpFile) { m_helpFile = helpFile; }
    const QString &helpFile() const { return m_helpFile; }
    // Made at the first help request; null until then.
    HelpWindow *helpWindow() const { return m_helpWindow.get(); }

    QMenuBar *mainMenu = nullptr;
    QMenu *gameMenu = nullptr;
    QAction *newTrainingAction = nullptr;
    QAction *endTrainingAction = nullptr;
    QAction *duelSeparator = nullptr; // separator
    QAction *newDuelAction = nullptr;
    QAction *endDuelAction = nullptr;
    QAction *quitSeparator = nullptr; // separator
    QAction *quitAction = nullptr;
    QMenu *optionsMenu = nullptr;
    QActionGroup *wordLengths = nullptr;
    QAction *fiveLettersAction = nullptr;
    QAction *sixLettersAction = nullptr;
    QAction *sevenLettersAction = nullptr;
    QAction *optionSeparator = nullptr; // separator
    // The options, checkable, remembered between starts.
    QAction *letterSummaryAction = nullptr;
    QAction *markShapesAction = nullptr;
    QAction *keepStatisticsAction = nullptr;
    QAction *hardModeAction = nullptr;
    QMenu *scoresMenu = nullptr;
    QAction *trainingScoresAction = nullptr;
    QAction *duelScoresAction = nullptr;
    QAction *statisticsAction = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *helpAction = nullptr;

signals:
    // The first activation, once, when the window is first shown or
    // activated: the shell's start-up step.
    void firstActivated();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenu();
    void activateOnce();

    ChildFrame *m_childFrame = nullptr;
    std::unique_ptr<HelpWindow> m_helpWindow;
    QString m_helpFile;
    bool m_activated = false;
};

} // namespace uz
