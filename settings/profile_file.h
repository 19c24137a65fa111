#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace halvestine {

// An INI-style profile text held in memory: "[Section]" lines and "Key=Value" lines.
// Sections and keys are found regardless of ASCII letter case, blanks (spaces and tabs)
// around names and values are ignored, and a value in double quotes reads without them.
// Writing a key touches only that key's line (or adds one); every other byte stays as it was.
class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string text);

    // The key's value, or nullopt when the section or the key is absent. A key present with
    // nothing after "=" reads as empty text.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // See ParseProfileInt for how a value that is not a plain decimal number reads.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Replaces the key's value where it stands; a missing key goes after the last non-blank
    // line of its section, a missing section to the end of the text. False (nothing changed)
    // when the value holds a line break, which no profile line can carry.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Writes the "%i" form of the value.
    void WriteInt(std::string_view section, std::string_view key, int value);

    const std::string& Bytes() const { return bytes; }

private:
    std::string bytes;
};

// The integer of a profile value: blanks, an optional sign and the decimal digits that follow
// it, the rest ignored ("12abc" reads 12, "+7" reads 7); without a digit there ("", "abc",
// "0x1F" reads 0, "-" or "- 5") the default. Values beyond 32 bits stop at INT_MIN or INT_MAX.
int ParseProfileInt(std::string_view value, int defaultValue);

// The bytes of a profile file; an absent file reads as empty text. Nullopt when the file
// exists but cannot be read, so that a writer never replaces lines it has not seen.
std::optional<std::string> ReadProfileFile(const std::filesystem::path& file);

// Replaces the file's whole contents at once: a temporary file in the same directory is
// written, flushed to disk and renamed over the old one, which keeps its permission bits
// (a symbolic link keeps pointing at the same file). On any failure the old file is untouched
// and the result is false; a file we may not write is not replaced either.
bool ReplaceProfileFile(const std::filesystem::path& file, const std::string& bytes);

// One-key operations on a file, each reading the whole file.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue);
int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int defaultValue);
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value);
bool WriteProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value);

} // namespace halvestine
