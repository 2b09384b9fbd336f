// Renumbering vouchers from its window: an empty voucher (with a description) deleted,
// final and open vouchers numbered by date alike, the list shown again in date order with
// the new numbers; the search box moving to a number; the cover-sheet controls disabled.

#include "core/UMessages.h"
#include "ledger/USortSanad.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qxtest;

class TstSortSanad : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // The list's rows: "number:date" in the order shown.
    static QString rows(db::DataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"M_Num").AsString() + u':' + ds.FieldByName(u"S_Date").AsString();
        return out.join(u' ');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("sortsanad"));
        w->LoggedIn(QStringLiteral("5001"), {"F_SortSanad"});
    }
    void cleanupTestCase() { w.reset(); }

    void renumberByDate()
    {
        EmptyVoucherStore(co());
        const struct {
            int number;
            const char* date;
            int amount;   // 0: no articles
        } vouchers[] = {{5, "2024-04-03", 300}, {2, "2024-04-01", 100}, {9, "2024-04-02", 0}, {7, "2024-04-02", 200}};
        for (const auto& v : vouchers) {
            const int k = Voucher(co(), v.number, QString::fromLatin1(v.date));
            if (v.amount) {
                Article(co(), k, kCash, false, QString::number(v.amount));
                Article(co(), k, kPayable, true, QString::number(v.amount));
            }
        }
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Note = 'خالی' WHERE M_Num = 9;"
                                    "UPDATE dbo.HeadS SET Fiexd = true, Note = 'قطعی' WHERE M_Num = 7;"
                                    "UPDATE dbo.HeadS SET User_FDate = dbo.pdate(User_Date)"));

        TFSortSanad f;
        QCOMPARE(rows(f.MsHeads), QStringLiteral("2:1403/01/13 7:1403/01/14 9:1403/01/14 5:1403/01/15"));
        QCOMPARE(f.Grid->SummaryText(QStringLiteral("T_BEDEH")), QStringLiteral("600"));
        QVERIFY(!f.B_SelectAll->isEnabled() && !f.B_PrintCover->isEnabled());
        // The search box: the voucher of the number typed, its description under the list.
        QTest::keyClicks(f.E_Search, QStringLiteral("7"));
        QCOMPARE(f.MsHeads.FieldByName(u"M_Num").AsInteger(), 7);
        QCOMPARE(f.L_Note->text(), QStringLiteral("قطعی"));

        // No to the question changes nothing.
        DialogScript script;
        script.Answer(mrNo);
        f.B_Sort->click();
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), QStringLiteral("4"));

        script.Clear();
        script.Answer(mrYes).Accept();
        f.B_Sort->click();
        QCOMPARE(script.Texts().size(), 2);
        QVERIFY(script.Texts().first().contains(QStringLiteral("سندهاي خالي")));
        QCOMPARE(script.Texts().last(), QStringLiteral("عمليات مورد نظر به درستي انجام شد"));
        QCOMPARE(rows(f.MsHeads), QStringLiteral("1:1403/01/13 2:1403/01/14 3:1403/01/15"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num || ':' || T_BEDEH::numeric(19,0) || ':' || Fiexd, ' ' ORDER BY M_Num) "
                                     "FROM dbo.HeadS")),
                 QStringLiteral("1:100:false 2:200:true 3:300:false"));
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || ':' || Ac_Desc || ':' || Ref_Nu FROM dbo.UsersActivity "
                                     "ORDER BY RowId DESC LIMIT 1")),
                 QStringLiteral("2:چینش اسناد:0"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }
};

QX_TEST_CLASS(TstSortSanad)
#include "tst_sort_sanad.moc"
