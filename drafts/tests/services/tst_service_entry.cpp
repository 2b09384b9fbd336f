// The service invoice entry window as a clerk uses it, on the real server: lines by F2, a
// typed letter and an exact code, changed and deleted; a sale issued with the cash the
// payment dialog takes into the same voucher (both messages, both activity rows, the
// receipt's number on the invoice); a purchase into the opening voucher; a duplicate number
// proposed again with the lines kept, and the other kind's same number; a refused receipt
// kept; the sale's credit question; the dialog's way back keeping what was typed; the tax of
// a line written with the switch on; closing with lines and under the automatic lock.

#include "drafts/UEditBill_S.h"
#include "drafts/UFactor_S.h"
#include "drafts/UPishFactor.h"
#include "drafts/URepServiceS.h"
#include "parties/UPickPanel.h"
#include "drafts/USearchKalaS.h"
#include "drafts/UServiceKind.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGetVajh.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UVajhIssue.h"
#include "invoices/UEditBill.h"
#include "invoices/UFactor.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qxtest;

namespace {

const QString kEntryBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
const QString kEntrySeller = QStringLiteral("3001000100001");  // under Acc_Bestan

const char* kEntryRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G01', 'آرش', 500) ON CONFLICT DO NOTHING;
    UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_AsnadDaryafty = '10020002',
        Acc_AsnadPardakhty = '30010002', Acc_FO_S_Kala = '60020002', Acc_KH_S_Kala = '80020004';
    UPDATE dbo.AutoHesab SET Acc_Takh_FO_S = '80020013', Acc_Takh_Kh_S = '60020005',
        Acc_MaliatBarArzeshFO = '30020005', Acc_MaliatBarArzeshKH = '10030005';
    UPDATE dbo.Options SET FirstSanadNum = 1;
    INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsMarketMan) VALUES ('P1', 'بازارياب', true) ON CONFLICT DO NOTHING;
    SELECT dbo._DetailAccount('80010002', 'Personnel', 'P1', 'کارمزد بازارياب', true);
    SELECT dbo._DetailAccount('30020001', 'Personnel', 'P1', 'حقوق بازارياب', true);
    ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_real;
    CREATE FUNCTION dbo.usp_Guy_ReView(Guy_Code text, OUT return_value integer, OUT _SumBedeh dbo.money4,
                                       OUT _SumBestan dbo.money4)
    LANGUAGE sql AS $$ SELECT CASE WHEN Guy_Code = 'G99' THEN -1 ELSE 0 END, 700::dbo.money4, 200::dbo.money4 $$;)";

} // namespace

class TstServiceEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<TAccess> rights_{UserAccess};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    Kept<TGetVajhFn> dialog_{GetVajhPeer()};
    Kept<TVoucherNumberPeer> voucherPeer_{VoucherNumberPeer()};
    Kept<QString> user_{&TSession::UserCode};
    Kept<bool> tax_{&TCompanyOptions::TaxIsActive};
    Kept<quint8> search_{&TCompanyOptions::KindOfSearchKala};
    Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    QString box;                            // the cash box's account
    std::optional<TTarafHesabValue> party;  // the picker's answer
    int picked = 0;
    // The stand-in payment dialog: its answer, the cash it takes, the calls it saw.
    TGetVajhAnswer answer = TGetVajhAnswer::Ok;
    double cash = 0;
    TGetVajhCall lastCall;
    int lastTmp = 0;        // the temporary document the dialog wrote
    int calls = 0;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(FailedChecks([this](const QString& sql) { return text(sql); },
                              {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles"}),
                 QString());
    }

    // The dialog as the treasury's writes it: a temporary document of the call's direction
    // (the one handed in, else a new one), one cash line.
    TGetVajhAnswer dialog(TGetVajhCall& c)
    {
        ++calls;
        lastCall = c;
        const bool pay = c.GV_VajhKind == GetVajh_VajhKind::VK_R_PV;
        int tmp = c.TmpVajhID;
        if (tmp == 0)
            tmp = Call(co(), pay ? QStringLiteral("New_TmpH_Pardakhte_Vajh;1") : QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        if (cash > 0 && text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(tmp)) == u"0")
            Call(co(), QStringLiteral("N_TmpVajh_Record;1"),
                 {{"V_Id", tmp}, {"V_kind", QStringLiteral("0")}, {"V_Price", cash},
                  {"V_Date", QDateTime(QDate::currentDate(), QTime(0, 0))},
                  {"Se_Acc", pay ? box : c.AccCode_TarafHesab}, {"Dt_Acc", pay ? c.AccCode_TarafHesab : box}});
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(c.AccCode_TarafHesab).arg(tmp));
        c.back.TmpFactorVajhID = lastTmp = tmp;
        c.back.NoteVajh = c.Cx_VajhDesc;
        c.back.CalcTaxEnable = c.CalcTaxEnable;
        if (answer == TGetVajhAnswer::Back) {
            c.back.TakhfifPercent = Currency(10);
            c.back.PorsantPercent = Currency(3);
            c.back.CalcTaxEnable = !c.CalcTaxEnable;
        }
        return answer;
    }

    static TTarafHesabValue account(const QString& code, const QString& name)
    {
        TTarafHesabValue v;
        v.TH_SelectedKind = SK_AccCode;
        v.TH_Code = v.TH_Dem_AccCode = code;
        v.TH_Name = name;
        return v;
    }
    std::unique_ptr<TFFactor_S> open(Type_FS kind)
    {
        auto f = std::make_unique<TFFactor_S>(nullptr, TFactorSOpen{kind});
        f->resize(1100, 700);
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void key(TFFactor_S& f, QWidget* box, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QApplication::setActiveWindow(&f);
        box->setFocus();
        QTest::keyClick(box, Qt::Key(k), m);
    }
    // The search dialog standing on `code` chosen by Enter, then the line dialog filled.
    static void pickAndFill(DialogScript& s, const QString& code, const QString& qty, const QString& price,
                            const QString& discount = {})
    {
        s.Do([code](QDialog& d) {
             auto* search = qobject_cast<TFSearchKalaS*>(&d);
             QVERIFY(search && search->DsKalaS->Locate(u"Ks_Code", code));
             QTest::keyClick(search->Grid, Qt::Key_Return);
         }).Do(fillLine(qty, price, discount));
    }
    static DialogScript::Action fillLine(const QString& qty, const QString& price, const QString& discount = {})
    {
        return [=](QDialog& d) {
            auto* l = qobject_cast<TFSelectKalaS*>(&d);
            QVERIFY(l);
            l->Ks_Qty->setText(qty);
            l->Ks_Price->setText(price);
            l->Ks_Takhfif->setText(discount);
            QTest::mouseClick(l->B_Ok, Qt::LeftButton);
        };
    }
    // A line added by F2.
    void addLine(TFFactor_S& f, const QString& code, const QString& qty, const QString& price, const QString& discount = {})
    {
        DialogScript s;
        pickAndFill(s, code, qty, price, discount);
        key(f, f.cxTextEdit1, Qt::Key_F2);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
    }
    // Ctrl+S with every message accepted; the texts shown.
    QStringList issue(TFFactor_S& f, int answers = 4)
    {
        DialogScript s;
        for (int i = 0; i < answers; ++i)
            s.Accept();
        key(f, f.Tv_S, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(0);
        return messages(s);
    }
    // The messages among the dialogs shown.
    static QStringList messages(const DialogScript& s)
    {
        QStringList out;
        for (const auto& d : s.ShownDialogs())
            if (d.className == QLatin1String("TMsgDlgForm"))
                out << d.text;
        return out;
    }
    int lines(int tmp) { return value(QStringLiteral("SELECT count(*) FROM dbo.TmpD_FS WHERE D_FS_Id = %1").arg(tmp)).toInt(); }
    // The activity rows of a creation with this reference and text.
    int activity(const QString& ref, const QString& what)
    {
        return value(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ref_Nu = '%1' AND Ac_Kind = 1 AND Ac_Desc = '%2'")
                         .arg(ref, what))
            .toInt();
    }
    void close(std::unique_ptr<TFFactor_S>& f)
    {
        if (!f)
            return;
        LockState().AutoLock = true;
        f->close();
        LockState().AutoLock = false;
        f.reset();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("serviceentry"));
        exec(QString::fromUtf8(kEntryRows));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                     .toInt(),
                 1);
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        for (const auto& [code, name, kind, fo, kh] :
             {std::tuple{"000001", "نصب کولر", "2", 1001, 700}, std::tuple{"000002", "تعمير", "1", 500, 0},
              std::tuple{"000003", "مشاوره", "0", 0, 300}})
            QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"),
                          {{"Ks_Code", QString::fromLatin1(code)}, {"Ks_Name", QString::fromUtf8(name)}, {"Ks_PrFO", fo},
                           {"Ks_PrKH", kh}, {"Ks_Kind", QString::fromLatin1(kind)}, {"Ks_IsActive", true},
                           {"Ks_HasTax", QByteArray(code) == "000002"}, {"Ks_TaxRate", QByteArray(code) == "000002" ? 9 : 0},
                           {"Ks_DutyRate", 0}})
                         .toInt(),
                     1);
        SetSessionValue(&TSession::UserCode, QStringLiteral("1"));
        FDM0->ThisYearIsActive = true;
        YearBeginDate = QDateTime(sys::Clock::Today().addDays(-100), QTime());
        YearEndDate = QDateTime(sys::Clock::Today().addDays(200), QTime());
        for (AccessToAmaliat TAccess::*r : {&TAccess::F_FO_Services, &TAccess::F_KH_Services, &TAccess::F_ResidVajh_D,
                                           &TAccess::F_ResidVajh_P})
            UserAccess.*r = AccessToAmaliat::All();
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            ++picked;
            return party;
        };
        GetVajhPeer() = [this](QWidget*, TGetVajhCall& c) { return dialog(c); };
    }
    void cleanupTestCase()
    {
        exec(QStringLiteral("DROP FUNCTION dbo.usp_Guy_ReView(text); "
                            "ALTER FUNCTION dbo.usp_Guy_ReView_real(text) RENAME TO usp_Guy_ReView"));
        w.reset();
    }
    void init()
    {
        answer = TGetVajhAnswer::Ok;
        cash = 0;
        calls = 0;
        picked = 0;
        party = account(kEntryBuyer, QStringLiteral("آرش"));
        SetCompanyOption(&TCompanyOptions::TaxIsActive, false);
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 0);
        VoucherNumberPeer() = {};
    }

    // The lines: F2 (the sale offers only its kinds), a letter into the name box by the
    // search option, the swallowed characters, Enter on an exact code; F4 changes the
    // line (2.5 × 1001 = 2502), F3 deletes it after the question; the totals follow.
    void lines()
    {
        auto f = open(Type_FS::S_FS_FO);
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت فاکتور فروش خدمات"));
        QCOMPARE(f->Label13->text(), QStringLiteral("مشخصات خريدار:"));
        QCOMPARE(picked, 1);   // the picker opened on showing
        QCOMPARE(f->Label12->text(), QStringLiteral("آرش"));
        const int tmp = f->TmpFaktor_S_ID;
        QCOMPARE(f->L_TmpId->text(), QString::number(tmp));

        addLine(*f, QStringLiteral("000001"), QStringLiteral("2.5"), QStringLiteral("1001"));
        QCOMPARE(text(QStringLiteral("SELECT Ks_SumPrice::numeric(19,0) || '/' || Ks_Note FROM dbo.TmpD_FS WHERE D_FS_Id = %1").arg(tmp)),
                 QStringLiteral("2502/نصب کولر"));
        QCOMPARE(f->L_SumPrice->text(), QStringLiteral("2,502"));

        // A letter: the name box with it, the list on the first such item; "#" and "*" swallowed.
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);
        QString prefilled, offered;
        {
            DialogScript s;
            s.Do([&](QDialog& d) {
                auto* search = qobject_cast<TFSearchKalaS*>(&d);
                QVERIFY(search);
                prefilled = search->E_Name->text();
                QStringList codes;
                for (search->DsKalaS->First(); !search->DsKalaS->Eof(); search->DsKalaS->Next())
                    codes << search->DsKalaS->FieldByName(u"Ks_Code").AsString();
                offered = codes.join(u' ');
                search->DsKalaS->Locate(u"Ks_Name", QStringLiteral("ت"), db::LocateOption::PartialKey);
                QTest::keyClick(search->Grid, Qt::Key_Return);
            }).Do(fillLine(QStringLiteral("1"), QStringLiteral("500")));
            f->cxTextEdit1->setFocus();
            QTest::keyClicks(f->cxTextEdit1, QStringLiteral("#*"));
            QCOMPARE(f->cxTextEdit1->text(), QString());
            QTest::sendKeyEvent(QTest::Click, f->cxTextEdit1, Qt::Key_unknown, QStringLiteral("ت"), Qt::NoModifier);
            QVERIFY(s.Unexpected().isEmpty());
        }
        QCOMPARE(prefilled, QStringLiteral("ت"));
        QCOMPARE(offered, QStringLiteral("000002 000001"));   // by name; the purchase item not offered
        QCOMPARE(lines(tmp), 2);

        // Enter on an exact code goes straight to the line dialog.
        {
            DialogScript s;
            s.Do(fillLine(QStringLiteral("3"), QStringLiteral("100"), QStringLiteral("50")));
            f->cxTextEdit1->setText(QStringLiteral(" 000001 "));
            key(*f, f->cxTextEdit1, Qt::Key_Return);
            QVERIFY(s.Unexpected().isEmpty());
        }
        QCOMPARE(lines(tmp), 3);
        QCOMPARE(f->L_Takhfif->text(), QStringLiteral("50"));
        QCOMPARE(f->L_Items->text(), QStringLiteral("3"));

        // F4 on the last line: 4 × 100 less 50; the success text.
        {
            DialogScript s;
            s.Do([](QDialog& d) {
                 auto* l = qobject_cast<TFSelectKalaS*>(&d);
                 QVERIFY(l);
                 QCOMPARE(l->Ks_Qty->text(), QStringLiteral("3"));
                 QCOMPARE(l->Ks_Takhfif->text(), QStringLiteral("50"));
                 l->Ks_Qty->setText(QStringLiteral("4"));
                 QTest::mouseClick(l->B_Ok, Qt::LeftButton);
             }).Accept();
            key(*f, f->Tv_S, Qt::Key_F4);
            QCOMPARE(messages(s), QStringList{kMsgFactorSLineChanged});
        }
        QCOMPARE(f->MsTmpD_FS.FieldByName(u"Ks_Total").AsCurrency(), Currency(350));
        QCOMPARE(f->L_TotPrice->text(), QStringLiteral("3,352"));
        // F3: No keeps the line, Yes deletes it.
        {
            DialogScript s;
            s.Answer(mrNo).Answer(mrYes);
            key(*f, f->Tv_S, Qt::Key_F3);
            QCOMPARE(lines(tmp), 3);
            key(*f, f->Tv_S, Qt::Key_F3);
            QCOMPARE(s.Texts(), (QStringList{kMsgFactorSAskDelete, kMsgFactorSAskDelete}));
        }
        QCOMPARE(lines(tmp), 2);
        QCOMPARE(f->L_Items->text(), QStringLiteral("2"));
        // An item gone from the list since the line was written.
        exec(QStringLiteral("UPDATE dbo.KalaS SET Ks_IsActive = false WHERE Ks_Code = '000002'"));
        {
            DialogScript s;
            s.Accept();
            f->MsTmpD_FS.Locate(u"Ks_Code", QStringLiteral("000002"));
            key(*f, f->Tv_S, Qt::Key_F4);
            QCOMPARE(s.Texts(), QStringList{kMsgFactorSItemGone});
        }
        exec(QStringLiteral("UPDATE dbo.KalaS SET Ks_IsActive = true WHERE Ks_Code = '000002'"));
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }

    // A sale issued with cash taken in the dialog: the invoice's message with its voucher,
    // then the receipt's into the same voucher; the receipt's number on the invoice, both
    // activity rows, the receipt's description; a new document follows with the next number
    // and no party, whose issue asks for the party and opens the picker.
    void saleWithCash()
    {
        auto f = open(Type_FS::S_FS_FO);
        const QString number = f->Edit1->text();
        addLine(*f, QStringLiteral("000001"), QStringLiteral("2"), QStringLiteral("1000"));
        cash = 1500;
        const QStringList texts = issue(*f);
        QCOMPARE(calls, 1);
        QCOMPARE(lastCall.GV_CFK, GetVajh_CallFormKind::CFK_Factor_S);
        QCOMPARE(lastCall.ServiceKind, Type_FS::S_FS_FO);
        QCOMPARE(lastCall.GV_VajhKind, GetVajh_VajhKind::VK_R_DV);
        QCOMPARE(lastCall.Ed_FactorPrice, Currency(2000));
        QCOMPARE(lastCall.Tashkhis, QString());   // an account: no balance
        QCOMPARE(lastCall.L_SH_MANDE, Currency());
        const QString money = text(QStringLiteral("SELECT coalesce(H_FS_NuMoney, 0) FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = %1")
                                       .arg(number));
        QVERIFY2(money.toInt() > 0, qPrintable(texts.join(u'|') + w->log()));
        const QString voucher = text(QStringLiteral("SELECT s.M_Num FROM dbo.H_FS h JOIN dbo.HeadS s ON s.A_Num = h.H_FS_S_A_Num "
                                                    "WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = %1").arg(number));
        QCOMPARE(texts, (QStringList{kMsgFactorSIssued + number + QStringLiteral("\rشماره سند  = ") + voucher,
                                     kMsgVajhIssued + money + QStringLiteral("\r") + kMsgVajhIssuedVoucher + voucher
                                         + QStringLiteral("\r")}));
        QCOMPARE(text(QStringLiteral("SELECT (v.S_A_Num = h.H_FS_S_A_Num) || '/' || v.Type_Vajh || '/' || v.Note_Vajh FROM dbo.H_Vajh v, "
                                     "dbo.H_FS h WHERE v.Nu_Vajh = %1 AND h.H_FS_Kind = '1' AND h.H_FS_Nu = %2").arg(money, number)),
                 QStringLiteral("true/0/وجه مربوط به فاكتور فروش خدمات  شماره %1 -  از  آرش").arg(number));
        QCOMPARE(activity(number, QStringLiteral("فاکتور فروش خدمات")), 1);
        QCOMPARE(activity(money, QStringLiteral("دریافت وجه")), 1);
        checksHold();

        // The next document: the next number, no party; its issue asks for one.
        QCOMPARE(f->Edit1->text(), QString::number(number.toInt() + 1));
        QCOMPARE(f->Label12->text(), QString());
        QCOMPARE(f->TmpFactorVajhID, 0);
        addLine(*f, QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("100"));
        party.reset();
        picked = 0;
        QCOMPARE(issue(*f, 1), QStringList{kMsgFactorSNoParty});
        QCOMPARE(picked, 1);
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }

    // A purchase into the opening voucher named by Shift+S: success with that voucher's
    // number; the payment's procedure answering -3: its text, the invoice issued, the
    // temporary payment kept.
    void purchaseIntoOpeningVoucher()
    {
        exec(QStringLiteral("ALTER FUNCTION dbo.Sodore_vajh_Pardakhtee(integer, bigint, integer) RENAME TO Sodore_vajh_Pardakhtee_real; "
                             "CREATE FUNCTION dbo.Sodore_vajh_Pardakhtee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh bigint DEFAULT NULL, "
                             "INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer) LANGUAGE sql AS $$ "
                             "SELECT Nu_Vajh, Sg_Nu_Sanad, -3 $$;"));
        party = account(kEntrySeller, QStringLiteral("بهرام"));
        auto f = open(Type_FS::S_FS_KH);
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت فاکتور خريد خدمات"));
        const QString number = f->Edit1->text();
        addLine(*f, QStringLiteral("000003"), QStringLiteral("1"), QStringLiteral("300"));
        cash = 300;
        VoucherNumberPeer() = [](QWidget*) -> std::optional<int> { return -1; };
        QStringList texts;
        {
            DialogScript s;
            s.Accept().Accept();
            key(*f, f->Tv_S, Qt::Key_S, Qt::ShiftModifier);
            texts = messages(s);
        }
        exec(QStringLiteral("DROP FUNCTION dbo.Sodore_vajh_Pardakhtee(integer, bigint, integer); "
                            "ALTER FUNCTION dbo.Sodore_vajh_Pardakhtee_real(integer, bigint, integer) RENAME TO Sodore_vajh_Pardakhtee"));
        const QString opening = text(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1"));
        QCOMPARE(texts, (QStringList{kMsgFactorSIssued + number + QStringLiteral("\rشماره سند  = ") + opening,
                                     VajhIssueText(-3, true)}));
        QCOMPARE(lastCall.GV_VajhKind, GetVajh_VajhKind::VK_R_PV);
        QCOMPARE(text(QStringLiteral("SELECT h.H_FS_S_A_Num || '/' || coalesce(h.H_FS_NuMoney, 0) FROM dbo.H_FS h "
                                     "WHERE h.H_FS_Kind = '0' AND h.H_FS_Nu = %1").arg(number)),
                 QStringLiteral("-1/0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(lastTmp)),
                 QStringLiteral("1"));
        QCOMPARE(f->TmpFactorVajhID, 0);
        checksHold();
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS; DELETE FROM dbo.TmpHVajh"));
    }

    // A number used in the kind: the next free number in the box and the message, the lines
    // kept; the other kind's same number does not stand in the way.
    void duplicateNumber()
    {
        party = account(kEntrySeller, QStringLiteral("بهرام"));
        auto buy = open(Type_FS::S_FS_KH);
        const QString first = buy->Edit1->text();
        addLine(*buy, QStringLiteral("000003"), QStringLiteral("1"), QStringLiteral("300"));
        issue(*buy);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FS WHERE H_FS_Kind = '0' AND H_FS_Nu = %1").arg(first)),
                 QStringLiteral("1"));
        // Sale 1 and purchase 1 were both issued.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(H_FS_Kind, ',' ORDER BY H_FS_Kind) FROM dbo.H_FS WHERE H_FS_Nu = 1")),
                 QStringLiteral("0,1"));
        key(*buy, buy->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);   // the party again
        addLine(*buy, QStringLiteral("000003"), QStringLiteral("2"), QStringLiteral("300"));
        buy->Edit1->setText(first);
        const int tmp = buy->TmpFaktor_S_ID;
        const QString next = text(QStringLiteral("SELECT dbo.NextServiceInvoiceNumber('0')"));
        QCOMPARE(issue(*buy), QStringList{kMsgFactorSDuplicate + next});
        QCOMPARE(buy->Edit1->text(), next);
        QCOMPARE(buy->TmpFaktor_S_ID, tmp);
        QCOMPARE(lines(tmp), 1);
        QCOMPARE(buy->focusWidget(), buy->Edit1);
        close(buy);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }

    // Ctrl+P: issued, then printed on "Factor_S" with the kind and the number (our template
    // shows the kind's title, the line and the balance after an issue).
    void printAfterIssue()
    {
        const bool modal = FDM1->frxReport1.PreviewSettings().modal;
        FDM1->frxReport1.PreviewSettings().modal = true;
        Kept<QString> reports{&TAppPaths::ReportPath};
        auto restore = qScopeGuard([modal] { FDM1->frxReport1.PreviewSettings().modal = modal; });
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        auto f = open(Type_FS::S_FS_FO);
        const QString number = f->Edit1->text();
        addLine(*f, QStringLiteral("000002"), QStringLiteral("2"), QStringLiteral("500"));
        QString kind, nu, page, shown;
        {
            DialogScript s;
            s.Accept().Do([&](QDialog& d) {
                report::Report& rep = FDM1->frxReport1;
                shown = rep.Variable(QStringLiteral("azghablvisible")).toString();
                for (const auto& pg : rep.Prepared().pages)
                    for (const auto& i : pg.items)
                        page += i.text + u'|';
                d.done(mrCancel);
            });
            key(*f, f->Tv_S, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
            QCOMPARE(messages(s).value(0).left(kMsgFactorSIssued.size()), kMsgFactorSIssued);
        }
        QCOMPARE(shown, QStringLiteral("True"));
        QVERIFY2(page.contains(QStringLiteral("فاکتور فروش خدمات")) && page.contains(QStringLiteral("شماره : ") + number)
                     && page.contains(QStringLiteral("تعمير")) && page.contains(QStringLiteral("مانده حساب")),
                 qPrintable(page));
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }

    // A sale to a party of record over its credit: the question; No stops before the dialog.
    void creditQuestion()
    {
        TTarafHesabValue g;
        g.TH_SelectedKind = SK_GuyCode;
        g.TH_Code = QStringLiteral("G01");
        g.TH_Name = QStringLiteral("آرش");
        g.TH_Dem_AccCode = kEntryBuyer;
        g.TH_Credit = QStringLiteral("500");
        party = g;
        auto f = open(Type_FS::S_FS_FO);
        QCOMPARE(f->L_SH_MANDE->text() + f->Tashkhis->text(), QStringLiteral("500بد"));
        addLine(*f, QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("1000"));
        DialogScript s;
        s.Answer(mrNo);
        key(*f, f->Tv_S, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.Texts(), QStringList{kMsgFactorCreditAsk});
        QCOMPARE(calls, 0);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = %1").arg(f->Edit1->text())),
                 QStringLiteral("0"));
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }

    // Esc in the dialog keeps the receipt, the percentages and the tax switch for the next
    // attempt; the line written with the switch on has the truncated tax (999 at 9 % → 89).
    void backKeepsWhatWasTyped()
    {
        SetCompanyOption(&TCompanyOptions::TaxIsActive, true);
        auto f = open(Type_FS::S_FS_FO);
        QVERIFY(f->CalcTaxEnable);
        addLine(*f, QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("999"));
        QCOMPARE(text(QStringLiteral("SELECT KS_Tax::numeric(19,0) FROM dbo.TmpD_FS WHERE D_FS_Id = %1").arg(f->TmpFaktor_S_ID)),
                 QStringLiteral("89"));
        QCOMPARE(f->L_Tax->text(), QStringLiteral("89"));
        answer = TGetVajhAnswer::Back;
        QCOMPARE(issue(*f), QStringList());
        const int kept = f->TmpFactorVajhID;
        QVERIFY(kept > 0);
        QCOMPARE(f->TakhfifPercent, Currency(10));
        QVERIFY(!f->CalcTaxEnable);
        answer = TGetVajhAnswer::Ok;
        issue(*f);
        QCOMPARE(calls, 2);
        QCOMPARE(lastCall.TmpVajhID, kept);
        QCOMPARE(lastCall.TakhfifPercent, Currency(10));
        QCOMPARE(lastCall.PorsantPercent, Currency(3));
        QVERIFY(!lastCall.CalcTaxEnable);
        close(f);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS; DELETE FROM dbo.TmpHVajh"));
    }

    // The view of issued invoices: the sale and the purchase of one number each in its own
    // window; a number of none; navigation in number order; the note and the reference
    // changed in place through the server; the date changed after its question; the
    // cancellation with its question, the window closing and the invoice gone, the number
    // free again; without the right, refused.
    void viewAndCancel()
    {
        const auto press = [](QWidget& w, QWidget* box, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QApplication::setActiveWindow(&w);
            box->setFocus();
            QTest::keyClick(box, Qt::Key(k), m);
        };
        UserAccess.FGM_FOS_ChangeDate = true;
        auto sale = std::make_unique<TFEditBill_S>(nullptr, TEditBillSOpen{Type_EdBillS::EBS_FO, 1});
        sale->show();
        QVERIFY(QTest::qWaitForWindowExposed(sale.get()));
        QCOMPARE(sale->windowTitle(), QStringLiteral("اصلاح فاکتور فروش خدمات"));
        QCOMPARE(sale->Shown, 1);
        QCOMPARE(sale->L_Acc->text() + u'/' + sale->L_Name->text(), kEntryBuyer + QStringLiteral("/آرش"));
        QCOMPARE(sale->Label23->text(),
                 text(QStringLiteral("SELECT s.M_Num FROM dbo.H_FS h JOIN dbo.HeadS s ON s.A_Num = h.H_FS_S_A_Num "
                                     "WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1")));
        // The voucher's articles printed on "FactorSanad" with the link, kind, number and voucher.
        {
            const bool modal = FDM1->frxReport1.PreviewSettings().modal;
            FDM1->frxReport1.PreviewSettings().modal = true;
            Kept<QString> reports{&TAppPaths::ReportPath};
            SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
            QString vars;
            DialogScript s;
            s.Do([&](QDialog& d) {
                report::Report& rep = FDM1->frxReport1;
                vars = QStringList{rep.Variable(QStringLiteral("LinkId")).toString(), rep.Variable(QStringLiteral("ActionNu")).toString(),
                                   rep.Variable(QStringLiteral("ActionKind")).toString(), rep.Variable(QStringLiteral("Num")).toString()}
                           .join(u'/');
                d.done(mrCancel);
            });
            QTest::mouseClick(sale->SpeedButton3, Qt::LeftButton);
            FDM1->frxReport1.PreviewSettings().modal = modal;
            QCOMPARE(vars, QStringLiteral("%1/1/9/%2").arg(sale->SelectedFactorSLinkID).arg(sale->Label23->text()));
        }
        // The detail groups follow the kind's rights: the purchase's here, none of them.
        UserAccess.User_CanSeeTakhfifKolli_InKhS = UserAccess.User_CanSeeSource_InKhS = UserAccess.User_CanSeeTax_InKhS = false;
        UserAccess.User_CanSeeTakhfifKolli_InFoS = UserAccess.User_CanSeeSource_InFoS = UserAccess.User_CanSeeTax_InFoS = true;
        TFEditBill_S buy(nullptr, TEditBillSOpen{Type_EdBillS::EBS_KH, 1});
        QVERIFY(buy.cxTakhfifFactor->isHidden() && buy.cx_RefNu->isHidden() && buy.Chk_AutoCalcTax->isHidden());
        {
            TFEditBill_S other(nullptr, TEditBillSOpen{Type_EdBillS::EBS_FO, 0});
            QVERIFY(!other.cxTakhfifFactor->isHidden() && !other.cx_RefNu->isHidden() && !other.Chk_AutoCalcTax->isHidden());
        }
        QCOMPARE(buy.Shown, 1);
        QCOMPARE(buy.L_Acc->text(), kEntrySeller);
        QCOMPARE(buy.Label13->text(), QStringLiteral("مشخصات فروشنده:"));
        {
            DialogScript s;
            s.Accept();
            sale->Edit1->setText(QStringLiteral("99"));
            press(*sale, sale->Edit1, Qt::Key_Return);
            QCOMPARE(messages(s), QStringList{QStringLiteral("فاکتور فروش خدماتي") + kMsgEditBillSNotFoundTail});
            QCOMPARE(sale->Shown, 0);
            QVERIFY(!sale->dxButton2->isEnabled());
        }
        // Home and End: the kind's first and last numbers.
        const QString last = text(QStringLiteral("SELECT max(H_FS_Nu) FROM dbo.H_FS WHERE H_FS_Kind = '1'"));
        press(*sale, sale->Tv_S, Qt::Key_End);
        QCOMPARE(QString::number(sale->Shown), last);
        press(*sale, sale->Tv_S, Qt::Key_Home);
        QCOMPARE(sale->Shown, 1);
        press(*sale, sale->Tv_S, Qt::Key_PageDown);
        QCOMPARE(sale->Shown, 2);

        // The note and the reference in place.
        QTest::mouseClick(sale->SpeedButton4, Qt::LeftButton);
        QVERIFY(sale->cxNote->isEnabled());
        sale->cxNote->setText(QStringLiteral("شرح تازه"));
        QTest::mouseClick(sale->SpeedButton4, Qt::LeftButton);
        QVERIFY(!sale->cxNote->isEnabled());
        QTest::mouseClick(sale->RzToolButton1, Qt::LeftButton);
        sale->cx_RefNu->setText(QStringLiteral("R-12"));
        sale->cx_RefDate->setText(QStringLiteral("1403/02/01"));
        QTest::mouseClick(sale->RzToolButton1, Qt::LeftButton);
        QCOMPARE(text(QStringLiteral("SELECT h.H_FS_Note || '/' || l.RefNu || '/' || l.RefShDate FROM dbo.H_FS h JOIN dbo.LinkNumber l "
                                     "ON l.LinkId = h.IdLinkNumber WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 2")),
                 QStringLiteral("شرح تازه/R-12/1403/02/01"));
        // Loaded again, the reference is shown.
        press(*sale, sale->Tv_S, Qt::Key_Home);
        press(*sale, sale->Tv_S, Qt::Key_PageDown);
        QCOMPARE(sale->cx_RefNu->text(), QStringLiteral("R-12"));

        // The date: the question, the new date, the message.
        const QString yesterday = DateToFarsiStr(sys::Clock::Today().addDays(-1));
        {
            DialogScript s;
            s.Answer(mrYes).Input(yesterday).Accept();
            QTest::mouseClick(sale->ChangeDate_Btn, Qt::LeftButton);
            QCOMPARE(messages(s), (QStringList{kMsgEditBillSAskDate, kMsgEditBillSDateChanged}));
        }
        QCOMPARE(sale->L_Date->text(), yesterday);
        QCOMPARE(text(QStringLiteral("SELECT H_FS_Date::date FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 2")),
                 sys::Clock::Today().addDays(-1).toString(Qt::ISODate));

        // Cancellation: without the right refused; with it the question, the message, closed.
        const AccessToAmaliat saleRights = UserAccess.F_FO_Services;
        UserAccess.F_FO_Services = AccessToAmaliat();
        {
            DialogScript s;
            s.Accept();
            press(*sale, sale->Tv_S, Qt::Key_Delete);
            QCOMPARE(messages(s).size(), 1);
        }
        UserAccess.F_FO_Services = saleRights;
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 2")), QStringLiteral("1"));
        {
            DialogScript s;
            s.Answer(mrYes).Accept();
            press(*sale, sale->Tv_S, Qt::Key_Delete);
            QCOMPARE(messages(s), (QStringList{kMsgEditBillSAskCancel, kMsgEditBillSCancelled}));
        }
        QTest::qWait(0);
        QVERIFY(!sale->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 2")), QStringLiteral("0"));
        QCOMPARE(buy.Shown, 1);   // the purchase of the same number untouched
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FS WHERE H_FS_Kind = '0' AND H_FS_Nu = 1")), QStringLiteral("1"));
        checksHold();
    }

    // The correction of sale 1: Insert makes the copy with its message; a line added by F2
    // and the invoice discount typed; Ctrl+S saves into the invoice's own voucher and link,
    // the activity recorded, the window closed and the copy consumed; closing a correction
    // without saving deletes its copy and leaves the invoice as it was.
    void correction()
    {
        const auto press = [](QWidget& w, QWidget* box, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QApplication::setActiveWindow(&w);
            box->setFocus();
            QTest::keyClick(box, Qt::Key(k), m);
        };
        UserAccess.User_CanSeeTakhfifKolli_InFoS = UserAccess.User_CanSeeSource_InFoS = UserAccess.User_CanSeeTax_InFoS = true;
        const QString before = text(QStringLiteral(
            "SELECT h.IdLinkNumber || '/' || h.H_FS_S_A_Num || '/' || trim_scale(h.H_FS_SumPrice) FROM dbo.H_FS h "
            "WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1"));
        const QStringList parts = before.split(u'/');
        {
            auto v = std::make_unique<TFEditBill_S>(nullptr, TEditBillSOpen{Type_EdBillS::EBS_FO, 1});
            v->show();
            QVERIFY(QTest::qWaitForWindowExposed(v.get()));
            DialogScript s;
            s.Accept();
            press(*v, v->Tv_S, Qt::Key_Insert);
            QCOMPARE(messages(s), QStringList{kMsgEditBillSCorrecting});
            QVERIFY(v->TmpID_Edit_FS > 0);
            QVERIFY(v->Edit1->isReadOnly() && !v->dxButton4->isEnabled());
            const int copy = v->TmpID_Edit_FS;
            QCOMPARE(lines(copy), 1);
            // The detail groups' keys from the lines grid: Shift+3 the reference number,
            // Shift+4 the discount percentage, Shift+5 the marketer, Shift+6 the tax switch.
            for (const auto& [k, target] : {std::pair<int, QWidget*>{Qt::Key_NumberSign, v->cx_RefNu},
                                            {Qt::Key_Dollar, v->cxdarsad},
                                            {Qt::Key_Percent, v->Co_MarketMan},
                                            {Qt::Key_AsciiCircum, v->Chk_AutoCalcTax}}) {
                press(*v, v->Tv_S, k, Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), target);
            }
            // A percentage above 100 is refused and becomes 0.
            {
                DialogScript p;
                p.Accept();
                v->cxdarsad->setFocus();
                QTest::keyClicks(v->cxdarsad, QStringLiteral("150"));
                QCOMPARE(messages(p), QStringList{kMsgEditBillSPercentLimit});
            }
            QCOMPARE(v->cxdarsad->text(), QStringLiteral("0"));
            // A party whose check fails on the server is told and still taken.
            const quint8 flags = GroupWorkFlags;
            GroupWorkFlags = quint8(GroupWorkFlags | GW_CanChangeTarafFactor);
            party = account(QStringLiteral("1002000100099"), QStringLiteral("ناشناس"));
            party->TH_SelectedKind = SK_GuyCode;
            party->TH_Code = QStringLiteral("G99");
            {
                DialogScript p;
                p.Answer(mrYes).Accept();
                QTest::mouseDClick(v->L_Name, Qt::LeftButton);
                QCOMPARE(messages(p), (QStringList{kMsgEditBillAskParty, kMsgPishBadGuy}));
            }
            GroupWorkFlags = flags;
            QCOMPARE(v->AccCode, QStringLiteral("1002000100099"));
            QCOMPARE(v->L_Code->text(), QStringLiteral("G99"));
            // With the last line deleted the marketer box sends the user back to the lines.
            {
                DialogScript p;
                p.Answer(mrYes);
                press(*v, v->Tv_S, Qt::Key_F3);
            }
            QCOMPARE(lines(copy), 0);
            {
                DialogScript p;
                p.Accept();
                QTest::mouseClick(v->Co_MarketMan, Qt::LeftButton);
                QCOMPARE(messages(p), QStringList{kMsgEditBillNoGoodsFirst});
            }
            QCOMPARE(v->focusWidget(), v->Tv_S);
            v->close();
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(copy)), QStringLiteral("0"));
        }
        // The invoice's own cost centre is kept by the correction.
        exec(QStringLiteral("INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('C1', 'مرکز يک') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.H_FS SET ExC_Code = 'C1' WHERE H_FS_Kind = '1' AND H_FS_Nu = 1"));
        auto v = std::make_unique<TFEditBill_S>(nullptr, TEditBillSOpen{Type_EdBillS::EBS_FO, 1});
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        {
            DialogScript s;
            s.Accept();
            QTest::mouseClick(v->dxButton3, Qt::LeftButton);
        }
        {
            DialogScript s;
            pickAndFill(s, QStringLiteral("000002"), QStringLiteral("1"), QStringLiteral("500"));
            press(*v, v->cxTextEdit2, Qt::Key_F2);
            QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        }
        QCOMPARE(lines(v->TmpID_Edit_FS), 2);
        // The party changed by a double click on its name, with the group's switch.
        const quint8 flags = GroupWorkFlags;
        GroupWorkFlags = quint8(GroupWorkFlags | GW_CanChangeTarafFactor);
        party = account(QStringLiteral("1002000100003"), QStringLiteral("کاوه"));
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100003', 'کاوه') ON CONFLICT DO NOTHING"));
        {
            DialogScript s;
            s.Answer(mrYes);
            QTest::mouseDClick(v->L_Name, Qt::LeftButton);
            QCOMPARE(messages(s), QStringList{kMsgEditBillAskParty});
        }
        GroupWorkFlags = flags;
        QCOMPARE(v->AccCode, QStringLiteral("1002000100003"));
        // The percentage gives the amount: 10 % of 2,500.
        QTest::keyClicks(v->cxdarsad, QStringLiteral("10"));
        QCOMPARE(v->cxTakhfifFactor->text(), QStringLiteral("250"));
        QCOMPARE(v->L_TotPrice->text(), QStringLiteral("2,250"));
        v->cxTakhfifFactor->setFocus();
        v->cxTakhfifFactor->selectAll();
        QTest::keyClicks(v->cxTakhfifFactor, QStringLiteral("100"));
        QCOMPARE(v->L_TotPrice->text(), QStringLiteral("2,400"));
        // The tax switch: the taxed item's line at 9 % of 500, truncated.
        QVERIFY(!v->Chk_AutoCalcTax->isChecked());
        QTest::mouseClick(v->Chk_AutoCalcTax, Qt::LeftButton);
        QCOMPARE(v->L_Tax->text(), QStringLiteral("45"));
        QCOMPARE(v->L_TotPrice->text(), QStringLiteral("2,445"));
        // The marketer's commission: 10 % of 2,445 is 244.5, 245 with halves away from zero.
        QVERIFY(v->P_Porsant->isVisible());
        v->Co_MarketMan->SetKeyValue(QStringLiteral("P1"));
        v->RzSpinEdit2->setValue(10);
        QTest::mouseClick(v->SpeedButton6, Qt::LeftButton);
        QCOMPARE(v->Cx_PorsantPrice->text(), QStringLiteral("245"));
        QTest::keyClick(v->Cx_PorsantPrice, Qt::Key_Return);
        QVERIFY(v->Cx_MarketManDesc->text().startsWith(QStringLiteral("حق العمل بازارياب بابت بازاريابي فاکتور 1")));
        QStringList texts;
        {
            DialogScript s;
            s.Accept();
            press(*v, v->Tv_S, Qt::Key_S, Qt::ControlModifier);
            texts = messages(s);
        }
        const QString voucher = text(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = %1").arg(parts.value(1)));
        QCOMPARE(texts, QStringList{kMsgEditBillSCorrected + voucher});
        QTest::qWait(0);
        QVERIFY(!v->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT h.IdLinkNumber || '/' || h.H_FS_S_A_Num || '/' || trim_scale(h.H_FS_SumPrice) || '/' || "
                                     "trim_scale(h.H_FS_Takhfif) FROM dbo.H_FS h WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1")),
                 parts.value(0) + u'/' + parts.value(1) + QStringLiteral("/2500/100"));
        QCOMPARE(text(QStringLiteral("SELECT H_FS_AccTarafHesab || '/' || PCode_MarketMan || '/' || trim_scale(MarketManPrice) "
                                     "FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 1")),
                 QStringLiteral("1002000100003/P1/245"));
        QCOMPARE(text(QStringLiteral("SELECT ExC_Code FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 1")), QStringLiteral("C1"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(sum(BESTAN)) FROM dbo.Sanad s JOIN dbo.H_FS h ON h.IdLinkNumber = s.Act_Code "
                                     "WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1 AND s.Acc_Code = '30020005'")),
                 QStringLiteral("45"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ref_Nu = '1' AND Ac_Kind = 2 AND Ac_Desc = '%1'")
                          .arg(QStringLiteral("فاکتور فروش خدمات"))),
                 QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS")), QStringLiteral("0"));
        checksHold();
    }

    // The sale report: all parties and items (mode 22, both name columns), then one party by
    // Ctrl+1 (mode 21), the totals equal to the rows' sums; one item through the item panel
    // (mode 11); the dates refused when invalid.
    void saleReport()
    {
        TFRepServiceS r(nullptr, true);
        r.resize(1000, 600);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        r.AzEdit->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-30)));
        QApplication::setActiveWindow(&r);
        r.Grid->setFocus();
        QTest::keyClick(r.Grid, Qt::Key_F5);
        QCOMPARE(r.Mode, 22);
        QCOMPARE(r.windowTitle(), QStringLiteral("گزارش فروش همه کالاهاي خدماتي به همه اشخاص"));
        QVERIFY(!r.Grid->isColumnHidden(r.Grid->ModelColumn(QStringLiteral("t_name"))));
        QVERIFY(r.Grid->isColumnHidden(r.Grid->ModelColumn(QStringLiteral("note"))));
        const QString all = text(QStringLiteral("SELECT count(*) || '/' || trim_scale(sum(PriceKoll)) FROM dbo.Rep_ForoshS('DEFAULT', 'DEFAULT', "
                                                "current_date - 30, current_date, 'DEFAULT')"));
        QCOMPARE(QString::number(r.MsRows.RecordCount()) + u'/' + r.L_Koll->text().remove(u','), all);
        QCOMPARE(r.L_Tedad->text(), all.section(u'/', 0, 0));
        party = account(kEntryBuyer, QStringLiteral("آرش"));
        QTest::keyClick(r.Grid, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(r.Mode, 21);
        QCOMPARE(r.Label2->text(), kEntryBuyer);
        QCOMPARE(QString::number(r.MsRows.RecordCount()),
                 text(QStringLiteral("SELECT count(*) FROM dbo.Rep_ForoshS('%1', 'DEFAULT', current_date - 30, current_date, 'DEFAULT')")
                          .arg(kEntryBuyer)));
        // Ctrl+P: the mode's template, the party's rows.
        {
            const bool modal = FDM1->frxReport1.PreviewSettings().modal;
            FDM1->frxReport1.PreviewSettings().modal = true;
            Kept<QString> reports{&TAppPaths::ReportPath};
            SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
            QString page;
            DialogScript p;
            p.Do([&](QDialog& d) {
                for (const auto& pg : FDM1->frxReport1.Prepared().pages)
                    for (const auto& i : pg.items)
                        page += i.text + u'|';
                d.done(mrCancel);
            });
            QTest::keyClick(r.Grid, Qt::Key_P, Qt::ControlModifier);
            FDM1->frxReport1.PreviewSettings().modal = modal;
            QVERIFY2(p.Unexpected().isEmpty(), qPrintable(p.Unexpected().join(u'|')));
            r.MsRows.First();
            QVERIFY2(page.contains(QStringLiteral("گزارش فروش همه کالاهاي خدماتي به يک شخص"))
                         && page.contains(r.MsRows.FieldByName(u"k_name").AsString()),
                     qPrintable(page));
        }
        // Ctrl+3: the item panel over the disabled window, narrowed by the name typed; Enter
        // in its grid chooses; F5 then reports the item for the party (mode 11). Esc closes
        // an open panel, not the window; Ctrl+4 removes the item.
        QApplication::setActiveWindow(&r);
        r.Grid->setFocus();
        QTest::keyClick(r.Grid, Qt::Key_3, Qt::ControlModifier);
        QVERIFY(r.PKala->IsOpen());
        QVERIFY(!r.Grid->isEnabled());
        QCOMPARE(QApplication::focusWidget(), r.E_KName);
        const QString itemCode = text(QStringLiteral("SELECT Ks_Code FROM dbo.KalaS ORDER BY Ks_Name, Ks_Code LIMIT 1"));
        const QString itemName = text(QStringLiteral("SELECT Ks_Name FROM dbo.KalaS ORDER BY Ks_Name, Ks_Code LIMIT 1"));
        for (const QChar c : itemName)
            QTest::sendKeyEvent(QTest::Click, r.E_KName, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(r.E_KName, Qt::Key_Return);
        QTest::keyClick(r.PKala->Grid, Qt::Key_Return);
        QVERIFY(!r.PKala->IsOpen());
        QVERIFY(r.Grid->isEnabled());
        QCOMPARE(r.Label11->text(), itemCode);
        QCOMPARE(r.Label9->text(), itemName);
        r.Grid->setFocus();
        QTest::keyClick(r.Grid, Qt::Key_F5);
        QCOMPARE(r.Mode, 11);
        QCOMPARE(QString::number(r.MsRows.RecordCount()),
                 text(QStringLiteral("SELECT count(*) FROM dbo.Rep_ForoshS('%1', '%2', current_date - 30, current_date, 'DEFAULT')")
                          .arg(kEntryBuyer, itemCode)));
        QTest::keyClick(r.Grid, Qt::Key_3, Qt::ControlModifier);
        QVERIFY(r.PKala->IsOpen());
        QTest::keyClick(r.E_KName, Qt::Key_Escape);
        QVERIFY(!r.PKala->IsOpen());
        QVERIFY(r.isVisible());
        QCOMPARE(r.Label11->text(), itemCode);
        QTest::keyClick(r.AzEdit, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(r.Mode, 21);
        QVERIFY(r.Label11->text().isEmpty());
        DialogScript s;
        s.Accept();
        r.AzEdit->setText(QStringLiteral("1403/13/40"));
        QApplication::setActiveWindow(&r);
        r.Grid->setFocus();
        QTest::keyClick(r.Grid, Qt::Key_F5);
        QCOMPARE(messages(s), QStringList{QStringLiteral("تاريخ شروع را درست وارد کنيد")});
    }

    // Closing with lines: No keeps the window and stops a lock in progress, Yes deletes the
    // document; during the automatic lock the window closes and keeps it.
    void closing()
    {
        auto f = open(Type_FS::S_FS_FO);
        addLine(*f, QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("100"));
        const int tmp = f->TmpFaktor_S_ID;
        {
            DialogScript s;
            s.Answer(mrNo);
            LockState().CanBeLock = true;
            key(*f, f->Tv_S, Qt::Key_Escape);
            QCOMPARE(s.Texts(), QStringList{kMsgFactorSAskClose});
        }
        QVERIFY(f->isVisible());
        QVERIFY(!LockState().CanBeLock);
        LockState().CanBeLock = true;
        LockState().AutoLock = true;
        f->close();
        LockState().AutoLock = false;
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(tmp)), QStringLiteral("1"));
        f.reset();

        f = open(Type_FS::S_FS_FO);
        addLine(*f, QStringLiteral("000001"), QStringLiteral("1"), QStringLiteral("100"));
        const int second = f->TmpFaktor_S_ID;
        {
            DialogScript s;
            s.Answer(mrYes);
            key(*f, f->Tv_S, Qt::Key_Escape);
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(second)), QStringLiteral("0"));
        f.reset();
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));
    }
};

QX_TEST_CLASS(TstServiceEntry)
#include "tst_service_entry.moc"
