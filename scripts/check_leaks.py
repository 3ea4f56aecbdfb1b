#!/usr/bin/env python3
"""Reads a program's output for the leak reports of LeakSanitizer and
fails (exit 1) on every leak that is not an outside library's own.

  check_leaks.py LIST OUTPUT [SOURCE_DIR]

LIST names the outside libraries whose own leaks are known, one a line as
"leak:<library file name>", each with its reason on the comment lines above
it. A leak passes only when every frame of its stack (the allocator's own
first frame aside, whatever the report names it) names its module (the sanitizer's stack_trace_format
"    #%n %p in %f %S (%m+%o)" gives every frame one), none is this program's (a file under the
source folder, or one of its own programs and libraries), and one of them
lies in a listed library. So a leak whose stack has a frame the report
could not name, or any of this program's frames, fails, even when it was
reached through a listed library (a callback of ours called from it):
a suppression file given to the sanitizer would let that one through.
Prints each leak that fails, and a line with the counts."""
import re
import sys

OWN_MODULES = re.compile(r"(^|/)(libdrux[^/]*|drux[^/]*|druxw|gui_tests|engine_tests|fuzz_[^/]*|leak_[^/]*)$")


def read_list(path):
    libraries = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if not line.startswith("leak:"):
                raise SystemExit(f"{path}: not a leak line: {line}")
            name = line[len("leak:"):].strip()
            if not name or "unknown module" in name or "*" in name:
                raise SystemExit(f"{path}: a library must be named: {line}")
            libraries.append(name)
    return libraries


def leaks_of(text):
    """The leak reports: (head line, [frame lines])."""
    leaks, current = [], None
    for line in text.splitlines():
        if re.match(r"^(Direct|Indirect) leak of ", line):
            current = (line, [])
            leaks.append(current)
        elif current is not None and re.match(r"^\s+#\d+ ", line):
            current[1].append(line.strip())
        elif current is not None and not line.strip():
            current = None
    return leaks


def where(frame):
    """The module or source file a frame names ("" when none)."""
    frame = re.sub(r"\s*\(BuildId: [0-9a-f]+\)\s*$", "", frame)
    m = re.search(r"\(([^()]*?)\+0x[0-9a-f]+\)\s*$", frame)
    if m:
        return m.group(1)
    m = re.search(r" in .*? (\S+?):\d+(:\d+)?\s*$", frame)
    if m:
        return m.group(1)
    return ""


def judge(frames, libraries, source):
    """Why the leak fails ("" when it is a listed library's own)."""
    listed = False
    for i, frame in enumerate(frames):
        # The first frame is where the sanitizer took the allocation: its
        # interceptor, linked into the program itself, which the
        # symbolizer at times names after a neighbouring function
        # ("frexpl" for realloc). The program's own frames start at #1.
        if i == 0:
            continue
        place = where(frame)
        # An address the unwinder could not place: "<unknown module>", or
        # "<null>" where the frame was taken from a library's stack without
        # frame pointers.
        if "<unknown module>" in frame or place == "<null>":
            return "a frame with no name: " + frame
        if not place:
            return "a frame with no module: " + frame
        if (source and source in frame) or OWN_MODULES.search(place):
            return "a frame of this program: " + frame
        base = place.rsplit("/", 1)[-1]
        if any(base == lib or base.startswith(lib + ".") for lib in libraries):
            listed = True
    return "" if listed else "in no listed library: " + (frames[1] if len(frames) > 1 else "")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    libraries = read_list(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8", errors="replace") as f:
        text = f.read()
    source = sys.argv[3].rstrip("/") + "/" if len(sys.argv) > 3 else ""
    failed = passed = 0
    for head, frames in leaks_of(text):
        why = judge(frames, libraries, source)
        if why:
            failed += 1
            print(f"leak not allowed ({why}):\n  {head}\n    " + "\n    ".join(frames))
        else:
            passed += 1
    print(f"leaks: {failed} not allowed, {passed} of listed outside libraries")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
