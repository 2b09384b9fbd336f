// The price lists: the minimum and maximum, retail price and commission window, the price
// list of all warehouses and the price pairs editor, and how the goods screen and the main
// window's actions open them.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/UGoodsScreens.h"
#include "goods/UKala.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGoodsFilter.h"
#include "goods/prices/UKalaMinMax.h"
#include "goods/prices/UKalaPrices.h"
#include "goods/prices/UPriceList.h"
#include "goods/prices/UPriceTiers.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A stand-in for the goods kardex of the stock reports: it records the steps it takes.
class KardexStandIn : public QWidget, public TStepTaker {
public:
    // Both records are static because the test never holds the screen itself: the dispatcher
    // creates it through the registry and may free it.
    static inline QStringList taken;
    static inline int alive = 0;
    explicit KardexStandIn(QWidget* owner) : QWidget(owner)
    {
        // The count and the record change in the constructor, so taken holds the steps of the
        // newest screen only. Clearing in the destructor instead could wipe the new screen's steps
        // when the older one goes last.
        ++alive;
        taken.clear();
    }
    ~KardexStandIn() override { --alive; }
    void TakeStep(const TScreenStep& step) override
    {
        // A Field step is written as target=value, such as DefKalaCode=12-001-00000001; a step of
        // another kind leaves its target alone.
        taken << (step.kind == TScreenStep::Field ? step.target + u'=' + step.Value().toString() : step.target);
    }
};

// Flattens the prepared pages into their texts, in page order and then item order. The pages exist
// only once the report is prepared, so the tests call this from a dialog step, while the preview
// is open.
QStringList printed(report::Report& r)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& i : p.items)
            out << i.text;
    return out;
}

Currency money(qint64 rials) { return Currency::FromRials(rials); }

// A tiny picture, as a goods item's picture is stored.
QByteArray picture()
{
    QImage img(4, 4, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before it is saved.
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    // QBuffer writes straight into bytes, which is complete when save returns. The PNG format here
    // has to agree with the 'png' type stored beside the picture in Kala_WebProp.
    img.save(&b, "PNG");
    return bytes;
}

} // namespace

// All tests share one company world, made once in initTestCase. Before each of them Qt Test runs
// init, which puts back the rows, the rights and the settings, so a test may change these freely.
// The form registry is the exception: what priceListKardex registers is not taken out by init.
class TstPriceLists : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The settings that initTestCase, init and the tests overwrite are held here through
    // qxtest::Kept. The flags in UserAccess and FDM0 are not among them, so init has to set those
    // again itself.
    qxtest::Kept<QString> visKala_{&TSession::VisKala}, visAnbar_{&TSession::VisAnbar}, reports_{&TAppPaths::ReportPath}, priceListDef_{&TCompanyOptions::PriceList_Def};
    qxtest::Kept<bool> branchMode_{&TInstallation::BranchMode};
    qxtest::Kept<int> businessKind_{&TInstallation::BusinessKind};

    // A value that does not convert to a number comes back as 0, so a query used here should
    // select count(*) or another plain integer.
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    // The queries cast amounts with ::int, so the compared text is 1350 and carries no decimals
    // from the column's type.
    QString value(const QString& sql) { return w->yearValue(sql).toString(); }
    static QStringList codes(db::DataSet& d) { return qxtest::Column(d, u"K_Code"); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("pricelists"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Kala", "F_MinMaxKala", "FR_PriceList", "FR_KardexKala", "F_EditPosPrice"});
        // The path starts at the test program's own folder, so RepSource is found there whatever
        // the current directory is.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        // Has to run before openings, which looks the goods screens up by action and class name.
        RegisterGoodsScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // The widest visibility is the starting point: all warehouses, no branch mode, and a
        // business kind that offers the further prices. A test narrows only what it is about.
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetInstallationValue(&TInstallation::BranchMode, false);
        SetInstallationValue(&TInstallation::BusinessKind, 2);
        // priceListPriceChange and priceListKardex switch these off; without the reset every later
        // test would inherit the refusal.
        FDM0->ThisYearIsActive = true;
        UserAccess.FR_PriceList = true;
        UserAccess.FR_KardexKala = true;
        // Rows that refer to others are deleted before the rows they refer to, and the inserts run
        // the other way round. The stock is kept twice: the price list reads KalaId.All_Inventory,
        // the minimum and maximum page reads Inventory.Mojodi per warehouse. The two agree for
        // 12-001-00000001 (5 + 4.5 + 0.5 = 10), but 96-001-00000001 has 0 in the first and 8 in
        // the second, which is why the non-zero stock filter drops it. 12-001-00000002 is the
        // inactive item and should stay out of the lists.
        w->year(QStringLiteral(
            "DELETE FROM dbo.KalaPrices; DELETE FROM dbo.PHistory_D; DELETE FROM dbo.PHistory_H; DELETE FROM dbo.UsersActivity;"
            "DELETE FROM dbo.D_KH; DELETE FROM dbo.H_KH; DELETE FROM dbo.D_FO; DELETE FROM dbo.H_FO;"
            "DELETE FROM dbo.Kala_WebProp; DELETE FROM dbo.Inventory; DELETE FROM dbo.AnbarID; DELETE FROM dbo.KalaId;"
            "DELETE FROM dbo.GI_Kala; DELETE FROM dbo.Unit1; DELETE FROM dbo.Sazandeh; DELETE FROM dbo.Kala_Prop1;"
            "UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000';"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم', 1), ('96', 'شعبه', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'برقی', '12', 2),"
            " ('12002', 'آشپزخانه', '12', 2), ('96001', 'خود شعبه', '96', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'عدد');"
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('M1', 'پارس');"
            "INSERT INTO dbo.Kala_Prop1 (KPr1_ID, KPr_Name) VALUES (1, 'سفید'), (2, 'مشکی');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, K_PropID1, All_Inventory, K_PrKH, K_PrFo, K_PrRe, P_Fo2, Active) VALUES"
            " ('12-001-00000001', 'لامپ کم مصرف', '12001', 1, 'M1', 1, 10, 1000, 1200, 1300, 1400, true),"
            " ('12-002-00000001', 'قابلمه', '12002', 1, NULL, 2, -2, 2000, 2400, 2600, 2800, true),"
            " ('96-001-00000001', 'لامپ شعبه', '96001', 1, 'M1', NULL, 0, 500, 600, 700, 800, true),"
            " ('12-001-00000002', 'کهنه', '12001', 1, NULL, NULL, 3, 100, 200, 300, 400, false);"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'فروشگاه'), ('102', 'انبار دوم'), ('901', 'سیستم');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, kala_Min, Kala_Max, L_P_Omdeh) VALUES"
            " ('101', '12-001-00000001', 5, 5, 0, 1300), ('102', '12-001-00000001', 4.5, 5, 4, 1300),"
            " ('101', '12-002-00000001', -2, 0, 0, 2600), ('901', '12-001-00000001', 0.5, 0, 0, 1300),"
            " ('101', '96-001-00000001', 8, 1, 6, 700);"));
    }

    // ---- minimum and maximum, retail prices, commission -------------------------------------

    // The three views: 5 is not below a minimum of 5, 4.5 is; a maximum of 0 is never
    // passed; a negative stock is below a minimum of 0; the warehouse narrows the list.
    void minimumAndMaximumViews()
    {
        TFKalaMinMax f;
        QCOMPARE(f.Page(), QStringLiteral("Tb_KalaMinMax"));
        QCOMPARE(f.windowTitle(), QStringLiteral("حداقل و حداکثر موجودي کالا"));
        // One row for each goods item in each warehouse, so the five seeded Inventory rows,
        // warehouse 901 included.
        QCOMPARE(f.MsKala.RecordCount(), 5);
        QVERIFY(!f.B_PrintMin->isEnabled() && !f.B_PrintMax->isEnabled());
        f.Rg_View->SetItemIndex(1);
        QVERIFY(f.B_PrintMin->isEnabled() && !f.B_PrintMax->isEnabled());
        QStringList below;
        for (f.MsKala.First(); !f.MsKala.Eof(); f.MsKala.Next())
            below << f.MsKala.FieldByName(u"A_Code").AsString() + u':' + f.MsKala.FieldByName(u"K_Code").AsString();
        // Traced through the rows: 101 holds 5 against 5 and 8 against 1, 901 holds 0.5 against 0,
        // and none of these is below. Left are -2 against 0 in 101 and 4.5 against 5 in 102,
        // ordered by warehouse first and code second.
        QCOMPARE(below, (QStringList{"101:12-002-00000001", "102:12-001-00000001"}));
        f.Rg_View->SetItemIndex(2);
        QVERIFY(!f.B_PrintMin->isEnabled() && f.B_PrintMax->isEnabled());
        below.clear();
        for (f.MsKala.First(); !f.MsKala.Eof(); f.MsKala.Next())
            below << f.MsKala.FieldByName(u"A_Code").AsString() + u':' + f.MsKala.FieldByName(u"K_Code").AsString();
        // 8 passes the maximum of 6 in warehouse 101, and 4.5 passes the 4 in warehouse 102. The
        // 102 row is in both views because its minimum of 5 lies above its maximum.
        QCOMPARE(below, (QStringList{"101:96-001-00000001", "102:12-001-00000001"}));
        QVERIFY(f.LU_Anbar->SetKeyValue(QStringLiteral("101")));
        // After a warehouse is picked from code the test reads the list again itself; changing the
        // view needs no such call.
        f.RefreshList();
        QCOMPARE(codes(f.MsKala), QStringList{"96-001-00000001"});
        // The user's warehouses only.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("102"));
        // An index of -1 takes the warehouse choice away, so only the session's VisAnbar narrows
        // the list: of the five rows just the one in 102 remains.
        f.LU_Anbar->setCurrentIndex(-1);
        f.Rg_View->SetItemIndex(0);
        QCOMPARE(f.MsKala.RecordCount(), 1);
    }

    // F3 and F4: the limit asked for and written; Ctrl+P prints the list's own statement.
    void settingLimitsAndPrinting()
    {
        qxtest::DialogScript script;
        TFKalaMinMax f;
        // Both limits are written to the current row, so the row has to be found first. It must
        // also still be current after the first write, or the minimum would land in another row
        // and the 3/7 below would not come out.
        QVERIFY(f.MsKala.Locate(u"A_Code;K_Code", QVariantList{QStringLiteral("102"), QStringLiteral("12-001-00000001")}));
        // Answers are queued before the call because the dialogs block until they are closed:
        // first the number for the input box, then the button of the message that follows.
        script.Input(QStringLiteral("7")).Answer(mrOk);
        f.SetMaximum();
        QCOMPARE(script.LastText(), QStringLiteral("مقدار مورد نظر به درستي ثبت شد"));
        script.Input(QStringLiteral("3")).Answer(mrOk);
        f.SetMinimum();
        QCOMPARE(value(QStringLiteral("SELECT kala_Min::int || '/' || Kala_Max::int FROM dbo.Inventory WHERE A_Code = '102' "
                                      "AND K_Code = '12-001-00000001'")),
                 QStringLiteral("3/7"));
        QVERIFY(script.Unexpected().isEmpty());

        report::Report& r = FDM1->frxReport1;
        // frxReport1 belongs to FDM1 and is shared, so a setting made by one printing test would
        // carry over into another. Each of them sets modal for itself.
        r.PreviewSettings().modal = false;
        QStringList texts;
        script.Clear();
        // The texts are copied while the preview is open, then done closes it so that the print
        // call can return.
        script.Do([&](QDialog& d) {
            texts = printed(r);
            d.done(mrCancel);
        });
        f.Rg_View->SetItemIndex(1);
        f.PrintMinMax(true);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        // The report must run the very statement of the grid, with the view passed as a parameter,
        // so that paper and screen cannot drift apart.
        QCOMPARE(r.DataSetSQL(QStringLiteral("Kala")), f.ListStatement());
        QCOMPARE(r.Params(QStringLiteral("Kala")).ByName(u"View").Value().toInt(), 1);
        // With the minimum in 102 now 3, its stock of 4.5 is no longer below it. The pot's -2
        // against 0 is the row left to print.
        QVERIFY(texts.contains(QStringLiteral("قابلمه")));
        QVERIFY(!texts.contains(QStringLiteral("لامپ شعبه")));
        // The view's print button needs rows.
        w->year(QStringLiteral("UPDATE dbo.Inventory SET kala_Min = 0, Mojodi = greatest(Mojodi, 0)"));
        // With every minimum at 0 and no stock below 0, nothing can be under its minimum. The view
        // is empty and printing must end in the message instead of a preview.
        f.RefreshList();
        script.Clear();
        script.Answer(mrOk);
        f.PrintMinMax(true);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("مقداري براي چاپ وجود ندارد")});
    }

    // The retail page: sales warehouses only; no warehouse, no rows; F4 sets the goods'
    // retail price (with its history) and its price in every warehouse.
    void retailPrices()
    {
        qxtest::DialogScript script;
        TFKalaMinMax f;
        f.SelectPage(QStringLiteral("Tb_RavuduPrice"));
        QCOMPARE(f.windowTitle(), QStringLiteral("قيمت گذاري کالاها در سطح فروش"));
        QCOMPARE(f.MsAnbar.RecordCount(), 2);   // not 901
        QCOMPARE(f.MsKala.RecordCount(), 0);
        QVERIFY(f.LU_AnbarCode->SetKeyValue(QStringLiteral("101")));
        f.WarehouseChosen();
        QCOMPARE(codes(f.MsKala), (QStringList{"12-001-00000001", "12-002-00000001", "96-001-00000001"}));
        QVERIFY(f.Filter->CxGroup->SetKeyValue(QStringLiteral("12")));
        // Setting the key from code is followed by GroupChosen, the step a user's choice would
        // cause, before the list is read again.
        f.Filter->GroupChosen();
        f.RefreshList();
        QCOMPARE(codes(f.MsKala), (QStringList{"12-001-00000001", "12-002-00000001"}));
        f.E_NameSearch->setText(QStringLiteral("لامپ"));
        f.ApplyNameFilter();
        // The name alone would also fit the branch lamp 96-001-00000001; the group chosen before
        // keeps it out, so the two filters add up.
        QCOMPARE(codes(f.MsKala), QStringList{"12-001-00000001"});

        script.Input(QStringLiteral("1350")).Answer(mrOk);
        f.SetRetailPrice();
        QCOMPARE(script.LastText(), QStringLiteral("مقدار مورد نظر به درستي ثبت شد"));
        // The price is set from warehouse 101 but reaches 102 and also 901, although 901 is not
        // offered on this page.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(A_Code || ':' || L_P_Omdeh::int, ',' ORDER BY A_Code) FROM dbo.Inventory "
                                      "WHERE K_Code = '12-001-00000001'")),
                 QStringLiteral("101:1350,102:1350,901:1350"));
        QCOMPARE(value(QStringLiteral("SELECT K_PrRe::int FROM dbo.KalaId WHERE K_Code = '12-001-00000001'")), QStringLiteral("1350"));
        // The history line keeps the kind RE with the price before and after. The old price has to
        // be read before the goods row is overwritten, otherwise it would say 1350>1350.
        QCOMPARE(value(QStringLiteral("SELECT PrKind || OldPr::int || '>' || NewPr::int FROM dbo.PHistory_D")), QStringLiteral("RE1300>1350"));
        // The grid shows the new price without a further refresh by the test, and the current row
        // is still the changed one.
        QCOMPARE(f.MsKala.FieldByName(u"L_P_Omdeh").AsCurrency().ToPlainString(), QStringLiteral("1350"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The commission page: the goods not counted and counted, the ticked ones moved.
    void commissionMoves()
    {
        // A Karmozd_Per above 0 is what puts goods on the chosen side, so one item starts there
        // and the other two active ones do not.
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Karmozd_Per = 1 WHERE K_Code = '96-001-00000001'"));
        TFKalaMinMax f;
        f.SelectPage(QStringLiteral("Tb_PKala"));
        QCOMPARE(codes(f.MtNotChosen), (QStringList{"12-001-00000001", "12-002-00000001"}));
        QCOMPARE(codes(f.MtChosen), QStringList{"96-001-00000001"});
        QVERIFY(f.MtNotChosen.Locate(u"K_Code", QStringLiteral("12-002-00000001")));
        // The tick is a field of the in-memory row. It has to be posted before MoveTicked, which
        // works on the ticked rows.
        f.MtNotChosen.Edit();
        f.MtNotChosen.FieldByName(u"Sel").SetAsBoolean(true);
        f.MtNotChosen.Post();
        f.MoveTicked(true);
        QCOMPARE(codes(f.MtChosen), (QStringList{"12-002-00000001", "96-001-00000001"}));
        // The check box ticks the whole chosen list, so the move back has to empty it, including
        // the item that started there.
        f.Ch_AllChosen->click();
        f.MoveTicked(false);
        QCOMPARE(codes(f.MtChosen), QStringList{});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE Karmozd_Per > 0")), 0);
    }

    // The three actions' openings and the goods screen's item.
    void openings()
    {
        for (const char* action : {"FRavuduPrice", "FStorelPrice"}) {
            // An opening is looked up by action and form class together, so different actions can
            // open the same form on different pages. The result is a pointer that has to be
            // checked before it is called.
            const TFormFactory* open = FindOpening(QString::fromLatin1(action), QStringLiteral("TFKalaMinMax"));
            QVERIFY(open);
            std::unique_ptr<QWidget> s((*open)(nullptr));
            auto* f = qobject_cast<TFKalaMinMax*>(s.get());
            QCOMPARE(f->Page(), QStringLiteral("Tb_RavuduPrice"));
            QCOMPARE(f->Panel3->text(), QStringLiteral("قيمت گذاري کالاهاي سطح فروش"));
        }
        const TFormFactory* open = FindOpening(QStringLiteral("mnuPorsantKala"), QStringLiteral("TFKalaMinMax"));
        QVERIFY(open);
        std::unique_ptr<QWidget> s((*open)(nullptr));
        QCOMPARE(qobject_cast<TFKalaMinMax*>(s.get())->Page(), QStringLiteral("Tb_PKala"));
        QCOMPARE(s->windowTitle(), QStringLiteral("انتخاب کالا جهت تعیین پورسانت"));

        qxtest::DialogScript script;
        TFKala k;
        QString page;
        // The menu item opens the form as a dialog and blocks in trigger, so the page is read from
        // inside the step and the dialog is rejected there.
        script.Do([&](QDialog& d) {
            page = d.property("Page").toString();
            d.reject();
        });
        auto* item = k.findChild<QAction*>(QStringLiteral("A_MinMax"));
        QVERIFY(item && item->isEnabled());
        item->trigger();
        QCOMPARE(page, QStringLiteral("Tb_KalaMinMax"));
        for (const char* name : {"A_EditPrice", "A_GroupPrice", "A_ChangePrice", "A_Prices"})
            QVERIFY2(k.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
    }

    // ---- the price list of all warehouses ---------------------------------------------------

    // The two views: list prices, or the last prices of the invoices over all warehouses
    // (0 for goods never bought or sold); the value of the stock follows; the header and
    // the four further prices only in the list view; active goods only.
    void priceListViews()
    {
        // The later purchase, 950, stands in another warehouse than the earlier one, so a search
        // within one warehouse would miss it. The sale has a second line of kind 'A' at price 0,
        // which must not replace the 1250 of the 'F' line.
        w->year(QStringLiteral(
            "INSERT INTO dbo.H_KH (NuKH, Id_KH, KH_Date) VALUES (1, 1, '2024-03-20'), (2, 2, '2024-03-24');"
            "INSERT INTO dbo.D_KH (Id_KH, A_Code, K_Code, K_Qty1, Price_KH) VALUES (1, '101', '12-001-00000001', 1, 900),"
            " (2, '102', '12-001-00000001', 1, 950);"
            "INSERT INTO dbo.H_FO (NuFO, Id_FO, FO_Date) VALUES (1, 1, '2024-03-25');"
            "INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code, K_Qty1, Price_FO, K_Kind) VALUES (1, '101', '12-001-00000001', 1, 1250, 'F'),"
            " (1, '101', '12-001-00000001', 1, 0, 'A');"));
        // The option has to be set before the form is made, because it decides the view the form
        // starts in: LA gives the last prices, an empty value the list prices.
        SetCompanyOption(&TCompanyOptions::PriceList_Def, QStringLiteral("LA"));
        TFPriceList f;
        f.resize(1100, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.LastPriceView());
        QVERIFY(f.cxHeader1->isHidden());
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "12-002-00000001", "96-001-00000001"}));
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-001-00000001")));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Kharid").AsCurrency().ToPlainString(), QStringLiteral("950"));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Forosh").AsCurrency().ToPlainString(), QStringLiteral("1250"));
        // The value is the stock times the purchase price of the view: 10 x 950 = 9500 here, and
        // 10 x 1000 = 10000 in the list view below.
        QCOMPARE(f.MSKala.FieldByName(u"KArzesh").AsCurrency().ToPlainString(), QStringLiteral("9500"));
        // The goods row stores only the section 12001; the group's name comes through that
        // section's parent code, 12.
        QCOMPARE(f.MSKala.FieldByName(u"GName").AsString(), QStringLiteral("لوازم"));
        QCOMPARE(f.MSKala.FieldByName(u"IName").AsString(), QStringLiteral("برقی"));
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("96-001-00000001")));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Kharid").AsCurrency().ToPlainString(), QStringLiteral("0"));
        // -1 means that the column is not in the grid at all. In the list view it is there but
        // hidden, which is the difference the two checks further down tell apart.
        QCOMPARE(f.View1->ModelColumn(QStringLiteral("P_Fo2")), -1);
        // F4 in the last-price view: nothing.
        qxtest::DialogScript script;
        QTest::keyClick(f.View1, Qt::Key_F4);
        QVERIFY(script.ShownDialogs().isEmpty());

        f.Rg_Price->SetItemIndex(1);
        QVERIFY(!f.cxHeader1->isHidden());
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-001-00000001")));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Kharid").AsCurrency().ToPlainString(), QStringLiteral("1000"));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Forosh").AsCurrency().ToPlainString(), QStringLiteral("1200"));
        QCOMPARE(f.MSKala.FieldByName(u"KArzesh").AsCurrency().ToPlainString(), QStringLiteral("10000"));
        QVERIFY(f.View1->ModelColumn(QStringLiteral("P_Fo2")) >= 0);
        QVERIFY(!f.View1->IsColumnShown(QStringLiteral("P_Fo2")));
        // The footer: stock, purchase and value summed, the amounts in rials.
        QCOMPARE(f.View1->SummaryText(QStringLiteral("KArzesh")), QStringLiteral("6,000 ريال"));
        QCOMPARE(f.View1->SummaryText(QStringLiteral("All_Inventory")), QStringLiteral("8"));

        // Business kind 0: the four further prices are not offered at all.
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        // A second form is made because the first was built under the other business kind.
        TFPriceList g;
        g.Rg_Price->SetItemIndex(1);
        g.BuildList();
        QCOMPARE(g.View1->ModelColumn(QStringLiteral("P_Fo2")), -1);
        // isHidden is asked because this form is never shown: isVisible would be false for every
        // child of it and prove nothing.
        QVERIFY(g.PropPanel->isHidden());
    }

    // The server's filters: group, section, producer, property, non-zero stock (negative
    // kept); the name and code boxes on the loaded rows; Delete clears every box but the
    // stock choice, from any box.
    void priceListFilters()
    {
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        TFPriceList f;
        f.resize(1100, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.LastPriceView());
        QVERIFY(f.CoProp[0]->isVisible() && f.CoProp[3]->isVisible());
        QVERIFY(f.Filter->CxGroup->SetKeyValue(QStringLiteral("12")));
        f.Filter->GroupChosen();
        f.ApplyFilter();
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "12-002-00000001"}));
        QVERIFY(f.Filter->CxItem->SetKeyValue(QStringLiteral("12002")));
        f.ApplyFilter();
        QCOMPARE(codes(f.MSKala), QStringList{"12-002-00000001"});
        f.Filter->Clear();
        QVERIFY(f.Filter->CxSazande->SetKeyValue(QStringLiteral("M1")));
        f.ApplyFilter();
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "96-001-00000001"}));
        // The producer M1 is still chosen and leaves two items; property 1 belongs to only one of
        // them.
        QVERIFY(f.CoProp[0]->SetKeyValue(1));
        f.ApplyFilter();
        QCOMPARE(codes(f.MSKala), QStringList{"12-001-00000001"});
        f.Filter->Clear();
        // The property boxes are the form's own and not part of Filter, so this one is emptied
        // separately.
        f.CoProp[0]->setCurrentIndex(-1);
        f.Rg_Stock->SetItemIndex(1);
        // 10 and -2 stay, 0 goes. The stock choice reads the list again by itself, without
        // ApplyFilter.
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "12-002-00000001"}));

        f.Ed_Filter->setText(QStringLiteral("لامپ"));
        QCOMPARE(codes(f.MSKala), QStringList{"12-001-00000001"});
        f.Rg_Stock->SetItemIndex(0);
        // The text typed before still holds after the list is read again, so the lamp with zero
        // stock comes back but the pot does not.
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "96-001-00000001"}));
        f.ED_CodeFilter->setText(QStringLiteral("96"));
        QCOMPARE(codes(f.MSKala), QStringList{"96-001-00000001"});

        QVERIFY(f.Filter->CxGroup->SetKeyValue(QStringLiteral("96")));
        // Group 96 with non-zero stock leaves no goods. That makes the two rows after Delete proof
        // that the group was cleared and the list read again while the stock choice stayed.
        f.Rg_Stock->SetItemIndex(1);
        f.Ed_Filter->setFocus();
        QTest::keyClick(f.Ed_Filter, Qt::Key_Delete);
        QVERIFY(f.Ed_Filter->text().isEmpty() && f.ED_CodeFilter->text().isEmpty());
        QVERIFY(!f.Filter->CxGroup->HasChoice());
        QCOMPARE(f.Rg_Stock->ItemIndex(), 1);
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "12-002-00000001"}));
    }

    // Pictures: goods without a picture row leave the list while they are shown, the rows
    // grow, the picture column shows; cards show the rows' lines.
    void picturesAndCards()
    {
        // The picture goes in as hex text that decode turns back into bytes, so it needs no
        // escaping inside the statement. Only the pot gets one.
        w->year(QStringLiteral("INSERT INTO dbo.Kala_WebProp (K_Code, K_Pic, K__PicImgType) VALUES ('12-002-00000001', decode('%1', 'hex'), 'png')")
                    .arg(QString::fromLatin1(picture().toHex())));
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        TFPriceList f;
        f.resize(1100, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.RzViewPic->setChecked(true);
        QCOMPARE(codes(f.MSKala), QStringList{"12-002-00000001"});
        QVERIFY(f.View1->IsColumnShown(QStringLiteral("K_Pic")));
        QCOMPARE(f.View1->verticalHeader()->defaultSectionSize(), 100);
        const int col = f.View1->ModelColumn(QStringLiteral("K_Pic"));
        QVERIFY(col >= 0);
        const QModelIndex cell = f.View1->model()->index(0, col);
        QVERIFY(f.View1->model()->data(cell, Qt::DecorationRole).canConvert<QPixmap>());
        // The cell paints the picture through the decoration role; its display text has to be
        // empty or the raw bytes would be drawn beside it.
        QCOMPARE(f.View1->model()->data(cell, Qt::DisplayRole).toString(), QString());
        f.RzViewPic->setChecked(false);
        QCOMPARE(f.MSKala.RecordCount(), 3);
        QVERIFY(!f.View1->IsColumnShown(QStringLiteral("K_Pic")));

        f.Rg_View->SetItemIndex(1);
        QCOMPARE(f.Pages->currentWidget(), static_cast<QWidget*>(f.View2));
        QCOMPARE(f.View2->model()->rowCount(), 3);
        const QStringList card = f.View2->CardLines(0);
        // The row is 12-001-00000001, first by code. Its last line is the stock value of the list
        // view, 10 x 1000, with grouped digits.
        QCOMPARE(card.size(), 9);
        QCOMPARE(card.at(0), QStringLiteral("کد کالا : 12-001-00000001"));
        QCOMPARE(card.at(2), QStringLiteral("نام : لامپ کم مصرف"));
        QCOMPARE(card.at(8), QStringLiteral("ارزش ریالی : 10,000"));
        f.Rg_View->SetItemIndex(0);
        QCOMPARE(f.Pages->currentWidget(), static_cast<QWidget*>(f.View1));
    }

    // F4 in the list view: refused without the right, in branch mode, in a closed year;
    // else the dialog with the row's prices and the list read again.
    void priceListPriceChange()
    {
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        qxtest::DialogScript script;
        TFPriceList f;
        f.resize(1100, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-002-00000001")));
        // Each round breaks exactly one condition and leaves the other two in order: the right at
        // 0, branch mode at 1, the closed year at 2. A refusal can therefore come only from the
        // condition under test.
        for (int i = 0; i < 3; ++i) {
            UserAccess.FR_PriceList = i != 0;
            SetInstallationValue(&TInstallation::BranchMode, i == 1);
            FDM0->ThisYearIsActive = i != 2;
            script.Clear();
            script.Answer(mrOk);
            f.ChangePrice();
            QCOMPARE(script.Texts(), QStringList{kMsgNoAccessHere});
        }
        // The last round leaves the year closed while the right and branch mode are already in
        // order, so only this flag has to be put back.
        FDM0->ThisYearIsActive = true;
        QString seen;
        script.Clear();
        script.Do([&](QDialog& dlg) {
            // The cast is not checked at run time, so the price dialog has to be the first dialog
            // this step meets.
            auto& d = static_cast<TFEditPrice&>(dlg);
            seen = d.LName->text() + u'|' + d.cx_prKH->Value().ToPlainString() + u'|' + d.Cx_prFo->Value().ToPlainString();
            d.Cx_prFo->SetValue(money(2500));
            d.Confirm();
        });
        // This answers the message that Confirm brings up inside the step above. It is queued
        // before the key press, which returns only when the whole exchange is over.
        script.Answer(mrOk);
        QTest::keyClick(f.View1, Qt::Key_F4);
        QCOMPARE(seen, QStringLiteral("قابلمه|2000|2400"));
        QCOMPARE(script.LastText(), kMsgPriceCorrected);
        // Reading the list again must bring the cursor back to the changed row, or the next F4
        // would edit other goods.
        QCOMPARE(f.MSKala.FieldByName(u"K_Code").AsString(), QStringLiteral("12-002-00000001"));
        QCOMPARE(f.MSKala.FieldByName(u"L_P_Forosh").AsCurrency().ToPlainString(), QStringLiteral("2500"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The kardex through the registry: nothing while it is not registered; refused without
    // the right; the row's shown code and name, one at a time.
    void priceListKardex()
    {
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        QMdiArea area;
        area.resize(1200, 700);
        TActionDispatcher opener(&area, &area);
        TFPriceList f;
        f.Dispatcher = &opener;
        f.BuildList();
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-001-00000001")));
        qxtest::DialogScript script;
        // The registry serves the whole program and the registration below stays in it, so the
        // unregistered case has to be tried first.
        QVERIFY(!IsFormRegistered(QStringLiteral("TFRepKardexKala")));
        f.OpenKardex();
        QCOMPARE(area.subWindowList().size(), 0);
        QVERIFY(script.ShownDialogs().isEmpty());

        RegisterForm(QStringLiteral("TFRepKardexKala"), [](QWidget* owner) -> QWidget* { return new KardexStandIn(owner); });
        f.OpenKardex();
        QCOMPARE(area.subWindowList().size(), 1);
        // The code and the name are filled in before Select_Anbar; the order is part of what is
        // checked.
        QCOMPARE(KardexStandIn::taken, (QStringList{"DefKalaCode=12-001-00000001", "DefKalaName=لامپ کم مصرف", "Select_Anbar"}));
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-002-00000001")));
        f.OpenKardex();
        // Lets pending window events run before the living screens are counted; the first kardex
        // has to be gone by then.
        QCoreApplication::processEvents();
        QCOMPARE(KardexStandIn::alive, 1);
        QCOMPARE(KardexStandIn::taken.first(), QStringLiteral("DefKalaCode=12-002-00000001"));
        UserAccess.FR_KardexKala = false;
        script.Answer(mrOk);
        f.OpenKardex();
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        // A new screen would have cleared the record, so the old first step shows that none was
        // created.
        QCOMPARE(KardexStandIn::taken.first(), QStringLiteral("DefKalaCode=12-002-00000001"));
    }

    // The print: the list's statement with the text boxes, group, section, producer and
    // stock, not the properties; the chosen names or the texts for all.
    void priceListPrint()
    {
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        qxtest::DialogScript script;
        TFPriceList f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& d) {
            texts = printed(r);
            d.done(mrCancel);
        });
        f.Ed_Filter->setText(QStringLiteral("لامپ"));
        QVERIFY(f.CoProp[0]->SetKeyValue(2));   // the pot's colour: not applied to the print
        f.Print();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("لامپ کم مصرف")), qPrintable(script.Texts().join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("لامپ شعبه")));
        QVERIFY(!texts.contains(QStringLiteral("قابلمه")));
        QVERIFY(texts.contains(QStringLiteral("تمامي گروه ها")));
        // The argument true asks for the print's form of the statement, the one without the
        // property boxes.
        QCOMPARE(r.DataSetSQL(QStringLiteral("Price")), f.ListStatement(true));

        script.Clear();
        script.Do([&](QDialog& d) {
            texts = printed(r);
            d.done(mrCancel);
        });
        f.Ed_Filter->clear();
        QVERIFY(f.Filter->CxGroup->SetKeyValue(QStringLiteral("12")));
        f.Filter->GroupChosen();
        // The property box still holds 2 while the lamp of this section has property 1. That it is
        // printed all the same shows again that properties do not count here.
        QVERIFY(f.Filter->CxItem->SetKeyValue(QStringLiteral("12001")));
        f.Print();
        QVERIFY(texts.contains(QStringLiteral("لوازم")));
        QVERIFY(texts.contains(QStringLiteral("برقی")));
        QVERIFY(texts.contains(QStringLiteral("تمامي سازندگان")));
        QVERIFY(texts.contains(QStringLiteral("لامپ کم مصرف")));
        QVERIFY(!texts.contains(QStringLiteral("لامپ شعبه")));
        // This item lies in the chosen section too, so only its being inactive can keep it off the
        // paper.
        QVERIFY(!texts.contains(QStringLiteral("کهنه")));
    }

    // ---- the price pairs editor -------------------------------------------------------------

    // The user's visible active goods; a goods row shows its pairs; the two checks of an
    // addition (an equal consumer price passes); a change in the grid is kept unchecked;
    // deletion after the question; Ctrl+S; the Excel button waits for its screen.
    void pricePairs()
    {
        // The list leaves out the branch lamp and names the inactive item, so both conditions are
        // tested: what is visible but inactive must not appear either.
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '12-001-00000001,12-002-00000001,12-001-00000002' "
                               "WHERE User_code = '5000';"
                               "INSERT INTO dbo.KalaPrices (K_Code, K_PriceFO, K_PriceMasraf) VALUES ('12-002-00000001', 2600, 2800)"));
        qxtest::DialogScript script;
        TFKalaPrices f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(codes(f.MSKala), (QStringList{"12-001-00000001", "12-002-00000001"}));
        QVERIFY(!f.SpeedButton3->isEnabled());
        QCOMPARE(f.L_Name->text(), QStringLiteral("لامپ کم مصرف"));
        QCOMPARE(f.TKalaPrices.RecordCount(), 0);

        // The tries go from an empty consumer price through 1200, below 1300, to exactly 1300. The
        // first two must leave the table without a row; only the third is written.
        f.Cx_FOPrice->SetValue(money(1300));
        script.Answer(mrOk);
        f.AddPair();
        QCOMPARE(script.LastText(), QStringLiteral("قیمت مصرف کننده را وارد نمایید"));
        f.Cx_MPrice->SetValue(money(1200));
        script.Answer(mrOk);
        f.AddPair();
        QCOMPARE(script.LastText(), QStringLiteral("قیمت مصرف کننده نمی تواند کمتر از قیمت فروش تکی باشد"));
        QCOMPARE(f.TKalaPrices.RecordCount(), 0);
        f.Cx_MPrice->SetValue(money(1300));
        f.AddPair();
        QCOMPARE(f.TKalaPrices.RecordCount(), 1);
        QVERIFY(f.Cx_FOPrice->text().isEmpty() && f.Cx_MPrice->text().isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT K_PriceFO::int || '/' || K_PriceMasraf::int FROM dbo.KalaPrices "
                                      "WHERE K_Code = '12-001-00000001'")),
                 QStringLiteral("1300/1300"));

        // Another goods row: its pairs.
        QVERIFY(f.MSKala.Locate(u"K_Code", QStringLiteral("12-002-00000001")));
        QCOMPARE(f.L_Code->text(), QStringLiteral("12-002-00000001"));
        QCOMPARE(f.TKalaPrices.RecordCount(), 1);
        // The consumer price changed in the grid, below the single sale price: kept.
        const int col = f.View1->ModelColumn(QStringLiteral("K_PriceMasraf"));
        // setData on the model takes the same way as typing in the cell. 2000 is below the sale
        // price of 2600, which AddPair would refuse, and it still reaches the database.
        QVERIFY(f.View1->model()->setData(f.View1->model()->index(0, col), QStringLiteral("2000")));
        QCOMPARE(value(QStringLiteral("SELECT K_PriceMasraf::int FROM dbo.KalaPrices WHERE K_Code = '12-002-00000001'")),
                 QStringLiteral("2000"));
        QVERIFY(f.View1->IsColumnReadOnly(QStringLiteral("K_PriceFO")));
        script.Clear();
        script.Answer(mrNo);
        f.DeletePair();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("آیا مطمئن به حذف هستید ؟")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaPrices")), 2);
        script.Answer(mrYes);
        f.DeletePair();
        // The pair left is the 1300/1300 of the other goods, so the deletion touched only the
        // current pair.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.KalaPrices")), 1);
        QCOMPARE(f.TKalaPrices.RecordCount(), 0);

        // The searches, then Ctrl+S with no rows and with rows.
        f.cxTextEdit2->setText(QStringLiteral("هیچ"));
        // The search hides rows without reading the list again, so the view's count is asked.
        QCOMPARE(f.MSKala.ViewRowCount(), 0);
        script.Clear();
        script.Answer(mrOk);
        f.SaveClose();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("داده اي براي ثبت وجود ندارد.")});
        QVERIFY(f.isVisible());
        f.cxTextEdit2->clear();
        // The code search matches inside the code and not only at its start: 002 is the middle
        // part of 12-002-00000001.
        f.cxTextEdit4->setText(QStringLiteral("002"));
        QCOMPARE(codes(f.MSKala), QStringList{"12-002-00000001"});
        f.SaveClose();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstPriceLists)
#include "tst_price_lists.moc"
