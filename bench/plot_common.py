# SPDX-License-Identifier: MIT
"""What bench/plot.py and bench/plot_parallel.py share: the units of the
benchmarks' tables and one figure of panels, one per shape of list, with
the list length on a log scale."""
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (after the backend is chosen)

UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6}


def draw(table, contenders, y_of, ylabel, title, path, log_y=False):
    """Plots {shape: {contender: [(elements, ns), ...]}} to `path`: for each
    contender, y_of(by_contender, elements, ns) against elements."""
    figure, panels = plt.subplots(1, len(table), figsize=(5 * len(table), 4.2), sharey=True)
    for panel, (shape, by_contender) in zip(panels, table.items()):
        for contender in contenders:
            if contender not in by_contender:
                continue  # not a contender for this shape
            points = sorted(by_contender[contender])
            panel.plot([n for n, _ in points], [y_of(by_contender, n, ns) for n, ns in points],
                       marker="o", label=contender)
        panel.set_xscale("log")
        if log_y:
            panel.set_yscale("log")
        panel.set_title(shape.replace("_", " "))
        panel.set_xlabel("elements in the list")
        panel.grid(True, which="both", alpha=0.3)
    panels[0].set_ylabel(ylabel)
    panels[0].legend()
    figure.suptitle(title)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
