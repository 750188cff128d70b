#include "play/playtexts.h"

namespace uz::playtext {

QString notValid(bool english)
{
    return english ? QStringLiteral("This word is not valid") : QStringLiteral("Ce mot n est pas valide");
}

QString tooShort(bool english)
{
    return english ? QStringLiteral("This word is too short") : QStringLiteral("Ce mot est trop court");
}

QString unknownWord(bool english)
{
    return english
        ? QStringLiteral("I don t know this word.Do you want to register it in the dictionary ?")
        : QStringLiteral("Je ne connais pas ce mot.Voulez-vous l\"enregistrer dans le dictionnaire ?");
}

QString wordFound(bool english)
{
    return english ? QStringLiteral("Congratulations ! You find the word.")
                   : QStringLiteral("Bravo ! Vous avez trouvé.");
}

QString wordWas(bool english)
{
    return english ? QStringLiteral("The word was ") : QStringLiteral("Le mot à trouver était ");
}

QString duelReveal(bool english, int player)
{
    return english && player == 1 ? QStringLiteral("Tha word was ") : wordWas(english);
}

QString gameOver(bool english)
{
    return english ? QStringLiteral("GAME OVER ! The word was ")
                   : QStringLiteral("FIN DE LA PARTIE ! Le mot à trouver était ");
}

} // namespace uz::playtext
