// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Throughput and memory of loading a large question package, in Windows-1251 and in UTF-8,
// against the floors of merely finding its lines and of merely reading it into memory. Not
// part of the test run: build with -DHALVESTINE_BENCH=ON and run bench/loader_bench.

#include "core/question_list.h"
#include "core/windows1251.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using halvestine::CQuestionList;
using halvestine::EncodingName;

constexpr int kQuestions = 200'000;

// The same package in the two encodings most packages come in.
struct BenchPackage {
    const char* name;
    std::filesystem::path file;
    std::uintmax_t size = 0;
    double heldMb = 0; // memory held by one loaded list
};
BenchPackage gPackages[] = {{"Windows-1251", {}}, {"UTF-8", {}}};

// Writes a package of about 100 MB in Windows-1251 and the same text in UTF-8: an
// introduction, then questions with answers, comments and sources made of Russian words in
// random order.
void GeneratePackages(const std::filesystem::path& windows1251File,
                      const std::filesystem::path& utf8File) {
    const std::vector<std::string> words = [] {
        const char* utf8[] = {
            "задача",  "команда",  "знаток", "минута",    "решение",  "игрок",    "тур",
            "кубок",   "турнир",   "город",  "история",   "книга",    "писатель", "река",
            "поэт",    "слово",    "время",  "известный", "называют", "который",  "этот",
            "один",    "первый",   "старый", "новый",     "большой",  "Москва",   "Пушкин",
            "однажды", "потому",   "что",    "как",       "где",      "когда",    "это",
            "и",       "в",        "на",     "не",        "с",        "по",       "из",
            "ёлка",    "«цитата»", "—",      "XIX",       "век",      "1812",     "году",
        };
        return std::vector<std::string>(std::begin(utf8), std::end(utf8));
    }();
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    const auto sentence = [&](std::string& out, int count) {
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                out += ' ';
            }
            out += words[pick(random)];
        }
        out += '.';
    };
    const std::string question = "Вопрос ";
    const std::string answer = "Ответ: ";
    const std::string comment = "Комментарий: ";
    const std::string source = "Источник: ";

    std::ofstream out(windows1251File, std::ios::binary);
    std::ofstream utf8Out(utf8File, std::ios::binary);
    const auto write = [&](const std::string& utf8) {
        const std::string bytes = halvestine::EncodeWindows1251(utf8);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        utf8Out.write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    };
    std::string chunk;
    chunk += "Турнир для проверки скорости чтения\r\n\r\n";
    for (int q = 1; q <= kQuestions; ++q) {
        chunk += question + std::to_string(q) + ". ";
        sentence(chunk, 24);
        chunk += "\r\n";
        sentence(chunk, 22);
        chunk += "\r\n";
        chunk += answer;
        sentence(chunk, 4);
        chunk += "\r\n" + comment;
        sentence(chunk, 16);
        chunk += "\r\n" + source;
        sentence(chunk, 6);
        chunk += "\r\n\r\n";
        if (chunk.size() > (std::size_t{1} << 20)) {
            write(chunk);
            chunk.clear();
        }
    }
    write(chunk);
}

// The floor: read the cached file in the loader's block size and find every line end.
std::size_t CountLines(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::abort();
    }
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const auto block = std::make_unique<char[]>(kBlock);
    std::size_t lines = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, block.get(), kBlock)) > 0) {
        const char* p = block.get();
        const char* end = p + got;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    ::close(fd);
    return lines;
}

// A plain line count as a C++ program usually writes it: std::getline over a stream.
std::size_t CountLinesGetline(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        ++lines;
    }
    return lines;
}

void LineCount(benchmark::State& state, const BenchPackage* package) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountLines(package->file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package->size));
}

void LineCountGetline(benchmark::State& state, const BenchPackage* package) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountLinesGetline(package->file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package->size));
}

// The floor of keeping a package in memory: read the file into fresh memory, in huge pages
// as the loader asks for, without looking at a byte of it.
void ReadIntoFreshMemory(benchmark::State& state, const BenchPackage* package) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t rounded = (package->size + 1 + kHugePage - 1) / kHugePage * kHugePage;
    for (auto _ : state) {
        char* buffer = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
        ::madvise(buffer, rounded, MADV_HUGEPAGE);
        const int fd = ::open(package->file.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t filled = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, buffer + filled, std::size_t{1} << 20)) > 0) {
            filled += static_cast<std::size_t>(got);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer[filled / 2]);
        state.PauseTiming();
        std::free(buffer);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package->size));
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void Load(benchmark::State& state, const BenchPackage* package) {
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = MinorFaults();
        auto list = std::make_unique<CQuestionList>();
        if (!list->Load(package->file) || list->GetCount() != kQuestions) {
            state.SkipWithError("the package did not load whole");
            break;
        }
        faults += MinorFaults() - faultsBefore;
        // Freeing the list is not part of loading it.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * package->size));
    // Pages the kernel had to hand out afresh during a load.
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// Showing a question: the loader decodes its text only then.
void ShowQuestion(benchmark::State& state, const BenchPackage* package) {
    CQuestionList list;
    list.Load(package->file);
    for (auto _ : state) {
        if (!list.HasNext()) {
            state.PauseTiming();
            list.Load(package->file);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(list.NextQuestion());
        benchmark::DoNotOptimize(list.CurrentAnswer());
    }
}

// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            seconds[run.run_name.function_name] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // the large buffers are mapped apart
}

// Memory held by one loaded list, and how far the process's peak grew while loading it.
void ReportMemory(BenchPackage& package) {
    const long peakBefore = PeakRssKiB();
    const std::size_t heapBefore = HeapInUse();
    CQuestionList list;
    // The first load of the package, into memory the process has not touched for it.
    const auto start = std::chrono::steady_clock::now();
    list.Load(package.file);
    const std::chrono::duration<double, std::milli> first =
        std::chrono::steady_clock::now() - start;
    const double mb = static_cast<double>(package.size) / 1e6;
    package.heldMb = static_cast<double>(HeapInUse() - heapBefore) / 1e6;
    const double peakGrowth = static_cast<double>(PeakRssKiB() - peakBefore) * 1024 / 1e6;
    std::printf("%s package: %.1f MB, %d questions, read as %s\n", package.name, mb,
                list.GetCount(), std::string(EncodingName(list.GetEncoding())).c_str());
    std::printf("  first load: %.0f ms\n", first.count());
    std::printf("  loaded list holds %.1f MB: %.3fx the file (target within 1.3x)\n",
                package.heldMb, package.heldMb / mb);
    std::printf("  peak resident set grew by %.1f MB while loading: %.2fx the file\n", peakGrowth,
                peakGrowth / mb);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::string pattern =
        (std::filesystem::temp_directory_path() / "halvestine-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dir = pattern;
    gPackages[0].file = dir / "package-1251.txt";
    gPackages[1].file = dir / "package-utf8.txt";
    GeneratePackages(gPackages[0].file, gPackages[1].file);
    for (BenchPackage& package : gPackages) {
        package.size = std::filesystem::file_size(package.file);
        CountLines(package.file); // into the page cache before anything is timed
        ReportMemory(package);
    }
    for (const BenchPackage& package : gPackages) {
        const std::string suffix = std::string("/") + package.name;
        benchmark::RegisterBenchmark(("LineCount" + suffix).c_str(), LineCount, &package)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("LineCountGetline" + suffix).c_str(), LineCountGetline,
                                     &package)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
        benchmark::RegisterBenchmark(("ReadIntoFreshMemory" + suffix).c_str(), ReadIntoFreshMemory,
                                     &package)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("Load" + suffix).c_str(), Load, &package)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(3.0);
        benchmark::RegisterBenchmark(("ShowQuestion" + suffix).c_str(), ShowQuestion, &package)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(1.0);
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto time = [&reporter](const std::string& name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    for (const BenchPackage& package : gPackages) {
        const std::string suffix = std::string("/") + package.name;
        const double load = time("Load" + suffix);
        const double lines = time("LineCount" + suffix);
        if (load <= 0 || lines <= 0) {
            continue;
        }
        const double mb = static_cast<double>(package.size) / 1e6;
        std::printf("%s: Load %.0f MB/s, block line count %.0f MB/s\n", package.name, mb / load,
                    mb / lines);
        std::printf("  Load / block line count: %.2fx (target within 3x)\n", load / lines);
        if (time("ReadIntoFreshMemory" + suffix) > 0) {
            std::printf("  the floor, reading into fresh memory alone / block line count: %.2fx\n",
                        time("ReadIntoFreshMemory" + suffix) / lines);
        }
        if (time("LineCountGetline" + suffix) > 0) {
            std::printf("  Load / getline line count: %.2fx\n",
                        load / time("LineCountGetline" + suffix));
        }
        std::printf("  memory held / file size: %.3fx (target within 1.3x)\n", package.heldMb / mb);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
