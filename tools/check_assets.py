#!/usr/bin/env python3
"""Check that every file under assets/ is named by something the game reads.

    python3 tools/check_assets.py [--self-test]

A file is named when its path below assets/ ("audio/click.wav") appears in the game's code
(src/) or in the build's install rules, comments left out, or in another asset that is itself
named: a scene, a prefab, a material, a data file, or a model's image or buffer (resolved from
the model's folder). Files named only by unnamed ones are unnamed too, so a dead material takes its
texture with it. The generators and the tests do not count: a generator names everything it
writes. Exits 1 listing every unnamed file: use it, delete it (and its generator's line), or
add it to ALLOWED with the reason it stays.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from assetgen.gltf_writer import read_glb_json  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, ".."))
ASSETS = os.path.join(ROOT, "assets")

# Files kept though nothing names them yet, each with the feature that is to use it.
ALLOWED = {
    "audio/door_open.wav": "the car doors",
    "audio/door_close.wav": "the car doors",
    "audio/fuel_pump.wav": "the fuel station",
    "audio/rain_loop.wav": "the rain",
}

TEXT_ENDINGS = (".json", ".gltf", ".txt")
CODE_FOLDERS = ["src"]
CODE_FILES = ["CMakeLists.txt", "cmake"]


def rel(path):
    return os.path.relpath(path, ASSETS).replace(os.sep, "/")


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def names_in(path):
    """What an asset names: its whole text, or for a model the files its uris point at."""
    if path.endswith(".glb") or path.endswith(".gltf"):
        doc = read_glb_json(path) if path.endswith(".glb") else json.loads(read_text(path))
        folder = os.path.dirname(path)
        uris = [item.get("uri") for key in ("images", "buffers") for item in doc.get(key, [])]
        return "\n".join(rel(os.path.normpath(os.path.join(folder, u)))
                         for u in uris if isinstance(u, str) and not u.startswith("data:"))
    if path.endswith(TEXT_ENDINGS):
        return read_text(path)
    return ""


def without_cpp_comments(text):
    """C++ text with its comments taken out, string literals (raw ones too) kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            if open_paren < 0:
                out.append(text[i:])
                break
            close = text.find(")" + text[i + 2:open_paren] + '"', open_paren)
            end = n if close < 0 else close + len(text[i + 2:open_paren]) + 2
            out.append(text[i:end])
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_cmake_comments(text):
    """CMake text with its # comments taken out, quoted strings kept."""
    lines = []
    for line in text.split("\n"):
        quoted, cut = False, len(line)
        for k, c in enumerate(line):
            if c == '"':
                quoted = not quoted
            elif c == "#" and not quoted:
                cut = k
                break
        lines.append(line[:cut])
    return "\n".join(lines)


def code_text_of(path):
    """What a code file names: its text with the comments out, so a mention is no use."""
    text = read_text(path)
    name = os.path.basename(path)
    if name == "CMakeLists.txt" or name.endswith(".cmake"):
        return without_cmake_comments(text)
    if name.endswith((".cpp", ".h", ".hpp", ".cc", ".inl")):
        return without_cpp_comments(text)
    return text


def code_text():
    parts = []
    for entry in CODE_FOLDERS + CODE_FILES:
        path = os.path.join(ROOT, entry)
        if os.path.isfile(path):
            parts.append(code_text_of(path))
        for folder, _, files in os.walk(path):
            for name in files:
                parts.append(code_text_of(os.path.join(folder, name)))
    return "\n".join(parts)


def unnamed(assets=ASSETS):
    files = {}
    for folder, _, names in os.walk(assets):
        for name in names:
            path = os.path.join(folder, name)
            files[rel(path)] = names_in(path)
    code = code_text()
    alive = {f for f in files if f in code}
    # Grow from what the code names: a file counts once something named names it.
    frontier = list(alive)
    while frontier:
        text = "\n".join(files[f] for f in frontier)
        frontier = [f for f in files if f not in alive and f in text]
        alive.update(frontier)
    return sorted(f for f in files if f not in alive and f not in ALLOWED)


def self_test():
    """The comment stripping on the cases that matter: a mention in a comment names nothing."""
    cpp = ('a = "x//y"; // audio/a.wav\n/* audio/b.wav */ s = R"glsl(// audio/c.wav)glsl";\n'
           'c = \'"\'; d = "audio/d.wav";')
    kept = without_cpp_comments(cpp)
    cmake = without_cmake_comments('install(FILES "icons/a#b.png") # audio/e.wav')
    checks = [("x//y" in kept, "a // inside a string is kept"),
              ("audio/a.wav" not in kept, "a line comment is dropped"),
              ("audio/b.wav" not in kept, "a block comment is dropped"),
              ("audio/c.wav" in kept, "a raw string is kept whole"),
              ("audio/d.wav" in kept, "a string after a quote character is kept"),
              ("icons/a#b.png" in cmake, "a # inside a CMake string is kept"),
              ("audio/e.wav" not in cmake, "a CMake comment is dropped")]
    failed = [what for ok, what in checks if not ok]
    for what in failed:
        print("check_assets self test: " + what + " failed", file=sys.stderr)
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    dead = unnamed()
    for f in dead:
        print("assets/%s: nothing the game reads names it (use it, delete it, or allow it in "
              "tools/check_assets.py)" % f, file=sys.stderr)
    stale = sorted(f for f in ALLOWED if not os.path.exists(os.path.join(ASSETS, f)))
    for f in stale:
        print("tools/check_assets.py allows assets/%s, which is gone" % f, file=sys.stderr)
    print("%d unnamed asset file(s)" % len(dead) if dead else "every asset file is named")
    return 1 if dead or stale else 0


if __name__ == "__main__":
    sys.exit(main())
