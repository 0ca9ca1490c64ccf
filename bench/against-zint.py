#!/usr/bin/python3
"""Each pace and memory goal for big documents, measured against zint in one run.

    bench/against-zint.py [QUENNET_BINARY]          # build/release/out/bin/quennet
    RUNS=5 bench/against-zint.py                    # runs per measure (default 3)
    BIG=1 bench/against-zint.py                     # also 100,000 barcodes

Every comparison runs each side RUNS times, alternating which goes first,
each run a process of its own (started by bench/measure-child.c, so that each
figure is that process's own), and prints the median wall time with the
spread (lowest to highest), the median CPU time (user and system: the
steadier figure on a shared machine) and the median peak resident memory:

  - one JAN text filtered into a document, and `quennet help`, against zint
    making one EAN-13 as an SVG file, with the instructions each process
    runs (counted once each, by `perf stat` where the machine's counters
    work, else by valgrind's callgrind), as for the JAN filter over 1,000
    texts;
  - the JAN filter over 1,000 texts, and over 10,000 on disk and on tmpfs
    (/dev/shm), against zint -b 13 --batch writing the same numbers as SVG
    files there, with the document's size in memory (peak above a run over
    one text) beside the bytes it writes;
  - the Code 128 filter over 10,000 texts of 20 characters against zint -b 20;
  - automatic generation of 5,000 and 50,000 JAN lines into one document
    (their ratio), and of 10,000 against zint making the same barcodes;
  - automatic generation saving one EPS file, and one PDF file, a line on
    tmpfs against zint writing EPS files there;
  - the peak memory of making a document of 10,000 JAN barcodes (the filter)
    against reading it back (export to SVG, information output), and of
    100,000 with BIG=1.

The table ends each goal's row with whether this run met it (the wall-time
ratio, and for one barcode also the instructions, within the goal).

zint is what we measure against; it is a Debian package (scripts/setup.sh does
not install it: only this script needs it), as valgrind is for counting
instructions where `perf stat` has no counters. Run on demand on a release
build:

    cmake --preset release && cmake --build build/release
"""
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from bench_inputs import numbers, write_lines, write_texts_svg

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUENNET = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(ROOT, "build/release/out/bin/quennet"))
RUNS = int(os.environ.get("RUNS", "3"))
BIG = os.environ.get("BIG", "") not in ("", "0")
SHM = "/dev/shm" if os.path.isdir("/dev/shm") else tempfile.gettempdir()


def measure_child():
    """bench/measure-child.c built into a temporary folder: a small program
    that runs each measured process and reports that process's own figures.
    On Linux a process's peak memory survives exec, so a process forked from
    this Python would report at least Python's size."""
    out = os.path.join(tempfile.mkdtemp(prefix="quennet-measure-"), "measure-child")
    source = os.path.join(ROOT, "bench", "measure-child.c")
    for static in (["-static"], []):
        if subprocess.run(["cc", "-O2"] + static + ["-o", out, source],
                          stderr=subprocess.DEVNULL).returncode == 0:
            return out
    sys.exit("cannot build bench/measure-child.c (cc is needed)")


MEASURE = None


def run(argv, cwd=None):
    """Wall seconds, peak resident KiB and CPU seconds of one process (its
    own, measured by measure-child); its output discarded."""
    child = subprocess.run([MEASURE] + argv, cwd=cwd, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    err = child.stderr.decode(errors="replace")
    fields = child.stdout.split()
    if child.returncode != 0 or len(fields) != 4 or fields[3] != b"0":
        sys.exit(f"failed ({fields[3].decode() if len(fields) == 4 else child.returncode}):"
                 f" {' '.join(argv)}\n{err}")
    return float(fields[0]), int(fields[1]), float(fields[2])


def perf_counts():
    """Whether `perf stat` counts instructions on this machine (virtual
    machines often give it no counters)."""
    if not shutil.which("perf"):
        return False
    probe = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u", "true"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return probe.returncode == 0 and b"<not supported>" not in probe.stderr \
        and b"<not counted>" not in probe.stderr


COUNTER = None  # "perf", "callgrind" or "" (neither: instructions are not counted)


def instructions(prepare, argv):
    """The instructions (user space) one process runs, children included; None
    when nothing here can count them."""
    prepare()
    if COUNTER == "perf":
        child = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u"] + argv,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        for line in child.stderr.decode(errors="replace").splitlines():
            fields = line.split(",")
            if len(fields) > 2 and fields[2].startswith("instructions") and fields[0].isdigit():
                return int(fields[0])
    elif COUNTER == "callgrind":
        child = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                                "--trace-children=yes"] + argv,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        counted = [int(m.replace(",", "")) for m in
                   re.findall(r"Collected : ([0-9,]+)", child.stderr.decode(errors="replace"))]
        if child.returncode == 0 and counted:
            return sum(counted)
    else:
        return None
    sys.exit(f"cannot count the instructions of: {' '.join(argv)}\n"
             f"{child.stderr.decode(errors='replace')[-2000:]}")


class Series:
    """Times and peaks of one side of a comparison."""

    def __init__(self):
        self.seconds, self.kib, self.cpu = [], [], []

    def add(self, measured):
        self.seconds.append(measured[0])
        self.kib.append(measured[1])
        self.cpu.append(measured[2])

    @property
    def median(self):
        return statistics.median(self.seconds)

    @property
    def cpu_median(self):
        return statistics.median(self.cpu)

    @property
    def peak_mib(self):
        return statistics.median(self.kib) / 1024

    def spread(self):
        return f"{min(self.seconds):.3f}-{max(self.seconds):.3f}"


def alternate(*sides):
    """Runs each (prepare, argv) side RUNS times, the first to go changing."""
    series = [Series() for _ in sides]
    for r in range(RUNS):
        order = list(range(len(sides)))
        if r % 2:
            order.reverse()
        for i in order:
            prepare, argv = sides[i]
            prepare()
            series[i].add(run(argv))
    return series


def fresh_dir(path):
    def prepare():
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
    return prepare


def removed(path):
    def prepare():
        if os.path.exists(path):
            os.remove(path)
    return prepare


def code128_texts(n, seed):
    rng = random.Random(seed)
    alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz"
    return ["".join(rng.choice(alphabet) for _ in range(20)) for _ in range(n)]


def write_info(path, texts):
    """The lines information output writes for plain JAN barcodes."""
    with open(path, "wb") as f:
        for text in texts:
            f.write(b"JAN\t0.0000\t0.0000\t0.0000\t100.0000\t22.8600\tOFF\t0.0000\tON\tON\tON"
                    b"\t\t\t\t\x89E\tOFF\tOFF\t" + text.encode() + b"\t\r")


ROWS = []


def millions(count):
    return "" if count is None else f"{count / 1e6:.2f}"


def row(goal, what, n, series, base=None, note="", limit=None, instr=None, base_instr=None,
        instr_limit=None, met=None):
    """One line of the table; base: zint's series, for the ratio; limit: the
    goal's largest ratio to zint; instr, base_instr: the instructions of one
    run of each side; instr_limit: the goal's largest count; met: whether a
    goal measured otherwise (memory) was met."""
    ratio = f"{series.median / base.median:.2f}" if base else ""
    cpu_ratio = f"{series.cpu_median / base.cpu_median:.2f}" if base else ""
    instr_ratio = f"{instr / base_instr:.1f}" if instr and base_instr else ""
    if met is None and limit is not None and base:
        met = series.median / base.median <= limit
        if instr_limit is not None and instr is not None:
            met = met and instr <= instr_limit
    verdict = "" if met is None else ("met" if met else "not met")
    ROWS.append((goal, what, f"{n:,}", f"{series.median:.3f}", series.spread(),
                 f"{series.cpu_median:.3f}", f"{series.median / n * 1e6:.1f}", ratio, cpu_ratio,
                 millions(instr), instr_ratio, f"{series.peak_mib:.1f}", verdict, note))
    print(f"  {what:<36} {n:>8,} {series.median:9.3f} s ({series.spread()}, CPU"
          f" {series.cpu_median:.3f} s) {series.median / n * 1e6:9.1f} us/code"
          f"  peak {series.peak_mib:8.1f} MiB"
          + (f"  x{ratio} zint (CPU x{cpu_ratio})" if ratio else "")
          + (f"  {millions(instr)} M instructions" if instr is not None else "")
          + (f"  {verdict}" if verdict else "")
          + (f"  {note}" if note else ""), flush=True)


def zint(kind, lines, out_dir, extension):
    return [("zint"), "-b", str(kind), "--batch", "--filetype=" + extension, "-i", lines,
            "-o", os.path.join(out_dir, "~~~~~~." + extension)]


def zint_one(text, path):
    return ["zint", "-b", "13", "-d", text, "-o", path]


def main():
    global MEASURE
    if not shutil.which("zint"):
        sys.exit("zint is not installed (apt-get install zint)")
    if not os.access(QUENNET, os.X_OK):
        sys.exit(f"{QUENNET}: no such program (build the release preset first)")
    MEASURE = measure_child()
    global COUNTER
    COUNTER = "perf" if perf_counts() else "callgrind" if shutil.which("valgrind") else ""
    work = tempfile.mkdtemp(prefix="quennet-against-zint-")
    shm = tempfile.mkdtemp(prefix="quennet-against-zint-", dir=SHM)
    prefs = os.path.join(work, "prefs")
    q = [QUENNET, "--prefs", prefs]
    try:
        print(f"{QUENNET}, {RUNS} runs each, load {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs,"
              f" instructions counted by {COUNTER or 'nothing (neither perf counters nor valgrind)'}",
              flush=True)

        # What every call costs: one barcode, and a command that loads nothing.
        print("One barcode", flush=True)
        texts = numbers(10000, 10000)
        write_texts_svg(os.path.join(work, "one.svg"), texts[:1])
        one_out = os.path.join(work, "one-out.svg")
        one_side = (removed(one_out), q + ["filter", os.path.join(work, "one.svg"),
                                           "Quennet_JAN_CS3", "-o", one_out])
        help_side = (lambda: None, [QUENNET, "help"])
        z_one_side = (removed(os.path.join(work, "z-one.svg")),
                      zint_one(texts[0], os.path.join(work, "z-one.svg")))
        one, help_, z_one = alternate(one_side, help_side, z_one_side)
        one_i, help_i, z_one_i = (instructions(*side) for side in (one_side, help_side, z_one_side))
        row("3 x zint, 15 M instructions", "JAN filter, one text", 1, one, z_one, limit=3,
            instr=one_i, base_instr=z_one_i, instr_limit=15e6)
        row("1.5 x zint", "quennet help", 1, help_, z_one, limit=1.5, instr=help_i,
            base_instr=z_one_i)
        row("", "zint -b 13 -d, one SVG file", 1, z_one, instr=z_one_i)

        # The JAN filter, and the document in memory beside what it writes.
        print("JAN filter", flush=True)
        for n, where, goal, limit in ((1000, work, "1.2 x zint", 1.2),
                                      (10000, work, "0.8 x zint, on disk", 0.8),
                                      (10000, shm, "0.8 x zint, on tmpfs", 0.8)):
            sub = texts[:n]
            doc = os.path.join(where, f"jan{n}.svg")
            write_texts_svg(doc, sub)
            write_lines(os.path.join(where, f"jan{n}.txt"), sub)
            out = os.path.join(where, f"jan{n}-out.svg")
            jan_side = (removed(out), q + ["filter", doc, "Quennet_JAN_CS3", "-o", out])
            z_side = (fresh_dir(os.path.join(where, "z")),
                      zint(13, os.path.join(where, f"jan{n}.txt"), os.path.join(where, "z"), "svg"))
            jan, z = alternate(jan_side, z_side)
            jan_i = z_i = None
            if n == 1000:
                jan_i, z_i = instructions(*jan_side), instructions(*z_side)
            row(goal, "JAN filter" + (" (tmpfs)" if where == shm else ""), n, jan, z, limit=limit,
                instr=jan_i, base_instr=z_i)
            row("", "zint -b 13 --batch, SVG files" + (" (tmpfs)" if where == shm else ""), n, z,
                instr=z_i)
            if n == 10000 and where == work:
                jan_disk, jan_out = jan, out
        n = 10000
        in_memory = (jan_disk.peak_mib - one.peak_mib) * 1024 / n
        on_disk = os.path.getsize(jan_out) / n / 1024
        row("memory within what it writes (stretch)", "JAN filter, peak above one text", n,
            jan_disk, note=f"{in_memory:.1f} KiB a barcode in memory, {on_disk:.1f} KiB written",
            met=in_memory <= on_disk)
        shutil.rmtree(os.path.join(shm, "z"), ignore_errors=True)

        print("Code 128 filter", flush=True)
        texts128 = code128_texts(n, n)
        write_texts_svg(os.path.join(work, "c128.svg"), texts128)
        write_lines(os.path.join(work, "c128.txt"), texts128)
        out128 = os.path.join(work, "c128-out.svg")
        c128, z = alternate(
            (removed(out128),
             q + ["filter", os.path.join(work, "c128.svg"), "Quennet_CODE128_CS3", "-o", out128]),
            (fresh_dir(os.path.join(work, "z")), zint(20, os.path.join(work, "c128.txt"),
                                                      os.path.join(work, "z"), "svg")))
        row("0.9 x zint", "Code 128 filter", n, c128, z, limit=0.9)
        row("", "zint -b 20 --batch, SVG files", n, z)

        print("Automatic generation into one document", flush=True)
        pile = {}
        for lines in (5000, 10000, 50000):
            texts = numbers(lines, lines)
            info = os.path.join(work, f"auto{lines}.tsv")
            write_info(info, texts)
            pile_out = os.path.join(work, f"auto{lines}.svg")
            if lines == 10000:
                write_lines(os.path.join(work, "auto.txt"), texts)
                pile[lines], z = alternate(
                    (removed(pile_out), q + ["auto", info, "-o", pile_out]),
                    (fresh_dir(os.path.join(work, "z")), zint(13, os.path.join(work, "auto.txt"),
                                                              os.path.join(work, "z"), "svg")))
                row("1.0 x zint", "auto, one document", lines, pile[lines], z, limit=1.0)
                row("", "zint -b 13 --batch, SVG files", lines, z)
            else:
                (pile[lines],) = alternate((removed(pile_out), q + ["auto", info, "-o", pile_out]))
                note = (f"{pile[lines].median / pile[5000].median:.2f} times 5,000"
                        f" (CPU {pile[lines].cpu_median / pile[5000].cpu_median:.2f})"
                        if lines != 5000 else "")
                row("50,000: 10.5 x 5,000" if lines == 50000 else "", "auto, one document", lines,
                    pile[lines], note=note,
                    met=(pile[lines].median / pile[5000].median <= 10.5
                         if lines == 50000 else None))

        print("Automatic generation saving a file a line (tmpfs)", flush=True)
        lines = 1000
        texts = numbers(lines, lines + 1)
        info = os.path.join(work, "save.tsv")
        write_info(info, texts)
        write_lines(os.path.join(work, "save.txt"), texts)
        eps, pdf, z = alternate(
            (fresh_dir(os.path.join(shm, "q")),
             q + ["auto", info, "--save", os.path.join(shm, "q"), "--format", "eps"]),
            (fresh_dir(os.path.join(shm, "p")),
             q + ["auto", info, "--save", os.path.join(shm, "p"), "--format", "pdf"]),
            (fresh_dir(os.path.join(shm, "z")), zint(13, os.path.join(work, "save.txt"),
                                                     os.path.join(shm, "z"), "eps")))
        row("1.5 x zint", "auto, saving EPS a line", lines, eps, z, limit=1.5)
        row("2.5 x zint's EPS", "auto, saving PDF a line", lines, pdf, z, limit=2.5)
        row("", "zint -b 13 --batch, EPS files", lines, z)
        for d in ("q", "p", "z"):
            shutil.rmtree(os.path.join(shm, d), ignore_errors=True)

        print("Making a document against reading it back", flush=True)
        for n in (10000, 100000) if BIG else (10000,):
            doc = os.path.join(work, f"read{n}.svg")
            made = os.path.join(work, f"made{n}.svg")
            if n == 10000:
                made_series, made = jan_disk, jan_out
            else:
                write_texts_svg(doc, numbers(n, n))
                (made_series,) = alternate(
                    (removed(made), q + ["filter", doc, "Quennet_JAN_CS3", "-o", made]))
                row("", "JAN filter (making)", n, made_series)
            exported = os.path.join(work, "export.svg")
            (export,) = alternate((removed(exported), q + ["export", made, exported]))
            (info_out,) = alternate((lambda: None, q + ["info", made, os.path.join(work, "info.tsv")]))
            for what, series in (("export to SVG (reading)", export),
                                 ("information output (reading)", info_out)):
                row("peak 1.2 x making", what, n, series,
                    note=f"peak {series.peak_mib / made_series.peak_mib:.2f} times making",
                    met=series.peak_mib <= 1.2 * made_series.peak_mib)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(shm, ignore_errors=True)
        shutil.rmtree(os.path.dirname(MEASURE), ignore_errors=True)

    print()
    print("| goal | what | N | median s | spread s | CPU s | µs a barcode | × zint | × zint, CPU"
          " | M instructions | × zint, instructions | peak MiB | goal met | |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|")
    for r in ROWS:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
