#include "core/dictionary/typedword.h"

namespace uz {

QString foldTypedWord(QStringView typed)
{
    QString folded = QStringLiteral("");
    folded.reserve(typed.size());
    // The canonical decomposition of an accented letter is its base letter
    // followed by combining accents; compatibility forms (ligatures, wide
    // letters) are not canonical and stay whole, so they are refused.
    const QString decomposed = typed.toString().normalized(QString::NormalizationForm_D);
    bool afterLetter = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing && afterLetter)
            continue;
        const char16_t upper = c.toUpper().unicode();
        if (c.unicode() > 0x7f || upper < u'A' || upper > u'Z')
            return QString();
        folded.append(QChar(upper));
        afterLetter = true;
    }
    return folded;
}

} // namespace uz
