#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Halvestine project
"""Writes examples/podokonnik.docx, a sample Word package of our own: a headed warm-up,
then a tour of Word-numbered questions with a table handout, a picture, a duplet, stress
marks and a note to the reader. Only the standard library; the same bytes on every run.

    scripts/make_sample_docx.py [output.docx]
"""
import struct
import sys
import zipfile
import zlib
from pathlib import Path
from xml.sax.saxutils import escape

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
NAMESPACES = (
    f' xmlns:w="{W}" xmlns:r="{R}"'
    ' xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"'
    ' xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"'
    ' xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"'
)
STRESS = "\u0301"


def run(text, bold=False):
    props = "<w:rPr><w:b/></w:rPr>" if bold else ""
    return f'<w:r>{props}<w:t xml:space="preserve">{escape(text)}</w:t></w:r>'


def para(*runs, num=None, level=0):
    props = ""
    if num is not None:
        props = (f'<w:pPr><w:numPr><w:ilvl w:val="{level}"/><w:numId w:val="{num}"/>'
                 "</w:numPr></w:pPr>")
    body = "".join(r if r.startswith("<") else run(r) for r in runs)
    return f"<w:p>{props}{body}</w:p>"


def picture(rel_id, name):
    size = 'cx="1828800" cy="1828800"'
    return (
        f'<w:r><w:drawing><wp:inline><wp:extent {size}/><wp:docPr id="1" name="{name}"/>'
        '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
        f'<pic:pic><pic:nvPicPr><pic:cNvPr id="1" name="{name}"/><pic:cNvPicPr/></pic:nvPicPr>'
        f'<pic:blipFill><a:blip r:embed="{rel_id}"/></pic:blipFill>'
        f'<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext {size}/></a:xfrm></pic:spPr></pic:pic>'
        "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>"
    )


def table(rows):
    cells = "".join(
        "<w:tr>" + "".join(f"<w:tc>{para(cell)}</w:tc>" for cell in row) + "</w:tr>"
        for row in rows)
    return f"<w:tbl><w:tblPr/>{cells}</w:tbl>"


def png(width, height):
    """A small picture of our own: three stripes of a windowsill's flower pots."""
    rows = b""
    for y in range(height):
        rows += b"\x00"
        for x in range(width):
            if y < height // 3:
                rows += bytes((120, 180, 240))
            elif y < 2 * height // 3:
                rows += bytes((60, 160, 60)) if (x // 8) % 2 else bytes((200, 90, 40))
            else:
                rows += bytes((240, 240, 230))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def body():
    q = 1  # the Word list of the tour's questions
    parts = [
        para(run("Кубок подоконника — пробный пакет Word для Halvestine", bold=True)),
        para("Вопросы написаны специально для этого пакета. Разминка озаглавлена словом "
             "«Вопрос», вопросы тура пронумерованы списком Word."),
        para(""),
        para(run("Разминочный вопрос.", bold=True)),
        para(f"Его ставят на подоко{STRESS}нник, чтобы утром не проспать рассвет. "
             "Что это за предмет?"),
        para("Ответ: будильник."),
        para("Комментарий: на подоконнике его лучше слышно из любой комнаты."),
        para("Автор: Вера Горшкова"),
        para(""),
        para(run("Тур 1", bold=True)),
        para("Редактор: Вера Горшкова"),
        para(""),
        para("Какое растение называют «декабристом», хотя цветёт оно не только в декабре?",
             num=q),
        para("Ответ: шлюмбергера."),
        para("Зачёт: зигокактус."),
        para("Источник:"),
        para("   1. Справочник цветовода."),
        para("   2. Записки с собственного подоконника."),
        para("Автор: Вера Горшкова"),
        para(""),
        para("Раздаточный материал:", num=q),
        table([["Герань", "Фиалка", "Кактус"], ["полив раз в неделю", "полив снизу",
                                                "полив раз в месяц"]]),
        para("[Ведущему: раздать таблицу до чтения вопроса.]"),
        para("Вопрос:"),
        para("Какое растение из таблицы проще всего забыть полить без вреда для него?"),
        para("Ответ: кактус."),
        para("Автор: Семён Ла́вочкин"),
        para(""),
        para("Дуплет.", num=q),
        para("На картинке — три полосы, как на нашем подоконнике."),
        para(picture("rIdPicture1", "podokonnik.png")),
        para("Назовите, что изображает средняя полоса.", num=q + 1, level=1),
        para("Назовите, что изображает верхняя полоса.", num=q + 1, level=1),
        para("Ответ: 1. Горшки с цветами. 2. Небо."),
        para("Автор: Семён Лавочкин"),
        para(""),
        para(f"Этот прибор вешают за окном, и он показывает, стоит ли открывать "
             f"фо{STRESS}рточку. Назовите его.", num=q),
        para("Ответ: термометр."),
        para("Комментарий: уличный термометр крепят к раме со стороны улицы."),
        para("Автор: Вера Горшкова"),
    ]
    return "".join(parts)


NUMBERING = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:numbering{NAMESPACES}>
<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>
<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl></w:abstractNum>
<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"><w:start w:val="1"/>
<w:numFmt w:val="decimal"/><w:lvlText w:val="%1."/></w:lvl><w:lvl w:ilvl="1">
<w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%2."/>
<w:suff w:val="space"/></w:lvl></w:abstractNum>
<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>
<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>
</w:numbering>"""

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="png" ContentType="image/png"/>
<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>
<Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/>
</Types>"""

PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>
</Relationships>"""

DOCUMENT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdNumbering" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/>
<Relationship Id="rIdPicture1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/podokonnik.png"/>
</Relationships>"""


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else (
        Path(__file__).resolve().parent.parent / "examples" / "podokonnik.docx")
    document = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                f"<w:document{NAMESPACES}><w:body>{body()}<w:sectPr/></w:body></w:document>")
    parts = [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", PACKAGE_RELS),
        ("word/document.xml", document),
        ("word/numbering.xml", NUMBERING),
        ("word/_rels/document.xml.rels", DOCUMENT_RELS),
        ("word/media/podokonnik.png", png(64, 48)),
    ]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in parts:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data.encode("utf-8") if isinstance(data, str) else data)


if __name__ == "__main__":
    main()
