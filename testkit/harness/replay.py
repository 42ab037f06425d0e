#!/usr/bin/python3 -B
"""The reader of zwockel_replay's JSON lines (tests/window/replay.cpp says
what they hold), for Python, and through its command line for bash.

Usage: replay.py fields FILE FIELD...
  prints, for each line of FILE, the values of the fields named, such as
  "kind x settled.file": separated by spaces, "-" where a line has none; a
  list gives each of its elements' (turns.file: every turn frame's file)
       replay.py frames FILE
  prints "FILE HASH" for each frame that the lines of FILE name
       replay.py point FILE NAME
  prints the values of the point of that name, in their order ("x y", or
  "left top cell cells", ...)
"""

import json
import sys


def lines(text):
    """The objects of the lines in text, in order."""
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def points(text):
    """zwockel_replay points' lines: a dict of each point's values by name."""
    return {point.pop("name"): point for point in lines(text)}


def frames(line):
    """The frames that one line names: click, settled and turns."""
    return [frame for frame in (line.get("click"), line.get("settled"), *line.get("turns", []))
            if frame]


def value(line, path):
    """The value at the dotted path in the line, a list where the path
    passes through one; None where there is none."""
    head, _, rest = path.partition(".")
    got = line.get(head) if isinstance(line, dict) else None
    if isinstance(got, list):
        return [value(item, rest) if rest else item for item in got]
    return value(got, rest) if rest and got is not None else got


def words(got):
    if got is None:
        return "-"
    if isinstance(got, list):
        return " ".join(map(words, got))
    return str(got)


def main():
    command, path, *names = sys.argv[1:]
    with open(path) as file:
        text = file.read()
    if command == "fields":
        for line in lines(text):
            print(" ".join(words(value(line, name)) for name in names))
    elif command == "frames":
        for line in lines(text):
            for frame in frames(line):
                print(frame["file"], frame["hash"])
    elif command == "point":
        print(" ".join(map(str, points(text)[names[0]].values())))
    else:
        sys.exit(f"replay.py: unknown command {command}")


if __name__ == "__main__":
    main()
