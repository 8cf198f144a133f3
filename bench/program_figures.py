#!/usr/bin/env python3
"""Figures that need the real program: start-up time, offscreen frame rate and peak memory.

Runs a built ironhowl (default: build/release/src/ironhowl) several times and prints the medians:
  startup  process start to the first frame of the menu, headless (the first run, which fills the
           caches, is not counted)
  level    peak resident memory of a headless run of the level scene (600 frames)
  fps      offscreen frames per second of the level scene at 1280x720 (Mesa llvmpipe without a display):
           the time of 330 frames less the time of 30, so start-up is not counted; also the CPU time a
           frame takes over all threads, the steadier figure on a busy machine
  fps1     the same with one llvmpipe thread (LP_NUM_THREADS=1), as on a machine with one core to spare
  shadow   the same at every shadow-map size
  scale    the same at resolution scales 0.75 and 0.5 (--resolution-scale)

  bench/program_figures.py [--program PATH] [--runs N] [startup|level|fps|fps1|shadow|scale ...]
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run(program, data_dir, *args, env=None):
    """Runs the program once; returns (wall seconds, CPU seconds of all its threads)."""
    cpu_before = cpu_seconds()
    started = time.perf_counter()
    proc = subprocess.run([program, "--data-dir", data_dir, *args], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, env=env, check=False)
    took = time.perf_counter() - started
    if proc.returncode != 0:
        sys.exit(f"{program} {' '.join(args)} failed: {proc.stderr.decode(errors='replace')[-400:]}")
    return took, cpu_seconds() - cpu_before


def peak_kb(program, data_dir, *args):
    """Peak resident memory of one run, through GNU time (getrusage keeps the maximum of all children)."""
    with tempfile.NamedTemporaryFile("r") as out:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", out.name, program, "--data-dir", data_dir, *args],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return int(out.read().strip().splitlines()[-1])


def offscreen_env(threads=None):
    env = dict(os.environ)
    if threads:
        env["LP_NUM_THREADS"] = str(threads)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    return env


def fps(program, data_dir, runs, extra=(), threads=None):
    env = offscreen_env(threads)
    base = ["--offscreen", "--scene", "MainScene", "--dt", "0.0166667", *extra]
    run(program, data_dir, *base, "--frames", "30", env=env)  # fills the caches
    rates, cpu = [], []
    for _ in range(runs):
        short, short_cpu = run(program, data_dir, *base, "--frames", "30", env=env)
        long, long_cpu = run(program, data_dir, *base, "--frames", "330", env=env)
        rates.append(300 / max(long - short, 1e-6))
        cpu.append((long_cpu - short_cpu) / 300 * 1000)
    return statistics.median(rates), statistics.median(cpu)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(ROOT, "build/release/src/ironhowl"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("figures", nargs="*", default=["startup", "level", "fps"])
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="ih-figures-") as data_dir:
        for figure in args.figures:
            if figure == "startup":
                run(args.program, data_dir, "--headless", "--frames", "1")
                times = [run(args.program, data_dir, "--headless", "--frames", "1")[0] for _ in range(args.runs)]
                print(f"start to first menu frame, headless: {statistics.median(times) * 1000:.1f} ms "
                      f"(median of {args.runs})")
            elif figure == "level":
                peaks = [peak_kb(args.program, data_dir, "--headless", "--scene", "MainScene", "--frames", "600")
                         for _ in range(3)]
                print(f"peak resident memory, headless level: {max(peaks) / 1024:.1f} MB")
            elif figure == "fps":
                rate, cpu = fps(args.program, data_dir, args.runs)
                print(f"offscreen MainScene at 1280x720: {rate:.0f} fps, {cpu:.1f} ms CPU a frame (all threads)")
            elif figure == "fps1":
                rate, cpu = fps(args.program, data_dir, max(3, args.runs // 3), threads=1)
                print(f"offscreen MainScene at 1280x720, one llvmpipe thread: {rate:.1f} fps, {cpu:.1f} ms CPU a frame")
            elif figure == "scale":
                for scale in ("0.75", "0.5"):
                    for threads in (None, 1):
                        rate, cpu = fps(args.program, data_dir, max(3, args.runs // 3), ("--resolution-scale", scale),
                                        threads)
                        print(f"offscreen MainScene at 1280x720, resolution scale {scale}, "
                              f"{'one llvmpipe thread' if threads else 'all threads'}: {rate:.1f} fps, {cpu:.1f} ms CPU a frame")
            elif figure == "shadow":
                for size in (512, 1024, 2048):
                    rate, cpu = fps(args.program, data_dir, max(3, args.runs // 3), ("--shadow-size", str(size)))
                    print(f"offscreen MainScene at 1280x720, shadow map {size}: {rate:.0f} fps, "
                          f"{cpu:.1f} ms CPU a frame")
            else:
                sys.exit(f"unknown figure '{figure}'")


if __name__ == "__main__":
    main()
