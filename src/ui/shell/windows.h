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
struct GameContext;

// One reference per window, set as each window is created (in this order)
// and never changed; the windows live until the program ends.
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
