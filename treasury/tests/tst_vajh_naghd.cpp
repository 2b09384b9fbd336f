// The cash and bank line dialog as a person uses it, with a parent of the test's own that
// stores through the shared line writer: the kinds' account lists (one account chosen by
// itself, none refused), the fee only for a payment's bank line, the checks in their order
// with the reference used by a pending or an issued line, the generated description, the
// line stored with its accounts by the direction and the boxes cleared, a line the parent
// refused kept as typed, the thousand key, and the parent reading its lines again after
// Esc.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UTreasuryAccounts.h"
#include "treasury/UVajhNaghd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kParty = QStringLiteral("1002000100001");

// A parent that stores into its own temporary document, or refuses every line.
class Parent : public TVajhLineParent {
public:
    int doc = 0;
    bool payment = false;
    bool refuse = false;
    int refreshed = 0;
    QList<TCashLine> lines;
    bool SaveNewVajhNaghd(const TCashLine& line) override
    {
        lines << line;
        return !refuse && StoreCashLine(doc, payment, kParty, line, QStringLiteral("test"));
    }
    void RefreshVajhLines() override { ++refreshed; }
};

// Typed into the box (a Persian text is put in as an input method would).
void type(QWidget* box, const QString& text)
{
    box->setFocus();
    auto* e = qobject_cast<QLineEdit*>(box);
    if (e)
        e->clear();
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 128;
    if (latin || !e)
        QTest::keyClicks(box, text);
    else
        e->insert(text);
}

} // namespace

class TstVajhNaghd : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QString box, bank;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    int document(bool payment)
    {
        return w->co()
            .ExecScalar(payment ? QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()") : QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()"))
            .toInt();
    }
    // The dialog shown for the parent, the bank kind chosen as it opens.
    std::unique_ptr<TFVajhNaghd> open(Parent& p, const QString& party = QStringLiteral("آرش"))
    {
        auto f = std::make_unique<TFVajhNaghd>(nullptr, &p, TVajhNaghdOpen{.payment = p.payment, .AccName_Taraf = party});
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    void choose(TFVajhNaghd& f, Qt::Key kind)
    {
        QApplication::setActiveWindow(&f);
        QTest::keyClick(&f, kind);
        QApplication::processEvents();
    }
    // A whole line typed: amount, reference, then the description the reference made.
    void fill(TFVajhNaghd& f, const QString& amount, const QString& reference = {})
    {
        type(f.CxPrice, amount);
        type(f.CxFishNumber, reference);
        QTest::keyClick(f.CxFishNumber, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("vajhnaghd"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002'"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Sandogh('2001', 'صندوق يک')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1002', 'صادرات', 'مرکزي', '456')")), QStringLiteral("1"));
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; UPDATE dbo.Bank SET B_Active = true")); }

    // The cash boxes: the heading's one visible account (the seed's first box and ours:
    // only ours is a cash box's) is chosen and the focus goes to the date; a receipt never
    // shows the fee. The banks: two, so the list drops down; none active, the message.
    void accountLists()
    {
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        QCOMPARE(f->windowTitle(), QStringLiteral("دريافت وجه نقد"));
        QCOMPARE(f->RzListBox1->currentRow(), 1);
        choose(*f, Qt::Key_F2);
        QCOMPARE(f->Label4->text(), box);
        QCOMPARE(f->Label5->text(), QStringLiteral("صندوق يک"));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdTarikh));
        QVERIFY(!f->PBCost->isVisible());
        choose(*f, Qt::Key_F3);
        QCOMPARE(f->MsAccCode.RecordCount(), 2);
        QVERIFY(f->Label4->text().isEmpty());
        QVERIFY(!f->PBCost->isVisible());
        f->L_AccSelected->hidePopup();
        exec(QStringLiteral("UPDATE dbo.Bank SET B_Active = false"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        choose(*f, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{kMsgTreasuryNoAccounts});
    }

    // The checks in their order, each keeping what was typed; the reference used by a
    // pending line of another document and by an issued line.
    void checks()
    {
        Parent p;
        p.doc = document(false);
        const int other = document(false);
        exec(QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', '55', 10, NULL, NULL, '%2', '%3')").arg(other).arg(kParty, box));
        auto f = open(p);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->RzListBox1->setCurrentRow(0);
        f->BtnSaveInResidVajh->click();   // before the list was read: no account
        QCOMPARE(script.LastText(), kMsgCashNoAccount);
        f->L_AccSelected->hidePopup();
        choose(*f, Qt::Key_F2);
        script.Answer(mrOk);
        f->BtnSaveInResidVajh->click();
        QCOMPARE(script.LastText(), kMsgCashNoAmount);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->CxPrice));
        type(f->CxPrice, QStringLiteral("1000"));
        script.Answer(mrOk);
        f->BtnSaveInResidVajh->click();
        QCOMPARE(script.LastText(), kMsgCashNoDescription);
        type(f->CxFishNumber, QStringLiteral("55"));
        type(f->cxVajhDesk, QStringLiteral("بابت"));
        script.Answer(mrOk);
        f->BtnSaveInResidVajh->click();
        QCOMPARE(script.LastText(), kMsgCashReferenceUsed);
        QCOMPARE(f->CxPrice->Value(), Currency(1000));
        QCOMPARE(f->cxVajhDesk->text(), QStringLiteral("بابت"));
        QVERIFY(p.lines.isEmpty());
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1; "
                            "INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (900, 0); "
                            "INSERT INTO dbo.D_Vajh (Id_Vajh, V_kind, Ch_NO, V_Price) "
                            "  SELECT Id_Vajh, '0', '55', 10 FROM dbo.H_Vajh WHERE Nu_Vajh = 900").arg(other));
        script.Answer(mrOk);
        f->BtnSaveInResidVajh->click();
        QCOMPARE(script.LastText(), kMsgCashReferenceUsed);
        exec(QStringLiteral("DELETE FROM dbo.H_Vajh"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A receipt's line: the description made when the reference is left, Enter in the
    // description saves it with the cash box debited and the party credited; the amount,
    // reference and description cleared, the account and date kept, the focus on the date.
    // A line the parent refuses keeps what was typed.
    void receiptLine()
    {
        Parent p;
        p.doc = document(false);
        auto f = open(p);
        choose(*f, Qt::Key_F2);
        const QString today = f->EdTarikh->text();
        QCOMPARE(today, DateToFarsiStr(sys::Clock::Today()));
        fill(*f, QStringLiteral("2500"), QStringLiteral("771"));
        QCOMPARE(f->cxVajhDesk->text(),
                 QStringLiteral("دريافت از آرش طي فيش {771} در تاريخ (") + today + QStringLiteral(") به صندوق يک"));
        QTest::keyClick(f->cxVajhDesk, Qt::Key_Return);
        QCOMPARE(text(QStringLiteral("SELECT V_kind || '/' || V_No || '/' || V_Price::numeric(19,0) || '/' || Se_Acc || '/' || Dt_Acc || '/' || "
                                     "Bank_Cost::numeric(19,0) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(p.doc)),
                 QStringLiteral("0/771/2500/%1/%2/0").arg(kParty, box));
        QVERIFY(f->CxPrice->Value().IsZero());
        QVERIFY(f->CxFishNumber->text().isEmpty() && f->cxVajhDesk->text().isEmpty());
        QCOMPARE(f->Label4->text(), box);
        QCOMPARE(f->EdTarikh->text(), today);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdTarikh));
        // Without a reference, and without the party's name.
        f->AccName_Taraf.clear();
        fill(*f, QStringLiteral("10"));
        QCOMPARE(f->cxVajhDesk->text(), QStringLiteral(" در تاريخ (") + today + QStringLiteral(")دريافت به صندوق يک"));
        p.refuse = true;
        QTest::keyClick(f->cxVajhDesk, Qt::Key_Return);
        QCOMPARE(p.lines.size(), 2);
        QCOMPARE(f->CxPrice->Value(), Currency(10));
        QVERIFY(!f->cxVajhDesk->text().isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(p.doc)), QStringLiteral("1"));
    }

    // A payment from a bank shows the fee and stores it; the bank credited, the party
    // debited; the numpad '+' multiplies the amount by a thousand.
    void paymentFromBank()
    {
        Parent p;
        p.payment = true;
        p.doc = document(true);
        exec(QStringLiteral("UPDATE dbo.Bank SET B_Active = false WHERE B_Code = '1002'"));
        auto f = open(p);
        QCOMPARE(f->windowTitle(), QStringLiteral("پرداخت وجه نقد"));
        choose(*f, Qt::Key_F3);
        QCOMPARE(f->Label4->text(), bank);
        QVERIFY(f->PBCost->isVisible());
        type(f->CxPrice, QStringLiteral("2"));
        QTest::keyClick(f->CxPrice, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(f->CxPrice->Value(), Currency(2000));
        QTest::keyClick(f->CxPrice, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Cx_BCost));
        type(f->Cx_BCost, QStringLiteral("15"));
        type(f->CxFishNumber, QString());
        QTest::keyClick(f->CxFishNumber, Qt::Key_Return);
        QCOMPARE(f->cxVajhDesk->text(), QStringLiteral("پرداخت به آرش در تاريخ (") + f->EdTarikh->text() + QStringLiteral(") از ملت"));
        QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(text(QStringLiteral("SELECT V_Price::numeric(19,0) || '/' || Se_Acc || '/' || Dt_Acc || '/' || Bank_Cost::numeric(19,0) "
                                     "FROM dbo.TmpDVajh WHERE V_Id = %1").arg(p.doc)),
                 QStringLiteral("2000/%1/%2/15").arg(bank, kParty));
        // The cash box of a payment takes no fee.
        choose(*f, Qt::Key_F2);
        QVERIFY(!f->PBCost->isVisible());
    }

    // Esc closes the dialog; the parent reads its lines again.
    void escRefreshes()
    {
        Parent p;
        p.doc = document(false);
        qxtest::DialogScript script;
        script.Key(Qt::Key_Escape);
        ShowVajhNaghd(nullptr, &p, {.AccName_Taraf = QStringLiteral("آرش")});
        QCOMPARE(p.refreshed, 1);
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().objectName, QStringLiteral("FVajhNaghd"));
    }
};

QX_TEST_CLASS(TstVajhNaghd)
#include "tst_vajh_naghd.moc"
