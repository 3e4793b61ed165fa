#!/usr/bin/python3
"""An assistive-technology client: over AT-SPI it finds the main window of the running program,
checks that the application is named "Pelvarin", checks its title-bar buttons by name, selects the simple-search tab (and hears the tab announce
its new state), types a QQ number into the field named by its label and presses the first
"搜索>>" button of the page. Exits 0 when every step was found and done."""

import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Pelvarin   V1.3"
APPLICATION = "Pelvarin"


def fail(message):
    print("atspi client: " + message, file=sys.stderr)
    sys.exit(1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find_all(root, role, name):
    """Every showing object of this role and name under root, in tree order."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop(0)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            if child.getRoleName() == role and child.name == name and showing(child):
                found.append(child)
            stack.append(child)
    return found


def wait_for(what, look, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        found = look()
        if found:
            return found
        time.sleep(0.2)
    fail("not found: " + what)


def pump(seconds, until=lambda: False):
    """Lets the events of the bus arrive for a while, or until the condition holds."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end and not until():
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    return until()


def do_action(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        fail("%s '%s' has no action %s (it has %s)" % (node.getRoleName(), node.name, name, names))
    action.doAction(names.index(name))


def main():
    desktop = pyatspi.Registry.getDesktop(0)

    def window():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                w = app.getChildAtIndex(j)
                if w is not None and w.name == TITLE:
                    return w
        return None

    main_window = wait_for("the window " + TITLE, window)
    print("window:", main_window.getRoleName(), repr(main_window.name))
    application = main_window.getApplication()
    if application.name != APPLICATION:
        fail("the application is named %r, not %r" % (application.name, APPLICATION))
    print("application:", repr(application.name))
    for name in ("关闭", "最小化", "帮助"):
        button = wait_for("title-bar button " + name,
                          lambda: find_all(main_window, "push button", name))[0]
        print("title-bar button:", repr(button.name))

    tab = wait_for("the tab 简单搜索", lambda: find_all(main_window, "page tab", "简单搜索"))[0]
    heard = []
    pyatspi.Registry.registerEventListener(
        lambda e: heard.append((e.source.name, e.detail1)), "object:state-changed:selected")
    pump(1.0)  # the program learns that someone listens
    do_action(tab, "Select")
    if not pump(10, lambda: ("简单搜索", 1) in heard):
        fail("no state change heard for the selected tab (heard %s)" % heard)
    print("heard: the tab 简单搜索 selected")
    field = wait_for("the field QQ号码", lambda: find_all(main_window, "text", "QQ号码"))[0]
    if not field.queryEditableText().setTextContents("123"):
        fail("the field QQ号码 took no text")
    search = wait_for("a showing 搜索>> button",
                      lambda: find_all(main_window, "push button", "搜索>>"))[0]
    do_action(search, "Press")
    print("pressed:", repr(search.name))


if __name__ == "__main__":
    main()
