// The shareholders as a user drives them: shares taken from another holder (20, then 10
// more from a holder of 50), the edit's raise refused and lower accepted with an undo, the
// confirm refused in both modes while the opening voucher is final, the delete refused
// while shares are held, the capital in the opening voucher, the template's code passed to
// New_Sahamdar, and the statement's brought-forward, running balance and totals from a
// from date inside the year.

#include "core/UDM0.h"
#include "core/UMessages.h"
#include "core/UTemplateParty.h"
#include "core/UTextUtils.h"
#include "parties/USaham.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kDeposit = QStringLiteral("1001000100001");
const QString kOpeningFinal = QStringLiteral("سند افتتاحيه شما صادر شده است . \rبراي ايجاد سهامدار جديد بايد سند افتتاحيه در حالت غير قطعي قرار گيرد");

QString pending(const TFSaham_NE& d)
{
    QStringList out;
    for (int i = 0; i < d.MsPending.ViewRowCount(); ++i)
        out << d.MsPending.ViewValue(i, 0).toString() + u':' + d.MsPending.ViewValue(i, 3).toString() + u'>' +
                   d.MsPending.ViewValue(i, 4).toString();
    return out.join(u' ');
}

void fillMoney(TFSaham_NE& d, qint64 rials)
{
    d.E_FirstPrice->SetValue(Currency::FromRials(rials));
    d.L_Variz->SetKeyValue(kDeposit);
}

} // namespace

class TstSaham : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    QString shareholders()
    {
        return text(QStringLiteral("SELECT string_agg(Sh_Code || ':' || Sh_Name || ':' || Sh_Percent, ' ' ORDER BY Sh_Code) FROM dbo.SahamDaran"));
    }
    void holder(const char* name, int percent, const char* joined = "2026-12-01")
    {
        QCOMPARE(w->co()
                     .ExecScalar(QStringLiteral("SELECT dbo.New_Sahamdar('%1', 1000, %2::smallint, '%3', sh_MemberShipDate => '%4')")
                                     .arg(QString::fromUtf8(name))
                                     .arg(percent)
                                     .arg(kDeposit, QString::fromLatin1(joined)))
                     .toInt(),
                 1);
    }
    void openingVoucher(bool final)
    {
        w->co().ExecSQL(QStringLiteral("SELECT dbo._OpeningVoucher(); UPDATE dbo.HeadS SET Fiexd = %1 WHERE A_Num = -1")
                            .arg(final ? QStringLiteral("true") : QStringLiteral("false")));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("saham"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sahamdar"});
        w->dm0.ThisYearIsActive = true;
    }
    void cleanupTestCase()
    {
        PickTemplatePartyPeer() = nullptr;
        w.reset();
    }
    void init()
    {
        w->co().ExecSQL(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber;"
            "DELETE FROM dbo.Sahamdaran_Acc; DELETE FROM dbo.SahamDaran; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys;"
            "DELETE FROM dbo.Personnel_Acc; DELETE FROM dbo.Personnel;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN "
            "  ('50010001', '10020001', '30010001', '30020001');"
            "UPDATE dbo.AutoCode SET Acc_Sarmayeh_Avaliyeh = '50010001', Acc_Bedeh = '10020001', Acc_Bestan = '30010001',"
            "  Acc_HoghooghPardakti = '30020001'"));
    }

    // 20 taken from a holder of 50 leaves a pending 30; 10 more after Yes leaves 20 and the
    // new holder 30; more than the source holds is refused naming its percentage. The new
    // holder's code is its account under the capital heading.
    void sharesTakenFromAnother()
    {
        holder("الف", 50);
        TFSaham f;
        qxtest::DialogScript script;
        QString seen;
        script.Do([&](QDialog& dlg) {
            auto& d = dynamic_cast<TFSaham_NE&>(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("ايجاد سهامدار"));
            // No name: no movement.
            d.OpenMove();
            QVERIFY(d.P_Move->isHidden());
            d.E_Name->setText(QStringLiteral("ب"));
            d.OpenMove();
            QVERIFY(!d.P_Move->isHidden());
            QCOMPARE(d.L_MoveFrom->text() + u'>' + d.L_MoveTo->text(), QStringLiteral("الف>ب"));
            d.SE_Move->setValue(60);
            d.ConfirmMove();
            QCOMPARE(d.SE_Move->value(), 1);
            d.SE_Move->setValue(20);
            d.ConfirmMove();
            seen = pending(d) + u'/' + QString::number(d.SE_Percent->value());
            d.OpenMove();
            d.SE_Move->setValue(10);
            d.ConfirmMove();
            seen += u' ' + pending(d) + u'/' + QString::number(d.SE_Percent->value());
            fillMoney(d, 500000);
            d.Confirm();
        });
        script.Answer(mrClose).Answer(mrClose).Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(seen, QStringLiteral("الف:50>30/20 الف:50>20/30"));
        QCOMPARE(script.Texts().mid(1), (QStringList{"نام سهام دار را مشخص نماييد", "مقدار سهام بايد بين  1 تا 50 باشد",
                                                     "      از اين سهامدار يک بار سهام کاسته شده   \r\n!!!آيا مي خواهيد اين مقدار به قبلي اضافه شود",
                                                     "سهامدار جديد به درستي ايجاد شد"}));
        QVERIFY(script.ShownDialogs().at(3).title.contains(QString(41, u' ') + QStringLiteral("اطلاع")));
        QCOMPARE(shareholders(), QStringLiteral("5001000100001:الف:20 5001000100002:ب:30"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Sh_Code || '/' || P_Code || '/' || Acc_Code, ' ' ORDER BY Sh_Code) FROM dbo.Sahamdaran_Acc")),
                 QStringLiteral("5001000100001/50010001/5001000100001 5001000100002/50010001/5001000100002"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Editing a holder of 3: raising another from 10 to 15 is refused naming 3; lowering it
    // to 4 gives this one 6 more; an undo takes them back, and the lowering again is saved.
    void editRaiseAndLower()
    {
        holder("ایکس", 3);
        holder("ایگرگ", 10);
        TFSaham f;
        QCOMPARE(f.CurrentKey(), QStringLiteral("5001000100001"));
        qxtest::DialogScript script;
        QString seen;
        script.Do([&](QDialog& dlg) {
            auto& d = dynamic_cast<TFSaham_NE&>(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح سهامدار"));
            QCOMPARE(d.E_Code->text() + u'|' + d.E_Name->text() + u'|' + QString::number(d.SE_Percent->value()),
                     QStringLiteral("5001000100001|ایکس|3"));
            QVERIFY(!d.E_FirstPrice->isEnabled() && !d.L_Variz->isEnabled() && !d.E_MemberDate->isEnabled());
            QCOMPARE(d.MsOthers.RecordCount(), 1);
            d.OpenMove();
            d.SE_Move->setValue(15);
            d.ConfirmMove();
            d.SE_Move->setValue(4);
            d.ConfirmMove();
            seen = pending(d) + u'/' + QString::number(d.SE_Percent->value());
            d.UndoPending();
            seen += u' ' + pending(d) + u'/' + QString::number(d.SE_Percent->value());
            d.OpenMove();
            d.SE_Move->setValue(4);
            d.ConfirmMove();
            d.Confirm();
        });
        script.Answer(mrClose).Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(seen, QStringLiteral("ایگرگ:10>4/9 /3"));
        QCOMPARE(script.Texts().mid(1), (QStringList{"مقدار افزايش سهام بايد بين  1 تا 3 باشد", "آيا شما مطمئن هستيد؟",
                                                     "سهامدار به درستي اصلاح شد"}));
        QCOMPARE(shareholders(), QStringLiteral("5001000100001:ایکس:9 5001000100002:ایگرگ:4"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // While the opening voucher is final nothing is confirmed, in either mode; the server
    // refuses a capital for the opening voucher as well.
    void theFinalOpeningVoucherRefuses()
    {
        holder("ایکس", 10);
        openingVoucher(true);
        qxtest::DialogScript script;
        TFSaham_NE create(nullptr, true);
        create.E_Name->setText(QStringLiteral("تازه"));
        create.SE_Percent->setValue(5);
        fillMoney(create, 1000);
        script.Answer(mrClose);
        QVERIFY(!create.Validate());
        QCOMPARE(script.LastText(), kOpeningFinal);
        TFSaham f;
        TFSaham_NE edit(nullptr, false, f.CurrentRecord());
        script.Answer(mrClose);
        QVERIFY(!edit.Validate());
        QCOMPARE(script.LastText(), kOpeningFinal);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_Sahamdar('تازه', 1000, 5::smallint, '%1', sh_MemberShipDate => "
                                                   "(SELECT User_Date FROM dbo.HeadS WHERE A_Num = -1))")
                                        .arg(kDeposit))
                     .toInt(),
                 -1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A holder of shares is not deleted, and is told so before any question; at 0 % it goes with its account and its capital.
    void deletionRefusedWhileHoldingShares()
    {
        holder("ایکس", 10);
        TFSaham f;
        qxtest::DialogScript script;
        f.show();
        script.Answer(mrClose);
        QTest::mouseClick(f.B_Delete, Qt::LeftButton);
        // Refused at once, without asking first.
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اين سهامدار داراي سهام مي باشد و قابل حذف نمي باشد")});
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.Del_Sahamdar('5001000100001')")).toInt(), -5);
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.SahamDaran SET Sh_Percent = 0"));
        f.OpenList();
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(), QStringLiteral("سرمايه گذار مورد نظر به درستي حذف شد"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.SahamDaran")) + text(QStringLiteral("SELECT count(*) FROM dbo.Sanad")) +
                     text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '5001000100001'")),
                 QStringLiteral("000"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Created on the year's first day the capital stands in the opening voucher (Dr the
    // deposit account, Cr the holder's account); a personnel template's code reaches
    // New_Sahamdar, which shares the member's accounts.
    void theCapitalInTheOpeningVoucherAndTheTemplate()
    {
        openingVoucher(false);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_Personnel('100001', P_NAME => 'کارمند')")).toInt(), 1);
        int levels = 0;
        PickTemplatePartyPeer() = [&](QWidget*, int l) -> std::optional<TTemplateParty> {
            levels = l;
            return TTemplateParty{QStringLiteral("PERSONNEL"), QStringLiteral("100001"), QStringLiteral("کارمند"),
                                  QStringLiteral("09120000000"), {}, {}, {}};
        };
        TFSaham f;
        qxtest::DialogScript script;
        script.Do([&](QDialog& dlg) {
            auto& d = dynamic_cast<TFSaham_NE&>(dlg);
            QTest::keyClick(&d, Qt::Key_F6);
            QCOMPARE(d.TemplateKind + u':' + d.TemplateCode + u':' + d.E_Name->text() + u':' + d.E_Mobile->text(),
                     QStringLiteral("PERSONNEL:100001:کارمند:09120000000"));
            d.SE_Percent->setValue(100);
            d.E_MemberDate->SetDate(QStringLiteral("1405/01/01"));
            fillMoney(d, 750000);
            d.Confirm();
        });
        script.Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(levels, TPL_Guys | TPL_Personnel);
        QCOMPARE(script.LastText(), QStringLiteral("سهامدار جديد به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(s.Num || ':' || s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || "
                                     "s.BESTAN::numeric(19,0) || ':' || l.DocKind, ' ' ORDER BY s.Acc_Code) FROM dbo.Sanad s "
                                     "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code")),
                 QStringLiteral("-1:1001000100001:750000:0:SHARE -1:5001000100001:0:750000:SHARE"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code || '/' || Acc_Code, ' ' ORDER BY Acc_Code) FROM dbo.Sahamdaran_Acc")),
                 QStringLiteral("10020001/1002000100001 30010001/3001000100001 30020001/3002000100001 50010001/5001000100001"));
        // A party template goes as D_G_Code.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_Guy('2001', 'مشتری')")).toInt(), 1);
        PickTemplatePartyPeer() = [](QWidget*, int) -> std::optional<TTemplateParty> {
            return TTemplateParty{QStringLiteral("GUYS"), QStringLiteral("2001"), QStringLiteral("مشتری"), {}, {}, {}, {}};
        };
        TFSaham_NE d(nullptr, true);
        d.FromTemplateClick();
        const TRecord r = d.NewRecord();
        QCOMPARE(r.Text(u"D_G_Code"), QStringLiteral("2001"));
        QVERIFY(r.Value(u"D_P_Code").isNull());
        PickTemplatePartyPeer() = nullptr;
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The statement from a from date inside the year: the lines before it brought forward,
    // the running balance from there, the totals over the same lines as the rows (final
    // vouchers or not); a to date before the from date is refused before anything is read.
    void theStatementFromInsideTheYear()
    {
        openingVoucher(false);
        holder("ایکس", 100, "2026-03-21");   // 1405/01/01: 1,000 of capital in the opening voucher
        w->co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) VALUES (2, '2026-04-30', false), (3, '2026-05-26', false), "
            "(4, '2026-06-22', false);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) SELECT h.A_Num, '5001000100001', v.t, v.d, v.c, v.n "
            "FROM (VALUES (2, false, 300, 0, 'برداشت'), (3, true, 0, 500, 'افزایش'), (4, false, 1200, 0, 'تسویه')) v(m, t, d, c, n) "
            "JOIN dbo.HeadS h ON h.M_Num = v.m;"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num IN (2, 4)"));
        TFSaham f;
        f.E_FromDate->SetDate(QStringLiteral("1405/02/01"));
        f.E_ToDate->SetDate(QStringLiteral("1405/12/29"));
        f.RefreshStatement();
        QStringList rows;
        for (int i = 0; i < f.RepSaham.ViewRowCount(); ++i) {
            const auto v = [&](const char* name) {
                return f.RepSaham.ViewValue(i, f.RepSaham.FieldNames().indexOf(QString::fromLatin1(name))).toString();
            };
            rows << v("M_Num") + u':' + v("ShDate") + u':' + v("Tash") + u':' +
                        QString::number(f.RepSaham.ViewValue(i, f.RepSaham.FieldNames().indexOf(QStringLiteral("Mandeh"))).value<Currency>().ToDouble());
        }
        QCOMPARE(rows, (QStringList{"2:1405/02/10:بس:700", "3:1405/03/05:بس:1200", "4:1405/04/01:-:0"}));
        QCOMPARE(f.BF_Bedeh->text() + u'|' + f.BF_Bestan->text() + u'|' + f.BF_Mandeh->text() + u'|' + f.BF_Tash->text(),
                 QStringLiteral("0|") + CurrToGroupedStr(Currency::FromRials(1000)) + u'|' + CurrToGroupedStr(Currency::FromRials(1000)) +
                     QStringLiteral("|بس"));
        QCOMPARE(f.L_SumBedeh->text() + u'|' + f.L_SumBestan->text() + u'|' + f.L_Mandeh->text(),
                 CurrToGroupedStr(Currency::FromRials(1500)) + u'|' + CurrToGroupedStr(Currency::FromRials(1500)) + QStringLiteral("|0"));
        QCOMPARE(f.S_Code->text() + u'|' + f.S_Name->text() + u'|' + f.S_Percent->text(), QStringLiteral("5001000100001|ایکس|100"));

        qxtest::DialogScript script;
        f.E_ToDate->SetDate(QStringLiteral("1405/01/31"));
        script.Answer(mrClose);
        f.RefreshStatement();
        QCOMPARE(script.LastText(), QStringLiteral("تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"));
        QCOMPARE(f.RepSaham.ViewRowCount(), 3);
        // By entry date (the lines' own day, before the from date) instead: the lines
        // entered today are today's, not brought forward.
        QCOMPARE(text(QStringLiteral("SELECT Bedeh::numeric(19,0) || '/' || Bestan::numeric(19,0) FROM "
                                     "dbo.AccBroughtForward('5001000100001', localtimestamp(0) + interval '1 day', true)")),
                 QStringLiteral("1500/1500"));
        QCOMPARE(text(QStringLiteral("SELECT Bedeh::numeric(19,0) || '/' || Bestan::numeric(19,0) FROM "
                                     "dbo.AccBroughtForward('5001000100001', localtimestamp(0), true)")),
                 QStringLiteral("0/0"));
        // The ticked lines only: the statement procedure's filter.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET RecVerify = true WHERE NOTE = 'تسویه'"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ',') FROM dbo.usp_RepSpecialAccCode('5001000100001', NULL, NULL, '1')")),
                 QStringLiteral("4"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ',') FROM dbo.usp_RepSpecialAccCode('5001000100001', NULL, NULL, '0')")),
                 QStringLiteral("1,2,3"));
    }
};

QX_TEST_CLASS(TstSaham)
#include "tst_saham.moc"
