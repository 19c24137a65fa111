#pragma once

#include "core/text_encoding.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvestine {

// One question with its answer, each as UTF-8 text whose lines are separated by CR LF.
struct CQuestionItem {
    std::string question;
    std::string answer;
};

// A package that opened but could not be read to its end, or that cannot be taken as a
// package; what() is the message for the user.
struct PackageReadError : std::runtime_error {
    explicit PackageReadError(std::filesystem::path file);
    PackageReadError(std::filesystem::path file, const std::string& message);
    std::filesystem::path path;
};

// How a package is read: its encoding and the two heading words (UTF-8).
struct LoadOptions {
    TextEncoding encoding = TextEncoding::Auto;
    std::string questionWord = "Вопрос";
    std::string answerWord = "Ответ";
};

// The loaded question package and the quiz's position in it.
class CQuestionList {
public:
    // Reads a package; false when the file does not open (nothing changes then).
    // On success the new package replaces the one before: items, introduction, position -1.
    // A read error after opening throws PackageReadError and leaves the list as it was.
    bool Load(const std::filesystem::path& path, const LoadOptions& options = {});
    // The encoding the loaded package was read in.
    TextEncoding GetEncoding() const;

    bool HasNext() const;
    std::string NextQuestion();
    std::string PreviousQuestion();
    std::string CurrentAnswer() const; // empty text while the position is -1
    int GetPosition() const;
    int GetCount() const;
    std::string GetIntroduction() const;

private:
    std::vector<CQuestionItem> items;
    std::string introduction;
    int position = -1;
    TextEncoding encoding = TextEncoding::Windows1251;
};

// Whether a Windows-1251 line begins, after its leading white space, with the marker word
// (letter case ignored).
bool IsMarkerLine(std::string_view windows1251Line, std::string_view windows1251Marker);

} // namespace halvestine
