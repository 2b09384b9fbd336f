// The model and colour choice of a line as a user drives it: a sale line split over two
// models that confirms itself, the found-again message and the selectable quantity, the
// stock checks by line kind and stock control, a colourable model's colours entered from
// its quantity box, a colour above its stock, the colours of an abandoned new model
// removed, the colour-change refusals on Cancel, and the dispatch checks of a corrected
// purchase matched to the line's goods item.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/USelectModel.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantParts.h"

#include <QLineEdit>
#include <QTest>

using namespace variantfixture;

namespace {

// Above the model's stock (3 in these cases), the quantity there told on its own line.
const QString kAboveModelStock = QStringLiteral("مقدار مورد درخواست بيشتر از موجودي طرح کالا است\nموجودي : 3");
const QString kColorsWrong = QStringLiteral("رنگ هاي انتخاب شده صحيح نيست");

// The quantity dialog of a model: the quantity typed, then its confirm; what it showed is
// kept.
qxtest::DialogScript::Action modelQty(QString qty, QStringList* seen = nullptr)
{
    return [=](QDialog& d) {
        auto& s = dynamic_cast<TFSelectModel&>(d);
        if (seen)
            *seen << s.EdMCode->text() << s.EdMojodi->text() << s.EdSelectable->text() << s.CxQuantity->text();
        s.CxQuantity->setText(qty);
        s.Confirm();
    };
}

// The colour quantity dialog: the quantity, then its confirm.
qxtest::DialogScript::Action colorQty(QString qty)
{
    return [=](QDialog& d) {
        auto& s = dynamic_cast<TFSelectColor_Exp&>(d);
        s.CxCQuantity->setText(qty);
        s.Confirm();
    };
}

// Chooses a colour by name in the colour choice.
qxtest::DialogScript::Action chooseColor(QString name)
{
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TFFactorColor&>(d);
        QVERIFY(FDM1->MsColorExists.Locate(u"C_Name", name));
        f.ChooseAvailable();
    };
}

} // namespace

class TstVariantModels : public QObject, variantfixture::Bench {
    Q_OBJECT

    QString models()
    {
        return value(QStringLiteral("SELECT string_agg(M_Code || '=' || Qty::numeric(19,0), ' ' ORDER BY M_Code) FROM dbo.Tmp_Model "
                                    "WHERE TmpHeader_id = %1")
                         .arg(doc))
            .toString();
    }
    QString colors(const QString& where = QStringLiteral("true"))
    {
        return value(QStringLiteral("SELECT string_agg(C_Code || '=' || Qty::numeric(19,0) || '@' || "
                                    "CASE WHEN Model_RowId = 0 THEN '0' ELSE 'row' END, ' ' ORDER BY C_Code) "
                                    "FROM dbo.Tmp_Color WHERE TmpHeader_Id = %1 AND %2")
                         .arg(doc)
                         .arg(where))
            .toString();
    }
    // The model choice of a new line of K1 in 101.
    std::unique_ptr<TFFactorModel> modelChoice(const QString& qty, const QString& a = QStringLiteral("101"),
                                               const QString& k = QStringLiteral("K1"))
    {
        auto f = std::make_unique<TFFactorModel>();
        f->TmpFactorId = doc;
        f->TmpDetailRowID = 0;
        f->Selected_ACode = a;
        f->Selected_KCode = k;
        f->LAnbarName->setText(QStringLiteral("w") + a);
        f->LKalaName->setText(k);
        f->SetRequest(Quantity::FromString(qty));
        f->show();
        return f;
    }
    // The quantity dialog of a model as the model choice fills it.
    std::unique_ptr<TFSelectModel> modelDialog(const QString& code, const QString& stock, bool hasColor,
                                               const QString& selectable, const QString& a = QStringLiteral("101"),
                                               const QString& k = QStringLiteral("K1"))
    {
        auto d = std::make_unique<TFSelectModel>();
        d->TmpFactorId = doc;
        d->SelectedAnbarCode = a;
        d->SelectedKalaCode = k;
        d->SetModel(code, QStringLiteral("m") + code, Quantity::FromString(stock), hasColor);
        d->SetSelectable(Quantity::FromString(selectable));
        return d;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("variantmodels"));
        exec(QString::fromLatin1(kRows));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        startTest(SF_kind::SF_FO);
    }
    void cleanup()
    {
        endTest(QStringLiteral("DELETE FROM dbo.Stock_Move_MC; DELETE FROM dbo.Stock_Move_Exp; DELETE FROM dbo.Stock_Move; "
                "DELETE FROM dbo.H_Ghabz"));
    }

    // A sale line of 10: models A 6 and B 4; the choice confirms itself after the second,
    // and the selectable quantity shown each time is what is left.
    void saleLineSplitsAndConfirmsItself()
    {
        auto f = modelChoice(QStringLiteral("10"));
        QCOMPARE(f->windowTitle(), QStringLiteral("انتخاب طرح هاي محتلف کالاي "));
        QCOMPARE(qxtest::Column(FDM1->MsModelExist, u"M_Name"), (QStringList{"A", "B", "C"}));
        qxtest::DialogScript script;
        QStringList seen;
        script.Do(modelQty(QStringLiteral("6"), &seen));
        QVERIFY(FDM1->MsModelExist.Locate(u"M_Name", QStringLiteral("A")));
        f->ChooseAvailable();
        QCOMPARE(seen, (QStringList{"1", "6", "10.000", "0"}));
        QCOMPARE(f->EdSelected->text(), QStringLiteral("6"));
        QVERIFY(f->isVisible());
        seen.clear();
        script.Do(modelQty(QStringLiteral("4"), &seen));
        QVERIFY(FDM1->MsModelExist.Locate(u"M_Name", QStringLiteral("B")));
        f->ChooseAvailable();
        QCOMPARE(seen, (QStringList{"2", "4", "4.000", "0"}));
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(models(), QStringLiteral("1=6 2=4"));
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(variants::LineModelTotal(doc, 0, "101", "K1"), Quantity::FromString(u"10"));
    }

    // Model A again: the found-again message, the row's 6 and selectable 10 - 10 + 6; 7 is
    // refused in a sale as more than selectable and taken in a purchase.
    void foundAgainAndTheSelectableQuantity()
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES "
                            "(%1, '101', 'K1', '1', 6), (%1, '101', 'K1', '2', 4)")
                 .arg(doc));
        for (SF_kind kind : {SF_kind::SF_FO, SF_kind::SF_KH}) {
            SetLineKind(kind);
            auto f = modelChoice(QStringLiteral("10"));
            QCOMPARE(f->EdSelected->text(), QStringLiteral("10"));
            qxtest::DialogScript script;
            QStringList seen;
            script.Answer(mrOk).Do(modelQty(QStringLiteral("7"), &seen));
            if (kind == SF_kind::SF_FO)
                script.Answer(mrOk).Reject();
            QVERIFY(FDM1->MsModelExist.Locate(u"M_Name", QStringLiteral("A")));
            f->ChooseAvailable();
            QCOMPARE(seen, (QStringList{"1", "6", "6.000", "6"}));
            QCOMPARE(script.Texts().at(0), variants::kMsgFoundAgain);
            if (kind == SF_kind::SF_FO) {
                QCOMPARE(script.Texts().at(2), variants::kMsgMoreThanSelectable);
                QCOMPARE(models(), QStringLiteral("1=6 2=4"));
                // Nothing changed: the choice confirmed itself again on the line's 10.
                QVERIFY(!f->isVisible());
            } else {
                QCOMPARE(models(), QStringLiteral("1=7 2=4"));
                QCOMPARE(f->EdSelected->text(), QStringLiteral("11"));
                QVERIFY(f->isVisible());
                // Leaving with 11 of 10 asks; No stays, Yes leaves.
                script.Answer(mrNo);
                f->Confirm();
                QVERIFY(f->isVisible());
                script.Answer(mrYes);
                f->Confirm();
                QVERIFY(!f->isVisible());
                QCOMPARE(script.Texts().mid(2),
                         (QStringList{QStringLiteral("تعداد طرح هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟"),
                                      QStringLiteral("تعداد طرح هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟")}));
            }
            QVERIFY(script.Unexpected().isEmpty());
        }
    }

    // A sale of 5 from a model whose stock is 3: taken where nothing controls the stock and
    // for an outside supplier's goods, refused where the warehouse or the goods item does;
    // a purchase takes it everywhere. A quantity of 0 is refused first.
    void stockChecksByKindAndControl()
    {
        struct Case {
            const char* a;
            const char* k;
            bool refused;
        };
        for (const Case& c : {Case{"101", "K1", false}, Case{"102", "K1", true}, Case{"101", "K2", true},
                              Case{"101", "K3", false}}) {
            for (SF_kind kind : {SF_kind::SF_FO, SF_kind::SF_KH}) {
                SetLineKind(kind);
                auto d = modelDialog(QStringLiteral("1"), QStringLiteral("3"), false, QStringLiteral("10"), c.a, c.k);
                qxtest::DialogScript script;
                d->CxQuantity->setText(QStringLiteral("5"));
                const bool refused = c.refused && kind == SF_kind::SF_FO;
                if (refused)
                    script.Answer(mrOk);
                d->Confirm();
                QCOMPARE(d->result() == QDialog::Accepted, !refused);
                QCOMPARE(script.Texts(), refused ? QStringList{kAboveModelStock} : QStringList{});
            }
        }
        auto d = modelDialog(QStringLiteral("1"), QStringLiteral("3"), false, QStringLiteral("10"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        d->CxQuantity->setText(QStringLiteral("0"));
        d->Confirm();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("لطفا\" تعداد يا مقدار طرح مورد نظر را وارد نماييد\r"
                                                            "اين مقدار نمي توان کوچکتر يا مساوي با صفر باشد")});
        QVERIFY(d->result() != QDialog::Accepted);
    }

    // The colourable model C of a line of 5: Enter in its quantity box opens the colours;
    // red 3 and blue 2 make them correct, the model is confirmed and written, and its
    // colours are attached to its new row.
    void colourableModelTakesItsColours()
    {
        auto f = modelChoice(QStringLiteral("5"));
        qxtest::DialogScript script;
        QString colourTitle;
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TFSelectModel&>(d);
            QVERIFY(s.HasColor());
            QVERIFY(!s.Correct_Selected_Color);
            s.CxQuantity->setText(QStringLiteral("5"));
            QTest::keyClick(s.CxQuantity, Qt::Key_Return);
        });
        script.Do([&](QDialog& d) {
            colourTitle = d.windowTitle();
            chooseColor(QStringLiteral("red"))(d);
        });
        script.Do(colorQty(QStringLiteral("3")));
        script.Do(chooseColor(QStringLiteral("blue")));
        script.Do(colorQty(QStringLiteral("2")));
        QVERIFY(FDM1->MsModelExist.Locate(u"M_Name", QStringLiteral("C")));
        f->ChooseAvailable();
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(colourTitle, QStringLiteral("انتخاب رنگهاي مختلف براي   C"));
        QCOMPARE(models(), QStringLiteral("3=5"));
        QCOMPARE(colors(), QStringLiteral("1=3@row 2=2@row"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Color c JOIN dbo.Tmp_Model m ON m.AutoId = c.Model_RowId "
                                      "WHERE c.TmpHeader_Id = %1 AND m.M_Code = '3'")
                           .arg(doc))
                     .toInt(),
                 2);
        QVERIFY(!f->isVisible());
        // The nested level shows the colours of the current model row only.
        QCOMPARE(f->MsTmpColor.RecordCount(), 2);
    }

    // A colour above its stock: refused in a sale of controlled goods, taken in a purchase;
    // above what may still be chosen: refused in a sale only.
    void colourAboveItsStock()
    {
        for (SF_kind kind : {SF_kind::SF_FO, SF_kind::SF_KH}) {
            SetLineKind(kind);
            TFSelectColor_Exp d;
            d.ShowColorPage();
            QCOMPARE(d.windowTitle(), QStringLiteral("مشخصات رنگ کالاي انتخاب شده"));
            d.SelectedA_Code = QStringLiteral("101");
            d.SelectedK_Code = QStringLiteral("K2");
            d.SetColorStock(Quantity::FromString(u"3"));
            d.SetSelectable(Quantity::FromString(u"5"));
            QCOMPARE(d.EdCSelectable->text(), QStringLiteral("5.000"));
            d.CxCQuantity->setText(QStringLiteral("4"));
            qxtest::DialogScript script;
            if (kind == SF_kind::SF_FO)
                script.Answer(mrOk);
            d.Confirm();
            QCOMPARE(d.result() == QDialog::Accepted, kind == SF_kind::SF_KH);
            QCOMPARE(script.Texts(), kind == SF_kind::SF_FO
                                         ? QStringList{QStringLiteral("مقدار مورد درخواست بيشتر از موجودي رنگ کالا است\nموجودي : 3")}
                                         : QStringList{});
        }
        SetLineKind(SF_kind::SF_FO);
        TFSelectColor_Exp d;
        d.ShowColorPage();
        d.SelectedA_Code = QStringLiteral("101");
        d.SelectedK_Code = QStringLiteral("K1");
        d.SetColorStock(Quantity::FromString(u"10"));
        d.SetSelectable(Quantity::FromString(u"2"));
        d.CxCQuantity->setText(QStringLiteral("3"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        d.Confirm();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgMoreThanSelectable});
    }

    // Leaving the quantity dialog of a new colourable model removes the colours entered for
    // it; those of model rows stay.
    void cancelledNewModelLosesItsColours()
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (AutoId, TmpHeader_id, A_Code, K_Code, M_Code, Qty) OVERRIDING SYSTEM VALUE "
                            "VALUES (900001, %1, '101', 'K1', '3', 2);"
                            "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) VALUES "
                            "(%1, 0, '101', 'K1', '3', '1', 3), (%1, 0, '101', 'K1', '3', '2', 2), "
                            "(%1, 900001, '101', 'K1', '3', '2', 2)")
                 .arg(doc));
        auto d = modelDialog(QStringLiteral("3"), QStringLiteral("10"), true, QStringLiteral("5"));
        d->show();
        d->reject();
        QVERIFY(!d->isVisible());
        QCOMPARE(colors(), QStringLiteral("2=2@row"));
    }

    // A model row of 5 whose colours now add up to 6: Cancel is refused with the message
    // that fits the quantity entered; on a purchase line, 6 typed over its colours of 5 is
    // refused on confirm and opens the colours.
    void colourChangeRefusalsOnCancel()
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (AutoId, TmpHeader_id, A_Code, K_Code, M_Code, Qty) OVERRIDING SYSTEM VALUE "
                            "VALUES (900002, %1, '101', 'K1', '3', 5);"
                            "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) VALUES "
                            "(%1, 900002, '101', 'K1', '3', '1', 3), (%1, 900002, '101', 'K1', '3', '2', 2)")
                 .arg(doc));
        SetLineKind(SF_kind::SF_KH);
        {
            auto d = modelDialog(QStringLiteral("3"), QStringLiteral("10"), true, QStringLiteral("5"));
            d->TmpModelRowId = 900002;
            d->Correct_Selected_Color = true;
            d->SetEnteredQty(Quantity::FromString(u"5"));
            d->show();
            qxtest::DialogScript script;
            d->CxQuantity->selectAll();
            QTest::keyClicks(d->CxQuantity, QStringLiteral("6"));
            QCOMPARE(d->EnteredQty(), Quantity::FromString(u"6"));
            QVERIFY(!d->Correct_Selected_Color);
            // The colours stay at 5: the colour choice asks to leave, Yes.
            script.Answer(mrOk).Do([](QDialog& c) { c.reject(); }).Answer(mrYes);
            d->Confirm();
            QCOMPARE(script.Texts().size(), 3);
            QCOMPARE(script.Texts().at(0), kColorsWrong);
            QCOMPARE(script.ShownDialogs().at(1).className, QStringLiteral("TFFactorColor"));
            QCOMPARE(script.Texts().at(2),
                     QStringLiteral("تعداد رنگهاي انتخاب شده با تعداد طرح کالا برابر نيست. آيا مايل به خروج هستيد؟"));
            QVERIFY(!d->Correct_Selected_Color);
            QVERIFY(d->isVisible());
        }
        exec(QStringLiteral("UPDATE dbo.Tmp_Color SET Qty = 3 WHERE TmpHeader_Id = %1 AND C_Code = '2'").arg(doc));
        for (const char* entered : {"6", "5"}) {
            auto d = modelDialog(QStringLiteral("3"), QStringLiteral("10"), true, QStringLiteral("5"));
            d->TmpModelRowId = 900002;
            d->Correct_Selected_Color = true;
            d->SetEnteredQty(Quantity::FromString(QString::fromLatin1(entered)));
            d->show();
            qxtest::DialogScript script;
            script.Answer(mrOk);
            d->reject();
            QVERIFY(d->isVisible());
            QCOMPARE(script.Texts(),
                     QStringList{QString::fromLatin1(entered) == u"6"
                                     ? QStringLiteral("شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد رنگها را "
                                                      "به حالت قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند")
                                     : QStringLiteral("شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي "
                                                      "باشيد و بايد رنگ کالاها را به فرم اوليه باز گردانيد.")});
        }
        // Colours back as they were: Cancel closes.
        exec(QStringLiteral("UPDATE dbo.Tmp_Color SET Qty = 2 WHERE TmpHeader_Id = %1 AND C_Code = '2'").arg(doc));
        auto d = modelDialog(QStringLiteral("3"), QStringLiteral("10"), true, QStringLiteral("5"));
        d->TmpModelRowId = 900002;
        d->show();
        d->reject();
        QVERIFY(!d->isVisible());
    }

    // While an issued purchase is corrected, a model, a colour or a batch that a dispatch
    // note took of the line's goods item can neither change nor go; the same model, colour
    // or batch dispatched of another goods item does not hold the line, nor does anything
    // in a new invoice or a sale being corrected.
    void dispatchChecksMatchTheGoodsItem()
    {
        const IssuedLine out = IssueLine(*w, 1, 501, QStringLiteral("101"), QStringLiteral("K2"), QStringLiteral("5"), 880001);
        const qint64 m = IssueModel(*w, out, -1, QStringLiteral("101"), QStringLiteral("K2"), 3, QStringLiteral("5"));
        IssueColor(*w, out, m, -1, QStringLiteral("101"), QStringLiteral("K2"), 3, 1, QStringLiteral("5"));
        IssueBatch(*w, out, -1, QStringLiteral("101"), QStringLiteral("K2"), QStringLiteral("B1"), QStringLiteral("5"));
        struct Case {
            SF_kind kind;
            bool correcting;
            const char* k;
            bool refused;
        };
        for (const Case& c : {Case{SF_kind::SF_KH, true, "K2", true}, Case{SF_kind::SF_BFO, true, "K2", true},
                              Case{SF_kind::SF_PishFactor_KH, true, "K2", true}, Case{SF_kind::SF_KH, true, "K1", false},
                              Case{SF_kind::SF_KH, false, "K2", false}, Case{SF_kind::SF_FO, true, "K2", false}}) {
            SetLineKind(c.kind, c.correcting);
            qxtest::DialogScript script;
            if (c.refused)
                script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
            const QString k = QString::fromLatin1(c.k);
            QCOMPARE(variants::RefuseDispatchedModel(k, QStringLiteral("3")), c.refused);
            QCOMPARE(variants::RefuseDispatchedColor(k, QStringLiteral("3"), QStringLiteral("1")), c.refused);
            QCOMPARE(variants::RefuseDispatchedBatch(k, QStringLiteral("B1")), c.refused);
            QCOMPARE(script.Texts(), c.refused ? (QStringList{variants::kMsgModelDispatched, variants::kMsgColorDispatched,
                                                              variants::kMsgBatchDispatched})
                                               : QStringList{});
        }
        // Another colour of the model, and the model of another goods item, pass.
        SetLineKind(SF_kind::SF_KH, true);
        QVERIFY(!variants::RefuseDispatchedColor(QStringLiteral("K2"), QStringLiteral("3"), QStringLiteral("2")));
        QVERIFY(!variants::RefuseDispatchedModel(QStringLiteral("K2"), QStringLiteral("1")));

        // In the dialogs: F4 and F3 on the dispatched model's row are refused.
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES (%1, '101', 'K2', '3', 5)")
                 .arg(doc));
        auto f = modelChoice(QStringLiteral("5"), QStringLiteral("101"), QStringLiteral("K2"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::keyClick(f->G_Chosen, Qt::Key_F4);
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f->G_Chosen, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{variants::kMsgModelDispatched,
                                              QStringLiteral("آيا مطمئن به حذف اين طرح کالا از فاکتور هستيد؟"),
                                              variants::kMsgModelDispatched}));
        QCOMPARE(models(), QStringLiteral("3=5"));
        // The colour choice of the model row refuses the dispatched colour's change.
        SetLineKind(SF_kind::SF_KH, true);
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                            "SELECT %1, AutoId, '101', 'K2', '3', '1', 5 FROM dbo.Tmp_Model WHERE TmpHeader_id = %1")
                 .arg(doc));
        TFFactorColor c;
        c.TmpFactorId = doc;
        c.ModelRowID = value(QStringLiteral("SELECT AutoId FROM dbo.Tmp_Model WHERE TmpHeader_id = %1").arg(doc)).toLongLong();
        c.Selected_ACode = QStringLiteral("101");
        c.Selected_KCode = QStringLiteral("K2");
        c.Selected_MCode = QStringLiteral("3");
        c.SetRequest(Quantity::FromString(u"5"));
        c.show();
        script.Clear();
        script.Answer(mrOk);
        c.EditChosen();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgColorDispatched});
        // Leaving a new invoice's line: the check does not apply there.
        SetLineKind(SF_kind::SF_KH, false);
        script.Clear();
        script.Do([](QDialog& d) { d.reject(); });
        c.EditChosen();
        QCOMPARE(script.ShownDialogs().at(0).className, QStringLiteral("TFSelectColor_Exp"));
    }

    // No model for the goods item in the warehouse, no colour for the model.
    void emptyLists()
    {
        auto f = modelChoice(QStringLiteral("5"), QStringLiteral("102"), QStringLiteral("K2"));
        qxtest::DialogScript script;
        script.Answer(mrOk);
        f->ChooseAvailable();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgNoModel});
        TFFactorColor c;
        c.TmpFactorId = doc;
        c.Selected_ACode = QStringLiteral("102");
        c.Selected_KCode = QStringLiteral("K1");
        c.Selected_MCode = QStringLiteral("1");
        c.show();
        script.Clear();
        script.Answer(mrOk);
        c.ChooseAvailable();
        QCOMPARE(script.Texts(), QStringList{variants::kMsgNoColor});
    }

    // The writers refuse what does not belong: a model the goods item does not carry, a
    // colour the model does not carry, a line or model row of another document, a quantity
    // not above 0.
    // The sub-rows' declared writes: a new model row and the colours chosen for it before
    // stand or fall together (a refused model row keeps no colour row); each change and
    // removal works on its row and refuses, with its text and nothing changed, a row that
    // is gone.
    void subRowWritesAreOneUnitAndRefuseWhatIsGone()
    {
        qxtest::DialogScript script;
        const variants::TSubRowStore elsewhere({variants::TSubRowOwner::TmpLine, doc, 123456789, QStringLiteral("101"),
                                                QStringLiteral("K1")},
                                               variants::kWho);
        QVERIFY(!elsewhere.SaveModelWithColour(QStringLiteral("3"), Quantity::FromString(u"2"), QStringLiteral("1")));
        QCOMPARE(script.Texts(), QStringList{variants::kMsgNotStored});
        QCOMPARE(colors(), QString());
        const variants::TSubRowStore store({variants::TSubRowOwner::TmpLine, doc, 0, QStringLiteral("101"), QStringLiteral("K1")},
                                           variants::kWho);
        QVERIFY(store.SaveModelWithColour(QStringLiteral("3"), Quantity::FromString(u"2"), QStringLiteral("1")));
        QCOMPARE(models(), QStringLiteral("3=2"));
        QCOMPARE(colors(), QStringLiteral("1=2@row"));
        const qint64 modelRow = value(QStringLiteral("SELECT AutoId FROM dbo.Tmp_Model WHERE TmpHeader_id = %1").arg(doc)).toLongLong();
        const qint64 colourRow = value(QStringLiteral("SELECT RowId FROM dbo.Tmp_Color WHERE TmpHeader_Id = %1").arg(doc)).toLongLong();

        struct Case {
            const char* name;
            bool removal;
            std::function<bool()> run;
            QString after;   // models and colours after it ran on its row
        };
        const QList<Case> cases{
            {"model qty", false, [&] { return store.SaveModel({}, Quantity::FromString(u"5"), modelRow); }, QStringLiteral("3=5 1=2@row")},
            {"colour qty", false, [&] { return store.SaveColour(0, {}, {}, Quantity::FromString(u"1"), colourRow); },
             QStringLiteral("3=5 1=1@row")},
            {"colour gone", true, [&] { return store.Delete(variants::TSubRowKind::Colour, colourRow); }, QStringLiteral("3=5 ")},
            {"model gone", true, [&] { return store.Delete(variants::TSubRowKind::Model, modelRow); }, QStringLiteral(" ")},
        };
        for (const Case& c : cases) {
            script.Clear();
            QVERIFY2(c.run(), c.name);
            QCOMPARE(models() + u' ' + colors(), c.after);
            QVERIFY2(script.Texts().isEmpty(), c.name);
        }
        // Each again, its row gone: refused with its text, nothing written.
        for (const Case& c : cases) {
            script.Clear();
            QVERIFY2(!c.run(), c.name);
            QCOMPARE(script.Texts(), QStringList{c.removal ? kMsgDeleteFailed : variants::kMsgNotStored});
        }
        QCOMPARE(models() + u' ' + colors(), QStringLiteral(" "));

        // A row of another document, named by its id, is not this line's: neither changed
        // nor removed.
        const int other = NewDocument(w->co());
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) VALUES (%1, '101', 'K1', '3', 7)")
                 .arg(other));
        const qint64 foreign =
            value(QStringLiteral("SELECT AutoId FROM dbo.Tmp_Model WHERE TmpHeader_id = %1").arg(other)).toLongLong();
        script.Clear();
        QVERIFY(!store.SaveModel({}, Quantity::FromString(u"1"), foreign));
        QVERIFY(!store.Delete(variants::TSubRowKind::Model, foreign));
        QCOMPARE(script.Texts(), (QStringList{variants::kMsgNotStored, kMsgDeleteFailed}));
        QCOMPARE(value(QStringLiteral("SELECT Qty::numeric(19,0)::text FROM dbo.Tmp_Model WHERE AutoId = %1").arg(foreign)).toString(),
                 QStringLiteral("7"));
    }

    void writersRefuseWhatDoesNotBelong()
    {
        auto model = [&](const QString& m, const QString& qty, qint64 line = 0) {
            db::StoredProc sp(&w->co());
            sp.SetStoredProcName(QStringLiteral("N_Tmp_FactorModel;1"));
            sp.ParamByName(u"TmpHeader_id").SetAsInteger(doc);
            sp.ParamByName(u"TmpDetail_RowId").SetAsInteger(line);
            sp.ParamByName(u"A_Code").SetAsString(QStringLiteral("101"));
            sp.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
            sp.ParamByName(u"M_Code").SetAsString(m);
            sp.ParamByName(u"Qty").SetValue(qty);
            sp.ParamByName(u"Id_NIR").SetValue(0);
            sp.ExecProc();
            return std::pair{sp.ReturnValue().toInt(), sp.ParamByName(u"Id_NIR").AsLargeInt()};
        };
        auto [s, id] = model(QStringLiteral("1"), QStringLiteral("2.5"));
        QCOMPARE(s, 1);
        QVERIFY(id > 0);
        QCOMPARE(model(QStringLiteral("9"), QStringLiteral("1")).first, -1);
        QCOMPARE(model(QStringLiteral("1"), QStringLiteral("0")).first, -1);
        QCOMPARE(model(QStringLiteral("1"), QStringLiteral("1"), 123456789).first, -1);
        auto color = [&](qint64 modelRow, const QString& m, const QString& c) {
            db::StoredProc sp(&w->co());
            sp.SetStoredProcName(QStringLiteral("N_Tmp_FactorColor;1"));
            sp.ParamByName(u"TmpHeader_id").SetAsInteger(doc);
            sp.ParamByName(u"Model_RowId").SetAsInteger(modelRow);
            sp.ParamByName(u"A_Code").SetAsString(QStringLiteral("101"));
            sp.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
            sp.ParamByName(u"M_Code").SetAsString(m);
            sp.ParamByName(u"C_Code").SetAsString(c);
            sp.ParamByName(u"Qty").SetValue(QStringLiteral("1"));
            sp.ExecProc();
            return sp.ReturnValue().toInt();
        };
        QCOMPARE(color(0, QStringLiteral("3"), QStringLiteral("1")), 1);
        QCOMPARE(color(0, QStringLiteral("1"), QStringLiteral("1")), -1);   // model 1 has no colours
        QCOMPARE(color(id, QStringLiteral("3"), QStringLiteral("2")), -1);  // row of model 1, not 3
        QCOMPARE(colors(), QStringLiteral("1=1@0"));
        // The colour rows wait on row 0 for their model's row, and another model's row
        // takes none of them.
        db::StoredProc link(&w->co());
        link.SetStoredProcName(QStringLiteral("Set_TmpColorRowId_ToModel;1"));
        link.ParamByName(u"TmpHeader_id").SetAsInteger(doc);
        link.ParamByName(u"A_Code").SetAsString(QStringLiteral("101"));
        link.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
        link.ParamByName(u"M_Code").SetAsString(QStringLiteral("3"));
        link.ParamByName(u"Parent_RowId").SetAsInteger(id);
        link.ExecProc();
        QCOMPARE(colors(), QStringLiteral("1=1@0"));
        QCOMPARE(value(QStringLiteral("SELECT Qty::text FROM dbo.Tmp_Model WHERE AutoId = %1").arg(id)).toString(),
                 QStringLiteral("2.5000"));
    }
};

QX_TEST_CLASS(TstVariantModels)
#include "tst_variant_models.moc"
