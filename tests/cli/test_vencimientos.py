#!/usr/bin/env python3
"""Tests of festivos' register of deadlines against a real SQLite file in a temporary folder: each
verb, the deadlines against `festivos sumar`, the list's formats and days left, export and import,
misuse, and the faults that must lose nothing: another program's files, a newer version, a full
disk, a read-only folder, two writers at once and a process killed at any instant.

Usage: test_vencimientos.py PATH_TO_FESTIVOS [TestCase ...]
"""
import csv
import datetime
import hashlib
import io
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import icalendar

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from faked_clock import faked_clock  # noqa: E402
from test_seed import seeded  # noqa: E402

FESTIVOS = os.path.abspath(sys.argv.pop(1))
TODAY = "2026-12-16"


class Home:
    """A home of the test's own: the register at its XDG path, no session bus."""

    def __init__(self):
        self.root = tempfile.mkdtemp()
        self.data = os.path.join(self.root, ".local", "share")
        self.folder = os.path.join(self.data, "ostaril")
        self.db = os.path.join(self.folder, "vencimientos.sqlite3")

    def env(self, day=TODAY):
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.root, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        return {**env, **(faked_clock(f"{day} 09:00:00") if day else {})}

    def run(self, *args, day=TODAY, stdin=None, preexec=None):
        result = subprocess.run([FESTIVOS, *args], capture_output=True, text=True, timeout=60, cwd=self.root,
                                env=self.env(day), input=stdin, preexec_fn=preexec)
        return result.returncode, result.stdout, result.stderr

    def ok(self, *args, **kwargs):
        code, out, err = self.run(*args, **kwargs)
        assert code == 0, (args, err)
        return out

    def entries(self, *extra, **kwargs):
        return json.loads(self.ok("vencimientos", "--formato", "json", *extra, **kwargs))

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)



def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def file_hash(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class WithHome(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.addCleanup(self.home.remove)


def a_request(rng):
    """A random request of «sumar»'s options that festivos takes: (FECHA, N, options)."""
    unit = rng.choice([[], [], ["--meses"], ["--años"], ["--calendario"]])
    notice = rng.choice([[], [], ["--correo"], ["--aviso"]])
    calendar = rng.choice([[], ["--sabados"], ["--judicial"], ["--judicial"]])
    if unit == ["--calendario"] and calendar == ["--judicial"]:
        calendar = []
    low = 1 if unit in (["--meses"], ["--años"]) else 0 if notice or unit else -40
    n = rng.randint(low, 3 if unit == ["--años"] else 40)
    date = datetime.date(2000, 1, 1) + datetime.timedelta(days=rng.randrange(40 * 365))
    return date.isoformat(), str(n), unit + notice + calendar


class Register(WithHome):
    def test_each_deadline_is_sumars_answer_with_its_lines(self):
        os.makedirs(self.home.folder, mode=0o755)  # as the holidays' calendar leaves it
        rng = seeded("each deadline is sumar's answer")
        closures = os.path.join(self.home.root, "cierres.txt")
        with open(closures, "w") as f:
            f.write("2025-12-19 Inventario\n2026-03-02:2026-03-06 Traslado de sede\n")
        requests = [("2025-12-19", "10", ["--judicial"]), ("2026-01-30", "1", ["--meses"]),
                    ("2026-03-02", "10", ["--correo", "--judicial"]), ("2026-12-01", "30", ["--calendario"]),
                    ("2026-02-27", "5", ["--aviso"]), ("2026-02-25", "8", ["--cierres", closures]),
                    ("2025-12-19", "-2", ["--judicial"])] + [a_request(rng) for _ in range(25)]
        for number, (date, n, options) in enumerate(requests, 1):
            with self.subTest(date=date, n=n, options=options):
                code, expected, err = self.home.run("sumar", date, n, *options)
                self.assertEqual(code, 0, err)
                out = self.home.ok("vencimientos", "agregar", f"Término {number}", date, n, *options)
                lines = out.splitlines()
                self.assertEqual(lines[:-1], expected.splitlines())
                self.assertTrue(lines[-1].startswith(f"Guardado como el vencimiento número {number}: "), lines[-1])
                stored = [e for e in self.home.entries("--todos") if e["numero"] == number][0]
                self.assertEqual(stored["vence"], expected.splitlines()[0])
        fixed = self.home.ok("vencimientos", "agregar", "Audiencia", "2027-02-03", "--radicado", "2026-00123")
        self.assertEqual(fixed.splitlines()[0], "2027-02-03")
        entry = [e for e in self.home.entries() if e["asunto"] == "Audiencia"][0]
        self.assertEqual((entry["termino"], entry["unidad"], entry["radicado"]), (None, "", "2026-00123"))
        self.assertEqual(os.stat(self.home.db).st_mode & 0o777, 0o600)
        self.assertEqual(os.stat(self.home.folder).st_mode & 0o777, 0o700)

    def test_a_change_keeps_the_entry_and_its_reminders_where_its_date_stays(self):
        self.home.ok("vencimientos", "agregar", "Contestacion", "2026-12-01", "10", "--judicial", "--despacho", "J 3")
        self.home.ok("vencimientos", "agregar", "Otro", "2027-03-01")
        first = self.home.entries()[0]

        def reminded():
            with sqlite3.connect(self.home.db) as db:
                return db.execute("SELECT avisado FROM vencimientos WHERE numero = 1").fetchone()[0]

        # (what is changed, the fields then, whether the reminder shown stays)
        cases = [
            (["--asunto", "Contestación", "--radicado", "11001-31-03-003"],
             {"asunto": "Contestación", "radicado": "11001-31-03-003", "despacho": "J 3"}, True),
            (["--despacho", "", "--nota", "Ñandú"], {"despacho": "", "nota": "Ñandú"}, True),
            (["--responsable", "Dra. Peña"], {"responsable": "Dra. Peña", "nota": "Ñandú"}, True),
            (["2026-12-02", "9", "--judicial"], {"desde": "2026-12-02", "termino": 9}, True),  # the same deadline
            (["2026-12-01", "5", "--judicial"], {"termino": 5, "judicial": True}, False),
            (["2026-11-20", "1", "--meses"], {"unidad": "meses", "judicial": False}, False),
            (["2027-01-15"], {"termino": None, "unidad": "", "vence": "2027-01-15"}, False),
        ]
        for args, fields, kept in cases:
            with self.subTest(args=args):
                with sqlite3.connect(self.home.db) as db:  # as if the day's reminder had been shown
                    db.execute("UPDATE vencimientos SET avisado = vence WHERE numero = 1")
                shown = reminded()
                before = self.home.entries()[0]
                out = self.home.ok("vencimientos", "cambiar", "1", *args)
                entry = [e for e in self.home.entries() if e["numero"] == 1][0]
                self.assertEqual((entry["id"], entry["cumplido"]), (first["id"], False))
                self.assertEqual({k: entry[k] for k in fields}, fields)
                if args[0][0].isdigit():  # a term asked again: sumar's answer, then what changed
                    expected = self.home.ok("sumar", *args) if len(args) > 1 and args[1].isdigit() else args[0] + "\n"
                    self.assertEqual(out.splitlines()[:-1], expected.splitlines())
                    self.assertEqual(entry["vence"], expected.splitlines()[0])
                moved = entry["vence"] != before["vence"]
                self.assertEqual("(antes: " in out.splitlines()[-1], moved, out)
                self.assertEqual(reminded() == shown, kept)
                self.assertEqual(reminded() is None, not kept)
        self.assertEqual([e["asunto"] for e in self.home.entries()], ["Contestación", "Otro"])

    def test_list_order_days_left_and_marks(self):
        for subject, date, n in [("Futuro", "2026-12-01", "30"), ("Hoy", "2026-12-16", None),
                                 ("Pasado", "2026-12-10", None), ("Lejano", "2027-03-01", None)]:
            self.home.ok("vencimientos", "agregar", subject, date, *([n, "--calendario"] if n else []))
        holidays = {datetime.date.fromisoformat(h["fecha"])
                    for y in ("2026", "2027") for h in json.loads(self.home.ok(y, "--formato", "json"))}

        def working_days(a, b):  # in (a, b], by a walk written here
            days = [a + datetime.timedelta(days=i) for i in range(1, (b - a).days + 1)]
            return sum(1 for d in days if d.weekday() < 5 and d not in holidays)

        today = datetime.date.fromisoformat(TODAY)
        entries = self.home.entries()
        self.assertEqual([e["asunto"] for e in entries], ["Pasado", "Hoy", "Futuro", "Lejano"])
        for e in entries:
            due = datetime.date.fromisoformat(e["vence"])
            left = working_days(today, due) if due >= today else -working_days(due, today)
            self.assertEqual(e["quedan"], left, e["asunto"])
        text = self.home.ok("vencimientos").splitlines()
        self.assertIn("venció hace 4 días hábiles", text[0])
        self.assertIn("vence hoy", text[1])
        self.assertIn(f"quedan {entries[2]['quedan']} días hábiles", text[2])
        self.assertTrue(text[3].startswith("4  2027-03-01  lunes"), text[3])

    def test_days_left_carry_their_state_and_every_entry_its_own_calendar(self):
        closures = os.path.join(self.home.root, "cierres.txt")
        write(closures, "2027-01-12:2027-01-15 Traslado del despacho\n")
        # A judicial deadline across the vacation, an entry with its own closures listed before one
        # without them on the same day, a Friday's deadline and a hearing on a Saturday.
        self.home.ok("vencimientos", "agregar", "Judicial", "2026-12-14", "10", "--judicial")
        self.home.ok("vencimientos", "agregar", "Con cierres", "2027-01-20", "--cierres", closures)
        self.home.ok("vencimientos", "agregar", "Sin cierres", "2027-01-20")
        self.home.ok("vencimientos", "agregar", "Viernes", "2026-12-11")
        self.home.ok("vencimientos", "agregar", "Audiencia", "2026-12-19")
        holidays = {datetime.date.fromisoformat(h["fecha"])
                    for y in ("2026", "2027") for h in json.loads(self.home.ok(y, "--formato", "json"))}
        closed = {"Con cierres": [datetime.date(2027, 1, 12) + datetime.timedelta(days=i) for i in range(4)]}

        def works(d, e):  # by a walk written here: weekdays, holidays, the vacation, the entry's closures
            vacation = e["judicial"] and ((d.month, d.day) >= (12, 20) or (d.month, d.day) <= (1, 10))
            return d.weekday() < 5 and d not in holidays and not vacation and d not in closed.get(e["asunto"], [])

        def left(today, e):
            due = datetime.date.fromisoformat(e["vence"])
            a, b = min(today, due), max(today, due)
            n = sum(works(a + datetime.timedelta(days=i), e) for i in range(1, (b - a).days + 1))
            return n if due >= today else -n

        for today, states in (("2026-12-11", {"Viernes": "hoy", "Audiencia": "pendiente"}),
                              ("2026-12-12", {"Viernes": "vencido", "Audiencia": "pendiente"}),
                              ("2026-12-18", {"Viernes": "vencido", "Audiencia": "pendiente"})):
            entries = {e["asunto"]: e for e in self.home.entries(day=today)}
            for e in entries.values():
                self.assertEqual(e["quedan"], left(datetime.date.fromisoformat(today), e), (today, e["asunto"]))
            self.assertEqual({k: entries[k]["estado"] for k in states}, states, today)
            rows = {r["asunto"]: r for r in csv.DictReader(io.StringIO(self.home.ok("vencimientos", "-f", "csv", day=today)))}
            self.assertEqual({k: (int(r["quedan"]), r["estado"]) for k, r in rows.items()},
                             {k: (e["quedan"], e["estado"]) for k, e in entries.items()})
            text = {line.split("  ")[-1].strip(): line for line in self.home.ok("vencimientos", day=today).splitlines()}
            for subject, e in entries.items():
                self.assertEqual("vence hoy" in text[subject], e["estado"] == "hoy", (today, text[subject]))
        self.assertEqual(entries["Con cierres"]["quedan"] + 4, entries["Sin cierres"]["quedan"])
        saturday = self.home.ok("vencimientos", day="2026-12-12")
        self.assertIn("venció hace 1 día hábil", saturday)
        self.assertNotIn("vence hoy", saturday)
        self.assertIn("vence el sábado 19 de diciembre", self.home.ok("vencimientos", day="2026-12-18"))

    def test_texts_that_would_mislead_are_refused_or_written_safely(self):
        # A bidi override would make a subject read backwards: refused like a control character.
        for text in ("Contesta\u202eción", "Zero\u200bwidth", "\ufeffBOM"):
            code, out, err = self.home.run("vencimientos", "agregar", text, "2027-01-15")
            self.assertEqual((code, out), (2, ""), text)
            self.assertNotIn(text, err)
        # A leading = + - @ is written with an apostrophe, so a spreadsheet shows it, and read back.
        formulas = ["=HYPERLINK(\"http://x.invalid\")", "+57 300", "-1", "@SUM(A1)", "'=ya escrito", "Normal"]
        for text in formulas:
            self.home.ok("vencimientos", "agregar", text, "2027-01-15", "--nota", text, "--responsable", text)
        exported = self.home.ok("vencimientos", "--formato", "csv")
        rows = list(csv.DictReader(io.StringIO(exported)))
        self.assertEqual([r["asunto"] for r in rows], ["'=HYPERLINK(\"http://x.invalid\")", "'+57 300", "'-1", "'@SUM(A1)",
                                                       "''=ya escrito", "Normal"])
        self.assertEqual([r["responsable"] for r in rows], [r["asunto"] for r in rows])
        backup = os.path.join(self.home.root, "copia.csv")
        write(backup, exported)
        for n in range(1, len(formulas) + 1):
            self.home.ok("vencimientos", "borrar", str(n))
        self.home.ok("vencimientos", "importar", backup)
        self.assertEqual([(e["asunto"], e["nota"], e["responsable"]) for e in self.home.entries()],
                         [(t, t, t) for t in formulas])

    def test_a_spreadsheets_csv_is_read(self):
        # What a spreadsheet set to Spanish (Colombia) saves: a byte order mark and semicolons.
        path = os.path.join(self.home.root, "hoja.csv")
        with open(path, "w", encoding="utf-8-sig") as f:
            f.write("asunto;desde;termino;unidad;judicial;vence\r\n"
                    "Contestación;2025-12-19;10;dias_habiles;true;2026-01-26\r\n"
                    "Audiencia;;;;false;2027-02-03\r\n"
                    "Traslado, movido;2027-02-10;;;false;2027-02-12\r\n")
        code, out, err = self.home.run("vencimientos", "importar", path)
        self.assertEqual((code, out), (2, ""))
        self.assertIn("hoja.csv:4: sin término, «desde» (2027-02-10) y «vence» (2027-02-12) deben ser la misma fecha", err)
        self.assertFalse(os.path.exists(self.home.db))  # all or nothing
        with open(path, "w", encoding="utf-8-sig") as f:
            f.write("asunto;desde;termino;unidad;judicial;vence\r\n"
                    "Contestación;2025-12-19;10;dias_habiles;true;2026-01-26\r\n"
                    "Audiencia;;;;false;2027-02-03\r\n")
        self.assertEqual(self.home.ok("vencimientos", "importar", path), "Se importaron 2 vencimientos.\n")
        self.assertEqual([(e["asunto"], e["vence"], e["vence_antes"]) for e in self.home.entries()],
                         [("Contestación", "2026-01-26", None), ("Audiencia", "2027-02-03", None)])
        write(path, "asunto,desde,vence\nUna,,2027-03-01\n")
        self.assertEqual(self.home.ok("vencimientos", "importar", path), "Se importó 1 vencimiento.\n")

    def test_done_reopen_delete_and_numbers_never_given_again(self):
        for subject in ("Uno", "Dos", "Tres"):
            self.home.ok("vencimientos", "agregar", subject, "2027-01-15")
        self.assertEqual(self.home.ok("vencimientos", "cumplido", "2"),
                         "Cumplido el vencimiento número 2: Dos (2027-01-15).\n")
        self.assertEqual([e["asunto"] for e in self.home.entries()], ["Uno", "Tres"])
        self.assertIn("cumplido", self.home.ok("vencimientos", "--todos").splitlines()[1])
        self.home.ok("vencimientos", "reabrir", "2")
        self.assertEqual([e["numero"] for e in self.home.entries()], [1, 2, 3])
        self.assertEqual(self.home.ok("vencimientos", "borrar", "3"),
                         "Se borró el vencimiento número 3: Tres (2027-01-15).\n")
        self.home.ok("vencimientos", "agregar", "Cuatro", "2027-01-15")
        self.assertEqual([e["numero"] for e in self.home.entries()], [1, 2, 4])
        code, out, err = self.home.run("vencimientos", "borrar", "3")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("no hay un vencimiento número 3", err)

    def test_formats_agree(self):
        self.home.ok("vencimientos", "agregar", "Demanda, «réplica»", "2025-12-19", "10", "--judicial",
                     "--radicado", "11001-31-03-001-2025-00123", "--despacho", "Juzgado 1; Civil", "--nota", 'Dice "ya"',
                     "--responsable", "Dra. Pérez")
        closures = os.path.join(self.home.root, "cierres.txt")
        write(closures, "2026-12-02 Paro\n2026-12-09:2026-12-10 Traslado \\ \"sede\"\n")
        self.home.ok("vencimientos", "agregar", "Pago", "2026-12-01", "30", "--calendario", "--cierres", closures)
        text = self.home.ok("vencimientos", "--formato", "json")  # as a JSON writer writes it, indented by two
        self.assertEqual(text, json.dumps(json.loads(text), indent=2, ensure_ascii=False) + "\n")
        entries = self.home.entries()
        rows = list(csv.DictReader(io.StringIO(self.home.ok("vencimientos", "--formato", "csv"))))
        columns = ["numero", "asunto", "vence", "quedan", "radicado", "despacho", "nota", "responsable"]
        self.assertEqual([[r[c] for c in columns] for r in rows], [[str(e[c]) for c in columns] for e in entries])
        calendar = icalendar.Calendar.from_ical(self.home.ok("vencimientos", "--formato", "ics"))
        events = [(str(c["UID"]), c["DTSTART"].dt.isoformat(), str(c["SUMMARY"]))
                  for c in calendar.walk("VEVENT")]
        self.assertEqual(events, [(e["id"] + "@vencimientos.ostaril.invalid", e["vence"], "Vence: " + e["asunto"])
                                  for e in entries])
        self.assertIn("Juzgado 1; Civil", str(calendar.walk("VEVENT")[0]["DESCRIPTION"]))
        self.assertIn("Responsable: Dra. Pérez", str(calendar.walk("VEVENT")[0]["DESCRIPTION"]))
        self.assertIn("Juzgado 1; Civil — responde Dra. Pérez", self.home.ok("vencimientos"))

    def test_search_ignores_case_and_accents_and_keeps_a_range(self):
        # (subject, case number, office, note, responsible, fixed deadline)
        entries = [
            ("Contestación de la demanda", "11001-31-03-003-2026-00042", "Juzgado 3 Civil del Circuito", "", "",
             "2027-01-12"),
            ("Recurso de apelación", "", "Juzgado 1 Laboral", "Cliente: Ñuñez", "Andrés Gómez", "2027-01-20"),
            ("Alegatos", "05001-23-33-000-2026-00100", "TRIBUNAL ADMINISTRATIVO DE ANTIOQUIA", "", "", "2027-02-03"),
            ("Pago de impuesto", "", "", "revisar ÚLTIMA cuota", "", "2026-12-30"),
        ]
        for subject, case, office, note, responsible, due in entries:
            self.home.ok("vencimientos", "agregar", subject, due, "--radicado", case, "--despacho", office,
                         "--nota", note, "--responsable", responsible)
        self.home.ok("vencimientos", "cumplido", "4")
        cases = [  # (options, numbers kept, soonest first)
            (["--buscar", "juzgado 3 civil"], [1]),
            (["--buscar", "CONTESTACION"], [1]),
            (["--buscar", "apelacion"], [2]),
            (["--buscar", "nunez"], [2]),  # in the note
            (["--buscar", "andres gomez"], [2]),  # in the responsible
            (["--buscar", "2026-00"], [1, 3]),  # in the case numbers
            (["--buscar", "Tribunal Administrativo"], [3]),
            (["--buscar", "juzgado"], [1, 2]),
            (["--buscar", "ultima"], []),  # done: only with --todos
            (["--buscar", "ultima", "--todos"], [4]),
            (["--buscar", "sentencia"], []),
            (["--despacho", "laboral"], [2]),
            (["--despacho", "laboral", "--buscar", "contestacion"], []),
            (["--desde", "2027-01-13"], [2, 3]),
            (["--hasta", "2027-01-20"], [1, 2]),
            (["--desde", "2027-01-12", "--hasta", "2027-01-12"], [1]),
            (["--desde", "2026-01-01", "--hasta", "2027-12-31", "--todos"], [4, 1, 2, 3]),
        ]
        for options, numbers in cases:
            with self.subTest(options=options):
                self.assertEqual([e["numero"] for e in self.home.entries(*options)], numbers)
                rows = csv.DictReader(io.StringIO(self.home.ok("vencimientos", "--formato", "csv", *options)))
                self.assertEqual([int(r["numero"]) for r in rows], numbers)
                lines = self.home.ok("vencimientos", *options).splitlines()
                self.assertEqual([int(line.split()[0]) for line in lines] if numbers else lines,
                                 numbers or ["Ningún vencimiento coincide con la búsqueda."])

    def test_export_delete_import_and_no_duplicates(self):
        closures = os.path.join(self.home.root, "cierres.txt")
        with open(closures, "w") as f:
            f.write("2026-12-21:2026-12-24 Inventario, de fin de año\n")
        self.home.ok("vencimientos", "agregar", "Uno", "2026-12-10", "10", "--cierres", closures, "--nota", "x")
        self.home.ok("vencimientos", "agregar", "Dos", "2026-03-02", "10", "--correo", "--judicial")
        self.home.ok("vencimientos", "agregar", "Tres", "2027-02-03")
        self.home.ok("vencimientos", "cumplido", "3")
        before = self.home.entries("--todos")
        backup = os.path.join(self.home.root, "copia.csv")
        with open(backup, "w") as f:
            f.write(self.home.ok("vencimientos", "--todos", "--formato", "csv"))
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(self.home.db + suffix):
                os.remove(self.home.db + suffix)
        self.assertEqual(self.home.ok("vencimientos", "importar", backup), "Se importaron 3 vencimientos.\n")

        def kept(entries):  # the numbers are the register's own, given again in the list's order
            return sorted(({k: v for k, v in e.items() if k != "numero"} for e in entries), key=lambda e: e["id"])
        self.assertEqual(kept(self.home.entries("--todos")), kept(before))
        before = self.home.entries("--todos")
        with open(backup) as f:
            again = self.home.ok("vencimientos", "importar", "-", stdin=f.read())
        self.assertEqual(again, "Se importaron 0 vencimientos; 3 ya estaban y no se agregaron de nuevo.\n")
        self.assertEqual(self.home.entries("--todos"), before)

    def test_a_bad_import_names_its_line_and_imports_nothing(self):
        self.home.ok("vencimientos", "agregar", "Antes", "2027-01-15")
        before = self.home.entries()
        good = "Bueno,2026-12-10,2026-12-10"
        cases = [
            (f"asunto,desde,vence\n{good}\nMalo,2026-13-01,2026-12-01\n", 3, "2026-13-01"),
            (f"asunto,desde\n{good}\n", 1, "«vence»"),
            (f'asunto,desde,vence\n{good}\n"Sin cerrar,2026-12-10,2026-12-10\n', 3, "comillas"),
            (f"asunto,desde,vence\n{good}\n\"a\x1b]0;x\x07\",2026-12-10,2026-12-10\n", 3, "\\x1B"),
            (f"asunto,desde,vence\n{good}\n,2026-12-10,2026-12-10\n", 3, "vacío"),
            (f"asunto,desde,vence,correo,aviso\n{good},,\nX,2026-12-10,2026-12-10,true,true\n", 3, "no van juntos"),
            (f"asunto,desde,vence,termino,unidad\n{good},,\nX,2026-12-10,2026-12-10,3,semanas\n", 3, "semanas"),
            (f"asunto,desde,vence\n{good}\nX,2026-12-10\n", 3, "campos"),
            (f"asunto,desde,vence,cierres\n{good},\nX,2026-12-10,2026-12-10,\"2026-12-01\n2026-12-40\"\n", 3, "cierres"),
            (f"asunto,desde,vence\n{good}\n{'x' * 201},2026-12-10,2026-12-10\n", 3, "200"),
        ]
        for text, line, word in cases:
            with self.subTest(text=text):
                path = os.path.join(self.home.root, "malo.csv")
                with open(path, "w") as f:
                    f.write(text)
                code, out, err = self.home.run("vencimientos", "importar", path)
                self.assertEqual((code, out), (2, ""), err)
                self.assertTrue(err.startswith(f"festivos: {path}:{line}: "), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(word, err)
                self.assertEqual(self.home.entries(), before)

    def test_a_deadline_the_rules_now_give_otherwise_shows_both_and_stays(self):
        self.home.ok("vencimientos", "agregar", "Contestación", "2025-12-19", "10", "--judicial")
        self.assertIsNone(self.home.entries()[0]["vence_antes"])
        connection = sqlite3.connect(self.home.db)  # as an older version with another rule stored and checked it
        connection.execute("UPDATE vencimientos SET vence = '2026-01-23'")
        connection.execute("UPDATE ajustes SET valor = 'otras reglas' WHERE clave = 'reglas'")
        connection.commit()
        connection.close()
        entry = self.home.entries()[0]
        self.assertEqual((entry["vence"], entry["vence_antes"]), ("2026-01-26", "2026-01-23"))
        self.assertIn("(antes: 2026-01-23;", self.home.ok("vencimientos"))
        backup = os.path.join(self.home.root, "copia.csv")
        write(backup, self.home.ok("vencimientos", "--formato", "csv"))
        self.home.ok("vencimientos", "borrar", "1")
        self.home.ok("vencimientos", "importar", backup)
        entry = self.home.entries()[0]
        self.assertEqual((entry["vence"], entry["vence_antes"]), ("2026-01-26", "2026-01-23"))

    def test_a_deadline_across_a_national_suspension_is_found_by_the_rules_check(self):
        # A version without the suspensions stored 30 March 2020 for ten court days from 13 March
        # 2020 and checked the register under its rules; this one gives 14 July 2020.
        self.home.ok("vencimientos", "agregar", "Recurso", "2020-03-13", "10", "--judicial")
        self.home.ok("vencimientos", "agregar", "Contestación", "2025-12-19", "10", "--judicial")
        self.home.entries()  # the list checks the register under this version's rules
        connection = sqlite3.connect(self.home.db)
        (checked,) = connection.execute("SELECT valor FROM ajustes WHERE clave = 'reglas'").fetchone()
        connection.execute("UPDATE vencimientos SET vence = '2020-03-30' WHERE asunto = 'Recurso'")
        connection.execute("UPDATE ajustes SET valor = ? WHERE clave = 'reglas'", ("1-" + checked.split("-", 1)[1],))
        connection.commit()
        connection.close()
        entries = {e["asunto"]: e for e in self.home.entries()}
        self.assertEqual((entries["Recurso"]["vence"], entries["Recurso"]["vence_antes"]), ("2020-07-14", "2020-03-30"))
        self.assertEqual((entries["Contestación"]["vence"], entries["Contestación"]["vence_antes"]), ("2026-01-26", None))
        self.assertIn("(antes: 2020-03-30;", self.home.ok("vencimientos"))

    def test_a_changed_deadline_one_date_in_every_calendar_and_a_reopened_one_rechecked(self):
        self.home.ok("vencimientos", "agregar", "Contestación", "2025-12-19", "10", "--judicial")  # 2026-01-26
        self.home.ok("vencimientos", "agregar", "Recurso", "2025-12-19", "5", "--judicial")       # 2026-01-19
        self.home.ok("vencimientos", "cumplido", "2")
        self.home.entries()
        connection = sqlite3.connect(self.home.db)  # as a version with other rules stored them
        connection.execute("UPDATE vencimientos SET vence = '2026-01-23' WHERE numero = 1")
        connection.execute("UPDATE vencimientos SET vence = '2026-01-30' WHERE numero = 2")
        connection.execute("UPDATE ajustes SET valor = 'otras reglas' WHERE clave = 'reglas'")
        connection.commit()
        connection.close()
        # The check covers the done entry too; each calendar carries the earlier date, and says the other.
        everything = {e["asunto"]: e for e in self.home.entries("--todos")}
        self.assertEqual((everything["Recurso"]["vence"], everything["Recurso"]["vence_antes"]), ("2026-01-19", "2026-01-30"))
        calendar = icalendar.Calendar.from_ical(self.home.ok("vencimientos", "--formato", "ics"))
        [event] = calendar.walk("VEVENT")
        self.assertEqual(event["DTSTART"].dt, datetime.date(2026, 1, 23))
        self.assertIn("2026-01-26 (antes: 2026-01-23)", str(event["DESCRIPTION"]))
        # Reopened: it shows, and reminds by, what the rules give now.
        self.assertIn("(2026-01-19; antes: 2026-01-30;", self.home.ok("vencimientos", "reabrir", "2"))
        self.assertIn("2026-01-19", [e["vence"] for e in self.home.entries()])
        # Reopened where the register was checked already: rechecked on reopening all the same.
        self.home.ok("vencimientos", "cumplido", "2")
        connection = sqlite3.connect(self.home.db)
        connection.execute("UPDATE vencimientos SET vence = '2026-01-30', vence_ahora = NULL WHERE numero = 2")
        connection.commit()
        connection.close()
        self.home.ok("vencimientos", "reabrir", "2")
        entry = {e["asunto"]: e for e in self.home.entries()}["Recurso"]
        self.assertEqual((entry["vence"], entry["vence_antes"]), ("2026-01-19", "2026-01-30"))

    # The first schema as version 1 of the register wrote it, with an entry and its closures: a
    # fixture that every later version must open, migrate where it must, and keep whole.
    FIRST_SCHEMA = """
        PRAGMA application_id = 1330861138; PRAGMA user_version = 1;  -- "OSTR", the first schema
        CREATE TABLE vencimientos (numero INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,
          asunto TEXT NOT NULL, radicado TEXT NOT NULL, despacho TEXT NOT NULL, nota TEXT NOT NULL,
          desde TEXT NOT NULL, termino INTEGER, unidad TEXT NOT NULL, notificacion TEXT NOT NULL,
          sabados INTEGER NOT NULL, judicial INTEGER NOT NULL, vence TEXT NOT NULL, corre_desde TEXT,
          vence_ahora TEXT, cumplido INTEGER NOT NULL DEFAULT 0, avisado TEXT, cambio_avisado TEXT);
        CREATE INDEX vencimientos_por_fecha ON vencimientos (vence);
        CREATE INDEX vencimientos_cambiados ON vencimientos (vence_ahora) WHERE vence_ahora IS NOT NULL;
        CREATE INDEX vencimientos_por_avisar ON vencimientos (vence) WHERE cumplido = 0 AND (avisado IS NULL OR avisado < vence);
        CREATE TABLE ajustes (clave TEXT PRIMARY KEY, valor TEXT NOT NULL);
        CREATE TABLE cierres (numero INTEGER NOT NULL REFERENCES vencimientos ON DELETE CASCADE,
          desde TEXT NOT NULL, hasta TEXT NOT NULL, nombre TEXT NOT NULL);
        CREATE INDEX cierres_por_vencimiento ON cierres (numero);
        INSERT INTO vencimientos VALUES (1, '0b7e1c2a-5d1f-4c3e-9a4b-2f6d8e0c1a3b', 'Traslado', '11001-31-03-001-2025-00123',
          'Juzgado 1 Civil', '', '2027-01-04', 5, 'dias', 'dia', 0, 0, '2027-01-14', NULL, NULL, 0, NULL, NULL);
        INSERT INTO cierres VALUES (1, '2027-01-06', '2027-01-07', 'Inventario');
        PRAGMA journal_mode = WAL;
    """

    def test_a_register_of_the_first_schema_is_read_changed_and_kept_whole(self):
        os.makedirs(self.home.folder, mode=0o700)
        subprocess.run(["sqlite3", self.home.db], input=self.FIRST_SCHEMA, text=True, check=True, capture_output=True)
        [entry] = self.home.entries()
        self.assertEqual((entry["asunto"], entry["vence"], entry["vence_antes"], entry["cierres"], entry["responsable"]),
                         ("Traslado", "2027-01-14", None, [{"desde": "2027-01-06", "hasta": "2027-01-07", "nombre": "Inventario"}],
                          ""))
        self.home.ok("vencimientos", "agregar", "Otro", "2027-02-01", "--responsable", "Ana")
        self.home.ok("vencimientos", "cambiar", "1", "--responsable", "Luis")
        self.home.ok("vencimientos", "cumplido", "1")
        self.assertEqual([(e["numero"], e["responsable"]) for e in self.home.entries("--todos")], [(1, "Luis"), (2, "Ana")])
        connection = sqlite3.connect(f"file:{self.home.db}?mode=ro", uri=True)
        self.assertEqual(connection.execute("PRAGMA user_version").fetchone(), (3,))
        self.assertEqual(connection.execute("SELECT count(*) FROM cierres").fetchone(), (1,))
        self.assertEqual(connection.execute("PRAGMA foreign_key_check").fetchall(), [])
        self.assertEqual(connection.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
        connection.close()

    def test_misuse_changes_nothing(self):
        self.home.ok("vencimientos", "agregar", "Antes", "2027-01-15")
        entries = self.home.entries("--todos")  # the first read checks the register against the rules, once
        before = file_hash(self.home.db), entries
        cases = [
            (["vencimientos", "cerrar", "1"], "«cerrar»"),
            (["vencimientos", "agregar", "Solo"], "faltan"),
            (["vencimientos", "agregar", "A", "2026-01-01", "3", "4"], "sobra"),
            (["vencimientos", "agregar", "", "2026-01-01", "3"], "vacío"),
            (["vencimientos", "agregar", " ", "2026-01-01", "3"], "vacío"),
            (["vencimientos", "agregar", "A\nB", "2026-01-01", "3"], "\\n"),
            (["vencimientos", "agregar", "A\x1b[2J", "2026-01-01", "3"], "\\x1B"),
            (["vencimientos", "agregar", "x" * 201, "2026-01-01", "3"], "200"),
            (["vencimientos", "agregar", "A", "2026-01-01", "3", "--nota", "n" * 2001], "2000"),
            (["vencimientos", "agregar", "A", "2026-01-01", "3", "--radicado", "r\x9b"], "radicado"),
            (["vencimientos", "agregar", "A", "2026-02-30", "3"], "fecha no válida"),
            (["vencimientos", "agregar", "A", "2026-01-01", "x"], "número"),
            (["vencimientos", "agregar", "A", "2026-01-01", "--meses"], "fija"),
            (["vencimientos", "agregar", "A", "2026-01-01", "3", "--calendario", "--judicial"], "días hábiles"),
            (["vencimientos", "agregar", "A", "2026-01-01", "3", "--todos"], "--todos"),
            (["vencimientos", "agregar", "A", "9999-12-30", "5"], "fuera"),
            (["vencimientos", "cumplido"], "faltan"),
            (["vencimientos", "cumplido", "0"], "«0»"),
            (["vencimientos", "cumplido", "-1"], "«-1»"),
            (["vencimientos", "cumplido", "1", "2"], "sobra"),
            (["vencimientos", "borrar", "99"], "99"),
            (["vencimientos", "reabrir", "x"], "«x»"),
            (["vencimientos", "--radicado", "1"], "--radicado"),
            (["vencimientos", "cumplido", "1", "--formato", "json"], "--formato"),
            (["vencimientos", "importar"], "faltan"),
            (["vencimientos", "importar", "/nonexistent.csv"], "/nonexistent.csv"),
            (["vencimientos", "importar", "/dev/zero"], "regular"),
            (["vencimientos", "--detalle"], "--detalle"),
            (["vencimientos", "--buscar", ""], "--buscar"),
            (["vencimientos", "--buscar", "  "], "--buscar"),
            (["vencimientos", "--despacho", ""], "--despacho"),
            (["vencimientos", "--desde", "2027-02-01", "--hasta", "2027-01-31"], "al revés"),
            (["vencimientos", "--desde", "2027-02-30"], "fecha no válida"),
            (["vencimientos", "borrar", "1", "--buscar", "Antes"], "--buscar"),
            (["vencimientos", "cambiar"], "faltan"),
            (["vencimientos", "cambiar", "1"], "nada que cambiar"),
            (["vencimientos", "cambiar", "2", "--nota", "x"], "número 2"),
            (["vencimientos", "cambiar", "x", "--nota", "x"], "«x»"),
            (["vencimientos", "cambiar", "1", "--asunto", ""], "vacío"),
            (["vencimientos", "cambiar", "1", "--asunto", "x" * 201], "200"),
            (["vencimientos", "cambiar", "1", "--radicado", "a\x1b[2J"], "\\x1B"),
            (["vencimientos", "cambiar", "1", "--responsable", "r" * 101], "100"),
            (["vencimientos", "agregar", "A", "2026-01-01", "--responsable", "a\tb"], "responsable"),
            (["vencimientos", "cambiar", "1", "--judicial"], "FECHA"),
            (["vencimientos", "cambiar", "1", "2026-01-01", "3", "--calendario", "--judicial"], "días hábiles"),
            (["vencimientos", "cambiar", "1", "2026-01-01", "x"], "número"),
            (["vencimientos", "cambiar", "1", "9999-12-30", "5"], "fuera"),
            (["vencimientos", "cambiar", "1", "2026-01-01", "3", "4"], "sobra"),
        ]
        for args, word in cases:
            with self.subTest(args=args):
                code, out, err = self.home.run(*args)
                self.assertEqual((code, out), (2, ""), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("festivos: "), err)
                self.assertIn(word, err)
                self.assertEqual((file_hash(self.home.db), self.home.entries("--todos")), before)

    def test_without_a_register_nothing_is_made_or_loaded(self):
        self.assertEqual(self.home.ok("vencimientos"), "No hay vencimientos pendientes.\n")
        self.assertEqual(self.home.ok("vencimientos", "--todos"), "No hay vencimientos guardados.\n")
        self.assertEqual(self.home.ok("vencimientos", "--formato", "json"), "[]\n")
        for verb in ("cumplido", "reabrir", "borrar"):
            code, out, err = self.home.run("vencimientos", verb, "1")
            self.assertEqual((code, out), (2, ""))
            self.assertIn("todavía no hay vencimientos guardados", err)
        for args in (["2026"], ["vencimientos"], ["avisar"], ["sumar", "2026-12-01", "3"]):
            with self.subTest(args=args):
                result = subprocess.run([FESTIVOS, *args], capture_output=True, text=True, cwd=self.home.root,
                                        env={**self.home.env(day=None), "LD_DEBUG": "libs"})
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn("libsqlite3", result.stderr)
                self.assertNotIn("festivos_vencimientos", result.stderr)
        self.assertFalse(os.path.exists(self.home.folder))


class Faults(WithHome):
    def assertUntouched(self, path, run_args, word):
        """Each command refuses with one line naming the path; the file and its folder stay as they were."""
        def state():
            listing = sorted(os.listdir(self.home.folder))
            content = file_hash(path) if os.path.isfile(path) and not os.path.islink(path) else os.path.islink(path)
            return listing, content
        before = state()
        for args in run_args:
            with self.subTest(args=args):
                code, out, err = self.home.run(*args)
                self.assertEqual((code, out), (2, ""), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(f"«{path}»", err)
                self.assertIn(word, err)
                self.assertEqual(state(), before)

    def commands(self):
        backup = os.path.join(self.home.root, "copia.csv")
        with open(backup, "w") as f:
            f.write("asunto,desde,vence\nX,2026-12-10,2026-12-10\n")
        return [["vencimientos"], ["vencimientos", "agregar", "A", "2026-12-01", "3"], ["vencimientos", "cumplido", "1"],
                ["vencimientos", "importar", backup], ["avisar"]]

    def test_files_that_are_not_ours_are_never_touched(self):
        os.makedirs(self.home.folder)
        other = os.path.join(self.home.root, "otra.sqlite3")
        connection = sqlite3.connect(other)
        connection.execute("CREATE TABLE t (x)")
        connection.commit()
        connection.close()

        def damaged(path):  # Ostaril's database whose pages after the first are overwritten
            home = Home()
            home.ok("vencimientos", "agregar", "A", "2026-12-01", "3")
            shutil.copy(home.db, path)
            home.remove()
            with open(path, "r+b") as f:
                f.seek(4096)
                f.write(b"\xa5" * 8192)

        makers = {
            "another program's database": lambda p: shutil.copy(other, p),
            "a text file": lambda p: write(p, "no soy una base de datos\n"),
            "an empty file": lambda p: write(p, ""),
            "a folder": os.mkdir,
            "a link to another database": lambda p: os.symlink(other, p),
            "a damaged database of ours": damaged,
        }
        for what, make in makers.items():
            with self.subTest(what=what):
                make(self.home.db)
                word = "dañada" if what == "a damaged database of ours" else "no es una base de datos de Ostaril"
                self.assertUntouched(self.home.db, self.commands(), word)
                if os.path.isdir(self.home.db) and not os.path.islink(self.home.db):
                    os.rmdir(self.home.db)
                else:
                    os.remove(self.home.db)
                for suffix in ("-wal", "-shm"):
                    if os.path.exists(self.home.db + suffix):
                        os.remove(self.home.db + suffix)
        with open(other, "rb") as f:
            self.assertTrue(f.read(16).startswith(b"SQLite format 3"))

    def test_a_damaged_row_is_said_damaged(self):
        self.home.ok("vencimientos", "agregar", "Uno", "2027-01-15")
        connection = sqlite3.connect(self.home.db)
        connection.execute("UPDATE vencimientos SET vence = 'nunca'")
        connection.commit()
        connection.close()
        code, out, err = self.home.run("vencimientos")
        self.assertEqual((code, out), (2, ""))
        self.assertIn("está dañada", err)

    def test_a_newer_versions_database_is_not_written(self):
        self.home.ok("vencimientos", "agregar", "A", "2026-12-01", "3")
        connection = sqlite3.connect(self.home.db)
        connection.execute("PRAGMA user_version = 99")
        connection.commit()
        connection.execute("PRAGMA wal_checkpoint(TRUNCATE)")
        connection.close()
        self.assertUntouched(self.home.db, self.commands()[1:4], "más nueva")

    def with_mount(self, mounted, script):
        """A shell script that mounts on `mounted` (its first line), festivos as $F. As root, as in CI
        and in a chroot (where no mount namespace can be made private), the mount is taken away when
        the script ends, and by the test's cleanup if the script could not; for another user, in a
        mount namespace of the user's own, as its root."""
        env = {**self.home.env(), "F": FESTIVOS}
        if os.geteuid() == 0:
            self.addCleanup(subprocess.run, ["umount", "-l", mounted], capture_output=True)
            command = ["sh", "-euc", f"trap 'umount -l {mounted}' EXIT\n{script}"]
        else:
            command = ["unshare", "--mount", "--map-root-user", "sh", "-euc", script]
        result = subprocess.run(command, capture_output=True, text=True, timeout=120, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_a_full_disk_and_a_read_only_folder_lose_nothing(self):
        self.home.ok("vencimientos", "agregar", "Primero", "2026-12-01", "3")
        before = self.home.entries()
        data = self.home.data
        out = self.with_mount(data, f"""
            cp -a {data} {self.home.root}/copia
            mount -t tmpfs -o size=512k tmpfs {data}
            cp -a {self.home.root}/copia/. {data}/
            dd if=/dev/zero of={data}/relleno bs=4k 2>/dev/null || true
            set +e
            for i in 1 2 3; do "$F" vencimientos agregar "Lleno $i" 2026-12-01 3; echo "status $?"; done
            rm {data}/relleno
            "$F" vencimientos --formato json
        """)
        self.assertEqual(out.count("status 2"), 3, out)
        self.assertNotIn("Guardado", out)
        self.assertEqual(json.loads(out[out.index("["):]), before)
        out = self.with_mount(self.home.folder, f"""
            mount --bind -o ro {self.home.folder} {self.home.folder}
            set +e
            "$F" vencimientos agregar "Sin permiso" 2026-12-01 3 2>&1; echo "status $?"
        """)
        self.assertIn("status 2", out)
        self.assertEqual(out.count("\n"), 2, out)
        self.assertEqual(self.home.entries(), before)

    def test_two_writers_at_once_keep_every_entry(self):
        self.home.ok("vencimientos", "agregar", "Primero", "2026-12-01", "3")
        failures = []

        def writer(name):
            for i in range(500):
                code, _, err = self.home.run("vencimientos", "agregar", f"{name} {i}", "2026-12-01", "3", day=None)
                if code != 0:
                    failures.append(err)
        threads = [threading.Thread(target=writer, args=(name,)) for name in ("A", "B")]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        self.assertEqual(failures, [])
        entries = self.home.entries()
        self.assertEqual(len(entries), 1001)
        self.assertEqual(len({e["numero"] for e in entries}), 1001)
        self.assertEqual({e["asunto"] for e in entries} - {"Primero"},
                         {f"{n} {i}" for n in "AB" for i in range(500)})

    def test_killed_at_any_instant_keeps_every_answered_entry(self):
        rng = seeded("kill -9 loop")
        self.home.ok("vencimientos", "agregar", "Primero", "2026-12-01", "3")
        answered = {"Primero"}
        env = self.home.env(day=None)
        for i in range(200):
            if i % 20 == 10:  # no register: this kill may land in its creation
                for name in os.listdir(self.home.folder):
                    os.remove(os.path.join(self.home.folder, name))
                answered = set()
            process = subprocess.Popen([FESTIVOS, "vencimientos", "agregar", f"K{i}", "2026-12-01", str(i % 30)],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, cwd=self.home.root)
            time.sleep(rng.uniform(0, 0.03))  # the instant of the kill, not a wait for anything
            process.kill()
            out, _ = process.communicate()
            if process.returncode == 0 and b"Guardado" in out:
                answered.add(f"K{i}")
        if os.path.exists(self.home.db):  # the last ten may all have been killed before it was made
            connection = sqlite3.connect(f"file:{self.home.db}?mode=ro", uri=True)
            self.assertEqual(connection.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
            connection.close()
        subjects = {e["asunto"] for e in self.home.entries()}
        self.assertLessEqual(answered, subjects)
        print(f"kill -9 loop: {len(answered)} of the last 10 had answered, {len(subjects)} kept", file=sys.stderr)
        # A creation killed halfway leaves its temporary database only until the next add.
        self.home.ok("vencimientos", "agregar", "Último", "2026-12-01")
        self.assertEqual([n for n in os.listdir(self.home.folder) if ".nuevo." in n], [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[1:]])
