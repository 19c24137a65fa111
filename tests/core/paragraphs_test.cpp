// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "core/paragraphs.h"

#include <gtest/gtest.h>

namespace halvestine {
namespace {

// A line break inside a paragraph becomes one space, and a break between paragraphs stays CR LF.
// Indentation starts a paragraph and is then dropped. Blank lines keep their number between
// paragraphs and at the start, but those at the end go.
TEST(FlowParagraphs, JoinsTheLinesOfAParagraphAndKeepsWhereParagraphsEnd) {
    struct Case {
        const char* name;
        const char* text;
        const char* flowed;
    };
    // A number opens a list item only with a full stop or bracket after it, so "1812 года." is
    // joined to the line before. A picture line stands alone on both sides, while a bracketed
    // handout is joined up to its closing bracket and the next line starts afresh.
    const Case cases[] = {
        {"wrapped lines", "Первая строка абзаца\r\nи его продолжение\nи конец.",
         "Первая строка абзаца и его продолжение и конец."},
        {"blank line", "Один абзац\r\nв две строки.\r\n\r\nДругой\r\nабзац.",
         "Один абзац в две строки.\r\n\r\nДругой абзац."},
        {"indented line", "Текст вопроса\r\nпродолжается.\r\n   Назовите его\r\nскорее.",
         "Текст вопроса продолжается.\r\nНазовите его скорее."},
        {"tab", "Раз\r\n\tдва", "Раз\r\nдва"},
        {"list items", "Блиц.\r\n1. Первый\r\nвопрос.\r\n2) Второй.\r\n— Третий.\r\n- Четвёртый.",
         "Блиц.\r\n1. Первый вопрос.\r\n2) Второй.\r\n— Третий.\r\n- Четвёртый."},
        {"fields", "Ответ: Россия.\r\nЗачёт: Русь.\r\nАвтор вопроса: Анна\r\nВетрова.",
         "Ответ: Россия.\r\nЗачёт: Русь.\r\nАвтор вопроса: Анна Ветрова."},
        {"a colon inside a sentence", "Он сказал так\r\nпро это и другое: да.",
         "Он сказал так про это и другое: да."},
        {"markup lines",
         "Смотрите на\r\n(pic: 1.jpg)\r\nкартинку.\r\n[Раздаточный материал:\r\n"
         "две строки]\r\nПосле.",
         "Смотрите на\r\n(pic: 1.jpg)\r\nкартинку.\r\n[Раздаточный материал: две строки]\r\n"
         "После."},
        {"several blank lines and edges", "\r\nА\r\n\r\n\r\nБ\r\n\r\n", "\r\nА\r\n\r\n\r\nБ"},
        {"a year opening a line is no list item", "Осенью\r\n1812 года.", "Осенью 1812 года."},
        {"empty", "", ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing cases by
    // name.
    for (const Case& c : cases) {
        EXPECT_EQ(FlowParagraphs(c.text), c.flowed) << c.name;
    }
}

} // namespace
} // namespace halvestine
