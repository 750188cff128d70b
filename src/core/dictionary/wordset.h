#pragma once

#include "core/dictionary/wordlists.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

namespace uz {

// The valid words of a language beyond its word lists, shipped with the
// program as the resource :/words/LANG.txt and never written: capitals A to
// Z, one word a line ending in LF, the words of 5 letters first, then 6, then
// 7, each length in ascending order without repeats. The lists hold the
// common words a draw may choose; this set holds every word a player may
// propose without being asked to add it.
class WordSet
{
public:
    WordSet() = default;

    // The set of a language, read from its resource at the first call (the
    // start of the game does not pay for it) and kept for the process's
    // life. Throws FileError when the resource is missing or not in the
    // format above; a later call tries again.
    static const WordSet &forLanguage(Language language);
    // The resource's path.
    static QString resourcePath(Language language);

    // Checks bytes in the format above and keeps them (the look-up searches
    // them in place, a line per word). Throws FileError naming path and the
    // first bad line.
    static WordSet fromBytes(QByteArray bytes, const QString &path);

    // True when the set holds word (5 to 7 capitals; anything else is not
    // held).
    bool holds(QStringView word) const;
    // Words of a length (5, 6 or 7; 0 for any other).
    qsizetype count(int wordLength) const;

private:
    struct Section
    {
        qsizetype start = 0; // offset of its first line
        qsizetype count = 0;
    };
    QByteArray m_bytes;
    std::array<Section, 3> m_sections{};
};

} // namespace uz
