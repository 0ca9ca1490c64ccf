#!/usr/bin/env python3
"""The host's rooms stand on floors: a file may include files of its own room
and of the rooms below, never of a room on its floor or above. A room may
stand inside another's folder (doc/svg inside doc/): it is a room of its own,
on its own floor, and the folder around it is not its room. Each quoted
include is resolved as the compiler does (the including file's folder, then
the host's include folders); what resolves outside host/ is the platform's.

Usage: check-floors.py HOST_DIR
"""
import os
import re
import sys

# Low to high. Rooms on one floor know nothing of each other.
FLOORS = [
    # tools/ holds programs the build runs to make sources; it includes none.
    ["loader", "tools"],
    # doc/svg reads SVG as SVG defines it, for doc/ to build its model from.
    ["text", "doc/svg"],
    ["files", "dialogs", "actions"],
    ["doc", "prefs"],
    ["render"],
    ["suites"],
    ["assembly"],
    ["app"],
]
FLOOR = {room: n for n, rooms in enumerate(FLOORS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(rel):
    """The room a file or folder (relative to host/) lies in: the innermost
    room folder around it; None for host/ itself."""
    parts = rel.split(os.sep)
    for n in range(len(parts), 0, -1):
        room = "/".join(parts[:n])
        if room in FLOOR:
            return room
    return None


def main(host):
    host = os.path.realpath(host)
    search = [host] + [os.path.join(host, *r.split("/")) for rooms in FLOORS for r in rooms]
    faults = []
    for folder, dirs, files in os.walk(host):
        dirs.sort()
        rel = os.path.relpath(folder, host)
        if rel == ".":
            continue
        room = rel.replace(os.sep, "/")
        if room not in FLOOR:
            # Every folder is a room; inside a room's folder only those that
            # hold sources need a floor of their own.
            if os.sep not in rel or any(n.endswith((".h", ".cpp")) for n in files):
                faults.append(f"host/{room}/ stands on no floor: give it one in {__file__}")
            dirs.clear()
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for written in INCLUDE.findall(text):
                for base in [folder] + search:
                    target = os.path.realpath(os.path.join(base, written))
                    if os.path.isfile(target):
                        break
                else:
                    continue  # the platform's, or a system header
                target_rel = os.path.relpath(target, host)
                other = room_of(target_rel)
                if other is None or other == room:
                    continue
                if FLOOR[other] >= FLOOR[room]:
                    faults.append(f"host/{room}/{name} includes host/{target_rel}: "
                                  f"{other}/ does not stand below {room}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
