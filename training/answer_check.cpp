// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "training/answer_check.h"

#include "core/text_codecs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace halvestine {
namespace {

// ---- Characters -------------------------------------------------------------------------

std::u32string Decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        out.push_back(codecs::NextUtf8(p, end));
    }
    return out;
}

std::string Encode(std::u32string_view text) {
    std::string out(text.size() * 4, '\0');
    char* end = out.data();
    for (const char32_t cp : text) {
        end = codecs::AppendUtf8(end, cp);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

bool IsDigit(char32_t key) {
    return key >= '0' && key <= '9';
}

// Letters of any alphabet count, not only the two the headings use: «Гёте» and «Gödel».
bool IsWordChar(char32_t key) {
    return codecs::IsLetterKey(key) || IsDigit(key) ||
           (key >= 0xC0 && key <= 0x24F && key != 0xD7 && key != 0xF7);
}

bool IsCombining(char32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

// The characters of a text as they are compared: folded, a decomposed й and ё put together,
// stress and other combining marks dropped.
std::u32string Fold(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t cp : text) {
        if (cp == '\'' || cp == 0x2019 || cp == 0x2BC || cp == 0x60) {
            continue; // «Д’Артаньян» is one word, typed with any apostrophe or none
        }
        if (IsCombining(cp)) {
            if (cp == 0x306 && !out.empty() && out.back() == U'и') {
                out.back() = U'й';
            }
            continue; // the stress mark U+0301, and the diaeresis of a decomposed ё
        }
        out.push_back(codecs::FoldKey(cp));
    }
    return out;
}

// The same character for character, so that a place found in it is a place in the text:
// for finding labels.
std::u32string FoldKeys(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& cp : out) {
        cp = codecs::FoldKey(cp);
    }
    return out;
}

// ---- Words ------------------------------------------------------------------------------

using Words = std::vector<std::u32string>;

// The words of folded text: runs of letters and digits; everything else (punctuation,
// quotes, hyphens, spaces) separates them.
Words SplitWords(std::u32string_view folded) {
    Words words;
    std::u32string word;
    for (const char32_t key : folded) {
        if (IsWordChar(key)) {
            word.push_back(key);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

// A form with its optional parts: [..] and (..) may be there or not, all together or each
// on its own. The variants are every combination of them, up to a limit above which only
// "all" and "none" are tried.
constexpr std::size_t kMaxOptionalParts = 6;

struct FormParts {
    Words required;
    std::vector<Words> optional;
};

FormParts ParseForm(std::u32string_view folded) {
    FormParts parts;
    std::u32string outside;
    std::u32string inside;
    int depth = 0;
    for (const char32_t key : folded) {
        if (key == '[' || key == '(') {
            if (depth++ == 0) {
                inside.clear();
            } else {
                inside.push_back(' ');
            }
            outside.push_back(' ');
            continue;
        }
        if ((key == ']' || key == ')') && depth > 0) {
            if (--depth == 0) {
                Words words = SplitWords(inside);
                if (!words.empty()) {
                    parts.optional.push_back(std::move(words));
                }
            } else {
                inside.push_back(' ');
            }
            continue;
        }
        (depth > 0 ? inside : outside).push_back(key);
    }
    if (depth > 0) { // an unclosed bracket: its text is part of the form after all
        outside += inside;
    }
    parts.required = SplitWords(outside);
    return parts;
}

std::vector<Words> Variants(const FormParts& parts) {
    std::vector<Words> variants;
    const std::size_t count = parts.optional.size();
    const auto add = [&](auto chosen) {
        Words words = parts.required;
        for (std::size_t i = 0; i < count; ++i) {
            if (chosen(i)) {
                words.insert(words.end(), parts.optional[i].begin(), parts.optional[i].end());
            }
        }
        if (!words.empty()) {
            std::sort(words.begin(), words.end());
            variants.push_back(std::move(words));
        }
    };
    if (count <= kMaxOptionalParts) {
        for (std::size_t mask = 0; mask < (std::size_t{1} << count); ++mask) {
            add([mask](std::size_t i) { return (mask >> i & 1) != 0; });
        }
    } else {
        add([](std::size_t) { return false; });
        add([](std::size_t) { return true; });
    }
    return variants;
}

// One letter wrong, missing or extra, or two neighbours swapped.
bool OneTypo(std::u32string_view a, std::u32string_view b) {
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) {
        ++i;
    }
    if (a.size() == b.size()) {
        if (i == a.size()) {
            return false; // equal
        }
        if (a.substr(i + 1) == b.substr(i + 1)) {
            return true; // one letter wrong
        }
        return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
               a.substr(i + 2) == b.substr(i + 2);
    }
    return a.substr(i) == b.substr(i + 1); // one letter missing from the shorter
}

// Whether a typo in this word is a typo and not another answer: five letters or more, and
// not a number (1812 and 1813 are two answers).
bool ForgivesTypo(std::u32string_view word) {
    return word.size() >= 5 &&
           std::any_of(word.begin(), word.end(), [](char32_t key) { return !IsDigit(key); });
}

enum class Match { Same, Typo, Other };

// Compares sorted word lists, in any order; each word of the form may differ from the typed
// one by a typo.
Match Compare(const Words& typed, const Words& form) {
    if (typed.size() != form.size()) {
        return Match::Other;
    }
    if (typed == form) {
        return Match::Same;
    }
    // The words that are not in both, paired up typo by typo.
    Words left;
    Words right;
    std::set_difference(typed.begin(), typed.end(), form.begin(), form.end(),
                        std::back_inserter(left));
    std::set_difference(form.begin(), form.end(), typed.begin(), typed.end(),
                        std::back_inserter(right));
    if (left.size() != right.size()) {
        return Match::Other;
    }
    std::vector<bool> used(right.size(), false);
    for (const std::u32string& word : left) {
        bool paired = false;
        for (std::size_t j = 0; j < right.size() && !paired; ++j) {
            if (!used[j] && ForgivesTypo(right[j]) && OneTypo(word, right[j])) {
                used[j] = true;
                paired = true;
            }
        }
        if (!paired) {
            return Match::Other;
        }
    }
    return Match::Typo;
}

Match CompareForm(const Words& typed, std::string_view form) {
    Match best = Match::Other;
    for (const Words& variant : Variants(ParseForm(Fold(Decode(form))))) {
        const Match match = Compare(typed, variant);
        if (match == Match::Same) {
            return match;
        }
        if (match == Match::Typo) {
            best = match;
        }
    }
    return best;
}

// ---- The answer text --------------------------------------------------------------------

enum class Field { Answer, Accepted, Rejected, Other };

struct Label {
    std::u32string_view word;
    Field field;
};

// The field labels, folded (ё as е), longest first where one begins another.
constexpr std::array kLabels{
    Label{U"незачет", Field::Rejected},
    Label{U"не засчитывается", Field::Rejected},
    Label{U"не принимается", Field::Rejected},
    Label{U"зачет", Field::Accepted},
    Label{U"засчитывается", Field::Accepted},
    Label{U"принимается", Field::Accepted},
    Label{U"ответы", Field::Answer},
    Label{U"ответ", Field::Answer},
    Label{U"комментарии", Field::Other},
    Label{U"комментарий", Field::Other},
    Label{U"источник(и)", Field::Other},
    Label{U"источники", Field::Other},
    Label{U"источник", Field::Other},
    Label{U"автор(ы)", Field::Other},
    Label{U"авторы", Field::Other},
    Label{U"автор", Field::Other},
    Label{U"ссылка", Field::Other},
    Label{U"ссылки", Field::Other},
};

// A label at `at` in folded text: its word, then a number or a letter («Ответ 2.»), then a
// colon, a full stop or a dash. Returns the length up to the text after it, or 0.
std::size_t LabelAt(std::u32string_view folded, std::size_t at, Field& field, bool inLine) {
    for (const Label& label : kLabels) {
        if (folded.substr(at, label.word.size()) != label.word) {
            continue;
        }
        std::size_t i = at + label.word.size();
        if (i < folded.size() && IsWordChar(folded[i])) {
            continue; // «Ответственный», «Зачетный»
        }
        while (i < folded.size() && folded[i] == ' ') {
            ++i;
        }
        if (!inLine) {
            while (i < folded.size() && (IsDigit(folded[i]) || folded[i] == ' ')) {
                ++i;
            }
        }
        // Inside a paragraph only «Незачет:» with its colon opens a field: «зачет» is a word
        // a form may hold.
        if (i < folded.size() &&
            (folded[i] == ':' || (!inLine && (folded[i] == '.' || folded[i] == '-')))) {
            field = label.field;
            return i + 1 - at;
        }
        if (!inLine && i == folded.size()) {
            field = label.field;
            return i - at;
        }
    }
    return 0;
}

std::u32string_view Trim(std::u32string_view text) {
    const auto space = [](char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The fields of an answer text: each paragraph begins with its label; a line without one
// goes on with the paragraph before it. Returns (field, original text) pairs.
std::vector<std::pair<Field, std::u32string>> Paragraphs(std::u32string_view text) {
    std::vector<std::pair<Field, std::u32string>> out;
    std::size_t begin = 0;
    bool first = true;
    while (begin <= text.size()) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string_view::npos) {
            end = text.size();
        }
        std::u32string_view line = Trim(text.substr(begin, end - begin));
        begin = end + 1;
        const std::u32string folded = FoldKeys(line);
        Field field = Field::Other;
        const std::size_t label = LabelAt(folded, 0, field, false);
        if (label > 0) {
            out.emplace_back(field, std::u32string(Trim(line.substr(label))));
        } else if (first && !line.empty()) {
            // An answer word of the reader's own choosing: the text after it is the answer.
            const std::size_t colon = line.find(U':');
            out.emplace_back(Field::Answer,
                             std::u32string(Trim(colon != std::u32string_view::npos && colon < 24
                                                     ? line.substr(colon + 1)
                                                     : line)));
        } else if (!line.empty()) {
            std::u32string& last = out.back().second;
            if (!last.empty()) {
                last += U'\n';
            }
            last += line;
        }
        first = first && line.empty() && label == 0; // blank lines above the answer
        if (end == text.size()) {
            break;
        }
    }
    return out;
}

// Inside one paragraph, «Незачет:» (and «Зачет:» after it) opens the next field, as the
// question database writes «Рэтт; Рет. Незачет: Ред.».
void SplitInline(Field field, std::u32string_view text,
                 std::vector<std::pair<Field, std::u32string>>& out) {
    const std::u32string folded = FoldKeys(text);
    std::size_t from = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (i > 0 && IsWordChar(folded[i - 1])) {
            continue;
        }
        Field next = Field::Other;
        const std::size_t label = LabelAt(folded, i, next, true);
        if (label == 0 || next == Field::Other || next == Field::Answer) {
            continue;
        }
        out.emplace_back(field, std::u32string(Trim(text.substr(from, i - from))));
        field = next;
        from = i + label;
        i = from - 1;
    }
    out.emplace_back(field, std::u32string(Trim(text.substr(from))));
}

// The judge's instructions a «Зачёт:» line carries instead of a form, folded, as they begin.
constexpr std::u32string_view kInstructions[] = {
    U"точный ответ",  U"только точный",  U"только",
    U"по смыслу",     U"в любом",        U"в любой",
    U"любой",         U"любое",          U"любые",
    U"с любым",       U"по упоминанию",  U"упоминание",
    U"по ключев",     U"ответ, содерж",  U"ответы, содерж",
    U"ответы со",     U"синоним",        U"аналогичн",
    U"и т. п",        U"и т.п",          U"и тому подобн",
    U"и другие",      U"без уточнен",    U"допустим",
    U"при условии",   U"засчитыва",      U"с уточнением",
    U"с упоминанием", U"при упоминании", U"с указанием",
    U"с точностью",   U"в единственном", U"во множественном",
    U"обязательно",   U"необязательно",  U"не обязательно",
    U"достаточно",    U"независимо",     U"вне зависимости",
};

bool IsInstruction(std::u32string_view piece) {
    const std::u32string folded = Fold(Trim(piece));
    return std::any_of(std::begin(kInstructions), std::end(kInstructions),
                       [&folded](std::u32string_view start) { return folded.starts_with(start); });
}

bool IsUpper(char32_t cp) {
    return (cp >= U'А' && cp <= U'Я') || cp == U'Ё' || (cp >= 'A' && cp <= 'Z');
}

// Sentences of a paragraph: a full stop (or ! ?) and a capital after it end one, unless the
// stop follows a single letter (the initials of «А. С. Пушкин») and no instruction follows
// («Витамин С. Точный ответ.»).
std::vector<std::u32string_view> Sentences(std::u32string_view text) {
    std::vector<std::u32string_view> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const char32_t c = text[i];
        if ((c != '.' && c != '!' && c != '?') || (text[i + 1] != ' ' && text[i + 1] != '\n')) {
            continue;
        }
        std::size_t next = i + 1;
        while (next < text.size() && (text[next] == ' ' || text[next] == '\n')) {
            ++next;
        }
        const bool initial = i >= 1 && IsWordChar(codecs::FoldKey(text[i - 1])) &&
                             (i == 1 || !IsWordChar(codecs::FoldKey(text[i - 2])));
        if (next < text.size() && IsUpper(text[next]) &&
            !(c == '.' && initial && !IsInstruction(text.substr(next)))) {
            out.push_back(text.substr(from, i + 1 - from));
            from = next;
        }
    }
    out.push_back(text.substr(from));
    return out;
}

std::u32string_view TrimEnd(std::u32string_view text) {
    text = Trim(text);
    while (!text.empty() && (text.back() == '.' || text.back() == ';' || text.back() == ',')) {
        text.remove_suffix(1);
        text = Trim(text);
    }
    return text;
}

void AddUnique(std::vector<std::string>& list, std::string item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(std::move(item));
    }
}

// Bracketed parts that are instructions («[по смыслу]») go to the notes, out of the form.
std::u32string TakeBracketNotes(std::u32string_view text, std::vector<std::string>& notes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == '[' || c == '(') {
            const char32_t close = c == '[' ? ']' : ')';
            const std::size_t end = text.find(close, i + 1);
            if (end != std::u32string_view::npos &&
                IsInstruction(text.substr(i + 1, end - i - 1))) {
                AddUnique(notes, Encode(Trim(text.substr(i + 1, end - i - 1))));
                i = end + 1;
                continue;
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

// The parts of a text between separators outside brackets.
std::vector<std::u32string_view> SplitAt(std::u32string_view text, char32_t separator) {
    std::vector<std::u32string_view> parts;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        depth += (c == '[' || c == '(') ? 1 : (c == ']' || c == ')') ? -1 : 0;
        if (depth <= 0 && c == separator) {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A list of forms: split at ';', or at ',' when there is no ';'.
std::vector<std::u32string_view> SplitForms(std::u32string_view text) {
    std::vector<std::u32string_view> parts = SplitAt(text, U';');
    if (parts.size() == 1) {
        parts = SplitAt(text, U',');
    }
    return parts;
}

// «1. селен; 2. гелий.» → «селен; гелий.»: the numbers of a duplet's or a blitz's parts, on
// their lines or in one. Only a run from 1 at the start counts: «1812. Бородино» keeps its year.
std::u32string DropItemNumbers(std::u32string_view text) {
    std::u32string joined;
    for (const char32_t c : text) {
        joined.push_back(c == '\n' ? U' ' : c);
    }
    std::u32string out;
    int next = 1;
    std::size_t i = 0;
    while (i < joined.size()) {
        if (i == 0 || joined[i - 1] == ' ') {
            std::size_t j = i;
            int number = 0;
            while (j < joined.size() && IsDigit(joined[j]) && number < 1000) {
                number = number * 10 + static_cast<int>(joined[j] - '0');
                ++j;
            }
            const bool item = j > i && number == next && j + 1 < joined.size() &&
                              (joined[j] == '.' || joined[j] == ')') && joined[j + 1] == ' ' &&
                              (next > 1 || Trim(out).empty());
            if (item) {
                ++next;
                i = j + 2;
                continue;
            }
            if (next == 1 && joined.substr(i).starts_with(U"- ") && Trim(out).empty()) {
                i += 2; // a 4s list item left unnumbered
                continue;
            }
        }
        out.push_back(joined[i]);
        ++i;
    }
    return std::u32string(Trim(out));
}

void AddForms(std::u32string_view paragraph, std::vector<std::string>& forms, AnswerKey& key) {
    // A line break inside a paragraph is a wrapped line, not a new form.
    std::u32string text(paragraph);
    std::replace(text.begin(), text.end(), U'\n', U' ');
    for (const std::u32string_view sentence : Sentences(text)) {
        if (IsInstruction(sentence)) {
            // «По смыслу; в любом падеже»: two instructions; but the comma of «По смыслу, с
            // упоминанием Кутузова» goes on with the one.
            for (const std::u32string_view piece : SplitAt(sentence, U';')) {
                AddUnique(key.notes, Encode(TrimEnd(piece)));
            }
            continue;
        }
        for (const std::u32string_view piece : SplitForms(sentence)) {
            if (IsInstruction(piece)) {
                AddUnique(key.notes, Encode(TrimEnd(piece)));
                continue;
            }
            const std::u32string form = TakeBracketNotes(piece, key.notes);
            if (!SplitWords(Fold(form)).empty()) {
                AddUnique(forms, Encode(TrimEnd(form)));
            }
        }
    }
}

// The words of a typed answer, sorted: a duplet's «1) селен 2) гелий» without its numbers.
// Brackets the team wrote count as their words; only the package's are optional.
Words TypedWords(std::string_view typed) {
    Words words = SplitWords(Fold(DropItemNumbers(Decode(typed))));
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

AnswerKey AnswerKeyOfText(std::string_view answerText) {
    AnswerKey key;
    std::vector<std::pair<Field, std::u32string>> fields;
    for (auto& [field, text] : Paragraphs(Decode(answerText))) {
        if (field == Field::Other) {
            continue; // a comment may well say «незачет:» in passing
        }
        SplitInline(field, text, fields);
    }
    for (const auto& [field, text] : fields) {
        switch (field) {
        case Field::Answer: {
            // The answer is one form however it is punctuated: a duplet's «селен; гелий» is
            // taken whole. Instructions beside it still go to the notes.
            std::u32string form;
            const std::u32string unnumbered = DropItemNumbers(text);
            for (const std::u32string_view sentence : Sentences(unnumbered)) {
                if (IsInstruction(sentence)) {
                    AddUnique(key.notes, Encode(TrimEnd(sentence)));
                } else {
                    form += form.empty() ? U"" : U" ";
                    form += sentence;
                }
            }
            const std::u32string kept = TakeBracketNotes(form, key.notes);
            if (!SplitWords(Fold(kept)).empty()) {
                AddUnique(key.accepted, Encode(TrimEnd(kept)));
            }
            break;
        }
        case Field::Accepted:
            AddForms(text, key.accepted, key);
            break;
        case Field::Rejected:
            AddForms(text, key.rejected, key);
            break;
        case Field::Other:
            break;
        }
    }
    return key;
}

AnswerKey AnswerKeyOf(const CQuestionItem& item) {
    return AnswerKeyOfText(item.answer);
}

std::string NormalizeAnswer(std::string_view typed) {
    Words words = TypedWords(typed);
    std::u32string joined;
    for (const std::u32string& word : words) {
        if (!joined.empty()) {
            joined += U' ';
        }
        joined += word;
    }
    return Encode(joined);
}

Proposal ProposeMark(const AnswerKey& key, std::string_view typed) {
    const Words words = TypedWords(typed);
    if (words.empty()) {
        return Proposal::NotTaken;
    }
    for (const std::string& form : key.rejected) {
        if (CompareForm(words, form) == Match::Same) {
            return Proposal::NotTaken;
        }
    }
    bool similar = false;
    for (const std::string& form : key.accepted) {
        const Match match = CompareForm(words, form);
        if (match == Match::Same) {
            return Proposal::Taken;
        }
        similar = similar || match == Match::Typo;
    }
    return similar ? Proposal::Similar : Proposal::NotTaken;
}

} // namespace halvestine
