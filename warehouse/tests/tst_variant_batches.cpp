// The expiry batches of a line as a user drives them: a complete line closing at once with
// the Persian formats set again, the repeat question's Yes, No and Cancel, two rows merged
// by an edit, the date and consistency checks, the choose page's limits by line kind and
// stock control, and a batch a corrected purchase's dispatch note took.

#include "core/DocumentKinds.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/UVariantParts.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace variantfixture;

namespace {

const QString kRepeat = QStringLiteral(
    "اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\rاگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\r"
    "اگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\rو در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده "
    "هستيد کليد انصراف\rرا فشار دهــــــــــــــــيد");

// The batch dialog of the choose page: the quantity, then its confirm.
qxtest::DialogScript::Action batchQty(QString qty, QString note = {})
{
    return [=](QDialog& d) {
        auto& s = dynamic_cast<TFSelectColor_Exp&>(d);
        s.CxEQuantity->setText(qty);
        s.EdNote->setText(note);
        s.Confirm();
    };
}

} // namespace

class TstVariantBatches : public QObject, variantfixture::Bench {
    Q_OBJECT

    QString rows()
    {
        return value(QStringLiteral("SELECT string_agg(BatchNo || '=' || Qty::numeric(19,0) || coalesce(':' || Exp_Note, ''), ' ' "
                                    "ORDER BY BatchNo) FROM dbo.Tmp_Exp WHERE TmpHeader_id = %1")
                         .arg(doc))
            .toString();
    }
    std::unique_ptr<TFFactorExp> dialog(bool create, const QString& qty, const QString& a = QStringLiteral("101"),
                                        const QString& k = QStringLiteral("K1"))
    {
        auto f = std::make_unique<TFFactorExp>();
        f->TmpFactorId = doc;
        f->Selected_ACode = a;
        f->Selected_KCode = k;
        f->SetRequest(Quantity::FromString(qty));
        create ? f->ShowCreatePage() : f->ShowChoosePage();
        return f;
    }
    // Fills the create page's entry.
    static void entry(TFFactorExp& f, const QString& batch, const QString& qty, const QDate& made = QDate(2024, 1, 1),
                      const QDate& expires = QDate(2025, 1, 1), const QString& note = {})
    {
        f.EdBatchNo->setText(batch);
        f.CxQuantity->setText(qty);
        f.DtManuDate->setDate(made);
        f.EdManuShDate->SetDate(DateToFarsiStr(made));
        f.DtExpDate->setDate(expires);
        f.EdExpShDate->SetDate(DateToFarsiStr(expires));
        f.EdNote->setText(note);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("variantbatches"));
        exec(QString::fromLatin1(kRows));
        exec(QStringLiteral(
            "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi) VALUES "
            "('101', 'K2', 'E1', '2024-01-01', '1402/10/11', '2025-06-01', '1404/03/11', 4), "
            "('101', 'K2', 'E2', '2024-02-01', '1402/11/12', '2025-03-01', '1403/12/11', 10), "
            "('101', 'K2', 'E0', '2024-02-01', '1402/11/12', '2025-03-01', '1403/12/11', 0), "
            "('102', 'K1', 'B9', '2023-01-01', '1401/10/11', '2024-01-01', '1402/10/11', 5)"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        startTest(SF_kind::SF_KH);
    }
    void cleanup()
    {
        endTest(QStringLiteral("DELETE FROM dbo.Stock_Move_Exp; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz"));
    }

    // A line whose batches hold its quantity already closes with OK as soon as it opens,
    // and closing sets the program's formats again.
    void completeLineClosesAtOnce()
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, Qty) VALUES "
                            "(%1, '101', 'K1', 'X1', 2), (%1, '101', 'K1', 'X2', 3)")
                 .arg(doc));
        SetProgramFormatSettings();
        const TFormatSettings program = FormatSettings();
        FormatSettings().ShortDateFormat = QStringLiteral("DD.MM.YYYY");
        FormatSettings().DecimalSeparator = u',';
        auto f = dialog(true, QStringLiteral("5"));
        QCOMPARE(f->windowTitle(), QStringLiteral("ايجاد و انتخاب تاريخ انقضاي کالا"));
        qxtest::DialogScript script;
        script.Do([](QDialog&) {});
        QCOMPARE(ui::ExecModal(*f), int(QDialog::Accepted));
        QCOMPARE(f->EdEntered->text(), QStringLiteral("5"));
        QCOMPARE(FormatSettings().ShortDateFormat, program.ShortDateFormat);
        QCOMPARE(FormatSettings().DecimalSeparator, program.DecimalSeparator);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The same batch twice on the create page: Yes adds, No replaces, Cancel keeps the row
    // as it was and goes back to the batch box. A new batch may go beyond the request: it
    // is stored and the excess is told.
    void repeatQuestionOnTheCreatePage()
    {
        auto f = dialog(true, QStringLiteral("6"));
        f->show();
        qxtest::DialogScript script;
        entry(*f, QStringLiteral(" B7 "), QStringLiteral("2"), QDate(2024, 1, 1), QDate(2025, 1, 1), QStringLiteral("first"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B7=2:first"));
        QVERIFY(f->EdBatchNo->text().isEmpty());
        QCOMPARE(f->EdEntered->text(), QStringLiteral("2"));
        script.Answer(mrYes).Answer(mrOk);
        entry(*f, QStringLiteral("B7"), QStringLiteral("3"), QDate(2024, 1, 1), QDate(2025, 1, 1), QStringLiteral("second"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B7=5:second"));
        QCOMPARE(script.Texts(), (QStringList{kRepeat, variants::kMsgCreated}));
        script.Clear();
        script.Answer(mrNo).Answer(mrOk);
        entry(*f, QStringLiteral("B7"), QStringLiteral("4"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B7=4"));
        script.Clear();
        script.Answer(mrCancel);
        entry(*f, QStringLiteral("B7"), QStringLiteral("1"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B7=4"));
        QCOMPARE(f->EdBatchNo->text(), QStringLiteral("B7"));
        QCOMPARE(script.Texts(), QStringList{kRepeat});
        // Beyond the request: stored, and told.
        script.Clear();
        script.Answer(mrOk);
        entry(*f, QStringLiteral("B8"), QStringLiteral("3"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B7=4 B8=3"));
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("تعداد وارد شده بيشتر از تعداد درخواستي مي باشد")});
        QVERIFY(f->isVisible());
        // Reaching it closes.
        exec(QStringLiteral("DELETE FROM dbo.Tmp_Exp WHERE BatchNo = 'B8'"));
        entry(*f, QStringLiteral("B8"), QStringLiteral("2"));
        f->CreateClick();
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
    }

    // An edited row given the batch number of another row merges into it.
    void editMergesTwoRows()
    {
        auto f = dialog(true, QStringLiteral("20"));
        f->show();
        qxtest::DialogScript script;
        entry(*f, QStringLiteral("B1"), QStringLiteral("2"));
        f->CreateClick();
        entry(*f, QStringLiteral("B2"), QStringLiteral("3"));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B1=2 B2=3"));
        QVERIFY(f->MsTmpExp.Locate(u"BatchNo", QStringLiteral("B2")));
        QTest::keyClick(f->G_Chosen, Qt::Key_F4);
        QCOMPARE(f->BtnCreate->text(), QStringLiteral("اصلاح"));
        QCOMPARE(f->EdBatchNo->text(), QStringLiteral("B2"));
        QCOMPARE(f->CxQuantity->text(), QStringLiteral("3"));
        f->EdBatchNo->setText(QStringLiteral("B1"));
        script.Answer(mrYes).Answer(mrOk);
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B1=5"));
        QCOMPARE(script.Texts(), (QStringList{kRepeat, variants::kMsgEdited}));
        QCOMPARE(f->BtnCreate->text(), QStringLiteral("ايجاد"));
        // An edit without a clash changes the row itself.
        QVERIFY(f->MsTmpExp.Locate(u"BatchNo", QStringLiteral("B1")));
        f->EditChosen();
        f->EdBatchNo->setText(QStringLiteral("B3"));
        f->CxQuantity->setText(QStringLiteral("7"));
        script.Clear();
        script.Answer(mrOk);
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B3=7"));
        // F3 asks, then deletes.
        script.Clear();
        script.Answer(mrYes);
        QTest::keyClick(f->G_Chosen, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("آيا مطمئن به حذف اين تاريخ انقضاي کالا از فاکتور هستيد؟")});
        QCOMPARE(rows(), QString());
    }

    // The entry's checks in their order, each with its message; and a batch number that
    // stands in stock with other dates, whatever the warehouse.
    void dateAndConsistencyChecks()
    {
        auto f = dialog(true, QStringLiteral("20"));
        f->show();
        struct Case {
            QString batch, qty, manuSolar;
            QDate made, expires;
            QString message;
        };
        const QDate a(2024, 1, 1), b(2025, 1, 1);
        const QList<Case> cases{
            {QStringLiteral("  "), QStringLiteral("1"), {}, a, b, QStringLiteral("شماره توليد را وارد نمائيد")},
            {QStringLiteral("B1"), QStringLiteral("0"), {}, a, b, QStringLiteral("مقدار خريداري شده بايد از صفر بزرگتر باشد")},
            {QStringLiteral("B1"), QStringLiteral("1"), QStringLiteral("1402/13/40"), a, b,
             QStringLiteral("تاريخ توليد راصحيح وارد نمائيد")},
            {QStringLiteral("B1"), QStringLiteral("1"), {}, b, b, QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد")},
            {QStringLiteral("B1"), QStringLiteral("1"), {}, b, a, QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد")},
            {QStringLiteral("B9"), QStringLiteral("1"), {}, a, b,
             QStringLiteral("براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد")},
        };
        for (const Case& c : cases) {
            entry(*f, c.batch, c.qty, c.made, c.expires);
            if (!c.manuSolar.isEmpty())
                f->EdManuShDate->setText(c.manuSolar);
            qxtest::DialogScript script;
            script.Answer(mrOk);
            f->CreateClick();
            QCOMPARE(script.Texts(), QStringList{c.message});
            QCOMPARE(rows(), QString());
        }
        // The batch with its own dates in stock is taken in another warehouse too.
        entry(*f, QStringLiteral("B9"), QStringLiteral("1"), QDate(2023, 1, 1), QDate(2024, 1, 1));
        f->CreateClick();
        QCOMPARE(rows(), QStringLiteral("B9=1"));
        QCOMPARE(value(QStringLiteral("SELECT Manu_Shdate || ' ' || Exp_ShDate || ' ' || to_char(Exp_Date, 'YYYY-MM-DD') "
                                      "FROM dbo.Tmp_Exp WHERE TmpHeader_id = %1")
                           .arg(doc))
                     .toString(),
                 QStringLiteral("1401/10/11 1402/10/11 2024-01-01"));
        // A valid Solar text sets its picker; an invalid one is refused where it stands.
        f->EdExpShDate->setFocus();
        f->EdExpShDate->setText(QStringLiteral("1404/01/01"));
        f->EdExpShDate->setModified(true);
        emit f->EdExpShDate->editingFinished();
        QCOMPARE(f->DtExpDate->date(), FarsiStrToDate(QStringLiteral("1404/01/01")));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->EdExpShDate->setText(QStringLiteral("1404/14/01"));
        f->EdExpShDate->setModified(true);
        emit f->EdExpShDate->editingFinished();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgInvalidDate});
        QCOMPARE(f->DtExpDate->date(), FarsiStrToDate(QStringLiteral("1404/01/01")));
    }

    // The lists show both calendars, and the expiry is sought by its Solar date as well:
    // typing it in the Solar box finds the batch and moves the Gregorian box along.
    void solarDatesShownAndSought()
    {
        SetLineKind(SF_kind::SF_FO);
        auto f = dialog(false, QStringLiteral("6"), QStringLiteral("101"), QStringLiteral("K2"));
        f->show();
        for (const QString& field : {QStringLiteral("Exp_ShDate"), QStringLiteral("Manu_Shdate")}) {
            QVERIFY(f->G_Batches->ShownFields().contains(field));
            QVERIFY(f->G_Chosen->ShownFields().contains(field));
        }
        QCOMPARE(f->MsExpExist.FieldByName(u"BatchNo").AsString(), QStringLiteral("E2"));
        // The box takes the focus first, and what it does on taking it (placing the cursor
        // after the event loop turns) is over before the typing starts.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->EdSearchExpSh->setFocus();
        QTRY_VERIFY(f->EdSearchExpSh->hasFocus());
        QTest::qWait(20);
        f->EdSearchExpSh->selectAll();
        QTest::keyClicks(f->EdSearchExpSh, QStringLiteral("14040311"));
        QCOMPARE(f->DtSearchExp->date(), QDate(2025, 6, 1));
        QCOMPARE(f->MsExpExist.FieldByName(u"BatchNo").AsString(), QStringLiteral("E1"));
        QCOMPARE(f->EdSearchExpSh->text(), QStringLiteral("1404/03/11"));
    }

    // The choose page: only batches in stock are offered; more than the request is
    // refused; in a sale of controlled goods adding to a chosen batch beyond its stock is
    // refused, in a sale proforma it is not; replacing is held to the request; the batch
    // dialog of an edit is held to the request too.
    void choosePageLimits()
    {
        SetLineKind(SF_kind::SF_FO);
        auto f = dialog(false, QStringLiteral("6"), QStringLiteral("101"), QStringLiteral("K2"));
        f->show();
        QCOMPARE(qxtest::Column(f->MsExpExist, u"BatchNo"), (QStringList{"E2", "E1"}));
        qxtest::DialogScript script;
        auto take = [&](const QString& batch) {
            QVERIFY(f->MsExpExist.Locate(u"BatchNo", batch));
            f->ChooseBatch();
        };
        script.Do(batchQty(QStringLiteral("4"), QStringLiteral("n1")));
        take(QStringLiteral("E1"));
        QCOMPARE(rows(), QStringLiteral("E1=4:n1"));
        QCOMPARE(value(QStringLiteral("SELECT Manu_Shdate || ' ' || to_char(Exp_Date, 'YYYY-MM-DD') FROM dbo.Tmp_Exp "
                                      "WHERE TmpHeader_id = %1")
                           .arg(doc))
                     .toString(),
                 QStringLiteral("1402/10/11 2025-06-01"));
        // Adding 1 to E1 goes beyond its stock of 4.
        script.Clear();
        script.Do(batchQty(QStringLiteral("1"))).Answer(mrYes).Answer(mrOk);
        take(QStringLiteral("E1"));
        QCOMPARE(script.Texts().mid(1), (QStringList{kRepeat, QStringLiteral("با اضافه کردن ، مقدار مورد درخواست بيشتر از موجودي "
                                                                             "کالا خواهد شد و اين کار امکان پذير نيست\nموجودي : 4")}));
        QCOMPARE(rows(), QStringLiteral("E1=4:n1"));
        // Three of E2 would make 7 of 6.
        script.Clear();
        script.Do(batchQty(QStringLiteral("3"))).Answer(mrOk);
        take(QStringLiteral("E2"));
        QCOMPARE(script.Texts().mid(1), QStringList{variants::kMsgAddingExceedsRequest});
        // 7 of E1 is beyond its stock (the batch dialog's own check); replacing E1 by 3 is
        // taken.
        script.Clear();
        script.Do(batchQty(QStringLiteral("7"))).Answer(mrOk).Reject();
        take(QStringLiteral("E1"));
        QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("مقدار مورد درخواست بيشتر از موجودي کالا است\nموجودي : 4")});
        QCOMPARE(rows(), QStringLiteral("E1=4:n1"));
        script.Clear();
        script.Do(batchQty(QStringLiteral("3"))).Answer(mrNo).Answer(mrOk);
        take(QStringLiteral("E1"));
        QCOMPARE(rows(), QStringLiteral("E1=3"));
        // In a sale proforma the batch's stock does not hold the line.
        SetLineKind(SF_kind::SF_PishFactor_Fo);
        script.Clear();
        script.Do(batchQty(QStringLiteral("2"))).Answer(mrYes).Answer(mrOk);
        take(QStringLiteral("E1"));
        QCOMPARE(rows(), QStringLiteral("E1=5"));
        // The edit of a row is held to the request: 7 of 6 is refused, 6 taken.
        QVERIFY(f->MsTmpExp.Locate(u"BatchNo", QStringLiteral("E1")));
        script.Clear();
        script.Do(batchQty(QStringLiteral("7"))).Answer(mrOk);
        QTest::keyClick(f->G_Chosen, Qt::Key_F4);
        QCOMPARE(script.Texts().mid(1), QStringList{variants::kMsgReplacingExceedsRequest});
        script.Clear();
        script.Do(batchQty(QStringLiteral("6"))).Answer(mrOk);
        f->EditChosen();
        QCOMPARE(rows(), QStringLiteral("E1=6"));
        QVERIFY(!f->isVisible());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // No batch in stock: told. A write the server refuses: told, nothing added.
    void emptyOfferAndRefusedWrite()
    {
        SetLineKind(SF_kind::SF_FO);
        auto f = dialog(false, QStringLiteral("6"), QStringLiteral("102"), QStringLiteral("K2"));
        f->show();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->ChooseBatch();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("کالاي مورد نظر در هيچ تاريخ خاصي داراي موجودي نمي باشد")});
        auto g = dialog(true, QStringLiteral("6"));
        g->TmpFactorId = doc + 1000;
        g->show();
        script.Clear();
        script.Answer(mrOk);
        entry(*g, QStringLiteral("B1"), QStringLiteral("1"));
        g->CreateClick();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgNotStored});
        QCOMPARE(g->EdBatchNo->text(), QStringLiteral("B1"));
    }

    // While an issued purchase is corrected a batch its dispatch note took can neither
    // change nor go; in a sale it can.
    void dispatchedBatchStays()
    {
        const IssuedLine out = IssueLine(*w, 1, 601, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("2"), 890001);
        IssueBatch(*w, out, -1, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("D1"), QStringLiteral("2"));
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, Qty) VALUES (%1, '101', 'K1', 'D1', 2)")
                 .arg(doc));
        SetLineKind(SF_kind::SF_KH, true);
        auto f = dialog(true, QStringLiteral("6"));
        f->show();
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrYes).Answer(mrOk);
        f->EditChosen();
        f->DeleteChosen();
        QCOMPARE(script.Texts(), (QStringList{variants::kMsgBatchDispatched,
                                              QStringLiteral("آيا مطمئن به حذف اين تاريخ انقضاي کالا از فاکتور هستيد؟"),
                                              variants::kMsgBatchDispatched}));
        QCOMPARE(f->BtnCreate->text(), QStringLiteral("ايجاد"));
        QCOMPARE(rows(), QStringLiteral("D1=2"));
        SetLineKind(SF_kind::SF_FO, true);
        script.Clear();
        script.Answer(mrYes);
        f->DeleteChosen();
        QCOMPARE(rows(), QString());
    }

    // A new batch starts today and keeps twelve months; the create page suggests the
    // warehouse's highest batch number.
    void defaultsOfTheCreatePage()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        auto f = dialog(true, QStringLiteral("6"), QStringLiteral("101"), QStringLiteral("K2"));
        sys::Clock::SetReal();
        f->show();
        QCOMPARE(f->DtManuDate->date(), QDate(2024, 3, 20));
        QCOMPARE(f->EdManuShDate->text(), DateToFarsiStr(QDate(2024, 3, 20)));
        QCOMPARE(f->DtExpDate->date(), QDate(2025, 3, 20));
        QCOMPARE(f->EdExpShDate->text(), DateToFarsiStr(QDate(2025, 3, 20)));
        QCOMPARE(f->EdBatchNo->text(), QStringLiteral("E2"));
    }
};

QX_TEST_CLASS(TstVariantBatches)
#include "tst_variant_batches.moc"
