#!/usr/bin/env python3
"""An assistive-technology client: prints the name of the focused table cell of the running
Ostaril, as a screen reader reads it over the accessibility bus (AT-SPI).

Usage: focused_cell.py [--any] [--not OLD] [WANT] [SECONDS]: with WANT, reads until the name is
WANT or time is up, and prints the last name read; with --not, until the name is another than OLD.
--any reads the focused object of any role (a button too), not only a table cell."""
import sys
import time

import pyatspi


args = sys.argv[1:]
any_role = "--any" in args
args = [a for a in args if a != "--any"]
old = None
if args[:1] == ["--not"]:
    old, args = args[1], args[2:]


def focused_cell(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        state = node.getState()
        if (any_role or node.getRole() == pyatspi.ROLE_TABLE_CELL) and state.contains(pyatspi.STATE_FOCUSED):
            return node
        for i in range(node.childCount):
            found = focused_cell(node.getChildAtIndex(i), depth + 1)
            if found:
                return found
    except Exception:  # a node that went away while it was read
        return None
    return None


def read_once():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "ostaril":
            cell = focused_cell(app)
            if cell is not None:
                return cell.name
    return None


want = (args[0] if len(args) > 0 else "") or None
deadline = time.time() + (float(args[1]) if len(args) > 1 else 20)


def heard(name):
    return name is not None and (want is None or name == want) and (old is None or name != old)


last = read_once()
while not heard(last) and time.time() < deadline:
    time.sleep(0.2)  # the poll's pace
    last = read_once()
print(last if last is not None else "no focused cell")
sys.exit(0 if heard(last) else 1)
