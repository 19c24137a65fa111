// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "settings/profile_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

bool Fail(ProfileError* error, ProfileFailure failure, std::string_view name = {},
          int systemError = 0) {
    if (error != nullptr) {
        error->failure = failure;
        error->system = systemError != 0 ? std::error_code(systemError, std::generic_category())
                                         : std::error_code();
        error->name = std::string(name);
    }
    return false;
}

bool FailWithErrno(ProfileError* error) {
    return Fail(error, ProfileFailure::System, {}, errno);
}

// The character that ends the text's lines: LF, or CR in a text without any LF.
char LineBreakOf(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) {
        return '\n';
    }
    return text.find('\r') != std::string_view::npos ? '\r' : '\n';
}

// One line of the text: [begin, contentEnd) is its content, [contentEnd, end) its line end,
// which is short of the line break only on the last line.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
};

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class LineReader {
public:
    // A byte-order mark at the very start belongs to no line: it would hide the first
    // section's header. Its bytes stay in the text, before the first line.
    explicit LineReader(std::string_view text)
        : m_text(text), m_break(LineBreakOf(text)),
          m_next(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

    bool Next(Line& line) {
        if (m_next >= m_text.size()) {
            return false;
        }
        line.begin = m_next;
        const void* found = std::memchr(m_text.data() + m_next, m_break, m_text.size() - m_next);
        line.end =
            found != nullptr
                ? static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data()) + 1
                : m_text.size();
        line.contentEnd = found != nullptr ? line.end - 1 : line.end;
        // The CRs before an LF, or at the very end, belong to the line end.
        if (m_break == '\n') {
            while (line.contentEnd > line.begin && m_text[line.contentEnd - 1] == '\r') {
                --line.contentEnd;
            }
        }
        m_next = line.end;
        return true;
    }

    char Break() const { return m_break; }

private:
    std::string_view m_text;
    char m_break;
    std::size_t m_next;
};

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

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

// Texts go out unquoted; only a value that would not read back as itself (blanks at either
// end, a CR at its end that would join the line end, or quotes round it) is put in quotes,
// which the reader takes off again.
std::string StoredForm(std::string_view value) {
    const bool needsQuotes =
        !value.empty() &&
        (IsBlank(value.front()) || IsBlank(value.back()) || value.back() == '\r' ||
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

// Where the asked-for sections and keys stand, found in one pass over the text. Sections
// and keys are each listed once (the first spelling asked for), so that asking twice for
// one key finds one line.
struct Placement {
    struct Section {
        std::string_view name;     // trimmed, for comparing
        std::string_view spelling; // as asked for, for writing
        bool found = false;
        Line anchor; // the section's last non-blank line, its header if it has none
    };
    struct Key {
        std::size_t section;
        std::string_view name;
        std::string_view spelling;
        bool found = false;
        std::size_t valueBegin = 0; // after "=" and blanks
        std::size_t valueEnd = 0;
    };
    std::vector<Section> sections;
    std::vector<Key> keys;
    std::vector<std::size_t> keyOf; // the listed key of each one asked for
    char lineBreak = '\n';
    std::string_view lineEnd = "\n"; // for new lines: the text's first whole line end
    bool empty = true;
    Line last; // the text's last line
};

template <typename Item, typename Same>
std::size_t IndexOf(std::vector<Item>& items, Same same, Item item) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (same(items[i])) {
            return i;
        }
    }
    items.push_back(std::move(item));
    return items.size() - 1;
}

Placement Locate(std::string_view text, std::span<const ProfileKey> wanted) {
    Placement place;
    for (const ProfileKey& want : wanted) {
        const std::string_view section = Trim(want.section);
        const std::string_view key = Trim(want.key);
        const std::size_t s = IndexOf(
            place.sections,
            [&](const Placement::Section& known) { return EqualsIgnoreCase(known.name, section); },
            Placement::Section{section, want.section, false, {}});
        place.keyOf.push_back(IndexOf(
            place.keys,
            [&](const Placement::Key& known) {
                return known.section == s && EqualsIgnoreCase(known.name, key);
            },
            Placement::Key{s, key, want.key, false, 0, 0}));
    }

    LineReader reader(text);
    place.lineBreak = reader.Break();
    bool lineEndKnown = false;
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t current = kNone; // the wanted section the line belongs to
    Line line;
    while (reader.Next(line)) {
        place.empty = false;
        place.last = line;
        if (!lineEndKnown && line.end > line.contentEnd && text[line.end - 1] == reader.Break()) {
            place.lineEnd = text.substr(line.contentEnd, line.end - line.contentEnd);
            lineEndKnown = true;
        }
        const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
        if (const auto name = SectionName(content)) {
            // Only the first section of a name counts, for reading and writing alike.
            current = kNone;
            for (std::size_t s = 0; s < place.sections.size(); ++s) {
                if (EqualsIgnoreCase(place.sections[s].name, *name)) {
                    if (!place.sections[s].found) {
                        place.sections[s].found = true;
                        place.sections[s].anchor = line;
                        current = s;
                    }
                    break;
                }
            }
            continue;
        }
        if (current == kNone || Trim(content).empty()) {
            continue;
        }
        place.sections[current].anchor = line;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trim(content.substr(0, equals));
        for (Placement::Key& key : place.keys) {
            if (key.section == current && !key.found && EqualsIgnoreCase(key.name, name)) {
                key.found = true;
                key.valueBegin = line.begin + equals + 1;
                while (key.valueBegin < line.contentEnd && IsBlank(text[key.valueBegin])) {
                    ++key.valueBegin;
                }
                key.valueEnd = line.contentEnd;
                break;
            }
        }
    }
    return place;
}

// What completes a line end short of the line break: the text's line end for a last line
// without one, the LF for CRs that ended a text.
std::string_view MissingLineBreak(const Placement& place, std::string_view lineEnd) {
    if (!lineEnd.empty() && lineEnd.back() == place.lineBreak) {
        return {};
    }
    return lineEnd.empty() ? place.lineEnd : std::string_view("\n");
}

// Whether a name reads back as itself from the line it is written to.
bool IsWritableSection(std::string_view section) {
    return section.find_first_of("\r\n]") == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    return key.find_first_of("\r\n=") == std::string_view::npos && !Trim(key).starts_with('[');
}

// One change to the text: `erase` bytes at `position` replaced by `text`. Changes at one
// position are made in the order of their `rank`, then in the order they were made.
struct Edit {
    std::size_t position;
    int rank; // 0 replaces a value, 1 adds a line after a section's last line, 2 ends the text
    std::size_t erase;
    std::string text;
};

} // namespace

ProfileText::ProfileText(std::string bytes) : m_bytes(std::move(bytes)) {
}

std::vector<std::optional<std::string>>
ProfileText::FindAll(std::span<const ProfileKey> keys) const {
    const Placement place = Locate(m_bytes, keys);
    std::vector<std::optional<std::string>> values;
    values.reserve(keys.size());
    for (const std::size_t k : place.keyOf) {
        const Placement::Key& key = place.keys[k];
        if (key.found) {
            values.emplace_back(Unquote(
                std::string_view(m_bytes).substr(key.valueBegin, key.valueEnd - key.valueBegin)));
        } else {
            values.emplace_back();
        }
    }
    return values;
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
    const ProfileKey wanted[] = {{section, key}};
    return std::move(FindAll(wanted).front());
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
                              std::string_view value, ProfileError* error) {
    const ProfileEntry entry[] = {{section, key, value}};
    return WriteAll(entry, error);
}

bool ProfileText::WriteInt(std::string_view section, std::string_view key, int value,
                           ProfileError* error) {
    return WriteString(section, key, FormatProfileInt(value), error);
}

bool ProfileText::WriteAll(std::span<const ProfileEntry> entries, ProfileError* error) {
    const char lineBreak = LineBreakOf(m_bytes);
    std::vector<ProfileKey> wanted;
    wanted.reserve(entries.size());
    for (const ProfileEntry& entry : entries) {
        if (!IsWritableSection(entry.section)) {
            return Fail(error, ProfileFailure::NameNotWritable, entry.section);
        }
        if (!IsWritableKey(entry.key)) {
            return Fail(error, ProfileFailure::NameNotWritable, entry.key);
        }
        if (entry.value.find('\n') != std::string_view::npos ||
            (lineBreak == '\r' && entry.value.find('\r') != std::string_view::npos)) {
            return Fail(error, ProfileFailure::ValueNotWritable, entry.key);
        }
        wanted.push_back({entry.section, entry.key});
    }
    const Placement place = Locate(m_bytes, wanted);

    // A key asked for twice gets the last value, where the first would have put it.
    std::vector<std::string_view> valueOf(place.keys.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        valueOf[place.keyOf[i]] = entries[i].value;
    }

    std::vector<Edit> edits;
    std::string appended; // the sections the text lacks, in the order first asked for
    for (std::size_t s = 0; s < place.sections.size(); ++s) {
        const Placement::Section& section = place.sections[s];
        const std::string_view anchorEnd = std::string_view(m_bytes).substr(
            section.anchor.contentEnd, section.anchor.end - section.anchor.contentEnd);
        std::string added; // the section's new key lines
        for (std::size_t k = 0; k < place.keys.size(); ++k) {
            const Placement::Key& key = place.keys[k];
            if (key.section != s) {
                continue;
            }
            const std::string stored = StoredForm(valueOf[k]);
            if (key.found) {
                edits.push_back({key.valueBegin, 0, key.valueEnd - key.valueBegin, stored});
                continue;
            }
            if (section.found) {
                // Each new line takes the line end of the line it follows.
                added.append(anchorEnd).append(MissingLineBreak(place, anchorEnd));
                added.append(key.spelling).append("=").append(stored);
            } else {
                added.append(key.spelling).append("=").append(stored).append(place.lineEnd);
            }
        }
        if (section.found) {
            if (!added.empty()) {
                edits.push_back({section.anchor.contentEnd, 1, 0, std::move(added)});
            }
        } else {
            appended.append("[").append(section.spelling).append("]");
            appended.append(place.lineEnd).append(added);
        }
    }
    if (!appended.empty()) {
        if (!place.empty) {
            appended.insert(0,
                            MissingLineBreak(place, std::string_view(m_bytes).substr(
                                                        place.last.contentEnd,
                                                        place.last.end - place.last.contentEnd)));
        }
        edits.push_back({m_bytes.size(), 2, 0, std::move(appended)});
    }

    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.position != b.position ? a.position < b.position : a.rank < b.rank;
    });
    std::size_t grown = 0;
    for (const Edit& edit : edits) {
        grown += edit.text.size();
    }
    std::string result;
    result.reserve(m_bytes.size() + grown);
    std::size_t copied = 0;
    for (const Edit& edit : edits) {
        result.append(m_bytes, copied, edit.position - copied).append(edit.text);
        copied = edit.position + edit.erase;
    }
    result.append(m_bytes, copied);
    m_bytes = std::move(result);
    return true;
}

std::string FormatProfileInt(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return buffer;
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

namespace {

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return m_fd; }
    // The result of close(2), which may report a late write error.
    bool Close() {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::string TemporaryName(std::string_view name, int attempt) {
    return std::string(name) + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}

// Removes the temporary files of this file whose process is gone: a save killed part-way
// leaves one behind where the file system gives temporary files a name from the start. Only
// ones not written to for ten minutes go: the number in the name tells nothing of a process
// in another PID namespace or on another machine sharing the folder, and a fresh temporary
// may be such a process's save going on.
void RemoveStaleTemporaries(int directory, std::string_view name) {
    constexpr std::time_t kStaleAfter = 10 * 60;
    const std::time_t now = std::time(nullptr);
    const int fd = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        ::close(fd);
        return;
    }
    const std::string prefix = std::string(name) + ".tmp";
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        if (!entryName.starts_with(prefix)) {
            continue;
        }
        // "<pid>-<attempt>", nothing else.
        const char* first = entryName.data() + prefix.size();
        const char* last = entryName.data() + entryName.size();
        pid_t pid = 0;
        int attempt = 0;
        const auto pidEnd = std::from_chars(first, last, pid);
        if (pidEnd.ec != std::errc() || pid <= 0 || pidEnd.ptr == last || *pidEnd.ptr != '-') {
            continue;
        }
        const auto attemptEnd = std::from_chars(pidEnd.ptr + 1, last, attempt);
        if (attemptEnd.ec != std::errc() || attemptEnd.ptr != last) {
            continue;
        }
        struct stat st {};
        if (::fstatat(directory, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            now - st.st_mtim.tv_sec < kStaleAfter) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlinkat(directory, entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

bool InGroup(gid_t group) {
    if (group == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.end();
}

// Whether the file's permission bits let this process write it, read as the system reads
// them: the owner's bits for its owner, the group's for its group, the others' for the rest.
bool BitsLetUsWrite(const struct stat& st) {
    if (st.st_uid == ::geteuid()) {
        return (st.st_mode & S_IWUSR) != 0;
    }
    if (InGroup(st.st_gid)) {
        return (st.st_mode & S_IWGRP) != 0;
    }
    return (st.st_mode & S_IWOTH) != 0;
}

// Writes the bytes to the new file, gives it the old file's owner (when root saves), group
// and permission bits, and flushes it to disk; 0 or the errno of the failure.
int FillTemporary(int fd, const std::string& bytes, const struct stat* old) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    if (old != nullptr) {
        // The owner first: changing it may clear set-id bits that the mode then restores.
        if (::geteuid() == 0) {
            if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
                return errno;
            }
        } else if (::fchown(fd, static_cast<uid_t>(-1), old->st_gid) != 0 && errno != EPERM &&
                   errno != EINVAL) {
            // Any user may give a file of theirs one of their own groups, so a file shared
            // through a group stays shared. A group the saver is not in (EPERM), or one this
            // user namespace cannot name (EINVAL), leaves the saver's own.
            return errno;
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
            return errno;
        }
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Gives a whole, unnamed temporary file its temporary name.
bool LinkTemporary(int fd, int directory, std::string_view name, std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(name, attempt);
        if (::linkat(AT_FDCWD, self.c_str(), directory, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
                0 ||
            ::linkat(fd, "", directory, temporary.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Makes the whole temporary file beside `name`; its name in `temporary`; 0 or an errno.
int MakeTemporary(int directory, std::string_view name, const std::string& bytes,
                  const struct stat* old, std::string& temporary) {
    // 0666 lets the umask decide for a new file, as for any file the program creates.
    Descriptor unnamed(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.Get() >= 0 && FillTemporary(unnamed.Get(), bytes, old) == 0 &&
        LinkTemporary(unnamed.Get(), directory, name, temporary)) {
        return 0;
    }
    unnamed.Close();
    // The file system has no unnamed files (or /proc is missing): a named one, then.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(name, attempt);
        Descriptor named(
            ::openat(directory, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (named.Get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return errno;
        }
        int failure = FillTemporary(named.Get(), bytes, old);
        if (!named.Close() && failure == 0) {
            failure = errno;
        }
        if (failure != 0) {
            ::unlinkat(directory, temporary.c_str(), 0);
        }
        return failure;
    }
    return EEXIST;
}

} // namespace

std::optional<std::string> ReadProfileFile(const std::filesystem::path& file, ProfileError* error) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::string();
        }
        FailWithErrno(error);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        FailWithErrno(error);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(error, ProfileFailure::NotAFile);
        return std::nullopt;
    }
    // Too large for a settings file, or for the memory left: the same failure, so that a
    // path naming some huge file is answered and not a crash.
    const auto tooLarge = [error] {
        Fail(error, ProfileFailure::System, {}, EFBIG);
        return std::nullopt;
    };
    if (static_cast<std::uint64_t>(st.st_size) > kMaxProfileFileSize) {
        return tooLarge();
    }
    try {
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (true) {
            if (got == bytes.size()) {
                // The file may have grown since fstat, or be one without end: one byte past
                // the limit is enough to know.
                if (got > kMaxProfileFileSize) {
                    return tooLarge();
                }
                bytes.resize(std::min<std::size_t>(bytes.size() + 4096, kMaxProfileFileSize + 1));
            }
            const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                FailWithErrno(error);
                return std::nullopt;
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        return bytes;
    } catch (const std::bad_alloc&) {
        return tooLarge();
    }
}

bool ReplaceProfileFile(const std::filesystem::path& file, const std::string& bytes,
                        ProfileError* error) {
    if (file.empty()) {
        return Fail(error, ProfileFailure::NoFileName);
    }
    std::error_code failure;
    // A link is followed, so that the link stays and its target gets the new bytes.
    std::filesystem::path target = file;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, failure))) {
        target = std::filesystem::weakly_canonical(file, failure);
        if (failure) {
            return Fail(error, ProfileFailure::System, {}, failure.value());
        }
    }
    const std::filesystem::path directoryPath =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string name = target.filename().string();
    const Descriptor directory(::open(directoryPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) {
        return FailWithErrno(error);
    }

    struct stat old {};
    const bool exists = ::fstatat(directory.Get(), name.c_str(), &old, 0) == 0;
    if (!exists && errno != ENOENT) {
        return FailWithErrno(error);
    }
    if (exists) {
        if (!S_ISREG(old.st_mode)) {
            return Fail(error, ProfileFailure::NotAFile);
        }
        // A file made read-only is meant to stay as it is; root may write anything, so the
        // permission bits decide for root.
        if ((old.st_mode & 0222) == 0) {
            return Fail(error, ProfileFailure::ReadOnly);
        }
        // Another user's file is as read-only to us as one without write bits. A refusal
        // the bits do not explain (an access list, a security module) is the system's, and
        // its reason is given as such.
        if (::faccessat(directory.Get(), name.c_str(), W_OK, AT_EACCESS) != 0) {
            const int refusal = errno;
            return refusal == EACCES && !BitsLetUsWrite(old)
                       ? Fail(error, ProfileFailure::ReadOnly)
                       : Fail(error, ProfileFailure::System, {}, refusal);
        }
    }

    RemoveStaleTemporaries(directory.Get(), name);
    std::string temporary;
    if (const int made =
            MakeTemporary(directory.Get(), name, bytes, exists ? &old : nullptr, temporary);
        made != 0) {
        return Fail(error, ProfileFailure::System, {}, made);
    }
    if (::renameat(directory.Get(), temporary.c_str(), directory.Get(), name.c_str()) != 0) {
        const int renameError = errno;
        ::unlinkat(directory.Get(), temporary.c_str(), 0);
        return Fail(error, ProfileFailure::System, {}, renameError);
    }
    // The rename itself reaches the disk with the directory.
    ::fsync(directory.Get());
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
                        std::string_view key, std::string_view value, ProfileError* error) {
    auto bytes = ReadProfileFile(file, error);
    if (!bytes) {
        return false;
    }
    ProfileText text(std::move(*bytes));
    return text.WriteString(section, key, value, error) &&
           ReplaceProfileFile(file, text.Bytes(), error);
}

bool WriteProfileInt(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, int value, ProfileError* error) {
    return WriteProfileString(file, section, key, FormatProfileInt(value), error);
}

} // namespace halvestine
