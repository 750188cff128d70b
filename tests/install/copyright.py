#!/usr/bin/env python3
"""Checks an installed copyright file in the machine-readable format.

Usage: copyright.py <copyright file> <source tree>

- A header paragraph of format 1.0, then Files paragraphs whose patterns each
  match a file of the source tree, and License paragraphs.
- Every licence a Files paragraph names, in its License field or as a
  source's "License: NAME." in its Comment, has its terms in a License paragraph
  of its own, given once; every License paragraph is named somewhere.
- The word-list sources it names, each as "Debian package NAME" in a Comment,
  are those that NOTICE credits.
"""

import fnmatch
import os
import re
import sys

path, source = sys.argv[1], sys.argv[2]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def paragraphs(text):
    """Each paragraph as {field: (first line, continuation lines)}."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, current = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t"):
                if current is None:
                    fail(f"continuation line without a field: {line!r}")
                fields[current][1].append(line.strip())
            else:
                name, colon, value = line.partition(":")
                if not colon or not re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", name):
                    fail(f"not a field: {line!r}")
                if name in fields:
                    fail(f"field {name} twice in one paragraph")
                current = name
                fields[name] = (value.strip(), [])
        result.append(fields)
    return result


if not os.path.isfile(path):
    fail(f"no copyright file {path}")
with open(path, encoding="utf-8") as f:
    text = f.read()
header, *rest = paragraphs(text)
if header.get("Format", ("",))[0] != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    fail("the first paragraph does not give the format 1.0")

tree = []
for directory, subdirectories, files in os.walk(source):
    subdirectories[:] = [d for d in subdirectories if d != ".git" and not d.startswith(("build", "_build"))]
    tree += [os.path.relpath(os.path.join(directory, f), source) for f in files]

files_paragraphs = [p for p in rest if "Files" in p]
license_paragraphs = [p for p in rest if "Files" not in p]
if not files_paragraphs or files_paragraphs[0]["Files"][0] != "*":
    fail("the first Files paragraph is not the one for all files (*)")
named = set()
for p in files_paragraphs:
    for field in ("Copyright", "License"):
        if field not in p:
            fail(f"the Files paragraph {p['Files'][0]} has no {field}")
    for pattern in p["Files"][0].split() + p["Files"][1]:
        if not any(fnmatch.fnmatchcase(f, pattern) for f in tree):
            fail(f"the pattern {pattern} matches no file of the source tree")
    named.update(re.split(r"\s+(?:and|or)\s+", p["License"][0]))

defined = {}
for p in license_paragraphs:
    if set(p) - {"License", "Comment"}:
        fail(f"a License paragraph holds {sorted(set(p) - {'License', 'Comment'})}")
    name, terms = p["License"]
    if name in defined:
        fail(f"the licence {name} is given twice")
    if not terms:
        fail(f"the licence {name} has no text")
    defined[name] = terms
for name in sorted(named - set(defined)):
    fail(f"the licence {name} is named but its terms are not given")
comments = " ".join(" ".join([p["Comment"][0]] + p["Comment"][1])
                    for p in files_paragraphs if "Comment" in p)
for name in sorted(set(re.findall(r"License: (\S+)\.", comments)) - set(defined)):
    fail(f"a source's licence {name} is named but its terms are not given")
for name in defined:
    if name not in named and f"License: {name}." not in comments:
        fail(f"the licence {name} is given but no file or source has it")

# NOTICE credits the same sources, each as "Debian package NAME".
package = r"Debian package ([a-z0-9][a-z0-9+.-]*[a-z0-9+])"
with open(os.path.join(source, "NOTICE"), encoding="utf-8") as f:
    credited = set(re.findall(package, " ".join(f.read().split())))
named_sources = set(re.findall(package, comments))
if not credited:
    fail("NOTICE names no Debian package")
if credited != named_sources:
    fail(f"NOTICE credits {sorted(credited - named_sources)} that {path} does not name, "
         f"and {path} names {sorted(named_sources - credited)} that NOTICE does not credit")
print(f"copyright: {len(files_paragraphs)} Files paragraphs, {len(defined)} licences, "
      f"{len(named_sources)} word-list sources")
