#pragma once

#include "core/windows1251.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace halvestine::testing {

// A fresh directory for one test's package files, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "halvestine-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary directory";
        }
        root = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes `bytes` unchanged to a file in the directory and returns its path.
    std::filesystem::path Write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = root / name;
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << file;
        return file;
    }

    const std::filesystem::path& Path() const { return root; }

private:
    std::filesystem::path root;
};

// Windows-1251 bytes of a UTF-8 literal, for cases where readable text says more than hex.
inline std::string W(std::string_view utf8) {
    return EncodeWindows1251(utf8);
}

} // namespace halvestine::testing
