// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How quickly one finds one's way in a large package: the outline of 200,000 questions
// shown, a search through 100 MB to its first hit and to its end, going to a question by
// its number, and the recent list kept and shown. Run with -DHALVESTINE_BENCH=ON:
// build/bench/navigation_bench (the offscreen platform unless QT_QPA_PLATFORM says
// otherwise).

#include "core/question_list.h"
#include "core/question_lookup.h"
#include "core/windows1251.h"
#include "settings/quiz_settings.h"
#include "ui/common/command_router.h"
#include "ui/navigation/outline_dock.h"
#include "ui/navigation/outline_model.h"
#include "ui/navigation/package_search.h"
#include "ui/navigation/recent_menu.h"

#include <QApplication>
#include <QMainWindow>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace halvestine;
using Clock = std::chrono::steady_clock;

// A folder of the benchmark's own, gone at its end.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("halvestine_navigation_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A file of the scratch folder named `prefix` and a number; appended, not added up: GCC 12
// at -O3 takes "text" + std::string for an overlapping copy.
std::filesystem::path ScratchFile(std::string name, const std::string& number) {
    name += number;
    name += ".txt";
    return Folder() / name;
}

// A package of `questions` questions in tours of twelve, each about `bytes` long, in
// Windows-1251; the word «маяк» only in the answer of the last question.
std::filesystem::path WritePackage(int questions, std::size_t bytes) {
    const std::filesystem::path file =
        ScratchFile("p", std::to_string(questions) + '_' + std::to_string(bytes));
    if (std::filesystem::exists(file)) {
        return file;
    }
    std::ofstream out(file, std::ios::binary);
    const std::string filler = EncodeWindows1251(
        "Этот вопрос написан для проверки скорости: в нём нет ничего, кроме слов, которые "
        "повторяются снова и снова, пока текст не станет нужной длины. ");
    for (int i = 0; i < questions; ++i) {
        if (i % 12 == 0) {
            out << EncodeWindows1251("Тур " + std::to_string(i / 12 + 1)) << "\r\n\r\n";
        }
        out << EncodeWindows1251("Вопрос " + std::to_string(i % 12 + 1) + ".") << "\r\n";
        std::size_t written = 0;
        while (written < bytes) {
            out << filler;
            written += filler.size();
        }
        out << "\r\n"
            << EncodeWindows1251(i + 1 == questions ? "Ответ: маяк." : "Ответ: слово.") << "\r\n"
            << EncodeWindows1251("Комментарий: без комментариев.") << "\r\n\r\n";
    }
    return file;
}

// Loaded once for all the benchmarks that read it.
const CQuestionList& Loaded(int questions, std::size_t bytes) {
    static std::map<std::pair<int, std::size_t>, std::unique_ptr<CQuestionList>> lists;
    auto& list = lists[{questions, bytes}];
    if (!list) {
        list = std::make_unique<CQuestionList>();
        list->Load(WritePackage(questions, bytes));
    }
    return *list;
}

// The outline of 200,000 questions, from a package just read to the dock painted with the
// current question selected.
void BM_OutlineShown(benchmark::State& state) {
    const CQuestionList& list = Loaded(static_cast<int>(state.range(0)), 40);
    QMainWindow window;
    window.resize(1200, 800);
    auto* dock = new COutlineDock(list, &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dock->Reset({});
        dock->ShowCurrent(static_cast<int>(state.range(0)) / 2);
        dock->View().repaint();
        QApplication::processEvents();
    }
    state.counters["questions"] = list.GetCount();
}
BENCHMARK(BM_OutlineShown)->Arg(200000)->Unit(benchmark::kMillisecond);

// A search through a 100 MB package, run as the window runs it (slices of 12 ms): the time
// to the first hit for a word found everywhere and for a word only at the very end, and to
// the end of the whole search.
void BM_SearchFirstHit(benchmark::State& state) {
    const CQuestionList& list = Loaded(200000, 360);
    const std::string word = state.range(0) != 0 ? "слов" : "маяк";
    double firstMs = 0;
    double wholeMs = 0;
    for (auto _ : state) {
        CPackageSearch search(list);
        const auto start = Clock::now();
        search.Start(word, 0);
        bool more = true;
        while (more && search.HitCount() == 0) {
            more = search.Step(12);
        }
        firstMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        while (more) {
            more = search.Step(12);
        }
        wholeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        benchmark::DoNotOptimize(search.HitCount());
    }
    state.counters["first_hit_ms"] = firstMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["package_MB"] =
        static_cast<double>(std::filesystem::file_size(WritePackage(200000, 360))) / 1e6;
}
BENCHMARK(BM_SearchFirstHit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// Going to a question by its number among 200,000: the last tour's last question, and a
// number that no question has, which is looked for through them all.
void BM_GoTo(benchmark::State& state) {
    const CQuestionList& list = Loaded(200000, 40);
    const std::string typed = state.range(0) != 0 ? "16667/8" : "99";
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindQuestion(list, typed));
    }
}
BENCHMARK(BM_GoTo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A package opened: put first among ten recent ones and the list written to the settings
// file, then the menu's places written as it opens.
void BM_RecentKept(benchmark::State& state) {
    const std::filesystem::path settingsFile = Folder() / "halvestine.cfg";
    QuizSettings settings;
    for (int i = 0; i < 10; ++i) {
        AddRecentPackage(settings, ScratchFile("r", std::to_string(i)).string());
    }
    QWidget window;
    CommandRouter commands(&window, [] { return std::vector<const CommandTarget*>{}; });
    CRecentMenu menu(
        commands, settings.RecentPackages, [](int) {}, nullptr);
    int next = 0;
    for (auto _ : state) {
        AddRecentPackage(settings, ScratchFile("r", std::to_string(next++ % 12)).string());
        SaveRecentPackages(settings, settingsFile);
        menu.Update();
    }
}
BENCHMARK(BM_RecentKept)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
    return 0;
}
