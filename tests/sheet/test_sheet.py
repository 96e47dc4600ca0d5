#!/usr/bin/env python3
"""Tests of the printed year sheet as a reader of the PDF sees it (poppler-utils): festivos
calendario and the window's print command, page, fonts, text and colours.

Usage: test_sheet.py PATH_TO_FESTIVOS PATH_TO_PRINT_YEAR
"""
import json
import os
import pty
import re
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

FESTIVOS = os.path.abspath(sys.argv.pop(1))
PRINT_YEAR = os.path.abspath(sys.argv.pop(1))
MONTHS = ["Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
          "Octubre", "Noviembre", "Diciembre"]
MONTHS_LOWER = [m.lower() for m in MONTHS]
ENV = {**os.environ, "LC_ALL": "C.UTF-8"}


def tool(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True, env=ENV).stdout


def sheet(folder, year, paper="carta", *more):
    path = os.path.join(folder, f"calendario-{year}-{paper}{''.join(more)}.pdf")
    subprocess.run([FESTIVOS, "calendario", str(year), "-o", path, "--papel", paper, *more], check=True, env=ENV,
                   timeout=60)
    return path


def expected_lines(year):
    """Each holiday as the sheet lists it under its month, from the engine's list."""
    lines = []
    for row in json.loads(tool(FESTIVOS, str(year), "--formato", "json")):
        y, m, d = map(int, row["fecha"].split("-"))
        line = f"{d} {row['nombre']}"
        if row["trasladado"]:
            _, um, ud = map(int, row["fecha_sin_traslado"].split("-"))
            line += f", trasladado del {ud}" + (f" de {MONTHS_LOWER[um - 1]}" if um != m else "")
        lines.append(line)
    return lines


def words(path):
    """The words of the page with their boxes in points: (text, xMin, yMin, xMax, yMax)."""
    out = tool("pdftotext", "-bbox", path, "-")
    return [(html_text(m.group(5)), *map(float, m.group(1, 2, 3, 4))) for m in
            re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out)]


def html_text(text):
    return text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">")


class Sheet(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()

    def test_one_page_of_the_paper_asked_for_in_embedded_fonts(self):
        for paper, size in [("carta", "612 x 792"), ("a4", "595 x 842")]:
            with self.subTest(paper=paper):
                path = sheet(self.folder, 2027, paper)
                info = tool("pdfinfo", path)
                self.assertIn("Pages:           1\n", info)
                self.assertRegex(info, r"Page size:\s+" + re.escape(size))
                fonts = tool("pdffonts", path).splitlines()[2:]
                self.assertTrue(fonts)
                for font in fonts:
                    self.assertEqual(font.split()[-5], "yes", font)  # the "emb" column

    def test_every_month_and_holiday_line_is_text(self):
        # 2026 has the Chiquinquirá holiday of the 2026 law; 2025 has not.
        for year in [2026, 2025]:
            with self.subTest(year=year):
                text = tool("pdftotext", "-layout", sheet(self.folder, year), "-")
                self.assertIn(f"Calendario {year}", text)
                self.assertIn("Festivos de Colombia", text)
                for month in MONTHS:
                    self.assertIn(month, text)
                flat = " ".join(text.split())
                for line in expected_lines(year):
                    self.assertIn(line, flat)
                self.assertEqual("Chiquinquirá" in flat, year >= 2026)

    def test_holiday_sunday_and_plain_day_colours(self):
        # January 2027: the 1st a holiday (red), the 3rd a Sunday (blue), the 4th a plain day.
        path = sheet(self.folder, 2027)
        found = words(path)
        at = {w[0]: w for w in reversed(found)}  # a word's first place on the page
        january = [w for w in found if w[1] < at["Febrero"][1] and at["Enero"][4] < w[2] < at["Abril"][2]]
        january.sort(key=lambda w: w[2])  # top to bottom: the grid before the holiday list
        days = {d: next(w for w in january if w[0] == str(d)) for d in (1, 3, 4)}  # the grid's, above the list
        png = os.path.join(self.folder, "page")
        subprocess.run(["pdftoppm", "-png", "-r", "144", "-singlefile", path, png], check=True)
        for day, colour in [(1, (255, 0, 0)), (3, (0, 0, 255)), (4, (255, 255, 255))]:
            _, x0, y0, x1, y1 = days[day]
            x, y = (x0 - 4) * 2, (y0 + y1)  # a little left of the number, at its middle (144 dpi)
            pixel = tool("convert", png + ".png", "-format", f"%[pixel:p{{{int(x)},{int(y)}}}]", "info:")
            self.assertEqual(rgb(pixel), colour, f"day {day} at ({x}, {y}): {pixel}")

    def test_the_window_prints_the_same_page(self):
        for paper in ["carta", "a4"]:
            with self.subTest(paper=paper):
                ours = sheet(self.folder, 2027, paper)
                window = os.path.join(self.folder, f"window-{paper}.pdf")
                menu = tool(PRINT_YEAR, "2027", paper, window).splitlines()
                self.assertEqual(menu, ["Imprimir el año 2027…", "Ctrl+P"])
                self.assertEqual(tool("pdftotext", "-layout", window, "-"), tool("pdftotext", "-layout", ours, "-"))
                a, b = (os.path.join(self.folder, name) for name in ("a", "b"))
                subprocess.run(["pdftoppm", "-r", "72", "-singlefile", ours, a], check=True)
                subprocess.run(["pdftoppm", "-r", "72", "-singlefile", window, b], check=True)
                differing = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%", a + ".ppm", b + ".ppm", "null:"],
                                           capture_output=True, text=True).stderr
                self.assertLessEqual(float(differing.split()[0]), 50, differing)  # of 484,704 pixels


    def strip_means(self, year, month, days):
        """The mean grey of a strip left of each day's number in a month, plain and with --judicial."""
        plain, judicial = sheet(self.folder, year), sheet(self.folder, year, "carta", "--judicial")
        found = words(plain)
        at = {w[0]: w for w in reversed(found)}
        grid = [w for w in found if w[1] > at[month][1] - 5 and w[2] > at[month][4]]
        grid.sort(key=lambda w: w[2])
        means = {}
        for name, path in (("plain", plain), ("judicial", judicial)):
            png = os.path.join(self.folder, name)
            subprocess.run(["pdftoppm", "-gray", "-r", "144", "-singlefile", path, png], check=True)
            for day in days:
                _, x0, y0, x1, y1 = next(w for w in grid if w[0] == str(day))
                box = f"6x{int((y1 - y0) * 2)}+{int(x0 * 2) - 9}+{int(y0 * 2)}"  # a strip left of the number
                means[name, day] = float(tool("convert", png + ".pgm", "-crop", box, "-format", "%[fx:mean]", "info:"))
        return judicial, means

    def test_the_courts_closed_days_hatched(self):
        # a plain Tuesday; a Tuesday and Christmas (red) in the vacation
        judicial, means = self.strip_means(2026, "Diciembre", (15, 22, 25))
        text = " ".join(tool("pdftotext", "-layout", judicial, "-").split())
        self.assertIn("Festivos de Colombia · rayados: despachos judiciales cerrados", text)
        for line in expected_lines(2026):
            self.assertIn(line, text)
        self.assertEqual(means["plain", 15], means["judicial", 15])
        self.assertEqual(means["plain", 22], 1.0)           # white
        self.assertLess(means["judicial", 22], 0.95)        # black lines on white
        self.assertNotEqual(means["plain", 25], means["judicial", 25])  # white lines on the holiday's red
        window = os.path.join(self.folder, "window-judicial.pdf")
        tool(PRINT_YEAR, "2026", "carta", window, "judicial")
        self.assertEqual(tool("pdftotext", "-layout", window, "-"), tool("pdftotext", "-layout", judicial, "-"))

    def test_the_national_suspension_hatched(self):
        # Wednesday 15 April 2020 in the suspension of 2020; Wednesday 15 July 2020 after it.
        _, april = self.strip_means(2020, "Abril", (15,))
        _, july = self.strip_means(2020, "Julio", (15,))
        self.assertEqual(april["plain", 15], 1.0)
        self.assertLess(april["judicial", 15], 0.95)
        self.assertEqual(july["plain", 15], july["judicial", 15])


def rgb(pixel):
    values = re.findall(r"[\d.]+", pixel)
    return tuple(round(float(v)) for v in values[:3])


class BadSheetInput(unittest.TestCase):
    def run_festivos(self, *args, stdout=subprocess.PIPE):
        result = subprocess.run([FESTIVOS, *args], stdout=stdout, stderr=subprocess.PIPE, env=ENV, timeout=60)
        return result.returncode, result.stdout, result.stderr.decode()

    def test_errors_leave_no_file_and_say_one_line(self):
        folder = tempfile.mkdtemp()
        cases = [
            (["calendario", "0"], "«0»"),
            (["calendario", "2027", "2028"], "«2028»"),
            (["calendario", "2027", "--papel", "b5"], "«b5»"),
            (["calendario", "2027", "-o", ""], "-o"),
            (["2027", "-o", os.path.join(folder, "x.pdf")], "calendario"),
            (["es", "2026-07-13", "--papel", "a4"], "calendario"),
            (["calendario", "2027", "-o", os.path.join(folder, "no", "x.pdf")], "no se pudo escribir"),
            (["calendario", "2027", "-o", folder], "no se pudo escribir"),
        ]
        for args, word in cases:
            with self.subTest(args=args):
                code, out, err = self.run_festivos(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, b"")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(word, err)
        self.assertEqual(os.listdir(folder), [])  # not even a half-written file beside the target

    def test_a_terminal_is_told_to_use_o(self):
        controller, terminal = pty.openpty()
        try:
            code, _, err = self.run_festivos("calendario", "2027", stdout=terminal)
        finally:
            os.close(terminal)
            os.close(controller)
        self.assertEqual(code, 2)
        self.assertIn("-o ARCHIVO", err)

    def test_standard_output_when_it_is_a_file(self):
        folder = tempfile.mkdtemp()  # links of our own to the open output, as /dev/stdout is one
        os.symlink("/proc/self/fd/1", os.path.join(folder, "salida"))
        os.symlink("salida", os.path.join(folder, "otra"))
        for more in [(), ("-o", "-"), ("-o", os.path.join(folder, "salida")), ("-o", os.path.join(folder, "otra"))]:
            with self.subTest(more=more), tempfile.NamedTemporaryFile(dir=folder) as out:
                code, _, err = self.run_festivos("calendario", "2027", *more, stdout=out)
                out.seek(0)
                self.assertEqual((code, err), (0, ""))
                self.assertTrue(out.read().startswith(b"%PDF-"))
                self.assertTrue(os.path.islink(os.path.join(folder, "salida")))

    def test_an_output_that_is_not_a_file_is_a_stream_never_replaced(self):
        folder = tempfile.mkdtemp()
        fifo, full = os.path.join(folder, "tubo"), os.path.join(folder, "lleno")
        os.mkfifo(fifo)
        read = []
        reader = threading.Thread(target=lambda: read.append(open(fifo, "rb").read()), daemon=True)
        reader.start()
        code, _, err = self.run_festivos("calendario", "2027", "-o", fifo)
        reader.join(timeout=60)
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(read and read[0].startswith(b"%PDF-"))
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        if os.geteuid() == 0:  # a device of our own that refuses every write, as /dev/full does
            os.mknod(full, stat.S_IFCHR | 0o666, os.makedev(1, 7))
            code, _, err = self.run_festivos("calendario", "2027", "-o", full)
            self.assertEqual(code, 2)
            self.assertEqual(err.count("\n"), 1, err)
            self.assertTrue(stat.S_ISCHR(os.lstat(full).st_mode))
        self.assertEqual(sorted(os.listdir(folder)), sorted(["tubo"] + (["lleno"] if os.geteuid() == 0 else [])))

    def test_a_link_writes_the_file_it_names(self):
        folder = tempfile.mkdtemp()
        target, link, nothing = (os.path.join(folder, n) for n in ("año.pdf", "enlace.pdf", "roto.pdf"))
        with open(target, "w") as old:
            old.write("viejo")
        os.symlink(target, link)
        os.symlink(os.path.join(folder, "no-existe", "x.pdf"), nothing)
        code, _, err = self.run_festivos("calendario", "2027", "-o", link)
        self.assertEqual((code, err), (0, ""))
        self.assertTrue(os.path.islink(link))
        with open(target, "rb") as new:
            self.assertTrue(new.read().startswith(b"%PDF-"))
        code, _, err = self.run_festivos("calendario", "2027", "-o", nothing)
        self.assertEqual(code, 2)
        self.assertTrue(os.path.islink(nothing))
        self.assertEqual(sorted(os.listdir(folder)), ["año.pdf", "enlace.pdf", "roto.pdf"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
