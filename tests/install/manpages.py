#!/usr/bin/env python3
"""Checks the installed manual pages of an installed tree, and the data
tool's usage against its page.

Usage: manpages.py <root> <prefix>

- Each page is where man finds it, renders with `man -l` without a warning
  from man or groff, and carries the project's version.
- `ultrazormi-data --help` prints the usage on standard output and
  `--version` the version and the copyright; without arguments the same usage goes to standard
  error with status 2.
- The data tool's page lists, in the usage's order, exactly the usage's
  options and commands, each opening with the usage's description of it, and
  its synopsis is the usage's first lines.
"""

import os
import re
import subprocess
import sys

root, prefix = sys.argv[1], sys.argv[2]
tree = root + prefix
version = os.environ["UZ_VERSION"]
mandir = os.path.join(tree, os.environ["UZ_MANDIR"])
tool = os.path.join(tree, os.environ["UZ_GAMESDIR"], "ultrazormi-data")
pages = ["ultrazormi", "ultrazormi-data"]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def run(command, **env):
    return subprocess.run(command, capture_output=True, text=True,
                          env={**os.environ, **env}, timeout=60)


def render(page):
    """The page as plain text, wide enough that no tag or synopsis wraps."""
    done = run(["man", "-l", page], LC_ALL="C", MANWIDTH="200")
    if done.returncode != 0 or done.stderr:
        fail(f"man -l {page}: status {done.returncode}: {done.stderr}")
    return done.stdout


def sections(text):
    """Heading -> the lines under it."""
    found, current = {}, None
    for line in text.splitlines():
        if line and not line[0].isspace():
            current = line.strip()
            found[current] = []
        elif current is not None:
            found[current].append(line)
    return found


def collapsed(text):
    return " ".join(text.split())


if subprocess.run(["sh", "-c", "command -v man"], capture_output=True).returncode != 0:
    print("SKIP: man not installed (package man-db)")
    sys.exit(77)

rendered = {}
for name in pages:
    page = os.path.join(mandir, "man6", f"{name}.6.gz")
    if not os.path.isfile(page):
        fail(f"no manual page {page}")
    # As lintian renders it: every warning of man and groff on standard error.
    checked = run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                  LC_ALL="C.UTF-8")
    if checked.returncode != 0 or checked.stderr:
        fail(f"{page} renders with warnings: {checked.stderr}")
    text = render(page)
    parts = sections(text)
    name_line = collapsed(" ".join(parts.get("NAME", [])))
    if not name_line.startswith(f"{name} - "):
        fail(f"{page}: the NAME section is '{name_line}'")
    if f"ULTRAZORMI {version}" not in text.splitlines()[-1]:
        fail(f"{page}: the footer does not give version {version}")
    rendered[name] = parts

# The data tool's --help, --version and missing command.
helped = run([tool, "--help"])
if helped.returncode != 0 or helped.stderr or not helped.stdout.startswith("usage: "):
    fail(f"--help: status {helped.returncode}, output {helped.stdout!r} {helped.stderr!r}")
usage = helped.stdout
bare = run([tool])
if bare.returncode != 2 or bare.stdout or bare.stderr != usage:
    fail(f"without arguments: status {bare.returncode}, not the usage on standard error")
versioned = run([tool, "--version"])
if versioned.returncode != 0 or not versioned.stdout.startswith(f"ultrazormi-data {version}\nCopyright "):
    fail(f"--version printed {versioned.stdout!r} with status {versioned.returncode}")

# The usage's entries: "  SYNOPSIS  DESCRIPTION", or a synopsis alone on its
# line with the description indented on the next.
entries = []
synopsis_lines = []
for line in usage.splitlines():
    entry = re.match(r"^  (\S.*)$", line)
    if entry:
        fields = re.split(r"\s{2,}", entry.group(1), maxsplit=1)
        entries.append([fields[0], fields[1] if len(fields) > 1 else None])
    elif entries and entries[-1][1] is None and re.match(r"^ {3,}\S", line):
        entries[-1][1] = line.strip()
    elif not entries and line.strip():
        synopsis_lines.append(collapsed(line.removeprefix("usage:")))
if not entries or any(description is None for _, description in entries):
    fail(f"the usage has an entry without description: {entries}")

parts = rendered["ultrazormi-data"]
man_synopsis = [collapsed(line) for line in parts.get("SYNOPSIS", []) if line.strip()]
if man_synopsis != synopsis_lines:
    fail(f"the page's synopsis {man_synopsis} is not the usage's {synopsis_lines}")

# In the rendered OPTIONS and COMMANDS sections, each tag starts a line at the
# section's indent (7 columns); its paragraph lies deeper, or follows a short
# tag on its line.
man_entries = []
for heading in ("OPTIONS", "COMMANDS"):
    for line in parts.get(heading, []):
        if re.match(r"^ {7}\S", line):
            man_entries.append(line)
        elif line.strip():
            if not man_entries:
                fail(f"the {heading} section holds text that is no entry: {line.strip()}")
            man_entries[-1] += " " + line
man_entries = [collapsed(text) for text in man_entries]
if len(man_entries) != len(entries):
    fail(f"the page lists {len(man_entries)} options and commands, the usage {len(entries)}:\n"
         + "\n".join(man_entries))
for (synopsis, description), text in zip(entries, man_entries):
    expected = f"{synopsis} {description}"
    if not text.startswith(expected):
        fail(f"the page's entry\n  {text}\ndoes not open with the usage's\n  {expected}")
print(f"{len(pages)} manual pages render; the data tool's page matches its {len(entries)} usage entries")
