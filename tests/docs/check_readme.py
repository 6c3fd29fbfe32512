#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs the README's examples against a built program and a staged install.

- A block after `<!-- file: NAME -->` is written to NAME in the work
  directory; the README's app.cpp must be examples/app.cpp, word for word.
- A `sh` block after `<!-- run -->` is run there and must succeed.
- A `console` block is a session: each `$ ` line is run there with bash,
  and what it writes (standard output and standard error, as one stream)
  must be the lines that follow it, exactly.  A `python3` line is skipped
  where the build has no Python module, or Python no NumPy or Dask.
- Any other `cpp` block is a whole program: compiled with the flags
  pkg-config gives and run, it must exit with status 0.
- The table of installed files names every header the install has under
  include/seq_search/, and no other.
Other blocks (the quick start's make commands, installs) are not run.

usage: check_readme.py README EXAMPLES_DIR STAGE PROGRAM_DIR WORK_DIR
"""

import os
import re
import shutil
import subprocess
import sys

FENCE = re.compile(r"^```(\w*)\s*$")
MARKER = re.compile(r"^<!-- (file: (?P<file>\S+)|(?P<run>run)) -->$")
HEADERS_ROW = re.compile(r"^\| the headers \| `include/seq_search/`: (?P<names>[^|]*) \|", re.M)


def blocks(text):
    """(language, body, marker) for each fenced block, in order."""
    found, marker, lines = [], None, iter(text.splitlines(keepends=True))
    for line in lines:
        if m := MARKER.match(line.rstrip("\n")):
            marker = m
            continue
        if m := FENCE.match(line):
            body = []
            for inner in lines:
                if inner.startswith("```"):
                    break
                body.append(inner)
            found.append((m.group(1), "".join(body), marker))
        if line.strip():
            marker = None
    return found


def run(command, cwd, env):
    """Status and output of a bash command, standard error merged in."""
    done = subprocess.run(["bash", "-c", command], cwd=cwd, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=600, check=False)
    return done.returncode, done.stdout.decode()


def session(body):
    """(command, expected output) for each `$ ` line of a console block."""
    steps = []
    for line in body.splitlines(keepends=True):
        if line.startswith("$ "):
            steps.append([line[2:].rstrip("\n"), ""])
        elif steps:
            steps[-1][1] += line
        else:
            raise ValueError("a console block must start with a command: " + line)
    return steps


def header_list_failure(text, stage):
    """How the README's list of installed headers differs from the staged
    install's include/seq_search/, or None when they agree."""
    row = HEADERS_ROW.search(text)
    if row is None:
        return "no row of installed headers in the table of installed files"
    listed = set(re.findall(r"`([\w.]+\.hp?p?)`", row.group("names")))
    installed = {name for root, _, files in os.walk(stage) for name in files
                 if os.path.basename(root) == "seq_search" and
                 os.path.basename(os.path.dirname(root)) == "include"}
    if listed == installed:
        return None
    return (f"installed headers: the README lists {sorted(listed - installed)} that are not"
            f" installed, and leaves out {sorted(installed - listed)}")


def main(readme, examples, stage, program_dir, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ)
    env["PATH"] = program_dir + os.pathsep + env["PATH"]
    env["CMAKE_PREFIX_PATH"] = stage
    pkgconfig = [os.path.join(root, d) for root, dirs, _ in os.walk(stage) for d in dirs
                 if d == "pkgconfig"]
    env["PKG_CONFIG_PATH"] = os.pathsep.join(pkgconfig)
    # `python3` is the interpreter running this check (the distribution's,
    # with NumPy), and it imports the staged Python package.
    python_bin = os.path.join(work, "python-bin")
    os.makedirs(python_bin)
    os.symlink(sys.executable, os.path.join(python_bin, "python3"))
    env["PATH"] = python_bin + os.pathsep + env["PATH"]
    env["PYTHONPATH"] = os.pathsep.join(
        os.path.join(root, d) for root, dirs, _ in os.walk(stage) for d in dirs
        if d in ("dist-packages", "site-packages"))
    env["PYTHONDONTWRITEBYTECODE"] = "1"
    # The Python sessions need the staged module and what they import.
    python_ready = subprocess.run(
        [sys.executable, "-c", "from seq_search import find; import numpy, dask, distributed"],
        cwd=work, env=env,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False).returncode == 0
    skipped = 0
    failures, checked = [], 0
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(examples, "app.cpp"), encoding="utf-8") as f:
        example_app = f.read()

    headers = header_list_failure(text, stage)
    if headers:
        failures.append(headers)
    checked += 1

    for number, (language, body, marker) in enumerate(blocks(text), 1):
        where = f"block {number} ({language})"
        if marker and marker.group("file"):
            name = marker.group("file")
            if name == "app.cpp" and body != example_app:
                failures.append(f"{where}: app.cpp differs from examples/app.cpp")
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(body)
            checked += 1
        elif marker and marker.group("run") and language == "sh":
            status, output = run(body, work, env)
            if status != 0:
                failures.append(f"{where} failed ({status}):\n{body}{output}")
            checked += 1
        elif language == "console":
            for command, expected in session(body):
                if command.startswith("python3 ") and not python_ready:
                    skipped += 1  # no Python module in this build, or no NumPy or Dask
                    continue
                status, output = run(command, work, env)
                if output != expected:
                    failures.append(f"{where}: $ {command}\nexpected:\n{expected!r}\n"
                                    f"got ({status}):\n{output!r}")
                checked += 1
        elif language == "cpp":
            source = os.path.join(work, f"example_{number}.cpp")
            with open(source, "w", encoding="utf-8") as f:
                f.write(body)
            status, output = run(f"c++ -std=c++20 {source} $(pkg-config --cflags --libs seq_search)"
                                 f" -o {source}.out && {source}.out", work, env)
            if status != 0:
                failures.append(f"{where} did not compile and run ({status}):\n{body}{output}")
            checked += 1

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{checked} README examples checked, {len(failures)} failed"
          + (f", {skipped} Python sessions skipped (no module, NumPy or Dask)" if skipped else ""))
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
