// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The profile module on any text and any edits: reading never fails; a write is refused
// only for a name or value that no line could carry, and then changes nothing; otherwise
// every written key reads back, every other line stays, writing again changes nothing, and
// writing the keys together gives the bytes of writing them one by one.

#include "fuzz/profile_properties.h"
#include "settings/profile_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using halvestine::ProfileEntry;
using halvestine::ProfileError;
using halvestine::ProfileFailure;
using halvestine::ProfileKey;
using halvestine::ProfileText;
using halvestine::fuzz::Check;
using halvestine::fuzz::LineBreakOf;
using halvestine::fuzz::OtherLinesKept;
using halvestine::fuzz::SameIgnoringAsciiCase;
using halvestine::fuzz::TrimBlanks;

bool Holds(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// Whether the entry's names read back from the lines they would be written to.
bool NamesWritable(const ProfileEntry& entry) {
    return !Holds(entry.section, "\r\n]") && !Holds(entry.key, "\r\n=") &&
           !TrimBlanks(entry.key).starts_with('[');
}

bool ValueWritable(const ProfileEntry& entry, std::string_view text) {
    return !Holds(entry.value, "\n") && !(LineBreakOf(text) == '\r' && Holds(entry.value, "\r"));
}

bool SameKey(const ProfileEntry& a, const ProfileEntry& b) {
    return SameIgnoringAsciiCase(TrimBlanks(a.section), TrimBlanks(b.section)) &&
           SameIgnoringAsciiCase(TrimBlanks(a.key), TrimBlanks(b.key));
}

} // namespace

// The input: the number of edits in its last byte, then a section, a key and a value for
// each edit (each ending at a backslash and one more byte), then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const int count = provider.ConsumeIntegralInRange(0, 4);
    std::vector<std::string> strings;
    for (int i = 0; i < 3 * count; ++i) {
        strings.push_back(provider.ConsumeRandomLengthString(40));
    }
    const std::string before = provider.ConsumeRemainingBytesAsString();

    std::vector<ProfileEntry> entries;
    std::vector<ProfileKey> keys;
    std::vector<std::string_view> keyNames;
    std::vector<std::string_view> sectionNames;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(3 * i);
        entries.push_back({strings[at], strings[at + 1], strings[at + 2]});
        keys.push_back({strings[at], strings[at + 1]});
        sectionNames.push_back(strings[at]);
        keyNames.push_back(strings[at + 1]);
    }

    ProfileText text(before);
    const auto found = text.FindAll(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Check(found[i] == text.Find(keys[i].section, keys[i].key), "FindAll reads as Find does");
        Check(!found[i] || !Holds(*found[i], "\n"), "no value read holds an LF");
    }

    bool writable = true;
    for (const ProfileEntry& entry : entries) {
        writable = writable && NamesWritable(entry) && ValueWritable(entry, before);
    }
    ProfileError error;
    const bool written = text.WriteAll(entries, &error);
    Check(written == writable, "a write is refused exactly when a name or value cannot be written");
    if (!written) {
        Check(error.failure == ProfileFailure::NameNotWritable ||
                  error.failure == ProfileFailure::ValueNotWritable,
              "a refused write says what it refused");
        Check(text.Bytes() == before, "a refused write changes nothing");
        return 0;
    }

    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string_view last = entries[i].value;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (SameKey(entries[i], entries[j])) {
                last = entries[j].value;
            }
        }
        Check(text.Find(entries[i].section, entries[i].key) == std::optional<std::string>(last),
              "a written key reads back with the value written last");
    }
    Check(OtherLinesKept(before, text.Bytes(), keyNames, sectionNames),
          "every other line stays as it was");

    ProfileText again(text.Bytes());
    Check(again.WriteAll(entries) && again.Bytes() == text.Bytes(),
          "writing the same values again changes nothing");

    ProfileText single(before);
    for (const ProfileEntry& entry : entries) {
        Check(single.WriteString(entry.section, entry.key, entry.value),
              "each key alone can be written");
    }
    Check(single.Bytes() == text.Bytes(), "writing together gives the bytes of one by one");
    return 0;
}
