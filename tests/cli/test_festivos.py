#!/usr/bin/env python3
"""Tests of the festivos program as a user runs it: bad input, the four list formats, the
iCalendar file read back by python3-icalendar and imported into khal, and the counting commands.

Usage: test_festivos.py PATH_TO_FESTIVOS
"""
import csv
import datetime
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest

import icalendar

FESTIVOS = os.path.abspath(sys.argv.pop(1))


def run(*args):
    result = subprocess.run([FESTIVOS, *args], capture_output=True, text=True,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
    return result.returncode, result.stdout, result.stderr


def ics_bytes(years):
    result = subprocess.run([FESTIVOS, years, "--formato", "ics"], capture_output=True, check=True)
    return result.stdout


def listed(years, fmt="json"):
    code, out, err = run(years, "--formato", fmt)
    assert code == 0 and not err, err
    return out


class BadInput(unittest.TestCase):
    # arguments, a word the one line on stderr must hold
    CASES = [
        (["0"], "1 a 9999"),
        (["10000"], "1 a 9999"),
        (["es", "30/02/2026"], "15/12/2026"),
        (["es", "2026-13-01"], "2026-12-15"),
        (["es", "mañana"], "2026-12-15"),
        (["texto"], "1 a 9999"),
        (["2027:2026"], "al revés"),
        (["es"], "faltan"),
        (["habiles", "2026-01-01"], "faltan"),
        (["sumar", "2026-01-01", "x"], "número entero"),
        (["es", "2026-01-01", "2026-01-02"], "sobra"),
        (["--nada"], "desconocida"),
        (["--formato", "xml"], "texto, csv, json e ics"),
        (["--formato"], "falta el valor"),
        (["proximo", "--formato", "csv"], "listar"),
        (["es", "2026-07-13", "--sabados"], "habiles"),
        (["sumar", "9999-12-31", "1"], "fuera"),
    ]

    def test_one_spanish_line_exit_2_nothing_on_stdout(self):
        for args, word in self.CASES:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("festivos: "), err)
                self.assertIn(word, err)


class Lists(unittest.TestCase):
    def test_text_line_of_a_moved_holiday(self):
        code, out, _ = run("2026")
        self.assertEqual(code, 0)
        self.assertIn("2026-07-13  lunes     Virgen de Chiquinquirá (trasladado del jueves 9 de julio)\n", out)
        self.assertIn("2026-12-25  viernes   Navidad\n", out)
        self.assertEqual(len(out.splitlines()), 19)

    def test_formats_agree(self):
        rows = json.loads(listed("2020:2030"))
        table = list(csv.DictReader(io.StringIO(listed("2020:2030", "csv"), newline="")))
        text = listed("2020:2030", "texto").splitlines()
        self.assertEqual(len(rows), len(table))
        self.assertEqual(len(rows), len(text))
        for row, line, record in zip(rows, text, table):
            self.assertEqual(record, {"fecha": row["fecha"], "dia": row["dia"], "nombre": row["nombre"],
                                      "fecha_sin_traslado": row["fecha_sin_traslado"]})
            self.assertTrue(line.startswith(row["fecha"]) and row["nombre"] in line)
            self.assertEqual(row["trasladado"], row["fecha"] != row["fecha_sin_traslado"])
            self.assertEqual("trasladado del" in line, row["trasladado"])

    def test_default_is_the_current_year(self):
        year = datetime.date.today().year
        out = run()[1]
        if datetime.date.today().year != year:
            self.skipTest("the year turned while the test ran")
        self.assertEqual(out, run(str(year))[1])

    def test_help_and_version(self):
        code, out, _ = run("--help")
        self.assertEqual(code, 0)
        self.assertEqual(out.count("vacancia judicial"), 1)
        code, out, _ = run("--version")
        self.assertEqual((code, out), (0, "festivos 1.0.0 (Ostaril)\n"))


class Commands(unittest.TestCase):
    def test_is_holiday_exit_status(self):
        self.assertEqual(run("es", "2026-07-13"), (0, "Virgen de Chiquinquirá\n", ""))
        self.assertEqual(run("es", "15/12/2026"), (1, "", ""))
        self.assertEqual(run("es", "2025-06-30"), (0, "Sagrado Corazón\nSan Pedro y San Pablo\n", ""))

    def test_next_holiday_and_its_long_weekend(self):
        code, out, _ = run("proximo", "2026-07-01")
        self.assertEqual(code, 0)
        self.assertEqual(out, "lunes 13 de julio de 2026 (en 12 días): Virgen de Chiquinquirá\n"
                              "Puente: sábado 11 a lunes 13 de julio\n")
        self.assertEqual(run("proximo", "2026-12-07")[1], "martes 8 de diciembre de 2026 (en 1 día): "
                                                          "Inmaculada Concepción\n")

    def test_counting(self):
        # (arguments, output)
        cases = [
            (["habiles", "2026-12-04", "2026-12-29"], "15"),
            (["habiles", "04/12/2026", "29/12/2026", "--sabados"], "19"),  # four Saturdays more
            (["habiles", "2026-12-29", "2026-12-04"], "-15"),
            (["sumar", "2026-12-04", "15"], "2026-12-29"),
            (["sumar", "2026-12-29", "-15"], "2026-12-04"),
            (["sumar", "-s", "2026-12-04", "-3"], "2026-12-01"),
            (["sumar", "2026-12-04", "0"], "2026-12-04"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(run(*args), (0, expected + "\n", ""))


class Calendar(unittest.TestCase):
    """The .ics file for 1986-2100 against the engine's own list (the JSON output)."""

    @classmethod
    def setUpClass(cls):
        cls.expected = [(row["fecha"], row["nombre"]) for row in json.loads(listed("1986:2100"))]
        cls.raw = ics_bytes("1986:2100")
        cls.ics = cls.raw.decode()
        cls.ics_again = ics_bytes("1986:2100").decode()

    def test_lines_are_crlf_and_folded(self):
        self.assertTrue(self.raw.endswith(b"END:VCALENDAR\r\n"))
        self.assertEqual(self.raw.count(b"\n"), self.raw.count(b"\r\n"), "a line ends without CR")
        long_lines = [line for line in self.raw.split(b"\r\n") if len(line) > 75]
        self.assertEqual(long_lines, [])

    def test_read_back_by_icalendar(self):
        calendar = icalendar.Calendar.from_ical(self.ics)
        self.assertEqual(str(calendar["X-WR-CALNAME"]), "Festivos de Colombia")
        events = calendar.walk("VEVENT")
        got = [(e.decoded("DTSTART").isoformat(), str(e["SUMMARY"])) for e in events]
        self.assertEqual(got, self.expected)
        for event in events:
            start, end = event.decoded("DTSTART"), event.decoded("DTEND")
            self.assertIsInstance(start, datetime.date)
            self.assertNotIsInstance(start, datetime.datetime)  # all day
            self.assertEqual(end - start, datetime.timedelta(days=1))
            self.assertEqual(str(event["TRANSP"]), "TRANSPARENT")
        uids = [str(e["UID"]) for e in events]
        self.assertEqual(len(set(uids)), len(uids))
        again = [str(e["UID"]) for e in icalendar.Calendar.from_ical(self.ics_again).walk("VEVENT")]
        self.assertEqual(again, uids)

    def test_imported_by_khal(self):
        with tempfile.TemporaryDirectory() as home:
            config = os.path.join(home, "config")
            os.mkdir(os.path.join(home, "festivos"))
            with open(config, "w") as f:
                f.write(KHAL_CONFIG.format(home=home))
            path = os.path.join(home, "festivos.ics")
            with open(path, "wb") as f:
                f.write(self.raw)
            env = {**os.environ, "HOME": home, "XDG_CONFIG_HOME": home, "XDG_DATA_HOME": home, "LC_ALL": "C.UTF-8"}
            khal = ["khal", "-c", config]
            subprocess.run([*khal, "import", "--batch", "-a", "festivos", path], env=env, check=True,
                           capture_output=True)
            listing = subprocess.run([*khal, "list", "--day-format", "", "--format", "{start-date} {title}",
                                      "1986-01-01", "2100-12-31"], env=env, check=True, capture_output=True,
                                     text=True).stdout
            got = sorted(tuple(line.split(" ", 1)) for line in listing.splitlines() if line.strip())
            self.assertEqual(got, sorted(self.expected))
            july = subprocess.run([*khal, "list", "--day-format", "", "--format", "{start-date} {title}",
                                   "2026-07-01", "2026-07-31"], env=env, check=True, capture_output=True,
                                  text=True).stdout.split()
            self.assertEqual(" ".join(july), "2026-07-13 Virgen de Chiquinquirá 2026-07-20 Independencia Nacional")


KHAL_CONFIG = """[calendars]
[[festivos]]
path = {home}/festivos
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
[default]
default_calendar = festivos
[sqlite]
path = {home}/khal.db
"""

if __name__ == "__main__":
    unittest.main(verbosity=2)
