// The money taken with an invoice, against the real server: the payment-at-issue step of the
// invoice form (with a stand-in for the treasury's dialog that writes the temporary receipt
// or payment as the dialog does, through its line writer), the receipt or payment issued
// after the invoice into its voucher, settled and noted in the invoice, with its message,
// activity and description; the way back to the invoice and the "new" right; a refused
// document kept, an empty one removed; and the cancellation of an invoice with its money
// document from the edit form.

#include "invoices/UEditBill.h"
#include "invoices/UFactor.h"
#include "invoices/UNCAction.h"

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UDM2.h"
#include "core/UDueDateAveraging.h"
#include "core/UFormRegistry.h"
#include "core/UResidVajhView.h"
#include "core/UScreenOpener.h"
#include "core/USecrets.h"
#include "core/UGetVajh.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UVajhIssue.h"
#include "invoices/UInvoicePayLink.h"
#include "invoices/USearchFactor.h"
#include "invoices/tests/FactorDesk.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/localserver/LocalServer.h"
#include "platform/net/HttpStandIn.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace qxtest;

namespace {

const QString kBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
const QString kSeller = QStringLiteral("3001000100001");  // under Acc_Bestan

const char* kRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag, Point_Flag,
                            K_PrFo, K_PrKH) VALUES ('P', 'ساده', false, 'I', false, false, false, false, 1200000, 1200000);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P');
    UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_AsnadDaryafty = '10020002',
        Acc_AsnadPardakhty = '30010002';
    ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_real;
    CREATE FUNCTION dbo.usp_Guy_ReView(Guy_Code text, OUT return_value integer, OUT _SumBedeh dbo.money4,
                                       OUT _SumBestan dbo.money4)
    LANGUAGE sql AS $$ SELECT 0, 0::dbo.money4, 0::dbo.money4 $$;)";

// The issued receipts' editor of treasury/, which this folder does not link: it records the
// number it was given.
class TMoneyEditorStandIn : public QWidget, public TResidVajhView {
public:
    explicit TMoneyEditorStandIn(QWidget* owner) : QWidget(owner)
    {
        setObjectName(QStringLiteral("FEditResidVajh"));
        ++alive;
    }
    ~TMoneyEditorStandIn() override { --alive; }
    void ViewVajhNumber(qint64 n, Qt::KeyboardModifiers) override { number = n; }
    void SetReenableOnClose(QWidget*) override {}
    qint64 number = 0;
    static inline int alive = 0;
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstFactorMoney : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<TAccess> rights_{UserAccess};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    Kept<TGetVajhFn> dialog_{GetVajhPeer()};
    Kept<QString> user_{&TSession::UserCode};
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;
    QString box;            // the cash box's account
    QString partyAccount;   // what the party picker gives
    TTarafHesabSelectedKind pickedKind = SK_GuyCode;
    bool pickConfirmed = true;
    QString demanded;       // the heading the picker was asked for
    // The stand-in dialog: its answer, the cash it takes and the closing values.
    TGetVajhAnswer answer = TGetVajhAnswer::Ok;
    double cash = 0;
    TGetVajhResult result;
    std::unique_ptr<DialogScript> guard;   // what no test expects is refused and named
    TGetVajhCall lastCall;
    int lastTmp = 0;        // the temporary document the dialog wrote
    int calls = 0;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // The dialog as the treasury's writes it: a temporary document of the call's direction
    // (the one handed in, else a new one), one cash line, the party.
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
        c.back.HazineAccCode = c.HazineAccCode;
        c.back.CalcTaxEnable = c.CalcTaxEnable;
        if (answer == TGetVajhAnswer::Back) {
            c.back.TakhfifPercent = Currency(10);
            c.back.PorsantPercent = Currency(3);
            c.back.Hazine = Currency(20000);
        } else {
            c.result = result;
        }
        return answer;
    }

    TFFactor* openFactor(const char* action)
    {
        TFFactor* f = factortest::OpenFactor(*actions, area, main.get(), action);
        if (!f)
            return nullptr;
        f->LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = o.K_Code;
            l.K_Name = o.K_Code;
            l.MainQty = l.Qty = Quantity(1);
            l.UnitPrice = Currency(1200000);
            return l;
        };
        QTest::qWait(0);
        return f;
    }
    TFEditBill* editForm()
    {
        QMdiSubWindow* sw = actions->FindMdiChild(QStringLiteral("FEditBill"));
        return sw ? qobject_cast<TFEditBill*>(sw->widget()) : nullptr;
    }
    void addLine(TFFactor* f)
    {
        f->cxTextEdit1->setFocus();
        f->cxTextEdit1->setText(QStringLiteral("P"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
    }
    // Ctrl+S with every message accepted; the texts shown.
    QStringList issue(TFFactor* f)
    {
        DialogScript script;
        for (int i = 0; i < 6; ++i)
            script.Accept();
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(0);
        return script.Texts();
    }
    void closeAll()
    {
        LockState().AutoLock = true;
        area->closeAllSubWindows();
        LockState().AutoLock = false;
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A sale of one line issued with the cash the dialog takes; its number.
    QString issueSale()
    {
        TFFactor* f = openFactor("NewF_FO");
        const QString number = f->Edit1->text();
        addLine(f);
        issue(f);
        closeAll();
        return number;
    }
    TFEditBill* showInvoice(const QString& number)
    {
        actions->Execute(QStringLiteral("ViewF_FO"));
        TFEditBill* e = editForm();
        if (!e)
            return nullptr;
        e->Edit1->setFocus();
        e->Edit1->setText(number);
        QTest::keyClick(e->Edit1, Qt::Key_Return);
        return e;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("factormoney"));
        exec(QString::fromUtf8(kRows));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                     .toInt(),
                 1);
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        SetSessionValue(&TSession::UserCode, QStringLiteral("1"));
        FDM0->ThisYearIsActive = true;
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            demanded = o.demandCode;
            if (!pickConfirmed)
                return std::nullopt;
            TTarafHesabValue v;
            v.TH_SelectedKind = pickedKind;
            v.TH_Code = QStringLiteral("P1");
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Dem_AccCode = partyAccount;
            return v;
        };
        GetVajhPeer() = [this](QWidget*, TGetVajhCall& c) { return dialog(c); };
        QVERIFY(factortest::BuildDesk(main, area, actions));
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.name).startsWith(QStringLiteral("ViewF_")))
                actions->Add(MainActionDef(row));
        UserAccess.F_ResidVajh_D = UserAccess.F_ResidVajh_P = AccessToAmaliat::All();
        UserAccess.F_HavalehAnbar = UserAccess.F_ResidAnbar = AccessToAmaliat::All();
        RegisterGhabzEditScreens();
        RegisterForm(QStringLiteral("TFEditResidVajh"), [](QWidget* owner) -> QWidget* { return new TMoneyEditorStandIn(owner); });
        SetScreenOpener(actions.get());
    }
    void cleanupTestCase()
    {
        closeAll();
        SetScreenOpener(nullptr);
        actions.reset();
        main.reset();
        exec(QStringLiteral("DROP FUNCTION dbo.usp_Guy_ReView(text); "
                            "ALTER FUNCTION dbo.usp_Guy_ReView_real(text) RENAME TO usp_Guy_ReView"));
        w.reset();
    }
    void init()
    {
        answer = TGetVajhAnswer::Ok;
        cash = 0;
        result = {};
        calls = 0;
        pickedKind = SK_GuyCode;
        pickConfirmed = true;
        UserAccess.F_ResidVajh_D = UserAccess.F_ResidVajh_P = AccessToAmaliat::All();
        guard = std::make_unique<DialogScript>();
    }
    void cleanup()
    {
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        closeAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // Each kind issues its money after the invoice: a sale and a purchase return a receipt,
    // a purchase and a sale return a payment, into the invoice's voucher, the invoice keeping
    // its number; both messages, the activity, the description from the template. A sale of
    // 1,200,000 paid 1,500,000 settles 1,200,000 and the receipt keeps its total.
    void moneyAtIssue_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("party");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("note");
        QTest::newRow("sale") << "NewF_FO" << "FO" << kBuyer << 0 << "دريافت وجه" << "فروش|از";
        QTest::newRow("purchase") << "NewF_KH" << "KH" << kSeller << 1 << "پرداخت وجه" << "خريد|به";
        QTest::newRow("purchase return") << "NewF_BKH" << "BKH" << kSeller << 0 << "دريافت وجه" << "برگشت از خريد|از";
        QTest::newRow("sale return") << "NewF_BFO" << "BFO" << kBuyer << 1 << "پرداخت وجه" << "برگشت از فروش|به";
    }
    void moneyAtIssue()
    {
        QFETCH(QString, action);
        QFETCH(QString, tag);
        QFETCH(QString, party);
        QFETCH(int, direction);
        QFETCH(QString, activity);
        QFETCH(QString, note);
        if (tag == u"BFO" || tag == u"BKH")
            exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = false"));
        partyAccount = party;
        cash = 1500000;
        TFFactor* f = openFactor(qPrintable(action));
        QVERIFY(f);
        const QString number = f->Edit1->text();
        addLine(f);
        const QStringList texts = issue(f);
        QCOMPARE(calls, 1);
        QCOMPARE(lastCall.GV_VajhKind, direction ? GetVajh_VajhKind::VK_R_PV : GetVajh_VajhKind::VK_R_DV);
        QCOMPARE(lastCall.Ed_FactorPrice, Currency(1200000));
        QCOMPARE(lastCall.AccCode_TarafHesab, party);
        const QString money = text(QStringLiteral("SELECT coalesce(Nu_Money, 0) FROM dbo.H_%1 WHERE Nu%1 = %2").arg(tag, number));
        QVERIFY2(money.toInt() > 0, qPrintable(texts.join(u'|') + w->log()));
        // One voucher holds both.
        QCOMPARE(text(QStringLiteral("SELECT v.Type_Vajh || '/' || v.Tot_Vajh::numeric(19,0) || '/' || (v.S_A_Num = h.S_A_Num) "
                                     "FROM dbo.H_Vajh v, dbo.H_%1 h WHERE v.Nu_Vajh = %2 AND h.Nu%1 = %3")
                          .arg(tag, money, number)),
                 QStringLiteral("%1/1500000/true").arg(direction));
        const QString voucher = text(QStringLiteral("SELECT s.M_Num FROM dbo.H_%1 h JOIN dbo.HeadS s ON s.A_Num = h.S_A_Num "
                                                    "WHERE h.Nu%1 = %2").arg(tag, number));
        QCOMPARE(texts.value(1), kMsgVajhIssued + money + QStringLiteral("\r") + kMsgVajhIssuedVoucher + voucher + QStringLiteral("\r"));
        QCOMPARE(text(QStringLiteral("SELECT Ac_Desc FROM dbo.UsersActivity WHERE Ref_Nu = '%1' AND Ac_Kind = 1 "
                                     "ORDER BY RowId DESC LIMIT 1").arg(money)),
                 activity);
        QCOMPARE(text(QStringLiteral("SELECT Note_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(money)),
                 QStringLiteral("وجه مربوط به فاكتور %1 شماره %2 - %3 %4")
                     .arg(note.section(u'|', 0, 0), number, QStringLiteral(" ") + note.section(u'|', 1, 1) + QStringLiteral(" "),
                          QStringLiteral("آرش")));
        // The money's articles in that voucher: the cash box against the party.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || "
                                     "s.BESTAN::numeric(19,0), ' ' ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l "
                                     "ON l.LinkId = s.Act_Code WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(money)),
                 direction ? QStringLiteral("%1:1500000:0 %2:0:1500000").arg(party, box)
                           : QStringLiteral("%1:1500000:0 %2:0:1500000").arg(box, party));
        if (tag == u"FO")
            QCOMPARE(text(QStringLiteral("SELECT string_agg(HowMoney::numeric(19,0)::text, ',') FROM dbo.D_Fo_Liqui "
                                         "WHERE Nu_Fo = %1").arg(number)),
                     QStringLiteral("1200000"));
        QCOMPARE(f->TmpFactorVajhID, 0);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherBalance()")), QStringLiteral("0"));
    }

    // A sale issued on a stored dispatch note takes its receipt the same way.
    void saleOnDispatchNote()
    {
        partyAccount = kBuyer;
        cash = 40000;
        const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES (localtimestamp(0)::date) "
                                             "RETURNING Id")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', 'P', 2, 0)").arg(doc));
        const int note = value(QStringLiteral("SELECT coalesce(max(NuGhabz), 0) + 1 FROM dbo.H_Ghabz")).toInt();
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Sodore_GhabzKala(%1, %2, '%3', 'انباردار', 'رضا', true)")
                           .arg(note)
                           .arg(doc)
                           .arg(kBuyer))
                     .toInt(),
                 1);
        TFFactor* f = openFactor("NewF_FO");
        QVERIFY(f);
        const QString number = f->Edit1->text();
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.CDF_HavalehAnbar(%1, %2, '%3', 'fo')")
                           .arg(f->TmpFaktorID)
                           .arg(note)
                           .arg(kBuyer))
                     .toInt(),
                 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 1000 WHERE Id = %1").arg(f->TmpFaktorID));
        f->Source_Kind = TSourceKind::SK_OnHavalehFactor;
        f->Source_NU = note;
        f->MsTmpDFactor.Close();
        f->MsTmpDFactor.ParamByName(u"TmpId").SetAsInteger(f->TmpFaktorID);
        f->MsTmpDFactor.Open();
        f->AssighHeadTemp();
        const QStringList texts = issue(f);
        QVERIFY2(texts.size() == 2, qPrintable(texts.join(u'|') + w->log()));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FO f JOIN dbo.H_Vajh v ON v.Nu_Vajh = f.Nu_Money "
                                     "WHERE f.NuFO = %1 AND f.Nu_Havaleh = %2 AND v.S_A_Num = f.S_A_Num").arg(number).arg(note)),
                 QStringLiteral("1"));
    }

    // A marketer with a commission chosen in the dialog reaches the issued invoice and its
    // voucher (the commission on the marketer's own accounts); a visitor, his commission row.
    void marketerAndVisitor()
    {
        Kept<int> business{&TInstallation::BusinessKind};
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        exec(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('M1', 'بازارياب') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.AutoCode SET Acc_KarmozdPersonnel = '80010002', Acc_HoghooghPardakti = '30020001'; "
                            // The marketer's own accounts, as the personnel screen makes them.
                            "SELECT dbo._DetailAccount('80010002', 'Personnel', 'M1', 'بازارياب', true), "
                            "dbo._DetailAccount('30020001', 'Personnel', 'M1', 'بازارياب', true)"));
        partyAccount = kBuyer;
        cash = 0;
        result.PCode_MarketMan = QStringLiteral("M1");
        result.MarketManDesc = QStringLiteral("پورسانت");
        result.MarketManPrice = Currency(36000);
        TFFactor* f = openFactor("NewF_FO");
        QString number = f->Edit1->text();
        addLine(f);
        const QStringList texts = issue(f);
        QVERIFY2(texts.size() == 1 && texts.first().startsWith(kMsgFactorIssued), qPrintable(texts.join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', PCode_MarketMan, MarketManDesc, MarketManPrice::numeric(19,0)) "
                                     "FROM dbo.H_FO WHERE NuFO = %1").arg(number)),
                 QStringLiteral("M1|پورسانت|36000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad s JOIN dbo.H_FO h ON h.IdLinkNumber = s.Act_Code "
                                     "WHERE h.NuFO = %1 AND s.BEDEH + s.BESTAN = 36000").arg(number)),
                 QStringLiteral("2"));

        // A visitor chosen in the dialog: his commission row (recorded from the invoice form,
        // "F"; an agreement not of the "OT" kind computes none) goes with the invoice.
        exec(QStringLiteral("INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'ويزيتور') ON CONFLICT DO NOTHING; "
                            "INSERT INTO dbo.Visitor_Agreement (V_Code, CalcType, azdate, TaDate) VALUES "
                            "('V1', 'OC', '2000-01-01', '2100-01-01')"));
        result = {};
        result.VisitorCode = QStringLiteral("V1");
        result.AgreeID = value(QStringLiteral("SELECT max(AgreeID) FROM dbo.Visitor_Agreement WHERE V_Code = 'V1'")).toInt();
        result.CalcType = QStringLiteral("OC");
        closeAll();
        f = openFactor("NewF_FO");
        const QString next = f->Edit1->text();
        addLine(f);
        issue(f);
        QCOMPARE(f->VisitorCode, QStringLiteral("V1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(w.V_Code, ',') FROM dbo.D_Wage w JOIN dbo.H_FO h ON h.IdLinkNumber = "
                                     "w.F_LinkID WHERE h.NuFO = %1").arg(next)),
                 QStringLiteral("V1"));
    }

    // Back to the invoice keeps the temporary receipt and the percents for the next
    // attempt, and nothing is issued; a user without the receipts' "new" right gets the
    // dialog with no earlier document; the closing values reach the issued invoice.
    void backAndRights()
    {
        partyAccount = kBuyer;
        cash = 100000;
        answer = TGetVajhAnswer::Back;
        TFFactor* f = openFactor("NewF_FO");
        QVERIFY(f);
        const QString number = f->Edit1->text();
        addLine(f);
        QVERIFY(issue(f).isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_FO WHERE NuFO = %1").arg(number)), QStringLiteral("0"));
        const int kept = f->TmpFactorVajhID;
        QVERIFY(kept > 0);
        QCOMPARE(f->TakhfifPercent, Currency(10));
        QCOMPARE(f->PorsantPercent, Currency(3));
        QCOMPARE(f->Hazine, Currency(20000));
        issue(f);
        QCOMPARE(lastCall.TmpVajhID, kept);
        QCOMPARE(lastCall.TakhfifPercent, Currency(10));
        QCOMPARE(lastCall.Hazine, Currency(20000));

        UserAccess.F_ResidVajh_D.Exclude(FA_New);
        answer = TGetVajhAnswer::Ok;
        result.RefNu = QStringLiteral(" 77 ");
        result.RefNote = QStringLiteral("مرجع");
        result.TasviehShDate = QStringLiteral("1405/12/01");
        result.RefShDate = QStringLiteral("1405/13/01");   // not a date: left out
        result.Hazine = Currency(30000);
        result.HazineKind = 0;
        const QStringList texts = issue(f);
        QVERIFY2(texts.size() == 2, qPrintable(texts.join(u'|')));
        QVERIFY(lastCall.TmpVajhID == 0);
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', RefNu, RefNote, coalesce(RefShDate, '-'), Usance, "
                                     "Pr_Haz_Haml_FO::numeric(19,0), coalesce(Divided_Kind_Haz_Haml, false)) FROM dbo.H_FO "
                                     "WHERE NuFO = %1")
                          .arg(number)),
                 QStringLiteral("77|مرجع|-|1405/12/01|30000|f"));
        QVERIFY(text(QStringLiteral("SELECT coalesce(Nu_Money, 0) FROM dbo.H_FO WHERE NuFO = %1").arg(number)).toInt() > 0);
        // The earlier temporary receipt was not reused: it is still there.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(kept)), QStringLiteral("1"));
    }

    // A receipt refused by its procedure after the issue shows its text (a code of no text:
    // the issue's failure text); the invoice stays issued and the temporary receipt stays,
    // for the voucher form's unfinished documents. A receipt with nothing in it (-5) is
    // removed without a word.
    void refusedAndEmpty()
    {
        partyAccount = kBuyer;
        TFFactor* f = openFactor("NewF_FO");
        QVERIFY(f);
        const auto issued = [&](const QString& number) {
            return text(QStringLiteral("SELECT count(*) || '/' || count(Nu_Money) FROM dbo.H_FO WHERE NuFO = %1").arg(number));
        };
        const auto kept = [&](int tmp) {
            return text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp));
        };
        cash = 50000;
        exec(QStringLiteral("ALTER FUNCTION dbo.Sodore_vajh_Daryaftee(integer, bigint, integer) RENAME TO Sodore_vajh_Daryaftee_real"));
        for (const auto& [code, message] : {std::pair{-7, kMsgVajhChangedCheques}, std::pair{-77, kMsgVajhIssueError}}) {
            exec(QStringLiteral("CREATE FUNCTION dbo.Sodore_vajh_Daryaftee(TmpId integer DEFAULT NULL, INOUT Nu_Vajh bigint DEFAULT NULL, "
                                "INOUT Sg_Nu_Sanad integer DEFAULT NULL, OUT return_value integer) LANGUAGE plpgsql AS "
                                "$$ BEGIN return_value := %1; END $$").arg(code));
            const QString number = f->Edit1->text();
            addLine(f);
            const QStringList texts = issue(f);
            exec(QStringLiteral("DROP FUNCTION dbo.Sodore_vajh_Daryaftee(integer, bigint, integer)"));
            QCOMPARE(texts.size(), 2);
            QCOMPARE(texts.value(1), message);
            QCOMPARE(issued(number), QStringLiteral("1/0"));
            QCOMPARE(kept(lastTmp), QStringLiteral("1"));
            QCOMPARE(f->TmpFactorVajhID, 0);   // the next invoice starts without it
            // The voucher form's unfinished receipts of the party offer it.
            TFNCAction nca(nullptr, {.TypeNCA = TAction::NCA_Resid, .Taraf_AccCode = kBuyer, .TVajh = 0});
            bool offered = false;
            for (nca.MsHeads.First(); !nca.MsHeads.Eof(); nca.MsHeads.Next())
                offered = offered || nca.MsHeads.FieldByName(u"Id_Vajh").AsInteger() == lastTmp;
            QVERIFY(offered);
        }
        exec(QStringLiteral("ALTER FUNCTION dbo.Sodore_vajh_Daryaftee_real(integer, bigint, integer) RENAME TO Sodore_vajh_Daryaftee"));

        cash = 0;
        const QString number = f->Edit1->text();
        addLine(f);
        const QStringList texts = issue(f);
        QCOMPARE(texts.size(), 1);   // the invoice's message alone
        QCOMPARE(issued(number), QStringLiteral("1/0"));
        QVERIFY(lastTmp > 0);
        QCOMPARE(kept(lastTmp), QStringLiteral("0"));
    }

    // Cancelling a sale with its receipt: Yes with the right deletes the receipt with its
    // message and activity, the form closes; without the right the form stays open; a
    // receipt in a final voucher stays and the form closes after the message.
    void cancelWithMoney()
    {
        partyAccount = kBuyer;
        cash = 200000;
        const auto issueSale = [this]() {
            TFFactor* f = openFactor("NewF_FO");
            const QString number = f->Edit1->text();
            addLine(f);
            issue(f);
            closeAll();
            return number;
        };
        const auto cancel = [this](const QString& number, std::initializer_list<int> answers) {
            actions->Execute(QStringLiteral("ViewF_FO"));
            TFEditBill* e = editForm();
            e->Edit1->setFocus();
            e->Edit1->setText(number);
            QTest::keyClick(e->Edit1, Qt::Key_Return);
            DialogScript script;
            for (int a : answers)
                script.Answer(a);
            e->GvKala->setFocus();
            QTest::keyClick(e, Qt::Key_Delete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return script.Texts();
        };
        const auto money = [this](const QString& number) {
            return text(QStringLiteral("SELECT coalesce(Nu_Money, 0) FROM dbo.H_FO WHERE NuFO = %1").arg(number));
        };

        // With the right.
        QString number = issueSale();
        QString receipt = money(number);
        QVERIFY(receipt.toInt() > 0);
        QStringList texts = cancel(number, {mrYes, mrYes, mrOk});
        QCOMPARE(texts, (QStringList{kMsgEditBillAskCancel, kMsgEditBillAskCancelMoney,
                                     QStringLiteral("رسيد وجه مورد نظر به درستي حذف شد")}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(receipt)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ref_Nu = '%1' AND Ac_Kind = 3 "
                                     "AND Ac_Desc = 'دريافت وجه'").arg(receipt)),
                 QStringLiteral("1"));
        QVERIFY(!editForm());

        // Without the right: the refusal, the form stays, the receipt too.
        number = issueSale();
        receipt = money(number);
        UserAccess.F_ResidVajh_D.Exclude(FA_Del);
        texts = cancel(number, {mrYes, mrYes, mrOk});
        QCOMPARE(texts.mid(0, 2), (QStringList{kMsgEditBillAskCancel, kMsgEditBillAskCancelMoney}));
        QCOMPARE(texts.size(), 3);
        QVERIFY(editForm());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(receipt)), QStringLiteral("1"));
        closeAll();
        UserAccess.F_ResidVajh_D = AccessToAmaliat::All();

        // In a final voucher of its own: the message, the receipt stays, the form closes.
        number = issueSale();
        receipt = money(number);
        exec(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) SELECT max(M_Num) + 1, localtimestamp(0), true "
                            "FROM dbo.HeadS; UPDATE dbo.H_Vajh SET S_A_Num = (SELECT max(A_Num) FROM dbo.HeadS) "
                            "WHERE Nu_Vajh = %1").arg(receipt));
        texts = cancel(number, {mrYes, mrYes, mrOk});
        QCOMPARE(texts.value(2), kMsgVajhInFixedVoucher);
        QVERIFY(!editForm());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(receipt)), QStringLiteral("1"));

        // Its lines used (the server's answer other than 1): the message, the receipt stays,
        // the form closes.
        number = issueSale();
        receipt = money(number);
        exec(QStringLiteral("ALTER FUNCTION dbo.CanEditResideVajh(integer, integer) RENAME TO CanEditResideVajh_real; "
                            "CREATE FUNCTION dbo.CanEditResideVajh(Number integer, Kind integer DEFAULT 0) RETURNS integer "
                            "LANGUAGE sql AS $$ SELECT 0 $$"));
        texts = cancel(number, {mrYes, mrYes, mrOk});
        exec(QStringLiteral("DROP FUNCTION dbo.CanEditResideVajh(integer, integer); "
                            "ALTER FUNCTION dbo.CanEditResideVajh_real(integer, integer) RENAME TO CanEditResideVajh"));
        QCOMPARE(texts.value(2), kMsgVajhLinesUsed);
        QVERIFY(!editForm());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(receipt)), QStringLiteral("1"));

        // A deletion answering a code of no text says that nothing was deleted.
        number = issueSale();
        receipt = money(number);
        exec(QStringLiteral("ALTER FUNCTION dbo.Del_D_Vajh(integer) RENAME TO Del_D_Vajh_real; "
                            "CREATE FUNCTION dbo.Del_D_Vajh(Nu_Vajh integer, OUT return_value integer) "
                            "LANGUAGE sql AS $$ SELECT -99 $$"));
        texts = cancel(number, {mrYes, mrYes, mrOk});
        exec(QStringLiteral("DROP FUNCTION dbo.Del_D_Vajh(integer); ALTER FUNCTION dbo.Del_D_Vajh_real(integer) RENAME TO Del_D_Vajh"));
        QCOMPARE(texts.value(2), kMsgVajhCancelFailed);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = %1").arg(receipt)), QStringLiteral("1"));
    }

    // The voucher review from the number's double click: changeable with the kind's voucher
    // right, the year open and the invoice editable (CanED_Factor;1 refusing with -3 makes
    // it not, with another code it stays); an empty number opens nothing; while correcting
    // nothing either.
    void voucherReview()
    {
        partyAccount = kBuyer;
        cash = 0;
        const QString number = issueSale();
        TFEditBill* e = showInvoice(number);
        QVERIFY(e);
        const auto review = [&] {
            std::optional<bool> canEdit;
            DialogScript script;
            script.Do([&](QDialog& d) {
                if (auto* r = qobject_cast<TFReviewActionSanad*>(&d))
                    canEdit = r->CanEditSanad;
                d.reject();
            });
            QTest::mouseDClick(e->Label23, Qt::LeftButton);
            return canEdit;
        };
        Kept<bool> right{UserAccess.FGM_FO_ChangeSanad};
        Kept<bool> year{FDM0->ThisYearIsActive};
        UserAccess.FGM_FO_ChangeSanad = true;
        QCOMPARE(review(), std::optional<bool>(true));
        UserAccess.FGM_FO_ChangeSanad = false;
        QCOMPARE(review(), std::optional<bool>(false));
        UserAccess.FGM_FO_ChangeSanad = true;
        FDM0->ThisYearIsActive = false;
        QCOMPARE(review(), std::optional<bool>(false));
        FDM0->ThisYearIsActive = true;
        exec(QStringLiteral("ALTER FUNCTION dbo.CanED_Factor(integer, integer) RENAME TO CanED_Factor_real"));
        for (const auto& [code, editable] : {std::pair{-3, false}, std::pair{-7, true}}) {
            exec(QStringLiteral("CREATE FUNCTION dbo.CanED_Factor(F_Kind integer, Nu_factor integer, OUT CanED boolean, "
                                "OUT return_value integer) LANGUAGE sql AS $$ SELECT false, %1 $$").arg(code));
            QCOMPARE(review(), std::optional<bool>(editable));
            exec(QStringLiteral("DROP FUNCTION dbo.CanED_Factor(integer, integer)"));
        }
        exec(QStringLiteral("ALTER FUNCTION dbo.CanED_Factor_real(integer, integer) RENAME TO CanED_Factor"));
        e->Label23->clear();
        QCOMPARE(review(), std::optional<bool>());
    }

    // The warehouse document from its number: a second request brings the open window
    // forward with the message; the money document by Ctrl+7: none issued gives the
    // message, a second request replaces the open window.
    void documentsOfTheInvoice()
    {
        partyAccount = kBuyer;
        cash = 0;
        const QString bare = issueSale();
        cash = 70000;
        const QString paid = issueSale();
        TFEditBill* e = showInvoice(bare);
        QVERIFY(e && !e->Label25->text().isEmpty());
        QTest::mouseDClick(e->Label25, Qt::LeftButton);
        QVERIFY(actions->FindMdiChild(QStringLiteral("FEditGhabzAnbar")));
        {
            DialogScript script;
            script.Accept();
            QTest::mouseDClick(e->Label25, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{kMsgEditBillTwoGhabz});
        }
        QCOMPARE(area->subWindowList().size(), 2);
        {
            DialogScript script;
            script.Accept();
            QTest::keyClick(e, Qt::Key_7, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgEditBillNoMoney});
        }
        closeAll();
        e = showInvoice(paid);
        QVERIFY(e->NuVajhFactoe > 0);
        QTest::keyClick(e, Qt::Key_7, Qt::ControlModifier);
        QCOMPARE(TMoneyEditorStandIn::alive, 1);
        QTest::keyClick(e, Qt::Key_7, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TMoneyEditorStandIn::alive, 1);
        auto* money = dynamic_cast<TMoneyEditorStandIn*>(ScreenOpener()->FindScreen(QStringLiteral("FEditResidVajh")));
        QVERIFY(money);
        QCOMPARE(money->number, qint64(e->NuVajhFactoe));
    }

    // Ctrl+6: a goods item with a sale period of 30 days is dated 30 days after the
    // invoice (into the next year from late in the last month); one of period 0 is cash.
    void dueDateAveraging()
    {
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, "
                            "Serial_flag, Point_Flag, K_PrFo, K_SalePeriod) VALUES ('Q', 'دوم', false, 'I', false, false, "
                            "false, false, 500, 0) ON CONFLICT DO NOTHING; INSERT INTO dbo.Inventory (A_Code, K_Code) "
                            "VALUES ('101', 'Q') ON CONFLICT DO NOTHING; UPDATE dbo.KalaId SET K_SalePeriod = 30 WHERE K_Code = 'P'"));
        partyAccount = kBuyer;
        cash = 0;
        TFFactor* f = openFactor("NewF_FO");
        const QString number = f->Edit1->text();
        addLine(f);
        f->LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            l.MainQty = l.Qty = Quantity(2);
            l.UnitPrice = Currency(500);
            return l;
        };
        f->cxTextEdit1->setText(QStringLiteral("Q"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        issue(f);
        closeAll();
        Kept<TDueDateAveragingFn> peer{DueDateAveragingPeer()};
        TDueDateAveraging seen;
        DueDateAveragingPeer() = [&](QWidget*, const TDueDateAveraging& c) { seen = c; };
        TFEditBill* e = showInvoice(number);
        QTest::keyClick(e, Qt::Key_6, Qt::ControlModifier);
        QCOMPARE(seen.page, TDueAveragingPage::Goods);
        QCOMPARE(seen.caption, QStringLiteral("راس گيري"));
        QCOMPARE(seen.rows.size(), 1);
        QCOMPARE(seen.rows.value(0).date, DateToFarsiStr(FarsiStrToDate(e->Label9->text()).addDays(30)));
        QCOMPARE(seen.rows.value(0).amount, Currency(1200000));
        QCOMPARE(seen.cashGoods, Currency(1000));
        QCOMPARE(seen.creditGoods, Currency(1200000));
        e->Label9->setText(QStringLiteral("1402/12/20"));
        QCOMPARE(e->FillDueDateAveraging().rows.value(0).date, QStringLiteral("1403/01/21"));
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_SalePeriod = 0"));
    }

    // Ctrl+8: the party picked, its sale invoices listed, the chosen one loaded; not while
    // correcting.
    void searchByParty()
    {
        partyAccount = kBuyer;
        cash = 0;
        const QString first = issueSale();
        issueSale();
        TFEditBill* e = showInvoice(first);
        QVERIFY(e);
        DialogScript script;
        int listed = 0;
        script.Do([&](QDialog& d) {
            auto* s = qobject_cast<TFSearchFactor*>(&d);
            QVERIFY(s);
            QTest::mouseClick(s->B_GCodePlus, Qt::LeftButton);
            listed = s->MSRep.RecordCount();
            s->MSRep.First();
            QTest::mouseClick(s->B_Ok, Qt::LeftButton);
        });
        e->Edit1->setText(QStringLiteral("0"));
        QTest::keyClick(e, Qt::Key_8, Qt::ControlModifier);
        QVERIFY(listed >= 2);
        QCOMPARE(demanded, CompanyOptions().Acc_Bedeh);
        QVERIFY(e->FID > 0);
        QCOMPARE(e->Edit1->text(), QString::number(e->FID));

        // A purchase's sellers; no party to choose says so; a cancelled picker clears the
        // party too; F2 in the code box picks.
        TFSearchFactor p(e, TInvoiceKind::Purchase);
        partyAccount = kSeller;
        p.B_GCodePlusClick();
        QCOMPARE(demanded, CompanyOptions().Acc_Bestan);
        QCOMPARE(p.BE_GCode->text(), kSeller);
        pickedKind = SK_NonSelected;
        {
            DialogScript none;
            none.Accept();
            p.B_GCodePlusClick();
            QCOMPARE(none.Texts(), QStringList{QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد")});
        }
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        pickedKind = SK_GuyCode;
        QTest::keyClick(p.BE_GCode, Qt::Key_F2);
        QCOMPARE(p.BE_GCode->text(), kSeller);
        pickConfirmed = false;
        p.B_GCodePlusClick();
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        partyAccount = kBuyer;
    }

    // The payment link against the stand-in service: from the edit form no question, the
    // lines with their discounts in the total, the stored credentials sent with the option
    // of the question off; after a sale's issue the question, the balance added or taken
    // off, a credit above the payable refused, no mobile refused; the results "1", another
    // code and "0"; the password never in the log; nothing for a purchase or without a
    // gateway.
    void paymentLink()
    {
        QTemporaryDir dir;
        localsrv::LocalServer::MakeCertificate(dir.filePath(QStringLiteral("svc.crt")), dir.filePath(QStringLiteral("svc.key")),
                                               QStringLiteral("127.0.0.1"));
        const QByteArray cert = readFile(dir.filePath(QStringLiteral("svc.crt")));
        net::HttpsStandIn svc;
        QVERIFY(svc.Start(cert, readFile(dir.filePath(QStringLiteral("svc.key")))));
        QByteArray reply = R"({"ResCod":"1","Message":"ok"})";
        svc.SetHandler([&](const net::HttpStandIn::Request&) {
            net::HttpStandIn::Reply r;
            r.contentType = "application/json; charset=utf-8";
            r.body = reply;
            return r;
        });
        Kept<TPayLinkTransportFn> transport{PayLinkTransportPeer()};
        PayLinkTransportPeer() = [&] {
            return net::TPayLinkTransport{.baseUrl = svc.BaseUrl() + QStringLiteral("/"), .timeoutMs = 10000,
                                          .extraTrusted = QSslCertificate::fromData(cert, QSsl::Pem)};
        };
        Kept<bool> option{&TCompanyOptions::Send_PGatewayLink}, items{&TCompanyOptions::PGetWayWithKala};
        Kept<int> gateway{&TCompanyOptions::PGetWayActiveID};
        Kept<QString> name{&TCompanyOptions::PayLinkName}, user{&TCompanyOptions::PayLinkUserName};
        const auto body = [&] {
            return svc.Requests().isEmpty() ? QJsonObject() : QJsonDocument::fromJson(svc.Requests().last().body).object();
        };

        partyAccount = kBuyer;
        cash = 0;
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, false);
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 0);
        const QString number = issueSale();
        KeptSession keep;
        w->SignedIn(QStringLiteral("5000"));
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 1);
        SetCompanyOption(&TCompanyOptions::PGetWayWithKala, true);
        SetCompanyOption(&TCompanyOptions::PayLinkName, QStringLiteral("link1"));
        SetCompanyOption(&TCompanyOptions::PayLinkUserName, QStringLiteral("shop"));
        w->Gateway(1, QStringLiteral("S3cret-pw"));

        // From the edit form: no question, the stored credentials, the lines.
        TFEditBill* e = showInvoice(number);
        QVERIFY(e);
        e->GuyMobile = QStringLiteral("09121234567");
        e->GuyPrintTitle = QStringLiteral("آرش");
        {
            DialogScript script;
            script.Accept();
            e->N7->trigger();
            QCOMPARE(script.Texts(), QStringList{kMsgPayLinkSent});
        }
        QJsonObject b = body();
        QCOMPARE(b.value(QStringLiteral("PayLinkName")).toString(), QStringLiteral("link1"));
        QCOMPARE(b.value(QStringLiteral("UserName")).toString(), QStringLiteral("shop"));
        QCOMPARE(b.value(QStringLiteral("Password")).toString(), QStringLiteral("S3cret-pw"));
        QCOMPARE(b.value(QStringLiteral("InvoiceNo")).toString(), number);
        QCOMPARE(b.value(QStringLiteral("MobileNo")).toString(), QStringLiteral("09121234567"));
        QVERIFY(!w->log().contains(QStringLiteral("S3cret-pw")));
        // Other answers: a code of the service, and "0".
        for (const auto& [answer, text] : {std::pair{QByteArray(R"({"ResCod":"-3","Message":"x"})"), QStringLiteral("-3")},
                                           std::pair{QByteArray(R"({"ResCod":"0","Message":"x"})"), kMsgPayLinkFailed}}) {
            reply = answer;
            DialogScript script;
            script.Accept();
            e->N7->trigger();
            QCOMPARE(script.Texts(), QStringList{text});
        }
        reply = R"({"ResCod":"1","Message":"ok"})";
        // No mobile; no gateway.
        e->GuyMobile.clear();
        {
            DialogScript script;
            script.Accept();
            e->N7->trigger();
            QCOMPARE(script.Texts(), QStringList{kMsgPayLinkNoMobile});
        }
        const qsizetype sent = svc.Requests().size();
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 0);
        e->GuyMobile = QStringLiteral("09121234567");
        e->N7->trigger();
        QCOMPARE(svc.Requests().size(), sent);
        closeAll();

        // After a sale's issue: the question, the balance box.
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 1);
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, true);
        const auto issueWithLink = [&](const QString& mark, const QString& balance, bool withBalance, const QString& mobile) {
            TFFactor* f = openFactor("NewF_FO");
            addLine(f);
            f->GuyMobile = mobile;
            f->Tashkhis->setText(mark);
            f->L_SH_MANDE->setText(balance);
            DialogScript script;
            script.Accept();   // the invoice's message
            script.Do([withBalance](QDialog& d) {
                if (auto* c = d.findChild<QCheckBox*>(QStringLiteral("CHK_WithBalance")))
                    c->setChecked(withBalance);
                d.done(mrYes);
            });
            script.Accept();
            QApplication::setActiveWindow(main.get());
            QTest::keyClick(f->cxGrid1, Qt::Key_S, Qt::ControlModifier);
            QTest::qWait(0);
            closeAll();
            return script.Texts();
        };
        QStringList texts = issueWithLink(kMarkDebtor, QStringLiteral("300,000"), true, QStringLiteral("09121234567"));
        QCOMPARE(texts.value(1), kMsgPayLinkAsk);
        QCOMPARE(texts.value(2), kMsgPayLinkSent);
        b = body();
        QCOMPARE(b.value(QStringLiteral("Amount")).toVariant().toString(), QStringLiteral("1500000"));
        texts = issueWithLink(kMarkCreditor, QStringLiteral("200,000"), true, QStringLiteral("09121234567"));
        QCOMPARE(texts.value(2), kMsgPayLinkSent);
        QCOMPARE(body().value(QStringLiteral("Amount")).toVariant().toString(), QStringLiteral("1000000"));
        texts = issueWithLink(kMarkCreditor, QStringLiteral("2,000,000"), true, QStringLiteral("09121234567"));
        QCOMPARE(texts.value(2), kMsgPayLinkCreditor);
        texts = issueWithLink(kMarkDebtor, QStringLiteral("0"), false, QString());
        QCOMPARE(texts.value(2), kMsgPayLinkNoMobile);
        QVERIFY(!w->log().contains(QStringLiteral("S3cret-pw")));
        w->SignedOut();
    }
};

QX_TEST_CLASS(TstFactorMoney)
#include "tst_factor_money.moc"
