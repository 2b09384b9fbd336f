#pragma once
// The fixture year of the trial-balance tests: a chart of four levels, vouchers in several
// months (101 before the period the tests use, 102 final, 103 unbalanced, 104 in the third
// month, 105 the year's closing voucher) and a second voucher set (201, 202).

#include "reports/accounting/URepTarazDovree.h"
#include "platform/grid/GridView.h"

#include <QString>
#include <QTest>

inline QString TarazFixtureSql()
{
    return QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1001000100002', 'صندوق فرعی'), "
        "('1001000200001', 'بانک ملی'), ('3001000100001', 'طلبکار یک') ON CONFLICT DO NOTHING;"
        "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (101, 101, '2026-03-25', false), "
        "(102, 102, '2026-04-25', false), (103, 103, '2026-05-02', false), (104, 104, '2026-06-10', false), "
        "(105, 105, '2027-03-19', false);"
        "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
        "(101, '1001000100001', false, 1000, 0), (101, '3001000100001', true, 0, 1000), "
        "(102, '1001000100002', false, 200, 0), (102, '1001000200001', true, 0, 200), "
        "(103, '1001000100001', true, 0, 50), "
        "(104, '1001000200001', false, 300, 0), (104, '3001000100001', true, 0, 300), "
        "(105, '1001000100001', true, 0, 950), (105, '3001000100001', false, 950, 0);"
        "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 102;"
        "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (105, 105, 'CloseAcc');"
        "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (201, 201, '2026-04-20', false), "
        "(202, 202, '2026-07-01', false);"
        "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES "
        "(201, '1001000100001', false, 40, 0), (201, '3001000100001', true, 0, 40), "
        "(202, '1001000100002', false, 5, 0), (202, '1001000200001', true, 0, 5);");
}

// A wide chart on top of the fixture year: 1,200 detail accounts under 10010003 (most of
// the chart's detail accounts), lines on every fifth of them in a voucher inside the tests'
// part period (106), one before it (107) and one of the second set (203). The sums of many
// headings are then read by code lengths, not by the list of accounts.
inline QString TarazWideChartSql()
{
    return QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) "
        "SELECT '10010003' || lpad(g::text, 5, '0'), 'حساب ' || g FROM generate_series(1, 1200) g;"
        "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (106, 106, '2026-05-10', false), (107, 107, '2026-04-01', false);"
        "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
        "SELECT 106, '10010003' || lpad(g::text, 5, '0'), false, g, 0 FROM generate_series(5, 1200, 5) g "
        "UNION ALL SELECT 106, '3001000100001', true, 0, 144600 "
        "UNION ALL SELECT 107, '10010003' || lpad(g::text, 5, '0'), true, 0, 2 * g FROM generate_series(10, 1200, 10) g;"
        "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (203, 203, '2026-05-11', false);"
        "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) "
        "SELECT 203, '10010003' || lpad(g::text, 5, '0'), false, 3 * g, 0 FROM generate_series(7, 1200, 7) g;");
}

inline QString TarazWideChartDropSql()
{
    return QStringLiteral("DELETE FROM dbo.Sanad WHERE Num IN (106, 107); DELETE FROM dbo.HeadS WHERE A_Num IN (106, 107);"
                          "DELETE FROM dbo.Sanad2 WHERE Num = 203; DELETE FROM dbo.HeadS2 WHERE A_Num = 203;"
                          "DELETE FROM dbo.Accounting_Code WHERE Acc_Code LIKE '10010003_____';");
}

// Chooses the account code in the open account picker, as Enter on its row does.
inline void TarazPick(TFRepTarazDovree& f, const QString& code)
{
    QVERIFY(f.P_Code->isVisible());
    QVERIFY2(f.MsCode.Locate(u"Acc_Code", code), qPrintable(code));
    f.DbGrid1->SyncSelection();
    QTest::keyClick(f.DbGrid1, Qt::Key_Return);
}

// Ticks the voucher of number m in the voucher picker.
inline void TarazTick(TVoucherPicker& p, int m)
{
    db::MemTable& l = p.List;
    QVERIFY(l.Locate(u"M_Num", m));
    l.Edit();
    l.FieldByName(u"Sel").SetAsBoolean(true);
    l.Post();
}
