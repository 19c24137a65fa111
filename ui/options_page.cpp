#include "ui/options_page.h"

#include "resources/layouts.h"
#include "ui/dialog_layout.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>

namespace halvestine {
namespace {

const LayoutTable& RequireLayout(int id) {
    const LayoutTable* found = FindLayout(id);
    Q_ASSERT(found != nullptr);
    return *found;
}

} // namespace

OptionsPage::OptionsPage(int layoutId) : layout(RequireLayout(layoutId)) {
}

OptionsPage::~OptionsPage() = default;

QString OptionsPage::Caption() const {
    return QString::fromUtf8(layout.caption);
}

QSize OptionsPage::PageSize() const {
    return DialogUnits(LayoutFont(layout)).ToPixels(layout.width, layout.height);
}

void OptionsPage::Create(QWidget* parent, FileChooser& chooser, MessageBoxes& boxes) {
    files = &chooser;
    messages = &boxes;
    window = new QWidget(parent);
    controls = std::make_unique<DialogLayout>(layout, window);
    window->setFixedSize(controls->Size());
    for (QWidget* control : controls->Controls()) {
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // Paths of any length are kept whole.
            edit->setMaxLength(std::numeric_limits<int>::max());
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // A stored 2 is shown half-checked; the user's first click makes it a plain switch.
            QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
        }
    }
    window->show();
    OnInitDialog();
}

void OptionsPage::Destroy() {
    controls.reset();
    delete window.data();
    window = nullptr;
    files = nullptr;
    messages = nullptr;
}

void OptionsPage::FocusFirstControl() {
    if (!controls) {
        return;
    }
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        QWidget* control = controls->Controls()[i];
        if ((layout.controls[i].style & kStyleTabStop) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void OptionsPage::OnSetActive() {
    const bool firstTime = !shown;
    shown = true;
    // The first time ever, the creation step has just shown the values.
    if (!firstTime) {
        DoDataExchange(false);
    }
}

bool OptionsPage::OnKillActive() {
    return DoDataExchange(true);
}

QWidget* OptionsPage::Control(int id) const {
    return controls ? controls->Control(id) : nullptr;
}

} // namespace halvestine
