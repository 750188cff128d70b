/*
 * Answers which list file holds words of a given language, length and initial, from one constant
 * table that every look-up here scans from its first row. The pointers returned lead into that
 * static table, so callers free nothing and may keep them for as long as the program runs. The
 * path table of a language is filled from the same rows, whose length and index serve as array
 * positions.
 */
#include "core/dictionary/wordlists.h"

#include "core/common/datafile.h"

#include <algorithm>

namespace uz {

const std::array<WordListFile, 29> &wordListFiles()
{
    using L = Language;
    // Within one language and length the ranges cover A to Z without gap or overlap and the
    // indexes run from 1 without holes; wordListFor and the count in buildWordListTable depend on
    // this.
    static const std::array<WordListFile, 29> files = {{
        {L::French, 5, 1, "df5_ad.dct", 'A', 'D'},  {L::French, 5, 2, "df5_el.dct", 'E', 'L'},
        {L::French, 5, 3, "df5_mr.dct", 'M', 'R'},  {L::French, 5, 4, "df5_sz.dct", 'S', 'Z'},
        {L::French, 6, 1, "df6_ab.dct", 'A', 'B'},  {L::French, 6, 2, "df6_cd.dct", 'C', 'D'},
        {L::French, 6, 3, "df6_eg.dct", 'E', 'G'},  {L::French, 6, 4, "df6_hm.dct", 'H', 'M'},
        {L::French, 6, 5, "df6_nq.dct", 'N', 'Q'},  {L::French, 6, 6, "df6_rs.dct", 'R', 'S'},
        {L::French, 6, 7, "df6_tz.dct", 'T', 'Z'},  {L::French, 7, 1, "df7_ab.dct", 'A', 'B'},
        {L::French, 7, 2, "df7_cd.dct", 'C', 'D'},  {L::French, 7, 3, "df7_eg.dct", 'E', 'G'},
        {L::French, 7, 4, "df7_hl.dct", 'H', 'L'},  {L::French, 7, 5, "df7_mo.dct", 'M', 'O'},
        {L::French, 7, 6, "df7_pr.dct", 'P', 'R'},  {L::French, 7, 7, "df7_sz.dct", 'S', 'Z'},
        {L::English, 5, 1, "da5_ah.dct", 'A', 'H'}, {L::English, 5, 2, "da5_ir.dct", 'I', 'R'},
        {L::English, 5, 3, "da5_sz.dct", 'S', 'Z'}, {L::English, 6, 1, "da6_ad.dct", 'A', 'D'},
        {L::English, 6, 2, "da6_em.dct", 'E', 'M'}, {L::English, 6, 3, "da6_nr.dct", 'N', 'R'},
        {L::English, 6, 4, "da6_sz.dct", 'S', 'Z'}, {L::English, 7, 1, "da7_ac.dct", 'A', 'C'},
        {L::English, 7, 2, "da7_dh.dct", 'D', 'H'}, {L::English, 7, 3, "da7_iq.dct", 'I', 'Q'},
        {L::English, 7, 4, "da7_rz.dct", 'R', 'Z'},
    }};
    return files;
}

const WordListFile *wordListFor(Language language, int wordLength, QChar initial)
{
    for (const WordListFile &file : wordListFiles()) {
        if (file.language == language && file.wordLength == wordLength
            && initial >= QLatin1Char(file.firstInitial)
            && initial <= QLatin1Char(file.lastInitial))
            return &file;
    }
    // Reached for a length outside 5 to 7 and for an initial that is not a plain capital, such as
    // 'a' or 'É'.
    return nullptr;
}

const WordListFile *wordListNamed(const QString &fileName)
{
    for (const WordListFile &file : wordListFiles()) {
        if (fileName == QLatin1String(file.fileName))
            return &file;
    }
    return nullptr;
}

WordListTable buildWordListTable(Language language, const QString &gameDirectory)
{
    WordListTable table;
    table.language = language;
    for (const WordListFile &file : wordListFiles()) {
        if (file.language != language)
            continue;
        // The subscripts are unchecked, so a row needs a length of 5 to 7 and an index of 1 to 7:
        // "df6_cd.dct" (length 6, index 2) lands in entries[1].paths[1].
        WordListEntry &entry = table.entries[file.wordLength - 5];
        entry.paths[file.index - 1] = dataFilePath(gameDirectory, QLatin1String(file.fileName));
        entry.count = std::max(entry.count, file.index);
    }
    return table;
}

} // namespace uz
