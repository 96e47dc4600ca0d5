"""Debian's Radicale on 127.0.0.1 for the tests that talk to a CalDAV server, and a home of the
test's own (its register and ~/.netrc) to run festivos in."""
import base64
import os
import re
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

USER, PASSWORD = "ana", "clave-de-prueba-7"


class Radicale:
    """Debian's Radicale on 127.0.0.1, a port of its choosing, plain passwords, its own storage."""

    def __init__(self, root):
        self.root = root
        with open(os.path.join(root, "users"), "w") as f:
            f.write(f"{USER}:{PASSWORD}\n")
        with open(os.path.join(root, "config"), "w") as f:
            f.write(f"[server]\nhosts = 127.0.0.1:0\n[auth]\ntype = htpasswd\nhtpasswd_filename = {root}/users\n"
                    f"htpasswd_encryption = plain\n[storage]\nfilesystem_folder = {root}/collections\n"
                    f"[rights]\ntype = owner_only\n[logging]\nlevel = info\n")
        self.log = os.path.join(root, "radicale.log")
        self.process = None
        self.start()

    def start(self):
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config",
                                             os.path.join(self.root, "config")], stdout=log, stderr=log)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:  # until it says where it listens
            with open(self.log) as f:
                found = re.search(r"Listening on '\[?127\.0\.0\.1\]?:(\d+)'", f.read())  # 3.1 and 3.5
            if found:
                self.port = int(found.group(1))
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        with open(self.log) as f:
            raise RuntimeError("Radicale did not start: " + f.read())

    def restart(self):
        """Started again on the port it had, as a server back from a restart is."""
        config = os.path.join(self.root, "config")
        with open(config) as f:
            text = f.read()
        with open(config, "w") as f:
            f.write(text.replace("hosts = 127.0.0.1:0", f"hosts = 127.0.0.1:{self.port}"))
        self.start()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=30)

    def url(self, path=f"/{USER}/agenda/"):
        return f"http://127.0.0.1:{self.port}{path}"

    def request(self, method, path, body=None, headers=None):
        """A plain HTTP request of another client's: (status, body)."""
        auth = base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()
        request = urllib.request.Request(self.url(path), data=body.encode() if body else None, method=method,
                                         headers={"Authorization": "Basic " + auth, **(headers or {})})
        try:
            with urllib.request.urlopen(request, timeout=30) as answer:
                return answer.status, answer.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.read().decode()

    def wait_for_objects(self, path, count):
        """Waits until the collection holds `count` objects (a sync under way has written them)."""
        deadline = time.monotonic() + 120
        while len(self.objects(path)) < count:
            if time.monotonic() > deadline:
                raise TimeoutError(f"{path} never held {count} objects")
            time.sleep(0.02)

    def objects(self, path=f"/{USER}/agenda/"):
        """The collection's objects by name, as a client that is not ours reads them."""
        status, body = self.request("PROPFIND", path, '<?xml version="1.0"?><d:propfind xmlns:d="DAV:"><d:prop>'
                                    '<d:getetag/></d:prop></d:propfind>', {"Depth": "1"})
        if status == 404:
            return {}
        hrefs = [h for h in re.findall(r"<(?:\w+:)?href>([^<]+)</(?:\w+:)?href>", body) if h.endswith(".ics")]
        return {h.rsplit("/", 1)[1]: self.request("GET", h)[1] for h in hrefs}


class Home:
    """A register of the test's own, and its ~/.netrc. The agenda's dates do not depend on the day."""

    def __init__(self, festivos):
        self.festivos = festivos
        self.root = tempfile.mkdtemp()
        self.db = os.path.join(self.root, ".local", "share", "ostaril", "vencimientos.sqlite3")
        self.netrc = os.path.join(self.root, ".netrc")

    def write_netrc(self, mode=0o600, password=PASSWORD):
        with open(self.netrc, "w") as f:
            f.write(f"machine 127.0.0.1 login {USER} password {password}\n")
        os.chmod(self.netrc, mode)

    def run(self, *args, env=None):
        more = env or {}
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.root, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        env.update(more)
        result = subprocess.run([self.festivos, *args], capture_output=True, text=True, env=env, timeout=120)
        return result.returncode, result.stdout, result.stderr

    def ok(self, *args):
        code, out, err = self.run(*args)
        assert code == 0, (args, err)
        return out
