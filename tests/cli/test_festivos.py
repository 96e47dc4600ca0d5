#!/usr/bin/env python3
"""Tests of the festivos program as a user runs it: bad input, the four list formats, the
iCalendar file read back by python3-icalendar and imported into khal, and the counting commands.

Usage: test_festivos.py PATH_TO_FESTIVOS
"""
import atexit
import calendar
import csv
import datetime
import functools
import io
import json
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

import icalendar

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from faked_clock import faked_clock  # noqa: E402
from test_seed import seeded  # noqa: E402

FESTIVOS = os.path.abspath(sys.argv.pop(1))

# The desktop commands write below HOME and speak to the session bus: here, a home of the test's
# own and no bus, whatever the machine running the tests has.
HOME = tempfile.mkdtemp()
atexit.register(shutil.rmtree, HOME, ignore_errors=True)
for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"):
    os.environ.pop(variable, None)
os.environ.update(HOME=HOME, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(HOME, "no-bus"))



def run(*args):
    result = subprocess.run([FESTIVOS, *args], capture_output=True, text=True, cwd=HOME,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
    return result.returncode, result.stdout, result.stderr


def run_raw(args, timeout=20):
    """festivos with arguments of any bytes; fails the test by TimeoutExpired if it hangs."""
    result = subprocess.run([FESTIVOS, *args], capture_output=True, timeout=timeout, cwd=HOME,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
    return result.returncode, result.stdout, result.stderr


def shown(arg):
    """An argument as festivos' messages show it: controls and bytes that are not UTF-8 escaped."""
    raw = arg if isinstance(arg, bytes) else arg.encode()
    text = raw.decode("utf-8", errors="surrogateescape")
    out = ""
    for ch in text:
        if "\udc80" <= ch <= "\udcff":
            out += "\\x%02X" % (ord(ch) - 0xDC00)
        elif ch in "\n\t":
            out += "\\n" if ch == "\n" else "\\t"
        elif ord(ch) < 0x20 or 0x7F <= ord(ch) <= 0x9F:
            out += "".join("\\x%02X" % b for b in ch.encode())
        else:
            out += ch
    return "«" + out + "»"


def check_sound_exit(test, args, code, out, err):
    """What holds for any input: exit 0, 1 or 2; an error is one clean line on stderr and nothing
    on stdout, and every argument it quotes is one that was given, shown escaped."""
    test.assertNotIn(b"Sanitizer", err)
    test.assertNotIn(b"runtime error", err)
    test.assertIn(code, (0, 1, 2))
    if code != 2:
        return
    test.assertEqual(out, b"")
    line = err.decode("utf-8")  # escaped: always valid UTF-8
    test.assertTrue(line.startswith("festivos: ") and line.endswith("\n"), line)
    test.assertFalse(any(ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F for c in line[:-1]), line)
    forms = [shown(a) for a in args]
    for quoted in re.findall("«[^»]*»", line):
        own = quoted in ("«habiles»", "«sumar»", "«calendario»", "«suscribir»", "«mes»") or \
            re.fullmatch("«(festivos )?vencimientos( [a-z]+| --todos)?»|«festivos --help»", quoted)
        if not own:
            test.assertTrue(any(quoted[1:-1] in form for form in forms), (quoted, line))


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
        (["--formato", "xml"], "texto, csv, json, ics y pdf"),
        (["--formato"], "falta el valor"),
        (["calendario", "--formato", "csv"], "listar"),
        (["es", "2026-07-13", "--sabados"], "habiles"),
        (["sumar", "9999-12-31", "1"], "fuera"),
        (["es", "2026-07-13", "--judicial"], "«calendario»"),
        (["habiles", "2026-01-01", "2026-02-01", "--meses"], "«sumar»"),
        (["habiles", "2026-01-01", "2026-02-01", "--correo"], "«sumar»"),
        (["mes", "--detalle"], "«habiles» y «sumar»"),
        (["calendario", "--años"], "«sumar»"),
        (["sumar", "2026-01-01", "1", "--meses", "--años"], "meses o de años"),
        (["sumar", "2026-01-01", "1", "--judicial", "--sabados"], "sábados"),
        (["habiles", "2026-01-01", "2026-02-01", "-s", "--judicial"], "sábados"),
        (["sumar", "2026-01-01", "0", "--meses"], "desde 1"),
        (["sumar", "2026-01-01", "-1", "--anos"], "desde 1"),
        (["sumar", "2026-01-01", "x", "--meses"], "número de meses"),
        (["sumar", "2026-01-01", "-1", "--correo"], "correo"),
        (["sumar", "9999-12-15", "1", "--meses"], "9999-12-31"),
        (["sumar", "2026-01-01", "9999", "--años"], "9999-12-31"),
        (["sumar", "9999-11-30", "1", "--meses", "--judicial"], "9999-12-31"),
        (["mes", "--judicial", "--formato", "csv"], "json"),
        (["sumar", "2026-12-01", "30", "--calendario", "--meses"], "días calendario, de meses o de años"),
        (["sumar", "2026-12-01", "30", "--años", "--calendario"], "días calendario, de meses o de años"),
        (["sumar", "2026-12-01", "30", "--calendario", "--judicial"], "días hábiles"),
        (["sumar", "2026-12-01", "30", "--aviso", "--correo"], "por aviso o por correo"),
        (["habiles", "2026-01-01", "2026-02-01", "--calendario"], "«sumar»"),
        (["es", "2026-07-13", "--aviso"], "«sumar»"),
        (["sumar", "2026-12-01", "-3", "--calendario"], "desde 0"),
        (["sumar", "2026-12-01", "-3", "--aviso"], "aviso"),
        (["sumar", "9999-12-01", "40", "--calendario"], "fuera"),
        (["sumar", "9999-12-31", "0", "--aviso"], "fuera"),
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


class HostileInput(unittest.TestCase):
    # arguments, exit status, and for exit 2 the argument the message must name (shown escaped)
    CASES = [
        (["--", "2027"], 0, None),
        (["2027", "--", "x"], 2, "«x»"),
        (["es", "--", "2026-07-13"], 0, None),
        (["es", "2026-07-13", "--"], 0, None),
        (["--formato", "csv", "--", "2027"], 0, None),
        (["sumar", "--", "2026-12-29", "-15"], 0, None),
        (["--", "--help"], 2, "«--help»"),
        (["--", "--"], 2, "«--»"),
        (["-1:5"], 2, "«-1:5»"),
        (["2026:x"], 2, "«2026:x»"),
        (["-12-01"], 2, "«-12-01»"),
        (["es", "-2026-01-01"], 2, "«-2026-01-01»"),
        (["--formato", "-8-formato"], 2, "«-8-formato»"),
        (["--papel", "-4", "calendario"], 2, "«-4»"),
        (["sumar", "2026-01-01", "-9223372036854775809"], 2, "«-9223372036854775809»"),
        (["sumar", "2026-01-01", "9223372036854775808"], 2, "«9223372036854775808»"),
        (["-xs", "2026"], 2, "«-xs»"),
        (["-sx"], 2, "«-sx»"),
        (["-"], 2, "«-»"),
        ([""], 2, "«»"),
        (["habile", "2026-01-01", "2026-02-01"], 2, "«habile»"),
        (["es", "2026-01-01\n"], 2, "«2026-01-01\\n»"),
        (["es\n", "2026"], 2, "«es\\n»"),
        (["es", "\x1b[31m2026-01-01"], 2, "«\\x1B[31m2026-01-01»"),
        (["--formato", "i\tcs"], 2, "«i\\tcs»"),
        (["--x\x07"], 2, "«--x\\x07»"),
        ([b"\x012027"], 2, "«\\x012027»"),
        ([b"2027\x7f"], 2, "«2027\\x7F»"),
        ([b"es", b"2026-01-\xff"], 2, "«2026-01-\\xFF»"),
        ([b"es", b"\xc2\x9b2026-01-01"], 2, "«\\xC2\\x9B2026-01-01»"),  # a C1 control
        ([b"es", b"\xed\xa0\x80"], 2, "«\\xED\\xA0\\x80»"),  # a surrogate
        ([b"es", "día".encode()], 2, "«día»"),
        (["avisos", "encender"], 2, "«encender»"),
        (["avisos", "activar\n"], 2, "«activar\\n»"),
        (["suscribir", "2027"], 2, "«2027»"),
        (["avisar", "--quitar"], 2, "«avisar»"),
        (["--quitar", "2027"], 2, None),
        (["avisar", "--formato", "ics"], 2, "«avisar»"),
        (["mes", "2026-00"], 2, "«2026-00»"),
        (["mes", "13", "2026"], 2, "«13»"),
        (["mes", "0000-07"], 2, "«0000»"),
        (["mes", "10000"], 2, "«10000»"),
        (["mes", "2026-7"], 2, "«2026-7»"),
        (["mes", "7", "0"], 2, "«0»"),
        (["mes", "7", "10000"], 2, "«10000»"),
        (["mes", "--color=sí"], 2, "«sí»"),
        (["mes", "-3", "2026"], 2, "«2026»"),
        (["mes", "-3", "0001-01"], 2, None),
        (["mes", "7", "2026", "x"], 2, "«x»"),
        (["2027", "--color"], 2, None),
        (["es", "2026-07-13", "--cierres", "/dev/null"], 2, "«es»"),
        (["habiles", "2026-01-01", "2026-02-01", "--cierres", "/nonexistent/cierres"], 2, "«/nonexistent/cierres»"),
        (["sumar", "2026-01-01", "3", "--cierres", "/"], 2, "«/»"),
        (["habiles", "2026-01-01", "2026-02-01", "--cierres", "/dev/zero"], 2, "«/dev/zero»"),
        (["sumar", "9999-12-29", "0", "--correo", "--formato", "json"], 2, ""),  # would run from 10000-01-01
        (["sumar", "9999-12-30", "0", "--correo"], 2, ""),
        (["es", "2026-07-13", "--formato", "ics"], 2, "«es»"),
        (["calendario", "--formato", "json"], 2, "«calendario»"),
        (["vencimientos", "agregar", "\x1b]0;título\x07", "2026-12-01", "3"], 2, "«\\x1B]0;título\\x07»"),
        (["vencimientos", "agregar", "Asunto", "2026-12-01", "3", "--nota", "a\nb"], 2, "«a\\nb»"),
        ([b"vencimientos", b"agregar", b"\xff", b"2026-12-01"], 2, "«\\xFF»"),
        (["vencimientos", "borrar", "\x1b[2J"], 2, "«\\x1B[2J»"),
        (["vencimientos", "cumplido", "-1"], 2, "«-1»"),
        (["vencimientos", "cumplido", "99999999999999999999"], 2, "«99999999999999999999»"),
        (["vencimientos", "importar", "/dev/zero"], 2, "«/dev/zero»"),
        (["vencimientos", "importar", "/"], 2, "«/»"),
        (["vencimientos", "quitar"], 2, "«quitar»"),
        (["vencimientos", "--formato", "ics", "agregar", "A", "2026-12-01"], 2, None),
    ]

    def test_hostile_arguments(self):
        for args, status, quoted in self.CASES:
            with self.subTest(args=args):
                code, out, err = run_raw(args)
                check_sound_exit(self, args, code, out, err)
                self.assertEqual(code, status, err)
                if quoted:
                    self.assertIn(quoted, err.decode())

    def test_random_command_lines(self):
        """Command lines from the grammar, then mutated; replay with OSTARIL_RANDOM_SEED."""
        rng = seeded("festivos random command lines")
        seed = rng.seed_used
        for step in range(int(os.environ.get("OSTARIL_RANDOM_STEPS", 250))):
            args = mutated(rng, command_line(rng))
            with self.subTest(seed=seed, step=step, args=args):
                check_sound_exit(self, args, *run_raw(args))


def a_date(rng):
    y, m, d = rng.choice([1, 2, 1986, 2026, 2027, 3000, 3001, 9999, 10000, 0]), rng.randint(0, 13), rng.randint(0, 32)
    return rng.choice([f"{y:04}-{m:02}-{d:02}", f"{d}/{m}/{y}", f"{y}-{m}-{d}"])


def command_line(rng):
    value = {
        "year": lambda: rng.choice(["1", "2026", "3001", "9999", "0", "10000"]),
        "range": lambda: (lambda y: f"{y}:{y + rng.randint(-2, 20)}")(rng.choice([0, 1, 2026, 2999, 9990])),
        "date": lambda: a_date(rng),
        "days": lambda: str(rng.choice([0, 1, -1, 15, -15, 4000000, -4000001, 2**63, -(2**63) - 1])),
        "option": lambda: rng.choice(["-s", "--sabados", "-f", "--formato", "--formato=ics", "-fcsv", "json",
                                      "--", "-h", "-V", "--ayuda", "-sV", "--quitar", "--color", "--color=never",
                                      "--color=always", "--color=x", "--cierres=/dev/null", "--cierres=/nonexistent", "--cierres=/dev/zero",
                                      "--formato=csv", "--judicial", "--meses", "--años", "--anos", "--correo",
                                      "--detalle", "--calendario", "--aviso", "--todos", "--radicado", "--nota=x",
                                      "--despacho"]),
        "switch": lambda: rng.choice(["activar", "desactivar", "encender", ""]),
        "month": lambda: rng.choice(["2026-07", "0001-01", "9999-12", "2026-7", "2026-13", "10000-01", "-3"]),
        "monthnumber": lambda: str(rng.choice([0, 1, 7, 12, 13, -1])),
        "subject": lambda: rng.choice(["Contestación", "", " ", "x" * 201, "Recurso; «apelación»", "a\tb"]),
        "verb": lambda: rng.choice(["cumplido", "reabrir", "borrar", "importar", "agregar", "", "listar"]),
    }
    shapes = [[], ["year"], ["range"], ["es", "date"], ["proximo"], ["proximo", "date"],
              ["habiles", "date", "date"], ["sumar", "date", "days"], ["sumar", "date", "days", "--judicial"],
              ["sumar", "date", "days", "--meses"], ["habiles", "date", "date", "--judicial", "--detalle"],
              ["sumar", "date", "monthnumber", "--correo", "--detalle"],
              ["sumar", "date", "days", "--calendario"], ["sumar", "date", "days", "--aviso", "--judicial"],
              ["habiles", "date", "date", "--formato", "json"], ["mes", "month", "--judicial"], ["suscribir"], ["suscribir", "--quitar"],
              ["avisos"], ["avisos", "switch"], ["avisar"], ["mes"], ["mes", "month"], ["mes", "-3", "month"],
              ["mes", "year"], ["mes", "monthnumber", "year"], ["vencimientos"], ["vencimientos", "--todos"],
              ["vencimientos", "agregar", "subject", "date", "days"], ["vencimientos", "agregar", "subject", "date"],
              ["vencimientos", "agregar", "subject", "date", "days", "--judicial", "--radicado", "subject"],
              ["vencimientos", "verb", "days"], ["vencimientos", "importar", "option"]]
    words = [w if w not in value else value[w]() for w in rng.choice(shapes)]
    for _ in range(rng.randint(0, 2)):
        words.insert(rng.randint(0, len(words)), value["option"]())
    return [w.encode() for w in words]


def mutated(rng, args):
    """Up to three edits: a byte put in, taken out or changed, an argument doubled or dropped."""
    args = list(args)
    for _ in range(rng.randint(0, 3)):
        if not args:
            args.append(b"")
        i = rng.randrange(len(args))
        arg = args[i]
        where = rng.randint(0, len(arg))
        byte = bytes([rng.choice([0x01, 0x09, 0x0A, 0x1B, 0x2D, 0x3A, 0x2F, 0x7F, 0x9B, 0xC2, 0xFF,
                                  rng.randint(0x30, 0x39), rng.randint(1, 255)])])
        edit = rng.randrange(5)
        if edit == 0:
            args[i] = arg[:where] + byte + arg[where:]
        elif edit == 1:
            args[i] = arg[:where] + arg[where + 1:]
        elif edit == 2:
            args[i] = arg[:where] + byte + arg[where + 1:]
        elif edit == 3:
            args.insert(i, arg)
        else:
            del args[i]
    return args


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
        self.assertIn("--judicial", out)
        self.assertIn("se descuentan con --cierres", out.replace("\n", " "))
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


class CalendarYears(unittest.TestCase):
    """Years where the dates of the .ics file have gone wrong before: each event's all-day date
    read back by python3-icalendar equals the engine's."""

    def check_years(self, years):
        raw = ics_bytes(years)
        self.assertEqual(re.findall(rb"^DTSTART[:;][^:]*", raw, re.M), [b"DTSTART;VALUE=DATE"] * raw.count(b"DTSTART"))
        events = icalendar.Calendar.from_ical(raw.decode()).walk("VEVENT")
        got = [(e.decoded("DTSTART").isoformat(), str(e["SUMMARY"])) for e in events]
        self.assertEqual(got, [(row["fecha"], row["nombre"]) for row in json.loads(listed(years))])
        for event in events:
            start, end = event.decoded("DTSTART"), event.decoded("DTEND")
            self.assertNotIsInstance(start, datetime.datetime)
            self.assertEqual(end - start, datetime.timedelta(days=1))

    def test_years_around_the_faults(self):
        for years in ["1", "2026", "3000", "3001", "9999", "2999:3002"]:
            with self.subTest(years=years):
                self.check_years(years)


class CalendarAllYears(unittest.TestCase):
    """The whole range, 1:9999, in one file (about 40 s of parsing): run as a test of its own."""
    check_years = CalendarYears.check_years

    def test_every_year(self):
        self.check_years("1:9999")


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

def month_grid(out):
    """The day numbers of a one-month grid, by week row: [[(column, day)]]."""
    rows = out.split("\n\n")[0].splitlines()[2:]
    return [[(col // 3, int(line[col:col + 2])) for col in range(0, len(line), 3) if line[col:col + 2].strip()]
            for line in rows]


class Months(unittest.TestCase):
    """festivos mes: the grid of cal, its colours, and the holidays under it."""

    def test_months_agree_with_pythons_calendar(self):
        for year, month in [(1, 1), (1582, 10), (1900, 2), (2000, 2), (2026, 2), (2026, 7), (2026, 12), (9999, 12)]:
            with self.subTest(year=year, month=month):
                code, out, err = run("mes", f"{year:04}-{month:02}", "--color=never")
                self.assertEqual((code, err), (0, ""))
                first, length = calendar.monthrange(year, month)
                grid = month_grid(out)
                self.assertEqual(grid[0][0], ((first + 1) % 7, 1))  # Sunday first
                self.assertEqual([d for row in grid for _, d in row], list(range(1, length + 1)))
                self.assertTrue(all(len(line) <= 20 for line in out.split("\n\n")[0].splitlines()))
                self.assertEqual(out.splitlines()[1], "do lu ma mi ju vi sá")
                self.assertEqual(run("mes", str(month), str(year), "--color=never")[1], out)

    def test_holidays_under_the_grid_are_the_lists_lines(self):
        _, out, _ = run("mes", "-3", "2026-07", "--color=never")
        _, listed, _ = run("2026")
        wanted = [line for line in listed.splitlines() if line[5:7] in ("06", "07", "08")]
        self.assertEqual(out.split("\n\n")[1].splitlines(), wanted)

    def test_three_months_and_a_year_side_by_side(self):
        _, out, _ = run("mes", "-3", "2027-01", "--color=never")
        lines = out.split("\n\n")[0].splitlines()
        self.assertEqual([lines[0][i:i + 20].strip() for i in (0, 22, 44)],
                         ["Diciembre de 2026", "Enero de 2027", "Febrero de 2027"])
        self.assertEqual(lines[1], "  ".join(["do lu ma mi ju vi sá"] * 3))
        _, out, _ = run("mes", "2026", "--color=never")
        self.assertEqual(out.splitlines()[0].strip(), "2026")
        titles = [line.split() for line in out.splitlines() if line.strip() and line.strip()[0].isupper()]
        self.assertEqual(sum(titles, []), ["Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                           "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"])
        self.assertEqual(len(re.findall(r"^\d{4}-\d\d-\d\d  ", out, re.M)), len(run("2026")[1].splitlines()))

    def test_colour_only_where_asked_or_on_a_terminal(self):
        faked = [FESTIVOS, "mes"]
        def coloured(args, env=None, terminal=False):
            env = {**{k: v for k, v in os.environ.items() if k != "NO_COLOR"}, "LC_ALL": "C.UTF-8", "TERM": "xterm",
                   **faked_clock("2026-12-15 10:00:00"), **(env or {})}
            if terminal:  # a real terminal, through script(1)
                command = shlex.join(faked + args)
                out = subprocess.run(["script", "-qec", command, "/dev/null"], capture_output=True, text=True, env=env).stdout
            else:
                out = subprocess.run(faked + args, capture_output=True, text=True, env=env).stdout
            return "\033[" in out, out
        self.assertFalse(coloured([])[0])  # a pipe
        self.assertTrue(coloured([], terminal=True)[0])
        self.assertFalse(coloured([], {"NO_COLOR": "1"}, terminal=True)[0])
        self.assertFalse(coloured([], {"TERM": "dumb"}, terminal=True)[0])
        self.assertFalse(coloured(["--color=never"], terminal=True)[0])
        has, out = coloured(["--color=always"])
        self.assertTrue(has)
        self.assertIn("\033[31m 8\033[0m", out)   # Tuesday 8 December: a holiday, red
        self.assertIn("\033[34m13\033[0m", out)   # a Sunday, blue
        self.assertIn("\033[7m15\033[0m", out)    # today, reverse video
        self.assertIn("\033[31m25\033[0m", out)
        plain = re.sub("\033\\[[0-9;]*m", "", out)
        self.assertEqual(plain, coloured(["--color=never"])[1])


def answer(*args):
    code, out, err = run(*args)
    assert code in (0, 1) and not err, err
    return code, out


class Answers(unittest.TestCase):
    """Every order that answers with data speaks text, CSV and JSON, with the same content."""

    def test_json_and_csv_say_what_the_text_says(self):
        for day in ("2026-07-13", "2026-07-14", "2025-06-30"):
            code, text = answer("es", day)
            jcode, out = answer("es", day, "--formato", "json")
            data = json.loads(out)
            self.assertEqual((jcode, data["festivo"]), (code, code == 0))
            self.assertEqual([h["nombre"] for h in data["festivos"]], text.splitlines())
            rows = list(csv.DictReader(io.StringIO(answer("es", day, "-f", "csv")[1], newline="")))
            self.assertEqual([r["nombre"] for r in rows], text.splitlines())

        _, text = answer("proximo", "2026-12-15")
        data = json.loads(answer("proximo", "2026-12-15", "-f", "json")[1])
        self.assertEqual(text.splitlines(), ["viernes 25 de diciembre de 2026 (en 10 días): Navidad",
                                             "Puente: viernes 25 a domingo 27 de diciembre"])
        self.assertEqual((data["fecha"], data["en_dias"], data["festivos"][0]["nombre"], data["puente"]),
                         ("2026-12-25", 10, "Navidad", {"desde": "2026-12-25", "hasta": "2026-12-27"}))
        self.assertIsNone(json.loads(answer("proximo", "9999-12-31", "-f", "json")[1])["fecha"])

        for args, key in ((["habiles", "2026-12-04", "2026-12-29"], "dias_habiles"),
                          (["sumar", "2026-12-04", "15"], "fecha")):
            text = answer(*args)[1].strip()
            data = json.loads(answer(*args, "-f", "json")[1])
            row = next(csv.DictReader(io.StringIO(answer(*args, "-f", "csv")[1], newline="")))
            self.assertEqual(str(data[key]), text)
            self.assertEqual(row[key], text)

    def test_a_months_json_is_its_grid(self):
        _, text = answer("mes", "-3", "2026-07", "--color=never")
        data = json.loads(answer("mes", "-3", "2026-07", "-f", "json")[1])
        self.assertEqual([m["nombre"] for m in data["meses"]], ["Junio de 2026", "Julio de 2026", "Agosto de 2026"])
        july = [[d for d in week if d] for week in data["meses"][1]["semanas"]]
        _, one = answer("mes", "2026-07", "--color=never")
        self.assertEqual(july, [[d for _, d in row] for row in month_grid(one)])
        lines = text.split("\n\n")[1].splitlines()
        self.assertEqual([(l[:10], l[22:].split(" (")[0]) for l in lines],
                         [(h["fecha"], h["nombre"]) for h in data["festivos"]])
        rows = list(csv.DictReader(io.StringIO(answer("mes", "-3", "2026-07", "-f", "csv")[1], newline="")))
        self.assertEqual([(r["fecha"], r["nombre"]) for r in rows], [(h["fecha"], h["nombre"]) for h in data["festivos"]])


class ClosedDays(unittest.TestCase):
    """--cierres: an office's own closed days, against a day-by-day count."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def file(self, text, name="cierres.txt"):
        path = os.path.join(self.tmp, name)
        with open(path, "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode())
        return path

    def test_counts_and_sums_against_a_walk_over_the_days(self):
        holidays = {datetime.date.fromisoformat(h["fecha"]) for h in json.loads(listed("2026:2027"))}
        path = self.file("# vacancia judicial\n2026-12-20:2027-01-10 Vacancia judicial\n\n"
                         "2026-12-14 Cierre de la oficina\n  15/01/2027\r\n2027-01-05:2027-01-12 (solapado)\n")
        closed = {datetime.date(2026, 12, 14), datetime.date(2027, 1, 15)} | {
            datetime.date(2026, 12, 20) + datetime.timedelta(days=i) for i in range(24)}
        def business(d, saturdays):
            return d.weekday() != 6 and (saturdays or d.weekday() != 5) and d not in holidays
        start = datetime.date(2026, 12, 4)
        for saturdays in (False, True):
            flag = ["--sabados"] if saturdays else []
            days = [start + datetime.timedelta(days=i) for i in range(1, 120)]
            counted = [d for d in days if business(d, saturdays)]
            for end in (datetime.date(2026, 12, 29), datetime.date(2027, 1, 20), datetime.date(2027, 2, 10)):
                with self.subTest(end=end, saturdays=saturdays):
                    upto = [d for d in counted if d <= end]
                    want = len([d for d in upto if d not in closed])
                    code, out, err = run("habiles", str(start), str(end), "--cierres", path, *flag)
                    self.assertEqual((code, err), (0, ""))
                    self.assertEqual(out, f"{want}\nDías de cierre descontados: {len(upto) - want}\n")
            open_days = [d for d in counted if d not in closed]
            for n in (1, 5, 15, 30):
                with self.subTest(n=n, saturdays=saturdays):
                    out = run("sumar", str(start), str(n), "--cierres", path, *flag)[1]
                    skipped = len([d for d in counted if d <= open_days[n - 1] and d in closed])
                    self.assertEqual(out, f"{open_days[n - 1]}\nDías de cierre descontados: {skipped}\n")

    def test_bad_files_name_the_file_and_the_line(self):
        cases = [
            ("2026-12-20\n2026-13-01 Mala\n", ":2: fecha no válida"),
            ("2026-12-20:2026-12-01\n", ":1: el rango"),
            ("# bien\n2026-02-30\n", ":2: fecha no válida"),
            (b"2026-12-20\n\x00\x01\x02\n", ":2: no es texto"),
            (b"2026-12-20 \xff\n", ":1: no es texto"),
            ("2026-12-20 " + "x" * 1_000_000 + "\n", ":1: la línea pasa de"),
            (b"2026-12-20 Paro\x1b]0;otro t\xc3\xadtulo\x07\n", ":1: no es texto"),  # would retitle a terminal
            (b"2026-12-20\n2026-12-21 Cierre \x1b[2J\n", ":2: no es texto"),  # would clear the screen
            (b"2026-12-20 Cierre\x7f\n", ":1: no es texto"),
            ("2026-12-20 Cierre \u009b2J\n", ":1: no es texto"),  # a C1 control
        ]
        for content, reason in cases:
            with self.subTest(reason=reason):
                path = self.file(content)
                for order in (["habiles", "2026-01-01", "2026-12-31"], ["sumar", "2026-01-01", "10"]):
                    code, out, err = run(*order, "--cierres", path)
                    self.assertEqual((code, out), (2, ""))
                    self.assertTrue(err.startswith(f"festivos: {path}{reason}") and err.count("\n") == 1, err)


    def test_only_a_small_regular_file_is_read(self):
        fifo = os.path.join(self.tmp, "fifo")
        os.mkfifo(fifo)
        large = self.file("2026-12-20\n" * 400_000, "grande.txt")  # 4.4 MB
        for path, reason in ((fifo, "no es un archivo regular"), (self.tmp, "no es un archivo regular"),
                             ("/dev/zero", "no es un archivo regular"), (large, "pasa de 4 MiB")):
            with self.subTest(path=path):
                code, out, err = run_raw([b"habiles", b"2026-01-01", b"2026-12-31", b"--cierres", path.encode()], timeout=10)
                self.assertEqual((code, out), (2, b""))
                self.assertEqual(err.decode(), f"festivos: el archivo de cierres «{path}» {reason}\n")
        self.assertEqual(run("habiles", "2026-12-01", "2026-12-31", "--cierres", self.file("2026-12-20\n" * 300_000))[0], 0)


class JudicialTerms(unittest.TestCase):
    """--judicial, --meses, --años, --correo and --detalle, against the law's dates and a walk."""

    @staticmethod
    @functools.lru_cache(maxsize=None)
    def easter(y):
        """Easter Sunday by the anonymous Gregorian algorithm (Meeus), not the program's formula."""
        a, b, c = y % 19, y // 100, y % 100
        d, e, f = b // 4, b % 4, (b + 8) // 25
        g = (b - f + 1) // 3
        h = (19 * a + b - d - g + 15) % 30
        i, k = c // 4, c % 4
        l = (32 + 2 * e + 2 * i - h - k) % 7
        m = (a + 11 * h + 22 * l) // 451
        return datetime.date(y, (h + l - 7 * m + 114) // 31, (h + l - 7 * m + 114) % 31 + 1)

    # The national suspensions of judicial terms: Acuerdo PCSJA20-11517 and its extensions to
    # PCSJA20-11567 (terms ran again on 1 July 2020), and Acuerdo PCSJA23-12089.
    SUSPENSIONS = ((datetime.date(2020, 3, 16), datetime.date(2020, 6, 30)),
                   (datetime.date(2023, 9, 14), datetime.date(2023, 9, 20)))

    def courts_work(self, d, holidays, judiciary_day_closed=False, easter=None):
        vacation = (d.month == 12 and d.day >= 20) or (d.month == 1 and d.day <= 10)
        holy = datetime.timedelta(days=4) <= (easter or self.easter)(d.year) - d <= datetime.timedelta(days=6)
        judiciary_day = judiciary_day_closed and (d.month, d.day) == (12, 17)
        suspended = any(first <= d <= last for first, last in self.SUSPENSIONS)
        return (d.weekday() < 5 and not vacation and not holy and not judiciary_day and not suspended
                and d not in holidays)

    def walk(self, start, n, holidays, works=None, easter=None):
        """The n-th day the courts work after start (before it, for a negative n), one day at a time;
        backwards, 17 December is closed."""
        works = works or (lambda d: self.courts_work(d, holidays, judiciary_day_closed=n < 0, easter=easter))
        step, d, left = datetime.timedelta(days=1 if n > 0 else -1), start, abs(n)
        while left:
            d += step
            left -= works(d)
        return d

    def test_first_working_day_after_the_vacation_day_by_day(self):
        code, out, err = run("sumar", "2025-12-19", "1", "--judicial", "--detalle")
        self.assertEqual((code, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(lines[0], "2026-01-13")
        detail = [line for line in lines if line.startswith("  ")]
        self.assertEqual(len(detail), 25)  # 20 December to 13 January
        self.assertEqual(detail[0].split(), ["2025-12-20", "sábado", "no", "cuenta:", "sábado;", "vacancia", "judicial"])
        self.assertIn("festivo: Navidad; vacancia judicial", detail[5])
        self.assertTrue(detail[-2].endswith("no cuenta: festivo: Reyes Magos (trasladado del martes 6 de enero)"))
        self.assertTrue(detail[-1].endswith("día 1"))
        self.assertIn("Es un cálculo a partir de la ley", out)
        self.assertIn("--cierres", lines[-1])

    def test_published_dates_and_a_walk(self):
        for start, want in [("2025-12-19", "2026-01-13"), ("2024-12-20", "2025-01-13"), ("2025-01-10", "2025-01-13"),
                            ("2025-04-11", "2025-04-21")]:
            with self.subTest(start=start):
                self.assertEqual(run("sumar", start, "1", "--judicial")[1].splitlines()[0], want)
        holidays = {datetime.date.fromisoformat(h["fecha"]) for h in json.loads(listed("2025:2027"))}
        start = datetime.date(2025, 1, 15)
        days = [start + datetime.timedelta(days=i) for i in range(1, 1000)]
        open_days = [d for d in days if d.year <= 2027 and self.courts_work(d, holidays)]
        for n in (1, 37, 120, 250, 400):
            with self.subTest(n=n):
                self.assertEqual(run("sumar", str(start), str(n), "--judicial")[1].splitlines()[0], str(open_days[n - 1]))
                self.assertEqual(run("habiles", str(start), str(open_days[n - 1]), "--judicial")[1].splitlines()[0], str(n))

    def test_long_terms_against_a_walk(self):
        # Sums far beyond the years first made for the courts' closures, both ways, and the count
        # over the days a sum forwards walked.
        listing = json.loads(listed("400:7800"))
        holidays = {datetime.date.fromisoformat(h["fecha"]) for h in listing}
        # Holy Week from the listed Good Fridays: the holidays' Easter rule, which in some years far
        # from ours does not give the Gregorian Easter, is the one whose Holy Week the courts keep.
        easters = {int(h["fecha"][:4]): datetime.date.fromisoformat(h["fecha"]) + datetime.timedelta(days=2)
                   for h in listing if h["nombre"] == "Viernes Santo"}
        for start, n in (("2026-01-01", 5000), ("2026-06-15", -40000), ("1200-03-01", 1500000),
                         ("7000-01-02", -1500000)):
            with self.subTest(start=start, n=n):
                end = self.walk(datetime.date.fromisoformat(start), n, holidays, easter=easters.__getitem__)
                self.assertEqual(run("sumar", start, str(n), "--judicial")[1].splitlines()[0], str(end))
                if n > 0:
                    self.assertEqual(run("habiles", start, str(end), "--judicial")[1].splitlines()[0], str(n))

    def test_backwards_the_judiciarys_day_is_closed_and_said(self):
        code, out, err = run("sumar", "2025-12-19", "-2", "--judicial")
        self.assertEqual((code, err, out.splitlines()[0]), (0, "", "2025-12-16"))
        self.assertIn("El miércoles 17 de diciembre de 2025, día de la Justicia, algunos despachos no atienden: "
                      "contando hacia atrás se contó como no hábil", out)
        data = json.loads(run("sumar", "2025-12-19", "-2", "--judicial", "--detalle", "-f", "json")[1])
        self.assertEqual((data["dias_inciertos"], data["inciertos_contados_como"]), (["2025-12-17"], "no hábiles"))
        self.assertEqual([d["cuenta"] for d in data["detalle"]], [2, None, 1])
        # Forwards it counts, and a months term tells only a 17 December that can move its end.
        self.assertEqual(run("sumar", "2025-12-15", "3", "--judicial")[1].splitlines()[0], "2025-12-18")
        self.assertNotIn("17 de diciembre", run("sumar", "2025-11-30", "1", "--meses", "--judicial")[1])
        self.assertIn("17 de diciembre", run("sumar", "2025-11-16", "1", "--meses", "--judicial")[1])

    def test_the_national_suspensions(self):
        # Terms notified before each suspension run again after it, and the answer names it.
        code, out, err = run("sumar", "2020-03-13", "10", "--judicial")
        self.assertEqual((code, err, out.splitlines()[0]), (0, "", "2020-07-14"))
        self.assertIn("PCSJA20-11517", out)
        self.assertIn("salvo en tutela, hábeas corpus y control de garantías", out)
        code, out, err = run("sumar", "2023-09-12", "5", "--judicial", "--detalle")
        self.assertEqual((code, err, out.splitlines()[0]), (0, "", "2023-09-26"))
        self.assertIn("2023-09-18 lunes      no cuenta: suspensión de términos (Acuerdo PCSJA23-12089)", out)
        # A count across both equals the walk; the JSON names both.
        holidays = {datetime.date.fromisoformat(h["fecha"]) for h in json.loads(listed("2019:2024"))}
        start, end = datetime.date(2019, 11, 5), datetime.date(2024, 2, 9)
        walked = sum(self.courts_work(start + datetime.timedelta(days=i), holidays)
                     for i in range(1, (end - start).days + 1))
        data = json.loads(run("habiles", str(start), str(end), "--judicial", "-f", "json")[1])
        self.assertEqual(data["dias_habiles"], walked)
        self.assertEqual([(s["desde"], s["hasta"]) for s in data["suspensiones"]],
                         [("2020-03-16", "2020-06-30"), ("2023-09-14", "2023-09-20")])
        # Outside them nothing is said, and without the courts' calendar nothing changes.
        self.assertNotIn("suspendidos", run("sumar", "2020-07-01", "10", "--judicial")[1])
        self.assertNotIn("suspensiones", run("habiles", "2024-01-01", "2024-12-31", "--judicial", "-f", "json")[1])
        self.assertEqual(run("sumar", "2020-03-13", "10")[1], "2020-03-30\n")

    def test_a_month_of_the_suspension_is_closed(self):
        data = json.loads(run("mes", "2020-04", "--judicial", "-f", "json")[1])
        self.assertIn({"desde": "2020-03-16", "hasta": "2020-06-30",
                       "motivo": "suspensión de términos (Acuerdo PCSJA20-11517 y sus prórrogas, hasta el PCSJA20-11567)"},
                      data["cierres_judiciales"])
        grid = run("mes", "2020-04", "--judicial", "--color=always")[1]
        # Every weekday of April 2020 that is no holiday is drawn as the courts' closed day.
        for day in range(1, 31):
            d = datetime.date(2020, 4, day)
            if d.weekday() < 6 and day not in (9, 10):
                self.assertIn(f"\033[35m{day:2d}\033[0m", grid)
        self.assertIn("Suspensión de términos (Acuerdo PCSJA20-11517", grid)

    def test_terms_of_months_and_years_across_the_suspension(self):
        # 6 days were left on 16 March 2020: they run from 1 July; the decree's month is said.
        code, out, err = run("sumar", "2020-02-20", "1", "--meses", "--judicial")
        self.assertEqual((code, err, out.splitlines()[0]), (0, "", "2020-07-06"))
        self.assertIn("los 6 días calendario que le quedaban corren desde el miércoles 1 de julio de 2020", out)
        self.assertIn("Decreto Legislativo 564 de 2020, art. 1, parágrafo, da un mes desde el levantamiento de la "
                      "suspensión: vence el lunes 3 de agosto de 2020; aquí se da la fecha más temprana.", out)
        data = json.loads(run("sumar", "2020-02-20", "1", "--meses", "--judicial", "-f", "json")[1])
        self.assertEqual(data["termino_suspendido"][0]["fecha_otra_lectura"], "2020-08-03")
        # A year term running on 16 March 2020 with more than 30 days left: 67 from 1 July.
        self.assertEqual(run("sumar", "2019-05-20", "1", "--años", "--judicial")[1].splitlines()[0], "2020-09-07")
        # In 2023 no law stopped terms of months: the earlier end, the other said.
        out = run("sumar", "2023-08-14", "1", "--meses", "--judicial")[1]
        self.assertEqual(out.splitlines()[0], "2023-09-21")
        self.assertIn("si detuvo también este, vence el viernes 22 de septiembre de 2023", out)

    def test_terms_of_months_and_years(self):
        cases = [(["2026-01-14", "1", "--meses"], "2026-02-16", "jueves 15 de enero de 2026"),  # 15 Feb is a Sunday
                 (["2026-01-30", "1", "--meses"], "2026-03-02", "sábado 31 de enero de 2026"),
                 (["2024-02-28", "1", "--años"], "2025-02-28", "jueves 29 de febrero de 2024"),
                 (["2026-12-30", "2", "--anos"], "2029-01-02", "jueves 31 de diciembre de 2026"),
                 (["2026-11-20", "1", "--meses", "--judicial"], "2027-01-12", "sábado 21 de noviembre de 2026"),
                 (["2026-12-31", "1", "--meses"], "2027-02-01", "viernes 1 de enero de 2027")]
        for args, end, runs in cases:
            with self.subTest(args=args):
                code, out, err = run("sumar", *args)
                self.assertEqual((code, err), (0, ""))
                self.assertEqual(out.splitlines()[0], end)
                self.assertIn(f"El término corre desde el {runs}.", out)
        out = run("sumar", "2026-01-30", "1", "--meses")[1]
        self.assertIn("Llega al sábado 28 de febrero de 2026, que no es hábil: vence el lunes 2 de marzo de 2026.", out)

    def test_an_email_notification_is_two_more_working_days(self):
        rng = seeded("an e-mail notification", 20261216)
        holidays = {datetime.date.fromisoformat(h["fecha"]) for h in json.loads(listed("2025:2027"))}
        business = lambda d: d.weekday() < 5 and d not in holidays  # noqa: E731
        for _ in range(12):
            start = datetime.date(2025, 1, 1) + datetime.timedelta(days=rng.randint(0, 700))
            n = rng.randint(0, 40)
            for flag in ([], ["--judicial"]):
                with self.subTest(start=start, n=n, flag=flag):
                    works = (lambda d: self.courts_work(d, holidays)) if flag else business
                    notified = self.walk(start, 2, holidays, works)
                    out = run("sumar", str(start), str(n), "--correo", *flag)[1]
                    self.assertEqual(out.splitlines()[0], str(self.walk(notified, n, holidays, works)))
                    answer = json.loads(run("sumar", str(start), str(n), "--correo", "-f", "json", *flag)[1])
                    self.assertEqual((answer["notificado"], answer["corre_desde"]),
                                     (str(notified), str(notified + datetime.timedelta(days=1))))
        out = run("sumar", "2025-12-01", "5", "--correo", "--detalle")[1]
        self.assertIn("Correo con acuse de recibo o acceso del destinatario el lunes 1 de diciembre de 2025; la "
                      "notificación se entiende hecha el miércoles 3 de diciembre de 2025", out)
        self.assertIn("2025-12-03 miércoles  correo: día hábil 2 de 2", out)

    def test_json_and_csv_carry_the_texts_detail(self):
        path = os.path.join(tempfile.mkdtemp(), "cierres.txt")
        with open(path, "w") as f:
            f.write("2026-01-14 Paro judicial # un día\n2026-01-16\n")
        for args in (["habiles", "2025-12-10", "2026-01-20", "--judicial", "--cierres", path],
                     ["sumar", "2025-12-10", "9", "--judicial", "--cierres", path],
                     ["sumar", "2026-03-20", "1", "--meses", "--correo", "--judicial"],
                     ["sumar", "2026-04-10", "-4", "--sabados"]):
            with self.subTest(args=args):
                text = run(*args, "--detalle")[1]
                days = json.loads(run(*args, "--detalle", "-f", "json")[1])["detalle"]
                rows = list(csv.DictReader(io.StringIO(run(*args, "--detalle", "-f", "csv")[1])))
                lines = [line for line in text.splitlines() if line.startswith("  ")]
                self.assertEqual(len(lines), len(days))
                self.assertEqual([r["fecha"] for r in rows], [d["fecha"] for d in days])
                for line, day, row in zip(lines, days, rows):
                    self.assertTrue(line.startswith(f"  {day['fecha']} {day['dia']}"), line)
                    self.assertEqual(row["motivos"], "; ".join(day["motivos"]))
                    if day["cuenta"] is not None:
                        self.assertTrue(line.endswith(f"día {day['cuenta']}"), line)
                        self.assertEqual(row["cuenta"], str(day["cuenta"]))
                    elif day["motivos"]:
                        self.assertTrue(line.endswith("no cuenta: " + "; ".join(day["motivos"])), line)
                self.assertEqual(run(*args)[1].splitlines()[0], text.splitlines()[0])
        text = run("habiles", "2025-12-10", "2026-01-20", "--judicial", "--cierres", path, "--detalle")[1]
        self.assertIn("2026-01-14 miércoles  no cuenta: Paro judicial", text)
        self.assertIn("2026-01-16 viernes    no cuenta: cierre del despacho (--cierres)", text)

    def test_the_judiciarys_day_is_counted_and_said(self):
        out = run("habiles", "2025-12-01", "2025-12-19", "--judicial")[1]
        self.assertEqual(out.count("17 de diciembre"), 1)
        self.assertIn("se contó como hábil", out)
        self.assertEqual(out.splitlines()[0], "13")
        self.assertNotIn("17 de diciembre", run("habiles", "2025-12-01", "2025-12-19")[1])
        self.assertEqual(json.loads(run("habiles", "2025-12-01", "2025-12-19", "--judicial", "-f", "json")[1])
                         ["dias_inciertos"], ["2025-12-17"])
        many = run("habiles", "0001-01-01", "9999-12-31", "--judicial")[1]
        # the count, closed days, calendar, the two national suspensions, uncertain days, notice
        self.assertEqual(len(many.splitlines()), 7)

    def test_plain_answers_stay_as_they_were(self):
        self.assertEqual(run("habiles", "2026-12-04", "2026-12-29")[1], "15\n")
        self.assertEqual(run("sumar", "04/12/2026", "15")[1], "2026-12-29\n")

    def test_the_months_grid_names_the_courts_closures(self):
        plain = run("mes", "2025-12", "-3")[1]
        judicial = run("mes", "2025-12", "-3", "--judicial")[1]
        self.assertTrue(judicial.startswith(plain.rstrip("\n")))  # the grid does not change
        self.assertTrue(judicial.endswith("Vacancia judicial: sábado 20 de diciembre de 2025 a sábado 10 de enero de "
                                          "2026\n"), judicial)
        self.assertIn("Semana Santa: despachos judiciales cerrados, lunes 30 de marzo a miércoles 1 de abril",
                      run("mes", "2026-04", "--judicial")[1])
        coloured = run("mes", "2025-12", "--judicial", "--color=always")[1]
        self.assertIn("\033[35m22\033[0m", coloured)  # a weekday of the vacation
        self.assertIn("\033[31m25\033[0m", coloured)  # a holiday stays red
        self.assertNotIn("\033[35m", run("mes", "2025-12", "--color=always")[1])
        courts = json.loads(run("mes", "2025-12", "--judicial", "-f", "json")[1])["cierres_judiciales"]
        self.assertEqual(courts, [{"desde": "2025-12-20", "hasta": "2026-01-10", "motivo": "vacancia judicial"}])


class OtherTrades(unittest.TestCase):
    """Terms in calendar days, notices by aviso and a range's kinds of day, against counts written here."""

    @classmethod
    def setUpClass(cls):
        cls.holidays = {datetime.date.fromisoformat(h["fecha"]) for h in json.loads(listed("2024:2028"))}

    def working(self, d, closed=()):
        return d.weekday() < 5 and d not in self.holidays and d not in closed

    def next_working(self, d, closed=()):
        while not self.working(d, closed):
            d += datetime.timedelta(days=1)
        return d

    def test_calendar_day_terms(self):
        path = os.path.join(HOME, "cierres-calendario.txt")
        with open(path, "w") as f:
            f.write("2026-12-09:2026-12-10 Inventario\n")
        closed = {datetime.date(2026, 12, 9), datetime.date(2026, 12, 10)}
        for start, n, args, what in (("2026-12-01", 30, [], "a Thursday"), ("2026-11-01", 30, [], "a Tuesday"),
                                     ("2026-11-06", 30, [], "a Sunday"), ("2026-11-08", 30, [], "a holiday"),
                                     ("2026-11-05", 30, ["--sabados"], "a worked Saturday"),
                                     ("2026-11-09", 30, ["--cierres", path], "a closed day")):
            with self.subTest(what=what):
                day = datetime.date.fromisoformat(start) + datetime.timedelta(days=n)
                works = (lambda d: self.working(d, closed)) if args[:1] == ["--cierres"] else (
                    (lambda d: d.weekday() < 6 and d not in self.holidays) if args else self.working)
                extended = day
                while not works(extended):
                    extended += datetime.timedelta(days=1)
                code, out, err = run("sumar", start, str(n), "--calendario", *args)
                self.assertEqual((code, err, out.splitlines()[0]), (0, "", str(day)))
                data = json.loads(run("sumar", start, str(n), "--calendario", "-f", "json", *args)[1])
                self.assertEqual((data["dias_calendario"], data["fecha"], data.get("se_extiende_a")),
                                 (n, str(day), str(extended) if extended != day else None))
                self.assertEqual("se extiende al" in out, extended != day, out)
        self.assertIn("el plazo se extiende al lunes 7 de diciembre de 2026",
                      run("sumar", "2026-11-06", "30", "--calendario")[1])
        with open(path, "w") as f:
            f.write("9999-12-31 Cierre\n")  # the last day of 9999 closed: the extension would leave the years
        code, out, err = run("sumar", "9999-12-01", "30", "--calendario", "--cierres", path)
        self.assertEqual((code, out), (2, ""))
        self.assertIn("9999-12-31", err)

    def test_an_aviso_counts_from_the_end_of_the_next_day(self):
        judicial = JudicialTerms()
        for start, n, flag, what in (("2026-12-04", 10, [], "delivered on a Friday"),
                                     ("2026-12-07", 5, [], "before a holiday"),
                                     ("2025-12-22", 3, ["--judicial"], "inside the vacation"),
                                     ("2026-12-02", 4, [], "on a Wednesday")):
            with self.subTest(what=what):
                delivered = datetime.date.fromisoformat(start)
                works = (lambda d: judicial.courts_work(d, self.holidays)) if flag else self.working
                notified = delivered + datetime.timedelta(days=1)  # the end of the next calendar day
                ends = judicial.walk(notified, n, self.holidays, works)
                other = judicial.walk(judicial.walk(delivered, 1, self.holidays, works), n, self.holidays, works)
                code, out, err = run("sumar", start, str(n), "--aviso", *flag)
                self.assertEqual((code, err, out.splitlines()[0]), (0, "", str(ends)))
                self.assertIn(f"la notificación se entiende hecha al finalizar el día siguiente", out)
                data = json.loads(run("sumar", start, str(n), "--aviso", "-f", "json", *flag)[1])
                self.assertEqual((data["notificado"], data["corre_desde"], data.get("fecha_si_dia_siguiente_habil")),
                                 (str(notified), str(notified + datetime.timedelta(days=1)),
                                  str(other) if other != ends else None))
                self.assertEqual("Si el día siguiente se cuenta como día hábil" in out, other != ends, out)

    def test_a_ranges_kinds_of_day(self):
        rng = seeded("a range's kinds of day", 20261217)
        cases = [(datetime.date(2025, 12, 31), datetime.date(2026, 12, 31))]
        cases += [tuple(sorted(datetime.date(2024, 1, 2) + datetime.timedelta(days=rng.randint(0, 1700))
                               for _ in range(2))) for _ in range(12)]
        for lo, hi in cases:
            with self.subTest(lo=lo, hi=hi):
                days = [lo + datetime.timedelta(days=i) for i in range(1, (hi - lo).days + 1)]
                holidays = [d for d in days if d in self.holidays]
                want = {"sabados": sum(d.weekday() == 5 for d in days), "domingos": sum(d.weekday() == 6 for d in days),
                        "festivos": len(holidays), "festivos_en_domingo": sum(d.weekday() == 6 for d in holidays),
                        "festivos_en_sabado": sum(d.weekday() == 5 for d in holidays)}
                data = json.loads(run("habiles", str(lo), str(hi), "-f", "json")[1])
                self.assertEqual({k: data[k] for k in want}, want)
                row = next(csv.DictReader(io.StringIO(run("habiles", str(lo), str(hi), "-f", "csv")[1])))
                self.assertEqual({k: int(row[k]) for k in want}, want)
                self.assertIn(f"Sábados: {want['sabados']}; domingos: {want['domingos']}; festivos: {want['festivos']} "
                              f"(en domingo: {want['festivos_en_domingo']}; en sábado: {want['festivos_en_sabado']}).",
                              run("habiles", str(lo), str(hi), "--detalle")[1])
                self.assertEqual(json.loads(run("habiles", str(hi), str(lo), "-f", "json")[1])["festivos"], want["festivos"])
        data = json.loads(run("habiles", "2025-12-31", "2026-12-31", "--formato", "json")[1])
        self.assertEqual([data[k] for k in ("sabados", "domingos", "festivos", "festivos_en_domingo",
                                            "festivos_en_sabado", "dias_habiles")], [52, 52, 19, 0, 0, 242])
        self.assertEqual(run("habiles", "2025-12-31", "2026-12-31")[1], "242\n")  # the plain count as it was


if __name__ == "__main__":
    # Every class but the whole-range calendar, unless classes are named on the command line.
    everyday = [name for name, c in list(globals().items())
                if isinstance(c, type) and issubclass(c, unittest.TestCase) and c is not CalendarAllYears]
    unittest.main(defaultTest=everyday, verbosity=2)
