#!/usr/bin/python3
"""Times zelva against standard tools on the benchmark's workloads and prints one table.

Every contender of a workload runs on the same bytes, interleaved (A B C A B C ...) after one
untimed round that warms the page cache for all of them, so that a slow moment of the machine
falls on every contender alike. Each run is a whole process, timed from start to exit, and its
peak resident memory comes from wait4(). The table gives the median of the timed rounds and
the ratio that each target is about, marked met or missed.

    measure.py --build BUILD --data DATA --rounds N [--cpu N] [--turtle] [--window COMMAND]

Every contender runs on the same processor (the last one unless --cpu says otherwise): on a
shared virtual machine the processors can differ in speed by a quarter, and a process that
landed now on one and now on the other made the medians depend on luck.

COMMAND runs the window on a script: "{script}" in it stands for the script's absolute path.
With --window, the window's start-up is timed too, on a one-line script against bench/bare-window
(a bare Qt window of the same size and button that quits once shown; at least 30 rounds), and so
is the watch loop, by bench/watch-latency when it was built: from an editor's finished save of a
10 KB script to the new picture on screen, the median of many saves.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


SETTLE_SECONDS = 0.3
SLIP_COUNT = 1000000  # slips of each kind in the slips workloads (scripts/bench makes them)


CPU = None  # the processor every contender is pinned to


class Contender:
    def __init__(self, name, argv, stdin=None, cwd=None, env=None, quiet=False, exits=(0,)):
        self.name = name
        self.exits = exits  # the exit codes of a run that went well (--check: 3 with warnings)
        self.quiet = quiet  # its standard error is not shown (the warnings of a run)
        self.argv = argv
        self.stdin = stdin
        self.cwd = cwd
        self.env = env
        self.seconds = []
        self.peak_kib = []

    def run(self):
        stdin = open(self.stdin, "rb") if self.stdin else subprocess.DEVNULL
        stderr = subprocess.DEVNULL if self.quiet else None
        try:
            start = time.perf_counter()
            process = subprocess.Popen(self.argv, stdin=stdin, stdout=subprocess.DEVNULL,
                                       stderr=stderr, cwd=self.cwd, env=self.env,
                                       preexec_fn=lambda: os.sched_setaffinity(0, {CPU}))
            _, status, usage = os.wait4(process.pid, 0)
            elapsed = time.perf_counter() - start
            process.returncode = os.waitstatus_to_exitcode(status)
        finally:
            if self.stdin:
                stdin.close()
        if process.returncode not in self.exits:
            sys.exit(f"measure: {self.name} failed with exit code {process.returncode}")
        # Work a program leaves behind (the X server closing Python's window, the disk writing
        # a working copy back) must not fall on the next contender's time: a 200 MB working
        # copy written back during the next run made it up to half again as slow.
        os.sync()
        time.sleep(SETTLE_SECONDS)
        return elapsed, usage.ru_maxrss

    def measure(self):
        seconds, peak = self.run()
        self.seconds.append(seconds)
        self.peak_kib.append(peak)

    @property
    def median(self):
        return statistics.median(self.seconds)


def interleave(contenders, rounds, warm=True):
    if warm:
        for contender in contenders:
            contender.run()  # warms the page cache and the program's own files; not counted
    for _ in range(rounds):
        for contender in contenders:
            contender.measure()


class Table:
    def __init__(self):
        self.rows = []
        self.verdicts = []

    def add(self, workload, contender, size=None):
        throughput = f"{size / contender.median / 1e6:,.0f} MB/s" if size else ""
        self.rows.append([workload, contender.name, f"{contender.median:.3f} s", throughput])

    def target(self, text, value, met, shown):
        self.verdicts.append([text, shown.format(value), "met" if met else "MISSED"])

    def print(self):
        print_markdown(["workload", "command", "median time", "throughput"], self.rows)
        print()
        print_markdown(["target", "measured", "result"], self.verdicts)


def print_markdown(header, rows):
    widths = [max(len(str(row[i])) for row in [header] + rows) for i in range(len(header))]
    line = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        print(line(row))


def measure_watch(table, watch_latency, folder, saves):
    """The watch loop: one run of watch-latency, which saves the script `saves` times."""
    print("measuring the watch loop ...", file=sys.stderr)
    os.makedirs(folder, exist_ok=True)
    result = subprocess.run([watch_latency, folder, str(saves)], capture_output=True, text=True,
                            preexec_fn=lambda: os.sched_setaffinity(0, {CPU}))
    if result.returncode != 0:
        sys.exit(f"measure: watch-latency failed with exit code {result.returncode}: {result.stderr}")
    fields = result.stdout.split()
    millis = dict(zip(fields[::2], map(float, fields[1::2])))["median_ms"]
    table.rows.append(["watch, 10 KB script", f"save to picture on screen ({saves} saves)",
                       f"{millis / 1000:.3f} s", ""])
    table.target("watch: save to picture on screen < 50 ms", millis, millis < 50, "{:.0f} ms")


def measure_explaining(table, render, script, work, rounds, window_command):
    """What showing the script writer why costs on the dense workload, where every byte is a
    command's and none deserves a warning: the run alone (--quiet), the run with its warnings
    (zelva-render's default), the explained listing in text and JSON, and the window's unattended
    run, which prints the warnings too (shown, not judged: it has Qt's start and a window's
    picture besides)."""
    alone = Contender("zelva-render --quiet", [render, "--quiet", script], cwd=work)
    warned = Contender("zelva-render (warnings)", [render, script], cwd=work, quiet=True)
    text = Contender("zelva-render --explain", [render, "--explain", script], cwd=work, quiet=True)
    json = Contender("zelva-render --explain=json", [render, "--explain=json", script], cwd=work,
                     quiet=True)
    contenders = [alone, warned, text, json]
    window = None
    if window_command:
        argv = [part.replace("{script}", script) for part in shlex.split(window_command)]
        window = Contender("zelva --run-once (warnings)", argv, cwd=work, quiet=True)
        contenders.append(window)
    print("measuring the cost of explaining (dense) ...", file=sys.stderr)
    interleave(contenders, rounds)
    for contender in contenders:
        table.add("dense, explaining", contender)
        if contender is not alone:
            table.rows.append(["dense, explaining", f"{contender.name} / --quiet",
                               f"{contender.median / alone.median:.2f}x", ""])
    ratio = lambda contender: contender.median / alone.median
    table.target("dense: zelva-render (warnings) <= 1.1x --quiet", ratio(warned),
                 ratio(warned) <= 1.1, "{:.2f}x")
    table.target("dense: zelva-render --explain <= 3x --quiet", ratio(text), ratio(text) <= 3,
                 "{:.2f}x")
    table.target("dense: zelva-render --explain=json <= 4x --quiet", ratio(json),
                 ratio(json) <= 4, "{:.2f}x")


def measure_spaces(table, render, spaces, noise, work, rounds):
    """No cliff: a script that is all spaces up to a command at its very end, against the noise,
    both with their warnings: the bytes before the first command cost what any others do."""
    sizes = {path: os.path.getsize(path) for path in (spaces, noise)}
    runs = {path: Contender("zelva-render (warnings)", [render, path], cwd=work, quiet=True)
            for path in (spaces, noise)}
    print("measuring spaces then a command ...", file=sys.stderr)
    interleave(list(runs.values()), rounds)
    table.add("spaces, then a command", runs[spaces], sizes[spaces])
    speed = lambda path: sizes[path] / runs[path].median
    ratio = speed(spaces) / speed(noise)
    table.target("spaces: zelva-render's throughput >= 0.9x the noise's", ratio, ratio >= 0.9,
                 "{:.2f}x")


SLIP_KINDS = ["noNumber", "numberCut", "droppedInNumber", "triggerSkipped", "triggerEndsNumber",
              "colorWraps", "numberWraps", "upperCaseTrigger", "capitalWord",
              "capitalWordRunsInstead", "noTurn", "numberEndsEarly", "minusInside",
              "linesOutside"]


def measure_slips(table, render, path, small, work, count):
    """Scripts of `count` slips of one kind each (make-workload slips): the warnings of each kind
    in --check, --explain=json and --check on standard input, in time that grows with the
    script and memory that does not. Capitals and capitalised words, which the cleaning alone
    sees, once took time growing with the square of their number; one run each, as a slip of
    each kind costs what any other does."""
    base = Contender("zelva-render --check, 1 KB script", [render, "--check", small], cwd=work,
                     quiet=True, exits=(0, 3))
    interleave([base], 1, warm=False)
    worst = 0
    for kind in SLIP_KINDS:
        script = path(f"slips-{kind}.txt")
        contenders = [
            Contender("zelva-render --check", [render, "--check", script], cwd=work, quiet=True,
                      exits=(3,)),
            Contender("zelva-render --explain=json", [render, "--explain=json", script],
                      cwd=work, quiet=True),
            Contender("zelva-render --check -", [render, "--check", "-"], stdin=script, cwd=work,
                      quiet=True, exits=(3,)),
        ]
        print(f"measuring {count:,} slips: {kind} ...", file=sys.stderr)
        interleave(contenders, 1, warm=False)
        for contender in contenders:
            peak = max(contender.peak_kib)
            worst = max(worst, peak - min(base.peak_kib))
            table.rows.append([f"{count:,} slips: {kind}", contender.name,
                               f"{contender.median:.3f} s", f"peak {peak / 1024:.1f} MiB"])
    table.target(f"slips: peak RSS on {count:,} slips minus on 1 KB < 8 MiB", worst / 1024,
                 worst < 8192, "{:.2f} MiB")


def measure_start_up(table, window_command, bare_window, script, work, rounds):
    """The window from exec to exit on a one-line script, against a bare Qt window of its size
    and button that quits once shown: what zelva adds to Qt's own start-up."""
    with open(script, "w") as out:
        out.write("pen(2) colr(0x0x255) forward(100)\n")
    argv = [part.replace("{script}", script) for part in shlex.split(window_command)]
    window = Contender("zelva --run-once, one-line script", argv, cwd=work)
    bare = Contender("bare Qt window, quits once shown", [bare_window], cwd=work)
    print("measuring the window's start-up ...", file=sys.stderr)
    interleave([window, bare], rounds)
    table.add("start-up, Xvfb", window)
    table.add("start-up, Xvfb", bare)
    ratio = window.median / bare.median
    table.target("start-up: zelva --run-once <= 1.05x a bare Qt window", ratio, ratio <= 1.05,
                 "{:.2f}x")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    parser.add_argument("--turtle", action="store_true", help="also time Python's turtle (needs DISPLAY)")
    parser.add_argument("--window", help="command that runs the window on {script}")
    args = parser.parse_args()
    global CPU
    CPU = args.cpu

    build, data = os.path.abspath(args.build), os.path.abspath(args.data)
    render = os.path.join(build, "cli", "zelva-render")
    qpainter = os.path.join(build, "bench", "qpainter-lines")
    turtle = os.path.join(os.path.dirname(os.path.abspath(__file__)), "turtle_lines.py")
    path = lambda name: os.path.join(data, name)
    # zelva-render writes its working copy into the current folder, as a user's run would.
    work = path("work")
    os.makedirs(work, exist_ok=True)
    table = Table()

    def text_workload(name):
        script = path(f"{name}.txt")
        size = os.path.getsize(script)
        zelva = Contender("zelva-render --quiet", [render, "--quiet", script], cwd=work)
        warned = Contender("zelva-render (warnings)", [render, script], cwd=work, quiet=True)
        tr = Contender("tr -dc '()0-9a-z-'", ["tr", "-dc", "()0-9a-z-"], stdin=script)
        cat = Contender("cat", ["cat", script])
        contenders = [warned, zelva, tr, cat] if name == "noise" else [zelva, tr]
        if name == "noise":
            # What every run pays before its first byte (loading Qt, the files, exit): not a
            # target, but it says how much of the time above is start-up.
            contenders.append(Contender("zelva-render, 1 KB script", [render, "--quiet", path("small.txt")], cwd=work))
        print(f"measuring {name} ({size / 1e6:.0f} MB) ...", file=sys.stderr)
        interleave(contenders, args.rounds)
        for contender in contenders:
            table.add(name, contender, size if contender.name != "zelva-render, 1 KB script" else None)
        return zelva, warned, tr, cat

    zelva, warned, tr, cat = text_workload("noise")
    # Ratios against tr swing with the processor (and with this machine's slow moments): tr is
    # shown beside zelva-render, not judged against it.
    table.rows.append(["noise", "zelva-render (warnings) / --quiet",
                       f"{warned.median / zelva.median:.2f}x", ""])
    table.target("noise: zelva-render (warnings) >= 50% of the throughput of cat",
                 cat.median / warned.median, cat.median / warned.median >= 0.5, "{:.0%}")
    table.target("noise: zelva-render (warnings) <= 1.1x --quiet", warned.median / zelva.median,
                 warned.median / zelva.median <= 1.1, "{:.2f}x")
    measure_spaces(table, render, path("spaces.txt"), path("noise.txt"), work, args.rounds)
    text_workload("dense")
    measure_explaining(table, render, path("dense.txt"), work, args.rounds, args.window)
    # Turns by any angle: nearly every move meets a heading the turtle has not met lately. Shown,
    # not a target: its time is mostly FCOS and FSIN, which the pictures are defined by, and
    # which cost several times more on some processors than on others.
    text_workload("turns")

    spiral_render = {}  # the commands, for the window's comparison
    for width in (1, 3):
        name = f"spiral w{width}"
        script, segments = path(f"spiral{width}.txt"), path(f"spiral{width}.seg")
        zelva = Contender("zelva-render --output --quiet", [render, "--quiet", "--output", path(f"zelva{width}.png"), script], cwd=work)
        warned = Contender("zelva-render --output (warnings)", [render, "--output", path(f"warned{width}.png"), script], cwd=work, quiet=True)
        plain = Contender("QPainter loop", [qpainter, segments, path(f"qpainter{width}.png")])
        contenders = [zelva, warned, plain]
        if args.turtle:
            contenders.append(Contender("Python turtle", ["/usr/bin/python3", turtle, segments]))
        print(f"measuring {name} ...", file=sys.stderr)
        interleave(contenders, args.rounds)
        for contender in contenders:
            table.add(name, contender)
        table.target(f"{name}: zelva-render --output <= 1.1x the QPainter loop's time",
                     zelva.median / plain.median, zelva.median / plain.median <= 1.1, "{:.2f}x")
        table.target(f"{name}: zelva-render --output (warnings) <= 1.1x --quiet",
                     warned.median / zelva.median, warned.median / zelva.median <= 1.1, "{:.2f}x")
        spiral_render[width] = zelva

    measure_slips(table, render, path, path("small.txt"), work, SLIP_COUNT)

    print("measuring memory ...", file=sys.stderr)
    small = Contender("zelva-render, 1 KB script", [render, "--quiet", path("small.txt")], cwd=work)
    huge = Contender("zelva-render, 2 GB script", [render, "--quiet", path("huge.txt")], cwd=work)
    # Peak memory does not depend on the page cache: one run each is enough.
    interleave([small, huge], 1, warm=False)
    for contender in (small, huge):
        table.add("memory", contender)
    grown = max(huge.peak_kib) - min(small.peak_kib)
    table.rows.append(["memory", "peak RSS, 1 KB / 2 GB script",
                       f"{max(small.peak_kib) / 1024:.1f} / {max(huge.peak_kib) / 1024:.1f} MiB", ""])
    table.target("memory: peak RSS on 2 GB minus on 1 KB < 4 MiB", grown / 1024, grown < 4096, "{:.2f} MiB")
    # The 2 GB run left a 2 GB working copy, most of it not yet on disk: it must not be written
    # back while the window is timed.
    os.remove(os.path.join(work, "specialneupravenysoubor13579.txt"))
    os.sync()

    if args.window:
        script = path("spiral1.txt")
        argv = [part.replace("{script}", script) for part in shlex.split(args.window)]
        window = Contender("zelva (window, Xvfb)", argv, cwd=work)
        render_again = Contender("zelva-render --output", spiral_render[1].argv, cwd=work)
        print("measuring the window ...", file=sys.stderr)
        interleave([window, render_again], args.rounds)
        table.add("window, spiral w1", window)
        table.add("window, spiral w1", render_again)
        ratio = window.median / render_again.median
        table.target("window: zelva <= 1.1x zelva-render --output", ratio, ratio <= 1.1, "{:.2f}x")

    bare_window = os.path.join(build, "bench", "bare-window")
    if args.window and os.path.exists(bare_window):
        measure_start_up(table, args.window, bare_window, path("one-line.txt"), work,
                         max(30, args.rounds))

    watch_latency = os.path.join(build, "bench", "watch-latency")
    if args.window and os.path.exists(watch_latency):
        measure_watch(table, watch_latency, path("watch"), max(21, 3 * args.rounds))

    table.print()
    print(f"\nMedians of {args.rounds} interleaved rounds after one untimed round; every command ran on"
          f" processor {CPU}.")
    return 0 if all(v[2] == "met" for v in table.verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
