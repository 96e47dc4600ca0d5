#!/usr/bin/env python3
"""Runs every benchmark of Ostaril and prints a short table of figures and ratios.

Usage: run.py BUILD_DIR   (run inside an X server, e.g. under xvfb-run, for the Xvfb figures)
Absolute times drift on shared machines; each ratio compares two things measured in one run.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

build = os.path.abspath(sys.argv[1])
bench = os.path.join(build, "bench")
program = os.path.join(build, "bin", "ostaril")
festivos_program = os.path.join(build, "bin", "festivos")
rows = []


def row(what, ours, yardstick="", ratio="", target=""):
    rows.append((what, ours, yardstick, ratio, target))


def google_benchmark(binary, env=None):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_min_time=0.5"],
                         capture_output=True, text=True, check=True, env=env).stdout
    return {"/".join(b["name"].split("/")[:2]) if b["name"].count("/") > 2 else b["name"].split("/")[0]: b
            for b in json.loads(out)["benchmarks"]}


def engine():
    b = google_benchmark(os.path.join(bench, "bench_engine"))
    recent = b["BM_BuildHolidayTable_1986_2100"]["cpu_time"]
    every = b["BM_BuildHolidayTable_AllYears"]["cpu_time"]
    row("BuildHolidayTable 1986-2100", f"{recent:.1f} ns", "", "", "< 200 ns")
    row("BuildHolidayTable 0-65535", f"{every:.1f} ns", f"{recent:.1f} ns (1986-2100)",
        f"{every / recent:.2f}", "<= 1.5")
    row("WeekdayNumber", f"{b['BM_WeekdayNumber']['cpu_time']:.1f} ns")


def instructions(what, scale, steps=200):
    """Instructions per step (or repaint), counted by callgrind around the steps alone."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=str(scale))
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}",
                        os.path.join(bench, "bench_window"), f"--instructions={what}"],
                       env=env, check=True, capture_output=True)
        for name in os.listdir(tmp):  # the dump made right after the steps
            for line in open(os.path.join(tmp, name)):
                if line.startswith("totals:") and name != "callgrind.out":
                    return int(line.split()[1]) / steps
    raise RuntimeError("no callgrind dump")


def month_step():
    """A click on "Mes Siguiente" and the event loop's pass that paints, beside a whole repaint."""
    for scale in (1, 2):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_SCALE_FACTOR=str(scale))
        b = google_benchmark(os.path.join(bench, "bench_window"), env)
        for view, label, ins in (("OneMonth", "one month", "one"), ("ThreeMonths", "three months", "three")):
            step = b[f"MonthStep/{view}"]["cpu_time"] / 1e6
            bare = b[f"WindowRepaint/{view}"]["cpu_time"] / 1e6
            steps = instructions(ins, scale) / 1e6
            repaint = instructions(ins + "-repaint", scale) / 1e6
            target = ("<= 0.5 ms, <= 1" if scale == 1 else "<= 1 ms, <= 1") if view == "ThreeMonths" else ""
            row(f"Month step, {label}, {scale}x, CPU", f"{step:.3f} ms", f"{bare:.3f} ms (window repaint)",
                f"{step / bare:.2f}", target)
            row(f"  instructions", f"{steps:.2f} M", f"{repaint:.2f} M (window repaint)", f"{steps / repaint:.2f}")


PROGRAMS = ("ostaril_firstpaint", "bare_window", "bare_window_text")


def startup(platform, rounds=6, runs=8):
    """Exec to first painted frame of the program and the two bare windows, in interleaved rounds."""
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    times = {name: [] for name in PROGRAMS}
    with tempfile.TemporaryDirectory() as tmp:
        for r in range(rounds):
            out = os.path.join(tmp, f"{r}.json")
            order = [os.path.join(bench, name) for name in PROGRAMS[r % 3:] + PROGRAMS[:r % 3]]
            subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", "2", "--runs", str(runs),
                            "--export-json", out] + order, env=env, check=True, capture_output=True)
            for result in json.load(open(out))["results"]:
                times[os.path.basename(result["command"])].extend(result["times"])
    ours, bare, text = (statistics.median(times[name]) * 1000 for name in PROGRAMS)
    row(f"Start-up to first frame, {platform}", f"{ours:.1f} ms", f"{bare:.1f} ms (bare window)",
        f"{ours / bare:.2f}")
    row("", "", f"{text:.1f} ms (bare window, one label)", f"{ours / text:.2f}", "<= 1.05")


def peak_rss(platform, runs=8):
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    sizes = {name: [] for name in PROGRAMS}
    for _ in range(runs):
        for name in PROGRAMS:
            out = subprocess.run(["/usr/bin/time", "-f", "%M", os.path.join(bench, name)], env=env,
                                 capture_output=True, text=True, check=True).stderr.strip().splitlines()[-1]
            sizes[name].append(int(out))
    ours, bare, text = (statistics.median(sizes[name]) / 1024 for name in PROGRAMS)
    row(f"Peak RSS, {platform}", f"{ours:.1f} MiB", f"{bare:.1f} MiB (bare window)", f"{ours / bare:.2f}")
    row("", "", f"{text:.1f} MiB (bare window, one label)", f"{ours / text:.2f}", "<= 1.05")


def task_counters(pid):
    ticks = sum(int(x) for x in open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[11:13])
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        for line in open(f"/proc/{pid}/task/{task}/status"):
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches += int(line.split()[1])
    return ticks, switches


def idle_counters(command, env, seconds):
    """CPU time (ms) and wakeups (context switches) of a started program over idle seconds."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)
        ticks0, switches0 = task_counters(process.pid)
        time.sleep(seconds)
        ticks1, switches1 = task_counters(process.pid)
    finally:
        process.terminate()
        process.wait()
    return (ticks1 - ticks0) * 10, switches1 - switches0


def idle(seconds=60):
    """The program and a bare window with one button, side by side, left alone for a minute."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", BARE_WINDOW_STAYS="1")
    results = {}

    def measure(name, command):
        results[name] = idle_counters(command, env, seconds)

    threads = [threading.Thread(target=measure, args=("ours", [program])),
               threading.Thread(target=measure, args=("bare", [os.path.join(bench, "bare_window_button")]))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    (cpu, wakeups), (bare_cpu, bare_wakeups) = results["ours"], results["bare"]
    row(f"Idle {seconds} s (Xvfb): CPU, wakeups", f"{cpu} ms, {wakeups}",
        f"{bare_cpu} ms, {bare_wakeups} (bare window, one button)", "", "0, 0")


def hyperfine(commands, runs, env=None, prepare=None):
    """Mean wall time and mean process time (user + system) of each command, in seconds."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "festivos.json")
        subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", "3", "--runs", str(runs),
                        "--export-json", out] + (["--prepare", prepare] if prepare else []) + commands,
                       check=True, capture_output=True, env=env)
        return [(r["mean"], r["user"] + r["system"]) for r in json.load(open(out))["results"]]


def festivos():
    [(ics, ics_cpu)] = hyperfine([f"{festivos_program} --formato ics 1:9999"], 10)
    row("festivos --formato ics 1:9999", f"{ics * 1000:.0f} ms", "", "", "< 1 s")
    [(count, count_cpu)] = hyperfine([f"{festivos_program} habiles 0001-01-02 9999-12-31"], 50)
    row("festivos habiles 0001-01-02 9999-12-31", f"{count_cpu * 1000:.2f} ms CPU", "", "", "< 10 ms")
    judicial()
    (start, _), (floor, _) = hyperfine([f"{festivos_program} --version", "/bin/true"], 200)
    row("festivos start (--version)", f"{start * 1000:.2f} ms", f"{floor * 1000:.2f} ms (/bin/true)",
        f"{start / floor:.2f}", "< 5 ms")
    with tempfile.TemporaryDirectory() as tmp:
        sheet = os.path.join(tmp, "calendario-2027.pdf")
        (pdf, _), (listing, _) = hyperfine([f"{festivos_program} calendario 2027 -o {sheet}",
                                            f"{festivos_program} 2027"], 30)
    row("festivos calendario 2027 (PDF)", f"{pdf * 1000:.1f} ms", f"{listing * 1000:.2f} ms (festivos 2027)",
        f"{pdf / listing:.1f}", "< 100 ms")


def judicial():
    """A judicial count over every year beside the ordinary one; a 60-year count's detail beside the
    list of those years."""
    (court, court_cpu), (plain, plain_cpu) = hyperfine(
        [f"{festivos_program} habiles 0001-01-01 9999-12-31 --judicial",
         f"{festivos_program} habiles 0001-01-01 9999-12-31"], 50)
    row("festivos habiles 0001-01-01 9999-12-31 --judicial", f"{court * 1000:.2f} ms ({court_cpu * 1000:.2f} CPU)",
        f"{plain * 1000:.2f} ms (ordinary)", f"{court / plain:.2f}", "< 10 ms")
    (detail, _), (listing, _) = hyperfine(
        [f"{festivos_program} habiles 2000-01-01 2059-12-31 --judicial --detalle",
         f"{festivos_program} 2000:2059"], 50)
    row("festivos habiles 2000-2059 --judicial --detalle", f"{detail * 1000:.2f} ms",
        f"{listing * 1000:.2f} ms (festivos 2000:2059)", f"{detail / listing:.2f}", "<= 1")
    detail_formats()


def peak_kb(command):
    """The peak resident memory of a command, its output thrown away, in kilobytes."""
    probe = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True); "
             "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    return int(subprocess.run(["python3", "-c", probe, *command.split()], check=True, capture_output=True).stdout)


def detail_formats():
    """The detail of every year in JSON and CSV beside the text's, which streams: time and memory."""
    command = f"{festivos_program} habiles 0001-01-01 9999-12-31 --judicial --detalle"
    formats = ["texto", "json", "csv"]
    times = hyperfine([f"{command} --formato {f}" for f in formats], 5)
    memory = [peak_kb(f"{command} --formato {f}") for f in formats]
    for f, (mean, _), kb in list(zip(formats, times, memory))[1:]:
        row(f"festivos habiles 1-9999 --judicial --detalle -f {f}", f"{mean * 1000:.0f} ms, {kb} KB",
            f"{times[0][0] * 1000:.0f} ms, {memory[0]} KB (texto)",
            f"{mean / times[0][0]:.2f}, {kb / memory[0]:.2f}", "<= 2, <= 2")


def other_trades():
    """A sum of calendar days beside one of working days; the count of every year with the kinds of
    day its JSON now gives, beside the text count that does not make them."""
    (calendar, _), (working, _) = hyperfine([f"{festivos_program} sumar 2026-11-05 30 --calendario",
                                            f"{festivos_program} sumar 2026-11-05 30"], 200)
    row("festivos sumar 2026-11-05 30 --calendario", f"{calendar * 1000:.2f} ms", f"{working * 1000:.2f} ms (working days)",
        f"{calendar / working:.2f}", "<= 1")
    (kinds, _), (plain, _) = hyperfine([f"{festivos_program} habiles 0001-01-02 9999-12-31 -f json",
                                       f"{festivos_program} habiles 0001-01-02 9999-12-31"], 50)
    row("festivos habiles 0001-01-02 9999-12-31 -f json (day kinds)", f"{kinds * 1000:.2f} ms",
        f"{plain * 1000:.2f} ms (text, no kinds)", f"+{(kinds - plain) * 1000:.2f} ms", "")


def terminal():
    """The new orders' start and answer, beside festivos 2027; a count with 10,000 closed days."""
    (one, _), (three, _), (year, _), (listing, _) = hyperfine(
        [f"{festivos_program} mes 2026-07", f"{festivos_program} mes -3 2026-07", f"{festivos_program} mes 2026",
         f"{festivos_program} 2027"], 200)
    for what, mean in (("festivos mes 2026-07", one), ("festivos mes -3 2026-07", three), ("festivos mes 2026", year)):
        row(what, f"{mean * 1000:.2f} ms", f"{listing * 1000:.2f} ms (festivos 2027)", f"{mean / listing:.2f}", "< 5 ms")
    with tempfile.TemporaryDirectory() as tmp:
        closures = os.path.join(tmp, "cierres.txt")
        with open(closures, "w") as f:
            for i in range(10000):  # a day or a range a line, across the years, with names
                f.write(f"{2000 + i % 60}-{1 + i % 12:02}-{1 + i % 28:02}" +
                        (f":{2000 + i % 60}-{1 + i % 12:02}-28" if i % 3 == 0 else "") + f" Cierre {i}\n")
        (plain, _), (closed, _) = hyperfine([f"{festivos_program} habiles 2000-01-01 2059-12-31",
                                             f"{festivos_program} habiles 2000-01-01 2059-12-31 --cierres {closures}"], 100)
    row("festivos habiles, 10,000 closed days", f"{closed * 1000:.2f} ms", f"{plain * 1000:.2f} ms (without)",
        f"+{(closed - plain) * 1000:.2f} ms", "+< 10 ms")


def desktop():
    """The daily job for a user who turned nothing on, and for one who turned both on with nothing
    due (the calendar current, the reminder already given); a first subscription, and another."""
    with tempfile.TemporaryDirectory() as tmp:
        def home(name):
            folder = os.path.join(tmp, name)
            os.mkdir(folder)
            env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
            return folder, dict(env, HOME=folder, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(tmp, "no-bus"))
        _, nothing = home("nothing")
        both_home, both = home("both")
        for args in (["suscribir"], ["avisos", "activar"]):
            subprocess.run([festivos_program, *args], env=both, check=True, capture_output=True)
        state = os.path.join(both_home, ".local", "state", "ostaril", "avisos")
        with open(state, "a") as f:
            f.write("ultimo=9999-12-31\n")  # every reminder given: nothing due whatever the day
        [(off, _)] = hyperfine([f"{festivos_program} avisar"], 200, env=nothing)
        [(on, _), (listing, _)] = hyperfine([f"{festivos_program} avisar", f"{festivos_program} 2027"], 200, env=both)
        row("festivos avisar, nothing turned on", f"{off * 1000:.2f} ms", f"{listing * 1000:.2f} ms (festivos 2027)",
            f"{off / listing:.2f}", "< 10 ms")
        row("festivos avisar, both on, nothing due", f"{on * 1000:.2f} ms", "", f"{on / listing:.2f}", "< 10 ms")
        fresh_home, fresh = home("fresh")
        [(first, _)] = hyperfine([f"{festivos_program} suscribir"], 50, env=fresh,
                                 prepare=f"rm -rf {fresh_home}/.local {fresh_home}/.config")
        [(again, _)] = hyperfine([f"{festivos_program} suscribir"], 50, env=both)
        row("festivos suscribir, first", f"{first * 1000:.2f} ms", "", f"{first / listing:.2f}", "< 100 ms")
        row("festivos suscribir, again", f"{again * 1000:.2f} ms", "", f"{again / listing:.2f}", "< 100 ms")


def deadline_register(entries=10000):
    """The register with 10,000 deadlines: the list, an add, the daily job with nothing due beside
    festivos --version, and an import of the 10,000 lines into an empty register."""
    with tempfile.TemporaryDirectory() as tmp:
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=tmp, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(tmp, "no-bus"))
        lines = ["asunto,desde,vence,judicial,radicado"]  # fixed dates: the stored deadline is the rules' own
        for i in range(entries):
            day = f"{2026 + i % 2}-{1 + i % 12:02}-{1 + i % 28:02}"
            lines.append(f"Asunto {i},{day},{day},{'true' if i % 3 else 'false'},R-{i}")
        csv_file = os.path.join(tmp, "vencimientos.csv")
        with open(csv_file, "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([festivos_program, "vencimientos", "importar", csv_file], env=env, check=True, capture_output=True)
        exported = os.path.join(tmp, "copia.csv")
        with open(exported, "w") as f:
            subprocess.run([festivos_program, "vencimientos", "--formato", "csv"], env=env, check=True, stdout=f)
        db = os.path.join(tmp, ".local", "share", "ostaril", "vencimientos.sqlite3")
        import sqlite3
        connection = sqlite3.connect(db)
        connection.execute("UPDATE vencimientos SET avisado = vence")  # every reminder shown: nothing due
        connection.commit()
        connection.close()
        (listing, _), (json_listing, _), (csv_listing, _), (search, _), (daily, _), (version, _) = hyperfine(
            [f"{festivos_program} vencimientos", f"{festivos_program} vencimientos --formato json",
             f"{festivos_program} vencimientos --formato csv", f"{festivos_program} vencimientos --buscar 'asunto 99'",
             f"{festivos_program} avisar", f"{festivos_program} --version"], 30, env=env)
        [(add, _)] = hyperfine([f"{festivos_program} vencimientos agregar Nuevo 2026-12-01 3 --judicial"], 30, env=env)
        (week, _), (year_sheet, _) = hyperfine(
            [f"{festivos_program} vencimientos --formato pdf --desde 2027-06-01 -o /dev/null",
             f"{festivos_program} calendario 2026 -o /dev/null"], 10, env=env)
        row(f"festivos vencimientos -f pdf, a week of {entries}", f"{week * 1000:.2f} ms",
            f"{year_sheet * 1000:.2f} ms (calendario)", f"{week / year_sheet:.2f}")
        row(f"festivos vencimientos, {entries} entries", f"{listing * 1000:.2f} ms",
            f"{version * 1000:.2f} ms (--version)", f"{listing / version:.2f}", "< 30 ms")
        row(f"festivos vencimientos -f json, {entries}", f"{json_listing * 1000:.2f} ms",
            f"{listing * 1000:.2f} ms (text)", f"{json_listing / listing:.2f}", "<= 2")
        row(f"festivos vencimientos -f csv, {entries}", f"{csv_listing * 1000:.2f} ms",
            f"{listing * 1000:.2f} ms (text)", f"{csv_listing / listing:.2f}", "<= 2")
        row(f"festivos vencimientos --buscar, {entries}", f"{search * 1000:.2f} ms",
            f"{listing * 1000:.2f} ms (text)", f"{search / listing:.2f}", "<= 1")
        row(f"festivos vencimientos agregar, {entries}", f"{add * 1000:.2f} ms", "", f"{add / version:.2f}", "< 20 ms")
        row(f"festivos avisar, {entries}, nothing due", f"{daily * 1000:.2f} ms", f"{version * 1000:.2f} ms (--version)",
            f"{daily / version:.2f}", "<= 2")
        window_env = dict(env, QT_QPA_PLATFORM="offscreen")
        with_register = google_benchmark(os.path.join(bench, "bench_window"), window_env)
        without = google_benchmark(os.path.join(bench, "bench_window"),
                                   dict(window_env, XDG_DATA_HOME=os.path.join(tmp, "no-register")))
        for view in ("OneMonth", "ThreeMonths"):
            step, bare = (b[f"MonthStep/{view}"]["cpu_time"] / 1e6 for b in (with_register, without))
            row(f"Month step, {view}, 1x, {entries} deadlines, CPU", f"{step:.3f} ms", f"{bare:.3f} ms (no register)",
                f"{step / bare:.2f}", "<= 1")
            step, bare = (b[f"MonthStepOnward/{view}"]["cpu_time"] / 1e6 for b in (with_register, without))
            row(f"Month step into a month not shown before, {view}, {entries} deadlines, CPU", f"{step:.3f} ms",
                f"{bare:.3f} ms (no register)", f"{step / bare:.2f}")
        [(imported, _)] = hyperfine([f"{festivos_program} vencimientos importar {exported}"], 5, env=env,
                                    prepare=f"rm -f {db} {db}-wal {db}-shm")
        row(f"festivos vencimientos importar, {entries} lines", f"{imported * 1000:.0f} ms", "", "", "< 1 s")


def cpu_and_requests(command, env, server):
    """A command's own CPU time (user and system: not its waits on the server), and how many
    requests the server logged for it."""
    import resource
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(server.log) as f:
        logged = f.read().count(" request for ")
    subprocess.run(command, env=env, check=True, capture_output=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(server.log) as f:
        requests = f.read().count(" request for ") - logged
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime, requests


def shared_register(entries=1000):
    """The register shared through Debian's Radicale on loopback: the first sync of 1,000 entries and
    a sync with nothing changed, each as our own CPU time beside the requests sent; and an add while
    shared beside one that is not (it does not wait on the network)."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "cli"))  # its test server
    from radicale_fixture import Home, Radicale
    with tempfile.TemporaryDirectory() as server_root:
        server = Radicale(server_root)
        home, alone = Home(festivos_program), Home(festivos_program)
        home.write_netrc()
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update(HOME=home.root, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home.root, "no-bus"))
        lines = ["asunto,desde,vence"] + [f"Asunto {i},2027-03-01,2027-03-01" for i in range(entries)]
        csv_file = os.path.join(home.root, "lista.csv")
        with open(csv_file, "w") as f:
            f.write("\n".join(lines) + "\n")
        for h in (home, alone):
            subprocess.run([festivos_program, "vencimientos", "importar", csv_file], env=dict(env, HOME=h.root),
                           check=True, capture_output=True)
        started = time.monotonic()
        first, first_requests = cpu_and_requests([festivos_program, "vencimientos", "compartir",
                                                  server.url("/ana/firma/")], env, server)
        first_wall = time.monotonic() - started
        again, again_requests = cpu_and_requests([festivos_program, "vencimientos", "sincronizar"], env, server)
        row(f"first sync of {entries} entries, our CPU", f"{first * 1000:.0f} ms",
            f"{first_wall:.1f} s wall (the server's included)", f"{first_requests} requests", "< 10 s")
        row(f"sync with nothing changed, {entries} entries, our CPU", f"{again * 1000:.1f} ms", "",
            f"{again_requests} request", "< 100 ms")
        turn = home.db + ".sincronizando"  # each run after the sync the one before started has ended
        (shared, _), = hyperfine([f"{festivos_program} vencimientos agregar Nuevo 2027-03-02"], 10, env=env,
                                 prepare=f"flock {turn} true")
        (plain, _), = hyperfine([f"{festivos_program} vencimientos agregar Nuevo 2027-03-02"], 10,
                                env=dict(env, HOME=alone.root))
        row(f"festivos vencimientos agregar, shared, {entries}", f"{shared * 1000:.2f} ms",
            f"{plain * 1000:.2f} ms (not shared)", f"{shared / plain:.2f}", "~1")
        subprocess.run(["flock", turn, "true"], check=True)
        server.stop()
        for h in (home, alone):
            subprocess.run(["rm", "-rf", h.root])


engine()
festivos()
other_trades()
terminal()
desktop()
deadline_register()
shared_register()
month_step()
for platform in ("offscreen", "xcb"):
    startup(platform)
    peak_rss(platform)
idle()

widths = [max(len(r[i]) for r in rows + [("what", "ours", "yardstick", "ratio", "target")]) for i in range(5)]
for r in [("what", "ours", "yardstick", "ratio", "target")] + rows:
    print("  ".join(cell.ljust(width) for cell, width in zip(r, widths)).rstrip())
