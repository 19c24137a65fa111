// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/profile_file.h"

#include "tests/common/child_process.h"
#include "tests/common/sanitizers.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace halvestine {
namespace {

using testing::ReadBytes;
using testing::TempDir;

std::vector<std::string> Names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// Sets the file's modification time back by `age`, as if it had been left that long ago.
void MakeOlder(const std::filesystem::path& file, std::chrono::seconds age) {
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - age);
}

// The number of a process that is certainly gone: a child that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

struct EditCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const EditCase& c) {
    return out << c.name;
}

class ProfileEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEdit, WritesExactBytes) {
    const EditCase& c = GetParam();
    ProfileText text(c.before);
    ASSERT_TRUE(text.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(text.Bytes(), c.after);
    // Whatever was written reads back as itself.
    EXPECT_EQ(text.Find(c.section, c.key), std::optional<std::string>(c.value));
}

TEST_P(ProfileEdit, FileWriteGivesTheSameBytes) {
    const EditCase& c = GetParam();
    TempDir dir;
    const auto file = dir.Path() / "edit.cfg";
    if (!c.before.empty()) {
        dir.Write("edit.cfg", c.before);
    }
    ASSERT_TRUE(WriteProfileString(file, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(file), c.after);
}

const EditCase kEdits[] = {
    {"EmptyText_GetsSectionAndKey", "", "S", "K", "v", "[S]\nK=v\n"},
    {"ExistingKey_ReplacedWhereItStands", "[S]\nA=1\nK=old\nB=2\n", "S", "K", "new",
     "[S]\nA=1\nK=new\nB=2\n"},
    {"OtherCase_FoundAndSpellingKept", "[s]\nk = old\n", "S", "K", "new", "[s]\nk = new\n"},
    {"BlanksAroundNames_Found", "  [ S ]  \n\t K\t=  old  \n", "S", "K", "7",
     "  [ S ]  \n\t K\t=  7\n"},
    {"QuotedValue_ReplacedWhole", "[S]\nK=\"old value\"\n", "S", "K", "x", "[S]\nK=x\n"},
    {"EmptyValue_Filled", "[S]\nK=\nL=\n", "S", "K", "v", "[S]\nK=v\nL=\n"},
    {"Value_Emptied", "[S]\nK=1\n", "S", "K", "", "[S]\nK=\n"},
    {"MissingKey_AfterLastLineOfSection", "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "A", "z", "3",
     "[A]\nx=1\n; note\nz=3\n\n\n[B]\ny=2\n"},
    {"MissingKey_InHeaderOnlySection", "[A]\n[B]\ny=2\n", "A", "z", "3", "[A]\nz=3\n[B]\ny=2\n"},
    {"MissingKey_SameKeyInOtherSectionUntouched", "[B]\nz=9\n[A]\nx=1\n", "A", "z", "3",
     "[B]\nz=9\n[A]\nx=1\nz=3\n"},
    {"MissingSection_AtEndOfText", "; comment\n\n[A]\nx=1\n", "B", "y", "2",
     "; comment\n\n[A]\nx=1\n[B]\ny=2\n"},
    {"NoLineEndAtEnd_KeyAdded", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
    {"NoLineEndAtEnd_SectionAdded", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
    {"CrLf_KeyReplaced", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "10", "[A]\r\nx=10\r\ny=2\r\n"},
    {"CrLf_KeyAdded", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "y", "2",
     "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n"},
    {"CrLf_SectionAdded", "[A]\r\nx=1\r\n", "B", "y", "2", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"MixedLineEnds_EachLineKeepsItsOwn", "[A]\r\nx=1\ny=2\r\n", "A", "y", "3",
     "[A]\r\nx=1\ny=3\r\n"},
    {"UnknownLines_Kept", "garbage line\n[A]\nno equals here\nx=1\n", "A", "x", "2",
     "garbage line\n[A]\nno equals here\nx=2\n"},
    {"KeyBeforeAnySection_NotTaken", "x=1\n[A]\n", "A", "x", "2", "x=1\n[A]\nx=2\n"},
    {"RepeatedSection_FirstOneUsed", "[A]\nx=1\n[B]\n[a]\ny=1\n", "A", "y", "2",
     "[A]\nx=1\ny=2\n[B]\n[a]\ny=1\n"},
    {"EqualsInValue_WholeValueReplaced", "[A]\nx=a=b\n", "A", "x", "c", "[A]\nx=c\n"},
    {"BlankAtStart_QuotedToSurvive", "[A]\n", "A", "x", " a", "[A]\nx=\" a\"\n"},
    {"BlankAtEnd_QuotedToSurvive", "", "A", "x", "a\t", "[A]\nx=\"a\t\"\n"},
    {"QuotesAround_QuotedToSurvive", "", "A", "x", "\"q\"", "[A]\nx=\"\"q\"\"\n"},
    {"QuoteInside_Unquoted", "", "A", "x", "a\"b", "[A]\nx=a\"b\n"},
    {"Utf8Bytes_Unchanged", "[A]\n", "A", "x", "/звуки/гонг.wav", "[A]\nx=/звуки/гонг.wav\n"},
    // Lines ending at a lone CR, as old Mac editors write them.
    {"LoneCr_KeyReplaced", "[A]\rx=1\ry=2\r", "A", "x", "10", "[A]\rx=10\ry=2\r"},
    {"LoneCr_KeyAdded", "[A]\rx=1\r\r[B]\r", "A", "y", "2", "[A]\rx=1\ry=2\r\r[B]\r"},
    {"LoneCr_SectionAdded", "[A]\rx=1", "B", "y", "2", "[A]\rx=1\r[B]\ry=2\r"},
    // CR CR LF, as a CR LF text gets from a second conversion.
    {"CrCrLf_KeyReplaced", "[A]\r\r\nx=1\r\r\n", "A", "x", "2", "[A]\r\r\nx=2\r\r\n"},
    {"CrCrLf_KeyAdded", "[A]\r\r\nx=1\r\r\n", "A", "y", "2", "[A]\r\r\nx=1\r\r\ny=2\r\r\n"},
    {"CrCrLf_SectionAdded", "[A]\r\r\n", "B", "y", "2", "[A]\r\r\n[B]\r\r\ny=2\r\r\n"},
    // A text whose last line ends in a CR without its LF.
    {"LastLineEndsInCr_KeyReplaced", "[A]\nx=1\r", "A", "x", "2", "[A]\nx=2\r"},
    {"LastLineEndsInCr_KeyAdded", "[A]\nx=1\r", "A", "y", "2", "[A]\nx=1\r\ny=2\r"},
    {"LastLineEndsInCr_SectionAdded", "[A]\nx=1\r", "B", "y", "2", "[A]\nx=1\r\n[B]\ny=2\n"},
    // A CR inside a line belongs to it.
    {"StrayCrInValue_ReplacedWhole", "[A]\nx=a\rb\ny=1\n", "A", "x", "c", "[A]\nx=c\ny=1\n"},
    {"StrayCrInOtherLine_Kept", "[A]\n; a\rb\nx=1\n", "A", "x", "2", "[A]\n; a\rb\nx=2\n"},
    {"CrInValue_WrittenAsItIs", "[A]\n", "A", "x", "a\rb", "[A]\nx=a\rb\n"},
    {"CrAtEndOfValue_QuotedToSurvive", "[A]\r\n", "A", "x", "a\r", "[A]\r\nx=\"a\r\"\r\n"},
    // A header without its "]" opens its section like any other.
    {"UnterminatedHeader_KeyAddedUnderIt", "[A\nx=1\n[B]\n", "A", "y", "2", "[A\nx=1\ny=2\n[B]\n"},
    {"UnterminatedHeaderEndingInCr_KeyAddedUnderIt", "[B]\nz=1\n[A\r", "A", "y", "2",
     "[B]\nz=1\n[A\r\ny=2\r"},
    {"UnterminatedHeaderWithoutLineEnd_KeyAddedUnderIt", "[A", "A", "y", "2", "[A\ny=2"},
    // A UTF-8 byte-order mark, as Notepad writes it, stays before the first line.
    {"ByteOrderMark_FirstSectionFound", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
     "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
    {"ByteOrderMark_KeyAddedToFirstSection", "\xEF\xBB\xBF[A]\n[B]\n", "A", "y", "2",
     "\xEF\xBB\xBF[A]\ny=2\n[B]\n"},
    {"ByteOrderMarkOnly_SectionAddedAfterIt", "\xEF\xBB\xBF", "A", "x", "1",
     "\xEF\xBB\xBF[A]\nx=1\n"},
    {"ByteOrderMarkAndBlankLine_SectionAdded", "\xEF\xBB\xBF\r\n", "A", "x", "1",
     "\xEF\xBB\xBF\r\n[A]\r\nx=1\r\n"},
    {"ByteOrderMarkInsideText_PartOfItsLine", "[B]\n\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2",
     "[B]\n\xEF\xBB\xBF[A]\nx=1\n[A]\nx=2\n"},
};

INSTANTIATE_TEST_SUITE_P(Edits, ProfileEdit, ::testing::ValuesIn(kEdits),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

TEST(ProfileRead, FindsValuesByTheLineRules) {
    const std::vector<ReadCase> cases = {
        {"plain", "[S]\nK=v\n", "S", "K", "v"},
        {"case ignored", "[sEcTiOn]\nkEy=v\n", "Section", "KEY", "v"},
        {"blanks trimmed", "[S]\n  K  =  a b  \n", "S", "K", "a b"},
        {"quotes removed", "[S]\nK=\"  a b \"\n", "S", "K", "  a b "},
        {"lone quote kept", "[S]\nK=\"a\n", "S", "K", "\"a"},
        {"empty value is text", "[S]\nK=\n", "S", "K", ""},
        {"empty quotes", "[S]\nK=\"\"\n", "S", "K", ""},
        {"crlf stripped", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"no line end", "[S]\nK=v", "S", "K", "v"},
        {"missing key", "[S]\nL=v\n", "S", "K", std::nullopt},
        {"missing section", "[T]\nK=v\n", "S", "K", std::nullopt},
        {"key of next section", "[S]\n[T]\nK=v\n", "S", "K", std::nullopt},
        {"key before sections", "K=v\n[S]\n", "S", "K", std::nullopt},
        {"first of two", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"header without bracket", "[S\nK=v\n", "S", "K", "v"},
        {"lone cr lines", "[T]\rK=t\r[S]\rK=v\r", "S", "K", "v"},
        {"cr cr lf lines", "[S]\r\r\nK=v\r\r\n", "S", "K", "v"},
        {"last line ends in cr", "[S]\nK=v\r", "S", "K", "v"},
        {"last line ends in crs", "[S]\nK=v\r\r", "S", "K", "v"},
        {"header ends in cr", "[S\r", "S", "K", std::nullopt},
        {"stray cr in value", "[S]\nK=a\rb\n", "S", "K", "a\rb"},
        {"stray cr in lf text is no line end", "[S]\nL=a\rK=v\n", "S", "K", std::nullopt},
        {"quoted cr at end", "[S]\r\nK=\"a\r\"\r\n", "S", "K", "a\r"},
        {"comment is no key", "[S]\n;K=v\n", "S", "K", std::nullopt},
        {"empty text", "", "S", "K", std::nullopt},
        {"byte-order mark before the header", "\xEF\xBB\xBF[S]\nK=v\n", "S", "K", "v"},
        {"byte-order mark before a blank", "\xEF\xBB\xBF [S]\nK=v\n", "S", "K", "v"},
        {"byte-order mark only at the start", "[T]\n\xEF\xBB\xBF[S]\nK=v\n", "S", "K",
         std::nullopt},
        {"byte-order mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF[S]\nK=v\n", "S", "K", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ProfileText(c.text).Find(c.section, c.key), c.value) << c.name;
    }
}

TEST(ProfileRead, DefaultsOnlyForAbsentKeys) {
    const ProfileText text("[S]\nEmpty=\nInt=12\n");
    EXPECT_EQ(text.ReadString("S", "Empty", "default"), "");
    EXPECT_EQ(text.ReadString("S", "Missing", "default"), "default");
    EXPECT_EQ(text.ReadInt("S", "Int", 5), 12);
    EXPECT_EQ(text.ReadInt("S", "Missing", 5), 5);
    EXPECT_EQ(text.ReadInt("S", "Empty", 5), 5);
}

TEST(ProfileInt, ParsesSignAndLeadingDigits) {
    const struct {
        const char* value;
        int expected;
    } cases[] = {
        {"12", 12},
        {"0", 0},
        {"-7", -7},
        {"+5", 5},
        {"  42  ", 42},
        {"007", 7},
        {"12abc", 12},
        {"3.9", 3},
        {"0x1F", 0},
        {"", -1},
        {"abc", -1},
        {"-", -1},
        {"- 5", -1},
        {"+-5", -1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseProfileInt(c.value, -1), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(ProfileText("[S]\nK=\"42\"\n").ReadInt("S", "K", -1), 42);
}

TEST(ProfileWrite, IntegersInPercentIForm) {
    ProfileText text;
    text.WriteInt("S", "A", 0);
    text.WriteInt("S", "B", -15);
    text.WriteInt("S", "C", INT_MIN);
    text.WriteInt("S", "D", INT_MAX);
    EXPECT_EQ(text.Bytes(), "[S]\nA=0\nB=-15\nC=-2147483648\nD=2147483647\n");
}

TEST(ProfileWrite, ValueHoldingTheLineBreakRefusedAndNothingChanged) {
    const struct {
        std::string before;
        const char* value;
    } cases[] = {
        {"[S]\nK=old\n", "a\nb"},       {"[S]\nK=old\n", "\n"},
        {"[S]\r\nK=old\r\n", "ab\r\n"}, {"", "a\nb"},
        {"[S]\rK=old\r", "a\rb"},       {"[S]\rK=old\r", "a\r"},
    };
    for (const auto& c : cases) {
        for (const char* key : {"K", "New"}) {
            ProfileText text(c.before);
            ProfileError error;
            EXPECT_FALSE(text.WriteString("S", key, c.value, &error)) << key;
            EXPECT_EQ(error.failure, ProfileFailure::ValueNotWritable);
            EXPECT_EQ(error.name, key);
            EXPECT_EQ(text.Bytes(), c.before);
        }
    }
}

TEST(ProfileWrite, ValueHoldingCrReadsBackWhereLinesEndAtLf) {
    for (const char* value : {"a\rb", "\r", "a\r", "\ra", "a\r\r", " a\r", "\"a\r\""}) {
        for (const std::string before : {"", "[S]\nK=old\n", "[S]\r\nK=old\r\n", "[S]\nK=old\r"}) {
            ProfileText text(before);
            ASSERT_TRUE(text.WriteString("S", "K", value)) << before;
            ASSERT_TRUE(text.WriteString("S", "Next", "1"));
            EXPECT_EQ(text.Find("S", "K"), std::optional<std::string>(value)) << before;
            EXPECT_EQ(text.Find("S", "Next"), std::optional<std::string>("1")) << before;
        }
    }
}

TEST(ProfileWrite, NamesThatWouldNotReadBackRefusedAndNothingChanged) {
    const struct {
        const char* section;
        const char* key;
        const char* refused; // the name the error gives
    } cases[] = {
        {"A]B", "k", "A]B"}, {"A\nB", "k", "A\nB"},   {"A\rB", "k", "A\rB"}, {"A", "k=v", "k=v"},
        {"A", "[k", "[k"},   {"A", " \t[k", " \t[k"}, {"A", "k\r", "k\r"},   {"A", "k\nx", "k\nx"},
    };
    const std::string before = "[A]\nk=1\n";
    for (const auto& c : cases) {
        ProfileText text(before);
        ProfileError error;
        EXPECT_FALSE(text.WriteString(c.section, c.key, "2", &error)) << c.refused;
        EXPECT_EQ(error.failure, ProfileFailure::NameNotWritable);
        EXPECT_EQ(error.name, c.refused);
        EXPECT_EQ(text.Bytes(), before);
    }
    // Odd names that do read back are written.
    for (const auto& [section, key] : {std::pair{"[A", "k"},
                                       {"A", "k]"},
                                       {"A", ";k"},
                                       {"A", "a[b"},
                                       {"x=y", "k"},
                                       {" A ", " k "}}) {
        ProfileText text(before);
        ASSERT_TRUE(text.WriteString(section, key, "v")) << section << " " << key;
        EXPECT_EQ(text.Find(section, key), std::optional<std::string>("v"));
    }
}

TEST(ProfileWrite, WriteAllGivesTheBytesOfSingleWritesInTurn) {
    const std::string texts[] = {
        "",
        "; top\r\n[B]\r\nk=1\r\n\r\n[a]\r\nx=1\r\n",
        "[A\rk=1\r[c]\r",
        "[B]\nk=1\n[A]\nz=0\r",
        "[B]\r\r\nk=1",
    };
    const ProfileEntry entries[] = {
        {"A", "x", "1"}, {"B", "k", "2"}, {"C", "y", "3"},   {"a", " X ", "4"},
        {"A", "w", ""},  {"C", "z", "5"}, {"B", "new", "6"},
    };
    for (const std::string& before : texts) {
        ProfileText all(before);
        ASSERT_TRUE(all.WriteAll(entries));
        ProfileText single(before);
        for (const ProfileEntry& entry : entries) {
            ASSERT_TRUE(single.WriteString(entry.section, entry.key, entry.value));
        }
        EXPECT_EQ(all.Bytes(), single.Bytes()) << before;
        EXPECT_EQ(all.Find("A", "x"), std::optional<std::string>("4"));
    }
}

TEST(ProfileWrite, WriteAllRefusesAllWhenOneIsRefused) {
    ProfileText text("[A]\nx=1\n");
    const ProfileEntry entries[] = {{"A", "x", "2"}, {"B", "y", "3"}, {"A", "z", "a\nb"}};
    ProfileError error;
    EXPECT_FALSE(text.WriteAll(entries, &error));
    EXPECT_EQ(error.failure, ProfileFailure::ValueNotWritable);
    EXPECT_EQ(error.name, "z");
    EXPECT_EQ(text.Bytes(), "[A]\nx=1\n");
}

TEST(ProfileRead, FindAllReadsEachKeyAsFindDoes) {
    const ProfileText text("[A]\nx=1\n[B]\ny=\" 2 \"\n[a]\nz=3\n");
    const ProfileKey keys[] = {{"A", "x"}, {"B", "y"}, {"A", "z"}, {"b", "Y"}, {"C", "x"}};
    const auto values = text.FindAll(keys);
    ASSERT_EQ(values.size(), std::size(keys));
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i], text.Find(keys[i].section, keys[i].key)) << i;
    }
    EXPECT_EQ(values[3], std::optional<std::string>(" 2 "));
}

TEST(ProfileFile, ReadsDefaultsWithoutFile) {
    TempDir dir;
    const auto file = dir.Path() / "none.cfg";
    EXPECT_EQ(ReadProfileString(file, "S", "K", "d"), "d");
    EXPECT_EQ(ReadProfileInt(file, "S", "K", 9), 9);
    EXPECT_EQ(ReadProfileFile(file), std::optional<std::string>(""));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ProfileFile, UnreadableFileIsNeverReplaced) {
    TempDir dir;
    // A directory in the file's place cannot be read as a profile and must not be clobbered.
    const auto file = dir.Path() / "dir.cfg";
    std::filesystem::create_directory(file);
    EXPECT_EQ(ReadProfileFile(file), std::nullopt);
    EXPECT_EQ(ReadProfileInt(file, "S", "K", 4), 4);
    EXPECT_FALSE(WriteProfileInt(file, "S", "K", 1));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

// A settings path naming some huge file must not take the memory: beyond the limit the file
// reads as unreadable, and is therefore never replaced.
TEST(ProfileFile, FileBeyondTheSizeLimitIsUnreadableAndNeverReplaced) {
    TempDir dir;
    const auto file = dir.Write("huge.cfg", "[S]\nK=1\n");
    // Sparse: the size without the blocks.
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kMaxProfileFileSize + 1)), 0);
    ProfileError error;
    ASSERT_FALSE(ReadProfileFile(file, &error).has_value());
    EXPECT_EQ(error.failure, ProfileFailure::System);
    EXPECT_EQ(error.system.value(), EFBIG);
    EXPECT_EQ(ReadProfileInt(file, "S", "K", 4), 4);
    error = {};
    EXPECT_FALSE(WriteProfileInt(file, "S", "K", 2, &error));
    EXPECT_EQ(error.failure, ProfileFailure::System);
    EXPECT_EQ(error.system.value(), EFBIG);
    EXPECT_EQ(std::filesystem::file_size(file), kMaxProfileFileSize + 1);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"huge.cfg"});
}

// Memory can run out below the limit too; the file is then as unreadable as a larger one.
TEST(ProfileFile, FileTheMemoryCannotHoldIsUnreadable) {
    if (testing::kAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
    }
    TempDir dir;
    const auto file = dir.Write("big.cfg", "[S]\nK=1\n");
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(kMaxProfileFileSize / 2)), 0);
    // In a child process, whose address space is cut to less than the file needs.
    EXPECT_EQ(testing::ExitCodeInChild([&file] {
                  testing::LeaveOnlyMoreMemoryThan(std::size_t{32} << 20);
                  try {
                      ProfileError error;
                      return !ReadProfileFile(file, &error).has_value() &&
                                     error.failure == ProfileFailure::System &&
                                     error.system.value() == EFBIG
                                 ? 0
                                 : 1;
                  } catch (...) {
                      return 2;
                  }
              }),
              0)
        << "1: read anyway or another failure, 2: an exception";
}

TEST(ProfileFile, ReplaceKeepsPermissionBitsAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"p.cfg"});
}

TEST(ProfileFile, ReplaceRemovesTheTemporariesOfEndedProcessesOnly) {
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> stale = {
        "p.cfg.tmp" + ended + "-0", "p.cfg.tmp" + ended + "-17",    "p.cfg.tmp" + running + "-0",
        "p.cfg.tmp" + ended,        "p.cfg.tmp" + ended + "-0x",    "p.cfg.tmpx-0",
        "q.cfg.tmp" + ended + "-0", "p.cfg.tmp" + ended + "-0.bak",
    };
    for (const std::string& name : stale) {
        MakeOlder(dir.Write(name, "stale"), std::chrono::hours(1));
    }
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    std::vector<std::string> kept = {"p.cfg",
                                     "p.cfg.tmp" + ended,
                                     "p.cfg.tmp" + ended + "-0.bak",
                                     "p.cfg.tmp" + ended + "-0x",
                                     "p.cfg.tmp" + running + "-0",
                                     "p.cfg.tmpx-0",
                                     "q.cfg.tmp" + ended + "-0"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir.Path()), kept);
}

// The number in a temporary's name tells nothing of a process in another PID namespace or on
// another machine sharing the folder: a fresh temporary may be a save going on right now.
TEST(ProfileFile, ReplaceLeavesFreshTemporariesAlone) {
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    const std::string ended = std::to_string(EndedProcess());
    const auto fresh = dir.Write("p.cfg.tmp" + ended + "-0", "[S]\nK=");
    const auto old = dir.Write("p.cfg.tmp" + ended + "-1", "[S]\nK=");
    MakeOlder(fresh, std::chrono::minutes(9));
    MakeOlder(old, std::chrono::hours(1));
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"p.cfg", fresh.filename().string()}));
    EXPECT_EQ(ReadBytes(fresh), "[S]\nK=");
}

TEST(ProfileFile, SavesKilledPartWayLeaveOneWholeFileAndTheNextSaveNoTemporary) {
    TempDir dir;
    // Large enough that a kill often lands inside a write.
    const std::string first = "[S]\nK=" + std::string(1 << 20, 'a') + "\n";
    const std::string second = "[S]\nK=" + std::string(1 << 20, 'b') + "\n";
    const auto file = dir.Write("p.cfg", first);
    for (int round = 0; round < 20; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (int save = 0;; ++save) {
                ReplaceProfileFile(file, save % 2 == 0 ? second : first);
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + 700 * round));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const std::string bytes = ReadBytes(file);
        ASSERT_TRUE(bytes == first || bytes == second) << "round " << round;
    }
    // The next save comes later than a save in progress could still be going on.
    for (const std::string& name : Names(dir.Path())) {
        MakeOlder(dir.Path() / name, std::chrono::hours(1));
    }
    ASSERT_TRUE(ReplaceProfileFile(file, first));
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"p.cfg"});
}

TEST(ProfileFile, ReadOnlyFileNeverReplacedWhoeverSaves) {
    for (const mode_t mode : {0444, 0440, 0400}) {
        TempDir dir;
        const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ProfileError error;
        EXPECT_FALSE(WriteProfileInt(file, "S", "K", 2, &error)) << std::oct << mode;
        EXPECT_EQ(error.failure, ProfileFailure::ReadOnly);
        EXPECT_FALSE(ReplaceProfileFile(file, "[S]\nK=3\n"));
        EXPECT_EQ(ReadBytes(file), "[S]\nK=1\n");
        EXPECT_EQ(ModeOf(file), mode);
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"p.cfg"});
    }
}

constexpr uid_t kNobody = 65534;

// The file p.cfg with `mode` in a folder "theirs" that belongs to nobody, as root made it.
std::filesystem::path FileInAFolderOfNobody(const TempDir& dir, mode_t mode) {
    const auto folder = dir.Path() / "theirs";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const auto file = dir.Write("theirs/p.cfg", "[S]\nK=1\n");
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
}

// Runs `work` in a child process as nobody, without other groups; its exit code (`work`'s
// result), or -1 when the child could not become nobody or did not end by itself.
int ExitCodeAsNobody(const std::function<int()>& work) {
    return testing::ExitCodeInChild([&work] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            return testing::kChildSetUpFailed;
        }
        return work();
    });
}

// Another user's file in a folder of ours could be renamed over; it is not.
TEST(ProfileFile, FileTheSaverMayNotWriteNeverReplacedInItsOwnFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can set up a folder of one user holding another's file";
    }
    TempDir dir;
    const auto file = FileInAFolderOfNobody(dir, 0644);
    EXPECT_EQ(ExitCodeAsNobody([&file] {
                  ProfileError error;
                  const bool refused = !WriteProfileInt(file, "S", "K", 2, &error) &&
                                       error.failure == ProfileFailure::ReadOnly;
                  return refused ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=1\n");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"p.cfg"});
}

// Gives the file an access list that lets `user` only read it, whatever the permission bits
// say; false where the file system keeps no access lists.
bool LetOnlyRead(const std::filesystem::path& file, uid_t user) {
    // The list as the kernel stores it: a version, then (tag, permissions, id) entries in
    // the order of their tags: the owner, named users, the group, the mask, the others.
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kVersion = 2;
    constexpr std::uint32_t kNoId = UINT32_MAX;
    const Entry entries[] = {
        {0x01, 6, kNoId}, {0x02, 4, user}, {0x04, 6, kNoId}, {0x10, 6, kNoId}, {0x20, 6, kNoId},
    };
    std::string value(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    for (const Entry& entry : entries) {
        value.append(reinterpret_cast<const char*>(&entry.tag), sizeof entry.tag);
        value.append(reinterpret_cast<const char*>(&entry.permissions), sizeof entry.permissions);
        value.append(reinterpret_cast<const char*>(&entry.id), sizeof entry.id);
    }
    return ::setxattr(file.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;
}

// The permission bits let the saver write, an access list does not: that is the system's
// refusal, not a read-only file, and the message is to give the system's reason.
TEST(ProfileFile, WriteRefusedBeyondThePermissionBitsGivesTheSystemsReason) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can set up a folder of one user holding another's file";
    }
    TempDir dir;
    const auto file = FileInAFolderOfNobody(dir, 0666);
    if (!LetOnlyRead(file, kNobody)) {
        GTEST_SKIP() << "this file system keeps no access lists: " << std::strerror(errno);
    }
    ASSERT_EQ(ModeOf(file), 0666u);
    EXPECT_EQ(ExitCodeAsNobody([&file] {
                  ProfileError error;
                  if (WriteProfileInt(file, "S", "K", 2, &error)) {
                      return 4;
                  }
                  return error.failure == ProfileFailure::System && error.system.value() == EACCES
                             ? 0
                         : error.failure == ProfileFailure::ReadOnly ? 1
                                                                     : 2;
              }),
              0)
        << "1: called read-only, 2: another failure, 4: saved";
    EXPECT_EQ(ReadBytes(file), "[S]\nK=1\n");
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"p.cfg"});
}

TEST(ProfileFile, RootSavingKeepsTheOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4242u);
    EXPECT_EQ(st.st_gid, 4343u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
}

// A file shared through a group stays the group's when one of its members saves it.
TEST(ProfileFile, SavingKeepsTheGroup) {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(
        std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    const auto other = std::find_if(groups.begin(), groups.end(),
                                    [](gid_t group) { return group != ::getegid(); });
    if (other == groups.end()) {
        GTEST_SKIP() << "this user belongs to no group besides its own";
    }
    TempDir dir;
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), *other), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
    ASSERT_TRUE(WriteProfileInt(file, "S", "K", 2));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, *other);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
}

// A file left in a group its owner has since left is still saved, in the owner's own group.
TEST(ProfileFile, SavingAFileOfAGroupTheSaverIsNotInStillSaves) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file a group its owner is not in";
    }
    TempDir dir;
    ASSERT_EQ(::chown(dir.Path().c_str(), kNobody, kNobody), 0);
    const auto file = dir.Write("p.cfg", "[S]\nK=1\n");
    ASSERT_EQ(::chown(file.c_str(), kNobody, 4343), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_EQ(ExitCodeAsNobody([&file] { return WriteProfileInt(file, "S", "K", 2) ? 0 : 1; }), 0);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileFile, PipeOrDeviceInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
    TempDir dir;
    const auto pipe = dir.Path() / "pipe.cfg";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto device = dir.Path() / "zero.cfg";
    std::filesystem::create_symlink("/dev/zero", device);
    for (const auto& file : {pipe, device}) {
        ProfileError error;
        EXPECT_EQ(ReadProfileFile(file, &error), std::nullopt) << file;
        EXPECT_EQ(error.failure, ProfileFailure::NotAFile);
        error = {};
        EXPECT_FALSE(ReplaceProfileFile(file, "[S]\nK=1\n", &error));
        EXPECT_EQ(error.failure, ProfileFailure::NotAFile);
        EXPECT_FALSE(WriteProfileInt(file, "S", "K", 1));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_symlink(device));
}

TEST(ProfileFile, ReplaceThroughSymbolicLinkKeepsTheLink) {
    TempDir dir;
    const auto target = dir.Write("real.cfg", "[S]\nK=1\n");
    const auto link = dir.Path() / "link.cfg";
    std::filesystem::create_symlink("real.cfg", link);
    ASSERT_TRUE(WriteProfileInt(link, "S", "K", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "[S]\nK=2\n");
}

TEST(ProfileFile, ReplaceFailsWhereNoFileCanBeMadeAndSaysWhy) {
    TempDir dir;
    const auto plain = dir.Write("plain", "x");
    const struct {
        std::filesystem::path file;
        ProfileFailure failure;
        int system;
    } cases[] = {
        {dir.Path() / "missing" / "a.cfg", ProfileFailure::System, ENOENT},
        {plain / "a.cfg", ProfileFailure::System, ENOTDIR},
        {std::filesystem::path(), ProfileFailure::NoFileName, 0},
    };
    for (const auto& c : cases) {
        ProfileError error;
        EXPECT_FALSE(ReplaceProfileFile(c.file, "[S]\nK=1\n", &error)) << c.file;
        EXPECT_EQ(error.failure, c.failure) << c.file;
        EXPECT_EQ(error.system.value(), c.system) << c.file;
        EXPECT_FALSE(WriteProfileInt(c.file, "S", "K", 1)) << c.file;
    }
    EXPECT_EQ(ReadBytes(plain), "x");
}

} // namespace
} // namespace halvestine
