#!/usr/bin/env python3
"""An assistive-technology client: prints the name of the focused table cell of the running
Ostaril, as a screen reader reads it over the accessibility bus (AT-SPI)."""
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


deadline = time.time() + 20
while time.time() < deadline:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "ostaril":
            cell = focused_cell(app)
            if cell is not None:
                print(cell.name)
                sys.exit(0)
    time.sleep(0.2)
print("no focused cell", file=sys.stderr)
sys.exit(1)
