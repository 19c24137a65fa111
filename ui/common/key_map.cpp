// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/common/key_map.h"

#include <QKeyEvent>

namespace halvestine {
namespace {

// A list, because one table key can stand for two Qt keys: Return is both the main Enter key and
// the keypad's. A value without a case gives an empty list, and so no shortcut and no match.
QList<Qt::Key> QtKeys(VirtualKey key) {
    switch (key) {
    case VirtualKey::Backspace:
        return {Qt::Key_Backspace};
    case VirtualKey::Return:
        return {Qt::Key_Return, Qt::Key_Enter};
    case VirtualKey::Escape:
        return {Qt::Key_Escape};
    case VirtualKey::Space:
        return {Qt::Key_Space};
    case VirtualKey::Left:
        return {Qt::Key_Left};
    case VirtualKey::Right:
        return {Qt::Key_Right};
    case VirtualKey::Down:
        return {Qt::Key_Down};
    case VirtualKey::Insert:
        return {Qt::Key_Insert};
    case VirtualKey::Delete:
        return {Qt::Key_Delete};
    case VirtualKey::C:
        return {Qt::Key_C};
    case VirtualKey::D:
        return {Qt::Key_D};
    case VirtualKey::O:
        return {Qt::Key_O};
    case VirtualKey::P:
        return {Qt::Key_P};
    case VirtualKey::R:
        return {Qt::Key_R};
    case VirtualKey::V:
        return {Qt::Key_V};
    case VirtualKey::X:
        return {Qt::Key_X};
    case VirtualKey::Z:
        return {Qt::Key_Z};
    case VirtualKey::Plus:
        return {Qt::Key_Plus};
    case VirtualKey::Equal:
        return {Qt::Key_Equal};
    case VirtualKey::Minus:
        return {Qt::Key_Minus};
    case VirtualKey::Digit0:
        return {Qt::Key_0};
    case VirtualKey::Digit1:
    case VirtualKey::Digit2:
    case VirtualKey::Digit3:
    case VirtualKey::Digit4:
    case VirtualKey::Digit5:
    case VirtualKey::Digit6:
    case VirtualKey::Digit7:
    case VirtualKey::Digit8:
    case VirtualKey::Digit9:
        // Counts from Digit1, so both enums must keep the digits 1 to 9 in unbroken order: Digit4
        // is Key_1 + 3, which is Key_4. Zero has its own case, as its place in the order is not
        // relied on.
        return {static_cast<Qt::Key>(
            Qt::Key_1 + (static_cast<int>(key) - static_cast<int>(VirtualKey::Digit1)))};
    case VirtualKey::F4:
        return {Qt::Key_F4};
    case VirtualKey::F5:
        return {Qt::Key_F5};
    case VirtualKey::F6:
        return {Qt::Key_F6};
    case VirtualKey::F7:
        return {Qt::Key_F7};
    case VirtualKey::F11:
        return {Qt::Key_F11};
    case VirtualKey::Pause:
        return {Qt::Key_Pause};
    case VirtualKey::PageUp:
        return {Qt::Key_PageUp};
    case VirtualKey::PageDown:
        return {Qt::Key_PageDown};
    case VirtualKey::B:
        return {Qt::Key_B};
    case VirtualKey::Period:
        return {Qt::Key_Period};
    }
    return {};
}

// Translates bit by bit, so combinations add up; bits other than these three are ignored.
Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & kModShift) {
        result |= Qt::ShiftModifier;
    }
    if (modifiers & kModCtrl) {
        result |= Qt::ControlModifier;
    }
    if (modifiers & kModAlt) {
        result |= Qt::AltModifier;
    }
    return result;
}

} // namespace

// Each Qt key gets the same modifiers: Return with kModCtrl yields two sequences, Ctrl+Return and
// Ctrl+Enter.
QList<QKeySequence> ToKeySequences(const AcceleratorEntry& accelerator) {
    QList<QKeySequence> sequences;
    for (Qt::Key key : QtKeys(accelerator.key)) {
        sequences << QKeySequence(QKeyCombination(QtModifiers(accelerator.modifiers), key));
    }
    return sequences;
}

// A command with several accelerators gets the sequences of them all, joined in one list; one that
// has none gets an empty list.
QList<QKeySequence> CommandKeys(int command) {
    QList<QKeySequence> keys;
    for (const AcceleratorEntry& accelerator : MainAccelerators()) {
        if (accelerator.command == command) {
            keys << ToKeySequences(accelerator);
        }
    }
    return keys;
}

bool IsAcceleratorKey(const QKeyEvent& event) {
    return IsKeyOf(event, MainAccelerators());
}

// Goes through the same ToKeySequences as CommandKeys, so what counts as a key here agrees with
// the shortcuts built from the same table.
bool IsKeyOf(const QKeyEvent& event, std::span<const AcceleratorEntry> table) {
    // Other modifiers are masked off before comparing. Qt marks keypad keys with KeypadModifier,
    // so without the mask Ctrl with the keypad's Enter would not equal the Ctrl+Enter sequence.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
    for (const AcceleratorEntry& accelerator : table) {
        for (const QKeySequence& sequence : ToKeySequences(accelerator)) {
            // The three modifiers must match exactly: with only Ctrl+O in the table, Ctrl+Shift+O
            // is not a match.
            if (sequence == pressed) {
                return true;
            }
        }
    }
    return false;
}

} // namespace halvestine
