#pragma once

namespace uz {

class MainWindow;
class TrainingBoard;
class TitleWindow;
class DuelBoard;
class TrainingScoreTable;
class DuelScoreTable;
class DuelNamesDialog;
class LanguageDialog;
class PlayerNameDialog;
class LookUpWindow;
class WordInsertionWindow;

// The one registry of the windows: one pointer per window, set as each
// window is created (in this order) and never changed; the windows live
// until the program ends. The Game that creates them destroys the top-level
// ones through it; the main window's frame owns the children.
struct Windows
{
    MainWindow *mainWindow = nullptr;
    TrainingBoard *trainingBoard = nullptr;
    TitleWindow *titleWindow = nullptr;
    DuelBoard *duelBoard = nullptr;
    TrainingScoreTable *trainingScores = nullptr;
    DuelScoreTable *duelScores = nullptr;
    DuelNamesDialog *duelNamesDialog = nullptr;
    LanguageDialog *languageDialog = nullptr;
    PlayerNameDialog *playerNameDialog = nullptr;
    LookUpWindow *lookUpWindow = nullptr;
    WordInsertionWindow *wordInsertionWindow = nullptr;
};

} // namespace uz
