#include "settings/profile_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace halvestine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char FoldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the text: [begin, contentEnd) is its content, [contentEnd, end) its line end
// ("\r\n", "\n" or nothing for a last line without one).
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;
};

std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        const std::size_t newline = bytes.find('\n', begin);
        if (newline == std::string::npos) {
            lines.push_back({begin, bytes.size(), bytes.size()});
            break;
        }
        std::size_t contentEnd = newline;
        if (contentEnd > begin && bytes[contentEnd - 1] == '\r') {
            --contentEnd;
        }
        lines.push_back({begin, contentEnd, newline + 1});
        begin = newline + 1;
    }
    return lines;
}

std::string_view Content(const std::string& bytes, const Line& line) {
    return std::string_view(bytes).substr(line.begin, line.contentEnd - line.begin);
}

// The name of a "[Section]" line; nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
    content = Trim(content);
    if (content.empty() || content.front() != '[') {
        return std::nullopt;
    }
    content.remove_prefix(1);
    const std::size_t close = content.find(']');
    if (close != std::string_view::npos) {
        content = content.substr(0, close);
    }
    return Trim(content);
}

// Where a key of a section stands: the lines of the section (header included) and, when the
// key is there, its line and the offset at which its value begins.
struct KeyPlace {
    std::optional<std::size_t> header;  // index of the section's header line
    std::size_t sectionEnd = 0;         // index one past the section's last line
    std::optional<std::size_t> keyLine; // index of the key's line
    std::size_t valueBegin = 0;         // byte offset of the value (after "=" and blanks)
};

KeyPlace LocateSection(const std::string& bytes, const std::vector<Line>& lines,
                       std::string_view section) {
    KeyPlace place;
    // Only the first section of a name counts, for reading and writing alike.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(Content(bytes, lines[i]));
        if (!name) {
            continue;
        }
        if (place.header) {
            place.sectionEnd = i;
            return place;
        }
        if (EqualsIgnoreCase(*name, Trim(section))) {
            place.header = i;
        }
    }
    if (!place.header) {
        return place;
    }
    place.sectionEnd = lines.size();
    return place;
}

void FindKey(const std::string& bytes, const std::vector<Line>& lines, std::string_view key,
             KeyPlace& place) {
    if (!place.header) {
        return;
    }
    for (std::size_t i = *place.header + 1; i < place.sectionEnd; ++i) {
        const std::string_view content = Content(bytes, lines[i]);
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        if (!EqualsIgnoreCase(Trim(content.substr(0, equals)), Trim(key))) {
            continue;
        }
        std::size_t valueBegin = lines[i].begin + equals + 1;
        while (valueBegin < lines[i].contentEnd && IsBlank(bytes[valueBegin])) {
            ++valueBegin;
        }
        place.keyLine = i;
        place.valueBegin = valueBegin;
        return;
    }
}

KeyPlace LocateKey(const std::string& bytes, const std::vector<Line>& lines,
                   std::string_view section, std::string_view key) {
    KeyPlace place = LocateSection(bytes, lines, section);
    FindKey(bytes, lines, key, place);
    return place;
}

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

// Texts go out unquoted; only a value that would not read back as itself (blanks at either
// end, or quotes round it) is put in quotes, which the reader takes off again.
std::string StoredForm(std::string_view value) {
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    if (!needsQuotes) {
        return std::string(value);
    }
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

// New lines take the line end the text already uses; a text without one gets "\n".
std::string_view TextLineEnd(const std::string& bytes) {
    const std::size_t newline = bytes.find('\n');
    if (newline != std::string::npos && newline > 0 && bytes[newline - 1] == '\r') {
        return "\r\n";
    }
    return "\n";
}

std::string_view LineEndOf(const std::string& bytes, const Line& line) {
    if (line.end == line.contentEnd) {
        return TextLineEnd(bytes);
    }
    return std::string_view(bytes).substr(line.contentEnd, line.end - line.contentEnd);
}

std::string FormatInt(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return buffer;
}

} // namespace

ProfileText::ProfileText(std::string text) : bytes(std::move(text)) {
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
    const std::vector<Line> lines = SplitLines(bytes);
    const KeyPlace place = LocateKey(bytes, lines, section, key);
    if (!place.keyLine) {
        return std::nullopt;
    }
    const Line& line = lines[*place.keyLine];
    return std::string(Unquote(
        std::string_view(bytes).substr(place.valueBegin, line.contentEnd - place.valueBegin)));
}

std::string ProfileText::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    auto value = Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int ProfileText::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = Find(section, key);
    return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

bool ProfileText::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (value.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    const std::string stored = StoredForm(value);
    const std::vector<Line> lines = SplitLines(bytes);
    const KeyPlace place = LocateKey(bytes, lines, section, key);

    if (place.keyLine) {
        // The line keeps its key's spelling and the blanks before the value.
        const Line& line = lines[*place.keyLine];
        bytes.replace(place.valueBegin, line.contentEnd - place.valueBegin, stored);
        return true;
    }

    std::string keyLine;
    keyLine.append(key).append("=").append(stored);

    if (place.header) {
        // After the section's last non-blank line, so that blank lines before the next
        // section stay where they are.
        std::size_t last = *place.header;
        for (std::size_t i = *place.header + 1; i < place.sectionEnd; ++i) {
            if (!Trim(Content(bytes, lines[i])).empty()) {
                last = i;
            }
        }
        const Line& anchor = lines[last];
        std::string inserted(LineEndOf(bytes, anchor));
        inserted += keyLine;
        bytes.insert(anchor.contentEnd, inserted);
        return true;
    }

    const std::string lineEnd(TextLineEnd(bytes));
    std::string appended;
    if (!bytes.empty() && bytes.back() != '\n') {
        appended += lineEnd;
    }
    appended.append("[").append(section).append("]").append(lineEnd);
    appended.append(keyLine).append(lineEnd);
    bytes += appended;
    return true;
}

void ProfileText::WriteInt(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, FormatInt(value));
}

int ParseProfileInt(std::string_view value, int defaultValue) {
    value = Trim(value);
    bool negative = false;
    if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty() || value.front() < '0' || value.front() > '9') {
        return defaultValue;
    }
    long long magnitude = 0;
    const long long cap = static_cast<long long>(INT_MAX) + 1;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            break;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > cap) {
            magnitude = cap;
        }
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

std::optional<std::string> ReadProfileFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::string();
    }
    if (error || status.type() != std::filesystem::file_type::regular) {
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool ReplaceProfileFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.empty()) {
        return false;
    }
    std::error_code error;
    // A link is followed, so that the link stays and its target gets the new bytes.
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
        target = std::filesystem::weakly_canonical(file, error);
        if (error) {
            return false;
        }
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    // A file made read-only is meant to stay as it is.
    if (exists && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) {
        return false;
    }

    const std::filesystem::path directory =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory / (target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                 "-" + std::to_string(attempt));
        // 0666 lets the umask decide for a new file, as for any file the program creates.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }

    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            ok = errno == EINTR;
            continue;
        }
        written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
    return true;
}

std::string ReadProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view defaultValue) {
    const auto bytes = ReadProfileFile(file);
    if (!bytes) {
        return std::string(defaultValue);
    }
    return ProfileText(*bytes).ReadString(section, key, defaultValue);
}

int ReadProfileInt(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int defaultValue) {
    const auto bytes = ReadProfileFile(file);
    if (!bytes) {
        return defaultValue;
    }
    return ProfileText(*bytes).ReadInt(section, key, defaultValue);
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value) {
    auto bytes = ReadProfileFile(file);
    if (!bytes) {
        return false;
    }
    ProfileText text(std::move(*bytes));
    return text.WriteString(section, key, value) && ReplaceProfileFile(file, text.Bytes());
}

bool WriteProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value) {
    return WriteProfileString(file, section, key, FormatInt(value));
}

} // namespace halvestine
