// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Reading and saving a settings file of 1, 10, 50 and 100 MB: both must grow with the size of the
// file alone. Two layouts: the file's bulk in sections of its own before ours, and the bulk
// inside the section "Notification" itself, where every line is a candidate key.
//
// Compare 50 with 100 MB for the growth: buffers that large come fresh from the system on
// every run, page faults and all, as at a real start-up, while the malloc heap hands the
// smaller ones back warm.

#include "settings/profile_file.h"
#include "settings/quiz_settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using halvestine::LoadSettings;
using halvestine::QuizSettings;
using halvestine::SaveSettings;

constexpr std::size_t kMegabyte = 1 << 20;

enum Layout { kOtherSections = 0, kOneSection = 1 };

std::string MakeSettingsText(std::size_t size, Layout layout) {
    std::string text = "; kept by hand\r\n";
    if (layout == kOneSection) {
        text += "[Notification]\r\n";
    }
    for (int n = 0; text.size() < size; ++n) {
        if (layout == kOtherSections && n % 1000 == 0) {
            text += "[Window" + std::to_string(n / 1000) + "]\r\n";
        }
        text += "Position" + std::to_string(n) + " = 10, 20, 640, 480\r\n";
    }
    if (layout == kOtherSections) {
        text += "[Notification]\r\n";
    }
    text += "Time1=40\r\nSound1=/usr/share/sounds/gong.wav\r\n[Other]\r\nAutoAnswer=1\r\n";
    return text;
}

// The text a run works on: its size in MB and its layout are the run's two arguments.
std::string TextOf(const benchmark::State& state) {
    return MakeSettingsText(static_cast<std::size_t>(state.range(0)) * kMegabyte,
                            static_cast<Layout>(state.range(1)));
}

void Report(benchmark::State& state, std::size_t size, const std::string& where = {}) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.SetLabel((state.range(1) == kOneSection ? "one section" : "other sections") + where);
}

// A settings file in a fresh folder of the temporary directory, removed at the end.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& bytes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "halvestine-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_directory = pattern;
        std::ofstream(Path(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    ~SettingsFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_directory, ignored);
    }
    std::filesystem::path Path() const { return m_directory / "quiz.cfg"; }

private:
    std::filesystem::path m_directory;
};

void ReadInMemory(benchmark::State& state) {
    const std::string text = TextOf(state);
    const halvestine::ProfileText profile(text);
    const halvestine::ProfileKey keys[] = {{"Notification", "Time1"},
                                           {"Notification", "Sound1"},
                                           {"Notification", "Time3"},
                                           {"Other", "AutoAnswer"}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(profile.FindAll(keys));
    }
    Report(state, text.size());
}

void WriteInMemory(benchmark::State& state) {
    const std::string text = TextOf(state);
    const halvestine::ProfileEntry entries[] = {{"Notification", "Time1", "45"},
                                                {"Notification", "Sound2", "/snd/new.wav"},
                                                {"Other", "SaveOnExit", "1"}};
    for (auto _ : state) {
        halvestine::ProfileText profile(text);
        benchmark::DoNotOptimize(profile.WriteAll(entries));
    }
    Report(state, text.size());
}

void LoadFile(benchmark::State& state) {
    const std::string text = TextOf(state);
    const SettingsFile file(text);
    for (auto _ : state) {
        QuizSettings settings;
        LoadSettings(settings, file.Path());
        benchmark::DoNotOptimize(settings);
    }
    Report(state, text.size());
}

// Includes writing the whole file anew and flushing it to disk.
void SaveFile(benchmark::State& state) {
    const std::string text = TextOf(state);
    const SettingsFile file(text);
    QuizSettings settings;
    for (auto _ : state) {
        ++settings.Time2;
        if (!SaveSettings(settings, file.Path())) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    Report(state, text.size(), " in " + file.Path().parent_path().parent_path().string());
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (const int layout : {kOtherSections, kOneSection}) {
        for (const int megabytes : {1, 10, 50, 100}) {
            benchmark->Args({megabytes, layout});
        }
    }
    benchmark->ArgNames({"MB", "layout"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(ReadInMemory)->Apply(Sizes);
BENCHMARK(WriteInMemory)->Apply(Sizes);
BENCHMARK(LoadFile)->Apply(Sizes);
BENCHMARK(SaveFile)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
