#pragma once

namespace uz {

class TULTRAZORMI;
class Tentrainement;
class Tentete;
class Tpartie;
class Ttable_scores;
class Ttable_scores_partie;
class Tnom_j12;
class Tversion;
class Tnom_j;
class TReflexion;
class Tajoutdic;
struct GameContext;

// One reference per window, set as each window is created (in this order)
// and never changed; the windows live until the program ends.
struct Windows
{
    TULTRAZORMI *ultrazormi = nullptr;
    Tentrainement *entrainement = nullptr;
    Tentete *entete = nullptr;
    Tpartie *partie = nullptr;
    Ttable_scores *tableScores = nullptr;
    Ttable_scores_partie *tableScoresPartie = nullptr;
    Tnom_j12 *nomJ12 = nullptr;
    Tversion *version = nullptr;
    Tnom_j *nomJ = nullptr;
    TReflexion *reflexion = nullptr;
    Tajoutdic *ajoutdic = nullptr;
};

} // namespace uz
