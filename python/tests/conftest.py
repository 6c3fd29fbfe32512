# SPDX-License-Identifier: MIT
"""Hypothesis settings for every test: no example database in the source
tree, no deadline on a shared machine, the same examples on every run."""

from hypothesis import settings

settings.register_profile("seq_search", database=None, deadline=None, derandomize=True)
settings.load_profile("seq_search")
