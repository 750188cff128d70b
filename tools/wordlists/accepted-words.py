#!/usr/bin/env python3
"""Selects the words the game accepts as proposals beyond its lists.

Usage: accepted-words.py fr --forms FILE > fr.txt
       accepted-words.py en > en.txt

Prints one word a line, folded to capitals A..Z as the lists store them
(accents dropped, ligatures spelled out), 5 letters first, then 6, then 7,
each length in alphabetical order, without repeats: the file the game reads
as resources/words/LANG.txt. The output depends only on the versions of the
source packages.

The lists of the game hold common words only, since every word of a list may
be drawn as a hidden word; this set holds every valid word of the language, so
that a player who types a real word is not asked whether to add it.

French: every form that unmunch expands from hunspell-fr's fr.dic (--forms)
and that `hunspell -m` analyses as a word of the language: a noun, adjective,
adverb, verb, number, pronoun, determiner, conjunction, preposition or
interjection. Capitalised forms (proper nouns, first names, roman numerals),
prefixes, suffixes and parts of set phrases (the Latin of "sui generis") are
left out.

English: SCOWL's words of sizes 10 to 70 (the size of Debian's *-huge word
lists) in the English, American, British (-ise and -ize) and Canadian
spellings. SCOWL keeps proper names, capitalised words, abbreviations and
contractions in lists of their own, which are not read.

Both: the recent everyday words of tools/wordlists/recent-LANG.txt (EBOOK,
CRYPTO), which the packages do not hold yet, are added. The words that no list of the game may hold, the slurs whose SHA-256
digests tools/wordlists/blocked.sha256 gives, are left out with their forms
(French: every form whose lemma is blocked; English: the word and its
inflections). The readable blocklist-LANG.txt is not applied: it keeps
insults, vulgar words and interjections out of the hidden words, but a player
who types one types a word of the language.
"""

import argparse
import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('select_words', os.path.join(HERE, 'select-words.py'))
select_words = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(select_words)

fold = select_words.fold
fold_any = select_words.fold_any

# ---------------------------------------------------------------- French

# Tags of hunspell-fr's analyses that make a form a word of its own.
FR_WORD_TAGS = {'nom', 'adj', 'adv', 'interj', 'mg', 'nb', 'prep', 'prepv', 'infi', 'titr',
                'det', 'detpos', 'detind', 'detdem', 'detneg', 'detex',
                'prodem', 'proind', 'prorel', 'proint', 'proneg', 'proadv',
                'propersuj', 'properobj', 'cj', 'cjco', 'cjsub', 'negadv', 'advint'}
# Tags of names and fragments: an analysis with one of them does not count.
FR_NAME_TAGS = {'npr', 'prn', 'patr', 'pfx', 'sfx', 'err', 'nbro'}


def french_word_analysis(tags):
    if FR_NAME_TAGS & set(tags):
        return False
    return bool(FR_WORD_TAGS & set(tags)) or select_words.is_verb(tags)


# Endings added to every form to make more candidates: unmunch does not
# apply the affixes that a prefix brings in (the plurals of the units:
# GRAMMES, WATTS), and hunspell itself decides which of the results are words.
FR_EXTRA_ENDINGS = ('s', 'x', 'e', 'es')


def select_french(args, blocklist):
    forms = select_words.read_forms(args.forms)
    candidates = {w for w in forms if fold(w)}
    candidates |= {f + e for f in forms for e in FR_EXTRA_ENDINGS if 3 <= len(f) <= 6 and fold(f + e)}
    analyses = select_words.hunspell_analyses(candidates, os.path.join(args.hunspell, 'fr'))
    words = set()
    for form, entries in analyses.items():
        folded = fold(form)
        if not folded or folded in blocklist:
            continue
        if any(fold_any(lemma) in blocklist for lemma, _ in entries):
            continue
        if any(french_word_analysis(tags) for _, tags in entries):
            words.add(folded)
    return words


# ---------------------------------------------------------------- English

EN_SIZES = (10, 20, 35, 40, 50, 55, 60, 70)
# The spellings: common to all, American, British (-ise and -ize), Canadian,
# and the variants SCOWL counts as good or acceptable (AMEBA, ALINE), not its
# seldom-used ones.
EN_SPELLINGS = ('english', 'american', 'british', 'british_z', 'canadian',
                'variant_1', 'variant_2', 'british_variant_1', 'british_variant_2',
                'canadian_variant_1', 'canadian_variant_2')
EN_WORD = re.compile(r"[a-zà-ÿ]+")
# Endings of inflections and derivations, for leaving out the forms of a
# blocked word.
# The regular endings of inflections, and what replaces them in the stem.
EN_ENDINGS = (('S', ''), ('ES', ''), ('ED', ''), ('ED', 'E'), ('ING', ''), ('ING', 'E'),
              ('ER', ''), ('ER', 'E'), ('ERS', ''), ('ERS', 'E'), ('EST', ''), ('EST', 'E'),
              ('IES', 'Y'), ('IED', 'Y'))


def english_stems(word):
    """The words that word may be an inflection of (a doubled final
    consonant undone too: STOPPED, STOP)."""
    stems = set()
    for ending, replacement in EN_ENDINGS:
        if word.endswith(ending) and len(word) > len(ending) + 1:
            stem = word[:-len(ending)]
            stems.add(stem + replacement)
            if not replacement and len(stem) > 2 and stem[-1] == stem[-2]:
                stems.add(stem[:-1])
    return stems


def english_blocked(word, blocklist, words):
    """A blocked word, or an inflection of one that is no inflection of any
    other word (SPICED is SPICE and D, and stays)."""
    if word in blocklist:
        return True
    stems = english_stems(word)
    blocked = {s for s in stems if s in blocklist}
    return bool(blocked) and not any(s in words for s in stems - blocked)


def select_english(args, blocklist):
    words = set()
    folded_words = set()
    for spelling in EN_SPELLINGS:
        for size in EN_SIZES:
            path = os.path.join(args.scowl, f'{spelling}-words.{size}')
            if not os.path.exists(path):
                continue  # not every spelling has words at every size
            with open(path, encoding='utf-8', errors='replace') as f:
                for line in f:
                    word = line.strip()
                    if not EN_WORD.fullmatch(word):
                        continue  # possessives, hyphenated words
                    folded = fold_any(word)
                    if folded.isalpha() and folded.isascii():
                        folded_words.add(folded)
    for word in folded_words:
        if 5 <= len(word) <= 7 and not english_blocked(word, blocklist, folded_words):
            words.add(word)
    # The days and months, which SCOWL lists among its capitalised words.
    capitalised = select_words.scowl_capitalised(args.scowl)
    for word in select_words.days_and_months(capitalised):
        folded = fold(word)
        if folded and not english_blocked(folded, blocklist, folded_words):
            words.add(folded)
    return words


def recent_words(path, blocklist):
    """The reviewed recent words of path, folded; a line that is no word of
    5 to 7 letters stops the build."""
    words = set()
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            folded = fold(line)
            if not folded or folded in blocklist:
                raise SystemExit(f'accepted-words: {path}:{number}: {line} is no word of 5 to 7 letters')
            words.add(folded)
    return words


def main():
    parser = argparse.ArgumentParser(description='Selects the words the game accepts.')
    parser.add_argument('lang', choices=('fr', 'en'))
    parser.add_argument('--forms', help='French: the output of unmunch for fr.dic')
    parser.add_argument('--hunspell', default='/usr/share/hunspell')
    parser.add_argument('--scowl', default='/usr/share/dict/scowl')
    parser.add_argument('--digests', default=os.path.join(HERE, 'blocked.sha256'))
    parser.add_argument('--recent', help='default: recent-LANG.txt beside this script')
    args = parser.parse_args()

    blocklist = select_words.Blocklist(os.devnull, args.digests)
    if args.lang == 'fr':
        if not args.forms:
            parser.error('fr needs --forms')
        words = select_french(args, blocklist)
    else:
        words = select_english(args, blocklist)
    words |= recent_words(args.recent or os.path.join(HERE, f'recent-{args.lang}.txt'), blocklist)
    for word in sorted(words, key=lambda w: (len(w), w)):
        print(word)


if __name__ == '__main__':
    main()
