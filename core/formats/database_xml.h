// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "core/formats/document_reader.h"

namespace halvestine {

// The question database's XML export: a <tournament> with its tours and questions. Each
// question is written as the database's text export writes it («Вопрос N.», «Ответ:»,
// «Зачёт:», «Комментарий:», «Источник:», «Автор:»), each tour's title as its tour header,
// the tournament's title, editors and notes as the introduction. The database's own
// character references inside the texts («&quot;», «&#769;») become their characters.
class DatabaseXmlReader final : public FormatReader {
public:
    DocumentFormat Format() const override { return DocumentFormat::DatabaseXml; }
    bool Recognises(std::string_view head) const override;
    std::string ToText(std::span<char> bytes, const std::filesystem::path& path) const override;
};

} // namespace halvestine
