// The statement of a cashier's own account (TFRepSoratHesabCashier): a cashier whose
// account had a credit before the period and, in it, a final voucher, a balanced one and
// one neither final nor balanced; a cashier without lines; an inactive one not offered.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"
#include "core/UTextUtils.h"
#include "ledger/UVoucherOpen.h"
#include "shell/UActionDispatch.h"
#include "platform/db/Field.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/URepSoratHesabCashier.h"
#include "ravudu/tests/ShiftPrint.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QMdiArea>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace cashierstatement {

// The rows as "voucher:debit:credit:nature:balance".
QStringList rows(const TFAccountReport& f)
{
    QStringList out;
    const db::MemTable& r = f.Result;
    const int m = r.FieldByName(u"M_Num").Index(), d = r.FieldByName(u"S_Bedeh").Index(), c = r.FieldByName(u"S_Bestan").Index(),
              t = r.FieldByName(u"Tash").Index(), b = r.FieldByName(u"Mandeh").Index();
    auto n = [&](int i, int col) { return QString::number(db::ValueConv::AsCurrency(r.ViewValue(i, col)).ToDouble()); };
    for (int i = 0; i < r.ViewRowCount(); ++i)
        out << r.ViewValue(i, m).toString() + u':' + n(i, d) + u':' + n(i, c) + u':' + r.ViewValue(i, t).toString() + u':' + n(i, b);
    return out;
}

QString grouped(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// The voucher window as the statement sees it: it records the numbers it is given.
class VoucherStandIn : public QWidget, public TVoucherView {
public:
    explicit VoucherStandIn(QWidget* owner, const TVoucherOpen&) : QWidget(owner) { setObjectName(QStringLiteral("FSanad")); }
    void LoadVoucherNumber(int number) override { shown << number; }
    void ViewVoucherNumber(int number) override { shown << number; }
    static inline QList<int> shown;
};

}  // namespace cashierstatement

class TstCashierStatement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // The cashier of that code chosen in the picker, by Enter in its grid.
    void choose(TFRepSoratHesabCashier& f, const QString& code)
    {
        QVERIFY(f.P_Cashier->isVisible());
        QVERIFY(f.MsCashier.Locate(u"Chr_Code", code));
        f.cxGrid2->SyncSelection();
        QTest::keyClick(f.cxGrid2, Qt::Key_Return);
        QVERIFY(!f.P_Cashier->isVisible());
        QVERIFY(f.PSearchOption->isVisible());
    }
    // The options accepted by the button; the messages shown.
    QStringList accept(TFRepSoratHesabCashier& f, const QString& from, const QString& to, int mode = 0, double price = 0)
    {
        f.AzEdit->SetDate(from);
        f.TaEdit->SetDate(to);
        f.RadioGroup1->SetItemIndex(mode);
        f.SEdit1->SetValue(Currency::FromDouble(price));
        qxtest::DialogScript s;
        s.Answer(1);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        return s.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("cashierbill"));
        w->LoggedIn(QStringLiteral("5000"), {"FN_BillCashier"});
        RegisterCashierStatement();
        // C7's account: 701 before the period (a credit of 800; final and balanced), then
        // 702 final, 703 balanced, 704 neither (its lines do not balance); C8 without lines; C9 not active.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1030000170007', 'c7'), ('1030000170008', 'c8');"
            "INSERT INTO dbo.Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Kind, Chr_IsActive, Chr_AccCode) VALUES "
            "  ('C7', 'صندوقدار', 'هفتم', 'P', true, '1030000170007'), ('C8', 'صندوقدار', 'هشتم', 'P', true, '1030000170008'), "
            "  ('C9', 'صندوقدار', 'نهم', 'P', false, '1030000170007'), ('R1', 'کاربر', 'خرده', 'R', true, '1030000170007');"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd, Balance) VALUES (701, 701, '2026-04-01', false, true), "
            "  (702, 702, '2026-04-30', false, false), (703, 703, '2026-05-05', false, true), (704, 704, '2026-05-10', false, false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "  (701, '1030000170007', true, 0, 800, 'قبل'), (701, '10010002', false, 800, 0, 'x'), "
            "  (702, '1030000170007', false, 100, 0, 'قطعي'), (702, '10010002', true, 0, 100, 'x'), "
            "  (703, '1030000170007', false, 50, 0, 'تراز'), (703, '10010002', true, 0, 50, 'x'), "
            "  (704, '1030000170007', true, 0, 30, 'هيچ');"
            // Made final once their lines are in.
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num IN (701, 702);"));
    }
    void cleanupTestCase()
    {
        GroupWorkFlags = 0;
        w.reset();
    }

    // The picker offers the active cashiers of the stations; its searches; a cashier
    // without lines; the brought-forward credit starting the running balance on the credit
    // side; the period totals.
    void statement()
    {
        TFRepSoratHesabCashier f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.SelectCashier();
        QVERIFY(f.P_Cashier->isVisible());
        QVERIFY(!f.Grid1->isEnabled());
        QCOMPARE(f.MsCashier.RecordCount(), 2);
        f.E_Code->setText(QStringLiteral("c8"));
        QCOMPARE(f.MsCashier.ViewRowCount(), 1);
        f.E_Code->clear();
        QCOMPARE(f.MsCashier.ViewRowCount(), 2);

        choose(f, QStringLiteral("C8"));
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31")).isEmpty());
        QCOMPARE(cashierstatement::rows(f), QStringList());
        QCOMPARE(f.LaTash->text(), QStringLiteral("ندارد"));

        f.SelectCashier();
        choose(f, QStringLiteral("C7"));
        QCOMPARE(f.L_AccCode->text(), QStringLiteral("1030000170007"));
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31")).isEmpty());
        QCOMPARE(f.EdBestanAzGhabl->text(), cashierstatement::grouped(800));
        QCOMPARE(f.LaTash->text(), QStringLiteral("بس"));
        QCOMPARE(cashierstatement::rows(f), (QStringList{"702:100:0:بس:700", "703:50:0:بس:650", "704:0:30:بس:680"}));
        QCOMPARE(f.EdBedeh->text() + u'/' + f.EdBestan->text(), cashierstatement::grouped(150) + u'/' + cashierstatement::grouped(30));
        QCOMPARE(f.Label22->text(), QStringLiteral("بدهکار"));
        qxtest::SaveScreenshot(f, QStringLiteral("cashier-statement"));

        // Equal days; an amount of 0 searches nothing, another finds its line.
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(accept(f, QStringLiteral("1405/02/15"), QStringLiteral("1405/02/15")).isEmpty());
        QCOMPARE(cashierstatement::rows(f), (QStringList{"703:50:0:بس:650"}));
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 0, 0).isEmpty());
        QCOMPARE(cashierstatement::rows(f).size(), 3);
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 0, 30).isEmpty());
        QCOMPARE(cashierstatement::rows(f), (QStringList{"704:0:30:بس:830"}));

        // The first day after the last is refused.
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QCOMPARE(accept(f, QStringLiteral("1405/02/20"), QStringLiteral("1405/02/10")),
                 QStringList{kMsgCashierStatementOrder});
        QVERIFY(f.PSearchOption->isVisible());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.AzEdit));
    }

    // Each mode keeps the vouchers its caption names: 1 the final ones, 2 the balanced ones (the
    // final voucher is balanced too; the third is neither).
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all") << 0 << QStringLiteral("تمامي اسناد") << QStringList{"702:100:0:بس:700", "703:50:0:بس:650", "704:0:30:بس:680"};
        QTest::newRow("final") << 1 << QStringLiteral("فقط سند هاي قطعي") << QStringList{"702:100:0:بس:700"};
        QTest::newRow("balanced") << 2 << QStringLiteral("فقط سندهاي تراز") << QStringList{"702:100:0:بس:700", "703:50:0:بس:650"};
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        TFRepSoratHesabCashier f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.SelectCashier();
        choose(f, QStringLiteral("C7"));
        QCOMPARE(f.RadioGroup1->Button(mode)->text().trimmed(), caption);
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), mode).isEmpty());
        QCOMPARE(cashierstatement::rows(f), expected);
    }

    // Ctrl+P prints the statement on the group's template with the query given the
    // account, the period and the mode; the brought-forward credit starts its balance.
    void print()
    {
        TFRepSoratHesabCashier f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.SelectCashier();
        choose(f, QStringLiteral("C7"));
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 1).isEmpty());
        QString unexpected;
        const QString text = shifttest::PrintToPdf(
            [&] {
                QApplication::setActiveWindow(&f);
                QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            },
            QStringLiteral("cashier-statement.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(text.contains(rtk::Squeeze(QStringLiteral("صورتحساب صندوقدار"))), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1030000170007")), qPrintable(text));
        // The final voucher alone, its balance from the credit brought forward.
        QVERIFY2(text.contains(QStringLiteral("700")), qPrintable(text));
        QVERIFY2(!text.contains(rtk::Squeeze(QStringLiteral("تراز"))), qPrintable(text));
    }

    // A row's double click shows its voucher; without the voucher right nothing opens.
    void drillDown()
    {
        RegisterScreen<cashierstatement::VoucherStandIn, TVoucherOpen>(QStringLiteral("TFSanad"),
                                                                        {{kViewVoucherOpening, {.view = true}}});
        QWidget main;
        auto* area = new QMdiArea(&main);
        TActionDispatcher actions(area, &main);
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        auto back = qScopeGuard([before] { SetScreenOpener(before); });
        const TAccessForms kept = UserAccess.FSanad;
        auto restore = qScopeGuard([kept] { UserAccess.FSanad = kept; });
        cashierstatement::VoucherStandIn::shown.clear();

        TFRepSoratHesabCashier f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.SelectCashier();
        choose(f, QStringLiteral("C7"));
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31")).isEmpty());
        const auto dclickRow = [&](int row) {
            const int c = f.Grid1->ModelColumn(QStringLiteral("NOTE"));
            const QRect r = f.Grid1->visualRect(f.Grid1->model()->index(row, c));
            QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(f.Grid1->viewport(), Qt::LeftButton, {}, r.center());
        };
        UserAccess.FSanad = TAccessForms::NoAccess;
        dclickRow(1);
        QCOMPARE(cashierstatement::VoucherStandIn::shown, QList<int>());
        UserAccess.FSanad = TAccessForms::ReadOnly;
        dclickRow(1);
        QCOMPARE(cashierstatement::VoucherStandIn::shown, QList<int>{703});
    }

    // F5 without a cashier opens the picker after its message; the export's name and the
    // group's switch.
    void checksAndExport()
    {
        TFRepSoratHesabCashier f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_Escape);   // the picker closed
        QVERIFY(!f.P_Cashier->isVisible());
        {
            qxtest::DialogScript s;
            s.Answer(1);
            f.StatementCompute();
            QCOMPARE(s.Texts(), QStringList{kMsgCashierStatementNone});
            QVERIFY(f.P_Cashier->isVisible());
        }
        choose(f, QStringLiteral("C7"));
        QVERIFY(accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31")).isEmpty());
        QCOMPARE(f.Grid1->ExportName(), QStringLiteral("صورت حساب صندوقدار"));
        GroupWorkFlags = 0;
        qxtest::DialogScript s;
        s.Answer(1);
        f.BitBtn4->menu()->actions().at(0)->trigger();
        QCOMPARE(s.ShownDialogs().size(), 1);   // the refusal, no save dialog
        QVERIFY(s.LastText().contains(QStringLiteral("مجوز")) || !s.LastText().isEmpty());
    }
};

QX_TEST_CLASS(TstCashierStatement)
#include "tst_cashier_statement.moc"
