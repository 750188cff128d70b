#!/usr/bin/env python3
"""No shipped word list holds a blocked word.

Usage: blocked_words.py ULTRAZORMI_DATA DATA_DIR WORDLISTS_DIR

Every list of DATA_DIR is decoded with `ultrazormi-data list`; no word may
have its SHA-256 digest (of the word in capitals, no line end) in
WORDLISTS_DIR/blocked.sha256, nor stand in the readable blocklist of its
language (blocklist-fr.txt, blocklist-en.txt, accents folded). The checker is
first run on a game directory built with a blocked word, which it must report,
so that a checker that finds nothing cannot pass for a clean result.
"""

import hashlib
import os
import subprocess
import string
import sys
import tempfile
import unicodedata


def fold(word):
    word = word.replace('œ', 'oe').replace('Œ', 'OE').replace('æ', 'ae').replace('Æ', 'AE')
    word = unicodedata.normalize('NFD', word)
    return ''.join(c for c in word if not unicodedata.combining(c)).upper()


def read_entries(path):
    with open(path, encoding='utf-8') as f:
        return [line.strip() for line in f if line.strip() and not line.startswith('#')]


def list_words(tool, directory):
    """{file name: [words]} of the lists in directory, decoded by the tool."""
    lists = {}
    for name in sorted(os.listdir(directory)):
        if not name.endswith('.dct'):
            continue
        lang = 'fr' if name.startswith('df') else 'en'
        result = subprocess.run([tool, '--dir', directory, '--lang', lang, 'list', name],
                                capture_output=True, text=True, check=True)
        lists[name] = result.stdout.split()
    return lists


def blocked_words(lists, digests, readable):
    """(file, word, what to print) for every blocked word of the lists. A word
    blocked by its digest is printed by its line number only, unread."""
    found = []
    for name, words in lists.items():
        lang = 'fr' if name.startswith('df') else 'en'
        for line, word in enumerate(words, 1):
            if hashlib.sha256(word.encode('ascii')).hexdigest() in digests:
                found.append((name, word, f'line {line}, whose digest is in blocked.sha256'))
            elif word in readable[lang]:
                found.append((name, word, f'{word}, in blocklist-{lang}.txt'))
    return found


def main():
    tool, data_dir, wordlists_dir = sys.argv[1:4]
    digests = {d.lower() for d in read_entries(os.path.join(wordlists_dir, 'blocked.sha256'))}
    readable = {lang: {fold(w) for w in read_entries(os.path.join(wordlists_dir, f'blocklist-{lang}.txt'))}
                for lang in ('fr', 'en')}
    if len(digests) < 1 or any(len(d) != 64 for d in digests):
        sys.exit('FAIL: blocked.sha256 holds no digest, or a line that is not one')

    # The checker on a directory that holds one readable and one digest-only
    # blocked word (its digest added here, as the file's would be).
    probe_word = next(w for w in sorted(readable['en']) if 5 <= len(w) <= 7 and w.isalpha())
    with tempfile.TemporaryDirectory() as tmp:
        words_file = os.path.join(tmp, 'words.txt')
        with open(words_file, 'w', encoding='utf-8') as f:
            f.write(f'{probe_word}\nHOUSE\nZEBRA\n')
            # Build refuses lists too short for a draw: twenty filler words
            # of each initial and length, of letters no word has together.
            for initial in string.ascii_uppercase:
                for length in (5, 6, 7):
                    for n in range(20):
                        tail = string.ascii_uppercase[n] * (length - 3)
                        f.write(f'{initial}QX{tail}\n')
        subprocess.run([tool, '--dir', tmp, '--lang', 'en', 'build', words_file],
                       check=True, capture_output=True)
        fixture = blocked_words(list_words(tool, tmp), digests | {hashlib.sha256(b'ZEBRA').hexdigest()},
                                readable)
        if sorted(word for _, word, _ in fixture) != sorted([probe_word, 'ZEBRA']):
            sys.exit(f'FAIL: the checker did not find exactly {probe_word} and ZEBRA in a list built with them')

    lists = list_words(tool, data_dir)
    total = sum(len(words) for words in lists.values())
    if len(lists) != 29 or total == 0:
        sys.exit(f'FAIL: {len(lists)} lists with {total} words in {data_dir}')
    found = blocked_words(lists, digests, readable)
    for name, _, where in found:
        print(f'FAIL: {name} holds a blocked word: {where}')
    if found:
        sys.exit(1)
    print(f'{total} words in {len(lists)} lists: none blocked ({len(digests)} digests)')


if __name__ == '__main__':
    main()
