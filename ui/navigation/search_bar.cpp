// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/navigation/search_bar.h"

#include "core/question_list.h"
#include "core/question_markup.h"
#include "core/text_search.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "ui/common/qt_text.h"
#include "ui/navigation/outline_model.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

namespace halvestine {
namespace {

// A pause in typing this long starts the search for what is typed.
constexpr int kTypingPauseMs = 250;
// The most places marked in one pane: a text of megabytes is not coloured whole.
constexpr std::size_t kMostMarks = 2000;

// The place in a Qt string of a byte offset into its UTF-8 form.
int Utf16Offset(const QByteArray& utf8, std::size_t byteOffset, std::size_t& fromByte,
                int& fromUnit) {
    // Goes on from where the last call stopped, so a run of marks costs one pass over the text;
    // offsets must therefore not go backwards. Units are counted at a character's first byte, and
    // continuation bytes (10xxxxxx) add nothing. In "Ж😀a" the "a" is at byte 6: two bytes gave 1
    // unit and four gave 2, so its place is 3.
    while (fromByte < byteOffset && fromByte < static_cast<std::size_t>(utf8.size())) {
        const auto c = static_cast<unsigned char>(utf8[static_cast<qsizetype>(fromByte)]);
        if ((c & 0xC0) != 0x80) {
            fromUnit += c >= 0xF0 ? 2 : 1; // four bytes make a surrogate pair
        }
        ++fromByte;
    }
    return fromUnit;
}

} // namespace

// Every hit of the search as a row: where it stands and the first words of its question,
// never of its answer. Rows are made as the list shows them.
class CSearchBar::HitsModel : public QAbstractListModel {
public:
    HitsModel(const CQuestionList& list, const CPackageSearch& search, QObject* parent)
        : QAbstractListModel(parent), m_list(list), m_search(search) {}

    // The hits changed; the rows follow.
    void Refresh() {
        // A full reset, since hits may come in before the rows already shown as well as after
        // them.
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: rows have no children, so a valid parent has none to count.
        return parent.isValid() ? 0 : m_search.HitCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // The search can lose its hits before the view hears of it through Refresh. A row asked
        // for in between gets an empty value instead of reading past the hits.
        if (role != Qt::DisplayRole || index.row() >= m_search.HitCount()) {
            return {};
        }
        const SearchHit& hit = m_search.Hit(index.row());
        const std::string body = m_list.GetQuestionBody(hit.question);
        return Describe(m_list, hit) + QLatin1String(": ") +
               COutlineModel::FirstWords(TextAfterHeading(body));
    }

private:
    const CQuestionList& m_list;
    const CPackageSearch& m_search;
};

CSearchBar::CSearchBar(const CQuestionList& list, QWidget* parent)
    : QWidget(parent), m_list(list), m_search(list, this) {
    setObjectName(QStringLiteral("searchBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(TableString(ids::kIdsFindLabel), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setClearButtonEnabled(true);
    label->setBuddy(m_text);
    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("findPrevious"));
    m_previous->setArrowType(Qt::UpArrow);
    m_previous->setToolTip(ToQString(CommandPrompt(ids::kCmdFindPrevious)));
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("findNext"));
    m_next->setArrowType(Qt::DownArrow);
    m_next->setToolTip(ToQString(CommandPrompt(ids::kCmdFindNext)));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));
    m_listButton = new QToolButton(this);
    m_listButton->setObjectName(QStringLiteral("findList"));
    m_listButton->setText(TableString(ids::kIdsFindList));
    m_listButton->setToolTip(TableString(ids::kIdsFindListTip));
    m_hits = new HitsModel(list, m_search, this);
    m_hitList = new QListView(this);
    m_hitList->setObjectName(QStringLiteral("findHits"));
    // As a popup the list is a window of its own: it may reach beyond the bar, and a click outside
    // closes it. Its place is therefore given in screen coordinates.
    m_hitList->setWindowFlags(Qt::Popup);
    m_hitList->setUniformItemSizes(true); // rows are made only as they come into view
    m_hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hitList->setModel(m_hits);
    connect(m_hitList, &QListView::activated, this, &CSearchBar::ChooseListed);
    connect(m_hitList, &QListView::clicked, this, &CSearchBar::ChooseListed);
    connect(m_listButton, &QToolButton::clicked, this, &CSearchBar::ShowHitList);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("findProgress"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(fontMetrics().averageCharWidth() * 16);
    m_progress->setMaximumHeight(fontMetrics().height());
    m_progress->hide();
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("findClose"));
    close->setText(QStringLiteral("×"));
    close->setAutoRaise(true);
    close->setToolTip(TableString(ids::kIdsFindClose));
    layout->addWidget(label);
    layout->addWidget(m_text, 2);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_status, 3);
    layout->addWidget(m_listButton);
    layout->addWidget(m_progress);
    layout->addWidget(close);

    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(kTypingPauseMs);
    connect(m_typing, &QTimer::timeout, this, &CSearchBar::StartSearch);
    // Each edit starts the pause afresh, so the search begins 250 ms after the last key and not
    // once for each letter.
    connect(m_text, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
    connect(m_text, &QLineEdit::returnPressed, this, [this] {
        // Enter on a text not searched yet starts its search without waiting for the pause; on the
        // text already searched it goes to the next hit.
        if (m_typing->isActive() || m_text->text().toStdString() != m_search.Text()) {
            StartSearch();
        } else {
            Next();
        }
    });
    connect(m_previous, &QToolButton::clicked, this, &CSearchBar::Previous);
    connect(m_next, &QToolButton::clicked, this, &CSearchBar::Next);
    connect(close, &QToolButton::clicked, this, &CSearchBar::Close);
    connect(&m_search, &CPackageSearch::HitsFound, this, [this](bool first) {
        // The first hit is shown at once; the later ones wait for F3.
        if (first && !m_chosen) {
            // Takes the first hit from the current question on. When the hits found so far all lie
            // before that question, LowerBound gives HitCount(), one past the end, and the minimum
            // brings it back to the last hit. With no current question (-1) the count starts from
            // question 0.
            Choose(
                std::min(m_search.LowerBound({std::max(m_current, 0), SearchHit::Part::Question}),
                         m_search.HitCount() - 1));
        }
        UpdateStatus();
    });
    connect(&m_search, &CPackageSearch::ProgressChanged, this, [this] {
        // The open list grows as the hits are found; a closed one is filled when it opens.
        if (m_hitList->isVisible()) {
            m_hits->Refresh();
        }
        UpdateStatus();
    });
    // The filter sees the box's keys before the box does; Esc and Down are handled there.
    m_text->installEventFilter(this);
    hide();
}

void CSearchBar::Open() {
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void CSearchBar::ShowHitList() {
    if (m_search.HitCount() == 0) {
        return;
    }
    // The rows must be up to date before the height of row 0 is asked for and before the current
    // one is set.
    m_hits->Refresh();
    // At most 12 rows are shown at a time and the rest are scrolled to. With rows 20 pixels high
    // and a frame of 1, 41 hits make a list 242 pixels high.
    const int rows = std::min(m_search.HitCount(), 12);
    const int rowHeight = m_hitList->sizeHintForRow(0);
    m_hitList->resize(width(), rowHeight * rows + 2 * m_hitList->frameWidth());
    m_hitList->move(mapToGlobal(QPoint(0, height())));
    if (m_chosen) {
        // The chosen hit is kept by value and its row is looked up anew, because hits found later
        // in earlier questions move it down.
        m_hitList->setCurrentIndex(m_hits->index(m_search.LowerBound(*m_chosen)));
    }
    m_hitList->show();
    m_hitList->setFocus(Qt::PopupFocusReason);
}

void CSearchBar::ChooseListed(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    m_hitList->hide();
    m_text->setFocus(Qt::OtherFocusReason);
    Choose(index.row());
}

void CSearchBar::Close() {
    m_hitList->hide();
    m_typing->stop();
    m_search.Stop();
    // Hidden before Closed is sent: MarkHits looks at isVisible(), so a pane marked again in
    // answer to the signal loses its marks.
    hide();
    emit Closed();
}

void CSearchBar::PackageChanged() {
    m_hitList->hide(); // its rows name questions of the package before
    // Copied because Text() gives a reference into the search, which Clear empties. The copy only
    // tells whether there was a search to repeat; StartSearch reads the text from the box.
    const std::string text = m_search.Text();
    m_search.Clear();
    m_chosen.reset();
    // Questions are numbered anew in the other package, so the old number means nothing;
    // StartSearch turns -1 into question 0.
    m_current = -1;
    if (isVisible() && !text.empty()) {
        StartSearch();
    } else {
        UpdateStatus();
    }
}

void CSearchBar::StartSearch() {
    m_typing->stop();
    // Forgotten before the start, since the first hits are gone to only while nothing is chosen.
    m_chosen.reset();
    m_search.Start(m_text->text().toStdString(), std::max(m_current, 0));
    UpdateStatus();
}

// The common way to a hit, for the first one found, a listed row and a step. It only remembers the
// hit and announces it; showing the question is left to whoever receives HitChosen. An index out
// of range changes nothing.
void CSearchBar::Choose(int hit) {
    if (hit < 0 || hit >= m_search.HitCount()) {
        return;
    }
    // A copy, since the search goes on adding hits and a reference into its lists could go stale.
    m_chosen = m_search.Hit(hit);
    UpdateStatus();
    emit HitChosen(*m_chosen);
}

void CSearchBar::Next() {
    Step(1);
}

void CSearchBar::Previous() {
    Step(-1);
}

// Works out the neighbour of a starting point that need not be a hit itself. A text not searched
// yet is searched first, and its first hit then takes the place of the step.
void CSearchBar::Step(int direction) {
    if (isHidden()) {
        Open();
    }
    if (m_text->text().isEmpty()) {
        return;
    }
    if (m_typing->isActive() || m_text->text().toStdString() != m_search.Text()) {
        StartSearch();
        return;
    }
    const int count = m_search.HitCount();
    // Also keeps the remainder below from dividing by zero.
    if (count == 0) {
        return;
    }
    // From the hit last gone to, or from the question shown when the reader moved since.
    const SearchHit from = m_chosen && m_chosen->question == m_current
                               ? *m_chosen
                               : SearchHit{std::max(m_current, 0), SearchHit::Part::Question};
    const int at = m_search.LowerBound(from);
    const bool atIsHit = at < count && m_search.Hit(at) == from;
    // Say there are 3 hits. From hit 1, next is 2 and previous is 0. From a place between hits 1
    // and 2, LowerBound gives 2, which is itself the next, and previous is 1. From hit 2 next
    // gives 3, which wraps to 0; from hit 0 previous gives -1, and (-1 % 3 + 3) % 3 is 2.
    int target = direction > 0 ? (atIsHit ? at + 1 : at) : at - 1;
    // Round the package: after the last hit comes the first, before the first the last.
    target = (target % count + count) % count;
    Choose(target);
}

// Rebuilds the whole status from the search's state, so it may be called at any moment and in any
// order with the other changes.
void CSearchBar::UpdateStatus() {
    const bool running = m_search.IsRunning();
    m_progress->setVisible(running);
    if (running) {
        // At least 1, because a range of 0 to 0 makes Qt show a busy bar without a measure.
        m_progress->setRange(0, std::max(1, m_search.Total()));
        m_progress->setValue(m_search.Done());
    }
    const int count = m_search.HitCount();
    QString status;
    if (m_chosen && count > 0) {
        // Asked for each time: the chosen hit keeps still while the numbers move. The third of 10
        // becomes the eighth of 15 when five more are found in earlier questions.
        const int place = m_search.LowerBound(*m_chosen);
        status = ToQString(FormatString(ids::kIdsFindHitOf, place + 1, count,
                                        Describe(m_list, *m_chosen).toStdString()));
    } else if (count == 0 && m_search.Finished()) {
        status = TableString(ids::kIdsFindNothing);
    }
    if (running && count == 0) {
        // A search that ended early adds its note to the hit's place, since the count is then not
        // the whole package's. With no hit chosen the note stands alone, without the dot.
        status = TableString(ids::kIdsFindSearching);
    } else if (!running && !m_search.Finished() && !m_search.Text().empty() &&
               m_search.Total() > 0) {
        status += (status.isEmpty() ? QString() : QStringLiteral(" · ")) +
                  TableString(ids::kIdsFindStopped);
    }
    m_status->setText(status);
    m_previous->setEnabled(count > 0);
    m_next->setEnabled(count > 0);
    m_listButton->setEnabled(count > 0);
}

// Static, so that the rows of the hit list name a hit in the same words as the status. Each part
// has its own string, with the question's number put in.
QString CSearchBar::Describe(const CQuestionList& list, const SearchHit& hit) {
    const std::string number = list.GetNumber(hit.question);
    int id = ids::kIdsFindHitQuestion;
    switch (hit.part) {
    case SearchHit::Part::Question:
        id = ids::kIdsFindHitQuestion;
        break;
    case SearchHit::Part::Answer:
        id = ids::kIdsFindHitAnswer;
        break;
    case SearchHit::Part::Comment:
        id = ids::kIdsFindHitComment;
        break;
    case SearchHit::Part::Sources:
        id = ids::kIdsFindHitSources;
        break;
    }
    return ToQString(FormatString(id, number));
}

void CSearchBar::MarkHits(QPlainTextEdit& pane) const {
    QList<QTextEdit::ExtraSelection> marks;
    if (isVisible() && !m_search.Text().empty()) {
        // Made from the text of the search and not of the box, which may already hold letters
        // still waiting for the typing pause.
        const TextMatcher matcher(m_search.Text());
        // The matcher counts in UTF-8 bytes and a text cursor in UTF-16 units, hence the
        // conversion and Utf16Offset. The bytes have to live as long as the view given to FindAll
        // is in use.
        const QByteArray utf8 = pane.toPlainText().toUtf8();
        std::vector<TextHit> hits = matcher.FindAll(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        if (hits.size() > kMostMarks) {
            hits.resize(kMostMarks);
        }
        QTextCharFormat format;
        format.setBackground(QColor(255, 230, 80));
        format.setForeground(QColor(Qt::black));
        // Carried from mark to mark, and from a mark's beginning to its end, so that the text is
        // not counted from its start each time.
        std::size_t byte = 0;
        int unit = 0;
        for (const TextHit& hit : hits) {
            const int begin = Utf16Offset(utf8, hit.offset, byte, unit);
            const int end = Utf16Offset(utf8, hit.offset + hit.length, byte, unit);
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(pane.document());
            mark.cursor.setPosition(begin);
            mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
            mark.format = format;
            marks.push_back(mark);
        }
        if (!marks.isEmpty()) {
            // The first place is brought into view.
            QTextCursor first = marks.front().cursor;
            // Drops the selection and leaves the cursor at its start, so that the pane's own
            // selection colour does not cover the mark.
            first.setPosition(first.selectionStart());
            pane.setTextCursor(first);
            pane.ensureCursorVisible();
        }
    }
    // Outside the condition on purpose: with the bar hidden or no text searched, the empty list
    // takes the old marks away.
    pane.setExtraSelections(marks);
}

bool CSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text) {
        // The type is tested first, because the cast holds only for key events; a ShortcutOverride
        // is one as well.
        const bool escape =
            (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (escape && event->type() == QEvent::ShortcutOverride) {
            // Esc in the box belongs to the search, not to the timer's «Стоп».
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            ShowHitList();
            return true;
        }
        if (escape) {
            // Esc goes by steps: the first stops a running search and keeps its hits, the next
            // closes the bar.
            if (m_search.IsRunning()) {
                m_search.Stop();
            } else {
                Close();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvestine
