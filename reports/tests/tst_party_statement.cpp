// The party statement on a party with two accounts under the party headings and one under
// another heading, with documents of every activity kind before, on and after the period
// (one on its first day), a final voucher, an unbalanced one and a closing voucher: the
// brought-forward, the rows with the running balance and the closing totals checked against
// sums of the voucher lines themselves; the report modes in the statement's own numbering,
// the activity kinds, the account choice, the searches; the chooser's filters, searches and
// card; the print; the opener.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/DocumentKinds.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDueDateAveraging.h"
#include "core/UGlobals.h"
#include "core/USms.h"
#include "core/UFormRegistry.h"
#include "core/UInvoiceView.h"
#include "core/UResidVajhView.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "core/UStatusPopup.h"
#include "platform/db/Scripts.h"
#include "platform/devices/MifareReader.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UPosCashierContext.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "reports/accounting/UFutureCommiment_NE.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "platform/system/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kA = QStringLiteral("1002000190001");   // under the debtors' heading
const QString kB = QStringLiteral("3001000190001");   // under the creditors' heading
const QString kC = QStringLiteral("1001000190001");   // under another heading

// The rows as "voucher:debit:credit:nature:balance".
QStringList rowsOf(const TFRepSoratHesabGugs& f)
{
    QStringList out;
    const db::MemTable& r = f.Result;
    const int m = r.FieldByName(u"M_Num").Index(), d = r.FieldByName(u"Bedeh").Index(),
              c = r.FieldByName(u"Bestan").Index(), t = r.FieldByName(u"Tashkis").Index(),
              b = r.FieldByName(u"Mandeh").Index();
    auto n = [&](int i, int col) { return QString::number(db::ValueConv::AsCurrency(r.ViewValue(i, col)).ToDouble()); };
    for (int i = 0; i < r.ViewRowCount(); ++i)
        out << r.ViewValue(i, m).toString() + u':' + n(i, d) + u':' + n(i, c) + u':' + r.ViewValue(i, t).toString() + u':'
                   + n(i, b);
    return out;
}

QString grouped(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// A document editor until its folder registers it: records the steps it is given and, as
// the invoice form, the number it is asked to show.
class EditorStandIn : public QWidget, public TStepTaker, public TInvoiceView, public TResidVajhView {
public:
    static inline QStringList taken;
    static inline QPointer<EditorStandIn> last;
    explicit EditorStandIn(QWidget* owner) : QWidget(owner)
    {
        last = this;
        (new QLineEdit(this))->setObjectName(QStringLiteral("Edit1"));
        (new QLabel(this))->setObjectName(QStringLiteral("Label13"));
    }
    void TakeStep(const TScreenStep& step) override
    {
        if (step.kind == TScreenStep::Field)
            taken << step.target + u'=' + step.Value().toString();
    }
    void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers) override
    {
        findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::number(number));
    }
    void ViewVajhNumber(qint64 number, Qt::KeyboardModifiers) override
    {
        findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QString::number(number));
    }
    void SetReenableOnClose(QWidget*) override {}
    QString Shown() const
    {
        QStringList out{windowTitle()};
        out << taken;
        for (const char* name : {"Label13", "Edit1"}) {
            const QString t = findChild<QWidget*>(QString::fromLatin1(name))->property("text").toString();
            if (!t.isEmpty())
                out << QString::fromLatin1(name) + u'=' + t;
        }
        return out.join(u'|');
    }
};

QStringList codesOf(db::DataSet& ds)
{
    QStringList out;
    const int f = ds.FieldByName(u"Guy_Code").Index();
    for (int i = 0; i < ds.ViewRowCount(); ++i)
        out << ds.ViewValue(i, f).toString().trimmed();
    out.sort();
    return out;
}

} // namespace

class TstPartyStatement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // The party's debit and credit summed from its voucher lines: the lines of its accounts
    // (all of them, or those under the two headings) dated before `before` or up to `upTo`
    // (ISO dates), every voucher but the closing ones.
    std::pair<double, double> lineSums(bool all, const QString& before, const QString& upTo)
    {
        const QString sql = QStringLiteral(
            "SELECT coalesce(sum(s.BEDEH), 0)::float8, coalesce(sum(s.BESTAN), 0)::float8 FROM dbo.Sanad s "
            "JOIN dbo.HeadS h ON h.A_Num = s.Num JOIN dbo.Guys_Acc a ON a.Acc_Code = s.Acc_Code AND a.G_Code = '2001' "
            "WHERE NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc') "
            "AND (%1 OR a.P_Code IN ('10020001', '30010001')) AND %2");
        const QString when = before.isEmpty() ? QStringLiteral("h.User_Date < '%1'::date + 1").arg(upTo)
                                              : QStringLiteral("h.User_Date < '%1'").arg(before);
        const auto r = w->co().Execute(sql.arg(all ? QStringLiteral("true") : QStringLiteral("false"), when)).rows;
        return {r.first().at(0).toDouble(), r.first().at(1).toDouble()};
    }

    void choose(TFRepSoratHesabGugs& f, const QString& code)
    {
        QVERIFY(f.P_Guys->isVisible());
        QVERIFY(f.TGuys.Locate(u"Guy_Code", code));
        f.cxGrid2->SyncSelection();
        QTest::keyClick(f.cxGrid2, Qt::Key_Return);
        QVERIFY(!f.P_Guys->isVisible());
        QVERIFY(f.PSearchOption->isVisible());
    }

    void accept(TFRepSoratHesabGugs& f, const QString& from, const QString& to, int mode = 0, int fieldKind = 0, int accKind = 0)
    {
        f.AzEdit->SetDate(from);
        f.TaEdit->SetDate(to);
        f.RadioGroup1->SetItemIndex(mode);
        f.Cx_FieldKind->setCurrentIndex(fieldKind);
        f.RG_AccKind->SetItemIndex(accKind);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        QVERIFY(!f.PSearchOption->isVisible());
    }

    // Shown, the party chosen and the options accepted over the second month.
    void openMay(TFRepSoratHesabGugs& f, const QString& code = QStringLiteral("2001"))
    {
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, code);
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
    }

    void reopenOptions(TFRepSoratHesabGugs& f)
    {
        QTest::mouseDClick(f.AzLb, Qt::LeftButton);
        QVERIFY(f.PSearchOption->isVisible());
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("billguy"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BillGuyDetail"});
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        RegisterPartyStatement();
        // The party 2001 (a wholesale buyer in an advertising group, with a note, a card and
        // a guarantor), 2002 a seller, 2003 a retail colleague, 2004 inactive.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000190001', 'فرشید بدهکار'), "
            "  ('3001000190001', 'فرشید بستانکار'), ('1001000190001', 'فرشید ديگر');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, BuyerKind, mobile, Tel, Addr, Note, G_Credit, GurantName, G_RFIDCode) "
            "VALUES ('2001', 'فرشید', 0, 'M', '09121234567', '021-555', 'تهران، خيابان آزادي', 'بدقول', 5000, 'ضامن يك', '0A1B2C3D'), "
            "  ('2002', 'بهمن', 1, NULL, '09351112222', NULL, NULL, NULL, 0, NULL, NULL), "
            "  ('2003', 'سارا', 2, 'S', NULL, NULL, NULL, NULL, 0, NULL, NULL);"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, G_Active) VALUES ('2004', 'غيرفعال', 0, false);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2001', '1002000190001', '10020001'), "
            "  ('2001', '3001000190001', '30010001'), ('2001', '1001000190001', '10010001');"
            "INSERT INTO dbo.Guy_Group (GG_Name, GGP_Id, GG_IsPriceGroup) VALUES ('تبلیغ', 1, false);"
            "INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) SELECT GG_Id, '2001' FROM dbo.Guy_Group WHERE GG_Name = 'تبلیغ';"
            "INSERT INTO dbo.LinkNumber (LinkId, NuFO, NuKH, NuMoney, NuBFO, NuBKH, NuFO_S, NuKH_S, NuRavudu, RefNu) OVERRIDING SYSTEM VALUE VALUES "
            "  (9001, 11, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'R-11'), (9002, NULL, 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "  (9003, NULL, NULL, 13, NULL, NULL, NULL, NULL, NULL, NULL), (9004, NULL, NULL, NULL, 14, NULL, NULL, NULL, NULL, NULL), "
            "  (9005, NULL, NULL, NULL, NULL, 15, NULL, NULL, NULL, NULL), (9006, NULL, NULL, NULL, NULL, NULL, 16, NULL, NULL, NULL), "
            "  (9007, NULL, NULL, NULL, NULL, NULL, NULL, 17, NULL, NULL), (9008, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 18, NULL);"
            // 301, 302 before the period (1405/02/01 = 2026-04-21), 303 on its first day, 304
            // final, 305 on the other heading's account, 306 the closing voucher, 307 four
            // kinds, 308 unbalanced, 309 after the period.
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (301, 301, '2026-04-01', false), "
            "  (302, 302, '2026-04-05', false), (303, 303, '2026-04-21', false), (304, 304, '2026-05-01', false), "
            "  (305, 305, '2026-05-05', false), (306, 306, '2026-05-10', false), (307, 307, '2026-05-15', false), "
            "  (308, 308, '2026-05-18', false), (309, 309, '2026-05-25', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code) VALUES "
            "  (301, '1002000190001', false, 500, 0, 'فروش', 9001), (301, '10010002', true, 0, 500, 'x', NULL), "
            "  (302, '3001000190001', true, 0, 200, 'خريد', 9002), (302, '10010002', false, 200, 0, 'x', NULL), "
            "  (303, '1002000190001', false, 100, 0, 'پرداخت', 9003), (303, '10010002', true, 0, 100, 'x', NULL), "
            "  (304, '3001000190001', true, 0, 700, 'برگشت از فروش', 9004), (304, '10010002', false, 700, 0, 'x', NULL), "
            "  (305, '1001000190001', false, 1000, 0, 'حساب ديگر', NULL), (305, '10010002', true, 0, 1000, 'x', NULL), "
            "  (306, '1002000190001', true, 0, 999, 'بستن حساب', NULL), (306, '10010002', false, 999, 0, 'x', NULL), "
            "  (307, '1002000190001', false, 30, 0, 'برگشت از خريد', 9005), (307, '1002000190001', false, 20, 0, 'فروش خدمات', 9006), "
            "  (307, '3001000190001', true, 0, 10, 'خريد خدمات', 9007), (307, '1002000190001', false, 5, 0, 'خرده فروشي', 9008), "
            "  (307, '10010002', true, 0, 45, 'x', NULL), "
            "  (308, '1002000190001', false, 7, 0, 'بابت يك قلم', NULL), "
            "  (309, '1002000190001', false, 50, 0, 'بعد', NULL), (309, '10010002', true, 0, 50, 'x', NULL);"
            // 2002: a receipt (310), a purchase invoice (311), a money row of no amount (312).
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('3001000190002', 'بهمن');"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2002', '3001000190002', '30010001');"
            "INSERT INTO dbo.LinkNumber (LinkId, NuMoney, NuKH) OVERRIDING SYSTEM VALUE VALUES (9010, 19, NULL), (9011, NULL, 20), "
            "  (9012, 21, NULL);"
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (310, 310, '2026-06-01', false), "
            "  (311, 311, '2026-06-02', false), (312, 312, '2026-06-03', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code) VALUES "
            "  (310, '3001000190002', true, 0, 300, 'دريافت', 9010), (310, '10010002', false, 300, 0, 'x', NULL), "
            "  (311, '3001000190002', false, 40, 0, 'فاکتور خريد', 9011), (311, '10010002', true, 0, 40, 'x', NULL), "
            "  (312, '3001000190002', false, 0, 0, 'بي مبلغ', 9012);"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = 304;"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (306, 306, 'CloseAcc');"));
    }

    // The statement through the chooser and the options panel: the brought-forward (the
    // first day's document once, in the rows), the rows with the running balance, the
    // closing totals, each against the lines' own sums; the account choice.
    void statementFigures()
    {
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.P_Guys->isVisible());
        QVERIFY(!f.Grid1->isEnabled());
        choose(f, QStringLiteral("2001"));
        QCOMPARE(f.Label4->text(), QStringLiteral("فرشید"));
        QCOMPARE(f.LbMobile->text() + u'|' + f.GMobile + u'|' + f.E_GurantName->text(), QStringLiteral("09121234567|09121234567|ضامن يك"));
        QCOMPARE(f.DescGuy, QStringLiteral("بدقول"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QVERIFY(f.Grid1->isEnabled());

        // The worked example: 500 and 200 brought forward, then a debit of 100 and a credit of 700.
        const auto bf = lineSums(false, QStringLiteral("2026-04-21"), {});
        QCOMPARE(bf, (std::pair<double, double>{500, 200}));
        QCOMPARE(f.EdBedehAzGhabl->text() + u'/' + f.EdBestanAzGhabl->text() + u'/' + f.EdMandehAzGhabl->text() + u'/'
                     + f.LaTash->text(),
                 grouped(bf.first) + u'/' + grouped(bf.second) + u'/' + grouped(300) + QStringLiteral("/بد"));
        QCOMPARE(rowsOf(f), (QStringList{"303:100:0:بد:400", "304:0:700:بس:300", "307:30:0:بس:270", "307:20:0:بس:250",
                                         "307:0:10:بس:260", "307:5:0:بس:255", "308:7:0:بس:248"}));
        const auto end = lineSums(false, {}, QStringLiteral("2026-05-21"));
        QCOMPARE(end, (std::pair<double, double>{662, 910}));
        QCOMPARE(f.EdBedeh->text() + u'/' + f.EdBestan->text() + u'/' + f.EdMandeh->text(),
                 grouped(end.first) + u'/' + grouped(end.second) + u'/' + grouped(248));
        QCOMPARE(f.EdMandeh->palette().color(QPalette::Text), QColor(0, 0, 128));
        // The last row's balance is the closing balance.
        QCOMPARE(rowsOf(f).last().section(u':', 4), QStringLiteral("248"));

        // Every account of the party: the other heading's account joins the rows and totals.
        reopenOptions(f);
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 0, 0, 1);
        QCOMPARE(f.RepKind(), QStringLiteral("All"));
        QCOMPARE(rowsOf(f), (QStringList{"303:100:0:بد:400", "304:0:700:بس:300", "305:1000:0:بد:700", "307:30:0:بد:730",
                                         "307:20:0:بد:750", "307:0:10:بد:740", "307:5:0:بد:745", "308:7:0:بد:752"}));
        const auto all = lineSums(true, {}, QStringLiteral("2026-05-21"));
        QCOMPARE(f.EdBedeh->text() + u'/' + f.EdBestan->text(), grouped(all.first) + u'/' + grouped(all.second));
        QCOMPARE(f.EdMandeh->palette().color(QPalette::Text), QColor(Qt::red));

        // The report modes: 1 balanced vouchers (the unbalanced one leaves), 2 final ones only.
        reopenOptions(f);
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 1);
        QCOMPARE(rowsOf(f).size(), 6);
        QVERIFY(!rowsOf(f).join(u' ').contains(QStringLiteral("308:")));
        reopenOptions(f);
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"), 2);
        QCOMPARE(rowsOf(f), (QStringList{"304:0:700:بس:400"}));
        // The brought-forward and the closing totals count every voucher whatever the mode.
        QCOMPARE(f.EdBedehAzGhabl->text(), grouped(500));
        QCOMPARE(f.EdBedeh->text(), grouped(662));

        // The searches: the description in the Persian comparison form, the amount.
        reopenOptions(f);
        f.Edit1->setText(QStringLiteral("یک"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QCOMPARE(rowsOf(f), (QStringList{"308:7:0:بد:307"}));
        reopenOptions(f);
        QVERIFY(f.Edit1->text().isEmpty());
        f.SEdit1->SetValue(Currency::FromDouble(700));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QCOMPARE(rowsOf(f), (QStringList{"304:0:700:بس:400"}));

        // A start after the end is sent as it is: no rows, the totals up to the end.
        reopenOptions(f);
        accept(f, QStringLiteral("1405/03/01"), QStringLiteral("1405/02/01"));
        QCOMPARE(rowsOf(f), QStringList());
        QCOMPARE(script.Texts(), QStringList());
    }

    // Each activity kind over the whole year, by the document behind the line.
    void activityKinds()
    {
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("2001"));
        const QList<QStringList> expected{
            {},                                   // 0: every line (not compared here)
            {"302:0:200"}, {"301:500:0"}, {"307:30:0"}, {"304:0:700"},
            {"307:0:10"},  {"307:20:0"},  {"307:5:0"},  {"303:100:0"}};
        for (int kind = 1; kind <= 8; ++kind) {
            if (!f.PSearchOption->isVisible())
                reopenOptions(f);
            accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"), 0, kind);
            QStringList got;
            for (const QString& r : rowsOf(f))
                got << r.section(u':', 0, 2);
            QVERIFY2(got == expected.at(kind), qPrintable(QString::number(kind) + u' ' + got.join(u',')));
        }
        // The reference number comes with its row.
        reopenOptions(f);
        accept(f, QStringLiteral("1405/01/01"), QStringLiteral("1405/12/29"), 0, 2);
        QCOMPARE(f.Result.FieldByName(u"NuFO").AsInteger(), 11);
        QCOMPARE(f.Result.FieldByName(u"RefNu").AsString(), QStringLiteral("R-11"));
        QCOMPARE(f.Result.FieldByName(u"NuKH").AsInteger(), 0);
    }

    // The chooser: the kind, buyer kind and group filters, the name, code and mobile
    // searches, the card (known, unknown, no reader), the empty list, F5 without a party.
    void chooser()
    {
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001", "2002", "2003"}));   // every kind, the inactive one left out
        QTest::mouseClick(f.RG_Kind->Button(0), Qt::LeftButton);   // buyers: buyers and colleagues
        QVERIFY(f.RG_BuyerKind->isEnabled());
        QTest::mouseClick(f.RG_BuyerKind->Button(0), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001", "2003"}));
        QTest::mouseClick(f.RG_BuyerKind->Button(1), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001"}));
        QTest::mouseClick(f.RG_BuyerKind->Button(2), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
        QTest::mouseClick(f.RG_Kind->Button(1), Qt::LeftButton);
        QVERIFY(!f.RG_BuyerKind->isEnabled());
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2002", "2003"}));
        QTest::mouseClick(f.RG_Kind->Button(3), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
        QTest::mouseClick(f.RG_Kind->Button(2), Qt::LeftButton);
        QVERIFY(f.Cx_Group->SetKeyValue(f.MSGroup.FieldByName(u"GG_Id").AsInteger()));
        emit f.Cx_Group->Chosen();
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001"}));
        f.Cx_Group->setCurrentIndex(-1);
        emit f.Cx_Group->Chosen();
        QCOMPARE(codesOf(f.TGuys).size(), 3);

        // The searches filter the list as loaded.
        f.E_Name->setText(QStringLiteral("سار"));
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
        QTest::keyClick(f.E_Name, Qt::Key_Delete);
        QCOMPARE(codesOf(f.TGuys).size(), 3);
        QTest::keyClicks(f.E_Code, QStringLiteral("02"));
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2002"}));
        QTest::keyClick(f.E_Code, Qt::Key_Delete);
        QTest::keyClicks(f.E_Mobile, QStringLiteral("0935"));
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2002"}));
        QTest::keyClick(f.E_Mobile, Qt::Key_Delete);

        // The card: no reader does nothing; a card of no party, then the party's card.
        FDM1->MyCreditCard.reset();
        QTest::mouseClick(f.B_Card, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList());
        auto st = std::make_shared<dev::SimulatedMifareReader::State>();
        dev::SetMifareReaderFactory([st] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        FDM1->MyCreditCard = std::make_unique<TCard>("USB", ok, 0, 0);
        dev::SetMifareReaderFactory(nullptr);
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        QTest::mouseClick(f.B_Card, Qt::LeftButton);   // no card on the reader
        st->cardSerial = QByteArray::fromHex("99");
        QTest::mouseClick(f.B_Card, Qt::LeftButton);
        st->cardSerial = QByteArray::fromHex("0a1b2c3d");
        QVERIFY(f.TGuys.Locate(u"Guy_Code", QStringLiteral("2002")));
        QTest::mouseClick(f.B_Card, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kCardMsgNoCard, kMsgBillGuyNoCard, kMsgBillGuyBadCard}));
        QCOMPARE(f.TGuys.FieldByName(u"Guy_Code").AsString().trimmed(), QStringLiteral("2001"));
        FDM1->MyCreditCard.reset();

        // Back: the statement without a party; F5 asks for one and opens the chooser.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.P_Guys->isVisible());
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoGuy});
        QVERIFY(f.P_Guys->isVisible());
        // An empty list: its message, the chooser closed.
        f.E_Name->setText(QStringLiteral("هيچکس"));
        QCOMPARE(f.TGuys.ViewRowCount(), 0);
        script.Clear();
        script.Answer(mrClose);
        QTest::mouseClick(f.B_Choose, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyEmptyList});
        QVERIFY(!f.P_Guys->isVisible());
    }

    // Print: the template with the party, the period and the statement's rows.
    void print()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("Bill_Guy.fr3")), qPrintable(r.LastError()));
        QVERIFY2(r.Check().isEmpty(), qPrintable(r.Check().join(u'|')));
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("2001"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QStringList texts;
        QString base;
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            base = FDM1->BaseRepFileName;
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, QStringLiteral("Bill_Guy"));
        const QString joined = texts.join(u'|');
        QVERIFY2(joined.contains(QStringLiteral("1405/02/01")) && joined.contains(QStringLiteral("2001"))
                     && joined.contains(QStringLiteral("برگشت از فروش")) && !joined.contains(QStringLiteral("بستن حساب"))
                     && !joined.contains(QStringLiteral("حساب ديگر")) && joined.contains(QStringLiteral("248")),
                 qPrintable(joined));
        QCOMPARE(f.Grid1->ExportName(), QStringLiteral("صورت حساب فرشید"));
        // Print with details: refused without its right.
        qxtest::Kept<bool> detail(UserAccess.FR_BillGuyDetail);
        UserAccess.FR_BillGuyDetail = false;
        script.Clear();
        script.Answer(mrClose);
        f.PrintWithDetails();
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoDetailRight});
    }

    // The export menu's prints: the fax copy through the fax dialog; print with details
    // "Bill_Guy_Detail" (the goods lines of the invoices, the brought-forward); the retail
    // edition's "RavuduBill_Guy"; each rendered to PDF.
    void printsAndFax()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        for (const char* t : {"Bill_Guy_Detail.fr3", "RavuduBill_Guy.fr3"}) {
            QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QString::fromLatin1(t)), qPrintable(r.LastError()));
            QVERIFY2(r.Check().isEmpty(), qPrintable(QString::fromLatin1(t) + u' ' + r.Check().join(u'|')));
        }
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        openMay(f);
        QMenu* menu = f.BitBtn4->menu();
        QVERIFY(menu);
        auto item = [&](const char* name) {
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(name))
                    return a;
            return static_cast<QAction*>(nullptr);
        };
        QVERIFY(item("N_SendFax") && item("N_PrintDetail") && item("N_SendSms"));
        QCOMPARE(item("N_SendFax")->text(), QStringLiteral("ارسال فکس گزارش"));
        // A print: its template's name, its texts and a PDF of it.
        auto printed = [&](const std::function<void()>& print, const QString& pdf) {
            QStringList texts;
            QString dialog;
            script.Clear();
            script.Do([&](QDialog& d) {
                dialog = QString::fromLatin1(d.metaObject()->className());
                for (const report::PreparedPage& p : r.Prepared().pages)
                    for (const report::PreparedItem& i : p.items)
                        texts << i.text;
                d.done(mrCancel);
            });
            print();
            if (!pdf.isEmpty())
                r.ExportPdf(QDir(qxtest::TestOutputDir()).filePath(pdf));
            return std::pair{dialog, texts.join(u'|')};
        };
        // The fax: the statement's template into the fax dialog.
        const auto fax = printed([&] { item("N_SendFax")->trigger(); }, QString());
        QCOMPARE(fax.first, QStringLiteral("TFSendFax"));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Bill_Guy"));
        QVERIFY2(fax.second.contains(QStringLiteral("برگشت از فروش")), qPrintable(fax.second));
        // With details: the invoices with their goods lines over the period.
        const auto detail = printed([&] { item("N_PrintDetail")->trigger(); }, QStringLiteral("bill-guy-detail.pdf"));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Bill_Guy_Detail"));
        QVERIFY2(detail.second.contains(QStringLiteral("1405/02/01")) && detail.second.contains(QStringLiteral("2001"))
                     && detail.second.contains(grouped(500).remove(QStringLiteral("ريال")).trimmed().left(3)),
                 qPrintable(detail.second));
        QVERIFY(QFileInfo(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("bill-guy-detail.pdf"))).size() > 0);
        // The retail edition's statement.
        {
            qxtest::Kept<QString> exe(&TInstallation::AppExeName);
            SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("Ravudu"));
            const auto retail = printed([&] { QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier); }, QString());
            QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RavuduBill_Guy"));
            QVERIFY2(retail.second.contains(QStringLiteral("صورتحساب مشتري")) && retail.second.contains(QStringLiteral("248")),
                     qPrintable(retail.second));
            QVERIFY(r.ExportPdf(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("ravudu-bill-guy.pdf"))));
            // Its export asks the cashier's permission (the grids' group switch on).
            QAction* excel = menu->actions().first();
            qxtest::Kept<quint8> flags(GroupWorkFlags);
            GroupWorkFlags |= GW_CanExporteport;
            qxtest::Kept<QBitArray> caps(PosCashierContext.Capability);
            PosCashierContext.CapKind = TCapability::Kind::R;
            PosCashierContext.Capability = QBitArray(int(TCapability::R_ExportExcel) + 1);
            script.Clear();
            script.Answer(mrClose);
            excel->trigger();
            QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoDetailRight});
            PosCashierContext.Capability.setBit(int(TCapability::R_ExportExcel) - 1);
            QString proposed;
            script.Clear();
            script.Do([&](QDialog& d) {
                proposed = d.findChild<QLineEdit*>() ? d.findChild<QLineEdit*>()->text() : QString();
                d.reject();
            });
            excel->trigger();
            QVERIFY2(proposed.contains(QStringLiteral("صورت حساب فرشید")), qPrintable(proposed));
        }
        QCOMPARE(script.Unexpected(), QStringList());
    }

    // The returned-cheques tab (Ctrl+3): of the party's received cheques (one bounced, one
    // bounced and collected since, one bounced and given back, one never bounced) the three
    // returned ones with their receipt, state and place; another party's bounced cheque not.
    void returnedCheques()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.H_Vajh (Id_Vajh, Nu_Vajh, Type_Vajh) OVERRIDING SYSTEM VALUE VALUES (7001, 41, 0);"
            "INSERT INTO dbo.Cheqe (Ch_AutoId, Ch_Type, Ch_Status, Ch_IsLastStatus, PS_AutoId, FS_AutoId, Ch_No, Ch_UserCode, "
            "  Ch_ShDate, Ch_Date, Ch_Price, Ch_SeAcc, Vajh_Id, Ch_Desc) OVERRIDING SYSTEM VALUE VALUES "
            "  (8001, '0', 0, false, 0, 0, 'RC1', 'B1', '1405/03/01', '2026-05-22', 1000, '1002000190001', 7001, 'يك'), "
            "  (8002, '0', 2, true, 8001, 8001, 'RC1', 'B1', '1405/03/01', '2026-05-22', 1000, '1002000190001', NULL, 'يك'), "
            "  (8011, '0', 0, false, 0, 0, 'RC2', 'B2', '1405/03/02', '2026-05-23', 2000, '3001000190001', NULL, NULL), "
            "  (8012, '0', 2, false, 8011, 8011, 'RC2', 'B2', '1405/03/02', '2026-05-23', 2000, '3001000190001', NULL, NULL), "
            "  (8013, '0', 3, true, 8012, 8011, 'RC2', 'B2', '1405/03/02', '2026-05-23', 2000, '3001000190001', NULL, NULL), "
            "  (8021, '0', 0, false, 0, 0, 'RC3', 'B3', '1405/03/03', '2026-05-24', 3000, '1001000190001', NULL, NULL), "
            "  (8022, '0', 2, false, 8021, 8021, 'RC3', 'B3', '1405/03/03', '2026-05-24', 3000, '1001000190001', NULL, NULL), "
            "  (8023, '0', 4, true, 8022, 8021, 'RC3', 'B3', '1405/03/03', '2026-05-24', 3000, '1001000190001', NULL, NULL), "
            "  (8031, '0', 0, false, 0, 0, 'RC4', 'B4', '1405/03/04', '2026-05-25', 4000, '1002000190001', NULL, NULL), "
            "  (8032, '0', 1, false, 8031, 8031, 'RC4', 'B4', '1405/03/04', '2026-05-25', 4000, '1002000190001', NULL, NULL), "
            "  (8033, '0', 3, true, 8032, 8031, 'RC4', 'B4', '1405/03/04', '2026-05-25', 4000, '1002000190001', NULL, NULL), "
            "  (8041, '0', 0, false, 0, 0, 'RC5', 'B5', '1405/03/05', '2026-05-26', 5000, '3001000190002', NULL, NULL), "
            "  (8042, '0', 2, true, 8041, 8041, 'RC5', 'B5', '1405/03/05', '2026-05-26', 5000, '3001000190002', NULL, NULL);"));
        TFRepSoratHesabGugs f;
        openMay(f);
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(f.PageControl->currentWidget()->objectName(), QStringLiteral("TabReturnCheqe"));
        QCOMPARE(f.PageControl->tabText(f.PageControl->currentIndex()), QStringLiteral(" چک هاي برگشتيCtrl+3"));
        QStringList got;
        db::Query& q = f.MsReturnCheqe;
        for (int i = 0; i < q.ViewRowCount(); ++i) {
            QStringList cells;
            for (const char16_t* c : {u"Ch_No", u"Nu_Vajh", u"Ch_UserCode", u"Ch_ShDate", u"Ch_Price", u"RCheqeState", u"Place"}) {
                const QVariant v = q.ViewValue(i, q.FieldByName(QStringView(c)).Index());
                cells << (QStringView(c) == u"Ch_Price" ? db::ValueConv::AsCurrency(v).ToPlainString() : v.toString());
            }
            got << cells.join(u':');
        }
        QCOMPARE(got, (QStringList{QStringLiteral("RC1:41:B1:1405/03/01:1000:false:نزد ما"),
                                   QStringLiteral("RC2::B2:1405/03/02:2000:true:نزد ما"),
                                   QStringLiteral("RC3::B3:1405/03/03:3000:false:نزد صاحب چک")}));
        QVERIFY(!f.G_ReturnCheqe->IsColumnShown(QStringLiteral("Ch_Desc")) && !f.G_ReturnCheqe->IsColumnShown(QStringLiteral("Ch_AutoId")));
        // The register's kind reads a payer's account, not a party.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT string_agg(Ch_No, ',' ORDER BY Ch_No) FROM dbo.Rep_ReturnCheqe('1002000190001', NULL, NULL, 1)")).toString(),
                 QStringLiteral("RC1"));
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Rep_ReturnCheqe('2001', NULL, NULL, 1)")).toInt(), 0);
        // Each tab by its key.
        auto tab = [&](const char* name) { return f.PageControl->findChild<QWidget*>(QString::fromLatin1(name)); };
        for (auto [key, page] : {std::pair{Qt::Key_2, tab("TabCommiment")}, std::pair{Qt::Key_5, tab("TabGurant")},
                                 std::pair{Qt::Key_1, f.TotalsPanel}}) {
            QTest::keyClick(&f, key, Qt::ControlModifier);
            QCOMPARE(f.PageControl->currentWidget(), page);
        }
        QTest::keyClick(&f, Qt::Key_3, Qt::ControlModifier);
        QVERIFY(f.grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("party-statement-cheques.png"))));
    }

    // The balance SMS: offered only with a sender; an empty template, an empty statement and
    // a failing mobile number send nothing; the template expanded with three lines from the
    // current row upwards and the closing balance.
    void balanceSms()
    {
        qxtest::Kept<TSendSingleSmsFn> peer(SendSingleSmsPeer());
        SendSingleSmsPeer() = {};
        QStringList sent;
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        openMay(f);
        QMenu* menu = f.BitBtn4->menu();
        emit menu->aboutToShow();
        QVERIFY(!f.N_SendSms->isEnabled());
        SendSingleSmsPeer() = [&](const QString& m, const QString& t) {
            sent << m + u'|' + t;
            return true;
        };
        emit menu->aboutToShow();
        QVERIFY(f.N_SendSms->isEnabled());
        w->year(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BillGuys_SmsText = '   '"));
        script.Answer(mrClose);
        f.N_SendSms->trigger();
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoSmsTemplate});
        w->year(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_BillGuys_SmsText = '{GName} {Tarikh}{Note}{Mandeh}{Tash}{X}.'"));
        sys::Clock::SetFixed(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
        auto real = qScopeGuard([] { sys::Clock::SetReal(); });
        // The third row (307's debit of 30) is current: it, 304 and 303.
        const QModelIndex cell = f.Grid1->model()->index(2, f.Grid1->ModelColumn(QStringLiteral("NOTE")));
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, f.Grid1->visualRect(cell).center());
        QCOMPARE(f.Result.CurrentViewRow(), 2);
        script.Clear();
        script.Answer(mrClose);
        f.N_SendSms->trigger();
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuySmsSent});
        QCOMPARE(sent, QStringList{QStringLiteral("09121234567|فرشید 1405/03/11\r1- (30+ 1405/02/25)\r2- (700- 1405/02/11)\r"
                                                  "3- (100+ 1405/02/01)\r248.")});
        // The first row: one line only.
        sent.clear();
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {},
                          f.Grid1->visualRect(f.Grid1->model()->index(0, cell.column())).center());
        script.Clear();
        script.Answer(mrClose);
        f.N_SendSms->trigger();
        QCOMPARE(sent, QStringList{QStringLiteral("09121234567|فرشید 1405/03/11\r1- (100+ 1405/02/01)\r248.")});
        // A number that fails the check.
        sent.clear();
        const QString mobile = f.GMobile;
        f.GMobile = QStringLiteral("0912123");
        script.Clear();
        f.N_SendSms->trigger();
        QCOMPARE(script.Texts(), QStringList());
        QVERIFY(sent.isEmpty());
        f.GMobile = mobile;
        // An empty statement.
        reopenOptions(f);
        accept(f, QStringLiteral("1405/03/01"), QStringLiteral("1405/02/01"));
        script.Clear();
        script.Answer(mrClose);
        f.N_SendSms->trigger();
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoSmsRows});
        QVERIFY(sent.isEmpty());
    }

    // The due-date averaging of the selected rows (Ctrl+F7 debit, Ctrl+F8 credit), the
    // rows of no amount left out, in the order they were selected.
    void averaging()
    {
        qxtest::Kept<TDueDateAveragingFn> peer(DueDateAveragingPeer());
        QList<TDueDateAveraging> calls;
        DueDateAveragingPeer() = [&](QWidget*, const TDueDateAveraging& c) { calls << c; };
        TFRepSoratHesabGugs f;
        openMay(f);
        const int col = f.Grid1->ModelColumn(QStringLiteral("NOTE"));
        auto at = [&](int row) { return f.Grid1->visualRect(f.Grid1->model()->index(row, col)).center(); };
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, at(2));
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, Qt::ControlModifier, at(0));
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.Grid1, Qt::Key_F7, Qt::ControlModifier);
        QTest::keyClick(f.Grid1, Qt::Key_F8, Qt::ControlModifier);
        QCOMPARE(calls.size(), 2);
        auto rows = [](const TDueDateAveraging& c) {
            QStringList out;
            for (const TDueAveragingRow& r : c.rows)
                out << r.date + u':' + r.amount.ToPlainString();
            return out;
        };
        QCOMPARE(rows(calls.at(0)), (QStringList{"1405/02/25:30", "1405/02/01:100"}));
        QCOMPARE(rows(calls.at(1)), (QStringList{"1405/02/11:700"}));
        QVERIFY(calls.at(0).page == TDueAveragingPage::Cheques);
    }

    // The opener as the detail ledger's F7 and the party reports call it: an open statement
    // replaced, computed over the caller's period; refused without the right. The chooser's
    // variant accepts the default period. The main-window entries: the chooser first, the
    // options panel for a party given.
    void opener()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        OpenPartyStatement({.code = QStringLiteral("2001"), .name = QStringLiteral("فرشید"), .from = QStringLiteral("1405/02/01"),
                            .to = QStringLiteral("1405/02/31")},
                           &d);
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = qobject_cast<TFRepSoratHesabGugs*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        QVERIFY(f->P_Guys->isHidden());
        QVERIFY(f->PSearchOption->isHidden());
        QVERIFY(f->Grid1->isEnabled());
        QCOMPARE(rowsOf(*f).size(), 7);
        QCOMPARE(f->EdMandeh->text(), grouped(248));
        // Neither the commitments nor the returned cheques on this path.
        QVERIFY(!f->MsCommiment.Active() && !f->MsReturnCheqe.Active());
        // Again: the open one is freed and made anew.
        OpenPartyStatement({.code = QStringLiteral("2001"), .name = QStringLiteral("فرشید"), .from = QStringLiteral("1405/01/01"),
                            .to = QStringLiteral("1405/01/31")},
                           &d);
        QTRY_COMPARE(area.subWindowList().size(), 1);
        f = qobject_cast<TFRepSoratHesabGugs*>(area.subWindowList().first()->widget());
        QCOMPARE(rowsOf(*f), (QStringList{"301:500:0:بد:500", "302:0:200:بد:300"}));
        // The chooser's variant: the party chosen, the default period accepted.
        qxtest::Kept<QDateTime> yearEnd(YearEndDate);
        YearEndDate = QDateTime(QDate(2027, 3, 20), QTime(0, 0));
        OpenPartyStatement({.code = QStringLiteral("2001"), .choose = true}, &d);
        QTRY_COMPARE(area.subWindowList().size(), 1);
        f = qobject_cast<TFRepSoratHesabGugs*>(area.subWindowList().first()->widget());
        QCOMPARE(f->Label2->text(), QStringLiteral("2001"));
        QCOMPARE(f->AzLb->text() + u'|' + f->TaLb->text(), f->AzEdit->text().trimmed() + QStringLiteral("|1405/12/29"));
        QVERIFY(f->P_Guys->isHidden() && f->PSearchOption->isHidden());
        // Ctrl+F10: the party's status popup with its code, name and address.
        {
            qxtest::Kept<TStatusPopupPeer> peer(StatusPopupPeer());
            QList<TPartyStatus> shown;
            StatusPopupPeer().party = [&](QWidget*, const TPartyStatus& p) { shown << p; };
            QApplication::setActiveWindow(f);
            QTest::keyClick(f, Qt::Key_F10, Qt::ControlModifier);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().code + u'|' + shown.first().name, QStringLiteral("2001|") + f->Label4->text());
            QCOMPARE(shown.first().address, f->LbAddr->text());
        }
        // Without the right: the refusal.
        qxtest::Kept<bool> bill(UserAccess.FR_Bill_G);
        UserAccess.FR_Bill_G = false;
        script.Answer(mrClose);
        OpenPartyStatement({.code = QStringLiteral("2001")}, &d);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area.subWindowList().size(), 1);
        area.closeAllSubWindows();
    }


    // The reconciliation ticks: hidden and refused without the right (on the server too);
    // a tick saved on the question before a computation, the current row kept; the view
    // filters; mark all (also rows the filter row hides); a change dropped on closing.
    void ticks()
    {
        auto ticked = [&] {
            return w->co().ExecScalar(QStringLiteral("SELECT string_agg(h.M_Num::text || ':' || s.BEDEH::int || ':' || s.BESTAN::int, ',' "
                                                     "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                                                     "WHERE s.RecVerify AND s.Acc_Code IN ('1002000190001', '3001000190001')"))
                .toString();
        };
        {
            // Without the right: no column, the switch refused.
            qxtest::DialogScript script;
            TFRepSoratHesabGugs f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(!f.Grid1->IsColumnShown(QStringLiteral("RecVerify")));
            QVERIFY(!f.B_SaveVerify->isEnabled());
            QTest::keyClick(&f, Qt::Key_Escape);   // the chooser closed
            f.PageControl->setCurrentWidget(f.PageControl->findChild<QWidget*>(QStringLiteral("TabVerify")));
            script.Answer(mrClose);
            // On its box (at the right of a right-to-left check box).
            QTest::mouseClick(f.Ch_Verify, Qt::LeftButton, {}, QPoint(f.Ch_Verify->width() - 8, f.Ch_Verify->height() / 2));
            QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoDetailRight});
            QVERIFY(!f.Ch_Verify->isChecked());
            // The server refuses a user without the right.
            auto clerk = w->UserSession(QStringLiteral("5402"), {QStringLiteral("301101")});
            const QString id = w->co().ExecScalar(QStringLiteral("SELECT min(ID) FROM dbo.Sanad WHERE Acc_Code = '1002000190001'")).toString();
            QString error;
            try {
                clerk->Execute(QStringLiteral("SELECT dbo.Set_RecVerify('1002000190001', $1::bigint[], true)"), {QStringLiteral("{") + id + u'}'});
            } catch (const db::Error& e) {
                error = e.SqlState();
            }
            QCOMPARE(error, QStringLiteral("42501"));
            auto checker = w->UserSession(QStringLiteral("5403"), {QStringLiteral("30110101")});
            QCOMPARE(checker->Execute(QStringLiteral("SELECT dbo.Set_RecVerify('1002000190001', $1::bigint[], false)"),
                                      {QStringLiteral("{") + id + u'}'}).rows.first().first().toInt(), 0);
        }
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "F_VerifyHesab"});
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.Ch_Verify->isChecked());
        QVERIFY(f.Grid1->IsColumnShown(QStringLiteral("RecVerify")));
        choose(f, QStringLiteral("2001"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QTest::keyClick(&f, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(f.PageControl->currentWidget()->objectName(), QStringLiteral("TabVerify"));
        // Tick the second row (304) in its cell, then compute: the question, Yes saves.
        f.Result.MoveToViewRow(1);
        f.Result.Edit();
        f.Result.FieldByName(u"RecVerify").SetValue(true);
        f.Result.Post();
        QVERIFY(f.TicksChanged);
        script.Answer(mrYes);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyUnsavedTicks});
        QCOMPARE(ticked(), QStringLiteral("304:0:700"));
        QVERIFY(!f.TicksChanged);
        // The ticked rows only, then the unticked ones.
        f.Rg_ViewKind->Button(2)->setChecked(true);
        emit f.Rg_ViewKind->Changed(2);
        QTest::mouseClick(f.B_RefreshView, Qt::LeftButton);
        QCOMPARE(rowsOf(f), (QStringList{"304:0:700:بس:400"}));
        f.Rg_ViewKind->Button(1)->setChecked(true);
        emit f.Rg_ViewKind->Changed(1);
        QTest::mouseClick(f.B_RefreshView, Qt::LeftButton);
        QCOMPARE(rowsOf(f).size(), 6);
        f.Rg_ViewKind->Button(0)->setChecked(true);
        emit f.Rg_ViewKind->Changed(0);
        QTest::mouseClick(f.B_RefreshView, Qt::LeftButton);
        QCOMPARE(rowsOf(f).size(), 7);
        // Mark all as agreed, with the filter row hiding some: every line ticked, the row kept.
        f.Result.MoveToViewRow(2);
        const int rid = f.Result.FieldByName(u"RID").AsInteger();
        f.Result.SetFilter(QStringLiteral("M_Num = 307"));
        f.Result.SetFiltered(true);
        QTest::mouseClick(f.Rg_MarkAll->Button(0), Qt::LeftButton);
        QCOMPARE(ticked().count(u','), 6);
        QCOMPARE(f.Result.FieldByName(u"RID").AsInteger(), rid);
        QTest::mouseClick(f.Rg_MarkAll->Button(1), Qt::LeftButton);
        QCOMPARE(ticked(), QString());
        // A change dropped on closing (No).
        f.Result.SetFiltered(false);
        f.Result.Edit();
        f.Result.FieldByName(u"RecVerify").SetValue(true);
        f.Result.Post();
        script.Clear();
        script.Answer(mrNo);
        f.CloseScreen();
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyUnsavedTicks});
        QCOMPARE(ticked(), QString());
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BillGuyDetail"});
    }

    // The commitments tab: add (no type: NULL), edit, delete of a pending one, a done one
    // left in place with the failure text; the period's last day listed, the next day not;
    // an execution date left blank refused; the server refuses without the rights.
    void commitments()
    {
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "F_FutureCommiment"});
        w->year(QStringLiteral("DELETE FROM dbo.FutureCommiment;"
                               "INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (1, 'پرداخت', 15);"
                               "INSERT INTO dbo.FutureCommiment (FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentDate, "
                               "  CommimentDesc, CommimentPrice, DoState) VALUES "
                               "  ('1405/02/31', '2001', 'فرشید', 'TO', '1405/03/10', 'آخر دوره', 10, 'D'), "
                               "  ('1405/03/01', '2001', 'فرشید', 'TU', '1405/03/10', 'بعد از دوره', 20, 'N')"));
        qxtest::DialogScript script;
        TFRepSoratHesabGugs f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("2001"));
        accept(f, QStringLiteral("1405/02/01"), QStringLiteral("1405/02/31"));
        QTest::keyClick(&f, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(f.PageControl->currentWidget()->objectName(), QStringLiteral("TabCommiment"));
        QCOMPARE(f.MsCommiment.RecordCount(), 1);
        QCOMPARE(f.MsCommiment.FieldByName(u"CKind").AsString() + u'|' + f.MsCommiment.FieldByName(u"State").AsString(),
                 QStringLiteral(" نسبت به ديگران|انجام شده"));
        // The done one: deleting it fails and it stays.
        script.Answer(mrYes).Answer(mrClose);
        QTest::mouseClick(f.B_CDel, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgCommimentAskDelete, kMsgCommimentDeleteFailed}));
        QCOMPARE(f.MsCommiment.RecordCount(), 1);

        // Add: the execution date left blank is refused, then given; no type.
        script.Clear();
        bool partyLocked = false;
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFFutureCommiment_NE&>(d);
            partyLocked = !c.Cx_GName->isEnabled() && c.BE_GCode->text() == u"2001";
            c.CX_Date->SetDate(QStringLiteral("1405/02/20"));
            c.Cx_Price->SetValue(Currency::FromDouble(1500));
            c.Cx_Desc->setText(QStringLiteral("تسويه"));
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);   // the execution date is blank
            c.Cx_RunDate->SetDate(QStringLiteral("1405/04/01"));
            QTest::keyClick(&c, Qt::Key_S, Qt::ControlModifier);
        });
        script.Answer(mrClose).Answer(mrClose);
        QTest::mouseClick(f.B_CAdd, Qt::LeftButton);
        QVERIFY(partyLocked);
        // The dialog itself, then its messages.
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgCommimentBadDate, kMsgCommimentSaved}));
        QCOMPARE(f.MsCommiment.RecordCount(), 2);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT FC_GCode || '|' || CommimentKind || '|' || coalesce(CommimentType_DefValue::text, 'NULL') "
                                                   "|| '|' || CommimentPrice::int || '|' || DoState FROM dbo.FutureCommiment "
                                                   "WHERE CommimentDesc = 'تسويه'")).toString(),
                 QStringLiteral("2001|TU|NULL|1500|N"));
        // Edit it: ours to the party, with a type.
        QVERIFY(f.MsCommiment.Locate(u"CommimentDesc", QStringLiteral("تسويه")));
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& c = static_cast<TFFutureCommiment_NE&>(d);
            QCOMPARE(c.Cx_RunDate->text(), QStringLiteral("1405/04/01"));
            c.RZ_TO->setChecked(true);
            c.L_Kind->setCurrentIndex(0);
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        });
        script.Answer(mrClose);
        QTest::mouseClick(f.B_CEdit, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{QString(), kMsgCommimentEdited}));
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT CommimentKind || '|' || d.Note FROM dbo.FutureCommiment c "
                                                   "JOIN dbo.Defined_Value d ON d.ID = c.CommimentType_DefValue WHERE CommimentDesc = 'تسويه'")).toString(),
                 QStringLiteral("TO|پرداخت"));
        // Delete the pending one.
        QVERIFY(f.MsCommiment.Locate(u"CommimentDesc", QStringLiteral("تسويه")));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::mouseClick(f.B_CDel, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgCommimentAskDelete, kMsgCommimentDeleted}));
        QCOMPARE(f.MsCommiment.RecordCount(), 1);

        // The server: no user writes the table, and each procedure asks its right.
        auto clerk = w->UserSession(QStringLiteral("5404"), {QStringLiteral("500301")});
        auto state = [&](const QString& sql) {
            try {
                clerk->ExecSQL(sql);
            } catch (const db::Error& e) {
                return e.SqlState();
            }
            return QString();
        };
        QCOMPARE(state(QStringLiteral("DELETE FROM dbo.FutureCommiment")), QStringLiteral("42501"));
        QCOMPARE(state(QStringLiteral("SELECT dbo.new_FutureCommiment('1405/01/01', '2001', 'x', 'TU', NULL, NULL, '1405/01/02', 0, 0)")),
                 QStringLiteral("42501"));
        QCOMPARE(state(QStringLiteral("SELECT dbo.Edit_FutureCommiment(1, '1405/01/01', '2001', 'x', 'TU', NULL, '', '1405/01/02', 0)")),
                 QStringLiteral("42501"));
        QCOMPARE(state(QStringLiteral("SELECT dbo.Del_FutureCommiment(1)")), QStringLiteral("42501"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BillGuyDetail"});
    }

    // The drill-down by the focused column: each number column, a column of no number (the
    // invoice over the voucher; a receipt from its date), a money row of no amount, each
    // refused without its right; an unregistered target opens nothing.
    void drillDown()
    {
        qxtest::Kept<TAccessForms> voucher(UserAccess.FSanad);
        UserAccess.FSanad = TAccessForms::NoAccess;
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "F_KH_Access.FA_View", "F_ResidVajh_D.FA_View", "F_ResidVajh_P.FA_View"});
        // The posting accounts the invoices' and the treasury's checks ask for.
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Sandogh = '10010002', Acc_Bank_Jary = '10010002', "
                               "Acc_AsnadDaryafty = '10010002', Acc_AsnadPardakhty = '10010002', Acc_KH = '10010002', "
                               "Acc_FO = '10010002', Acc_BKH = '10010002', Acc_BFO = '10010002', Acc_Mojodi_begin_year = '10010002', "
                               "Acc_FO_Takhfif = '10010002', Acc_KH_Tkhafif = '10010002', Acc_KH_Hazine = '10010002'"));
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        OpenPartyStatement({.code = QStringLiteral("2002"), .name = QStringLiteral("بهمن"), .from = QStringLiteral("1405/01/01"),
                            .to = QStringLiteral("1405/12/29")},
                           &d);
        auto* f = qobject_cast<TFRepSoratHesabGugs*>(area.subWindowList().first()->widget());
        QVERIFY(f);
        f->Dispatcher = &d;
        QCOMPARE(rowsOf(*f), (QStringList{"310:0:300:بس:300", "311:40:0:بس:260", "312:0:0:بس:260"}));
        // A double click, or the keypad's "+" on the focused cell.
        auto open = [&](int row, const char* field, bool click = false) {
            EditorStandIn::taken.clear();
            EditorStandIn::last = nullptr;
            const QModelIndex cell = f->Grid1->model()->index(row, f->Grid1->ModelColumn(QString::fromLatin1(field)));
            f->Grid1->setCurrentIndex(cell);
            if (click)
                QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, {}, f->Grid1->visualRect(cell).center());
            else
                QTest::keyClick(f->Grid1, Qt::Key_Plus, Qt::KeypadModifier);
            return EditorStandIn::last ? EditorStandIn::last->Shown() : QString();
        };
        // Nothing registered: nothing opens.
        QCOMPARE(open(0, "NuMoney", true), QString());
        QCOMPARE(area.subWindowList().size(), 1);
        // The invoice form and its opening of the purchase's drill-down (its caption and
        // party heading), as invoices/ registers them.
        RegisterForm(QStringLiteral("TFEditBill"), [](QWidget* o) -> QWidget* { return new EditorStandIn(o); });
        RegisterOpening(QStringLiteral("ArticleSource_NuKH"), QStringLiteral("TFEditBill"), [](QWidget* o) -> QWidget* {
            auto* e = new EditorStandIn(o);
            e->setWindowTitle(QStringLiteral("اصلاح فاکتور خريد"));
            e->findChild<QLabel*>(QStringLiteral("Label13"))->setText(QStringLiteral("مشخصات فروشنده:"));
            return e;
        });
        RegisterForm(QStringLiteral("TFEditResidVajh"), [](QWidget* o) -> QWidget* { return new EditorStandIn(o); });
        // The receipt editor's opening of the drill-down (its caption), as treasury/ registers it.
        RegisterOpening(QStringLiteral("ArticleSource_NuMoney_D"), QStringLiteral("TFEditResidVajh"), [](QWidget* o) -> QWidget* {
            auto* e = new EditorStandIn(o);
            e->setWindowTitle(QStringLiteral("اصلاح رسيد دريافت وجه"));
            return e;
        });
        QCOMPARE(open(0, "NuMoney", true), QStringLiteral("اصلاح رسيد دريافت وجه|Edit1=19"));
        QCOMPARE(open(0, "ShDate"), QStringLiteral("اصلاح رسيد دريافت وجه|Edit1=19"));
        // The editor open already is replaced: one at a time, no question.
        QTRY_COMPARE(area.subWindowList().size(), 2);
        QCOMPARE(open(1, "NOTE"), QStringLiteral("اصلاح فاکتور خريد|Label13=مشخصات فروشنده:|Edit1=20"));
        QCOMPARE(open(1, "NuKH"), QStringLiteral("اصلاح فاکتور خريد|Label13=مشخصات فروشنده:|Edit1=20"));
        // The voucher only from its column, and not without the voucher right.
        QCOMPARE(open(1, "M_Num"), QString());
        // A money row of no amount and no voucher number opens nothing.
        QCOMPARE(open(2, "NOTE"), QString());
        QCOMPARE(script.Texts(), QStringList());
        // Without the right: the refusal.
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "F_ResidVajh_D.FA_View", "F_ResidVajh_P.FA_View"});
        script.Answer(mrClose);
        QCOMPARE(open(1, "NuKH"), QString());
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        area.closeAllSubWindows();
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BillGuyDetail"});
    }

    // Another fiscal year: its statement read through the spare connection, the drill-down,
    // the commitments and the ticks inert; a year whose database is not listed refused with
    // its message; the active year again on the company's connection; the spare connection
    // given back with the window.
    void fiscalYears()
    {
        const QString second = w->dbs.CompanyName() + QStringLiteral("_y2");
        TFDM2 dm2;
        qxtest::Kept<TFDM2*> keptDm2(FDM2);
        FDM2 = &dm2;
        db::DropDatabase(w->dbs.Admin(), second);
        w->dbs.Admin().ExecSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(second, qxtest::kCompanyTemplate));
        {
            db::Connection y2;
            qxtest::Configure(y2, second);
            y2.Connect();
            y2.ExecSQL(QStringLiteral(
                "INSERT INTO dbo.AutoCode (R_ID, Acc_Bedeh, Acc_Bestan) VALUES (1, '10020001', '30010001') "
                "  ON CONFLICT (R_ID) DO UPDATE SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
                "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000190001', 'فرشید بدهکار');"
                "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('2001', 'فرشید');"
                "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2001', '1002000190001', '10020001');"
                "INSERT INTO dbo.LinkNumber (LinkId, NuMoney) OVERRIDING SYSTEM VALUE VALUES (9101, 31);"
                "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (501, 501, '2025-05-01', false);"
                "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code) VALUES "
                "  (501, '1002000190001', false, 4000, 0, 'سال قبل', 9101), (501, '10010002', true, 0, 4000, 'x', NULL);"));
        }
        w->master(QStringLiteral("DELETE FROM Years;"
                                 "INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_Sall, Year_DbNAme, Year_BeginDate, Year_LastDate) VALUES "
                                 "(11, 1, 'سال 1405', 1405, '%1', '2026-03-21', '2027-03-20'), "
                                 "(10, 1, 'سال 1404', 1404, '%2', '2025-03-21', '2026-03-20'), "
                                 "(9, 1, 'سال 1403', 1403, 't_missing_year_db', NULL, NULL)")
                      .arg(w->yearDb, second));
        qxtest::Kept<int> year(FDM0->Active_Year_Id), co(FDM0->Active_Co_Id);
        qxtest::Kept<QString> host(FDM0->ServerHost), port(FDM0->MDB_Port), auth(FDM0->Authenticate_Type);
        FDM0->Active_Year_Id = 11;
        FDM0->Active_Co_Id = 1;
        FDM0->ServerHost = w->co().Server();
        FDM0->MDB_Port = QString::number(w->co().Port());
        FDM0->Authenticate_Type = QStringLiteral("auServer");
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "F_VerifyHesab", "F_FutureCommiment", "F_ResidVajh_P.FA_View"});

        qxtest::DialogScript script;
        auto f = std::make_unique<TFRepSoratHesabGugs>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        choose(*f, QStringLiteral("2001"));
        QCOMPARE(f->Cx_Years->count(), 3);
        QVERIFY(f->Cx_Years->isEnabled());
        QCOMPARE(f->Cx_Years->currentData().toInt(), 11);
        auto pickYear = [&](int id) {
            const int i = f->Cx_Years->findData(id);
            f->Cx_Years->setCurrentIndex(i);
            emit f->Cx_Years->activated(i);
        };
        // Not listed: the message, the active year stays.
        script.Answer(mrClose);
        pickYear(9);
        QCOMPARE(script.Texts(), QStringList{kMsgBillGuyNoYear});
        QCOMPARE(f->Cx_Years->currentData().toInt(), 11);
        QCOMPARE(f->ActiveYearsConnection(), &w->co());
        // The year before: its dates, its database.
        pickYear(10);
        QCOMPARE(f->AzEdit->text() + u'|' + f->TaEdit->text(), QStringLiteral("1404/01/01|1404/12/29"));
        QCOMPARE(f->ActiveYearsConnection(), &FDM2->TmpConnection);
        QCOMPARE(FDM2->TmpConnection.Database(), second);
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        QCOMPARE(rowsOf(*f), (QStringList{"501:4000:0:بد:4000"}));
        // The returned cheques are the active year's.
        QCOMPARE(f->MsReturnCheqe.RecordCount(), 3);
        QCOMPARE(f->EdBedeh->text(), grouped(4000));
        // Inert there: the drill-down, the commitments, the ticks.
        EditorStandIn::last = nullptr;
        const QModelIndex cell = f->Grid1->model()->index(0, f->Grid1->ModelColumn(QStringLiteral("NuMoney")));
        f->Grid1->setCurrentIndex(cell);
        QTest::keyClick(f->Grid1, Qt::Key_Plus, Qt::KeypadModifier);
        QVERIFY(!EditorStandIn::last);
        script.Clear();
        QTest::mouseClick(f->B_CAdd, Qt::LeftButton);
        QVERIFY(!f->Ch_Verify->isChecked());
        QVERIFY(!f->Grid1->IsColumnShown(QStringLiteral("RecVerify")));
        QCOMPARE(script.Texts(), QStringList());
        // The active year again.
        QTest::mouseDClick(f->AzLb, Qt::LeftButton);
        pickYear(11);
        QCOMPARE(f->ActiveYearsConnection(), &w->co());
        f->AzEdit->SetDate(QStringLiteral("1405/02/01"));
        f->TaEdit->SetDate(QStringLiteral("1405/02/31"));
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        QCOMPARE(rowsOf(*f).size(), 7);
        f.reset();
        QVERIFY(FDM2->TmpConnection.Database() != second);
        w->master(QStringLiteral("DELETE FROM Years WHERE Year_Id <> 11"));
        db::DropDatabase(w->dbs.Admin(), second);
        w->LoggedIn(QStringLiteral("5001"), {"FR_Bill_G", "FR_BillGuyDetail"});
    }
};

QX_TEST_CLASS(TstPartyStatement)
#include "tst_party_statement.moc"
