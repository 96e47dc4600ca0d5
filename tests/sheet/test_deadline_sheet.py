#!/usr/bin/env python3
"""Tests of the deadlines' sheet (festivos vencimientos --formato pdf) as a reader of the PDF sees
it (poppler-utils): its period, its days and entries, its pages, fonts and ink, and bad input.

Usage: test_deadline_sheet.py PATH_TO_FESTIVOS
"""
import datetime
import hashlib
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

FESTIVOS = os.path.abspath(sys.argv.pop(1))
# The real day: a process that draws the sheet runs Qt's threads, which a preloaded faked clock
# does not keep working (its condition variables' waits fail). Every date below is counted here
# from it, on the holiday list, without the program's own counting.
TODAY = datetime.date.today()
WEEKDAYS = ["lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"]
MONTHS = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
          "noviembre", "diciembre"]


def holidays(year):
    out = subprocess.run([FESTIVOS, str(year), "--formato", "csv"], capture_output=True, text=True, check=True).stdout
    return {datetime.date.fromisoformat(line.split(",")[0]) for line in out.splitlines()[1:]}


CLOSED = holidays(TODAY.year - 1) | holidays(TODAY.year) | holidays(TODAY.year + 1)


def working(day):
    return day.weekday() < 5 and day not in CLOSED


def working_day_from(day, n):
    """The n-th working day after `day` (before it, n negative)."""
    step = datetime.timedelta(days=1 if n > 0 else -1)
    for _ in range(abs(n)):
        day += step
        while not working(day):
            day += step
    return day


def long_date(day):
    return f"{WEEKDAYS[day.weekday()]} {day.day} de {MONTHS[day.month - 1]} de {day.year}"


def days_left(due):
    """What the list says of a deadline on TODAY, counted here."""
    if due == TODAY:
        return "vence hoy"
    first, last = sorted((due, TODAY))
    n = sum(working(first + datetime.timedelta(days=k)) for k in range(1, (last - first).days + 1))
    if due < TODAY:
        n = max(n, 1)
        return f"venció hace {n} día{'s' if n > 1 else ''} hábil{'es' if n > 1 else ''}"
    if n == 0:
        return "vence el " + long_date(due)[:-len(f" de {due.year}")]
    return f"queda{'n' if n > 1 else ''} {n} día{'s' if n > 1 else ''} hábil{'es' if n > 1 else ''}"


PAST, FIRST, SECOND = working_day_from(TODAY, -2), working_day_from(TODAY, 1), working_day_from(TODAY, 2)
LATER = TODAY + datetime.timedelta(days=12)  # after the week from today
# (subject, fixed deadline, options, whether it is pending)
ENTRIES = [
    ("Alegatos de conclusión", PAST, [], True),
    ("Contestación de la demanda", TODAY,
     ["--radicado", "11001-31-03-003-2026-00042", "--despacho", "Juzgado 3 Civil del Circuito",
      "--responsable", "Dra. Peña"], True),
    ("Recurso de reposición", FIRST, [], True),
    ("Audiencia inicial", SECOND, ["--despacho", "Juzgado 1 Laboral"], True),
    ("Memorial de pruebas", SECOND, ["--responsable", "Andrés Gómez"], True),
    ("Traslado cumplido", FIRST, [], False),  # marked done below
    ("Pago de impuesto", LATER, [], True),
]


def tool(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def flat(path):
    return " ".join(tool("pdftotext", "-layout", path, "-").split())


def words(path, page=1):
    """The words of a page with their boxes in points: (text, xMin, yMin, xMax, yMax)."""
    out = tool("pdftotext", "-f", str(page), "-l", str(page), "-bbox", path, "-")
    return [(m.group(5).replace("&amp;", "&"), *map(float, m.group(1, 2, 3, 4))) for m in
            re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out)]


class Home:
    """A register of the test's own, at its XDG path."""

    def __init__(self):
        self.root = tempfile.mkdtemp()
        self.db = os.path.join(self.root, ".local", "share", "ostaril", "vencimientos.sqlite3")

    def run(self, *args, stdout=subprocess.PIPE):
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.root, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
        result = subprocess.run([FESTIVOS, *args], stdout=stdout, stderr=subprocess.PIPE, env=env, timeout=60,
                                cwd=self.root)
        return result.returncode, result.stdout, result.stderr.decode()

    def ok(self, *args):
        code, out, err = self.run(*args)
        assert code == 0, (args, err)
        return out

    def sheet(self, *options):
        path = os.path.join(self.root, f"hoja-{len(os.listdir(self.root))}.pdf")
        self.ok("vencimientos", "--formato", "pdf", "-o", path, *options)
        return path


class DeadlineSheet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = Home()
        for subject, due, options, _ in ENTRIES:
            cls.home.ok("vencimientos", "agregar", subject, due.isoformat(), *options)
        cls.home.ok("vencimientos", "cumplido", "6")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home.root, ignore_errors=True)

    def assert_lists(self, text, kept):
        """Each kept entry under its day's heading, in the days' order, with its texts and days left;
        no other entry."""
        at = 0
        for day in sorted({due for _, due, _, _ in kept}):
            heading = long_date(day)
            at = text.index(heading[0].upper() + heading[1:], at)
            for subject, due, options, _ in (e for e in kept if e[1] == day):
                start = text.index(subject, at)
                row = text[start:start + 240]
                self.assertIn(days_left(due), row)
                for name, value in zip(options[::2], options[1::2]):
                    shown = {"--radicado": "Radicado " + value, "--responsable": "Responde: " + value}.get(name, value)
                    self.assertIn(shown, row)
        for subject, *_ in ENTRIES:
            self.assertEqual(subject in text, any(subject == k[0] for k in kept), subject)

    def test_the_week_from_today_on_one_page_in_embedded_fonts(self):
        path = self.home.sheet()
        info = tool("pdfinfo", path)
        self.assertIn("Pages:           1\n", info)
        self.assertRegex(info, r"Page size:\s+612 x 792")
        fonts = tool("pdffonts", path).splitlines()[2:]
        self.assertTrue(fonts)
        for font in fonts:
            self.assertEqual(font.split()[-5], "yes", font)  # the "emb" column
        text = flat(path)
        self.assertIn("Vencimientos pendientes", text)
        week = TODAY + datetime.timedelta(days=6)
        self.assertIn(f"Del {long_date(TODAY)} al {long_date(week)}", text)
        self.assertIn(f"Impreso el {long_date(TODAY)}", text)
        self.assertIn("Página 1 de 1", text)
        self.assert_lists(text, [e for e in ENTRIES if e[3] and TODAY <= e[1] <= week])

    def test_a_period_asked_for_with_the_past_marked_in_black_on_a4(self):
        path = self.home.sheet("--desde", PAST.isoformat(), "--hasta", LATER.isoformat(), "--papel", "a4")
        self.assertRegex(tool("pdfinfo", path), r"Page size:\s+595 x 842")
        text = flat(path)
        self.assertIn(f"Del {long_date(PAST)} al {long_date(LATER)}", text)
        self.assert_lists(text, [e for e in ENTRIES if e[3]])
        # A past deadline has a black bar left of its subject; one ahead, white paper there.
        found = {w[0]: w for w in reversed(words(path))}
        grey = os.path.join(self.home.root, "grey")
        subprocess.run(["pdftoppm", "-gray", "-r", "144", "-singlefile", path, grey], check=True)
        means = {}
        for word in ("Alegatos", "Recurso"):
            _, x0, y0, _, y1 = found[word]
            box = f"4x{int((y1 - y0) * 2)}+{int(x0 * 2) - 18}+{int(y0 * 2)}"  # 9 points left of the subject
            means[word] = float(tool("convert", grey + ".pgm", "-crop", box, "-format", "%[fx:mean]", "info:"))
        self.assertLess(means["Alegatos"], 0.2)
        self.assertEqual(means["Recurso"], 1.0)
        # Ink in greys only: it prints the same on a black-and-white printer.
        colour = os.path.join(self.home.root, "colour")
        subprocess.run(["pdftoppm", "-r", "72", "-singlefile", path, colour], check=True)
        saturation = tool("convert", colour + ".ppm", "-colorspace", "HSL", "-channel", "G", "-separate",
                          "-format", "%[fx:maxima]", "info:")
        self.assertEqual(float(saturation), 0.0)

    def test_a_search_keeps_its_entries_and_says_so(self):
        whole = ["--desde", PAST.isoformat(), "--hasta", LATER.isoformat()]
        text = flat(self.home.sheet("--despacho", "juzgado 1", *whole))
        self.assertIn("Solo los del despacho «juzgado 1»", text)
        self.assert_lists(text, [e for e in ENTRIES if e[0] == "Audiencia inicial"])
        text = flat(self.home.sheet("--buscar", "andres", *whole))
        self.assertIn("Solo los que contienen «andres»", text)
        self.assert_lists(text, [e for e in ENTRIES if e[0] == "Memorial de pruebas"])
        text = flat(self.home.sheet("--desde", (LATER + datetime.timedelta(days=1)).isoformat()))
        self.assertIn("Ningún vencimiento pendiente en este período.", text)


class ManyDeadlines(unittest.TestCase):
    def test_a_long_period_goes_on_to_more_pages_each_entry_once(self):
        home = Home()
        self.addCleanup(shutil.rmtree, home.root, True)
        subjects = [f"Asunto {n:02d} del proceso" for n in range(60)]
        for n, subject in enumerate(subjects):
            due = TODAY + datetime.timedelta(days=1 + n % 3)
            home.ok("vencimientos", "agregar", subject, due.isoformat(), "--radicado", f"R-{n}")
        path = home.sheet()
        pages = int(re.search(r"Pages:\s+(\d+)", tool("pdfinfo", path)).group(1))
        self.assertGreater(pages, 1)
        text = flat(path)
        for subject in subjects:
            self.assertEqual(text.count(subject), 1, subject)
        self.assertIn("(continúa)", text)
        for page in range(1, pages + 1):
            self.assertIn(f"Página {page} de {pages}", text)
            page_words = [w[0] for w in words(path, page)]
            self.assertIn("pendientes", page_words)  # the head on every page


class BadSheetInput(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.addCleanup(shutil.rmtree, self.home.root, True)
        self.home.ok("vencimientos", "agregar", "Uno", FIRST.isoformat())

    def test_errors_leave_no_file_say_one_line_and_change_nothing(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder, True)
        target = os.path.join(folder, "x.pdf")
        self.home.ok("vencimientos")  # the first read checks the register against the rules, once
        with open(self.home.db, "rb") as f:
            before = hashlib.sha256(f.read()).hexdigest()
        cases = [
            (["vencimientos", "--formato", "pdf", "-o", os.path.join(folder, "no", "x.pdf")], "no se pudo escribir"),
            (["vencimientos", "--formato", "pdf", "-o", folder], "no se pudo escribir"),
            (["vencimientos", "-o", target], "-o"),
            (["vencimientos", "--formato", "csv", "--papel", "a4"], "--papel"),
            (["vencimientos", "--formato", "pdf", "--todos", "-o", target], "--todos"),
            (["vencimientos", "--formato", "pdf", "--desde", "2027-01-02", "--hasta", "2027-01-01", "-o", target],
             "al revés"),
            (["vencimientos", "--formato", "pdf", "--papel", "b5", "-o", target], "«b5»"),
            (["vencimientos", "cumplido", "1", "--formato", "pdf"], "--formato"),
            (["es", "2026-12-16", "--formato", "pdf"], "vencimientos"),
            (["2026", "--formato", "pdf"], "calendario"),
        ]
        for args, word in cases:
            with self.subTest(args=args):
                code, out, err = self.home.run(*args)
                self.assertEqual((code, out), (2, b""), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(word, err)
        self.assertEqual(os.listdir(folder), [])  # not even a half-written file beside the target
        with open(self.home.db, "rb") as f:
            self.assertEqual(hashlib.sha256(f.read()).hexdigest(), before)

    def test_standard_output_but_not_a_terminal(self):
        for args in (["-o", "-"], []):
            with self.subTest(args=args):
                code, out, _ = self.home.run("vencimientos", "--formato", "pdf", *args)
                self.assertEqual(code, 0)
                self.assertTrue(out.startswith(b"%PDF-"))
        controller, terminal = pty.openpty()
        try:
            code, _, err = self.home.run("vencimientos", "--formato", "pdf", stdout=terminal)
        finally:
            os.close(terminal)
            os.close(controller)
        self.assertEqual(code, 2)
        self.assertIn("-o ARCHIVO", err)

    def test_without_a_register_the_page_says_there_is_nothing_and_makes_none(self):
        home = Home()
        self.addCleanup(shutil.rmtree, home.root, True)
        text = flat(home.sheet())
        self.assertIn("Ningún vencimiento pendiente en este período.", text)
        self.assertFalse(os.path.exists(os.path.dirname(home.db)))


if __name__ == "__main__":
    unittest.main()
