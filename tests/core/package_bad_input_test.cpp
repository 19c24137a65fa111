// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Files that are no packages, or that change while they are read: each is refused at once
// with its own message, and the package shown before stays as it was.

#include "core/question_list.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "test_files.h"
#include "tests/common/child_process.h"
#include "tests/common/sanitizers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace halvestine {
namespace {

using testing::TempDir;
using testing::W;

static_assert(!std::is_base_of_v<std::exception, PackageLoadCancelled>,
              "a cancelled load must not look like an error to the window");

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            list.Load(dir.Write("good.txt", W("Пакет\nВопрос 1\nОтвет 1\nВопрос 2\nОтвет 2"))));
        list.NextQuestion();
        list.NextQuestion();
        ASSERT_EQ(list.GetPosition(), 1);
    }

    // Loads the path, which must throw PackageReadError with the message `id` formats for
    // it, and leave the list as it was.
    void ExpectRefused(const std::filesystem::path& path, int id, const LoadOptions& options = {}) {
        try {
            list.Load(path, options);
            ADD_FAILURE() << path << " was taken";
        } catch (const PackageReadError& error) {
            EXPECT_EQ(error.path, path);
            EXPECT_EQ(std::string(error.what()), FormatString(id, path.string())) << path;
        }
        ExpectListKept();
    }

    void ExpectListKept() {
        EXPECT_EQ(list.GetPosition(), 1);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetIntroduction(), "\r\nПакет");
        EXPECT_EQ(list.CurrentAnswer(), "Ответ 2");
        EXPECT_EQ(list.GetEncoding(), TextEncoding::Windows1251);
    }

    // A package of several reads' worth of questions.
    std::filesystem::path BigPackage(std::size_t size) {
        std::string chunk;
        for (int i = 1; chunk.size() < (std::size_t{64} << 10); ++i) {
            chunk += "Вопрос " + std::to_string(i) +
                     ". Текст вопроса, довольно длинный.\n"
                     "Ответ: ответ.\n";
        }
        chunk = W(chunk);
        std::string bytes;
        bytes.reserve(size + chunk.size());
        while (bytes.size() < size) {
            bytes += chunk;
        }
        return dir.Write("big.txt", bytes);
    }

    TempDir dir;
    CQuestionList list;
};

TEST_F(BadInputTest, AFolderIsRefused) {
    const std::filesystem::path folder = dir.Path() / "folder.txt";
    std::filesystem::create_directory(folder);
    ExpectRefused(folder, ids::kIdsPackageIsFolder);
}

TEST_F(BadInputTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    const std::filesystem::path fifo = dir.Path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    ExpectRefused(fifo, ids::kIdsPackageNotRegularFile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(BadInputTest, DevicesAreRefused) {
    ExpectRefused("/dev/zero", ids::kIdsPackageNotRegularFile);
    // A link with a package's name leads to the device all the same.
    const std::filesystem::path link = dir.Path() / "zero.txt";
    std::filesystem::create_symlink("/dev/zero", link);
    ExpectRefused(link, ids::kIdsPackageNotRegularFile);
}

TEST_F(BadInputTest, ASocketIsRefused) {
    const std::filesystem::path path = dir.Path() / "socket.txt";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ExpectRefused(path, ids::kIdsPackageNotRegularFile);
    ::close(fd);
}

TEST_F(BadInputTest, AnUnreadableFileIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::filesystem::path file = dir.Write("locked.txt", W("Вопрос 1\nОтвет 1"));
    std::filesystem::permissions(file, std::filesystem::perms::none);
    ExpectRefused(file, ids::kIdsPackageAccessDenied);
}

TEST_F(BadInputTest, AMissingFileIsNoErrorAndChangesNothing) {
    EXPECT_FALSE(list.Load(dir.Path() / "missing.txt"));
    EXPECT_FALSE(list.Load(dir.Path() / "missing" / "deeper.txt"));
    ExpectListKept();
}

struct BinaryCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding = TextEncoding::Auto;
};

TEST_F(BadInputTest, FilesThatAreNotTextAreRefused) {
    std::string random;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245 + 12345;
        random += static_cast<char>(state >> 24);
    }
    std::string controls;
    for (int i = 0; i < 200; ++i) {
        controls += W("текст") + "\x01\x02\x03\x04\x05\x06\x07\x08";
    }
    const std::vector<BinaryCase> cases = {
        {"an ELF header", std::string("\x7F"
                                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                      20)},
        {"NUL bytes only", std::string(1000, '\0')},
        {"random bytes", random},
        {"one NUL far into a text",
         W("Вопрос 1\nОтвет 1\n") + std::string(3 << 20, 'a') + std::string(1, '\0') + "b"},
        {"control characters throughout", controls},
        {"a NUL in UTF-16 text", std::string("\xFF\xFE"
                                             "a\0\0\0b\0",
                                             8)},
        {"a NUL in a chosen encoding", std::string("a\0b", 3), TextEncoding::Koi8R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOptions options;
        options.encoding = c.encoding;
        ExpectRefused(dir.Write("binary.txt", c.bytes), ids::kIdsPackageNotText, options);
    }
}

TEST_F(BadInputTest, AFileAboveTheSizeLimitIsRefusedBeforeItIsRead) {
    const std::filesystem::path file = dir.Write("huge.txt", "");
    std::filesystem::resize_file(file, kMaxPackageSize + 1); // sparse: no disk space taken
    bool read = false;
    LoadOptions options;
    options.progress = [&read](std::uint64_t, std::uint64_t) {
        read = true;
        return true;
    };
    try {
        list.Load(file, options);
        ADD_FAILURE() << "the huge file was taken";
    } catch (const PackageReadError& error) {
        // 512 MiB and one byte reads as 513 МБ: never as the limit itself.
        EXPECT_EQ(std::string(error.what()),
                  FormatString(ids::kIdsPackageTooLarge, file.string(), 513, 512));
    }
    EXPECT_FALSE(read);
    ExpectListKept();
    // Below the limit the file is read (and refused only for its NULs).
    std::filesystem::resize_file(file, std::uint64_t{8} << 20);
    ExpectRefused(file, ids::kIdsPackageNotText);
}

TEST_F(BadInputTest, RunningOutOfMemoryIsAnsweredWithAMessage) {
    if (testing::kAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    }
    const std::filesystem::path file = BigPackage(std::size_t{64} << 20);
    // In a child process, whose address space is cut to less than the package needs.
    EXPECT_EQ(testing::ExitCodeInChild([this, &file] {
                  testing::LeaveOnlyMoreMemoryThan(std::size_t{16} << 20);
                  int code = 1;
                  try {
                      list.Load(file);
                  } catch (const PackageReadError& error) {
                      code = std::string(error.what()) ==
                                     FormatString(ids::kIdsPackageOutOfMemory, file.string())
                                 ? 0
                                 : 2;
                  } catch (...) {
                      code = 3;
                  }
                  // The list the child inherited must be untouched as well.
                  if (code == 0 && (list.GetPosition() != 1 || list.CurrentAnswer() != "Ответ 2")) {
                      code = 4;
                  }
                  return code;
              }),
              0)
        << "1: loaded anyway, 2: another message, 3: another exception, 4: the list changed";
}

// Small packages and large ones (which are read on a thread of their own) alike.
const std::size_t kPackageSizes[] = {std::size_t{3} << 20, std::size_t{12} << 20};

TEST_F(BadInputTest, AFileCutWhileItIsReadIsRefused) {
    for (const std::size_t size : kPackageSizes) {
        const std::filesystem::path file = BigPackage(size);
        bool cut = false;
        LoadOptions options;
        options.progress = [&](std::uint64_t, std::uint64_t) {
            if (!cut) {
                std::filesystem::resize_file(file, std::uint64_t{1} << 20); // another program
                cut = true;
            }
            return true;
        };
        ExpectRefused(file, ids::kIdsPackageChanged, options);
    }
}

TEST_F(BadInputTest, AFileThatGrowsWhileItIsReadIsRefused) {
    for (const std::size_t size : kPackageSizes) {
        const std::filesystem::path file = BigPackage(size);
        bool grown = false;
        LoadOptions options;
        options.progress = [&](std::uint64_t, std::uint64_t) {
            if (!grown) {
                std::ofstream(file, std::ios::binary | std::ios::app) << W("Вопрос 0\nОтвет 0\n");
                grown = true;
            }
            return true;
        };
        ExpectRefused(file, ids::kIdsPackageChanged, options);
    }
}

TEST_F(BadInputTest, ACancelledLoadLeavesTheListAsItWas) {
    for (const std::size_t packageSize : kPackageSizes) {
        const std::filesystem::path file = BigPackage(packageSize);
        const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(file));
        int calls = 0;
        LoadOptions options;
        options.progress = [&calls](std::uint64_t, std::uint64_t) {
            ++calls;
            return false;
        };
        EXPECT_THROW(list.Load(file, options), PackageLoadCancelled);
        EXPECT_EQ(calls, 1);
        ExpectListKept();

        // Not cancelled, the progress grows to the whole file.
        std::vector<std::uint64_t> done;
        options.progress = [&](std::uint64_t bytes, std::uint64_t total) {
            EXPECT_EQ(total, size);
            EXPECT_TRUE(done.empty() || done.back() < bytes);
            done.push_back(bytes);
            return true;
        };
        ASSERT_TRUE(list.Load(file, options));
        ASSERT_FALSE(done.empty());
        EXPECT_EQ(done.back(), size);
        EXPECT_GT(list.GetCount(), 10'000);
        list = CQuestionList();
        ASSERT_TRUE(list.Load(dir.Path() / "good.txt"));
        list.NextQuestion();
        list.NextQuestion();
    }
}

} // namespace
} // namespace halvestine
