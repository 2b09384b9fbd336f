// The opening-stock entry dialog and the conversion screen as a person uses them: a save that
// the server refuses keeps nothing, and the save repeated afterwards writes the line once
// with its models attached; the list's totals and its refusal of a new entry while the
// opening voucher is final; the conversion's checks in their order (a quantity rounding to 0
// included), the components' dialog and the worked example recorded from the screen, which
// starts the next conversion empty with the next number. Pictures of the windows go to the
// test output folder.

#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "warehouse/tests/OpeningFixture.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/UBYearKala.h"
#include "warehouse/UConvertUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

using namespace qxtest;

namespace {

const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار مرکزی', false), ('102', 'انبار دوم', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, Model_Flag, K_PrKH, K_NuInBox) VALUES
        ('P', 'پيچ', 'I', false, 1000, 12), ('M', 'پيراهن', 'I', true, 2000, 12), ('C', 'کارتن', 'I', false, 140000, 0),
        ('K', 'بسته', 'I', false, 14000, 0), ('I', 'عدد', 'I', false, 1400, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code)
        SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['P', 'M', 'C', 'K', 'I']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (2, 'B', 'b', false);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 2);
    INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES ('C', 'K', 10), ('C', 'I', 100);)";

void picture(QWidget& w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QX_TEST_OUTPUT");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    if (w.layout())
        w.layout()->activate();
    QCoreApplication::processEvents();
    w.grab().save(dir + QStringLiteral("/screen-") + name + QStringLiteral(".png"));
}

} // namespace

class TstOpeningScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // Five packs of 14,000 in warehouse 101, by the opening stock.
    void packsInStock()
    {
        const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-03-20') RETURNING Id")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', 'K', 5, 14000)").arg(doc));
        QCOMPARE(Call(co(), QStringLiteral("Sodore_BY_Mojodi;1"), {{"TmpId", doc}, {"SBYM_Kind", true}}).toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("openingscreens"));
        FDM0->ThisYearIsFirst = true;
        FDM0->BeginYearDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
    }
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        EmptyStockAndVouchers(co());
        exec(QString::fromUtf8(kRows));
    }

    // The entry's checks in order, then a save the server refuses (the opening voucher is
    // final): nothing stays, the models go back to the unwritten line; saved again once the
    // voucher is open, the line is written once, with its models, and K_Qty2 is the
    // quantity over the items per box.
    void repeatedSaveAfterARefusal()
    {
        // The opening voucher, made by another goods item's opening stock, then finalised.
        {
            const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-03-20') RETURNING Id")).toInt();
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '102', 'P', 30, 1000)").arg(doc));
            QCOMPARE(Call(co(), QStringLiteral("Sodore_BY_Mojodi;1"), {{"TmpId", doc}, {"SBYM_Kind", true}}).toInt(), 1);
        }
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        qxtest::DialogScript script;
        TFBYearKala_NE d;
        QVERIFY(d.Prepare(QStringLiteral("M")));
        QCOMPARE(FDM1->S_F_K, SF_kind::SF_KH);
        QCOMPARE(d.LKName->text(), QStringLiteral("پيراهن"));
        QCOMPARE(d.CxArzesh->Value(), Currency::FromRials(2000));
        QCOMPARE(d.BtnModel->isEnabled(), true);
        QCOMPARE(d.BtnExp->isEnabled(), false);
        // The checks, each in its turn.
        script.Answer(mrClose);
        QVERIFY(!d.Validate());
        QCOMPARE(script.LastText(), kMsgBymChooseAnbar);
        script.Clear();
        QVERIFY(d.LAnbar->SetKeyValue(QStringLiteral("101")));
        script.Answer(mrClose);
        QVERIFY(!d.Validate());
        QCOMPARE(script.Texts(), QStringList{kMsgBymQtyZero});
        d.CxQty->setText(QStringLiteral("3"));
        QCOMPARE(d.CxTotal->Value(), Currency::FromRials(6000));
        QVERIFY(!d.Correct_Selected_Model);
        script.Clear();
        script.Answer(mrClose).Reject();  // the message, then the model dialog it opens
        QVERIFY(!d.Validate());
        QCOMPARE(script.Texts().first(), kMsgBymBadModels);
        // The models, as the model dialog writes them for the unwritten line.
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                            "VALUES (%1, 0, '101', 'M', '1', 2), (%1, 0, '101', 'M', '2', 1)").arg(d.TmpBYearID));
        d.Correct_Selected_Model = true;
        picture(d, QStringLiteral("FBYearKala_NE"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QVERIFY(!d.Validate());
        QCOMPARE(script.Texts(), (QStringList{kMsgBymAskSave, kMsgBymFixed}));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(d.TmpBYearID)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Model WHERE TmpHeader_id = %1 AND TmpDetail_RowId = 0")
                           .arg(d.TmpBYearID)).toInt(),
                 2);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QVERIFY(d.Validate());
        QCOMPARE(script.Texts(), (QStringList{kMsgBymAskSave, kMsgBymSaved}));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(K_Qty1)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.Stock_Move")),
                 QStringLiteral("M:3 P:30"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(K_Qty2)::text FROM dbo.Stock_Move WHERE K_Code = 'M'")), QStringLiteral("0.25"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Code || ':' || trim_scale(Qty)::text, ' ' ORDER BY M_Code) "
                                     "FROM dbo.Stock_Move_MC")),
                 QStringLiteral("1:2 2:1"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The list: the goods item's opening lines, the totals, the refusal of a new entry while
    // the opening voucher is final; the keys do nothing after the first year.
    void listAndItsKeys()
    {
        const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-03-20') RETURNING Id")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', 'P', 10, 1500)").arg(doc));
        QCOMPARE(Call(co(), QStringLiteral("Sodore_BY_Mojodi;1"), {{"TmpId", doc}, {"SBYM_Kind", true}}).toInt(), 1);
        TFBYearKala f;
        f.Open.code = QStringLiteral("P");
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.MsBYM.RecordCount(), 1);
        QCOMPARE(f.LSumQty->text(), QStringLiteral("10"));
        QCOMPARE(f.LSumValue->text(), QStringLiteral("15,000"));
        QVERIFY(f.windowTitle().endsWith(QStringLiteral("پيچ")));
        picture(f, QStringLiteral("FBYearKala"));
        exec(QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = (SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1);"
                            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        SetCompanyOption(&TCompanyOptions::FirstSanadNum, value(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")).toInt());
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(script.Texts(), QStringList{kMsgBymVoucherFixed});
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kMsgBymAskDelete, kMsgBymDeleted}));
        QCOMPARE(f.MsBYM.RecordCount(), 0);
        QCOMPARE(f.LSumQty->text(), QStringLiteral("0"));
        FDM0->ThisYearIsFirst = false;
        TFBYearKala later;
        later.SetGoods(QStringLiteral("P"), QString());
        later.show();
        QVERIFY(!later.KeyBar->isEnabled());
        QTest::keyClick(&later, Qt::Key_F2);
        QCOMPARE(script.Texts().size(), 2);
        FDM0->ThisYearIsFirst = true;
        SetCompanyOption(&TCompanyOptions::FirstSanadNum, 0);
    }

    // The conversion screen by the worked example: the checks in their order, the component
    // added through its dialog, then recorded; the form starts again empty, numbered 1002.
    void conversionScreen()
    {
        packsInStock();
        qxtest::DialogScript script;
        TFConvertUnit f;
        f.MasterCode = QStringLiteral("C");
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.EdMaster->text(), QStringLiteral("کارتن"));
        QCOMPARE(f.EdNumber->text(), QStringLiteral("1001"));
        QCOMPARE(f.MsUnits.RecordCount(), 3);
        QVERIFY(f.LUnit->SetKeyValue(QStringLiteral("K")));
        f.UnitChosen();
        QCOMPARE(f.MsSectors.RecordCount(), 1);  // the piece only: rates above the pack's
        QVERIFY(f.LSource->SetKeyValue(QStringLiteral("101")));
        f.CxQty->setText(QStringLiteral("2"));
        f.QtyLeft();
        QCOMPARE(f.EdFinest->text(), QStringLiteral("20"));
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.Texts(), QStringList{kMsgConvNoSector});
        // The component through its dialog: 19 pieces at 1,500, then 20.
        auto option = [](const QString& qty, const QString& price) {
            return [qty, price](QDialog& d) {
                auto& o = static_cast<TFConverOption&>(d);
                QVERIFY(o.LAnbar->SetKeyValue(QStringLiteral("101")));
                o.CxQty->setText(qty);
                o.CxPrice->setText(price);
                picture(o, QStringLiteral("FConverOption"));
                o.Confirm();
            };
        };
        script.Clear();
        script.Do(option(QStringLiteral("19"), QStringLiteral("1500")));
        f.AddSector();
        QCOMPARE(f.TmpDetailKala.RecordCount(), 1);
        QCOMPARE(f.LSumQty->text(), QStringLiteral("19"));
        f.CxQty->setText(QStringLiteral("10"));
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.LastText(), kMsgConvOverStock + QStringLiteral("\nموجودي : 5"));
        f.CxQty->setText(QStringLiteral("2"));
        const QString number = f.EdNumber->text();
        f.EdNumber->clear();
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.LastText(), kMsgConvNoNumber);
        f.EdNumber->setText(number);
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.LastText(), kMsgConvNoNote);
        f.EdNote->setText(QStringLiteral("بسته به عدد"));
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.LastText(), kMsgConvCountMismatch);
        // 20 pieces at 1,500.05 each: the counts match, the value 30,001 is no multiple of 2.
        f.RemoveSector();
        script.Clear();
        script.Do(option(QStringLiteral("20"), QStringLiteral("1500.05")));
        f.AddSector();
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.LastText(), kMsgConvValueMismatch);
        f.RemoveSector();
        script.Clear();
        script.Do(option(QStringLiteral("20"), QStringLiteral("1500")));
        f.AddSector();
        // The value shown is the one posted: the 2 packs' cost (2 × 14,000), which the
        // pieces share, not their entered 30,000.
        QCOMPARE(f.LSumValue->text(), QStringLiteral("28,000"));
        picture(f, QStringLiteral("FConvertUnit"));
        script.Clear();
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.Texts(), QStringList{kMsgConvDone + QStringLiteral("1001")});
        // Work in process on the run's own account under its heading, balanced, totals kept.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(CASE WHEN s.Type THEN 'Cr ' ELSE 'Dr ' END || trim_scale(s.BEDEH + s.BESTAN)::text, "
                                     "' ' ORDER BY s.Type) FROM dbo.Sanad s JOIN dbo.ManF_Acc x ON x.Acc_Code = s.Acc_Code "
                                     "JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code AND a.P_Code = x.P_Code "
                                     "JOIN dbo.AutoCode c ON c.Acc_InManuf_Mojodi = x.P_Code")),
                 QStringLiteral("Dr 28000 Cr 28000"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Sanad s JOIN dbo.AutoCode c ON c.Acc_InManuf_Mojodi = s.Acc_Code")).toInt(), 0);
        for (const char* check : {"_CheckVoucherBalance", "_CheckLedgerTotals", "_CheckAutoArticles"})
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.%1()").arg(QString::fromLatin1(check))).toInt(), 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(Mojodi)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.Inventory WHERE A_Code = '101' AND Mojodi <> 0")),
                 QStringLiteral("I=20 K=3"));
        QCOMPARE(f.TmpDetailKala.RecordCount(), 0);
        QCOMPARE(f.EdNumber->text(), QStringLiteral("1002"));
        QCOMPARE(f.EdMaster->text(), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The component dialog's destination list: the warehouses not chosen yet, without the
    // branches' virtual warehouse, in a box wide enough for a whole warehouse name.
    void conversionDestinations()
    {
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES "
                            "('103', 'انبار کالاهای آماده فروش شعبه مرکزی', false), ('999', 'انبار مجازی', false)"));
        packsInStock();
        qxtest::DialogScript script;
        TFConvertUnit f;
        f.MasterCode = QStringLiteral("C");
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.LUnit->SetKeyValue(QStringLiteral("K")));
        f.UnitChosen();
        QVERIFY(f.LSource->SetKeyValue(QStringLiteral("101")));
        f.CxQty->setText(QStringLiteral("2"));
        f.QtyLeft();
        QStringList codes;
        int width = 0, needed = 0;
        script.Do([&](QDialog& d) {
            auto& o = static_cast<TFConverOption&>(d);
            codes = qxtest::Column(o.MsAnbar, u"A_Code");
            width = o.LAnbar->width();
            needed = o.LAnbar->fontMetrics().horizontalAdvance(QStringLiteral("انبار کالاهای آماده فروش شعبه مرکزی"));
            d.reject();
        });
        f.AddSector();
        QCOMPARE(codes, (QStringList{"101", "102", "103"}));
        QVERIFY2(width > needed, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(needed)));
    }

    // A quantity below one half is refused by the value check with its message rather than
    // divided by.
    void quantityRoundingToZero()
    {
        qxtest::DialogScript script;
        TFConvertUnit f;
        f.ChooseMaster(QStringLiteral("C"));
        QVERIFY(f.LUnit->SetKeyValue(QStringLiteral("K")));
        f.UnitChosen();
        exec(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 5 WHERE A_Code = '101' AND K_Code = 'K'"));
        f.UnitChosen();
        QVERIFY(f.LSource->SetKeyValue(QStringLiteral("101")));
        f.CxQty->setText(QStringLiteral("0.4"));
        f.EdNote->setText(QStringLiteral("کسری"));
        f.TmpDetailKala.AppendRecord({1, QStringLiteral("I"), QStringLiteral("عدد"), QStringLiteral("101"), QStringLiteral("انبار مرکزی"),
                                      QStringLiteral("1000"), QStringLiteral("4"), QStringLiteral("4"), true});
        script.Answer(mrClose);
        f.Convert();
        QCOMPARE(script.Texts(), QStringList{kMsgConvValueMismatch});
        exec(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 0"));
    }
};

QX_TEST_CLASS(TstOpeningScreens)
#include "tst_opening_screens.moc"
