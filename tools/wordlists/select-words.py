#!/usr/bin/env python3
"""Selects the words of the game's lists from Debian's word packages.

Usage: select-words.py fr|en [--sources DIR] > words.txt

Prints one word a line, folded to capitals A..Z, 5 to 7 letters, sorted and
without repeats: the input of `ultrazormi-data build`. The selection is
deterministic: the same package versions give the same output.

French: the entries of hunspell-fr's dictionary (fr.dic), which lists lemmas
(nouns and adjectives in the singular, verbs in the infinitive). An entry is
taken when it is written in lower-case letters only (no proper noun, initialism,
digit, hyphen, apostrophe or dot), its grammatical tags name no proper noun,
first name, title, prefix, suffix, locution part or defective verb, and it is
no plural or conjugated form. The dictionary has no frequency, so a word is
kept only when the French thesaurus (mythes-fr) offers it as a synonym of at
least one other entry, or when the English-French dictionary of FreeDict
(dict-freedict-eng-fra) gives it as a translation: that leaves out most of the
specialist vocabulary, while the second source brings back the common names
of things that have no synonym (LAPIN, BANANE, LUNDI, JANVIER).

English: SCOWL's english-words and american-words lists of size 10 to 50.
They hold inflected forms, so a word ending in -s, -es, -ies, -ed or -ing whose
stem is in the same lists, or in -er or -est after an adjective of the lists,
is left out, with the exceptions that is_inflection() names (EVENING,
BUILDING, GLASSES, WICKED, AFTER, BAKER stay; PIGEONS, HOWLED, YAPPING, VILER,
BIGGEST go).

Both: the words of tools/wordlists/blocklist-LANG.txt are left out. A file of
the game holds at most 2499 words; where a range has more, the most common
ones are kept (English: lower SCOWL size first; French: translations of English
words first, then the words offered most often as synonyms; ties in
alphabetical order). The script stops with an
error when a file would hold fewer than 128 bytes.
"""

import argparse
import collections
import gzip
import os
import re
import sys
import unicodedata

MAX_WORDS = 2499
MIN_BYTES = 128

# Initial-letter ranges of the files, per language and word length.
RANGES = {
    'fr': {5: ['AD', 'EL', 'MR', 'SZ'],
           6: ['AB', 'CD', 'EG', 'HM', 'NQ', 'RS', 'TZ'],
           7: ['AB', 'CD', 'EG', 'HL', 'MO', 'PR', 'SZ']},
    'en': {5: ['AH', 'IR', 'SZ'],
           6: ['AD', 'EM', 'NR', 'SZ'],
           7: ['AC', 'DH', 'IQ', 'RZ']},
}

WORD_RE = re.compile(r'[A-Z]{5,7}')


def fold(word):
    """Capitals A..Z with accents dropped and ligatures spelled out, or ''."""
    word = (word.replace('œ', 'oe').replace('Œ', 'OE')
                .replace('æ', 'ae').replace('Æ', 'AE'))
    word = unicodedata.normalize('NFD', word)
    word = ''.join(c for c in word if not unicodedata.combining(c)).upper()
    return word if WORD_RE.fullmatch(word) else ''


def read_blocklist(path):
    words = set()
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith('#'):
                words.add(fold(line) or line.upper())
    return words


# ---------------------------------------------------------------- French

FR_LOWER = re.compile(r'[a-zàâäçéèêëîïôöùûüÿœæ]+')
# Grammatical tags of fr.dic whose entries are no common word of their own,
# unless the same entry is also tagged as a noun.
FR_EXCLUDED_POS = {'npr', 'patr', 'prn', 'titr', 'pfx', 'sfx', 'infi', 'err',
                   'nbro', 'sign', 'ponc', 'div'}
# The "is:" tags a lemma may carry: gender, invariable, singular.
FR_LEMMA_IS = {'mas', 'fem', 'epi', 'inv', 'sg'}


def french_lemmas(dic_path):
    words = set()
    plurals = set()    # spellings that some entry gives as a plural form
    singulars = set()  # spellings that some entry gives as a singular or lemma
    with open(dic_path, encoding='utf-8') as f:
        next(f)  # entry count
        for line in f:
            fields = line.split()
            if not fields:
                continue
            entry = fields[0].split('/')[0]
            if not FR_LOWER.fullmatch(entry):
                continue
            pos = [t[3:] for t in fields[1:] if t.startswith('po:')]
            iss = [t[3:] for t in fields[1:] if t.startswith('is:')]
            if 'pl' in iss:
                plurals.add(entry)
            if 'sg' in iss or 'inv' in iss or ('pl' not in iss and ('nom' in pos or 'adj' in pos)):
                singulars.add(entry)
            if 'nom' not in pos and any(p in FR_EXCLUDED_POS or p.startswith('loc.') for p in pos):
                continue  # a title that is also a noun (DOCTEUR, MAITRE) stays
            if any(i not in FR_LEMMA_IS for i in iss):
                continue
            words.add(entry)
    # TOUTES is also listed as an adverb, but it is the plural of TOUT.
    words -= plurals - singulars
    return {w for w in map(fold, words) if w}


def thesaurus_synonym_counts(dat_path):
    """How many times each folded word is offered as a synonym in thes_fr.dat."""
    counts = collections.Counter()
    with open(dat_path, encoding='utf-8') as f:
        next(f)  # encoding name
        lines = iter(f)
        for head in lines:
            head = head.rstrip('\n')
            if not head:
                continue
            _, meanings = head.rsplit('|', 1)
            for _ in range(int(meanings)):
                for synonym in next(lines).rstrip('\n').split('|')[1:]:
                    word = fold(synonym)
                    if word:
                        counts[word] += 1
    return counts


FREEDICT_HEADWORD = re.compile(r'^(.+?) /[^/]*/$')
FREEDICT_NUMBER = re.compile(r'^\d+\. ')
FREEDICT_WORD = re.compile(r'[a-zàâäçéèêëîïôöùûüÿœæ]+')  # lower case: no proper noun


def freedict_translations(dict_path):
    """The lower-case French words of the translations in freedict-eng-fra.dict.dz."""
    words = set()
    with gzip.open(dict_path, 'rt', encoding='utf-8') as f:
        in_entry = False
        for line in f:
            line = line.rstrip('\n')
            if FREEDICT_HEADWORD.match(line):
                in_entry = True  # the lines up to the next headword translate it
                continue
            if not in_entry:
                continue  # the database's own description comes first
            for token in FREEDICT_WORD.findall(FREEDICT_NUMBER.sub('', line)):
                word = fold(token)
                if word:
                    words.add(word)
    return words


def select_french(sources):
    lemmas = french_lemmas(os.path.join(sources['hunspell'], 'fr.dic'))
    counts = thesaurus_synonym_counts(os.path.join(sources['mythes'], 'thes_fr.dat'))
    translations = freedict_translations(os.path.join(sources['freedict'],
                                                      'freedict-eng-fra.dict.dz'))
    words = {w for w in lemmas if counts[w] > 0 or w in translations}
    # Translations of English words first, then the words offered most often
    # as synonyms, then alphabetical.
    return words, lambda w: (w not in translations, -counts[w], w)


# ---------------------------------------------------------------- English

EN_LEVELS = (10, 20, 35, 40, 50)
EN_LOWER = re.compile(r'[a-z]+')


def scowl_levels(scowl_dir):
    level = {}
    for size in EN_LEVELS:
        for name in ('english-words', 'american-words'):
            with open(os.path.join(scowl_dir, f'{name}.{size}'), encoding='utf-8') as f:
                for line in f:
                    word = line.strip()
                    if EN_LOWER.fullmatch(word):
                        level.setdefault(word, size)
    return level


class WordNet:
    """The lemmas of WordNet's index files, per part of speech."""

    def __init__(self, wordnet_dir):
        self.lemmas = {}
        self.tagged = set()  # nouns and adjectives with a sense-tagged use
        for part in ('noun', 'adj', 'verb'):
            lemmas = self.lemmas[part] = set()
            with open(os.path.join(wordnet_dir, f'index.{part}'), encoding='utf-8') as f:
                for line in f:
                    if line.startswith(' '):
                        continue  # licence header
                    # lemma pos synset_cnt p_cnt ptr_symbol... sense_cnt tagsense_cnt ...
                    fields = line.split()
                    lemmas.add(fields[0])
                    pointers = int(fields[3])
                    if part != 'verb' and int(fields[5 + pointers]) > 0:
                        self.tagged.add(fields[0])


# Regular endings of inflected forms; the comparative ones only count after an
# adjective.
INFLECTIONS = ('ies', 'es', 's', 'ing', 'ed', 'est', 'er')
COMPARATIVES = ('est', 'er')


def stems(word, suffix):
    """The words that word may be an inflection of with that ending."""
    base = word[:-len(suffix)]
    if suffix == 'ies':
        return [base + 'y']
    result = [base]
    if suffix in ('ed', 'ing', 'er', 'est'):
        result.append(base + 'e')  # bake-d, bak-ing
        if len(base) > 2 and base[-1] == base[-2]:
            result.append(base[:-1])  # trap-p-ed, big-g-est
        if base.endswith('i'):
            result.append(base[:-1] + 'y')  # carr-i-ed, happ-i-er
    return result


def is_inflection(word, level, wordnet):
    """True when word is a regular inflection of a word of the lists.

    A candidate stays when the lists rank it more common than its stem
    (AFTER, WICKED), when WordNet has it as a noun or adjective seen in its
    sense-tagged texts (EVENING, GLASSES), and, for the comparative endings,
    when WordNet has it as a noun or a verb (BAKER, HINDER).
    """
    for suffix in INFLECTIONS:
        if not word.endswith(suffix):
            continue
        found = [s for s in stems(word, suffix) if s in level]
        if suffix in COMPARATIVES:
            found = [s for s in found if s in wordnet.lemmas['adj']]
            if word in wordnet.lemmas['noun'] or word in wordnet.lemmas['verb']:
                continue
        if not found or word in wordnet.tagged:
            continue
        if level[word] < min(level[s] for s in found):
            continue
        return True
    return False


def select_english(sources):
    level = scowl_levels(sources['scowl'])
    wordnet = WordNet(sources['wordnet'])
    words = {}
    for word, size in level.items():
        if not 5 <= len(word) <= 7 or is_inflection(word, level, wordnet):
            continue
        folded = fold(word)
        if folded:
            words[folded] = min(size, words.get(folded, size))
    return set(words), lambda w: (words[w], w)


# ---------------------------------------------------------------- both

def split_into_files(lang, words, rank):
    """Keeps at most MAX_WORDS words per file, the best ranked; checks the minimum."""
    kept = []
    for length, ranges in RANGES[lang].items():
        for first, last in ranges:
            name = f'd{"f" if lang == "fr" else "a"}{length}_{first.lower()}{last.lower()}.dct'
            group = [w for w in words if len(w) == length and first <= w[0] <= last]
            if len(group) > MAX_WORDS:
                group = sorted(group, key=rank)[:MAX_WORDS]
            if len(group) * (length + 2) < MIN_BYTES:
                sys.exit(f'select-words: {name} would hold {len(group)} words, under {MIN_BYTES} bytes')
            kept.extend(group)
    return sorted(kept)


def main():
    parser = argparse.ArgumentParser(description='Selects the words of the game lists.')
    parser.add_argument('lang', choices=('fr', 'en'))
    parser.add_argument('--hunspell', default='/usr/share/hunspell')
    parser.add_argument('--mythes', default='/usr/share/mythes')
    parser.add_argument('--freedict', default='/usr/share/dictd')
    parser.add_argument('--scowl', default='/usr/share/dict/scowl')
    parser.add_argument('--wordnet', default='/usr/share/wordnet')
    parser.add_argument('--blocklist', help='default: blocklist-LANG.txt beside this script')
    args = parser.parse_args()
    sources = vars(args)

    if args.lang == 'fr':
        words, rank = select_french(sources)
    else:
        words, rank = select_english(sources)
    blocklist = args.blocklist or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                               f'blocklist-{args.lang}.txt')
    words -= read_blocklist(blocklist)
    for word in split_into_files(args.lang, words, rank):
        print(word)


if __name__ == '__main__':
    main()
