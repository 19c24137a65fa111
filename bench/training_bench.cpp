// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The score of a large synchronous tournament entered from answer cards: 500 teams × 1,000
// questions in ten tours, about half of the cells taken. Counted from scratch (the results
// window opening), one mark changed with the totals and places brought up to date (≤ 10 ms;
// also through the live training with the status bar's score),
// the CSV export (≤ 200 ms) and the rating site's lines; and the proposals on a reveal for
// 500 typed answers, confirmed team by team.

#include "training/answer_check.h"
#include "training/export.h"
#include "training/results.h"
#include "training/training_session.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using halvestine::Mark;
using halvestine::TrainingRecord;
using halvestine::TrainingResults;

constexpr int kTeams = 500;
constexpr int kQuestions = 1000;

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The same pseudo-random marks on every run: strong teams take more.
TrainingRecord MakeRecord() {
    TrainingRecord record;
    record.questionCount = kQuestions;
    record.removed.assign(At(kQuestions), false);
    record.removed[17] = record.removed[503] = true;
    std::uint32_t seed = 12345;
    for (int t = 0; t < kTeams; ++t) {
        record.teams.push_back({t + 1, "Команда «Сборная " + std::to_string(t + 1) + "»"});
        std::vector<Mark> marks(At(kQuestions));
        for (Mark& mark : marks) {
            seed = seed * 1664525U + 1013904223U;
            const std::uint32_t roll = (seed >> 16) % 1000;
            mark = roll < 300U + static_cast<std::uint32_t>(t) ? Mark::Taken
                   : roll < 990U                               ? Mark::NotTaken
                                                               : Mark::Disputed;
        }
        record.marks.push_back(std::move(marks));
        record.answers.emplace_back(At(kQuestions));
    }
    return record;
}

std::vector<int> MakeTours() {
    std::vector<int> tours(At(kQuestions));
    for (int q = 0; q < kQuestions; ++q) {
        tours[At(q)] = q / 100;
    }
    return tours;
}

void BM_ResultsCountedFromScratch(benchmark::State& state) {
    const TrainingRecord record = MakeRecord();
    const std::vector<int> tours = MakeTours();
    for (auto _ : state) {
        TrainingResults results(record, tours);
        benchmark::DoNotOptimize(results.PlaceText(0));
    }
}
BENCHMARK(BM_ResultsCountedFromScratch)->Unit(benchmark::kMillisecond);

// A mark flipped in the middle of the table, then everything a window shows of the totals:
// every team's place and the order by total.
void BM_OneMarkUpdatesTotalsAndPlaces(benchmark::State& state) {
    TrainingRecord record = MakeRecord();
    TrainingResults results(record, MakeTours());
    int step = 0;
    for (auto _ : state) {
        const int team = (step * 37) % kTeams;
        const int question = (step * 101) % kQuestions;
        ++step;
        Mark& cell = record.marks[At(team)][At(question)];
        const Mark before = cell;
        cell = before == Mark::Taken ? Mark::NotTaken : Mark::Taken;
        results.MarkChanged(record, team, question, before, cell);
        for (int t = 0; t < kTeams; ++t) {
            benchmark::DoNotOptimize(results.PlaceOf(t));
        }
        benchmark::DoNotOptimize(results.Standings());
    }
}
BENCHMARK(BM_OneMarkUpdatesTotalsAndPlaces)->Unit(benchmark::kMicrosecond);

// The same through the live training, as a window sees it: the mark set, the listener told,
// and the status bar's score text made again.
void BM_SessionMarkWithScoreText(benchmark::State& state) {
    halvestine::TrainingSession session(MakeRecord(), MakeTours());
    std::size_t shown = 0;
    session.AddListener([&session, &shown](const halvestine::TrainingChange&) {
        shown += session.ScoreText().size();
    });
    session.SetPosition(kQuestions - 1, true);
    int step = 0;
    for (auto _ : state) {
        const int team = (step * 37) % kTeams;
        const int question = (step * 101) % kQuestions;
        ++step;
        session.CycleMark(team, question);
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_SessionMarkWithScoreText)->Unit(benchmark::kMicrosecond);

void BM_ResultsCsv(benchmark::State& state) {
    const TrainingRecord record = MakeRecord();
    const TrainingResults results(record, MakeTours());
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string csv = halvestine::ResultsCsv(record, results);
        size = csv.size();
        benchmark::DoNotOptimize(csv.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ResultsCsv)->Unit(benchmark::kMillisecond);

void BM_RatingSiteText(benchmark::State& state) {
    const TrainingRecord record = MakeRecord();
    for (auto _ : state) {
        const std::string text = halvestine::RatingSiteText(record);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RatingSiteText)->Unit(benchmark::kMillisecond);

// 500 teams' answers compared on a reveal, each on its own (as when all differ).
void BM_ProposalsForEveryTeam(benchmark::State& state) {
    const halvestine::AnswerKey key = halvestine::AnswerKeyOfText(
        "Ответ: [Ярослав] Гашек.\r\nЗачет: Гашек Ярослав; автор «Швейка». Незачет: Чапек.");
    std::vector<std::string> typed;
    for (int t = 0; t < kTeams; ++t) {
        typed.push_back(t % 3 == 0 ? "Ярослав Гашек" : "Гашик " + std::to_string(t));
    }
    for (auto _ : state) {
        for (const std::string& answer : typed) {
            benchmark::DoNotOptimize(halvestine::ProposeMark(key, answer));
        }
    }
}
BENCHMARK(BM_ProposalsForEveryTeam)->Unit(benchmark::kMillisecond);

// A reveal with 500 typed answers, a third of them alike: the proposals, then the reader
// confirming team after team (each decision going to the teams that wrote alike).
void BM_RevealConfirmedTeamByTeam(benchmark::State& state) {
    const halvestine::AnswerKey key =
        halvestine::AnswerKeyOfText("Ответ: [Ярослав] Гашек.\r\nНезачет: Чапек.");
    TrainingRecord record = MakeRecord();
    for (int t = 0; t < kTeams; ++t) {
        record.answers[At(t)][0] = t % 3 == 0 ? "Ярослав Гашек" : "Гашик " + std::to_string(t);
    }
    halvestine::TrainingSession session(std::move(record), MakeTours());
    for (auto _ : state) {
        const auto proposals = session.Proposals(0, key);
        for (int t = 0; t < kTeams; ++t) {
            session.Decide(t, 0, halvestine::TrainingSession::MarkOf(*proposals[At(t)]));
        }
        session.SetMark(0, 0, Mark::None); // the next round has something to change
    }
}
BENCHMARK(BM_RevealConfirmedTeamByTeam)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
