# SPDX-License-Identifier: MIT
"""Builds the extension seq_search._core with the project's own CMake build
(the library's scans need a flag of their own per file), for
pip install --no-build-isolation ."""

import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext


class CMakeExtension(Extension):
    """An extension that CMake builds: no sources of setuptools' own."""

    def __init__(self, name):
        super().__init__(name, sources=[])


class BuildWithCMake(build_ext):
    """Configures the project with only the Python module, builds it and
    copies it where setuptools expects the extension."""

    def build_extension(self, ext):
        source = pathlib.Path(__file__).parent.resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        subprocess.run(
            ["cmake", "-S", str(source), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
             "-DSEQ_SEARCH_PYTHON=ON", "-DSEQ_SEARCH_BUILD_PROGRAM=OFF",
             "-DSEQ_SEARCH_BUILD_TESTS=OFF", "-DSEQ_SEARCH_INSTALL=OFF",
             f"-DPython3_EXECUTABLE={sys.executable}"],
            check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "seq_search_python",
                        "--parallel"], check=True)
        built = next((build / "python" / "seq_search").glob("_core*"))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[CMakeExtension("seq_search._core")], cmdclass={"build_ext": BuildWithCMake})
