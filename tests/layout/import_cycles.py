#!/usr/bin/env python3
"""Fails when a folder of src/ includes, directly or through others, a header
of a folder that includes it back: the folders must form layers."""
import collections
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
include = re.compile(r'^\s*#\s*include\s+"([^"]+)/[^/"]+\.h"', re.M)
imports = collections.defaultdict(set)
for path in src.rglob('*'):
    if path.suffix not in ('.h', '.cpp'):
        continue
    folder = path.parent.relative_to(src).as_posix()
    for target in include.findall(path.read_text(encoding='utf-8')):
        if target != folder:
            imports[folder].add(target)

cycles = []
def visit(folder, path):
    for target in sorted(imports.get(folder, ())):
        if target in path:
            cycles.append(path[path.index(target):] + [target])
        else:
            visit(target, path + [target])

for folder in sorted(imports):
    visit(folder, [folder])
for cycle in cycles:
    print('import cycle: ' + ' -> '.join(cycle))
sys.exit(1 if cycles else 0)
