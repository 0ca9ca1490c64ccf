#!/usr/bin/python3
"""Each pace and memory goal for big documents, measured against zint in one run.

    bench/against-zint.py [QUENNET_BINARY]          # build/release/out/bin/quennet
    RUNS=5 bench/against-zint.py                    # runs per measure (default 3)
    BIG=1 bench/against-zint.py                     # also 100,000 barcodes

Every comparison runs both sides RUNS times, alternating which goes first,
each run a process of its own, and prints the median wall time with the
spread (lowest to highest), the median CPU time (user and system: the
steadier figure on a shared machine) and the median peak resident memory:

  - the JAN filter over 10,000 texts against zint -b 13 --batch writing the
    same numbers as SVG files, with the document's size in memory (peak above
    a run over one text) beside the bytes it writes;
  - the Code 128 filter over 10,000 texts of 20 characters against zint -b 20;
  - automatic generation of 5,000 and 50,000 JAN lines into one document
    (their ratio), and of 10,000 against zint making the same barcodes;
  - automatic generation saving one EPS file a line on tmpfs (/dev/shm)
    against zint writing EPS files there, in microseconds a file;
  - the peak memory of making a document of 10,000 JAN barcodes (the filter)
    against reading it back (export to SVG, information output), and of
    100,000 with BIG=1.

zint is what we measure against; it is a Debian package (scripts/setup.sh does
not install it: only this script needs it). Run on demand on a release build:

    cmake --preset release && cmake --build build/release
"""
import math
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from bench_inputs import numbers, write_lines, write_texts_svg

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUENNET = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(ROOT, "build/release/out/bin/quennet"))
RUNS = int(os.environ.get("RUNS", "3"))
BIG = os.environ.get("BIG", "") not in ("", "0")
SHM = "/dev/shm" if os.path.isdir("/dev/shm") else tempfile.gettempdir()


def run(argv, cwd=None):
    """Wall seconds, peak resident KiB and CPU seconds of one process; its
    output discarded."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    err = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"failed ({child.returncode}): {' '.join(argv)}\n{err}")
    return seconds, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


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


def row(goal, what, n, series, base=None, note=""):
    """One line of the table; base: zint's series, for the ratio."""
    ratio = f"{series.median / base.median:.2f}" if base else ""
    cpu_ratio = f"{series.cpu_median / base.cpu_median:.2f}" if base else ""
    ROWS.append((goal, what, f"{n:,}", f"{series.median:.3f}", series.spread(),
                 f"{series.cpu_median:.3f}", f"{series.median / n * 1e6:.1f}", ratio, cpu_ratio,
                 f"{series.peak_mib:.1f}", note))
    print(f"  {what:<36} {n:>8,} {series.median:9.3f} s ({series.spread()}, CPU"
          f" {series.cpu_median:.3f} s) {series.median / n * 1e6:9.1f} us/code"
          f"  peak {series.peak_mib:8.1f} MiB"
          + (f"  x{ratio} zint (CPU x{cpu_ratio})" if ratio else "")
          + (f"  {note}" if note else ""), flush=True)


def zint(kind, lines, out_dir, extension):
    return [("zint"), "-b", str(kind), "--batch", "--filetype=" + extension, "-i", lines,
            "-o", os.path.join(out_dir, "~~~~~~." + extension)]


def main():
    if not shutil.which("zint"):
        sys.exit("zint is not installed (apt-get install zint)")
    if not os.access(QUENNET, os.X_OK):
        sys.exit(f"{QUENNET}: no such program (build the release preset first)")
    work = tempfile.mkdtemp(prefix="quennet-against-zint-")
    shm = tempfile.mkdtemp(prefix="quennet-against-zint-", dir=SHM)
    prefs = os.path.join(work, "prefs")
    q = [QUENNET, "--prefs", prefs]
    try:
        print(f"{QUENNET}, {RUNS} runs each, load {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs",
              flush=True)

        # The JAN filter, and the document in memory beside what it writes.
        print("JAN filter", flush=True)
        n = 10000
        texts = numbers(n, n)
        write_texts_svg(os.path.join(work, "jan.svg"), texts)
        write_texts_svg(os.path.join(work, "one.svg"), texts[:1])
        write_lines(os.path.join(work, "jan.txt"), texts)
        out = os.path.join(work, "jan-out.svg")
        jan, z = alternate(
            (removed(out), q + ["filter", os.path.join(work, "jan.svg"), "Quennet_JAN_CS3", "-o", out]),
            (fresh_dir(os.path.join(work, "z")), zint(13, os.path.join(work, "jan.txt"),
                                                      os.path.join(work, "z"), "svg")))
        (one,) = alternate((removed(os.path.join(work, "one-out.svg")),
                            q + ["filter", os.path.join(work, "one.svg"), "Quennet_JAN_CS3", "-o",
                                 os.path.join(work, "one-out.svg")]))
        in_memory = (jan.peak_mib - one.peak_mib) * 1024 / n
        on_disk = os.path.getsize(out) / n / 1024
        row("0.5 x zint; memory within what it writes", "JAN filter", n, jan, z,
            f"{in_memory:.1f} KiB a barcode in memory, {on_disk:.1f} KiB written")
        row("", "zint -b 13 --batch, SVG files", n, z)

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
        row("0.9 x zint", "Code 128 filter", n, c128, z)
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
                row("1.0 x zint", "auto, one document", lines, pile[lines], z)
                row("", "zint -b 13 --batch, SVG files", lines, z)
            else:
                (pile[lines],) = alternate((removed(pile_out), q + ["auto", info, "-o", pile_out]))
                note = (f"{pile[lines].median / pile[5000].median:.2f} times 5,000"
                        f" (CPU {pile[lines].cpu_median / pile[5000].cpu_median:.2f})"
                        if lines != 5000 else "")
                row("50,000: 10.5 x 5,000" if lines == 50000 else "", "auto, one document", lines,
                    pile[lines], note=note)

        print("Automatic generation saving a file a line (tmpfs)", flush=True)
        lines = 5000
        texts = numbers(lines, lines + 1)
        info = os.path.join(work, "save.tsv")
        write_info(info, texts)
        write_lines(os.path.join(work, "save.txt"), texts)
        saved, z = alternate(
            (fresh_dir(os.path.join(shm, "q")),
             q + ["auto", info, "--save", os.path.join(shm, "q"), "--format", "eps"]),
            (fresh_dir(os.path.join(shm, "z")), zint(13, os.path.join(work, "save.txt"),
                                                     os.path.join(shm, "z"), "eps")))
        row("2 x zint", "auto, saving EPS a line", lines, saved, z)
        row("", "zint -b 13 --batch, EPS files", lines, z)
        shutil.rmtree(os.path.join(shm, "q"), ignore_errors=True)
        shutil.rmtree(os.path.join(shm, "z"), ignore_errors=True)

        print("Making a document against reading it back", flush=True)
        for n in (10000, 100000) if BIG else (10000,):
            doc = os.path.join(work, f"read{n}.svg")
            made = os.path.join(work, f"made{n}.svg")
            if n == 10000:
                doc, made_series = os.path.join(work, "jan.svg"), jan
                made = out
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
                    note=f"peak {series.peak_mib / made_series.peak_mib:.2f} times making")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(shm, ignore_errors=True)

    print()
    print("| goal | what | N | median s | spread s | CPU s | µs a barcode | × zint | × zint, CPU"
          " | peak MiB | |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---|")
    for r in ROWS:
        print("| " + " | ".join(r) + " |")


if __name__ == "__main__":
    main()
