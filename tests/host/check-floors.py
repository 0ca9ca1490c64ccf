#!/usr/bin/env python3
"""The host's rooms stand on floors: a file may include files of its own room
and of the rooms below, never of a room on its floor or above. Each quoted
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
    ["text"],
    ["files", "dialogs", "actions"],
    ["doc", "prefs"],
    ["render"],
    ["suites"],
    ["assembly"],
    ["app"],
]
FLOOR = {room: n for n, rooms in enumerate(FLOORS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(host):
    host = os.path.realpath(host)
    search = [host] + [os.path.join(host, r) for rooms in FLOORS for r in rooms]
    faults = []
    for room in sorted(os.listdir(host)):
        folder = os.path.join(host, room)
        if not os.path.isdir(folder):
            continue
        if room not in FLOOR:
            faults.append(f"host/{room}/ stands on no floor: give it one in {__file__}")
            continue
        for name in sorted(os.listdir(folder)):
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
                rel = os.path.relpath(target, host)
                other = rel.split(os.sep)[0]
                if other == room or other not in FLOOR:
                    continue
                if FLOOR[other] >= FLOOR[room]:
                    faults.append(f"host/{room}/{name} includes host/{rel}: "
                                  f"{other}/ does not stand below {room}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
