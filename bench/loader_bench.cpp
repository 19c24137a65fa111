// Throughput and memory of loading a large question package, against the floor of merely
// finding its lines. Not part of the test run: build with -DHALVESTINE_BENCH=ON and run
// bench/loader_bench.

#include "core/question_list.h"
#include "core/windows1251.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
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

constexpr int kQuestions = 200'000;

std::filesystem::path gPackage;
std::uintmax_t gPackageSize = 0;
std::size_t gHeldBytes = 0; // heap held by one loaded list, measured before the timings

// Writes a Windows-1251 package of about 100 MB: an introduction, then questions with
// answers, comments and sources made of Russian words in random order.
void GeneratePackage(const std::filesystem::path& file) {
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
        std::vector<std::string> out;
        for (const char* w : utf8) {
            out.push_back(halvestine::EncodeWindows1251(w));
        }
        return out;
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
    const std::string question = halvestine::EncodeWindows1251("Вопрос ");
    const std::string answer = halvestine::EncodeWindows1251("Ответ: ");
    const std::string comment = halvestine::EncodeWindows1251("Комментарий: ");
    const std::string source = halvestine::EncodeWindows1251("Источник: ");

    std::ofstream out(file, std::ios::binary);
    std::string chunk;
    chunk += halvestine::EncodeWindows1251("Турнир для проверки скорости чтения\r\n\r\n");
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
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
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

void BM_LineCount(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountLines(gPackage));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gPackageSize));
}

void BM_LineCountGetline(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CountLinesGetline(gPackage));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gPackageSize));
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The other floor: the loaded texts must live in memory the process has never touched, and
// the kernel hands out such memory a page at a time. Touches as much fresh memory as a
// loaded list holds.
void BM_TouchFreshMemory(benchmark::State& state) {
    const long page = ::sysconf(_SC_PAGESIZE);
    for (auto _ : state) {
        void* memory =
            ::mmap(nullptr, gHeldBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            break;
        }
        auto* bytes = static_cast<volatile char*>(memory);
        for (std::size_t i = 0; i < gHeldBytes; i += static_cast<std::size_t>(page)) {
            bytes[i] = 1;
        }
        state.PauseTiming();
        ::munmap(memory, gHeldBytes);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gPackageSize));
}

void BM_Load(benchmark::State& state) {
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = MinorFaults();
        auto list = std::make_unique<CQuestionList>();
        if (!list->Load(gPackage) || list->GetCount() != kQuestions) {
            state.SkipWithError("the package did not load whole");
            break;
        }
        faults += MinorFaults() - faultsBefore;
        // Freeing the list is not part of loading it.
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gPackageSize));
    // Pages the kernel had to hand out afresh during a load: the heap of the list before may
    // or may not have been given back, as the allocator decides.
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// The same load with the heap kept by the process: the allocator neither gives freed memory
// back nor maps large blocks apart, so each load reuses the pages of the list before it.
// This is the loader's own work; BM_Load also pays for the fresh pages whenever the
// allocator chose to give the previous list's memory back. Runs last, as the setting
// stays for the rest of the process.
void BM_LoadKeptHeap(benchmark::State& state) {
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    BM_Load(state);
}

BENCHMARK(BM_LineCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LineCountGetline)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TouchFreshMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LoadKeptHeap)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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

// Heap held by one loaded list, and how far the process's peak grew while loading it.
void ReportMemory() {
    const long peakBefore = PeakRssKiB();
    const std::size_t heapBefore = mallinfo2().uordblks;
    {
        CQuestionList list;
        // The first load of the process, into memory it has never touched: what a user's
        // first open of a package costs.
        const auto start = std::chrono::steady_clock::now();
        list.Load(gPackage);
        const std::chrono::duration<double, std::milli> first =
            std::chrono::steady_clock::now() - start;
        const std::size_t heapAfter = mallinfo2().uordblks;
        const long peakAfter = PeakRssKiB();
        const double mb = static_cast<double>(gPackageSize) / 1e6;
        gHeldBytes = heapAfter - heapBefore;
        const double held = static_cast<double>(gHeldBytes) / 1e6;
        std::printf("package: %.1f MB, %d questions\n", mb, list.GetCount());
        std::printf("first load into fresh memory: %.0f ms\n", first.count());
        std::printf("loaded list holds %.1f MB of heap: %.2fx the file (target under 2.5x)\n", held,
                    held / mb);
        std::printf("peak resident set grew by %.1f MB while loading: %.2fx the file\n",
                    static_cast<double>(peakAfter - peakBefore) * 1024 / 1e6,
                    static_cast<double>(peakAfter - peakBefore) * 1024 / 1e6 / mb);
    }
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
    gPackage = dir / "package.txt";
    GeneratePackage(gPackage);
    gPackageSize = std::filesystem::file_size(gPackage);
    CountLines(gPackage); // into the page cache before anything is timed

    ReportMemory();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto time = [&reporter](const char* name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? 0.0 : found->second;
    };
    if (time("BM_Load") > 0 && time("BM_LineCount") > 0 && time("BM_LineCountGetline") > 0) {
        const double mb = static_cast<double>(gPackageSize) / 1e6;
        std::printf("Load: %.0f MB/s; block line count: %.0f MB/s; getline line count: %.0f MB/s\n",
                    mb / time("BM_Load"), mb / time("BM_LineCount"),
                    mb / time("BM_LineCountGetline"));
        std::printf("Load / block line count:   %.2fx (target within 3x)\n",
                    time("BM_Load") / time("BM_LineCount"));
        if (time("BM_LoadKeptHeap") > 0) {
            std::printf("Load with the heap kept / block line count: %.2fx\n",
                        time("BM_LoadKeptHeap") / time("BM_LineCount"));
        }
        std::printf("Load / getline line count: %.2fx\n",
                    time("BM_Load") / time("BM_LineCountGetline"));
        if (time("BM_TouchFreshMemory") > 0) {
            std::printf(
                "touching the list's size of fresh memory alone: %.2fx the block line count\n",
                time("BM_TouchFreshMemory") / time("BM_LineCount"));
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
