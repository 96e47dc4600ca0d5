#!/usr/bin/env python3
"""An assistive-technology client: prints the name of the focused table cell of the running
Ostaril, as a screen reader reads it over the accessibility bus (AT-SPI).

Usage: focused_cell.py [WANT] [SECONDS]: with WANT, reads until the name is WANT or time is up,
and prints the last name read."""
import sys
import time

import pyatspi


def focused_cell(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        state = node.getState()
        if node.getRole() == pyatspi.ROLE_TABLE_CELL and state.contains(pyatspi.STATE_FOCUSED):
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


want = (sys.argv[1] if len(sys.argv) > 1 else "") or None
deadline = time.time() + (float(sys.argv[2]) if len(sys.argv) > 2 else 20)
last = None
while time.time() < deadline:
    last = read_once()
    if last is not None and (want is None or last == want):
        break
    time.sleep(0.2)
print(last if last is not None else "no focused cell")
sys.exit(0 if last is not None and (want is None or last == want) else 1)
