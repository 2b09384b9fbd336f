// The voucher register: the final and the non-final register over a date range (both days
// included), the count and whether the range balances, the current voucher's lines (debit
// first), the range's checks, a voucher without lines not printed, and each register's own
// layout names.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "ledger/URepAsnad.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QTest>

using namespace qxtest;

class TstRepAsnad : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    static QString numbers(db::DataSet& ds) { return FieldValues(ds, u"M_Num"); }
    static QString footer(const TFRepAsnad& f) { return f.L_Count->text() + u'|' + f.L_Balance->text(); }
    static void range(TFRepAsnad& f, const char* from, const char* to)
    {
        f.E_From->SetDate(QString::fromLatin1(from));
        f.E_To->SetDate(QString::fromLatin1(to));
        f.Compute();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("repasnad"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_Asnad_GH", "FR_Asnad_NO_GH"});
        EmptyVoucherStore(co());
        // 1 final, balanced, on the range's first day (late in the day); 2 final, one-sided,
        // on 1403/01/17; 3 final, balanced, later; 4 open; 5 final without lines.
        const struct {
            int number;
            const char* date;
            int debit, credit;
        } vouchers[] = {{1, "2024-04-01 18:30", 100, 100}, {2, "2024-04-05", 50, 0}, {3, "2024-05-01", 70, 70},
                        {4, "2024-04-02", 40, 40}, {5, "2024-04-03", 0, 0}};
        for (const auto& v : vouchers) {
            const int k = Voucher(co(), v.number, QString::fromLatin1(v.date));
            if (v.credit)
                Article(co(), k, kPayable, true, QString::number(v.credit));
            if (v.debit)
                Article(co(), k, kCash, false, QString::number(v.debit));
        }
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true, Locked_User = '5001' WHERE M_Num <> 4;"
                                    "UPDATE dbo.HeadS SET Note = 'خرید کالا از تهران' WHERE M_Num = 1"));
    }
    void cleanupTestCase() { w.reset(); }

    void finalAndOpen()
    {
        TFRepAsnad fixed(nullptr, {.Kind_See = Type_S_Asnad::TrFixed});
        QCOMPARE(fixed.windowTitle(), QStringLiteral("مشاهده اسناد قطعي شده"));
        const struct {
            const char *from, *to, *vouchers, *footer;
        } cases[] = {
            {"1403/01/13", "1403/01/17", "1 5 2", "تعداد سند : 3|تراز نيست"},
            {"1403/01/13", "1403/01/16", "1 5", "تعداد سند : 2|تراز است"},
            {"1403/01/14", "1403/02/12", "5 2 3", "تعداد سند : 3|تراز نيست"},
            {"1403/06/01", "1403/06/31", "", "تعداد سند : 0|تراز است"},
        };
        for (const auto& c : cases) {
            range(fixed, c.from, c.to);
            QCOMPARE(numbers(fixed.MsHeads), QString::fromLatin1(c.vouchers));
            QCOMPARE(footer(fixed), QString::fromUtf8(c.footer));
        }
        // The lines follow the current voucher, debit lines first, names trimmed.
        range(fixed, "1403/01/13", "1403/01/17");
        QVERIFY(fixed.MsHeads.Locate(u"M_Num", QVariantList{1}));
        QCOMPARE(fixed.MsLines.RecordCount(), 2);
        fixed.MsLines.First();
        QCOMPARE(fixed.MsLines.FieldByName(u"Acc_Code").AsString(), kCash);
        QVERIFY(!fixed.MsLines.FieldByName(u"Acc_Name").AsString().startsWith(u' '));
        // Sums in rials; the description under each voucher that has one.
        QCOMPARE(fixed.Grid1->SummaryText(QStringLiteral("T_BEDEH")), QStringLiteral("150 ريال"));
        QCOMPARE(fixed.Grid1->SummaryText(QStringLiteral("T_BESTAN")), QStringLiteral("100 ريال"));
        QCOMPARE(fixed.Grid1->PreviewField(), QStringLiteral("Note"));
        QVERIFY(fixed.Grid1->PreviewLineCount(0) >= 1);  // voucher 1
        QCOMPARE(fixed.Grid1->PreviewLineCount(1), 0);   // voucher 5, no description
        QVERIFY(fixed.Grid1->rowHeight(0) > fixed.Grid1->rowHeight(1));

        // A voucher without lines is not printed.
        QVERIFY(fixed.MsHeads.Locate(u"M_Num", QVariantList{5}));
        DialogScript script;
        QTest::keyClick(&fixed, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgNoDataToPrint});

        TFRepAsnad open(nullptr, {.Kind_See = Type_S_Asnad::TrNotFixed});
        QCOMPARE(open.windowTitle(), QStringLiteral("مشاهده اسناد قطعي نشده"));
        range(open, "1403/01/13", "1403/01/17");
        QCOMPARE(numbers(open.MsHeads), QStringLiteral("4"));
        QCOMPARE(footer(open), QStringLiteral("تعداد سند : 1|تراز است"));
        // Separate layouts per register.
        QCOMPARE((QStringList{fixed.Grid1->objectName(), fixed.Grid2->objectName(), open.Grid1->objectName(),
                              open.Grid2->objectName()}),
                 (QStringList{"cxGrid1Fixed", "Grid1Fixed", "cxGrid1NotFixed", "Grid1NotFixed"}));
    }

    void rangeChecks()
    {
        TFRepAsnad f(nullptr, {});
        range(f, "1403/01/13", "1403/01/17");
        DialogScript script;
        range(f, "1403/13/01", "1403/01/17");
        range(f, "1403/01/13", "1403/01/32");
        QCOMPARE(script.Texts(), (QStringList{"تاريخ شروع گزارش را درست وارد کنيد", "تاريخ نهايي گزارش را درست وارد کنيد"}));
        // Nothing read: the last range's vouchers stay.
        QCOMPARE(numbers(f.MsHeads), QStringLiteral("1 5 2"));
    }
};

QX_TEST_CLASS(TstRepAsnad)
#include "tst_rep_asnad.moc"
