#!/usr/bin/env python3
"""Subsets the interface face to the characters the game's texts use, for the web build.

The desktop finds a whole CJK face through fontconfig; the page ships only the glyphs the
game can show: every character in the content's text files and in the string literals of
the game's and the engine's sources, and printable ASCII (names and numbers typed or made
at run time). `--check SUBSET [--font FACE]` instead lists the characters the texts use that SUBSET
lacks (of those FACE has) and fails when there is one.
"""
import argparse
import pathlib
import os
import re
import shutil
import subprocess
import sys


def debian_fonttools():
    """Runs this script again under the Python that Debian's fontTools belongs to (the one
    pyftsubset starts with) when the Python running it has no fontTools."""
    try:
        import fontTools  # noqa: F401
        return
    except ImportError:
        pass
    tool = shutil.which("pyftsubset")
    if not tool:
        sys.exit("subset-font: pyftsubset not found (scripts/web/install-web-deps.sh installs python3-fonttools)")
    with open(tool, encoding="utf-8") as f:
        interpreter = f.readline()[2:].strip().split()[0]
    if os.path.realpath(interpreter) == os.path.realpath(sys.executable):
        sys.exit("subset-font: fontTools cannot be imported")
    os.execv(interpreter, [interpreter] + sys.argv)

TEXT_SUFFIXES = {".json", ".asset", ".txt", ".cpp", ".h", ".csv", ".md"}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def characters(roots):
    found = set(chr(c) for c in range(0x20, 0x7F))
    for root in roots:
        root = pathlib.Path(root)
        files = [root] if root.is_file() else sorted(p for p in root.rglob("*") if p.is_file())
        for path in files:
            if path.suffix not in TEXT_SUFFIXES:
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except UnicodeDecodeError:
                continue
            if path.suffix in {".cpp", ".h"}:
                text = "".join(LITERAL.findall(text))
            found.update(ch for ch in text if ch.isprintable() and not ch.isspace())
    found.add(" ")
    found.add("\u00a0")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--font", help="the face to subset (a .ttf or .ttc)")
    parser.add_argument("--index", type=int, default=0, help="the face's number in a collection")
    parser.add_argument("--out", help="where the subset goes")
    parser.add_argument("--check", help="a subset to check against the texts instead")
    parser.add_argument("--texts", nargs="+", required=True, help="folders and files of the game's texts")
    args = parser.parse_args()
    debian_fonttools()
    chars = characters(args.texts)
    if args.check:
        from fontTools.ttLib import TTFont
        cmap = TTFont(args.check, fontNumber=0).getBestCmap()
        wanted = chars
        if args.font:
            # A character the whole face lacks shows on the desktop as on the page (as
            # nothing); only what the subset lost is a fault.
            whole = TTFont(args.font, fontNumber=args.index).getBestCmap()
            absent = sorted(c for c in chars if ord(c) not in whole)
            if absent:
                print("subset-font: the whole face lacks " + " ".join(f"U+{ord(c):04X}" for c in absent))
            wanted = {c for c in chars if ord(c) in whole}
        missing = sorted(c for c in wanted if ord(c) not in cmap and c not in "\u00a0")
        if missing:
            print(f"subset-font: {args.check} lacks {len(missing)} character(s) the texts use: "
                  + " ".join(f"U+{ord(c):04X}({c})" for c in missing[:40]))
            return 1
        print(f"subset-font: {args.check} has all {len(chars)} characters the texts use")
        return 0
    if not (args.font and args.out):
        parser.error("--font and --out are needed to subset")
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(chars))
    subprocess.run([sys.executable, "-m", "fontTools.subset", args.font, f"--font-number={args.index}",
                    f"--unicodes={unicodes}", f"--output-file={out}", "--layout-features=*",
                    "--notdef-outline", "--name-IDs=*", "--hinting"], check=True)
    print(f"subset-font: {len(chars)} characters, {out.stat().st_size} bytes in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
