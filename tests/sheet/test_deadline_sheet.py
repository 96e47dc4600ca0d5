#!/usr/bin/env python3
"""Tests of the deadlines' sheet (festivos vencimientos --formato pdf) as a reader of the PDF sees
it (poppler-utils): its period, its days and entries, its pages, fonts and ink, and bad input.

Usage: test_deadline_sheet.py PATH_TO_FESTIVOS
"""
import hashlib
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
from faked_clock import faked_clock  # noqa: E402

FESTIVOS = os.path.abspath(sys.argv.pop(1))
TODAY = "2026-12-16"  # a Wednesday; Friday the 25th is Christmas

# (subject, fixed deadline, options, what its days left say on TODAY), counted by hand on the
# calendar of December 2026.
ENTRIES = [
    ("Alegatos de conclusión", "2026-12-14", [], "venció hace 2 días hábiles"),  # Tuesday 15, Wednesday 16
    ("Contestación de la demanda", "2026-12-16",
     ["--radicado", "11001-31-03-003-2026-00042", "--despacho", "Juzgado 3 Civil del Circuito",
      "--responsable", "Dra. Peña"], "vence hoy"),
    ("Recurso de reposición", "2026-12-18", [], "quedan 2 días hábiles"),  # Thursday 17, Friday 18
    ("Audiencia inicial", "2026-12-21", ["--despacho", "Juzgado 1 Laboral"], "quedan 3 días hábiles"),
    ("Memorial de pruebas", "2026-12-21", ["--responsable", "Andrés Gómez"], "quedan 3 días hábiles"),
    ("Traslado cumplido", "2026-12-22", [], None),  # marked done below
    ("Pago de impuesto", "2026-12-28", [], "quedan 7 días hábiles"),  # 17, 18, 21, 22, 23, 24, 28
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
    """A register of the test's own, at its XDG path, on a faked day."""

    def __init__(self):
        self.root = tempfile.mkdtemp()
        self.db = os.path.join(self.root, ".local", "share", "ostaril", "vencimientos.sqlite3")

    def run(self, *args, stdout=subprocess.PIPE):
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=self.root, LC_ALL="C.UTF-8", DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent",
                   **faked_clock(f"{TODAY} 09:00:00"))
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
            cls.home.ok("vencimientos", "agregar", subject, due, *options)
        cls.home.ok("vencimientos", "cumplido", "6")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home.root, ignore_errors=True)

    def assert_lists(self, text, kept):
        """Each kept entry under its day's heading, in the days' order, with its texts and days left;
        no other entry."""
        at = 0
        for day in sorted({due for _, due, _, _ in kept}):
            heading = next(h for h in self.headings() if h[0] == day)[1]
            at = text.index(heading, at)
            for subject, due, options, left in (e for e in kept if e[1] == day):
                start = text.index(subject, at)
                row = text[start:start + 240]
                self.assertIn(left, row)
                for name, value in zip(options[::2], options[1::2]):
                    shown = {"--radicado": "Radicado " + value, "--responsable": "Responde: " + value}.get(name, value)
                    self.assertIn(shown, row)
        for subject, *_ in ENTRIES:
            self.assertEqual(subject in text, any(subject == k[0] for k in kept), subject)

    @staticmethod
    def headings():
        return [("2026-12-14", "Lunes 14 de diciembre de 2026"), ("2026-12-16", "Miércoles 16 de diciembre de 2026"),
                ("2026-12-18", "Viernes 18 de diciembre de 2026"), ("2026-12-21", "Lunes 21 de diciembre de 2026"),
                ("2026-12-28", "Lunes 28 de diciembre de 2026")]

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
        self.assertIn("Del miércoles 16 de diciembre de 2026 al martes 22 de diciembre de 2026", text)
        self.assertIn("Impreso el miércoles 16 de diciembre de 2026", text)
        self.assertIn("Página 1 de 1", text)
        self.assert_lists(text, [e for e in ENTRIES if e[3] and "2026-12-16" <= e[1] <= "2026-12-22"])

    def test_a_period_asked_for_with_the_past_marked_in_black_on_a4(self):
        path = self.home.sheet("--desde", "2026-12-14", "--hasta", "2026-12-31", "--papel", "a4")
        self.assertRegex(tool("pdfinfo", path), r"Page size:\s+595 x 842")
        text = flat(path)
        self.assertIn("Del lunes 14 de diciembre de 2026 al jueves 31 de diciembre de 2026", text)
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
        text = flat(self.home.sheet("--despacho", "juzgado 1", "--desde", "2026-12-14", "--hasta", "2026-12-31"))
        self.assertIn("Solo los del despacho «juzgado 1»", text)
        self.assert_lists(text, [e for e in ENTRIES if e[0] == "Audiencia inicial"])
        text = flat(self.home.sheet("--buscar", "andres", "--desde", "2026-12-14", "--hasta", "2026-12-31"))
        self.assertIn("Solo los que contienen «andres»", text)
        self.assert_lists(text, [e for e in ENTRIES if e[0] == "Memorial de pruebas"])
        text = flat(self.home.sheet("--desde", "2027-01-04"))
        self.assertIn("Ningún vencimiento pendiente en este período.", text)


class ManyDeadlines(unittest.TestCase):
    def test_a_long_period_goes_on_to_more_pages_each_entry_once(self):
        home = Home()
        self.addCleanup(shutil.rmtree, home.root, True)
        subjects = [f"Asunto {n:02d} del proceso" for n in range(60)]
        for n, subject in enumerate(subjects):
            home.ok("vencimientos", "agregar", subject, f"2026-12-{17 + n % 3}", "--radicado", f"R-{n}")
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
        self.home.ok("vencimientos", "agregar", "Uno", "2026-12-18")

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
