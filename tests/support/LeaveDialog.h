#pragma once
// Leaves an edit dialog as a person does, for the tests of its ways out: makes it the window
// the keys go to (not its owner's shortcuts), then presses Esc or clicks its cancel button
// (`B_Cancel`). The dialog's result, or -1 when it is still open.

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace qxtest {

inline int LeaveDialog(QDialog& d, bool byEscape)
{
    QApplication::setActiveWindow(&d);
    if (byEscape) {
        QTest::keyClick(&d, Qt::Key_Escape);
    } else if (auto* cancel = d.findChild<QPushButton*>(QStringLiteral("B_Cancel"))) {
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    return d.isVisible() ? -1 : d.result();
}

} // namespace qxtest
