#pragma once
// The cash and bank line dialog as a cashier fills it in the tests of the money windows: F2
// takes the cash box, the amount is typed and the description given, the dialog's save
// button for its mode clicked, Esc closes it.

#include "tests/support/DialogScript.h"
#include "treasury/UVajhNaghd.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace qxtest {

inline DialogScript::Action TypeCashLine(const QString& amount, bool editMode = false)
{
    return [amount, editMode](QDialog& d) {
        auto& c = static_cast<TFVajhNaghd&>(d);
        QApplication::setActiveWindow(&c);
        QTest::keyClick(&c, Qt::Key_F2);
        QApplication::processEvents();
        c.CxPrice->setFocus();
        QTest::keyClicks(c.CxPrice, amount);
        c.cxVajhDesk->setText(QStringLiteral("نقد"));
        QTest::mouseClick(editMode ? c.BtnSaveInEditResidVajh : c.BtnSaveInResidVajh, Qt::LeftButton);
        QTest::keyClick(&c, Qt::Key_Escape);
    };
}

} // namespace qxtest
