#!/usr/bin/env python3
"""The words kept out of the hidden words but promised as proposals are taken.

Usage: valid_proposals.py ULTRAZORMI_DATA DATA_DIR WORDLISTS_DIR

The sections of blocklist-LANG.txt whose comment says they "stay valid
proposals" (proper nouns written small, religions, units, slur senses) and the
recent everyday words of recent-LANG.txt must each be taken as a proposal by
`ultrazormi-data accepts` on the shipped lists, without asking: the set of
valid words holds them. A word of no list and no set is asked first, so that
a tool answering yes to everything cannot pass.
"""

import os
import subprocess
import sys
import unicodedata


def fold(word):
    word = unicodedata.normalize('NFD', word)
    return ''.join(c for c in word if not unicodedata.combining(c)).upper()


def promised_words(blocklist, recent):
    """The words of 5 to 7 letters of the blocklist's sections whose comment
    says they stay valid, and the recent words."""
    words = []
    with open(blocklist, encoding='utf-8') as f:
        sections = f.read().split('\n\n')
    for section in sections:
        lines = [line.strip() for line in section.splitlines() if line.strip()]
        comment = ' '.join(line[1:].strip() for line in lines if line.startswith('#'))
        if 'stay valid proposals' in comment:
            words += [fold(line) for line in lines if not line.startswith('#')]
    with open(recent, encoding='utf-8') as f:
        words += [fold(line.strip()) for line in f if line.strip() and not line.startswith('#')]
    return [w for w in words if 5 <= len(w) <= 7]


def answers(tool, data_dir, lang, words):
    result = subprocess.run([tool, '--dir', data_dir, '--lang', lang, 'accepts', *words],
                            capture_output=True, text=True, check=True)
    return dict(line.split() for line in result.stdout.splitlines())


def main():
    tool, data_dir, wordlists_dir = sys.argv[1:4]
    failed = False
    for lang in ('fr', 'en'):
        words = promised_words(os.path.join(wordlists_dir, f'blocklist-{lang}.txt'),
                               os.path.join(wordlists_dir, f'recent-{lang}.txt'))
        if len(words) < 10:
            sys.exit(f'FAIL: {lang}: only {len(words)} promised words read')
        control = 'QXZQXZ'
        got = answers(tool, data_dir, lang, words + [control])
        if got.get(control) != 'no':
            sys.exit(f'FAIL: {lang}: {control} taken without asking')
        refused = [w for w in words if got.get(w) != 'yes']
        for word in refused:
            print(f'FAIL: {lang}: {word} is not taken as a proposal')
        failed |= bool(refused)
        print(f'{lang}: {len(words) - len(refused)} of {len(words)} words taken as proposals')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
