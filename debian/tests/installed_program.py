#!/usr/bin/python3
"""The installed program as a user meets it. With its services pointed at a server on
127.0.0.1, and driven over AT-SPI as a screen reader drives it:

- it writes a picture of its main window (--screenshot);
- a simple search for the QQ number 123 reaches the server as the form post the service
  expects, sent by the installed browser program;
- an online check loads the status page and the window says "完成";
- every file its processes map comes from a package that its Depends bring in;
- it writes nothing in the home folder but what its manual page names under FILES.

Runs on a D-Bus session of its own (debian/tests/installed-program) and starts there an X
server (Xvfb, on the first free display) and the accessibility bus. Argument: a folder for the
run's files."""

import gzip
import http.server
import os
import signal
import subprocess
import sys
import threading
import time

TITLE = "Pelvarin   V1.3"
PROGRAMS = ("/usr/bin/pelvarin", "/usr/libexec/pelvarin/pelvarin-browser",
            "/usr/lib/qt6/libexec/QtWebEngineProcess")
PAGE = b"<html><body style='margin:0;background:#1f8f3a'></body></html>"


def fail(message):
    print("installed-program: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, look, seconds=120):
    end = time.time() + seconds
    while time.time() < end:
        found = look()
        if found:
            return found
        time.sleep(0.2)
    fail("not seen within %d s: %s" % (seconds, what))


class Recorder(http.server.BaseHTTPRequestHandler):
    """Answers every request and keeps (method, path, content type, body)."""
    seen = []

    def answer(self, body):
        length = int(self.headers.get("Content-Length") or 0)
        Recorder.seen.append((self.command, self.path, self.headers.get("Content-Type"),
                              self.rfile.read(length)))
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.answer(PAGE)

    def do_POST(self):
        self.answer(b"<html><body>ok</body></html>")

    def log_message(self, *args):
        pass


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def start_display():
    """Xvfb on a display it finds free (also where another network namespace's X server holds
    the number); returns the server and sets DISPLAY."""
    ready, tell = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(tell), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(tell,))
    os.close(tell)
    number = os.read(ready, 32).decode().strip()
    if not number:
        fail("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number
    return xvfb


# --- over AT-SPI --------------------------------------------------------------------------

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find_all(root, role, name):
    found, todo = [], [root]
    while todo:
        node = todo.pop(0)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            if child.getRoleName() == role and child.name == name and showing(child):
                found.append(child)
            todo.append(child)
    return found


def main_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        for j in range(app.childCount if app is not None else 0):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == TITLE:
                return window
    return None


def do_action(node, name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        fail("%s '%s' has no action %s" % (node.getRoleName(), node.name, name))
    action.doAction(names.index(name))


def one(window, role, name):
    return wait_for("%s %s" % (role, name), lambda: find_all(window, role, name))[0]


def fill_and_press(window, tab, field, text, button):
    do_action(one(window, "page tab", tab), "Select")
    if not one(window, "text", field).queryEditableText().setTextContents(text):
        fail("the field %s took no text" % field)
    do_action(one(window, "push button", button), "Press")


# --- what the processes use ----------------------------------------------------------------

def our_processes():
    pids = []
    for entry in os.listdir("/proc"):
        try:
            if entry.isdigit() and os.stat("/proc/" + entry).st_uid == os.getuid() and \
                    os.readlink("/proc/%s/exe" % entry) in PROGRAMS:
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def mapped_files():
    files = set()
    for pid in our_processes():
        try:
            with open("/proc/%d/maps" % pid) as maps:
                for line in maps:
                    path = line.split(None, 5)[5].strip() if len(line.split(None, 5)) == 6 else ""
                    if path.startswith("/") and not path.endswith("(deleted)"):
                        files.add(path)
        except OSError:
            pass
    return files


def split_depends(field):
    """'a (>= 1) | b:any, c' -> [['a', 'b'], ['c']]"""
    groups = []
    for group in field.split(","):
        names = [alt.strip().split(" ")[0].split(":")[0] for alt in group.split("|")]
        if names and names[0]:
            groups.append(names)
    return groups


def depends_closure():
    """Every installed package that pelvarin's Depends bring in, the essential ones too."""
    out = subprocess.run(["dpkg-query", "-W", "-f",
                          "${db:Status-Abbrev}\t${Package}\t${Depends}, ${Pre-Depends}\t"
                          "${Provides}\t${Essential}\n"],
                         capture_output=True, text=True, check=True).stdout
    depends, providers, todo = {}, {}, []
    for line in out.splitlines():
        f = line.split("\t")
        if len(f) != 5 or not f[0].startswith("ii"):
            continue
        depends[f[1]] = split_depends(f[2])
        for provided in split_depends(f[3]):
            providers.setdefault(provided[0], []).append(f[1])
        if f[4] == "yes":
            todo.append([f[1]])
    todo += depends["pelvarin"]
    closure = {"pelvarin"}
    while todo:
        for name in todo.pop():
            for package in providers.get(name, []) + ([name] if name in depends else []):
                if package not in closure:
                    closure.add(package)
                    todo += depends[package]
    return closure


def owners(files):
    """file -> package for the files dpkg knows; /usr-merged paths asked both ways."""
    asked = {}
    for f in files:
        asked[f] = f
        if f.startswith("/usr/lib/"):
            asked[f[4:]] = f
    out = subprocess.run(["dpkg-query", "-S"] + sorted(asked), capture_output=True,
                         text=True).stdout
    found = {}
    for line in out.splitlines():
        if line.startswith("diversion ") or ": /" not in line:
            continue
        packages, path = line.split(": /", 1)
        found[asked.get("/" + path, "/" + path)] = packages.split(", ")[0].split(":")[0]
    return found


# --- the run -------------------------------------------------------------------------------

def main():
    global pyatspi
    xvfb = start_display()
    try:
        bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        try:
            import pyatspi
            run()
        finally:
            bus.terminate()
            bus.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()


def run():
    work = os.path.abspath(sys.argv[1])
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    for d in (home, runtime):
        os.makedirs(d, mode=0o700, exist_ok=True)
    env = {k: v for k, v in os.environ.items() if k in ("PATH", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                         "AT_SPI_BUS_ADDRESS", "XAUTHORITY")}
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    host = "127.0.0.1:%d" % server.server_port

    shot = os.path.join(work, "main.png")
    if subprocess.run(["pelvarin", "--screenshot", shot], env=env, timeout=300).returncode != 0:
        fail("pelvarin --screenshot failed")
    if png_size(shot) != (466, 409):
        fail("the screenshot is %s, not a 466 x 409 PNG" % (png_size(shot),))
    print("screenshot: 466 x 409")

    program = subprocess.Popen(["pelvarin", "--friend-host", host, "--status-host1", host,
                                "--status-host2", host], env=env)
    try:
        window = wait_for("the window " + TITLE, main_window)
        fill_and_press(window, "简单搜索", "QQ号码", "123", "搜索>>")
        post = wait_for("the search's request", lambda: [r for r in Recorder.seen
                                                        if r[0] == "POST"])[0]
        if post[1:] != ("/cgi-bin/friend/oicq_find", "application/x-www-form-urlencoded",
                        b"oicq_no=123"):
            fail("the search sent %r" % (post,))
        wait_for("the browser program", lambda: [p for p in our_processes()
                                                 if os.readlink("/proc/%d/exe" % p) == PROGRAMS[1]])
        print("search: POST /cgi-bin/friend/oicq_find oicq_no=123")

        fill_and_press(window, "QQ在线查询", "QQ号码", "123", "查询>>")
        wait_for("the check's request", lambda: [r for r in Recorder.seen
                                                 if r[0] == "GET" and "123" in r[1]])
        one(window, "label", "完成")
        print("online check: 完成")

        mapped = mapped_files()
        if len(mapped) < 50:
            fail("too few mapped files: %s" % sorted(mapped))
        closure = depends_closure()
        owned = owners(mapped)
        outside = sorted("%s (%s)" % (p, f) for f, p in owned.items() if p not in closure)
        if outside:
            fail("used, but not brought in by Depends: " + ", ".join(outside))
        print("mapped: %d files of %d packages, all from Depends" %
              (len(mapped), len(set(owned.values()))))
    finally:
        program.terminate()
        program.wait()
        for pid in our_processes():
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        wait_for("the end of the program's processes", lambda: not our_processes(), 60)

    documented = home_paths_in_manual()
    if not documented:
        fail("the manual page names no file in the home folder")
    written = []
    for folder, dirs, files in os.walk(home):
        for name in files + dirs:
            path = os.path.relpath(os.path.join(folder, name), home)
            inside = any(path == d or path.startswith(d + "/") for d in documented)
            above = name in dirs and any(d.startswith(path + "/") for d in documented)
            if not (inside or above):
                written.append(path)
    if written:
        fail("written in the home folder, not named in the manual page: " +
             " ".join(sorted(written)))
    print("home folder: only what the manual page names (%s)" % ", ".join(documented))


def home_paths_in_manual():
    """The paths under ~/ that the installed manual page's FILES section names."""
    with gzip.open("/usr/share/man/man1/pelvarin.1.gz", "rt", encoding="utf-8") as page:
        text = page.read()
    files = text[text.index(".SH FILES"):]
    files = files[:files.find("\n.SH ", 1)]
    lines = files.splitlines()
    # Each file is the tag of an entry: ".TP", then ".I ~/PATH".
    return [line[len(".I ~/"):].replace("\\-", "-").rstrip("/")
            for before, line in zip(lines, lines[1:])
            if before == ".TP" and line.startswith(".I ~/")]


if __name__ == "__main__":
    main()
