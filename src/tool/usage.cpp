/*
 * Supplies the fixed help text and the version text of the command-line tool. Both functions only
 * return their text and leave the printing to the caller; the version text is assembled on each
 * call from constants kept elsewhere.
 */
#include "tool/usage.h"

#include "core/common/programversion.h"

namespace uz {

// The result points to a string literal, which lives as long as the program: callers must neither
// free nor modify it.
const char *dataToolUsage()
{
    // Adjacent literals join into one string, so a line ends only at \n, not where the source
    // wraps. Command descriptions start after 31 characters; "scores record" is longer, so its
    // description goes on the next line.
    return "usage: ultrazormi-data [--dir DIR] [--lang fr|en] COMMAND [ARGUMENTS]\n"
           "       ultrazormi-data --help | --version\n"
           "\n"
           "  --dir DIR    the game directory (default: the current directory)\n"
           "  --lang LANG  fr (default) or en\n"
           "  --help       prints the usage\n"
           "  --version    prints the version, the copyright and the licence\n"
           "\n"
           "commands:\n"
           "  evaluate HIDDEN PROPOSAL...  marks, points earned and position marks of each "
           "proposal\n"
           "  encode WORD...               stored form of each word\n"
           "  decode LINE...               plain word of each stored line\n"
           "  list FILE                    decoded words of a list (FILE relative to DIR)\n"
           "  lookup WORD                  found or unknown, in the list of WORD's initial\n"
           "  accepts WORD...              each WORD, then yes (the game takes it without asking) "
           "or no\n"
           "  add WORD                     inserts WORD into that list; prints its number of "
           "lines, or found\n"
           "  remove WORD                  takes one WORD out of that list or another of its "
           "length; prints its number of lines, or unknown\n"
           "  draw LENGTH [--seed N]       index of the list drawn and the hidden word\n"
           "  check                        validates the lists (of --lang only when given)\n"
           "  build WORDFILE               writes the lists of --lang from a UTF-8 word file\n"
           "  scores show training|duel    the table: place, letters, name, points, words\n"
           "  scores record training|duel --name NAME --letters N --points P --words W\n"
           "                               inserts one record; prints its place (0: not entered)\n";
}

QString dataToolVersion()
{
    // Both values go through one arg call, which substitutes them in a single pass: a "%1" or "%2"
    // inside a value stays as it is.
    return QStringLiteral("ultrazormi-data %1\n%2")
        .arg(QLatin1String(ProgramVersion), QString::fromUtf8(VersionNotice));
}

} // namespace uz
