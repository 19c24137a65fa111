// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The trainings file on this machine's disk: one mark committed (≤ 2 ms median) with SQLite's
// synchronous NORMAL (the store's) and FULL, the mark that also takes the checkpoint, the list of
// 1,000 trainings (≤ 100 ms), and a training of 500 teams × 1,000 questions created, loaded and its
// file opened again (the opening check).
//
// The file goes to $HALVESTINE_BENCH_DIR, else to the system's temporary folder; put it on
// the disk the users' data lives on, as the commit time is the disk's.

#include "training/training_store.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using halvestine::Mark;
using halvestine::TrainingRecord;
using halvestine::TrainingStore;

// A folder of its own, removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("HALVESTINE_BENCH_DIR");
        std::string pattern = ((base != nullptr ? std::filesystem::path(base)
                                                : std::filesystem::temp_directory_path()) /
                               "halvestine-store-XXXXXX")
                                  .string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::filesystem::path File() const { return m_path / "trainings.sqlite"; }

private:
    std::filesystem::path m_path;
};

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// The same pseudo-random marks on every run, about half of them taken, a few typed answers.
TrainingRecord MakeTraining(int teams, int questions, std::uint32_t seed) {
    TrainingRecord record;
    record.packageHash = std::string(64, 'a' + static_cast<char>(seed % 6));
    record.packagePath = "/home/u/Пакеты/кубок " + std::to_string(seed) + ".txt";
    record.packageTitle = "Кубок " + std::to_string(seed);
    record.startedAt = 1'700'000'000 + seed;
    record.updatedAt = record.startedAt;
    record.questionCount = questions;
    record.removed.assign(At(questions), false);
    record.removed[At(questions / 2)] = true;
    record.marks.assign(At(teams), std::vector<Mark>(At(questions), Mark::None));
    record.answers.assign(At(teams), std::vector<std::string>(At(questions)));
    for (int t = 0; t < teams; ++t) {
        record.teams.push_back({0, "Команда «Сборная " + std::to_string(t + 1) + "»"});
        for (int q = 0; q < questions; ++q) {
            seed = seed * 1'664'525u + 1'013'904'223u;
            const std::uint32_t roll = (seed >> 16) % 100;
            record.marks[At(t)][At(q)] = roll < 50   ? Mark::Taken
                                         : roll < 95 ? Mark::NotTaken
                                                     : Mark::Disputed;
            if (roll % 10 == 0) {
                record.answers[At(t)][At(q)] = "ответ " + std::to_string(roll);
            }
        }
    }
    return record;
}

// One mark, committed as the program commits it; the median of single marks is reported,
// as the figure asked for is a median.
void BM_MarkCommitted(benchmark::State& state) {
    const bool powerCutSafe = state.range(0) != 0;
    BenchFolder folder;
    TrainingStore store(folder.File());
    store.SetPowerCutSafe(powerCutSafe);
    const TrainingRecord kept = store.Create(MakeTraining(20, 36, 1));
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetMark(kept.teams[At(n % 20)].id, (n / 20) % 36,
                      n % 3 == 0 ? Mark::Taken : Mark::NotTaken);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++n;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["p95_ms"] = times[times.size() * 95 / 100];
    }
    state.SetLabel(powerCutSafe ? "synchronous FULL" : "synchronous NORMAL");
}
BENCHMARK(BM_MarkCommitted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(500);

// The mark that falls due for the checkpoint (every few seconds of play under NORMAL): the
// log synced and copied into the database. Each mark here is one.
void BM_MarkWithCheckpoint(benchmark::State& state) {
    BenchFolder folder;
    TrainingStore store(folder.File());
    std::int64_t now = 1'800'000'000;
    store.SetClock([&now] { return now += 60; });
    const TrainingRecord kept = store.Create(MakeTraining(20, 36, 1));
    int n = 0;
    for (auto _ : state) {
        store.SetMark(kept.teams[At(n % 20)].id, (n / 20) % 36,
                      n % 3 == 0 ? Mark::Taken : Mark::NotTaken);
        ++n;
    }
}
BENCHMARK(BM_MarkWithCheckpoint)->Unit(benchmark::kMillisecond)->Iterations(200);

// «Все тренировки…»: 1,000 trainings of 4 to 8 teams over 36 questions, every cell marked.
void BM_ListThousandTrainings(benchmark::State& state) {
    BenchFolder folder;
    TrainingStore store(folder.File());
    for (int i = 0; i < 1000; ++i) {
        store.Create(MakeTraining(4 + i % 5, 36, static_cast<std::uint32_t>(i)));
    }
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = store.List().size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["trainings"] = static_cast<double>(listed);
}
BENCHMARK(BM_ListThousandTrainings)->Unit(benchmark::kMillisecond);

// A synchronous tournament's results: 500 teams × 1,000 questions.
class LargeTraining : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        if (!m_folder) {
            m_folder = std::make_unique<BenchFolder>();
            TrainingStore store(m_folder->File());
            m_id = store.Create(MakeTraining(500, 1000, 7)).id;
        }
    }
    void TearDown(const benchmark::State&) override {}

protected:
    static inline std::unique_ptr<BenchFolder> m_folder;
    static inline std::int64_t m_id = 0;
};

BENCHMARK_DEFINE_F(LargeTraining, Load)(benchmark::State& state) {
    TrainingStore store(m_folder->File());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Load(m_id));
    }
}
BENCHMARK_REGISTER_F(LargeTraining, Load)->Unit(benchmark::kMillisecond);

// Opening the file checks its pages (PRAGMA quick_check) before anything is written.
BENCHMARK_DEFINE_F(LargeTraining, Open)(benchmark::State& state) {
    for (auto _ : state) {
        TrainingStore store(m_folder->File());
        benchmark::DoNotOptimize(store.State());
    }
}
BENCHMARK_REGISTER_F(LargeTraining, Open)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(LargeTraining, Summary)(benchmark::State& state) {
    TrainingStore store(m_folder->File());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.FindUnfinished(std::string(64, 'b')));
    }
}
BENCHMARK_REGISTER_F(LargeTraining, Summary)->Unit(benchmark::kMillisecond);

// One mark in that training: the commit does not grow with the training.
BENCHMARK_DEFINE_F(LargeTraining, Mark)(benchmark::State& state) {
    TrainingStore store(m_folder->File());
    const std::int64_t team = store.Load(m_id)->teams[250].id;
    int n = 0;
    for (auto _ : state) {
        store.SetMark(team, n % 1000, n % 2 == 0 ? Mark::Taken : Mark::Disputed);
        ++n;
    }
}
BENCHMARK_REGISTER_F(LargeTraining, Mark)->Unit(benchmark::kMillisecond);

void BM_CreateLargeTraining(benchmark::State& state) {
    const TrainingRecord record = MakeTraining(500, 1000, 9);
    for (auto _ : state) {
        state.PauseTiming();
        BenchFolder folder;
        TrainingStore store(folder.File());
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.Create(record).id);
    }
}
BENCHMARK(BM_CreateLargeTraining)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
