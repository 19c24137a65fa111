// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The settings file on any bytes: whatever was read from it can be saved back; reading the
// saved file gives the same values; a second save changes nothing; the lines the settings do
// not own stay; new values are saved and read back unless a sound path holds a line break
// the file cannot carry, and then the file stays as it was. No temporary file is left.

#include "fuzz/profile_properties.h"
#include "settings/profile_file.h"
#include "settings/quiz_settings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using halvestine::LoadSettings;
using halvestine::ProfileError;
using halvestine::ProfileFailure;
using halvestine::QuizSettings;
using halvestine::SaveSettings;
using halvestine::fuzz::Check;
using halvestine::fuzz::LineBreakOf;
using halvestine::fuzz::OtherLinesKept;

// The keys and sections the settings own, as a fresh file written with the defaults names
// them: "[Section]" and "Key=..." lines.
struct Owned {
    std::string fresh; // the file the names point into
    std::vector<std::string_view> keys;
    std::vector<std::string_view> sections;
};

Owned& TheOwned() {
    static Owned owned;
    return owned;
}

std::filesystem::path& Directory() {
    static std::filesystem::path directory;
    return directory;
}

std::filesystem::path File() {
    return Directory() / "quiz.cfg";
}

void Write(const std::string& bytes) {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), "the settings file is written");
}

std::string Read() {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool OnlyTheFile() {
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
        entries += entry.path().filename() == "quiz.cfg" ? 1 : 100;
    }
    return entries == 1;
}

void RemoveDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(Directory(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where the system has it: a save flushes the file to disk every time.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "halvestine-fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
    Directory() = pattern;
    std::atexit(RemoveDirectory);

    Check(SaveSettings(QuizSettings(), File()), "the defaults can be saved");
    Owned& owned = TheOwned();
    owned.fresh = Read();
    for (std::string_view rest = owned.fresh; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.starts_with('[')) {
            owned.sections.push_back(line.substr(1, line.size() - 2));
        } else {
            owned.keys.push_back(line.substr(0, line.find('=')));
        }
    }
    Check(owned.keys.size() >= 11 && owned.sections.size() >= 2, "the fresh file names the keys");
    return 0;
}

// The input: the three new sound paths (each ending at a backslash and one more byte) from
// its start, the eight new integers from its end, and the settings file between.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    QuizSettings changed;
    changed.Sound1 = provider.ConsumeRandomLengthString(64);
    changed.Sound2 = provider.ConsumeRandomLengthString(64);
    changed.Sound3 = provider.ConsumeRandomLengthString(64);
    for (int* field :
         {&changed.Notification1, &changed.Time1, &changed.Notification2, &changed.Time2,
          &changed.Notification3, &changed.Time3, &changed.AutoAnswer, &changed.SaveOnExit}) {
        *field = provider.ConsumeIntegral<int>();
    }
    const std::string before = provider.ConsumeRemainingBytesAsString();
    Write(before);

    const Owned& owned = TheOwned();
    QuizSettings loaded;
    LoadSettings(loaded, File());
    ProfileError error;
    Check(SaveSettings(loaded, File(), &error), "whatever was read can be saved back");
    const std::string saved = Read();
    QuizSettings reread;
    LoadSettings(reread, File());
    Check(reread == loaded, "the saved file reads back with the same values");
    Check(OtherLinesKept(before, saved, owned.keys, owned.sections),
          "the other lines stay as they were");
    Check(SaveSettings(reread, File()) && Read() == saved, "a second save changes nothing");

    const bool cr = LineBreakOf(saved) == '\r';
    bool writable = true;
    for (const std::string* sound : {&changed.Sound1, &changed.Sound2, &changed.Sound3}) {
        writable = writable && sound->find('\n') == std::string::npos &&
                   !(cr && sound->find('\r') != std::string::npos);
    }
    const bool savedChanged = SaveSettings(changed, File(), &error);
    Check(savedChanged == writable,
          "new values are refused exactly when a path holds a line break");
    if (savedChanged) {
        QuizSettings changedBack;
        LoadSettings(changedBack, File());
        Check(changedBack == changed, "new values read back");
        Check(OtherLinesKept(saved, Read(), owned.keys, owned.sections),
              "new values keep the other lines");
    } else {
        Check(error.failure == ProfileFailure::ValueNotWritable, "the refusal names the value");
        Check(Read() == saved, "a refused save leaves the file as it was");
    }
    Check(OnlyTheFile(), "no temporary file is left");
    return 0;
}
