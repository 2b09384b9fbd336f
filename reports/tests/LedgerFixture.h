#pragma once
// What the ledger and account book tests read of and do on the account report frame: its
// rows and totals as text, an account picked, a period accepted.

#include "ledger/UAccountReport.h"
#include "platform/db/Field.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

inline const QString kDetail = QStringLiteral("1001000100001");

// The rows as "voucher:nature:balance".
inline QStringList rowsOf(TFAccountReport& f)
{
    QStringList out;
    if (!f.Result.Active())
        return out;
    const int m = f.Result.FieldByName(u"M_Num").Index(), t = f.Result.FieldByName(u"Tash").Index(),
              b = f.Result.FieldByName(u"Mandeh").Index();
    for (int i = 0; i < f.Result.ViewRowCount(); ++i)
        out << f.Result.ViewValue(i, m).toString() + u':' + f.Result.ViewValue(i, t).toString() + u':'
                   + QString::number(db::ValueConv::AsCurrency(f.Result.ViewValue(i, b)).ToDouble());
    return out;
}

// Brought-forward debit, credit, balance, nature | period debit, credit, end balance, nature.
inline QString totalsOf(TFAccountReport& f)
{
    return f.EdBedehAzGhabl->text() + u'/' + f.EdBestanAzGhabl->text() + u'/' + f.EdMandehAzGhabl->text() + u'/'
           + f.LaTash->text() + u'|' + f.EdBedeh->text() + u'/' + f.EdBestan->text() + u'/' + f.EdMandeh->text() + u'/'
           + f.Label22->text();
}

inline void pick(TFAccountReport& f, const QString& code)
{
    QVERIFY(f.P_code->isVisible());
    QVERIFY(f.MsCode.Locate(u"Acc_Code", code));
    f.DbGrid1->SyncSelection();
    QTest::keyClick(f.DbGrid1, Qt::Key_Return);
}

inline void period(TFAccountReport& f, const QString& from, const QString& to, int mode = 0)
{
    QVERIFY(f.PSearchOption->isVisible());
    f.AzEdit->SetDate(from);
    f.TaEdit->SetDate(to);
    f.RadioGroup1->SetItemIndex(mode);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
}
