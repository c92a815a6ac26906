#!/usr/bin/env python3
"""The rooms of the tree: every #include must follow the table of allowed edges in
docs/architecture.md (between the `rooms:begin` and `rooms:end` markers), and no room may include
the system headers its row forbids.

    check_includes.py [--root DIR]   checks the tree; prints each broken edge, exits 1 if any
    check_includes.py --self-test    checks small trees with known faults (what ctest runs too)
    check_includes.py --link-line BUILD_DIR TARGET
                                     fails if TARGET's link line (Ninja) holds a library built
                                     from tests/, tools/ or bench/, or a shots or fixture library

A module is a folder (its name), or the files its `files` cell names (path patterns without the
extension, "game/profile/CurrencyManager, game/profile/Cash*"). A file belongs to the module whose
pattern names it, else to the module of its deepest folder; files under tests/, tools/, bench/
and fuzz/ that no module claims belong to that room. Allowed edges are transitive (a module may
include what the modules it may include may include), and the table must have no cycle.
"""
import argparse
import fnmatch
import os
import re
import sys
import tempfile

SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".c")
SKIP_DIRS = {"build", ".git", "node_modules", "docs", "content", "web"}
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
FREE_ROOMS = ("tests", "tools", "bench", "fuzz")


class Table:
    def __init__(self, text):
        m = re.search(r"<!--\s*rooms:begin\s*-->(.*?)<!--\s*rooms:end\s*-->", text, re.S)
        if not m:
            raise ValueError("no rooms table (<!-- rooms:begin --> ... <!-- rooms:end -->)")
        self.modules = {}   # name -> [path patterns] or None (the folder of that name)
        self.allowed = {}   # name -> set of names
        self.forbidden = {}  # name -> [system header patterns]
        for line in m.group(1).splitlines():
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 4 or cells[0] in ("module", "") or set(cells[0]) <= set("-: "):
                continue
            name = cells[0].strip("`")
            words = lambda cell: [w.strip("` ") for w in re.split(r"[,\s]+", cell) if w.strip("` -—")]
            self.modules[name] = words(cells[1]) or None
            self.allowed[name] = set(words(cells[2]))
            self.forbidden[name] = words(cells[3])
        for name, deps in self.allowed.items():
            expanded = set()
            for d in deps:
                # "engine/*" names every engine module.
                hits = [m for m in self.modules if m != name and fnmatch.fnmatch(m, d)] if "*" in d else [d]
                if not hits or any(h not in self.modules for h in hits):
                    raise ValueError(f"row {name}: unknown module {d}")
                expanded.update(hits)
            self.allowed[name] = expanded
        self.closure = {n: self._reach(n) for n in self.modules}
        for n in self.modules:
            if n in self.closure[n]:
                raise ValueError(f"the table has a cycle through {n}")

    def _reach(self, start):
        seen, stack = set(), list(self.allowed.get(start, ()))
        while stack:
            n = stack.pop()
            if n in seen:
                continue
            seen.add(n)
            stack.extend(self.allowed.get(n, ()))
        return seen

    def module_of(self, path):
        """The most specific module claiming a repository-relative path, or a free room, or None."""
        stem = os.path.splitext(path)[0]
        for name, patterns in self.modules.items():
            if patterns and any(fnmatch.fnmatch(stem, p) for p in patterns):
                return name
        folder, best = os.path.dirname(path), None
        for name, patterns in self.modules.items():
            if patterns is None and (folder == name or folder.startswith(name + "/")):
                if best is None or len(name) > len(best):
                    best = name
        if best is None and path.split("/")[0] in FREE_ROOMS:
            return path.split("/")[0]
        return best


def sources(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if not (rel == "." and d in SKIP_DIRS) and not d.startswith("."))
        for f in sorted(filenames):
            if f.endswith(SOURCE_EXT):
                yield os.path.normpath(os.path.join(rel, f)).replace(os.sep, "/")


def check(root):
    with open(os.path.join(root, "docs", "architecture.md"), encoding="utf-8") as f:
        table = Table(f.read())
    problems = []
    for path in sources(root):
        mod = table.module_of(path)
        if mod is None:
            problems.append(f"{path}: in no module of the rooms table (add its folder to docs/architecture.md)")
            continue
        free = mod in FREE_ROOMS
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for lineno, line in enumerate(f, 1):
                m = INCLUDE_RE.match(line)
                if not m:
                    continue
                kind, inc = m.groups()
                target = None
                if kind == '"':
                    for cand in (inc, os.path.normpath(os.path.join(os.path.dirname(path), inc))):
                        if os.path.isfile(os.path.join(root, cand)):
                            target = cand.replace(os.sep, "/")
                            break
                if target is None:
                    for pattern in table.forbidden.get(mod, []):
                        if fnmatch.fnmatch(inc, pattern):
                            problems.append(f"{path}:{lineno}: {mod} must not include <{inc}>")
                    continue
                tmod = table.module_of(target)
                if tmod == mod or tmod is None and free:
                    continue
                if free:
                    # Tests, tools and benches may use any module; only tests/ stays private to tests.
                    if tmod == "tests" and mod != "tests":
                        problems.append(f"{path}:{lineno}: {mod} must not include test code {target}")
                    continue
                if tmod not in table.closure[mod]:
                    problems.append(f"{path}:{lineno}: {mod} must not include {target} ({tmod})")
    return problems


TABLE = """<!-- rooms:begin -->
| module | files | may include | never includes |
|---|---|---|---|
| engine/core | | | |
| engine/render | | engine/core | |
| platform/ads | | engine/core | |
| game/profile | | engine/core | SDL*, GLES*/*, sqlite3.h, bt*.h |
| game/wallet | game/profile/Wallet* | game/profile | SDL*, GLES*/*, sqlite3.h, bt*.h |
| game/ui | | game/wallet | SDL*, GLES*/*, sqlite3.h, bt*.h |
<!-- rooms:end -->
"""


def self_test():
    """Each case is a small tree; the check must report exactly the listed problems' count."""
    cases = [
        ("clean", {"engine/render/R.h": '#include "engine/core/C.h"\n#include <GLES3/gl3.h>\n',
                   "game/ui/A.cpp": '#include "game/profile/Wallet.h"\n#include "engine/core/C.h"\n',
                   "tests/x/T.cpp": '#include "game/ui/A.cpp"\n'}, 0),
        ("engine includes game", {"engine/core/C.cpp": '#include "game/profile/S.h"\n'}, 1),
        ("platform includes game", {"platform/ads/A.cpp": '#include "game/ui/A.h"\n'}, 1),
        ("game includes SDL, GL, Bullet, SQLite",
         {"game/ui/A.cpp": "#include <SDL.h>\n#include <GLES3/gl3.h>\n#include <btBulletDynamicsCommon.h>\n"
                           "#include <sqlite3.h>\n"}, 4),
        ("back-up include", {"game/profile/S.h": '#include "game/ui/A.h"\n'}, 1),
        ("store includes wallet", {"game/profile/S.cpp": '#include "game/profile/WalletEvents.h"\n'}, 1),
        ("game includes test code", {"game/ui/A.cpp": '#include "tests/x/T.h"\n'}, 1),
        ("tool includes test code", {"tools/t/M.cpp": '#include "tests/x/T.h"\n'}, 1),
        ("file in no module", {"game/newthing/N.cpp": "int n;\n"}, 1),
    ]
    base = {"engine/core/C.h": "", "game/profile/S.h": "", "game/profile/Wallet.h": "", "game/profile/WalletEvents.h": "",
            "game/ui/A.h": "", "tests/x/T.h": ""}
    failed = 0
    for name, files, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            tree = dict(base)
            tree.update(files)
            tree["docs/architecture.md"] = TABLE
            for rel, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
                with open(os.path.join(root, rel), "w") as f:
                    f.write(text)
            got = check(root)
            ok = len(got) == expected
            failed += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {name}: {len(got)} problem(s), expected {expected}")
            for p in got:
                print("       " + p)
    for name, text in (("cycle", TABLE.replace("| engine/core | | |", "| engine/core | | engine/render |")),
                       ("unknown module", TABLE.replace("| game/ui | | game/wallet |", "| game/ui | | game/nothing |"))):
        try:
            Table(text)
            print(f"FAIL {name}: accepted")
            failed += 1
        except ValueError as e:
            print(f"ok   {name}: refused ({e})")
    print(f"{len(cases) + 2 - failed} passed, {failed} failed")
    return 1 if failed else 0


def link_line(build_dir, target):
    """The libraries on a Ninja link line of TARGET (e.g. game/partygame)."""
    with open(os.path.join(build_dir, "build.ninja"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^build " + re.escape(target) + r":.*?^  LINK_LIBRARIES = (.*?)$", text, re.S | re.M)
    if not m:
        raise ValueError(f"no link statement for {target} in {build_dir}/build.ninja")
    return [w for w in m.group(1).split() if w.endswith((".a", ".so")) and not w.startswith("/")]


def check_link_line(build_dir, target):
    libs = link_line(build_dir, target)
    bad = [lib for lib in libs
           if lib.split("/")[0] in ("tests", "tools", "bench") or re.search(r"shots|test|fixture", os.path.basename(lib))]
    for lib in bad:
        print(f"{target} links {lib}")
    print(f"check_includes: {target} links {len(libs)} libraries, {len(bad)} of them test, tool or shots code")
    return 1 if bad or not libs else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    ap.add_argument("--self-test", action="store_true")
    ap.add_argument("--link-line", nargs=2, metavar=("BUILD_DIR", "TARGET"))
    args = ap.parse_args()
    if args.self_test:
        return self_test()
    if args.link_line:
        try:
            return check_link_line(*args.link_line)
        except (OSError, ValueError) as e:
            print(f"check_includes: {e}")
            return 1
    try:
        problems = check(os.path.abspath(args.root))
    except ValueError as e:
        print(f"check_includes: {e}")
        return 1
    for p in problems:
        print(p)
    print(f"check_includes: {len(problems)} broken edge(s)" if problems else "check_includes: every include follows the rooms table")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
