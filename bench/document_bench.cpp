// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Opening a Word package and the question database's XML, against their floors: for Word,
// reading word/document.xml out of the zip and parsing it with pugixml, nothing else; for
// the XML, parsing the file with pugixml alone. The loader should stay within three times
// its floor. Not part of the test run: build with -DHALVESTINE_BENCH=ON and run
// bench/document_bench.

#include "core/formats/database_xml.h"
#include "core/question_list.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using halvestine::CQuestionList;

struct Sample {
    const char* name;
    std::filesystem::path file;
    std::size_t xmlBytes = 0; // of word/document.xml, or of the whole XML file
};

Sample gSmallWord{"Word, 2 MB with pictures", {}};
Sample gLargeWord{"Word, 50 MB of document.xml", {}};
Sample gHeavyWord{"Word, 50 MB file of pictures", {}};
Sample gDatabase{"database XML, 20 MB", {}};
Sample gDatabaseText{"database XML as text", {}};
std::filesystem::path gFolder;

// Russian words in random order, as the loader bench writes them.
class Words {
public:
    std::string Sentence(int count) {
        static const char* const kWords[] = {
            "задача", "команда",  "знаток", "минута",    "решение", "игрок",    "тур",
            "кубок",  "турнир",   "город",  "история",   "книга",   "писатель", "река",
            "поэт",   "слово",    "время",  "известный", "который", "этот",     "первый",
            "ёлка",   "«цитата»", "—",      "XIX",       "век",     "1812",     "году",
        };
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += i > 0 ? " " : "";
            out += kWords[pick(m_random)];
        }
        return out + '.';
    }

private:
    std::mt19937 m_random{20261225};
};

std::string Paragraph(const std::string& text, int numId = 0) {
    std::string numbering;
    if (numId != 0) {
        numbering = "<w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" +
                    std::to_string(numId) + "\"/></w:numPr></w:pPr>";
    }
    // Two runs, the second in bold, as an editor's document has them.
    const std::size_t half = text.size() / 2;
    std::size_t cut = text.find(' ', half);
    cut = cut == std::string::npos ? text.size() : cut;
    return "<w:p>" + numbering + "<w:r><w:t xml:space=\"preserve\">" + text.substr(0, cut) +
           "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text.substr(cut) +
           "</w:t></w:r></w:p>";
}

// A Word package of Word-numbered questions of about `xmlBytes` of document.xml, with
// `pictures` pictures of `pictureBytes` each, every tenth question showing one.
std::size_t WriteWord(const std::filesystem::path& file, std::size_t xmlBytes, int pictures,
                      std::size_t pictureBytes) {
    Words words;
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><w:body>";
    for (int q = 1; document.size() < xmlBytes; ++q) {
        document += Paragraph(words.Sentence(30), 1);
        if (pictures > 0 && q % 10 == 0) {
            document += "<w:p><w:r><w:drawing><a:blip r:embed=\"rId" +
                        std::to_string(q / 10 % pictures + 1) + "\"/></w:drawing></w:r></w:p>";
        }
        document += Paragraph("Ответ: " + words.Sentence(4));
        document += Paragraph("Комментарий: " + words.Sentence(16));
        document += Paragraph("Источник: " + words.Sentence(6));
        document += "<w:p/>";
    }
    document += "</w:body></w:document>";
    const std::string numbering =
        "<?xml version=\"1.0\"?><w:numbering "
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>"
        "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
    std::string relations = "<?xml version=\"1.0\"?><Relationships "
                            "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                            "relationships\">";
    std::vector<std::string> media;
    std::mt19937 random(7);
    for (int i = 1; i <= pictures; ++i) {
        relations += "<Relationship Id=\"rId" + std::to_string(i) +
                     "\" Type=\"image\" Target=\"media/image" + std::to_string(i) + ".png\"/>";
        std::string bytes(pictureBytes, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random()); // pictures do not pack
        }
        media.push_back(std::move(bytes));
    }
    relations += "</Relationships>";

    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const auto add = [&](const std::string& name, const std::string& data) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            std::abort();
        }
    };
    add("word/document.xml", document);
    add("word/numbering.xml", numbering);
    add("word/_rels/document.xml.rels", relations);
    for (std::size_t i = 0; i < media.size(); ++i) {
        add("word/media/image" + std::to_string(i + 1) + ".png", media[i]);
    }
    if (archive == nullptr || zip_close(archive) != 0) {
        std::abort();
    }
    return document.size();
}

// A tournament of the question database's XML of about `bytes`.
std::size_t WriteDatabaseXml(const std::filesystem::path& file, std::size_t bytes) {
    Words words;
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tournament>\n"
                      "<Title>Турнир для проверки скорости</Title>\n<Editors>Редактор "
                      "Редакторов</Editors>\n";
    int tour = 0;
    for (int q = 1; xml.size() < bytes; ++q) {
        if (q % 12 == 1) {
            xml += tour > 0 ? "</tour>\n" : "";
            xml += "<tour>\n<Title>Тур " + std::to_string(++tour) + "</Title>\n";
        }
        xml += "<question>\n<Number>" + std::to_string(q) + "</Number>\n<Question>" +
               words.Sentence(24) + "\n" + words.Sentence(22) + "</Question>\n<Answer>" +
               words.Sentence(4) + "</Answer>\n<Comments>" + words.Sentence(16) +
               " &amp;quot;цитата&amp;quot;</Comments>\n<Sources>" + words.Sentence(6) +
               "</Sources>\n<Authors>Автор Авторов</Authors>\n</question>\n";
    }
    xml += "</tour>\n</tournament>\n";
    std::ofstream(file, std::ios::binary)
        .write(xml.data(), static_cast<std::streamsize>(xml.size()));
    return xml.size();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The floor of Word: the file read, word/document.xml unpacked, parsed.
void WordFloor(benchmark::State& state, const Sample* sample) {
    for (auto _ : state) {
        const std::string bytes = ReadFile(sample->file);
        zip_error_t error;
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        zip_stat_t stat;
        zip_stat(archive, "word/document.xml", 0, &stat);
        std::string xml(stat.size, '\0');
        zip_file_t* part = zip_fopen(archive, "word/document.xml", 0);
        zip_fread(part, xml.data(), xml.size());
        zip_fclose(part);
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer_inplace(xml.data(), xml.size()));
        zip_discard(archive);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->xmlBytes));
}

// The floor of the database's XML: the file read and parsed.
void XmlFloor(benchmark::State& state, const Sample* sample) {
    for (auto _ : state) {
        std::string xml = ReadFile(sample->file);
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer_inplace(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->xmlBytes));
}

void Open(benchmark::State& state, const Sample* sample) {
    int count = 0;
    for (auto _ : state) {
        CQuestionList list;
        if (!list.Load(sample->file)) {
            state.SkipWithError("the package did not load");
        }
        count = list.GetCount();
    }
    state.counters["questions"] = count;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample->xmlBytes));
}

} // namespace

int main(int argc, char** argv) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "halvestine-docs-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    gFolder = folder;
    // The pictures go to a cache of the bench's own; the first opening keeps them there, the
    // timed ones find them kept.
    ::setenv("XDG_CACHE_HOME", (gFolder / "cache").c_str(), 1);
    gSmallWord.file = gFolder / "small.docx";
    gSmallWord.xmlBytes = WriteWord(gSmallWord.file, std::size_t{4} << 20, 12, 128 << 10);
    gLargeWord.file = gFolder / "large.docx";
    gLargeWord.xmlBytes = WriteWord(gLargeWord.file, std::size_t{50} << 20, 0, 0);
    gHeavyWord.file = gFolder / "heavy.docx";
    gHeavyWord.xmlBytes =
        WriteWord(gHeavyWord.file, std::size_t{4} << 20, 48, std::size_t{1} << 20);
    gDatabase.file = gFolder / "tournament.xml";
    gDatabase.xmlBytes = WriteDatabaseXml(gDatabase.file, std::size_t{20} << 20);
    std::printf("small.docx %ju bytes (document.xml %zu), large.docx %ju bytes (document.xml "
                "%zu), tournament.xml %zu bytes\n",
                std::filesystem::file_size(gSmallWord.file), gSmallWord.xmlBytes,
                std::filesystem::file_size(gLargeWord.file), gLargeWord.xmlBytes,
                gDatabase.xmlBytes);

    std::printf("heavy.docx %ju bytes (document.xml %zu)\n",
                std::filesystem::file_size(gHeavyWord.file), gHeavyWord.xmlBytes);
    for (Sample* sample : {&gSmallWord, &gLargeWord, &gHeavyWord}) {
        benchmark::RegisterBenchmark((std::string("floor/") + sample->name).c_str(), WordFloor,
                                     sample)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("open/") + sample->name).c_str(), Open, sample)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark((std::string("floor/") + gDatabase.name).c_str(), XmlFloor,
                                 &gDatabase)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("open/") + gDatabase.name).c_str(), Open, &gDatabase)
        ->Unit(benchmark::kMillisecond);
    // The same questions as the plain text the XML turns into: what the heading rules take.
    gDatabaseText.file = gFolder / "tournament.txt";
    {
        std::string xml = ReadFile(gDatabase.file);
        const std::string text = halvestine::DatabaseXmlReader().ToText(xml, gDatabase.file);
        std::ofstream(gDatabaseText.file, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        gDatabaseText.xmlBytes = text.size();
    }
    benchmark::RegisterBenchmark((std::string("open/") + gDatabaseText.name).c_str(), Open,
                                 &gDatabaseText)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(gFolder);
    return 0;
}
