# SPDX-License-Identifier: MIT
"""The type stubs, as mypy reads them for a program that uses the
package: every function's call and answer, and the calls they refuse."""

import os
import subprocess
import sys
import textwrap

import pytest

import seq_search

pytest.importorskip("mypy")

GOOD_USE = """
    import numpy as np
    import numpy.typing as npt
    from dask.array.core import Array
    import seq_search
    import seq_search.dask

    data = np.arange(12)
    first: int = seq_search.find(data, 3)
    last: int = seq_search.find_last(b"abca", 97, threads=2)
    many: int = seq_search.count([1, 2, 1], 1)
    there: bool = seq_search.contains(data, np.int64(4))
    below: int = seq_search.find_if(data, "<", 2.5)
    inside: int = seq_search.find_in_range(data, 2, 5)
    either: int = seq_search.find_first_of(data, [7, 9.5])
    rows = seq_search.find(data.reshape(3, 4), 5, axis=1)
    along: npt.NDArray[np.intp] | np.intp = rows
    where: npt.NDArray[np.bool_] | np.bool_ = seq_search.contains(data, 1, axis=0)
    version: str = seq_search.__version__ + seq_search.version() + seq_search.instruction_set()

    def on_a_cluster(x: Array) -> int:
        first: int = seq_search.dask.find(x, 0, in_flight=4)
        above: int = seq_search.dask.find_if(x, ">", 2.5, threads=2)
        either: int = seq_search.dask.find_first_of(x, [1, 2])
        there: bool = seq_search.dask.contains(x, 1)
        return first + above + either + seq_search.dask.count(x, 0) + int(there)
"""

BAD_USE = [
    "name: str = seq_search.find(np.arange(3), 1)",
    "seq_search.find_if(np.arange(3), '=<', 1)",
    "seq_search.find(np.arange(3), '1')",
    "seq_search.find(np.arange(3), 1, threads=2.5)",
    "seq_search.find_first_of(np.arange(3), 1)",
    "index: int = seq_search.find(np.arange(3), 1, axis=0)",
    "import seq_search.dask; seq_search.dask.find_if(np.arange(3), '=<', 1)",
]


def mypy(tmp_path, program):
    """mypy --strict's exit status and report on the program."""
    path = tmp_path / "program.py"
    path.write_text(textwrap.dedent(program))
    environment = dict(os.environ, MYPY_CACHE_DIR=str(tmp_path / "cache"))
    checked = subprocess.run([sys.executable, "-m", "mypy", "--strict", str(path)],
                             capture_output=True, text=True, env=environment, check=False,
                             cwd=os.path.dirname(os.path.dirname(seq_search.__file__)))
    return checked.returncode, checked.stdout + checked.stderr


def test_every_function_is_typed_for_its_callers(tmp_path):
    status, report = mypy(tmp_path, GOOD_USE)
    assert status == 0, report


def test_each_wrong_call_or_answer_is_caught(tmp_path):
    # One program, a wrong line each from line 3 on: each must be reported.
    status, report = mypy(tmp_path, "import numpy as np\nimport seq_search\n" + "\n".join(BAD_USE))
    assert status == 1
    for number, line in enumerate(BAD_USE, start=3):
        assert f"program.py:{number}: error:" in report, (line, report)
