// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace halvestine {

class DialogLayout;
class FileChooser;
class MessageBoxes;
struct LayoutTable;

// A page of the options sheet. The object lives as long as the sheet and keeps `shown`; its
// window exists only from the first time it is shown in an opening until that opening ends.
class OptionsPage {
public:
    explicit OptionsPage(int layoutId);
    virtual ~OptionsPage();
    OptionsPage(const OptionsPage&) = delete;
    OptionsPage& operator=(const OptionsPage&) = delete;

    // The tab's title: the caption of the page's layout.
    QString Caption() const;
    // The page's size in pixels of the font it is shown in.
    QSize PageSize(const QFont& font) const;

    // nullptr while the page has no window in this opening.
    QWidget* Window() const { return m_window; }
    bool IsShown() const { return m_shown; }

    // Builds the page's window inside parent, then runs the page's creation step.
    void Create(QWidget* parent, FileChooser& files, MessageBoxes& messages);
    // Forgets the window; the values and `shown` stay.
    void Destroy();
    // Puts the focus on the first enabled control that Tab stops at.
    void FocusFirstControl();

    // Shows the values in the controls (take false) or takes them (take true); false when a
    // time box held no whole number.
    virtual bool DoDataExchange(bool take) = 0;
    // The page became the current page.
    void OnSetActive();
    // The page is to be left; false keeps it current.
    virtual bool OnKillActive();

protected:
    // The creation step, run once the controls exist.
    virtual void OnInitDialog() = 0;

    QWidget* Control(int id) const;
    template <typename T> T* Get(int id) const { return qobject_cast<T*>(Control(id)); }
    FileChooser& Files() const { return *m_files; }
    MessageBoxes& Messages() const { return *m_messages; }

    bool m_shown = false;

private:
    const LayoutTable& m_layout;
    QPointer<QWidget> m_window;
    std::unique_ptr<DialogLayout> m_controls;
    FileChooser* m_files = nullptr;
    MessageBoxes* m_messages = nullptr;
};

} // namespace halvestine
