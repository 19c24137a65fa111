// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How long «Результаты» takes to open for a large synchronous tournament, 500 teams × 1,000
// questions in ten tours (≤ 200 ms: the window made, its table filled and painted once), and
// for a club's evening of 12 teams × 36 questions; and the printable sheets written as PDF
// (left as results_sheet_<teams>x<questions>.pdf in the current folder, to be looked at). Run with
// -DHALVESTINE_BENCH=ON: build/bench/results_window_bench (the offscreen platform unless
// QT_QPA_PLATFORM says otherwise).

#include "core/question_list.h"
#include "training/training_session.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/training/results_sheet.h"
#include "ui/training/results_window.h"
#include "ui/training/training_desk.h"
#include "ui/training/training_questions.h"

#include <QApplication>
#include <QDateTime>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace halvestine;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The same pseudo-random marks on every run: strong teams take more; `tours` of equal size.
TrainingSession MakeSession(int teams, int questions, std::int64_t tours) {
    TrainingRecord record;
    record.packageTitle = "Синхронный турнир «Осенний марафон»";
    record.startedAt = QDateTime::currentSecsSinceEpoch();
    record.questionCount = questions;
    std::uint32_t seed = 12345;
    for (int t = 0; t < teams; ++t) {
        record.teams.push_back({t + 1, "Команда «Сборная " + std::to_string(t + 1) + "»"});
        std::vector<Mark> marks(At(questions));
        for (Mark& mark : marks) {
            seed = seed * 1664525U + 1013904223U;
            const std::uint32_t roll = (seed >> 16) % 1000;
            mark = roll < 300U + static_cast<std::uint32_t>(t % 500) ? Mark::Taken
                   : roll < 990U                                     ? Mark::NotTaken
                                                                     : Mark::Disputed;
        }
        record.marks.push_back(std::move(marks));
    }
    std::vector<int> tourOf(At(questions));
    for (int q = 0; q < questions; ++q) {
        tourOf[At(q)] = static_cast<int>(q * tours / questions);
    }
    return TrainingSession(std::move(record), std::move(tourOf));
}

// What the results window needs of the reader's window, never asked here.
struct Desk {
    QWidget window;
    CQuestionList list;
    SystemFileChooser files;
    SystemMessageBoxes messages;
    SystemTrainingQuestions questions;
    CTrainingDesk desk{window, list, files, messages, questions};
};

void BM_ResultsWindowOpens(benchmark::State& state) {
    const TrainingSession session =
        MakeSession(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 10);
    Desk desk;
    for (auto _ : state) {
        CResultsWindow window(&desk.window, desk.desk);
        window.SetSession(&session);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Table()->model()->rowCount());
    }
    state.counters["cells"] = static_cast<double>(state.range(0) * state.range(1));
}
BENCHMARK(BM_ResultsWindowOpens)->Args({500, 1000})->Args({12, 36})->Unit(benchmark::kMillisecond);

// The same with the training counted from its record first, as when a training of the list
// is opened for its results.
void BM_ResultsWindowOpensCounted(benchmark::State& state) {
    const TrainingSession made = MakeSession(500, 1000, 10);
    std::vector<int> tours(1000);
    for (int q = 0; q < 1000; ++q) {
        tours[At(q)] = q / 100;
    }
    Desk desk;
    for (auto _ : state) {
        const TrainingSession session(made.Record(), tours);
        CResultsWindow window(&desk.window, desk.desk);
        window.SetSession(&session);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Table()->model()->rowCount());
    }
}
BENCHMARK(BM_ResultsWindowOpensCounted)->Unit(benchmark::kMillisecond);

void BM_ResultsSheetPdf(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const int questions = static_cast<int>(state.range(1));
    const TrainingSession session = MakeSession(teams, questions, state.range(2));
    const ResultsSheet sheet = MakeResultsSheet(session);
    const QString file = QStringLiteral("results_sheet_%1x%2.pdf").arg(teams).arg(questions);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteResultsPdf(sheet, file));
    }
}
// An evening of a club (landscape), two teams through six questions without tours (portrait),
// and the large tournament, whose sheet gives the tours' sums only.
BENCHMARK(BM_ResultsSheetPdf)
    ->Args({12, 36, 3})
    ->Args({2, 6, 1})
    ->Args({500, 1000, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
