#!/usr/bin/python3
"""The main window over the desktop's accessibility bus (AT-SPI), as a screen reader finds it: no
control a user can act on is without a name, and the settings are named by their captions.

Run inside a session bus: dbus-run-session -- atspi_names.py PROGRAM. The script starts a virtual
display of its own, on a display number the X server picks free (-displayfd), so that tests
running beside it never race for one.
"""

import os
import subprocess
import sys
import tempfile
import time

# The bindings look for the accessibility bus once, when imported: main() imports them once it is up.
pyatspi = None

ACTIONABLE = {
    "ROLE_PUSH_BUTTON", "ROLE_TOGGLE_BUTTON", "ROLE_CHECK_BOX", "ROLE_RADIO_BUTTON", "ROLE_COMBO_BOX",
    "ROLE_TEXT", "ROLE_ENTRY", "ROLE_SLIDER", "ROLE_SPIN_BUTTON", "ROLE_TABLE", "ROLE_TREE_TABLE",
    "ROLE_PROGRESS_BAR",
}


def actionable(node):
    return any(node.getRole() == getattr(pyatspi, role) for role in ACTIONABLE)
SETTINGS = ["频段", "语言通知", "发射超时", "发射超时预警", "静噪等级", "省电", "提示音"]


def wait_for(find, what, seconds=30, fatal=True):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    if fatal:
        sys.exit(f"FAIL: {what} did not appear on the accessibility bus")
    return None


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def controls(node, found):
    """The showing controls under node, the cells of tables left out."""
    if node is None:
        return found
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING):
        return found
    if actionable(node):
        found.append(node)
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX):
        return found
    for child in node:
        controls(child, found)
    return found


def wait_for_bus(seconds=30):
    """Until the accessibility bus answers: the library and the program look for it once, at start."""
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    wait_for(lambda: subprocess.run(ask, capture_output=True).returncode == 0, "the accessibility bus", seconds)


def start_display():
    """A virtual display; returns the server and its display name."""
    reader, writer = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp"], pass_fds=[writer], stderr=subprocess.DEVNULL)
    os.close(writer)
    with os.fdopen(reader) as answer:
        number = answer.readline().strip()
    if not number:
        sys.exit("FAIL: the virtual display did not start")
    return server, ":" + number


def main():
    program = sys.argv[1]
    display, os.environ["DISPLAY"] = start_display()
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    wait_for_bus()
    global pyatspi
    import pyatspi as bindings
    pyatspi = bindings
    home = tempfile.mkdtemp()  # no settings: the program starts in Simplified Chinese
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    # A program started while the bus's registry is still starting may never be listed: under a
    # loaded machine it is started once more.
    window = None
    try:
        for attempt in range(3):
            window = subprocess.Popen([program], env=env)
            app = wait_for(lambda: application("qv540"), "the program", 12, fatal=attempt == 2)
            if app:
                break
            print("the program did not appear; started again")
            window.terminate()
            window.wait()
        frame = wait_for(lambda: app.childCount and app[0], "its window")
        found = wait_for(lambda: [c for c in controls(frame, []) if c.getRole() == pyatspi.ROLE_COMBO_BOX],
                         "its lists")
        found = controls(frame, [])
        unnamed = [f"{c.getRoleName()} {c.getIndexInParent()}" for c in found if not c.name]
        names = [c.name for c in found]
        print(f"{len(found)} controls: " + ", ".join(f"{c.getRoleName()} '{c.name}'" for c in found))
        if unnamed:
            sys.exit("FAIL: unnamed controls: " + ", ".join(unnamed))
        missing = [s for s in SETTINGS if s not in names]
        if missing:
            sys.exit("FAIL: settings not named by their captions: " + ", ".join(missing))
        table = next(c for c in found if c.getRole() == pyatspi.ROLE_TABLE)
        header = table.queryTable().getColumnHeader(1).name  # what a screen reader speaks with a cell
        if header != "接收亚音频":
            sys.exit(f"FAIL: the RX tone column is described as '{header}'")
        print("PASS")
    finally:
        if window:
            window.terminate()
            window.wait()
        bus.terminate()
        bus.wait()
        display.terminate()
        display.wait()


if __name__ == "__main__":
    main()
