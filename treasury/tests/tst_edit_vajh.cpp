// The line change dialog as the parents call it: a given-back or assigned cheque refused
// with its text; a payment's bank line shown with its fee and rewritten with the typed
// values; the reference check leaving out the line itself and refusing another line's
// reference; a received cheque's line rewritten with its drawee; Esc changing nothing.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "treasury/UEditVajh.h"
#include "treasury/UVajhNaghd.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Drives EditVajhLine against a company database and checks three things: what the dialog shows,
// which messages it raises and what is left in the tables. Each test makes a fresh temporary
// document, inserts its lines directly by SQL, queues a DialogScript and only then calls
// EditVajhLine, because the script has to be in place before the dialog opens. The closure given
// to the script works the dialog's fields and buttons, and the stored row is read back afterwards.
// The company world and the bank account are made once and shared, while the pending documents are
// cleared before each test.
const QString kParty = QStringLiteral("1002000100001");

} // namespace

class TstEditVajh : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Account code of the one bank, filled in initTestCase. The tests put it on the paying side of
    // a payment line and on the receiving side of a receipt line.
    QString bank;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    int document(bool payment)
    {
        return w->co()
            .ExecScalar(payment ? QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()") : QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()"))
            .toInt();
    }
    // Every line starts with price 1000, fee 7 and the same date and bank name, so the tests
    // compare against these numbers. The document number is filled in first, then the four texts
    // in a single arg call, so a percent sign inside one of them is not taken for a placeholder.
    // Returns the new row's V_SysNo, the key EditVajhLine is given.
    qint64 line(int doc, const QString& kind, const QString& no, const QString& se, const QString& dt)
    {
        return w->co()
            .ExecScalar(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, V_Date, V_Desc, Se_Acc, Dt_Acc, Bank_Cost, Ch_Place) "
                                       "VALUES (%1, '%2', '%3', 1000, '2026-03-01', 'بابت', '%4', '%5', 7, 'ملت') RETURNING V_SysNo")
                            .arg(doc)
                            .arg(kind, no, se, dt))
            .toLongLong();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editvajh"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Sandogh", "F_Bank", "F_ResidVajh_D", "F_ResidVajh_P"});
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002'"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        // The code is read back from the row New_Bank made instead of being written out here.
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM dbo.TmpHVajh")); }

    void fixedCheques()
    {
        const int doc = document(false);
        // Each kind gets its own script, so the text list compared below holds that kind's message
        // alone. Exactly one text also means that no edit dialog came up beside the refusal.
        for (const QString& kind : {QStringLiteral("2"), QStringLiteral("3")}) {
            const qint64 id = line(doc, kind, QStringLiteral("c") + kind, kParty, bank);
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QVERIFY(!EditVajhLine(nullptr, {.SelectedEditRecordNumber = id}));
            QCOMPARE(script.Texts(), QStringList{kMsgEditVajhFixedCheques});
        }
    }

    // The fee shown for the bank the payment is made from; the line itself's reference is no
    // refusal, another pending line's is; the values rewritten.
    void paymentBankLine()
    {
        const int doc = document(true);
        const qint64 id = line(doc, QStringLiteral("0"), QStringLiteral("44"), bank, kParty);
        // A second line of the same document holding reference 55: it makes 55 a taken number, and
        // its untouched 1000 counts in the header sum checked later.
        line(doc, QStringLiteral("0"), QStringLiteral("55"), bank, kParty);
        qxtest::DialogScript script;
        QStringList seen;
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFEditVajh&>(d);
            seen << f.Ed_Type << QString::number(f.PBCost->isVisibleTo(&f)) << f.CxPricenaghdi->Value().ToString()
                 << f.Cx_BCost->Value().ToString() << f.CxFishNumber->text() << f.EdTarikhNaghdi->text();
            // The refusal opens inside this click and is closed by the mrOk queued after the
            // closure. The dialog stays open, so the same fields can be corrected and OK pressed
            // again.
            f.CxFishNumber->setText(QStringLiteral("55"));
            f.BtnOk->click();   // refused: the other line's reference
            // 44 is the number this line already has in the table, so the second OK passes only if
            // the check skips the line being edited.
            f.CxFishNumber->setText(QStringLiteral("44"));
            f.CxPricenaghdi->SetValue(Currency(2500));
            f.Cx_BCost->SetValue(Currency(12));
            f.cxVajhDesk->setText(QStringLiteral("اصلاح شده"));
            f.BtnOk->click();
        });
        script.Answer(mrOk);
        QVERIFY(EditVajhLine(nullptr, {.payment = true, .SelectedEditRecordNumber = id}));
        // The stored date 2026-03-01 is shown in the Persian calendar as 1404/12/10, and amounts
        // come out with four decimals.
        QCOMPARE(seen, (QStringList{QStringLiteral("Ed_Naghdi"), QStringLiteral("1"), QStringLiteral("1000.0000"), QStringLiteral("7.0000"),
                                    QStringLiteral("44"), QStringLiteral("1404/12/10")}));
        QCOMPARE(script.Texts().value(1), kMsgCashReferenceUsed);
        QCOMPARE(text(QStringLiteral("SELECT V_Price::numeric(19,0) || '/' || Bank_Cost::numeric(19,0) || '/' || V_No || '/' || V_Desc "
                                     "FROM dbo.TmpDVajh WHERE V_SysNo = %1").arg(id)),
                 QStringLiteral("2500/12/44/اصلاح شده"));
        // The header follows the edit: 2500 from the changed line plus 1000 from the other gives
        // 3500, with the fee of 12 left out.
        QCOMPARE(text(QStringLiteral("SELECT Sum_Naghd::numeric(19,0) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(doc)),
                 QStringLiteral("3500"));
        // A receipt's line never shows the fee; Esc changes nothing.
        const int other = document(false);
        const qint64 r = line(other, QStringLiteral("0"), QString(), kParty, bank);
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFEditVajh&>(d);
            seen = {QString::number(f.PBCost->isVisibleTo(&f))};
            // An amount unlike the stored 1000, so a save on Esc would show up in the row read
            // below.
            f.CxPricenaghdi->SetValue(Currency(9));
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        QVERIFY(!EditVajhLine(nullptr, {.SelectedEditRecordNumber = r}));
        QCOMPARE(seen, QStringList{QStringLiteral("0")});
        QCOMPARE(text(QStringLiteral("SELECT V_Price::numeric(19,0) FROM dbo.TmpDVajh WHERE V_SysNo = %1").arg(r)), QStringLiteral("1000"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A received cheque: the drawee's panel, the number required, the line rewritten.
    void receivedCheque()
    {
        const int doc = document(false);
        const qint64 id = line(doc, QStringLiteral("1"), QStringLiteral("900"), kParty, bank);
        qxtest::DialogScript script;
        QStringList seen;
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFEditVajh&>(d);
            seen << f.Ed_Type << QString::number(f.P_D_Check->isVisibleTo(&f)) << QString::number(f.P_P_Check->isVisibleTo(&f))
                 << f.CxCheqeNo->text() << f.CxBankName->currentText();
            // With the number empty the first OK is refused and the dialog stays open; the second
            // OK, with 901 typed, saves.
            f.CxCheqeNo->clear();
            f.BtnOk->click();
            f.CxCheqeNo->setText(QStringLiteral("901"));
            f.Cx_Sayad->setText(QStringLiteral("1234567890123456"));
            f.CxJary->setText(QStringLiteral("77"));
            f.BtnOk->click();
        });
        script.Answer(mrOk);
        QVERIFY(EditVajhLine(nullptr, {.SelectedEditRecordNumber = id}));
        QCOMPARE(seen, (QStringList{QStringLiteral("Ed_Modati"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("900"),
                                    QStringLiteral("ملت")}));
        // Index 1, as the edit dialog itself takes the first place in the script's texts and the
        // refusal comes second.
        QCOMPARE(script.Texts().value(1), kMsgEditChequeNoNumber);
        // The bank name is never touched in the dialog, so finding it here shows that saving keeps
        // it. In SQL a NULL in any of the joined columns would make the whole text NULL and fail
        // the comparison.
        QCOMPARE(text(QStringLiteral("SELECT V_No || '/' || Ch_Sayad || '/' || Ch_Jary || '/' || Ch_Place FROM dbo.TmpDVajh WHERE V_SysNo = %1")
                          .arg(id)),
                 QStringLiteral("901/1234567890123456/77/ملت"));
    }
};

QX_TEST_CLASS(TstEditVajh)
#include "tst_edit_vajh.moc"
