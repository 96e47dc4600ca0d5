#!/usr/bin/env python3
"""An assistive-technology client for the running Ostaril's push buttons, over AT-SPI.

Usage: push_button.py read NAME [SECONDS]: prints "enabled" or "disabled" and the button's
       description, once the button is there (exit 1 if it does not come);
       push_button.py press NAME [SECONDS]: presses the button as a screen reader's user does."""
import sys
import time

import pyatspi


def find(node, name, depth=0):
    if node is None or depth > 8:
        return None
    try:
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), name, depth + 1)
            if found:
                return found
    except Exception:  # a node that went away while it was read
        return None
    return None


def button(name, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "ostaril":
                found = find(app, name)
                if found is not None and found.getState().contains(pyatspi.STATE_SHOWING):
                    return found
        time.sleep(0.2)
    return None


what, name = sys.argv[1], sys.argv[2]
found = button(name, float(sys.argv[3]) if len(sys.argv) > 3 else 20)
if found is None:
    print(f"no button «{name}»")
    sys.exit(1)
if what == "read":
    enabled = found.getState().contains(pyatspi.STATE_SENSITIVE)
    print(("enabled" if enabled else "disabled") + (f": {found.description}" if found.description else ""))
else:
    found.queryAction().doAction(0)
