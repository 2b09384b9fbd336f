// The warehouse document line dialog as a stock-document screen and a user drive it: the
// checks of OK in their order (with the stock held by mode and control, and a correction's
// own quantity added to the stock), the quantity of goods measured by dimensions, the three
// pickers opened by their strip, by Enter in the quantity and by the checks of OK, the
// sub-rows of a new line removed on cancel, the close checks of an existing line whose
// sub-rows changed, and the opener's contract.

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/documents/USelectKalaToGhabz.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/UFactorSerial.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace variantfixture;

namespace {

const QString kNoQty = QStringLiteral("لطفا\" تعداد يا مقدار کالا را وارد نماييد");
const QString kNegLength = QStringLiteral("طول کالا نمي تواند منفي باشد.");
const QString kNegWidth = QStringLiteral("عرض کالا نمي تواند منفي باشد.");
const QString kNegCount = QStringLiteral("تعداد کالا نمي تواند منفي باشد.");
const QString kNegQty = QStringLiteral("بابا بي خيال!!!\rآخه هيچ کس به مقدار منفي کالا از انبار خارج يا به انبار وارد ميکنه");
const QString kDimensions = QStringLiteral("مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست.");
// The refusal above the stock tells the quantity that may be taken on its own line.
QString aboveStock(const char* available)
{
    return QStringLiteral("مقدار درخواستي کالا بيشتر از موجودي آن است\nموجودي : ") + QLatin1String(available);
}
const QString kModelsWrong = QStringLiteral("طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kBatchesWrong = QStringLiteral("تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kSerialsWrong = QStringLiteral("سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kNoValue = QStringLiteral("سيستم ، ارزش کالاي انتخابي شما را صفر نمايش مي دهد\r\n"
                                        "و اين بدين معناست که يا موجودي کالاي شما صحيح نيست و يا اين کالا توسط \r\n"
                                        "رسيد انبار داراي موجودي شده است.  در ابتدا بايد ايرادات فوق را رفع نماييد .");
const QString kQtyFirst = QStringLiteral("لطفا\" ابتدا مقدار کالاي درخواستي را تعيين نماييد");
const QString kModelsSaveThem =
    QStringLiteral("شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد طرح ها را به حالت قبل در آوريد\r"
                   "يا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند");
const QString kModelsPutBack =
    QStringLiteral("شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد طرح "
                   "کالاها را به فرم اوليه باز گردانيد.");
const QString kSerialsPutBack =
    QStringLiteral("شما تعداد سريال هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد سريال "
                   "کالاها را به فرم اوليه باز گردانيد.");

// What a picker was opened with, as the script saw it.
struct Opened {
    QString className, title, a, k;
    int doc = -1;
    qint64 row = -1;
    QString request;
    bool createPage = false;
};

} // namespace

class TstLineDialog : public QObject, variantfixture::Bench {
    Q_OBJECT

    qxtest::Kept<int> business_{&TInstallation::BusinessKind};

    // The dialog of a line of goods item k in warehouse a, as a screen fills it.
    std::unique_ptr<TFSelectKalaToGhabz> dialog(TSelectedGhabzKind kind, const QString& k,
                                                const QString& a = QStringLiteral("101"))
    {
        auto d = std::make_unique<TFSelectKalaToGhabz>();
        d->SelectedGhabzKind = kind;
        d->TmpGhabzId = doc;
        d->Anbar_Code = a;
        d->SourceAnbarName = QStringLiteral("w") + a;
        d->DestAnbarName = QStringLiteral("dest");
        d->SelectedKalaCode = k;
        d->SelectedKalaName = QStringLiteral("name ") + k;
        d->FillFromGoods();
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // OK with the quantity typed; the messages it showed (each answered).
    QStringList ok(TFSelectKalaToGhabz& d, const QString& qty, int messages)
    {
        qxtest::DialogScript script;
        for (int i = 0; i < messages; ++i)
            script.Answer(mrOk);
        d.CxQty->setText(qty);
        d.dxButton2Click();
        [&] { QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|'))); }();
        return script.Texts();
    }
    // A picker's answer: records how it was opened, writes the line's sub-rows (sql, with
    // %1 the document) and closes it with OK, or without rows with Cancel.
    qxtest::DialogScript::Action picker(Opened* seen, const QString& sql = {})
    {
        return [=, this](QDialog& dlg) {
            seen->className = QString::fromLatin1(dlg.metaObject()->className());
            seen->title = dlg.windowTitle();
            if (auto* m = dynamic_cast<TFFactorModel*>(&dlg)) {
                *seen = Opened{seen->className, seen->title, m->Selected_ACode, m->Selected_KCode, m->TmpFactorId,
                               m->TmpDetailRowID, m->Request().ToPlainString(), false};
                if (!sql.isEmpty())
                    exec(sql.arg(doc));
                m->done(sql.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
                return;
            }
            auto* r = dynamic_cast<TLineRowsDialog*>(&dlg);
            QVERIFY(r);
            *seen = Opened{seen->className, seen->title, r->Selected_ACode, r->Selected_KCode, r->TmpFactorId,
                           r->TmpDetailRowID, r->Request().ToPlainString(), r->OnCreatePage()};
            if (!sql.isEmpty())
                exec(sql.arg(doc));
            r->done(sql.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        };
    }
    QString count(const QString& table)
    {
        return value(QStringLiteral("SELECT count(*) FROM dbo.%1 WHERE TmpHeader_id = %2").arg(table).arg(doc)).toString();
    }
    qint64 newLine(const QString& a, const QString& k, int qty)
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '%2', '%3', %4) "
                                    "RETURNING RowID")
                         .arg(doc)
                         .arg(a, k)
                         .arg(qty))
            .toLongLong();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("linedialog"));
        exec(QString::fromLatin1(kRows));
        // K4: a sheet measured by dimensions, 0.5 thick, in whole units; K5 the same in
        // fractions. K1 carries models and batches, K7 serials.
        exec(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_HasDimension, K_Thickness, Point_Flag, "
            "Serial_flag) VALUES ('K4', 'k4', false, 'I', 1, 0.5, false, false), ('K5', 'k5', false, 'I', 1, 0.5, true, false), "
            "('K7', 'k7', false, 'I', 0, NULL, false, true);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K4', 0), ('101', 'K5', 0), ('101', 'K7', 0);"
            "UPDATE dbo.KalaId SET Model_Flag = true, Exp_Flag = true WHERE K_Code = 'K1';"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        startTest(SF_kind::SF_FO);
        SetInstallationValue(&TInstallation::BusinessKind, 8);
    }
    void cleanup()
    {
        exec(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 50 WHERE K_Code IN ('K1', 'K2', 'K3');"
                            "DELETE FROM dbo.Inventory WHERE A_Code = '102' AND K_Code = 'K3'"));
        endTest(QStringLiteral("SELECT 1"));
    }

    // The shown page and its labels follow the mode; the consumption page's title its kind.
    void pagesByMode()
    {
        struct Case {
            TSelectedGhabzKind kind;
            TSelectedFzKind fz;
            const char* page;
            QString title;
        };
        for (const Case& c : {Case{ToHavaleh, SFzK_None, "Tb_Havaleh", {}}, Case{ToResid, SFzK_None, "Tb_Resid", {}},
                              Case{ToTrans, SFzK_None, "Tb_Trans", {}},
                              Case{ToFZ, SFzK_Zayeat, "Tb_FZ", QStringLiteral("خروج کالا از انبار جهت حواله ضايعات")},
                              Case{ToFZ, SFzK_None, "Tb_FZ", QStringLiteral("خروج کالا جهت انجام هزينه")},
                              Case{ToBranch, SFzK_None, "Tb_Resid", {}}}) {
            auto d = std::make_unique<TFSelectKalaToGhabz>();
            d->SelectedGhabzKind = c.kind;
            d->SelectedFzKind = c.fz;
            d->SourceAnbarName = QStringLiteral("src");
            d->DestAnbarName = QStringLiteral("dst");
            d->SelectedKalaCode = QStringLiteral("K3");
            d->SelectedKalaName = QStringLiteral("k3");
            d->SelectedKalaArzesh = Currency::FromString(u"1250");
            d->show();
            QCOMPARE(d->windowTitle(), QStringLiteral("مشخصات کالا"));
            QCOMPARE(d->PageControl->currentWidget()->objectName(), QString::fromLatin1(c.page));
            if (c.kind == ToTrans)
                QCOMPARE(d->LTransFrom->text() + d->LTransTo->text(), QStringLiteral("srcdst"));
            if (c.kind == ToResid)
                QCOMPARE(d->LResidAnbar->text(), QStringLiteral("dst"));
            if (c.kind == ToFZ) {
                QCOMPARE(d->LTitleFZ->text(), c.title);
                QCOMPARE(d->CxArzeshKala->Value(), Currency::FromString(u"1250"));
            }
            QCOMPARE(d->LKalaCode->text(), c.kind == ToBranch ? QString() : QStringLiteral("K3"));
            QVERIFY(!d->PProperty->isVisible());
        }
    }

    // The checks of OK in their order on a dispatch line of K2 in 101 (controlled, stock
    // 4): an empty quantity, a negative one, above the stock, then the models' check; a
    // correction of a line of 10 takes 14 and refuses 15; a receipt takes anything; an
    // outside supplier's goods (K3, 'E', in the controlling warehouse 102) are never held
    // to the stock, nor goods in a warehouse that does not control them (K1 in 101).
    void okChecksInOrder()
    {
        exec(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 4 WHERE A_Code = '101' AND K_Code IN ('K1', 'K2', 'K3');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('102', 'K3', 4)"));
        struct Case {
            TSelectedGhabzKind kind;
            const char* k;
            const char* a;
            bool correcting;
            const char* qty;
            QStringList texts;
        };
        const Case cases[] = {
            {ToHavaleh, "K3", "102", false, "", {kNoQty}},
            {ToHavaleh, "K3", "102", false, "0", {kNoQty}},
            {ToHavaleh, "K3", "102", false, "-2", {kNegQty}},
            {ToHavaleh, "K3", "102", false, "100", {}},
            {ToHavaleh, "K2", "101", false, "4", {}},
            {ToHavaleh, "K2", "101", false, "5", {aboveStock("4")}},
            {ToHavaleh, "K2", "101", false, "14", {aboveStock("4")}},
            {ToHavaleh, "K2", "101", true, "14", {}},
            {ToHavaleh, "K2", "101", true, "15", {aboveStock("14")}},
            {ToTrans, "K2", "101", false, "5", {aboveStock("4")}},
            {ToResid, "K2", "101", false, "15", {}},
            {ToBranch, "K2", "101", false, "15", {}},
            {ToHavaleh, "K1", "101", false, "15", {kModelsWrong}},
        };
        for (const Case& c : cases) {
            auto d = dialog(c.kind, QString::fromLatin1(c.k), QString::fromLatin1(c.a));
            d->Correcting = c.correcting;
            d->SelectedKalaEditQty = c.correcting ? Quantity(10) : Quantity();
            qxtest::DialogScript script;
            for (int i = 0; i < c.texts.size(); ++i)
                script.Answer(mrOk);
            Opened seen;
            if (c.texts == QStringList{kModelsWrong})
                script.Do(picker(&seen));
            d->CxQty->setText(QString::fromLatin1(c.qty));
            d->dxButton2Click();
            const QString what = QStringLiteral("%1 %2 %3").arg(c.k, c.qty).arg(c.correcting);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(what));
            QCOMPARE(script.Texts().mid(0, c.texts.size()), c.texts);
            QCOMPARE(d->result() == QDialog::Accepted, c.texts.isEmpty());
            if (!c.texts.isEmpty())
                QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->CxQty));
        }
        // The correction's allowance counts only when the caller says it corrects.
        auto d = dialog(ToHavaleh, QStringLiteral("K2"));
        d->SelectedKalaEditQty = Quantity(10);
        QCOMPARE(ok(*d, QStringLiteral("5"), 1), QStringList{aboveStock("4")});
        // A quantity above the stock is told before the models, whose picker then waits.
        d = dialog(ToHavaleh, QStringLiteral("K1"), QStringLiteral("102"));
        QCOMPARE(ok(*d, QStringLiteral("51"), 1), QStringList{aboveStock("50")});
    }

    // A consumption line: the cost value is read on OK when the screen gave none; goods
    // with no value are refused with the long message, a value the screen gave passes.
    void consumptionCostValue()
    {
        auto d = dialog(ToFZ, QStringLiteral("K3"));
        d->SelectedFzKind = SFzK_Masraf;
        QCOMPARE(ok(*d, QStringLiteral("2"), 1), QStringList{kNoValue});
        QVERIFY(d->result() != QDialog::Accepted);
        d = std::make_unique<TFSelectKalaToGhabz>();
        d->SelectedGhabzKind = ToFZ;
        d->Anbar_Code = QStringLiteral("101");
        d->SelectedKalaCode = QStringLiteral("K3");
        d->SelectedKalaArzesh = Currency::FromString(u"300");
        d->show();
        QCOMPARE(ok(*d, QStringLiteral("2"), 0), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // Business kind 5, a sheet of 2 × 3 × 4 and 0.5 thick: the quantity becomes 12 as the
    // dimensions are typed, 13 whole units are refused, 12 pass; halves go to the even unit
    // (5 × 1 × 1 × 0.5 = 2.5 gives 2); in fractions the product stands to three decimals,
    // half to even, and OK takes it as shown.
    // Negative dimensions are refused in the order length, width, count. Under another
    // business kind the strip is hidden and a dimension set by the screen leaves the
    // quantity alone.
    void dimensionQuantity()
    {
        SetInstallationValue(&TInstallation::BusinessKind, 5);
        auto d = dialog(ToResid, QStringLiteral("K4"));
        QVERIFY(d->PProperty->isVisible());
        QVERIFY(d->KalaHasDimension);
        QVERIFY(d->WholeUnits());
        QCOMPARE(d->Thickness(), Quantity::FromString(u"0.5"));
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->CxWidth));
        QTest::keyClicks(d->CxWidth, QStringLiteral("2"));
        QTest::keyClick(d->CxWidth, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->CxHeight));
        QTest::keyClicks(d->CxHeight, QStringLiteral("3"));
        QTest::keyClick(d->CxHeight, Qt::Key_Return);
        QTest::keyClicks(d->CxNum, QStringLiteral("4"));
        QTest::keyClick(d->CxNum, Qt::Key_Return);
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->CxQty));
        QCOMPARE(d->Qty(), Quantity(12));
        QCOMPARE(d->ExpectedQty(), Quantity(12));
        QCOMPARE(ok(*d, QStringLiteral("13"), 1), QStringList{kDimensions});
        QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->CxWidth));
        QCOMPARE(ok(*d, QStringLiteral("12"), 0), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));

        d = dialog(ToResid, QStringLiteral("K4"));
        d->CxHeight->setText(QStringLiteral("1"));
        d->CxNum->setText(QStringLiteral("1"));
        QTest::keyClicks(d->CxWidth, QStringLiteral("5"));
        QCOMPARE(d->Qty(), Quantity(2));
        struct Neg {
            const char *l, *w, *n;
            QString text;
        };
        for (const Neg& c : {Neg{"-1", "-1", "-1", kNegLength}, Neg{"1", "-1", "-1", kNegWidth},
                             Neg{"1", "1", "-1", kNegCount}}) {
            d->CxWidth->setText(QString::fromLatin1(c.l));
            d->CxHeight->setText(QString::fromLatin1(c.w));
            d->CxNum->setText(QString::fromLatin1(c.n));
            QCOMPARE(ok(*d, QStringLiteral("3"), 1), QStringList{c.text});
        }

        d = dialog(ToResid, QStringLiteral("K5"));
        QVERIFY(!d->WholeUnits());
        d->CxHeight->setText(QStringLiteral("1.3"));
        d->CxNum->setText(QStringLiteral("1"));
        QTest::keyClicks(d->CxWidth, QStringLiteral("2.5"));
        QCOMPARE(d->Qty(), Quantity::FromString(u"1.625"));
        // 1.25 × 1.3 × 0.5 = 0.8125: the box keeps three decimals, and OK takes what it shows.
        d->CxWidth->clear();
        QTest::keyClicks(d->CxWidth, QStringLiteral("1.25"));
        QCOMPARE(d->Qty(), Quantity::FromString(u"0.812"));
        QCOMPARE(ok(*d, d->CxQty->text(), 0), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));

        SetInstallationValue(&TInstallation::BusinessKind, 8);
        d = dialog(ToResid, QStringLiteral("K4"));
        QVERIFY(!d->PProperty->isVisible());
        d->CxQty->setText(QStringLiteral("7"));
        d->SetExistingLine(0, Quantity(7), Quantity(), Quantity(), Quantity());
        d->CxWidthPropertiesEditValueChanged();
        QCOMPARE(d->Qty(), Quantity(7));
        QCOMPARE(ok(*d, QStringLiteral("7"), 0), QStringList{});
    }

    // The model picker by its strip: refused before it opens while there is no quantity;
    // then opened with the line's codes, document, row and quantity; the models are
    // complete when its rows make the quantity, and any change of the quantity makes them
    // incomplete again. A strip the goods item has no kind for does nothing.
    void pickerByStrip()
    {
        auto d = dialog(ToHavaleh, QStringLiteral("K1"));
        QVERIFY(d->ModelsClickable() && d->BatchesClickable() && !d->SerialsClickable());
        QVERIFY(!d->Correct_Selected_Model && !d->Correct_Selected_Exp && d->Correct_Selected_Serial);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::mouseClick(d->cxHeader4, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kQtyFirst});
        script.Clear();

        d->CxQty->setText(QStringLiteral("10"));
        Opened seen;
        script.Do(picker(&seen, QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) "
                                               "VALUES (%1, '101', 'K1', 1, 6), (%1, '101', 'K1', 2, 4)")));
        QTest::mouseClick(d->cxHeader4, Qt::LeftButton);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(seen.className, QStringLiteral("TFFactorModel"));
        QCOMPARE(seen.title, QStringLiteral("انتخاب طرح هاي محتلف کالاي  name K1"));
        QCOMPARE(seen.a + seen.k, QStringLiteral("101K1"));
        QCOMPARE(seen.doc, doc);
        QCOMPARE(seen.row, 0);
        QCOMPARE(seen.request, QStringLiteral("10"));
        QVERIFY(d->Correct_Selected_Model);
        d->CxQty->setText(QStringLiteral("11"));
        QVERIFY(!d->Correct_Selected_Model);
        d->CxQty->setText(QStringLiteral("10"));
        QVERIFY(!d->Correct_Selected_Model);

        // Above the stock of a warehouse that controls it (K1 in 102 holds 50): refused
        // before the picker opens, for a dispatch; a receipt's picker opens (F10).
        for (TSelectedGhabzKind kind : {ToHavaleh, ToResid}) {
            auto c = dialog(kind, QStringLiteral("K1"), QStringLiteral("102"));
            c->CxQty->setText(QStringLiteral("51"));
            Opened above;
            script.Clear();
            if (kind == ToHavaleh)
                script.Answer(mrOk);
            else
                script.Do(picker(&above));
            QTest::keyClick(c.get(), Qt::Key_F10);
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().at(0).className,
                     kind == ToHavaleh ? QStringLiteral("TMsgDlgForm") : QStringLiteral("TFFactorModel"));
            if (kind == ToHavaleh)
                QCOMPARE(script.Texts(), QStringList{aboveStock("50")});
        }
        script.Clear();

        // The batches open on the choose page of a dispatch and on the create page of a
        // receipt; F11 opens them too. The serial strip of a goods item without serials:
        // nothing.
        for (TSelectedGhabzKind kind : {ToHavaleh, ToResid}) {
            auto b = dialog(kind, QStringLiteral("K1"));
            b->CxQty->setText(QStringLiteral("3"));
            Opened batch;
            script.Do(picker(&batch));
            QTest::keyClick(b.get(), Qt::Key_F11);
            QCOMPARE(batch.className, QStringLiteral("TFFactorExp"));
            QCOMPARE(batch.createPage, kind == ToResid);
            QCOMPARE(batch.request, QStringLiteral("3"));
            QVERIFY(!b->Correct_Selected_Exp);
            QTest::mouseClick(b->cxHeader2, Qt::LeftButton);
            QTest::keyClick(b.get(), Qt::Key_F12);
        }
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(script.ShownDialogs().size(), 2);
    }

    // The serial picker: no quantity or stock test; its page by the line's kind (create for
    // a purchase, choose for a sale); complete when the line's serials make the quantity.
    // A goods item with serials whose quantity changes from 5 to 6 with 5 serials: OK tells
    // the serials and opens their picker.
    void serialPickerAndOkOpensIt()
    {
        for (SF_kind kind : {SF_kind::SF_KH, SF_kind::SF_FO}) {
            SetLineKind(kind);
            auto d = dialog(kind == SF_kind::SF_KH ? ToResid : ToHavaleh, QStringLiteral("K7"));
            d->CxQty->setText(QStringLiteral("2"));
            qxtest::DialogScript script;
            Opened seen;
            script.Do(picker(&seen));
            QTest::mouseClick(d->cxHeader2, Qt::LeftButton);
            QCOMPARE(seen.className, QStringLiteral("TFFactorSerial"));
            QCOMPARE(seen.createPage, kind == SF_kind::SF_KH);
            QCOMPARE(seen.request, QStringLiteral("2"));
            QVERIFY(script.Unexpected().isEmpty());
        }
        SetLineKind(SF_kind::SF_KH);
        const qint64 row = newLine(QStringLiteral("101"), QStringLiteral("K7"), 5);
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                            "SELECT %1, %2, '101', 'K7', 'S' || g FROM generate_series(1, 5) g")
                 .arg(doc)
                 .arg(row));
        auto d = dialog(ToResid, QStringLiteral("K7"));
        d->SetExistingLine(row, Quantity(5), {}, {}, {});
        QVERIFY(d->Correct_Selected_Serial);
        d->CxQty->setText(QStringLiteral("6"));
        QVERIFY(!d->Correct_Selected_Serial);
        qxtest::DialogScript script;
        Opened seen;
        script.Answer(mrOk).Do(picker(&seen, QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, "
                                                            "A_Code, K_Code, SerialNu) VALUES (%1, ")
                                                 + QString::number(row) + QStringLiteral(", '101', 'K7', 'S6')")));
        d->dxButton2Click();
        QCOMPARE(script.Texts().at(0), kSerialsWrong);
        QCOMPARE(seen.className, QStringLiteral("TFFactorSerial"));
        QCOMPARE(seen.row, row);
        QCOMPARE(seen.request, QStringLiteral("6"));
        QVERIFY(d->Correct_Selected_Serial);
        QVERIFY(d->result() != QDialog::Accepted);
        QCOMPARE(ok(*d, QStringLiteral("6"), 0), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));

        // All six entered: F12 (and the strip) shows them, where the picker would close at
        // once; five of six open the picker again.
        auto e = dialog(ToResid, QStringLiteral("K7"));
        e->SetExistingLine(row, Quantity(6), {}, {}, {});
        script.Clear();
        QStringList shown;
        const auto review = [&](QDialog& dlg) {
            auto* r = dynamic_cast<TFSeletedKala_Detail*>(&dlg);
            QVERIFY(r);
            QCOMPARE(r->EdQty->text(), QStringLiteral("6"));
            shown = qxtest::Column(r->MsSerial, u"SerialNu");
            shown.sort();
            dlg.reject();
        };
        script.Do(review).Do(review);
        QTest::keyClick(e.get(), Qt::Key_F12);
        QCOMPARE(shown, (QStringList{"S1", "S2", "S3", "S4", "S5", "S6"}));
        QVERIFY(e->Correct_Selected_Serial);
        shown.clear();
        QTest::mouseClick(e->cxHeader2, Qt::LeftButton);
        QCOMPARE(shown.size(), 6);
        QVERIFY(script.Unexpected().isEmpty());
        exec(QStringLiteral("DELETE FROM dbo.Tmp_Serial WHERE SerialNu = 'S6'"));
        script.Clear();
        seen = {};
        script.Do(picker(&seen));
        e->activateWindow();   // the shown list gave the activation back (offscreen, by hand)
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        QTest::keyClick(e.get(), Qt::Key_F12);
        QCOMPARE(seen.className, QStringLiteral("TFFactorSerial"));
        QVERIFY(!e->Correct_Selected_Serial);
    }

    // Enter in the quantity opens the first incomplete picker (models before batches), then
    // runs OK: models done, the batches' check opens their picker; once both are done Enter
    // accepts. With no quantity the picker's own refusal is all that is said.
    void pickersByEnterAndByOk()
    {
        auto d = dialog(ToResid, QStringLiteral("K1"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::keyClick(d->CxQty, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{kQtyFirst});
        script.Clear();

        d->CxQty->setText(QStringLiteral("5"));
        Opened models, batches;
        script.Do(picker(&models, QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) "
                                                 "VALUES (%1, '101', 'K1', 1, 5)")))
            .Answer(mrOk)
            .Do(picker(&batches, QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, "
                                                "Manu_Date, Manu_ShDate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, '101', "
                                                "'K1', 'B1', '2024-01-01', '1402/10/11', '2025-01-01', '1403/10/12', 5)")));
        QTest::keyClick(d->CxQty, Qt::Key_Return);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(models.className, QStringLiteral("TFFactorModel"));
        QCOMPARE(script.Texts().at(1), kBatchesWrong);
        QCOMPARE(batches.className, QStringLiteral("TFFactorExp"));
        QVERIFY(batches.createPage);
        QVERIFY(d->Correct_Selected_Model && d->Correct_Selected_Exp);
        QVERIFY(d->result() != QDialog::Accepted);
        script.Clear();
        QTest::keyClick(d->CxQty, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{});
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // Cancelling a new line removes its models and batches that no line holds (the rows of
    // another line stay); an existing line whose model rows no longer make its stored
    // quantity stays open with one of the two messages, and closes once they do again.
    void closeChecks()
    {
        const qint64 other = newLine(QStringLiteral("101"), QStringLiteral("K1"), 2);
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                            "(%1, 0, '101', 'K1', 1, 3), (%1, %2, '101', 'K1', 2, 2);"
                            "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                            "Manu_ShDate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, 0, '101', 'K1', 'B1', '2024-01-01', "
                            "'1402/10/11', '2025-01-01', '1403/10/12', 3)")
                 .arg(doc)
                 .arg(other));
        auto d = dialog(ToHavaleh, QStringLiteral("K1"));
        d->CxQty->setText(QStringLiteral("3"));
        QTest::mouseClick(d->dxButton1, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(count(QStringLiteral("Tmp_Model")), QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("Tmp_Exp")), QStringLiteral("0"));

        // The existing line of 2 with its model 2: a row added (sum 5).
        exec(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = false WHERE K_Code = 'K1'"));
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                            "(%1, %2, '101', 'K1', 1, 3)")
                 .arg(doc)
                 .arg(other));
        d = dialog(ToHavaleh, QStringLiteral("K1"));
        d->SetExistingLine(other, Quantity(2), {}, {}, {});
        qxtest::DialogScript script;
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(d.get(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        d->CxQty->setText(QStringLiteral("5"));
        QTest::mouseClick(d->dxButton1, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(script.Texts(), (QStringList{kModelsPutBack, kModelsSaveThem}));
        exec(QStringLiteral("DELETE FROM dbo.Tmp_Model WHERE TmpDetail_RowId = %1 AND M_Code = '1'").arg(other));
        d->reject();
        QVERIFY(!d->isVisible());
        QCOMPARE(count(QStringLiteral("Tmp_Model")), QStringLiteral("1"));
        exec(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = true WHERE K_Code = 'K1'"));

        // The serials of an existing line: the same check in their words.
        SetLineKind(SF_kind::SF_KH);
        const qint64 row = newLine(QStringLiteral("101"), QStringLiteral("K7"), 1);
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) VALUES "
                            "(%1, %2, '101', 'K7', 'X1'), (%1, %2, '101', 'K7', 'X2')")
                 .arg(doc)
                 .arg(row));
        d = dialog(ToResid, QStringLiteral("K7"));
        d->SetExistingLine(row, Quantity(1), {}, {}, {});
        script.Clear();
        script.Answer(mrOk);
        d->reject();
        QCOMPARE(script.Texts(), QStringList{kSerialsPutBack});
        QVERIFY(d->isVisible());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The opener: the line kind into FDM1->S_F_K, the goods record's flags and decimals,
    // an existing line's quantities and complete sub-rows, the quantities given back on OK;
    // a cancel gives nothing back. One dialog is the current one while it is open.
    void openerContract()
    {
        TGhabzLine line;
        line.Kind = ToHavaleh;
        line.LineKind = SF_kind::SF_BKH;
        line.TmpGhabzId = doc;
        line.RecordId = newLine(QStringLiteral("101"), QStringLiteral("K1"), 4);
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) VALUES "
                            "(%1, %2, '101', 'K1', 1, 4);"
                            "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                            "Manu_ShDate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '101', 'K1', 'B1', '2024-01-01', "
                            "'1402/10/11', '2025-01-01', '1403/10/12', 4)")
                 .arg(doc)
                 .arg(line.RecordId));
        line.Anbar_Code = QStringLiteral("101");
        line.SourceAnbarName = QStringLiteral("w101");
        line.K_Code = QStringLiteral("K1");
        line.K_Name = QStringLiteral("k1");
        line.Qty = Quantity(4);
        qxtest::DialogScript script;
        QStringList seen;
        script.Do([&](QDialog& dlg) {
            auto& d = dynamic_cast<TFSelectKalaToGhabz&>(dlg);
            QCOMPARE(TFSelectKalaToGhabz::Current(), &d);
            seen << d.LHavalehAnbar->text() << d.LKalaCode->text() << d.CxQty->text()
                 << QString::number(d.RecordId == line.RecordId) << QString::number(d.Correct_Selected_Model)
                 << QString::number(d.Correct_Selected_Exp) << QString::number(d.ModelsClickable());
            d.dxButton2Click();
        });
        QVERIFY(EditGhabzLine(nullptr, line));
        QCOMPARE(FDM1->S_F_K, SF_kind::SF_BKH);
        QCOMPARE(seen, (QStringList{"w101", "K1", "4", "1", "1", "1", "1"}));
        QCOMPARE(line.Qty, Quantity(4));
        QCOMPARE(TFSelectKalaToGhabz::Current(), nullptr);

        // A new line cancelled: nothing given back.
        line.RecordId = 0;
        line.Qty = Quantity();
        script.Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFSelectKalaToGhabz&>(dlg);
            d.CxQty->setText(QStringLiteral("3"));
            d.reject();
        });
        QVERIFY(!EditGhabzLine(nullptr, line));
        QCOMPARE(line.Qty, Quantity());
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstLineDialog)
#include "tst_line_dialog.moc"
