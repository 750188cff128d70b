#pragma once

#include <QMainWindow>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace uz {

class ChildForm;
class HelpWindow;
struct GameContext;
struct Windows;

// The main window: the MDI frame of the five child windows and the main menu
// menu_princ, whose handlers switch the shell between its idle, training and
// duel states. Controls keep the names of the window description.
class TULTRAZORMI : public QMainWindow
{
    Q_OBJECT
public:
    // Runs FormCreate. FormActivate runs once, when the window is first
    // shown or activated.
    TULTRAZORMI(GameContext &context, Windows &windows, QWidget *parent = nullptr);
    ~TULTRAZORMI() override;

    // A dialog of the shell is shown (and given the keyboard), or has been
    // hidden: the main window is enabled again and takes the keyboard back.
    // Desktops move the keyboard that way themselves; without a window
    // manager nothing would.
    static void showDialog(QWidget *dialog);
    void enableAfterDialog();

    // Puts a child window in the frame: frameless, visible, minimised and
    // disabled, as every child is created.
    void addChild(ChildForm *form);
    QMdiArea *mdiArea() const { return m_mdiArea; }

    // WordLength as the word-length items' check marks give it: 5 if
    // N5lettres1 is checked, else 6 if N6lettres1 is, else 7.
    int wordLengthFromMenu() const;

    // Menu states. Options1 and scores are disabled as menus, so their title
    // in the bar follows and they stay disabled while the main window is
    // disabled and enabled again around a dialog. Each changes only the
    // items it names, in this order:
    // training running: Options1 off, Entrainementjeu off, Nouvellepartie
    // off, Finentrainement on, scores off.
    void setTrainingMenu();
    // duel running: Options1 off, Entrainementjeu off, Nouvellepartie off,
    // Findelapartie on, scores off.
    void setDuelMenu();
    // End of a training run: scores, Options1, Entrainementjeu on,
    // Finentrainement off, Nouvellepartie on.
    void setMenuAfterTraining();
    // End of a duel: scores, Options1, Entrainementjeu on, Findelapartie
    // off, Nouvellepartie on.
    void setMenuAfterDuel();

    // The English captions of the menu items (the top-level menus keep
    // theirs).
    void applyEnglishTexts();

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
    QAction *N5lettres1 = nullptr;
    QAction *N6lettres1 = nullptr;
    QAction *N7lettres1 = nullptr;
    QMenu *scores = nullptr;
    QAction *scentrainement = nullptr;
    QAction *scpartie = nullptr;
    QMenu *DIVERS = nullptr;
    QAction *AIDE1 = nullptr;

public slots:
    void EntrainementjeuClick();
    void FinentrainementClick();
    void NouvellepartieClick();
    void FindelapartieClick();
    void QuitterClick();
    void N5lettres1Click();
    void N6lettres1Click();
    void N7lettres1Click();
    void scentrainementClick();
    void scpartieClick();
    void AIDE1Click();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenu();
    void FormCreate();
    void FormActivate();
    void activateOnce();
    void setWordLengthItems(int wordLength);

    GameContext &m_context;
    Windows &m_windows;
    QMdiArea *m_mdiArea = nullptr;
    std::unique_ptr<HelpWindow> m_helpWindow;
    bool m_activated = false;
};

} // namespace uz
