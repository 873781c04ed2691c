#!/usr/bin/env python3
"""Write the game's manual page from its own --help, so the two always say the same.

    python3 tools/make_manpage.py BINARY OUTPUT --date YYYY-MM-DD --summary TEXT

OUTPUT is kerbside.6, or kerbside.6.gz for a compressed page (as Debian installs them). The
output depends only on the help text and the arguments: the page is dated by --date (the
release date), and the compressed file carries no time stamp.

The help is read as: the "Usage:" line, paragraphs, and sections whose heading ends with ":"
followed by entries indented by two spaces ("  TERM  description", or the term alone with
its description on the deeper indented lines below).
"""

import argparse
import gzip
import re
import subprocess
import sys


def escape(text):
    """Roff-safe text: backslashes written as \\e, the dashes of options (--data-dir) as
    minus signs, so the page's options can be copied as they are printed."""
    text = text.replace("\\", "\\e")
    return re.sub(r"(?<![\w-])-[\w-]+", lambda m: m.group(0).replace("-", "\\-"), text)


def line_safe(text):
    # A line starting with . or ' would be read as a request.
    return "\\&" + text if text[:1] in (".", "'") else text


def term(text):
    """An entry's term: what is typed as it stands in bold, the values to fill in (the words
    with capitals after the first: FILE, WxH) in italics; [ ] and | stay plain. A term all in
    capitals names variables, all typed as they stand."""
    names_only = not re.search("[a-z]", text)
    first = True

    def piece(m):
        nonlocal first
        word = m.group(0)
        font = "I" if not first and not names_only and re.search("[A-Z]", word) else "B"
        first = False
        return "\\f%s%s\\fR" % (font, word.replace("\\", "\\e").replace("-", "\\-"))
    return re.sub(r"[^\s\[\]|,]+", piece, text)


def blocks(lines):
    block = []
    for line in lines:
        if line.strip():
            block.append(line.rstrip())
        elif block:
            yield block
            block = []
    if block:
        yield block


def section(block):
    """(title, intro, entries, trailing) for a block that is a section, else None."""
    head = []
    i = 0
    while i < len(block) and not block[i].startswith(" "):
        head.append(block[i])
        i += 1
        if head[-1].endswith(":"):
            break
    if not head or not head[-1].endswith(":") or i >= len(block) or \
            not block[i].startswith("  "):
        return None
    heading = " ".join(head)[:-1]
    title, intro = heading, ""
    if "(" in heading and heading.endswith(")"):
        title, intro = heading.split("(", 1)
        intro = intro[:-1].strip()
        intro = intro[:1].upper() + intro[1:] + "."
    entries, trailing = [], []
    for line in block[i:]:
        if trailing or not line.startswith(" "):
            trailing.append(line)
        elif not line.startswith("   "):
            parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
            entries.append([parts[0], parts[1:]])
        elif entries:
            entries[-1][1].append(line.strip())
    return title.strip().upper(), intro, entries, trailing


def paragraph(lines):
    return [line_safe(escape(" ".join(line.strip() for line in lines)))]


def manpage(help_text, version, date, summary):
    lines = help_text.splitlines()
    if not lines or not lines[0].startswith("Usage: "):
        raise ValueError("the help does not start with a Usage: line")
    usage = lines[0][len("Usage: "):].split(" ")
    out = [
        '.TH KERBSIDE 6 "%s" "%s" "Games"' % (date, escape(version)),
        ".SH NAME",
        "kerbside \\- %s" % escape(summary),
        ".SH SYNOPSIS",
        term(" ".join(usage)),
        ".SH DESCRIPTION",
    ]
    in_description = True
    for block in blocks(lines[1:]):
        found = section(block)
        if not found:
            if not in_description:
                out.append(".PP")
            out += paragraph(block)
            continue
        in_description = False
        title, intro, entries, trailing = found
        out.append('.SH "%s"' % title if " " in title else ".SH " + title)
        if intro:
            out += paragraph([intro])
        for name, description in entries:
            out += [".TP", term(name)]
            out += paragraph(description) if description else []
        if trailing:
            out.append(".PP")
            out += paragraph(trailing)
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("binary")
    ap.add_argument("output")
    ap.add_argument("--date", required=True, help="the release date, YYYY-MM-DD")
    ap.add_argument("--summary", required=True, help="what the game is, for the NAME line")
    args = ap.parse_args()

    def run(option):
        done = subprocess.run([args.binary, option], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("%s %s failed (status %d): %s" % (args.binary, option, done.returncode,
                                                      done.stderr.strip()))
        return done.stdout

    page = manpage(run("--help"), run("--version").strip(), args.date, args.summary)
    data = page.encode("utf-8")
    if args.output.endswith(".gz"):
        data = gzip.compress(data, compresslevel=9, mtime=0)
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
