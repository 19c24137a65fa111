// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace halvestine {

// Why a profile write or a settings save failed.
enum class ProfileFailure {
    None,
    NoFileName,       // there is no file to write to
    NameNotWritable,  // a section or key name that no profile line can carry
    ValueNotWritable, // a value holding a line break of the text
    NotAFile,         // a directory, device or pipe stands where the file should be
    ReadOnly,         // the file's permission bits forbid writing it: to all (then it is never
                      // replaced, whoever saves) or to this user
    System,           // the system refused to read or write; see `system`
};

struct ProfileError {
    ProfileFailure failure = ProfileFailure::None;
    std::error_code system; // the system's reason, for System
    std::string name;       // the key or section concerned, for the two Not Writable failures
};

// A key of a section, for reading and writing several keys in one pass over the text.
struct ProfileKey {
    std::string_view section;
    std::string_view key;
};

struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// An INI-style profile text held in memory: "[Section]" lines and "Key=Value" lines.
// Sections and keys are found regardless of ASCII letter case, blanks (spaces and tabs)
// around names and values are ignored, and a value in double quotes reads without them.
// Writing a key touches only that key's line (or adds one); every other byte stays as it was.
//
// Lines end at LF, a CR or several before it belonging to the line end, as does a run of
// CRs at the very end of the text; a CR elsewhere is part of its line. A text without any
// LF is one whose lines end at each CR. A UTF-8 byte-order mark at the start of the text is
// part of no line; it is kept where it is.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string text);

    // The key's value, or nullopt when the section or the key is absent. A key present with
    // nothing after "=" reads as empty text.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // The values of several keys, in their order, found in one pass over the text.
    std::vector<std::optional<std::string>> FindAll(std::span<const ProfileKey> keys) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // See ParseProfileInt for how a value that is not a plain decimal number reads.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Replaces the key's value where it stands; a missing key goes after the last non-blank
    // line of its section, a missing section to the end of the text. False (nothing changed,
    // the reason in `error`) for a value holding an LF, or a CR in a text whose lines end at
    // CR, and for a name that would not read back as itself: a section holding "]", a key
    // holding "=" or beginning with "[", either holding a line break.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                     ProfileError* error = nullptr);
    // Writes the "%i" form of the value.
    bool WriteInt(std::string_view section, std::string_view key, int value,
                  ProfileError* error = nullptr);
    // The same bytes as writing the entries one by one, made in one pass; all or none.
    bool WriteAll(std::span<const ProfileEntry> entries, ProfileError* error = nullptr);

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The "%i" form of an integer, as a profile stores it.
std::string FormatProfileInt(int value);

// The integer of a profile value: blanks, an optional sign and the decimal digits that follow
// it, the rest ignored ("12abc" reads 12, "+7" reads 7); without a digit there ("", "abc",
// "0x1F" reads 0, "-" or "- 5") the default. Values beyond 32 bits stop at INT_MIN or INT_MAX.
int ParseProfileInt(std::string_view value, int defaultValue);

// The largest profile file read. A settings file holds a few kilobytes; a path naming
// anything much larger is not taken into memory.
inline constexpr std::uint64_t kMaxProfileFileSize = std::uint64_t{512} << 20;

// The bytes of a profile file; an absent file reads as empty text. Nullopt when the file
// exists but cannot be read, so that a writer never replaces lines it has not seen. Never
// waits on a pipe or a device standing in the file's place. A file larger than
// kMaxProfileFileSize, or than the memory left can hold, cannot be read: a System failure
// with EFBIG.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& file,
                                           ProfileError* error = nullptr);

// Replaces the file's whole contents at once: a temporary file in the same directory is
// written, flushed to disk and renamed over the old one, which keeps its permission bits, its
// group where the saver may give it and, when root saves, its owner (a symbolic link keeps
// pointing at the same file). The temporary file has no name until it is whole where the
// file system allows, and temporary files left by processes that died while saving are
// removed once ten minutes old. On any failure the old file is untouched and the result is
// false; a read-only file is never replaced, not even by root.
bool ReplaceProfileFile(const std::filesystem::path& file, const std::string& bytes,
                        ProfileError* error = nullptr);

// One-key operations on a file, each reading the whole file.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int defaultValue);
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value,
                        ProfileError* error = nullptr);
bool WriteProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value, ProfileError* error = nullptr);

} // namespace halvestine
