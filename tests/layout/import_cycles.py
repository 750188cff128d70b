#!/usr/bin/env python3
"""Fails when the folders of src/ do not form layers: a folder that includes,
directly or through others, a header of a folder that includes it back, or a
folder that reaches above its library (src/core sees only itself, src/play
the core, src/ui the core and play, the data tool the core). Inside the
core, the parts beside each other see only core/common and themselves: the
score files know nothing of the word lists."""
import collections
import pathlib
import re
import sys

# What each top folder of src/ may include, by top folder.
ALLOWED = {
    'core': {'core'},
    'play': {'core', 'play'},
    'ui': {'core', 'play', 'ui'},
    'tool': {'core', 'tool'},
    'app': {'core', 'play', 'ui', 'app'},
}

# The parts of the core, each on core/common alone.
CORE_PARTS = {'common', 'rules', 'dictionary', 'scores'}

src = pathlib.Path(sys.argv[1])
include = re.compile(r'^\s*#\s*include\s+"([^"]+)/[^/"]+\.h"', re.M)
imports = collections.defaultdict(set)
problems = []
for path in sorted(src.rglob('*')):
    if path.suffix not in ('.h', '.cpp'):
        continue
    folder = path.parent.relative_to(src).as_posix()
    top = folder.split('/')[0]
    if top not in ALLOWED:
        problems.append(f'{path.relative_to(src)}: folder {top}/ is in no layer')
        continue
    for target in include.findall(path.read_text(encoding='utf-8')):
        if target.split('/')[0] not in ALLOWED[top]:
            problems.append(f'{path.relative_to(src)}: {top}/ includes {target}/, above its layer')
        parts = folder.split('/')
        if top == 'core' and target.startswith('core/') and len(parts) > 1:
            part = target.split('/')[1] if '/' in target else ''
            if parts[1] in CORE_PARTS and part not in ('common', parts[1]):
                problems.append(f'{path.relative_to(src)}: {folder}/ includes {target}/, '
                                'beside it in the core')
        if target != folder:
            imports[folder].add(target)

def visit(folder, path):
    for target in sorted(imports.get(folder, ())):
        if target in path:
            problems.append('import cycle: ' + ' -> '.join(path[path.index(target):] + [target]))
        else:
            visit(target, path + [target])

for folder in sorted(imports):
    visit(folder, [folder])
for problem in dict.fromkeys(problems):
    print(problem)
sys.exit(1 if problems else 0)
