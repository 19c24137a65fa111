// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The package loader on any bytes, in each encoding: it either takes the package or throws
// PackageReadError (no other exception, no crash); a failed load keeps the package shown
// before; a second load of the same bytes gives the same package; navigation never leaves
// the list.

#include "core/question_list.h"
#include "core/text_encoding.h"
#include "fuzz/check.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using halvestine::CQuestionList;
using halvestine::LoadOptions;
using halvestine::PackageReadError;
using halvestine::TextEncoding;
using halvestine::fuzz::Check;

constexpr TextEncoding kEncodings[] = {
    TextEncoding::Auto,    TextEncoding::Windows1251, TextEncoding::Utf8,  TextEncoding::Utf16Le,
    TextEncoding::Utf16Be, TextEncoding::Koi8R,       TextEncoding::Cp866,
};

// The package as the list shows it: introduction, then question and answer of each item in
// turn, reached by stepping through it. Checks on the way that the position follows each
// step and stays within the list, and that stepping back retraces the same items.
std::vector<std::string> Walk(CQuestionList& list) {
    const int count = list.GetCount();
    Check(count >= 0, "the count is never negative");
    Check(list.GetPosition() == -1, "a loaded package starts before its first item");
    Check(list.CurrentAnswer().empty(), "no answer before the first item");
    Check(list.HasNext() == (count > 0), "a package with items has a next one");
    std::vector<std::string> texts{list.GetIntroduction()};
    while (list.HasNext()) {
        const int before = list.GetPosition();
        texts.push_back(list.NextQuestion());
        texts.push_back(list.CurrentAnswer());
        Check(list.GetPosition() == before + 1, "a step forward moves one item on");
        Check(list.GetPosition() < count, "the position stays within the list");
    }
    Check(list.GetPosition() == count - 1, "stepping forward ends at the last item");
    list.NextQuestion(); // past the end: the position stays
    Check(list.GetPosition() == count - 1, "no step beyond the last item");
    for (int position = count - 2; position >= 0; --position) {
        const std::string question = list.PreviousQuestion();
        Check(list.GetPosition() == position, "a step back moves one item back");
        Check(question == texts[static_cast<std::size_t>(1 + 2 * position)],
              "stepping back shows the same question");
    }
    if (count > 0) {
        list.PreviousQuestion(); // before the first: the position stays
        Check(list.GetPosition() == 0, "no step before the first item");
    }
    return texts;
}

// A file in memory, reached by its /proc path like any file.
struct MemoryFile {
    int fd = -1;
    std::string path;

    void Open(const char* name) {
        fd = ::memfd_create(name, MFD_CLOEXEC);
        Check(fd >= 0, "a memory file can be made");
        path = "/proc/self/fd/" + std::to_string(fd);
    }

    void Write(const void* data, std::size_t size) const {
        Check(::ftruncate(fd, 0) == 0, "the memory file empties");
        std::size_t written = 0;
        while (written < size) {
            const ssize_t n = ::pwrite(fd, static_cast<const char*>(data) + written, size - written,
                                       static_cast<off_t>(written));
            Check(n > 0, "the memory file takes the bytes");
            written += static_cast<std::size_t>(n);
        }
    }
};

// The fuzzer's package, and a small one of our own shown before it is loaded.
struct Files {
    MemoryFile package;
    MemoryFile earlier;
    LoadOptions earlierOptions;
    std::vector<std::string> earlierTexts;
};

Files& TheFiles() {
    static Files files;
    return files;
}

enum class Outcome { Taken, NotOpened, Refused };

// Any exception but PackageReadError escapes and stops the run.
Outcome Load(CQuestionList& list, const std::string& path, const LoadOptions& options) {
    try {
        return list.Load(path, options) ? Outcome::Taken : Outcome::NotOpened;
    } catch (const PackageReadError&) {
        return Outcome::Refused;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The pictures of Word inputs go to a folder of the run's own, not the user's cache.
    std::string cache =
        (std::filesystem::temp_directory_path() / "halvestine-fuzz-XXXXXX").string();
    Check(::mkdtemp(cache.data()) != nullptr, "a cache folder can be made");
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    Files& files = TheFiles();
    files.package.Open("package");
    files.earlier.Open("earlier");
    const std::string earlier = "Разминка\r\nВопрос 1.\r\nСколько?\r\nОтвет: три.\r\n";
    files.earlier.Write(earlier.data(), earlier.size());
    files.earlierOptions.encoding = TextEncoding::Utf8;
    CQuestionList shown;
    Check(Load(shown, files.earlier.path, files.earlierOptions) == Outcome::Taken,
          "the earlier package loads");
    files.earlierTexts = Walk(shown);
    return 0;
}

// The last byte chooses the encoding, the bytes before it are the package: each encoding is
// a path of its own through the loader, and the fuzzer keeps the inputs that open one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Files& files = TheFiles();
    LoadOptions options;
    options.encoding = kEncodings[data[size - 1] % std::size(kEncodings)];
    files.package.Write(data, size - 1);

    // The first list shows the earlier package when the fuzzer's is loaded; the second is new.
    CQuestionList first;
    Load(first, files.earlier.path, files.earlierOptions);
    CQuestionList second;
    const Outcome outcome = Load(first, files.package.path, options);
    Check(Load(second, files.package.path, options) == outcome, "a second load ends the same way");
    if (outcome != Outcome::Taken) {
        Check(Walk(first) == files.earlierTexts, "a failed load keeps the earlier package");
        return 0;
    }
    Check(first.GetEncoding() != TextEncoding::Auto, "a loaded package has its encoding");
    Check(second.GetEncoding() == first.GetEncoding(), "a second load finds the same encoding");
    Check(Walk(first) == Walk(second), "a second load gives the same items");
    return 0;
}
