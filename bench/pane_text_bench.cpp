// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How long a pane takes to show a text of megabytes on one line, to lay it out again at
// another width and to scroll to its end: the line cut into display blocks, against the same
// line set whole into a plain text pane (kept short there: whole, it takes seconds). Run with
// -DHALVESTINE_BENCH=ON: build/bench/pane_text_bench (the offscreen platform unless
// QT_QPA_PLATFORM says otherwise).

#include "ui/main_window/pane_text.h"
#include "ui/main_window/pane_view.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace halvestine;

// Words of Russian text without a line break, `length` characters; with `blanks` false one
// unbroken word, the hardest case for the layout.
QString OneLine(qsizetype length, bool blanks) {
    const QString word = blanks ? QStringLiteral("вопрос ") : QStringLiteral("вопросы");
    QString line;
    line.reserve(length + word.size());
    while (line.size() < length) {
        line += word;
    }
    return line;
}

// Shows, lays out at a new width and scrolls to the end, each step painted.
template <typename Show> void ShowInAPane(benchmark::State& state, Show show) {
    const QString line = OneLine(state.range(0), state.range(1) != 0);
    for (auto _ : state) {
        CPaneView pane;
        pane.resize(800, 600);
        pane.show();
        QApplication::processEvents();
        show(pane, line);
        QApplication::processEvents();
        pane.resize(500, 600);
        QApplication::processEvents();
        pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    state.counters["chars"] = static_cast<double>(line.size());
}

void BM_LineCutIntoBlocks(benchmark::State& state) {
    ShowInAPane(state, [](CPaneView& pane, const QString& line) { SetPaneText(pane, line); });
}
BENCHMARK(BM_LineCutIntoBlocks)
    ->ArgsProduct({{1 << 20, 10 << 20}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

void BM_LineSetWhole(benchmark::State& state) {
    ShowInAPane(state, [](CPaneView& pane, const QString& line) { pane.setPlainText(line); });
}
BENCHMARK(BM_LineSetWhole)
    ->ArgsProduct({{64 << 10, 256 << 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
