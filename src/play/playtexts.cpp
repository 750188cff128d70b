/*
 * Gives the wording of the boxes and of the hard mode's note, looked up at each call so that it
 * follows the translation installed by then. The French source is part of the lookup key and is
 * shown when no translation is found. The texts that precede the hidden word end in a space.
 */
#include "play/playtexts.h"

#include "core/rules/hardmode.h"

#include <QCoreApplication>

namespace uz::playtext {

QString notValid()
{
    return QCoreApplication::translate("uz::playtext", "Ce mot n est pas valide");
}

QString tooShort()
{
    return QCoreApplication::translate("uz::playtext", "Ce mot est trop court");
}

QString unknownWord()
{
    return QCoreApplication::translate(
        "uz::playtext",
        "Je ne connais pas ce mot.Voulez-vous l\"enregistrer dans le dictionnaire ?");
}

QString wordFound()
{
    return QCoreApplication::translate("uz::playtext", "Bravo ! Vous avez trouvé.");
}

QString wordWas()
{
    return QCoreApplication::translate("uz::playtext", "Le mot à trouver était ");
}

QString duelReveal(int player)
{
    if (player != 1)
        return wordWas();
    // The source is the same as in wordWas(); the third argument makes it a separate entry, which
    // can be translated differently.
    return QCoreApplication::translate("uz::playtext", "Le mot à trouver était ",
                                       "the duel's reveal in player 1's handler");
}

QString gameOver()
{
    return QCoreApplication::translate("uz::playtext",
                                       "FIN DE LA PARTIE ! Le mot à trouver était ");
}

QString hardModeMiss(const HardModeMiss &miss)
{
    const QString letter(miss.letter);
    if (miss.kind == HardModeMiss::Kind::Placed)
        return QCoreApplication::translate("uz::playtext",
                                           "Mode difficile : il faut %1 en position %2")
            .arg(letter)
            .arg(miss.position);
    // arg() fills the lowest marker first, so the letter takes %1 although %2 stands before it: E
    // and 2 give "il faut 2 fois la lettre E".
    if (miss.count > 1)
        return QCoreApplication::translate("uz::playtext",
                                           "Mode difficile : il faut %2 fois la lettre %1")
            .arg(letter)
            .arg(miss.count);
    return QCoreApplication::translate("uz::playtext", "Mode difficile : il faut la lettre %1")
        .arg(letter);
}

} // namespace uz::playtext
