#!/usr/bin/env python3
"""Tests of the firm's shared register (festivos vencimientos compartir, sincronizar, resolver)
against Debian's Radicale on 127.0.0.1: two registers in two homes sharing one collection, and a
third client that writes to it with plain HTTP requests.

Usage: test_sharing.py PATH_TO_FESTIVOS
"""
import fcntl
import json
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import icalendar

from radicale_fixture import USER, Home, Radicale

FESTIVOS = os.path.abspath(sys.argv.pop(1))
FIRM = f"/{USER}/firma/"


class Desktop(Home):
    """A lawyer's register in a home of its own, with the password in ~/.netrc."""

    def __init__(self):
        super().__init__(FESTIVOS)
        self.write_netrc()

    def run(self, *args, env=None):
        """festivos, then the sync a change started in the background waited for: the test goes on
        from what that sync left."""
        result = super().run(*args, env=env)
        if os.path.exists(self.db + ".sincronizando"):
            with open(self.db + ".sincronizando") as turn:
                fcntl.flock(turn, fcntl.LOCK_EX)
        return result

    def entries(self):
        return json.loads(self.ok("vencimientos", "--todos", "--formato", "json"))

    def by_subject(self):
        return {e["asunto"]: e for e in self.entries()}

    def number(self, subject):
        return str(self.by_subject()[subject]["numero"])


class Keyring:
    """A private session bus with GNOME Keyring's Secret Service on it, its keyring unlocked, in a
    home of its own."""

    def __init__(self, home):
        self.env = dict(os.environ, HOME=home)
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, text=True, env=self.env)
        self.address = self.bus.stdout.readline().strip()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                                       stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       env=self.env)
        self.daemon.stdin.write(b"clave-del-llavero")
        self.daemon.stdin.close()
        names = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.ListNames"]
        for _ in range(600):  # until the Secret Service is on the bus
            if "org.freedesktop.secrets" in subprocess.run(names, capture_output=True, text=True, env=self.env).stdout:
                return
            self.daemon.poll()
            if self.daemon.returncode is not None:
                break
            time.sleep(0.05)
        raise RuntimeError("the keyring did not start")

    def stop(self):
        for process in (self.daemon, self.bus):
            process.terminate()
            process.wait(timeout=30)
        self.bus.stdout.close()


class Sharing(unittest.TestCase):
    def setUp(self):
        self.server_root = tempfile.mkdtemp()
        self.server = Radicale(self.server_root)
        self.addCleanup(shutil.rmtree, self.server_root, True)
        self.addCleanup(self.server.stop)
        self.a, self.b = Desktop(), Desktop()
        for home in (self.a, self.b):
            self.addCleanup(shutil.rmtree, home.root, True)
        self.url = self.server.url(FIRM)

    def tasks(self):
        """The collection's tasks as a client that is not ours parses them, by UID."""
        tasks = {}
        for name, text in self.server.objects(FIRM).items():
            for todo in icalendar.Calendar.from_ical(text).walk("VTODO"):
                tasks[str(todo["UID"])] = (name, todo, text)
        return tasks

    def share_both(self):
        self.a.ok("vencimientos", "compartir", self.url)
        self.b.ok("vencimientos", "compartir", self.url)

    def first_share_of_300_under_way(self, stderr):
        """A's register of 300 entries being shared for the first time: the process, once the server
        holds some of them."""
        lines = ["id,asunto,desde,vence"] + [f",Asunto {n},2027-03-01,2027-03-01" for n in range(300)]
        path = os.path.join(self.a.root, "lista.csv")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        self.a.ok("vencimientos", "importar", path)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.a.root, LC_ALL="C.UTF-8")
        sync = subprocess.Popen([FESTIVOS, "vencimientos", "compartir", self.url], env=env,
                                stdout=subprocess.DEVNULL, stderr=stderr, text=True)
        self.server.wait_for_objects(FIRM, 20)
        return sync

    def sync(self, *homes):
        for home in homes:
            home.ok("vencimientos", "sincronizar")

    def test_two_desktops_add_finish_reopen_and_delete(self):
        self.a.ok("vencimientos", "agregar", "Contestación", "2026-12-14", "10", "--judicial", "--radicado", "R-7")
        self.a.ok("vencimientos", "agregar", "Audiencia", "2027-02-03", "--despacho", "Juzgado 2, Civil; Bogotá")
        self.share_both()
        a, b = self.a.by_subject(), self.b.by_subject()
        self.assertEqual(set(b), {"Contestación", "Audiencia"})
        for subject in a:  # the same deadline, each desktop computing it from what was asked
            for field in ("id", "vence", "desde", "termino", "judicial", "radicado", "despacho", "cumplido"):
                self.assertEqual(a[subject][field], b[subject][field], (subject, field))
            self.assertEqual((a[subject]["sincronizacion"], b[subject]["sincronizacion"]), ("sincronizado", "sincronizado"))
        self.assertEqual(len(self.tasks()), 2)

        self.assertIn("segundo plano", self.b.ok("vencimientos", "agregar", "Alegatos", "2027-01-20"))
        self.b.ok("vencimientos", "cumplido", self.b.number("Contestación"))
        self.assertEqual(self.b.by_subject()["Alegatos"]["sincronizacion"], "sincronizado")  # sent after the change
        self.sync(self.a)
        a = self.a.by_subject()
        self.assertTrue(a["Contestación"]["cumplido"])
        self.assertEqual(a["Alegatos"]["vence"], "2027-01-20")
        _, todo, _ = self.tasks()[a["Contestación"]["id"]]
        self.assertEqual(str(todo["STATUS"]), "COMPLETED")

        self.a.ok("vencimientos", "reabrir", self.a.number("Contestación"))
        self.a.ok("vencimientos", "borrar", self.a.number("Audiencia"))
        self.sync(self.b)
        b = self.b.by_subject()
        self.assertFalse(b["Contestación"]["cumplido"])
        # Removed by a colleague while pending here: kept and marked until this lawyer accepts it.
        self.assertEqual(b["Audiencia"]["sincronizacion"], "borrado_en_servidor")
        self.assertNotIn(b["Audiencia"]["id"], self.tasks())
        self.b.ok("vencimientos", "resolver", self.b.number("Audiencia"), "servidor")
        self.assertNotIn("Audiencia", self.b.by_subject())
        self.sync(self.a)
        self.assertEqual(sorted(self.a.by_subject()), sorted(self.b.by_subject()))
        self.assertEqual(len(self.tasks()), 2)

    def test_a_field_changed_on_both_sides_is_a_conflict_the_user_settles(self):
        self.a.ok("vencimientos", "agregar", "Traslado", "2027-01-15", "--nota", "primera")
        self.share_both()
        a_number, b_number = self.a.number("Traslado"), self.b.number("Traslado")
        # Different fields on each side: both kept.
        self.a.ok("vencimientos", "cambiar", a_number, "--nota", "de Ana")
        self.b.ok("vencimientos", "cambiar", b_number, "--radicado", "R-9")
        self.sync(self.a)
        for home in (self.a, self.b):
            entry = home.by_subject()["Traslado"]
            self.assertEqual((entry["nota"], entry["radicado"], entry["sincronizacion"]), ("de Ana", "R-9", "sincronizado"))
        # The same field on both: the local value stays, the entry is marked, the server keeps its own.
        self.a.ok("vencimientos", "cambiar", a_number, "--responsable", "Ana")
        self.b.ok("vencimientos", "cambiar", b_number, "--responsable", "Luis")
        told = self.b.ok("vencimientos", "sincronizar")  # until settled, each sync says so
        self.assertIn("Traslado»: responsable", told)
        entry = self.b.by_subject()["Traslado"]
        self.assertEqual((entry["responsable"], entry["sincronizacion"]), ("Luis", "conflicto"))
        _, todo, _ = self.tasks()[entry["id"]]
        self.assertEqual(str(todo["X-OSTARIL-RESPONSABLE"]), "Ana")
        self.b.ok("vencimientos", "resolver", b_number, "local")
        self.sync(self.a)
        self.assertEqual(self.a.by_subject()["Traslado"]["responsable"], "Luis")
        self.assertEqual(self.b.by_subject()["Traslado"]["sincronizacion"], "sincronizado")

    def test_what_another_client_wrote_is_kept_and_its_completion_read(self):
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        self.a.ok("vencimientos", "agregar", "Memorial", "2027-01-13")
        self.a.ok("vencimientos", "compartir", self.url)
        entries = self.a.by_subject()
        name, _, text = self.tasks()[entries["Recurso"]["id"]]
        phone = text.replace("END:VTODO", "X-PHONE-COLOR;X-TONE=soft:rojo\\, fuerte\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
                                          "DESCRIPTION:recordar\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\nEND:VTODO", 1)
        self.assertIn(self.server.request("PUT", FIRM + name, phone, {"Content-Type": "text/calendar"})[0], (201, 204))
        memo_name, _, memo = self.tasks()[entries["Memorial"]["id"]]
        done = memo.replace("STATUS:NEEDS-ACTION", "STATUS:COMPLETED")
        self.assertIn(self.server.request("PUT", FIRM + memo_name, done, {"Content-Type": "text/calendar"})[0], (201, 204))
        self.sync(self.a)
        self.assertTrue(self.a.by_subject()["Memorial"]["cumplido"])  # completed on a phone
        self.a.ok("vencimientos", "cambiar", self.a.number("Recurso"), "--asunto", "Recurso de apelación")
        self.sync(self.a)
        _, todo, text = self.tasks()[entries["Recurso"]["id"]]
        self.assertEqual(str(todo["SUMMARY"]), "Recurso de apelación")
        self.assertIn("X-PHONE-COLOR;X-TONE=soft:rojo\\, fuerte\r\n", text)
        self.assertEqual([str(alarm["DESCRIPTION"]) for alarm in todo.walk("VALARM")], ["recordar"])

    def test_a_deadline_another_version_computed_otherwise_shows_both_dates(self):
        self.a.ok("vencimientos", "agregar", "Contestación", "2026-12-14", "10", "--judicial")
        self.share_both()
        entry = self.a.by_subject()["Contestación"]
        self.assertEqual(self.b.by_subject()["Contestación"]["vence"], entry["vence"])  # B's register checked once
        name, _, text = self.tasks()[entry["id"]]
        # A colleague's older version gave another date for the same request.
        other = text.replace("DUE;VALUE=DATE:" + entry["vence"].replace("-", ""), "DUE;VALUE=DATE:20270129")
        self.assertNotEqual(other, text)
        self.assertIn(self.server.request("PUT", FIRM + name, other, {"Content-Type": "text/calendar"})[0], (201, 204))
        self.sync(self.b)
        seen = self.b.by_subject()["Contestación"]
        self.assertEqual((seen["vence"], seen["vence_antes"]), (entry["vence"], "2027-01-29"))

    def test_a_malformed_object_is_left_alone_and_the_rest_syncs(self):
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        self.share_both()
        # A task another client wrote that makes no entry: it has no subject.
        broken = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//otro//ES\r\nBEGIN:VTODO\r\nUID:roto\r\n"
                  "DTSTAMP:20261218T100000Z\r\nDUE;VALUE=DATE:20270115\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
        self.assertEqual(self.server.request("PUT", FIRM + "roto.ics", broken, {"Content-Type": "text/calendar"})[0], 201)
        self.a.ok("vencimientos", "agregar", "Alegatos", "2027-01-20")
        code, out, err = self.a.run("vencimientos", "sincronizar")
        self.assertEqual(code, 2, out)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertIn("roto.ics", err)
        self.assertEqual(self.b.run("vencimientos", "sincronizar")[0], 2)  # said at each sync, on each desktop
        self.assertIn("Alegatos", self.b.by_subject())
        self.assertEqual(self.a.run("vencimientos", "sincronizar")[0], 2)
        self.assertEqual(self.server.request("DELETE", FIRM + "roto.ics")[0], 200)  # its client mends it
        self.sync(self.a, self.b)
        self.assertEqual(len(self.tasks()), 2)

    def test_a_collection_that_lost_many_entries_stops_the_sync_until_accepted(self):
        for day in range(4, 12):
            self.a.ok("vencimientos", "agregar", f"Término {day}", f"2027-01-{day:02}")
        self.a.ok("vencimientos", "compartir", self.url)
        before = self.a.entries()
        names = sorted(self.server.objects(FIRM))
        for name in names[:6]:  # a third client removes six
            self.assertEqual(self.server.request("DELETE", FIRM + name)[0], 200)
        code, _, err = self.a.run("vencimientos", "sincronizar")
        self.assertEqual(code, 2)
        self.assertIn("--aceptar-borrados", err)
        self.assertEqual(self.a.entries(), before)  # nothing changed here
        self.a.ok("vencimientos", "sincronizar", "--aceptar-borrados")
        states = [e["sincronizacion"] for e in self.a.entries()]
        self.assertEqual(sorted(states), ["borrado_en_servidor"] * 6 + ["sincronizado"] * 2)
        # Emptied: stopped again, even for fewer entries.
        for name in self.server.objects(FIRM):
            self.server.request("DELETE", FIRM + name)
        code, _, err = self.a.run("vencimientos", "sincronizar")
        self.assertEqual(code, 2)
        self.assertIn("vacío", err)

    def test_a_server_stopped_and_started_loses_nothing(self):
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        self.share_both()
        self.server.stop()
        self.assertIn("segundo plano", self.a.ok("vencimientos", "agregar", "Alegatos", "2027-01-20"))  # saved here
        self.assertEqual(self.a.by_subject()["Alegatos"]["sincronizacion"], "pendiente")
        code, _, err = self.a.run("vencimientos", "sincronizar")
        self.assertEqual(code, 2)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.server.restart()
        self.sync(self.a, self.b)
        self.assertEqual(sorted(self.b.by_subject()), ["Alegatos", "Recurso"])

    def test_a_sync_killed_halfway_is_finished_by_the_next(self):
        sync = self.first_share_of_300_under_way(stderr=subprocess.DEVNULL)
        sync.send_signal(signal.SIGKILL)
        sync.wait()
        self.sync(self.a)
        self.b.ok("vencimientos", "compartir", self.url)
        uids = [uid for uid in self.tasks()]
        self.assertEqual(len(uids), 300)
        for home in (self.a, self.b):
            entries = home.entries()
            self.assertEqual(sorted(e["id"] for e in entries), sorted(uids))
            self.assertEqual({e["sincronizacion"] for e in entries}, {"sincronizado"})

    def test_a_servers_address_finds_the_users_calendars(self):
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        self.a.ok("vencimientos", "compartir", self.url)
        root = self.server.url("/")
        # The firm's register: the server's address is not the firm's calendar; its task calendars are said.
        code, _, err = self.b.run("vencimientos", "compartir", root)
        self.assertEqual(code, 2)
        self.assertIn(self.url, err)
        self.assertEqual(self.b.run("vencimientos", "sincronizar")[1].strip(),
                         "El registro no se comparte; no hay nada que sincronizar.")
        # The agenda: a calendar of its own in the user's home, found from an address that sends
        # elsewhere by way of the server's /.well-known/caldav.
        self.a.ok("vencimientos", "agenda", root + ".well-known/caldav")
        events = self.server.objects(f"/{USER}/vencimientos/")
        self.assertEqual(len(events), 1)
        self.assertIn("SUMMARY:Vence: Recurso", next(iter(events.values())))

    def test_a_password_typed_once_is_kept_in_the_keyring(self):
        os.remove(self.a.netrc)
        keyring = Keyring(self.a.root)
        self.addCleanup(keyring.stop)
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        from radicale_fixture import PASSWORD
        pid, terminal = pty.fork()  # festivos on a terminal of its own, as a user runs it
        if pid == 0:
            os.environ.update(HOME=self.a.root, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS=keyring.address)
            os.execv(FESTIVOS, [FESTIVOS, "vencimientos", "compartir", self.url, "--usuario", USER])
        shown = b""
        while b": " not in shown:
            shown += os.read(terminal, 1024)
        self.assertIn(f"Contraseña de {USER} en http://127.0.0.1:{self.server.port}: ".encode(), shown)
        os.write(terminal, PASSWORD.encode() + b"\n")
        while True:
            try:
                chunk = os.read(terminal, 1024)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        _, status = os.waitpid(pid, 0)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0, shown)
        self.assertNotIn(PASSWORD.encode(), shown)  # never echoed
        self.assertIn(b"1 cambio enviado", shown)
        # From the keyring from now on: no ~/.netrc, no terminal.
        code, out, err = self.a.run("vencimientos", "sincronizar", env={"DBUS_SESSION_BUS_ADDRESS": keyring.address})
        self.assertEqual(code, 0, err)
        for folder, _, files in os.walk(self.a.root):  # the keyring's own file holds it encrypted
            for name in (n for n in files if os.path.isfile(os.path.join(folder, n))):
                with open(os.path.join(folder, name), "rb") as f:
                    self.assertNotIn(PASSWORD.encode(), f.read(), name)
        # Without the keyring's bus, there is no password, and the user is told where to give one.
        code, _, err = self.a.run("vencimientos", "sincronizar")
        self.assertEqual(code, 2)
        self.assertIn("llavero", err)

    def test_a_server_killed_during_a_sync_loses_nothing(self):
        sync = self.first_share_of_300_under_way(stderr=subprocess.PIPE)
        self.server.process.kill()  # the server, not festivos
        self.server.process.wait()
        _, err = sync.communicate(timeout=120)
        self.assertNotEqual(sync.returncode, 0)
        self.assertEqual(len(err.strip().splitlines()), 1, err)
        self.assertEqual(len(self.a.entries()), 300)  # nothing lost here
        self.server.restart()
        self.sync(self.a)
        self.b.ok("vencimientos", "compartir", self.url)
        self.assertEqual(len(self.tasks()), 300)
        for home in (self.a, self.b):
            self.assertEqual(sorted(e["id"] for e in home.entries()), sorted(self.tasks()))

    def test_the_password_is_refused_where_others_can_read_it_and_never_written(self):
        self.a.write_netrc(mode=0o644)
        code, _, err = self.a.run("vencimientos", "compartir", self.url)
        self.assertEqual(code, 2)
        self.assertIn("600", err)
        self.a.write_netrc()
        self.a.ok("vencimientos", "agregar", "Recurso", "2027-01-12")
        self.a.ok("vencimientos", "compartir", self.url)
        from radicale_fixture import PASSWORD
        for folder, _, files in os.walk(self.a.root):
            for name in files:
                if name != ".netrc":
                    with open(os.path.join(folder, name), "rb") as f:
                        self.assertNotIn(PASSWORD.encode(), f.read(), name)

    def test_mine_lists_the_sharing_users_entries_and_no_ones(self):
        self.a.ok("vencimientos", "agregar", "De Ana", "2027-01-12", "--responsable", USER)
        self.a.ok("vencimientos", "agregar", "De Luis", "2027-01-13", "--responsable", "luis")
        self.a.ok("vencimientos", "agregar", "De nadie", "2027-01-14")
        self.assertEqual(self.a.run("vencimientos", "--mios")[0], 2)  # not shared: no one to be
        self.a.ok("vencimientos", "compartir", self.url, "--usuario", USER)
        mine = json.loads(self.a.ok("vencimientos", "--mios", "--formato", "json"))
        self.assertEqual(sorted(e["asunto"] for e in mine), ["De Ana", "De nadie"])
        text = self.a.ok("vencimientos", "--mios")
        self.assertNotIn("De Luis", text)
        self.assertEqual(len(re.findall("De ", text)), 2)
        self.a.ok("vencimientos", "agregar", "Sin nombrar", "2027-01-15")  # the sharing user answers for it
        self.assertEqual(self.a.by_subject()["Sin nombrar"]["responsable"], USER)
        # The phone's agenda carries one's own and no one's; a colleague's is on the colleague's phone.
        self.a.ok("vencimientos", "agenda", self.server.url(f"/{USER}/agenda/"))
        events = [icalendar.Calendar.from_ical(t) for t in self.server.objects(f"/{USER}/agenda/").values()]
        self.assertEqual(sorted(str(e.walk("VEVENT")[0]["SUMMARY"]) for e in events),
                         ["Vence: De Ana", "Vence: De nadie", "Vence: Sin nombrar"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
