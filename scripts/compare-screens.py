#!/usr/bin/env python3
"""Collects the end-to-end runs' screenshots of a build and compares two such
sets pixel for pixel, to show that a change left what the player sees as it
was.

  compare-screens.py collect TREE OUT [--repeat N] [--tests REGEX] [--slow]
      Builds the source tree TREE with its tests into TREE/build-screens, runs
      its end-to-end tests (CTest label e2e, the slow tier left out unless
      --slow) after emptying their artefacts directory, then copies every
      screenshot (tests/e2e/artefacts/<run>/*.png) into OUT/<run>/, and
      CTest's output into OUT/ctest.log. With --repeat N, runs the tests N
      times into OUT/1 ... OUT/N, to see which screenshots change from one
      run of the same build to the next.

      What is not the code's own is held the same for every tree, so that
      two trees' screenshots can be equal: the tree is built and run at one
      path (--at, uz-screens-tree in the system's temporary folder by
      default), bound there in a mount
      namespace of the run's own (as root; elsewhere the tree is used where
      it is, and a path shown on screen differs with it), and the names the
      runs' scripts give their temporary folders (Python's tempfile) follow
      a sequence seeded by each script's arguments. The game's clock, its
      draws of hidden words and the random names of its own temporary files
      still change from run to run.

      With --programs-from OTHER_TREE (whose collect has built it), TREE's
      end-to-end scripts drive the game and the data tool of OTHER_TREE: the
      same screenshots taken of another build when the scripts themselves
      have changed between the two trees.

  compare-screens.py compare A B [--diff DIR]
      Pairs the PNG files of A and B by their path below each, and says for
      each pair whether every pixel is the same; for a pair that differs, how
      many pixels and the rectangle holding them. With --diff, writes for each
      such pair a picture of B's pixels with those that differ in pure
      magenta. Exits 0 when every pair is identical and neither set has a file
      the other lacks.

  compare-screens.py against NEW OLD1 OLD2 ... [--diff DIR]
      For sets of the same runs where the game's clock and draws make some
      screenshots change from run to run: each screenshot of NEW is
      identical to the same one in some OLDk, or differs from the closest
      OLDk only inside rectangles where the OLD runs of the same test differ
      among themselves (the clock, a drawn word: each rectangle holds the
      pixels that differ between two OLD screenshots), or differs elsewhere
      too, which is reported with those pixels'
      count and rectangle (and, with --diff, a picture of them in magenta
      over NEW's). Exits 0 when no screenshot differs elsewhere and every
      set has the same files.

Only the Python standard library is used: the PNG reader takes the 8-bit
non-interlaced greyscale, RGB, palette and RGBA pictures the runs write, and
compares them as RGBA.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class PngError(Exception):
    pass


def _unfilter(raw, width, height, bpp):
    """The picture's rows with the PNG filters undone."""
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown filter {kind}")
        rows.append(bytes(line))
        previous = line
    return rows


def read_png(path):
    """(width, height, RGBA bytes) of an 8-bit non-interlaced PNG."""
    with open(path, "rb") as f:
        blob = f.read()
    if not blob.startswith(PNG_SIGNATURE):
        raise PngError("not a PNG")
    pos = len(PNG_SIGNATURE)
    header = None
    palette = b""
    transparency = b""
    data = []
    while pos < len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        body = blob[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            data.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        raise PngError(f"depth {depth}, colour type {colour}, interlace {interlace}: not read")
    bpp = CHANNELS[colour]
    raw = zlib.decompress(b"".join(data))
    if all(raw[y * (width * bpp + 1)] == 0 for y in range(height)):
        # Every row unfiltered, as the end-to-end runs write them: no
        # per-byte work.
        stride = width * bpp
        rows = [raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)] for y in range(height)]
    else:
        rows = _unfilter(raw, width, height, bpp)
    pixels = b"".join(rows)
    if colour == 6:
        return width, height, pixels
    out = bytearray(width * height * 4)
    if colour == 2:
        out[0::4], out[1::4], out[2::4] = pixels[0::3], pixels[1::3], pixels[2::3]
        out[3::4] = b"\xff" * (width * height)
    elif colour == 0:
        out[0::4] = out[1::4] = out[2::4] = pixels
        out[3::4] = b"\xff" * (width * height)
    elif colour == 4:
        out[0::4] = out[1::4] = out[2::4] = pixels[0::2]
        out[3::4] = pixels[1::2]
    else:
        alpha = transparency + b"\xff" * (256 - len(transparency))
        table = [palette[3 * i:3 * i + 3] + alpha[i:i + 1] for i in range(len(palette) // 3)]
        out = bytearray(b"".join(table[i] for i in pixels))
    return width, height, bytes(out)


def write_png(path, width, height, rgba):
    raw = b"".join(b"\0" + rgba[4 * width * y:4 * width * (y + 1)] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                  + chunk(b"IEND", b""))


def differing_pixels(width, a, b):
    """Indices of the pixels that differ, found row by row (rows that are
    the same are compared as a whole)."""
    stride = 4 * width
    found = []
    for start in range(0, len(a), stride):
        if a[start:start + stride] == b[start:start + stride]:
            continue
        for i in range(start, start + stride, 4):
            if a[i:i + 4] != b[i:i + 4]:
                found.append(i // 4)
    return found


def compare_pair(path_a, path_b, diff_path=None):
    """A one-line verdict on the pair and whether it is identical."""
    try:
        wa, ha, a = read_png(path_a)
        wb, hb, b = read_png(path_b)
    except (PngError, zlib.error, OSError, struct.error) as error:
        return False, f"unreadable: {error}"
    if (wa, ha) != (wb, hb):
        return False, f"size {wa}x{ha} against {wb}x{hb}"
    if a == b:
        return True, "identical"
    found = differing_pixels(wa, a, b)
    xs = [i % wa for i in found]
    ys = [i // wa for i in found]
    left, top, right, bottom = min(xs), min(ys), max(xs), max(ys)
    if diff_path:
        marked = bytearray(b)
        for i in found:
            marked[4 * i:4 * i + 4] = b"\xff\x00\xff\xff"
        os.makedirs(os.path.dirname(diff_path), exist_ok=True)
        write_png(diff_path, wb, hb, bytes(marked))
    return False, (f"{len(found)} pixels differ, in {right - left + 1}x{bottom - top + 1}"
                   f"+{left}+{top}")


def png_files(top):
    found = set()
    for folder, _, names in os.walk(top):
        for name in names:
            if name.endswith(".png"):
                found.add(os.path.relpath(os.path.join(folder, name), top))
    return found


def compare(args):
    in_a, in_b = png_files(args.a), png_files(args.b)
    identical = differ = 0
    for rel in sorted(in_a | in_b):
        if rel not in in_b:
            print(f"only in A: {rel}")
            continue
        if rel not in in_a:
            print(f"only in B: {rel}")
            continue
        diff_path = os.path.join(args.diff, rel) if args.diff else None
        same, verdict = compare_pair(os.path.join(args.a, rel), os.path.join(args.b, rel),
                                     diff_path)
        if same:
            identical += 1
            if args.verbose:
                print(f"identical: {rel}")
        else:
            differ += 1
            print(f"differs: {rel}: {verdict}")
    only_a, only_b = len(in_a - in_b), len(in_b - in_a)
    print(f"{identical + differ} pairs compared: {identical} identical, {differ} differ; "
          f"{only_a} only in A, {only_b} only in B")
    return 0 if differ == 0 and only_a == 0 and only_b == 0 else 1


# Loaded by every Python process of a run (through PYTHONPATH): the names of
# tempfile's folders and files follow a sequence seeded by the process's
# arguments (their last path parts, the same in every tree), then the
# system's own sitecustomize runs, if there is one.
SITECUSTOMIZE = r"""
import os
import random
import sys
import tempfile


def _pinned_rng(self):
    if self.__dict__.get("_pinned") is None:
        seed = "|".join(os.path.basename(arg.rstrip("/")) for arg in sys.argv)
        self.__dict__["_pinned"] = random.Random(seed)
    return self.__dict__["_pinned"]


tempfile._RandomNameSequence.rng = property(_pinned_rng)

_here = os.path.dirname(os.path.abspath(__file__))
for _folder in sys.path:
    _system = os.path.join(_folder, "sitecustomize.py")
    if _folder and os.path.abspath(_folder) != _here and os.path.isfile(_system):
        exec(compile(open(_system).read(), _system, "exec"))
        break
"""


# The programs the end-to-end tests run, below the build folder.
PROGRAMS = ("src/app/ultrazormi", "src/tool/ultrazormi-data")


def run_in_tree(tree, at, script, log, programs_from=None):
    """Runs the shell script with $T set to the tree's path: the common path
    at, to which the tree is bound in a mount namespace of the run's own,
    or the tree where it is when no namespace can be made. With
    programs_from, the game and the data tool built in that other tree are
    bound over the tree's own (a namespace is then required)."""
    if at and os.geteuid() == 0 and shutil.which("unshare"):
        os.makedirs(at, exist_ok=True)
        binds = ""
        for program in PROGRAMS if programs_from else ():
            source = os.path.join(programs_from, "build-screens", program)
            if not os.path.isfile(source):
                sys.exit(f"compare-screens: no {source}: collect that tree first")
            binds += f' && mount --bind "{source}" "$1/build-screens/{program}"'
        command = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                   f'mount --bind "$0" "$1"{binds} && T="$1" && {script}', tree, at]
    elif programs_from:
        sys.exit("compare-screens: --programs-from needs a mount namespace (root, unshare)")
    else:
        command = ["sh", "-c", f'T="$0" && {script}', tree]
    return subprocess.run(command, stdout=log, stderr=subprocess.STDOUT).returncode


def build_tree(tree, at, out):
    os.makedirs(out, exist_ok=True)
    script = ('cmake -S "$T" -B "$T/build-screens" -DULTRAZORMI_BUILD_TESTS=ON >/dev/null'
              ' && cmake --build "$T/build-screens" --parallel "$(nproc)"')
    with open(os.path.join(out, "build.log"), "w") as log:
        status = run_in_tree(tree, at, script, log)
    if status != 0:
        sys.exit(f"compare-screens: the build of {tree} failed (see {out}/build.log)")


def bounds(indices, width):
    xs = [i % width for i in indices]
    ys = [i // width for i in indices]
    return min(xs), min(ys), max(xs), max(ys)


def inside(index, width, rects):
    x, y = index % width, index // width
    return any(left <= x <= right and top <= y <= bottom for left, top, right, bottom in rects)


def against(args):
    new_files = png_files(args.new)
    old_files = [png_files(old) for old in args.old]
    every = sorted(new_files.union(*old_files))
    counts = {"identical": 0, "noise": 0, "differs": 0, "missing": 0}
    pictures = {}
    # The rectangles where the old runs differ among themselves, pooled over
    # the screenshots of each run (the first folder of the path): the clock
    # or a drawn word stands at the same place on each of its screenshots.
    varying = {}
    for rel in every:
        missing = [d for d, files in zip([args.new] + args.old, [new_files] + old_files)
                   if rel not in files]
        if missing:
            counts["missing"] += 1
            print(f"missing: {rel}: not in {', '.join(missing)}")
            continue
        try:
            pictures[rel] = [read_png(os.path.join(d, rel)) for d in [args.new] + args.old]
        except (PngError, zlib.error, OSError, struct.error) as error:
            counts["differs"] += 1
            print(f"differs: {rel}: unreadable: {error}")
            continue
        olds = pictures[rel][1:]
        run = rel.split(os.sep)[0]
        for k in range(len(olds)):
            for m in range(k + 1, len(olds)):
                if olds[k][:2] == olds[m][:2] and olds[k][2] != olds[m][2]:
                    found = differing_pixels(olds[k][0], olds[k][2], olds[m][2])
                    varying.setdefault(run, set()).add(bounds(found, olds[k][0]))
    for rel, (new, *olds) in pictures.items():
        width, height, pixels = new
        if any(old[:2] != new[:2] for old in olds):
            counts["differs"] += 1
            print(f"differs: {rel}: sizes differ")
            continue
        same = [k + 1 for k, old in enumerate(olds) if old[2] == pixels]
        if same:
            counts["identical"] += 1
            if args.verbose:
                print(f"identical: {rel} (to old run {same[0]})")
            continue
        # Against the closest old run.
        found, k = min((differing_pixels(width, old[2], pixels), k + 1)
                       for k, old in enumerate(olds))
        rects = varying.get(rel.split(os.sep)[0], set())
        outside = [i for i in found if not inside(i, width, rects)]
        left, top, right, bottom = bounds(found, width)
        where = f"{right - left + 1}x{bottom - top + 1}+{left}+{top}"
        if not outside:
            counts["noise"] += 1
            print(f"noise: {rel}: {len(found)} pixels differ from old run {k}, in {where}, all"
                  f" inside rectangles where the old runs of {rel.split(os.sep)[0]} differ")
            continue
        counts["differs"] += 1
        left, top, right, bottom = bounds(outside, width)
        print(f"differs: {rel}: {len(found)} pixels differ from old run {k}, in {where};"
              f" {len(outside)} where the old runs agree, in"
              f" {right - left + 1}x{bottom - top + 1}+{left}+{top}")
        if args.diff:
            marked = bytearray(pixels)
            for i in found:
                marked[4 * i:4 * i + 4] = b"\xff\x00\xff\xff"
            target = os.path.join(args.diff, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            write_png(target, width, height, bytes(marked))
    for run in sorted(varying):
        print(f"varying in the old runs of {run}: "
              + ", ".join(f"{r - l + 1}x{b - t + 1}+{l}+{t}" for l, t, r, b in sorted(varying[run])))
    print(f"{len(every)} screenshots: {counts['identical']} identical to an old run,"
          f" {counts['noise']} differing only inside rectangles where the old runs differ,"
          f" {counts['differs']} differing elsewhere, {counts['missing']} missing from a set")
    return 0 if counts["differs"] == 0 and counts["missing"] == 0 else 1


def collect_once(tree, at, out, tests, slow, jobs, programs_from=None):
    build = os.path.join(tree, "build-screens")
    artefacts = os.path.join(build, "tests", "e2e", "artefacts")
    shutil.rmtree(artefacts, ignore_errors=True)
    command = ["ctest", "--test-dir", '"$T/build-screens"', "--output-on-failure",
               "--parallel", str(jobs), "-L", "e2e"]
    if not slow:
        command += ["-LE", "slow"]
    if tests:
        command += ["-R", "'" + tests.replace("'", "'\\''") + "'"]
    os.makedirs(out, exist_ok=True)
    site = tempfile.mkdtemp(prefix="compare-screens-")
    try:
        with open(os.path.join(site, "sitecustomize.py"), "w") as f:
            f.write(SITECUSTOMIZE)
        python_path = os.pathsep.join(p for p in (site, os.environ.get("PYTHONPATH")) if p)
        script = f'PYTHONPATH="{python_path}" ' + " ".join(command)
        with open(os.path.join(out, "ctest.log"), "w") as log:
            status = run_in_tree(tree, at, script, log, programs_from)
    finally:
        shutil.rmtree(site, ignore_errors=True)
    count = 0
    for rel in sorted(png_files(artefacts)):
        target = os.path.join(out, rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(artefacts, rel), target)
        count += 1
    with open(os.path.join(out, "ctest.log")) as log:
        summary = [line.strip() for line in log if "tests passed" in line]
    print(f"{out}: {count} screenshots; {summary[-1] if summary else 'no CTest summary'}"
          f" (ctest exit {status})")
    return status


def collect(args):
    tree = os.path.abspath(args.tree)
    other = os.path.abspath(args.programs_from) if args.programs_from else None
    build_tree(tree, args.at, args.out)
    if args.repeat <= 1:
        return collect_once(tree, args.at, args.out, args.tests, args.slow, args.jobs, other)
    status = 0
    for n in range(1, args.repeat + 1):
        status |= collect_once(tree, args.at, os.path.join(args.out, str(n)), args.tests,
                               args.slow, args.jobs, other)
    return status


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    run = commands.add_parser("collect", help="run the end-to-end tests, keep their screenshots")
    run.add_argument("tree")
    run.add_argument("out")
    run.add_argument("--repeat", type=int, default=1)
    run.add_argument("--tests", help="only the tests matching this regular expression")
    run.add_argument("--slow", action="store_true", help="the slow tier too")
    run.add_argument("--at", default=os.path.join(tempfile.gettempdir(), "uz-screens-tree"),
                     help="the one path every tree is built and run at ('' for none)")
    run.add_argument("--programs-from", metavar="OTHER_TREE",
                     help="run TREE's tests on the game and data tool that a collect of"
                          " OTHER_TREE built")
    run.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    pair = commands.add_parser("compare", help="compare two sets of screenshots")
    pair.add_argument("a")
    pair.add_argument("b")
    pair.add_argument("--diff", help="folder for pictures of the differing pixels")
    pair.add_argument("--verbose", action="store_true", help="name the identical pairs too")
    check = commands.add_parser("against", help="compare a set with several runs of another")
    check.add_argument("new")
    check.add_argument("old", nargs="+")
    check.add_argument("--diff", help="folder for pictures of the differing pixels")
    check.add_argument("--verbose", action="store_true", help="name the identical ones too")
    args = parser.parse_args()
    return {"collect": collect, "compare": compare, "against": against}[args.command](args)


if __name__ == "__main__":
    sys.exit(main())
