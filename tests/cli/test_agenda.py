#!/usr/bin/env python3
"""Tests of festivos vencimientos agenda against Debian's Radicale, started here on 127.0.0.1 with
its own users and storage: the events read back over plain HTTP and parsed by python's icalendar,
their alarms on working days counted here from the holiday list, what changes and what is left
alone, and the faults: a password file others can read, a wrong password, a server that is down.

Usage: test_agenda.py PATH_TO_FESTIVOS
"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import uuid

import icalendar

FESTIVOS = os.path.abspath(sys.argv.pop(1))
from radicale_fixture import PASSWORD, USER, Home, Radicale


def holidays(year):
    out = subprocess.run([FESTIVOS, str(year), "--formato", "csv"], capture_output=True, text=True, check=True).stdout
    return {datetime.date.fromisoformat(line.split(",")[0]) for line in out.splitlines()[1:]}


def working_days_before(day, n):
    """The n-th working day before `day`, Saturdays, Sundays and holidays not counted."""
    closed = holidays(day.year) | holidays(day.year - 1)
    while n:
        day -= datetime.timedelta(days=1)
        if day.weekday() < 5 and day not in closed:
            n -= 1
    return day


class Agenda(unittest.TestCase):
    def setUp(self):
        self.server_root = tempfile.mkdtemp()
        self.server = Radicale(self.server_root)
        self.addCleanup(shutil.rmtree, self.server_root, True)
        self.addCleanup(self.server.stop)
        self.home = Home(FESTIVOS)
        self.addCleanup(shutil.rmtree, self.home.root, True)
        self.home.write_netrc()
        # Monday 21 December; Tuesday 29 December, after Christmas; one marked done.
        self.home.ok("vencimientos", "agregar", "Contestación, «réplica»", "2026-12-21", "--radicado", "R-1")
        self.home.ok("vencimientos", "agregar", "Alegatos", "2026-12-29", "--despacho", "Juzgado 1 Laboral")
        self.home.ok("vencimientos", "agregar", "Ya hecho", "2026-12-22")
        self.home.ok("vencimientos", "cumplido", "3")

    def events(self):
        return {name: icalendar.Calendar.from_ical(text) for name, text in self.server.objects().items()}

    def test_pending_deadlines_with_alarms_on_the_working_days_before(self):
        out = self.home.ok("vencimientos", "agenda", self.server.url())
        self.assertIn("2 vencimientos pendientes (2 nuevos, 0 quitados)", out)
        events = {str(e.walk("VEVENT")[0]["SUMMARY"]): e.walk("VEVENT")[0] for e in self.events().values()}
        self.assertEqual(sorted(events), ["Vence: Alegatos", "Vence: Contestación, «réplica»"])
        for summary, due in (("Vence: Contestación, «réplica»", datetime.date(2026, 12, 21)),
                             ("Vence: Alegatos", datetime.date(2026, 12, 29))):
            event = events[summary]
            self.assertEqual(event["DTSTART"].dt, due)  # all day: a date, not a time
            self.assertNotIsInstance(event["DTSTART"].dt, datetime.datetime)
            start = datetime.datetime.combine(due, datetime.time())
            fired = sorted(start + alarm["TRIGGER"].dt for alarm in event.walk("VALARM"))
            expected = [datetime.datetime.combine(working_days_before(due, n), datetime.time(hour))
                        for n, hour in ((5, 8), (2, 8), (1, 15))]
            self.assertEqual(fired, expected, summary)
        self.assertIn("Radicado: R-1", str(events["Vence: Contestación, «réplica»"]["DESCRIPTION"]))
        for text in self.server.objects().values():  # only negative durations of days and hours
            for trigger in re.findall(r"^TRIGGER[^:]*:(.*)\r$", text, re.M):
                self.assertRegex(trigger, r"^-P(\d+D)?(T\d+H)?$")
        self.assertIn(self.server.url(), self.home.ok("vencimientos", "agenda"))

    def test_done_deleted_and_moved_entries_follow_and_another_clients_events_stay(self):
        self.home.ok("vencimientos", "agenda", self.server.url())
        theirs = f"{uuid.uuid4()}.ics"  # a phone's own event, named as ours are
        status, _ = self.server.request(
            "PUT", f"/{USER}/agenda/{theirs}", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Teléfono//ES\r\n"
            "BEGIN:VEVENT\r\nUID:telefono-1\r\nDTSTAMP:20261216T090000Z\r\nDTSTART;VALUE=DATE:20261224\r\n"
            "SUMMARY:Cena\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", {"Content-Type": "text/calendar"})
        self.assertEqual(status, 201)
        self.home.ok("vencimientos", "cumplido", "1")
        self.home.ok("vencimientos", "cambiar", "2", "2027-01-05")
        self.home.ok("vencimientos", "agregar", "Nuevo", "2027-01-08")
        out = self.home.ok("vencimientos", "agenda", self.server.url())
        self.assertIn("2 vencimientos pendientes (1 nuevo, 1 quitado)", out)
        starts = {str(e.walk("VEVENT")[0]["SUMMARY"]): e.walk("VEVENT")[0]["DTSTART"].dt for e in self.events().values()}
        self.assertEqual(starts, {"Vence: Alegatos": datetime.date(2027, 1, 5), "Vence: Nuevo": datetime.date(2027, 1, 8),
                                  "Cena": datetime.date(2026, 12, 24)})
        self.assertIn("Se quitó la agenda", self.home.ok("vencimientos", "agenda", "--quitar"))
        self.assertEqual(list(self.server.objects()), [theirs])
        self.assertIn("no está publicada", self.home.ok("vencimientos", "agenda"))

    def test_the_same_register_gives_the_same_bytes_from_another_machine(self):
        self.home.ok("vencimientos", "agenda", self.server.url())
        first = self.server.objects()
        other = Home(FESTIVOS)
        self.addCleanup(shutil.rmtree, other.root, True)
        other.write_netrc()
        os.makedirs(os.path.dirname(other.db))
        shutil.copy(self.home.db, other.db)  # the same entries, nothing known of what was published
        self.assertIn("(0 nuevos, 0 quitados)", other.ok("vencimientos", "agenda", self.server.url()))
        self.assertEqual(self.server.objects(), first)

    def test_faults_say_one_line_and_give_away_no_password(self):
        url = self.server.url()
        cases = [
            (lambda: self.home.write_netrc(mode=0o644), url, "modo 600"),
            (lambda: os.remove(self.home.netrc), url, ".netrc"),
            (lambda: self.home.write_netrc(password="otra"), url, "401"),
            (lambda: self.home.write_netrc(), "http://example.invalid/agenda/", "https://"),
            (lambda: self.server.stop(), url, "no se pudo hablar"),
        ]
        for prepare, target, word in cases:
            with self.subTest(word=word):
                prepare()
                code, out, err = self.home.run("vencimientos", "agenda", target)
                self.assertEqual((code, out), (2, ""), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(word, err)
                self.assertNotIn(PASSWORD, err)
                self.assertIn("no está publicada", self.home.ok("vencimientos", "agenda"))
        self.server.start()
        self.home.ok("vencimientos", "agenda", self.server.url())
        for folder, _, files in os.walk(os.path.join(self.home.root, ".local")):
            for name in files:
                with open(os.path.join(folder, name), "rb") as f:
                    self.assertNotIn(PASSWORD.encode(), f.read(), name)
        for args, word in [(["vencimientos", "agenda", "ftp://x/"], "URL"),
                           (["vencimientos", "agenda", url, "--quitar"], "--quitar"),
                           (["vencimientos", "agenda", "--usuario", "ana"], "--usuario")]:
            code, out, err = self.home.run(*args)
            self.assertEqual((code, out), (2, ""), err)
            self.assertIn(word, err)


if __name__ == "__main__":
    unittest.main()
