#!/usr/bin/env python3
"""Selects the words of the game's lists from Debian's word packages.

Usage: select-words.py fr --forms FILE --ocr-words FILE > words.txt
       select-words.py en --unigrams FILE > words.txt

Prints one word a line, folded to capitals A..Z, 5 to 7 letters, sorted and
without repeats: the input of `ultrazormi-data build`. tools/build-wordlists.sh
prepares the FILE arguments; the selection is deterministic: the same package
versions give the same output.

One list serves both the draw of hidden words and the look-up of proposals, so
a list holds the words a player types, inflected forms included, but only
common ones, so that any word drawn from it is one that players know.

French. Every form comes from the hunspell-fr dictionary: the candidates are
the forms that `unmunch` expands from fr.dic (--forms; it also writes broken
strings) and the words of the French OCR word list of Tesseract (--ocr-words),
and each is kept only as `hunspell -m` analyses it, which gives its lemma and
tags. An analysis counts when it makes the form a noun, an adjective, an
adverb or a verb; a form that is also an interjection counts only when it is
a noun or adjective too (HELAS goes).
How common a lemma is: the OCR word list, a sample of the words of real
text, holds some of its forms (attested), and three dictionaries may know it:
the FreeDict French-English dictionary as a headword, the FreeDict
English-French dictionary as a translation, the French thesaurus (mythes-fr)
as a synonym. A lemma is common when two of its forms are attested and one
dictionary knows it, or one form is attested and two dictionaries know it,
one of them the French-English one. Of a common lemma the list holds the
lemma itself and its attested forms (of verbs: the infinitive, present,
imperfect, future, conditional, present subjunctive, imperative and
participles; the simple past, a tense of books, would bring in forms like
BRAVA or CHINA). A common lemma that is a French-English headword with two
attested forms also brings in its other forms: the plurals and feminines of a
noun or adjective; the infinitive, present and past participle of a verb, and
the third persons of its imperfect and future.

English. SCOWL's english-words, american-words and british-words of sizes 10
to 50 give the spellings, both American and British (COLOR, COLOUR); its
lists of capitalised words (the days and months among them) give no hidden
word, since English writes them with a capital.
How common a word is comes from the unigram probabilities of the English
language model of pocketsphinx (--unigrams); a British spelling counts as
common as its American one.
One rule for inflections: a word that WordNet has as a noun, verb, adjective
or adverb is kept when its probability is at least BASE_LOGPROB; an inflected
form (plural, third person, past, participles, comparative, superlative, by
the regular endings or WordNet's exception lists: GAMES, WANTED, WALKING,
BIGGER, WOMEN) is kept when one of its base words is kept and the form itself
is in common use (at least FORM_LOGPROB). A word that is also a name (WALES,
JAPAN) must besides be in SCOWL's sizes up to CAPITALISED_LEVEL, since the
model's frequency may be the name's. A word of its own that looks like an
inflection (HERRING, PANTS, GOODS) is kept on its own merit. Words WordNet
does not hold (WHICH, AMONG) are kept only when very common and in SCOWL's
smallest sizes.

Both: the words of tools/wordlists/blocklist-LANG.txt (among them proper
nouns written small, religions, obscure units and words with a slur sense,
which the set of valid words keeps as proposals), and the words whose
SHA-256 digest is in tools/wordlists/blocked.sha256, are left out together
with every form of them (French: every form whose lemma is blocked; English:
every inflection of a blocked word). A file of the game holds at most 2499
words; where a range has more, the most common ones are kept. The script stops
with an error when a file would hold fewer than 128 bytes.
"""

import argparse
import collections
import gzip
import hashlib
import os
import re
import subprocess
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


def fold_any(word):
    """Like fold(), for a word of any length: capitals, accents dropped."""
    word = (word.replace('œ', 'oe').replace('Œ', 'OE')
                .replace('æ', 'ae').replace('Æ', 'AE'))
    word = unicodedata.normalize('NFD', word)
    return ''.join(c for c in word if not unicodedata.combining(c)).upper()


class Blocklist:
    """The words left out: the readable list of a language and the digests."""

    def __init__(self, words_path, digests_path):
        self.words = set()
        with open(words_path, encoding='utf-8') as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith('#'):
                    self.words.add(fold_any(line))
        self.digests = set()
        with open(digests_path, encoding='ascii') as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith('#'):
                    self.digests.add(line.lower())

    def __contains__(self, word):
        """word in capitals A..Z, any length."""
        return (word in self.words
                or hashlib.sha256(word.encode('ascii')).hexdigest() in self.digests)


# ---------------------------------------------------------------- French

FR_LOWER = re.compile(r'[a-zàâäçéèêëîïôöùûüÿœæ]+')
# Verb tags of hunspell-fr's analyses: the tenses whose forms are kept when
# the OCR word list holds them, and those kept without it for well-attested
# verbs (the imperfect and future only in the third persons).
FR_COMMON_TENSES = {'infi', 'ipre', 'iimp', 'ifut', 'cond', 'spre', 'impe', 'ppas', 'ppre'}
FR_PLAIN_TENSES = {'infi', 'ipre', 'ppas'}
FR_THIRD_PERSON_TENSES = {'iimp', 'ifut'}
FR_THIRD_PERSONS = {'3sg', '3pl'}


def read_ocr_words(path):
    """The lower-case words of the OCR word list (proper nouns and English
    words there are mostly capitalised or unknown to the dictionary)."""
    with open(path, encoding='utf-8') as f:
        return {w for w in (line.strip() for line in f) if FR_LOWER.fullmatch(w)}


def read_forms(path):
    """The candidate forms that unmunch wrote: its lines hold elided prefixes
    (l', qu') and flags after a slash; those are cut off."""
    forms = set()
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            for token in line.split():
                token = token.split('/')[0].rsplit("'", 1)[-1]
                if FR_LOWER.fullmatch(token):
                    forms.add(token)
    return forms


def hunspell_analyses(words, dictionary):
    """{form: [(lemma, [tags])]} from `hunspell -m`, for the forms it knows."""
    env = dict(os.environ, LC_ALL='C.UTF-8')
    result = subprocess.run(['hunspell', '-d', dictionary, '-m'], input='\n'.join(sorted(words)) + '\n',
                            capture_output=True, text=True, env=env, check=True)
    analyses = collections.defaultdict(list)
    for line in result.stdout.splitlines():
        fields = line.split()
        lemmas = [f[3:] for f in fields[1:] if f.startswith('st:')]
        if len(fields) < 2 or not lemmas:
            continue
        tags = [f[3:] for f in fields[1:] if f.startswith('po:')]
        analyses[fields[0]].append((lemmas[0], tags))
    return analyses


def is_verb(tags):
    # Verb entries carry their conjugation class: v1..., v2..., v3..., v0...
    return any(re.fullmatch(r'v\d.*', t) for t in tags)


def is_word_class(tags):
    return 'nom' in tags or 'adj' in tags or 'adv' in tags or is_verb(tags)


def thesaurus_synonyms(dat_path):
    """The words that thes_fr.dat offers as a synonym of another entry."""
    words = set()
    with open(dat_path, encoding='utf-8') as f:
        next(f)  # encoding name
        lines = iter(f)
        for head in lines:
            head = head.rstrip('\n')
            if not head:
                continue
            _, meanings = head.rsplit('|', 1)
            for _ in range(int(meanings)):
                words.update(next(lines).rstrip('\n').split('|')[1:])
    return words


FREEDICT_HEADWORD = re.compile(r'^(.+?) /[^/]*/$')
FREEDICT_NUMBER = re.compile(r'^\d+\. ')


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
            if in_entry:
                words.update(FR_LOWER.findall(FREEDICT_NUMBER.sub('', line)))
    return words


def freedict_headwords(index_path):
    """The lower-case headwords of freedict-fra-eng.index."""
    words = set()
    with open(index_path, encoding='utf-8') as f:
        for line in f:
            headword = line.split('\t', 1)[0]
            if FR_LOWER.fullmatch(headword):
                words.add(headword)
    return words


def select_french(sources, blocklist):
    ocr = read_ocr_words(sources.ocr_words)
    candidates = {w for w in read_forms(sources.forms) if fold(w)}
    analyses = hunspell_analyses(candidates | ocr, os.path.join(sources.hunspell, 'fr'))
    headwords = freedict_headwords(os.path.join(sources.freedict, 'freedict-fra-eng.index'))
    translations = freedict_translations(os.path.join(sources.freedict, 'freedict-eng-fra.dict.dz'))
    synonyms = thesaurus_synonyms(os.path.join(sources.mythes, 'thes_fr.dat'))

    attested = collections.Counter()  # lemma: its forms in the OCR word list
    for form in ocr:
        for lemma in {lemma for lemma, _ in analyses.get(form, [])}:
            attested[lemma] += 1

    def known(lemma):
        return (lemma in headwords) + (lemma in translations) + (lemma in synonyms)

    def common(lemma):
        return ((attested[lemma] >= 2 and known(lemma) >= 1)
                or (attested[lemma] >= 1 and lemma in headwords and known(lemma) >= 2))

    def well_attested(lemma):
        return attested[lemma] >= 2 and lemma in headwords

    def form_rank(form):
        """None when the form is left out, else how common it is (lower first)."""
        entries = analyses[form]
        if any('interj' in tags for _, tags in entries) and \
                not any('nom' in tags or 'adj' in tags for _, tags in entries):
            return None
        if any(fold_any(lemma) in blocklist for lemma, _ in entries):
            return None
        best = None
        for lemma, tags in entries:
            if not is_word_class(tags) or not common(lemma):
                continue
            tenses = set(tags)
            if form == lemma:
                rank = 0
            elif form in ocr and (not is_verb(tags) or tenses & FR_COMMON_TENSES):
                rank = 1
            elif well_attested(lemma) and (not is_verb(tags) or tenses & FR_PLAIN_TENSES
                                           or (tenses & FR_THIRD_PERSON_TENSES and tenses & FR_THIRD_PERSONS)):
                rank = 2
            else:
                continue
            rank = (rank, lemma not in headwords, -attested[lemma])
            best = rank if best is None else min(best, rank)
        return best

    words = {}
    for form in sorted(analyses):
        folded = fold(form)
        if not folded or folded in blocklist:
            continue
        rank = form_rank(form)
        if rank is not None and (folded not in words or rank < words[folded]):
            words[folded] = rank
    return set(words), lambda w: (words[w], w)


# ---------------------------------------------------------------- English

EN_LEVELS = (10, 20, 35, 40, 50)
EN_LOWER = re.compile(r'[a-z]+')
# A word of WordNet, and a base word of an inflection, needs at least this
# log10 unigram probability (about the 20,000 most common words); an inflected
# form, at least FORM_LOGPROB. A word WordNet lacks (a preposition, a pronoun)
# needs FUNCTION_LOGPROB and a SCOWL size up to FUNCTION_LEVEL.
BASE_LOGPROB = -6.0
FORM_LOGPROB = -6.5
FUNCTION_LOGPROB = -4.3
FUNCTION_LEVEL = 20
# A word that is also a name needs a SCOWL size up to this.
CAPITALISED_LEVEL = 40
DAYS_AND_MONTHS = {'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday', 'sunday',
                   'january', 'february', 'march', 'april', 'may', 'june', 'july', 'august',
                   'september', 'october', 'november', 'december'}


def scowl_levels(scowl_dir):
    """{word: smallest SCOWL size}, and the British-only and American-only spellings."""
    level, british, american = {}, set(), set()
    for size in EN_LEVELS:
        for name in ('english-words', 'american-words', 'british-words'):
            with open(os.path.join(scowl_dir, f'{name}.{size}'), encoding='latin-1') as f:
                for line in f:
                    word = line.strip()
                    if not EN_LOWER.fullmatch(word):
                        continue
                    level.setdefault(word, size)
                    if name == 'british-words':
                        british.add(word)
                    elif name == 'american-words':
                        american.add(word)
    return level, british, american


def scowl_capitalised(scowl_dir):
    """The words of SCOWL's lists of capitalised words and proper names of
    sizes 10 to 50 (English, American, British), in lower case."""
    words = set()
    for size in EN_LEVELS:
        for name in ('english-upper', 'american-upper', 'british-upper',
                     'english-proper-names', 'american-proper-names'):
            path = os.path.join(scowl_dir, f'{name}.{size}')
            if not os.path.exists(path):
                continue  # not every size has such words
            with open(path, encoding='latin-1') as f:
                words.update(line.strip().lower() for line in f)
    return words


def days_and_months(capitalised):
    """The days and months of SCOWL's capitalised words, and the plurals of
    the days (MONDAYS; a plural of a month is hardly said)."""
    return {w for w in capitalised
            if w in DAYS_AND_MONTHS or (w.endswith('days') and w[:-1] in DAYS_AND_MONTHS)}


def read_unigrams(path):
    """{word: log10 probability} from the unigram section of an ARPA file."""
    probabilities = {}
    declared, read = None, 0
    in_unigrams = False
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            line = line.rstrip('\n')
            if line.startswith('ngram 1='):
                declared = int(line[len('ngram 1='):])
            if line.startswith('\\'):
                in_unigrams = line == '\\1-grams:'
                continue
            fields = line.split('\t')
            if not in_unigrams or len(fields) < 2:
                continue
            read += 1
            if EN_LOWER.fullmatch(fields[1]):
                probabilities[fields[1]] = float(fields[0])
    # The converter may stop before the end of the file; the unigrams must
    # all be there.
    if declared is None or read != declared:
        sys.exit(f'select-words: {path} holds {read} unigrams, not the {declared} it declares')
    return probabilities


class WordNet:
    """The lemmas of WordNet's index files and its irregular forms, per part of speech."""

    PARTS = ('noun', 'verb', 'adj', 'adv')

    def __init__(self, wordnet_dir):
        self.lemmas = {}
        for part in self.PARTS:
            with open(os.path.join(wordnet_dir, f'index.{part}'), encoding='utf-8') as f:
                self.lemmas[part] = {line.split()[0] for line in f if not line.startswith(' ')}
        self.all = set().union(*self.lemmas.values())
        self.exceptions = collections.defaultdict(set)  # form: {(part, base)}
        for part in ('noun', 'verb', 'adj'):
            with open(os.path.join(wordnet_dir, f'{part}.exc'), encoding='utf-8') as f:
                for line in f:
                    fields = line.split()
                    for base in fields[1:]:
                        self.exceptions[fields[0]].add((part, base))


# The regular endings of inflected forms, per part of speech: ending, and what
# replaces it in the base word.
EN_ENDINGS = {
    'noun': [('s', ''), ('ses', 's'), ('xes', 'x'), ('zes', 'z'), ('ches', 'ch'),
             ('shes', 'sh'), ('ies', 'y'), ('men', 'man')],
    'verb': [('s', ''), ('ies', 'y'), ('es', 'e'), ('es', ''), ('ed', 'e'), ('ed', ''),
             ('ing', 'e'), ('ing', ''), ('ied', 'y')],
    'adj': [('er', ''), ('est', ''), ('er', 'e'), ('est', 'e'), ('ier', 'y'), ('iest', 'y')],
}
EN_DOUBLING = ('ed', 'ing', 'er', 'est')  # stop-p-ed, big-g-est


def base_words(word, level, wordnet):
    """The words of the lists that word is an inflection of."""
    found = set()
    for part, endings in EN_ENDINGS.items():
        for ending, replacement in endings:
            if not word.endswith(ending) or len(word) <= len(ending) + 1:
                continue
            base = word[:-len(ending)] + replacement
            found.add((part, base))
            if not replacement and ending in EN_DOUBLING and len(base) > 2 and base[-1] == base[-2]:
                found.add((part, base[:-1]))
    found |= wordnet.exceptions.get(word, set())
    return {base for part, base in found
            if base != word and base in level and base in wordnet.lemmas[part]}


# British spellings and the American ones they stand beside.
EN_SPELLINGS = (('our', 'or'), ('tre', 'ter'), ('ence', 'ense'), ('ise', 'ize'), ('yse', 'yze'),
                ('ogue', 'og'), ('ae', 'e'), ('oe', 'e'), ('ll', 'l'))


def american_spelling(word, level, british):
    for british_part, american_part in EN_SPELLINGS:
        start = word.find(british_part)
        while start >= 0:
            other = word[:start] + american_part + word[start + len(british_part):]
            if other in level and other not in british:
                return other
            start = word.find(british_part, start + 1)
    return None


def select_english(sources, blocklist):
    level, british, _ = scowl_levels(sources.scowl)
    capitalised = scowl_capitalised(sources.scowl)
    unigrams = read_unigrams(sources.unigrams)
    wordnet = WordNet(sources.wordnet)

    def probability(word):
        p = unigrams.get(word, -99.0)
        if word in british:
            other = american_spelling(word, level, british)
            if other:
                p = max(p, unigrams.get(other, -99.0))
        return p

    def is_base(word):
        return word in wordnet.all and probability(word) >= BASE_LOGPROB

    def blocked(word, bases):
        return word.upper() in blocklist or any(b.upper() in blocklist for b in bases)

    words = {}
    for word in sorted(level):
        if not 5 <= len(word) <= 7:
            continue
        bases = base_words(word, level, wordnet)
        if blocked(word, bases):
            continue
        # The language model writes every word in lower case, so a word that
        # is also a name (WALES, JAPAN, TERRY) may owe its frequency to the
        # name: it is kept only when SCOWL ranks it common on its own.
        if word in capitalised and level[word] > CAPITALISED_LEVEL:
            continue
        if is_base(word):
            rank = 0
        elif bases and probability(word) >= FORM_LOGPROB and any(is_base(b) for b in bases):
            rank = 1
        elif (word not in wordnet.all and not bases and level[word] <= FUNCTION_LEVEL
              and probability(word) >= FUNCTION_LOGPROB):
            rank = 0
        else:
            continue
        words[word.upper()] = (rank, -probability(word))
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
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Selects the words of the game lists.')
    parser.add_argument('lang', choices=('fr', 'en'))
    parser.add_argument('--forms', help='French: the output of unmunch for fr.dic')
    parser.add_argument('--ocr-words', help='French: the word list of tesseract-ocr-fra')
    parser.add_argument('--unigrams', help='English: the language model of pocketsphinx-en-us, ARPA')
    parser.add_argument('--hunspell', default='/usr/share/hunspell')
    parser.add_argument('--mythes', default='/usr/share/mythes')
    parser.add_argument('--freedict', default='/usr/share/dictd')
    parser.add_argument('--scowl', default='/usr/share/dict/scowl')
    parser.add_argument('--wordnet', default='/usr/share/wordnet')
    parser.add_argument('--blocklist', help='default: blocklist-LANG.txt beside this script')
    parser.add_argument('--digests', default=os.path.join(here, 'blocked.sha256'))
    args = parser.parse_args()

    blocklist = Blocklist(args.blocklist or os.path.join(here, f'blocklist-{args.lang}.txt'),
                          args.digests)
    if args.lang == 'fr':
        if not args.forms or not args.ocr_words:
            parser.error('fr needs --forms and --ocr-words')
        words, rank = select_french(args, blocklist)
    else:
        if not args.unigrams:
            parser.error('en needs --unigrams')
        words, rank = select_english(args, blocklist)
    for word in split_into_files(args.lang, words, rank):
        print(word)


if __name__ == '__main__':
    main()
