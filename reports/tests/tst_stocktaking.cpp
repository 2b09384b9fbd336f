// The stock-taking window, driven by its keys and buttons as a user whose visibility list
// hides a goods item: a tag made through its dialog (1000 proposed, then the highest plus
// one; the dialog's keys and refusals), refused while one is open, deleted and refused when confirmed; the count list
// and its print over the same goods; counts in the grid (three decimals only for goods sold
// by measure, no negative count), on the barcode panel in add and replace modes, from a
// reader's text without a message, from a spreadsheet read bottom-up with an empty count
// and unknown barcodes; the refresh and the filling of uncounted lines under a group
// filter; an ended tag's page that takes no count; a count of goods kept by expiry batch
// spread over its batches in the batch dialog, which closes when they make the count; and
// a count of goods kept by model split over its models and one model's colours, with a
// delete, the refusals, a new model with colours given up, and a recount that starts afresh.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/inventory/UStockTaking.h"
#include "reports/inventory/UStockTakingVariants.h"
#include "reports/inventory/UStockTakingTag.h"
#include "warehouse/variants/UVariantParts.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LeaveDialog.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <xlsxwriter.h>

namespace {

const QString kCreated = QStringLiteral("تگ انبار گرداني جديد به درستي ايجاد شد\r\nبخاطر داشته باشيد تا پايان انبار گرداني نبايد از "
                                        "عمليات خريد و فروش و ساير\r\nعمليات مرتبط با کالا استفاده نماييد");

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

void typeInto(QWidget* w, const QString& text)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TstStockTaking : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    QTemporaryDir dir;

    // "K_Code=Count1" of the active tag's lines, by goods code (as the superuser sees them).
    QString counts(int tag)
    {
        return w->yearValue(QStringLiteral("SELECT string_agg(K_Code || '=' || coalesce(Count1::float8::text, '-'), ' ' ORDER BY K_Code) "
                                           "FROM dbo.D_StockTaking WHERE St_ID = %1")
                                .arg(tag))
            .toString();
    }
    QStringList listed(db::DataSet& ds, bool sorted = true)
    {
        QStringList out;
        const int k = ds.FieldByName(u"K_Code").Index();
        for (int i = 0; i < ds.ViewRowCount(); ++i)
            out << ds.ViewValue(i, k).toString().trimmed();
        if (sorted)
            out.sort();
        return out;
    }
    // Makes a tag through F2 and its dialog; the proposed number.
    QString makeTag(TF_StockTaking& f, qxtest::DialogScript& script, const QString& warehouse)
    {
        QString proposed;
        script.Do([&](QDialog& d) {
            proposed = d.findChild<QLineEdit*>(QStringLiteral("Cx_StockNum"))->text();
            QVERIFY(d.findChild<ui::LookupBox*>(QStringLiteral("LookupAnbar"))->SetKeyValue(warehouse));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("B_Ok")), Qt::LeftButton);
        });
        script.Answer(mrOk);
        QTest::keyClick(f.G_Tags, Qt::Key_F2);
        return proposed;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stocktaking"));
        RegisterStockTakingScreens();
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('11', 'ابزار', 1), ('12', 'خوراک', 1);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Point_Flag, K_GI, Barcode) VALUES
                ('K1', 'پیچ', false, '11', '111'), ('K2', 'شکر', true, '12', '222'), ('K3', 'پنهان', false, '11', '333'),
                ('K5', 'مهره', false, '11', '555'), ('K6', 'نمک', false, '12', '666');
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, Receive_Fa) VALUES
                ('101', 'K1', 10, 10), ('101', 'K2', 2.5, 0), ('101', 'K3', 1, 1), ('101', 'K5', 0, 0), ('102', 'K1', 4, 4);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95791', 'انبار');
            INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ('95791', '1114');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5791', 'انباردار', '95791', 'ALL', 'K1,K2,K5,K6');)"));
        w->SignedIn(QStringLiteral("5791"));
        kept = std::make_unique<qxtest::KeptSession>();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        UserAccess.F_StockTacking = true;
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
        SetAppPath(&TAppPaths::ReportPath, dir.path() + u'/');
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/Rep_KalasForStockTaking.fr3"),
                            dir.filePath(QStringLiteral("Rep_KalasForStockTaking.fr3"))));
    }
    void cleanupTestCase()
    {
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The new tag's dialog by its keys: today and the proposed number given, the day focused;
    // Enter from the day to the warehouse, Enter there without a choice stays, with one to
    // the counters and on to OK; Down and Up on the number; a negative number refused as it
    // is typed; OK refusing a bad day, a number not above 0 and no warehouse, in that order;
    // Ctrl+S confirms nothing; Enter on OK gives the record. Cancel and Esc give nothing.
    void tagDialog()
    {
        qxtest::DialogScript script;
        sys::Clock::SetFixed(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
        QStringList seen;
        script.Do([&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* day = d.findChild<QLineEdit*>(QStringLiteral("CX_StockDate"));
            auto* number = d.findChild<QLineEdit*>(QStringLiteral("Cx_StockNum"));
            auto* anbar = d.findChild<ui::LookupBox*>(QStringLiteral("LookupAnbar"));
            auto* code = d.findChild<QLabel*>(QStringLiteral("L_ACode"));
            auto* first = d.findChild<QLineEdit*>(QStringLiteral("Cx_WareHouseman1"));
            auto* second = d.findChild<QLineEdit*>(QStringLiteral("Cx_WareHouseman2"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("B_Ok"));
            QVERIFY(day && number && anbar && code && first && second && ok);
            seen << day->text() << number->text() << QString::number(anbar->count());
            QCOMPARE(d.focusWidget(), day);
            QTest::keyClick(day, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), anbar);
            anbar->hidePopup();
            QTest::keyClick(anbar, Qt::Key_Return);   // no warehouse yet: stays
            QCOMPARE(d.focusWidget(), anbar);
            number->setFocus();
            QTest::keyClick(number, Qt::Key_Up);
            QCOMPARE(d.focusWidget(), day);
            number->setFocus();
            QTest::keyClick(number, Qt::Key_Down);
            QCOMPARE(d.focusWidget(), anbar);
            anbar->hidePopup();
            // A negative number is refused at once.
            number->clear();
            QTest::keyClicks(number, QStringLiteral("-3"));
            QCOMPARE(number->text(), QStringLiteral("1"));
            number->setText(QStringLiteral("0"));
            click(ok);
            QCOMPARE(d.focusWidget(), number);
            number->setText(QStringLiteral("3"));
            click(ok);
            QCOMPARE(d.focusWidget(), anbar);
            anbar->hidePopup();
            day->setText(QStringLiteral("1403/02/32"));
            click(ok);
            QCOMPARE(d.focusWidget(), day);
            day->setText(QStringLiteral("1403/02/12"));
            QVERIFY(anbar->SetKeyValue(QStringLiteral("102")));
            seen << code->text();
            anbar->setFocus();
            QTest::keyClick(anbar, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), first);
            typeInto(first, QStringLiteral("رضایی"));
            QTest::keyClick(first, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), second);
            QTest::keyClick(second, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), ok);
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);   // confirms nothing
            QVERIFY(d.isVisible());
            qxtest::SaveScreenshot(d, QStringLiteral("stocktaking-tag-dialog"));
            QTest::keyClick(ok, Qt::Key_Return);
        });
        const std::optional<TRecord> tag = AskNewStockTag(nullptr, 1000);
        sys::Clock::SetReal();
        QVERIFY(tag);
        QCOMPARE(seen, (QStringList{"1403/02/12", "1000", "2", "102"}));
        QCOMPARE(script.Unexpected(), (QStringList{QStringLiteral("شماره انبارگرداني نمي تواند کوچکتر از صفر باشد."),
                                                   QStringLiteral("شماره انبارگرداني را وارد نمائيد."),
                                                   QStringLiteral("انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد."),
                                                   QStringLiteral("تاريخ شروع انبارگرداني را صحيح وارد نمائيد.")}));
        QCOMPARE(QStringList({tag->Value(u"ST_Num").toString(), tag->Value(u"BeginDate").toString(),
                              tag->Value(u"Stock_ACode").toString(), tag->Value(u"WareHouseman1").toString(),
                              tag->Value(u"WareHouseman2").toString()}),
                 (QStringList{"3", "1403/02/12", "102", "رضایی", ""}));
        for (bool esc : {false, true}) {
            script.Clear();
            int result = -1;
            script.Do([&](QDialog& d) {
                d.findChild<ui::LookupBox*>(QStringLiteral("LookupAnbar"))->SetKeyValue(QStringLiteral("101"));
                result = qxtest::LeaveDialog(d, esc);
            });
            QVERIFY(!AskNewStockTag(nullptr, 1000));
            QCOMPARE(result, esc ? int(mrAbort) : int(QDialog::Rejected));
            QVERIFY(script.Unexpected().isEmpty());
        }
    }

    void tagsAndCounts()
    {
        qxtest::DialogScript script;
        TF_StockTaking f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.Pages->currentWidget(), f.Tb_SetInventoryNumber);
        QCOMPARE(script.Texts(), QStringList());
        // No tag: nothing to delete, nothing to print.
        script.Answer(mrOk);
        QTest::keyClick(f.G_Tags, Qt::Key_F3);
        QVERIFY(script.LastText().startsWith(QStringLiteral("امکان حذف تگ انبار گرداني فقط")));

        QCOMPARE(makeTag(f, script, QStringLiteral("101")), QStringLiteral("1000"));
        QCOMPARE(script.LastText(), kCreated);
        QCOMPARE(f.Core.Active_StockNum, 1000);
        QCOMPARE(f.L_TagNum->text(), QStringLiteral("تگ انبارگردانی شماره 1000"));
        const int tag = f.Core.Active_StockID;
        // Every goods item of the warehouse has its line; the user's list shows those he sees.
        QCOMPARE(counts(tag), QStringLiteral("K1=- K2=- K3=- K5=-"));
        QCOMPARE(listed(f.MsLines), (QStringList{"K1", "K2", "K5"}));
        // The client refuses a second open tag before the dialog.
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(f.G_Tags, Qt::Key_F2);
        QCOMPARE(script.Texts(), QStringList{kMsgStockTagOpen});

        // The count list and its print: the same goods, those the user sees.
        QTest::mouseClick(f.Act_PrintList, Qt::LeftButton);
        QCOMPARE(f.Pages->currentWidget(), f.Tb_PrintList);
        QCOMPARE(listed(f.MsGoods), (QStringList{"K1", "K2", "K5"}));
        QTest::mouseClick(f.Ch_AboveZero, Qt::LeftButton);
        QTest::keyClick(f.G_Goods, Qt::Key_F6);
        QCOMPARE(listed(f.MsGoods), (QStringList{"K1", "K2"}));
        // The print takes the list's own rows: its one page lists the two goods.
        script.Clear();
        {
            qxtest::Kept<quint8> output(&TCompanyOptions::P_PrinterOutPut);
            SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 1);
            QTest::keyClick(f.G_Goods, Qt::Key_P, Qt::ControlModifier);
        }
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'|')));
        report::PreviewWindow* preview = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(top); p && p->isVisible())
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->PageCount(), 1);
        QCOMPARE(FDM1->frxReport1.DataSetNames().contains(QStringLiteral("Kala"), Qt::CaseInsensitive), true);
        delete preview;
        f.activateWindow();
        QCOMPARE(FDM1->frxReport1.FindObject<QObject>(QStringLiteral("AName"))->property("text").toString(), QStringLiteral("مرکزی"));
        QTest::keyClick(f.G_Goods, Qt::Key_Delete);
        QCOMPARE(listed(f.MsGoods).size(), 3);

        // Counting in the grid: three decimals for goods sold by measure, none otherwise.
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(f.L_CountHeader->isEnabled());
        int decimals = -5;
        const auto typeCount = [&](const QString& v) {
            script.Do([&decimals, v](QDialog& d) {
                auto* e = d.findChild<ui::CurrencyEdit*>();
                decimals = e->Decimals();
                e->selectAll();
                e->insert(v);
                QTest::keyClick(e, Qt::Key_Return);
            });
        };
        script.Clear();
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("K2")));
        typeCount(QStringLiteral("1.234"));
        script.Answer(mrOk);
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(decimals, 3);
        QCOMPARE(script.LastText(), kMsgStockCountSaved);
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("K1")));
        typeCount(QStringLiteral("-2"));
        script.Answer(mrOk);
        QTest::mouseClick(f.L_CountHeader, Qt::LeftButton);
        QCOMPARE(decimals, 0);
        QCOMPARE(counts(tag), QStringLiteral("K1=- K2=1.234 K3=- K5=-"));

        // The barcode panel: typed twice; add (the default) stores the first count as typed.
        QTest::mouseClick(f.Ch_PrintedList, Qt::LeftButton);
        QVERIFY(f.PKala->isVisible());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.CxBarcode));
        const auto panel = [&](const QString& barcode, const QString& n, const QString& repeat) {
            typeInto(f.CxBarcode, barcode);
            QTest::keyClick(f.CxBarcode, Qt::Key_Return);
            typeInto(f.CxNum, n);
            QTest::keyClick(f.CxNum, Qt::Key_Return);
            typeInto(f.CxRNum, repeat);
            QTest::keyClick(f.CxRNum, Qt::Key_Return);
        };
        script.Clear();
        script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
        panel(QStringLiteral("111"), QStringLiteral("3"), QStringLiteral("3"));
        panel(QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("2"));
        panel(QStringLiteral("111"), QStringLiteral("2"), QStringLiteral("4"));
        QCOMPARE(script.Texts(), (QStringList{kMsgStockCountSaved, kMsgStockCountSaved, QStringLiteral("تعداد شمارش و تکرار آن يکسان نيست.")}));
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.CxNum));
        QCOMPARE(counts(tag), QStringLiteral("K1=5 K2=1.234 K3=- K5=-"));
        f.CxBarcode->clear();
        QTest::mouseClick(f.R_Replace, Qt::LeftButton);
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        panel(QStringLiteral("111"), QStringLiteral("4"), QStringLiteral("4"));
        // A goods item the user does not see is no goods of his list.
        typeInto(f.CxBarcode, QStringLiteral("333"));
        QTest::keyClick(f.CxBarcode, Qt::Key_Return);
        QCOMPARE(script.Texts(), (QStringList{kMsgStockCountSaved, kMsgStockGoodsNotFound}));
        QCOMPARE(counts(tag), QStringLiteral("K1=4 K2=1.234 K3=- K5=-"));

        // A reader's text: counted at once without a message; a miss goes to the list by
        // the part before '#'.
        QTest::mouseClick(f.R_Add, Qt::LeftButton);
        script.Clear();
        typeInto(f.CxBarcode, QStringLiteral("555#7"));
        QTest::keyClick(f.CxBarcode, Qt::Key_Return);
        typeInto(f.CxBarcode, QStringLiteral("999#2"));
        QTest::keyClick(f.CxBarcode, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList());
        QCOMPARE(counts(tag), QStringLiteral("K1=4 K2=1.234 K3=- K5=7"));
        QVERIFY(f.PNotFound->isVisible());
        QCOMPARE(f.MsNotFound.RecordCount(), 1);
        QCOMPARE(f.MsNotFound.FieldByName(u"K_Code").AsString(), QStringLiteral("999"));

        // A sheet, read from its last row up: the empty count skipped, the misses listed.
        const QString path = dir.filePath(QStringLiteral("counts.xlsx"));
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Counts");
        worksheet_write_string(ws, 0, 0, "111", nullptr);
        worksheet_write_number(ws, 0, 1, 1, nullptr);
        worksheet_write_string(ws, 1, 0, "777", nullptr);
        worksheet_write_number(ws, 1, 1, 2, nullptr);
        worksheet_write_number(ws, 2, 0, 555, nullptr);
        worksheet_write_number(ws, 3, 0, 222, nullptr);
        worksheet_write_number(ws, 3, 1, 0.5, nullptr);
        QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
        script.Clear();
        script.Do([path](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            fd.selectFile(path);
            static_cast<QDialog&>(fd).accept();
        });
        script.Answer(mrOk);
        QTest::mouseClick(f.cxButton8, Qt::LeftButton);
        QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("عملیات فراخوانی بدرستی انجام شد.")});
        QCOMPARE(counts(tag), QStringLiteral("K1=5 K2=1.734 K3=- K5=7"));
        QCOMPARE(listed(f.MsNotFound, false).join(u','), QStringLiteral("999,777"));
        script.Clear();
        script.Answer(mrYes);
        QTest::mouseClick(f.B_NotFoundClear, Qt::LeftButton);
        QVERIFY(!f.PNotFound->isVisible());
        QCOMPARE(f.MsNotFound.RecordCount(), 0);
        QTest::mouseClick(f.Ch_PrintedList, Qt::LeftButton);

        // Refreshing adds the goods item that came later and keeps the counts.
        w->year(QStringLiteral("INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K6', 3);"
                               "UPDATE dbo.Inventory SET Mojodi = 9 WHERE A_Code = '101' AND K_Code = 'K1'"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.cxButton2, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("لطفاً مقادير شمارش شده خود را مجدداً بررسي نماييد."));
        QCOMPARE(counts(tag), QStringLiteral("K1=5 K2=1.734 K3=- K5=7 K6=-"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT RealMojodi::float8 FROM dbo.D_StockTaking WHERE St_ID = %1 AND K_Code = 'K1'").arg(tag))
                     .toDouble(),
                 9.0);

        // Filling the uncounted lines with 0 under the group "12": K6 only (K3 is the
        // group "11", and not the user's).
        QVERIFY(f.C_Group->SetKeyValue(QStringLiteral("12")));
        QTest::mouseClick(f.B_CFilter, Qt::LeftButton);
        QCOMPARE(listed(f.MsLines), (QStringList{"K2", "K6"}));
        script.Clear();
        script.Answer(mrYes);
        QTest::mouseClick(f.cxButton4, Qt::LeftButton);
        QCOMPARE(counts(tag), QStringLiteral("K1=5 K2=1.734 K3=- K5=7 K6=0"));
        QTest::mouseClick(f.B_CClear, Qt::LeftButton);
        QCOMPARE(listed(f.MsLines).size(), 4);

        // An ended tag: the page takes no count.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true WHERE ST_Id = %1").arg(tag));
        QTest::mouseClick(f.Act_SetInventoryNumber, Qt::LeftButton);
        f.ReadTags();
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(!f.L_CountHeader->isEnabled());
        QVERIFY(!f.Ch_PrintedList->isEnabled());
        QVERIFY(!f.cxButton2->isEnabled());
        script.Clear();
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(script.ShownDialogs().size(), 0);

        // Confirmed: the next tag is the highest number plus one; the confirmed one cannot go.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET FinishDate = now() WHERE ST_Id = %1").arg(tag));
        QTest::mouseClick(f.Act_SetInventoryNumber, Qt::LeftButton);
        script.Clear();
        QCOMPARE(makeTag(f, script, QStringLiteral("102")), QStringLiteral("1001"));
        QCOMPARE(f.Core.Active_StockNum, 1001);
        QVERIFY(f.MsTags.Locate(u"ST_Num", 1000));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G_Tags, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("این انبارگردانی به تایید نهایی رسیده است."));
        QVERIFY(f.MsTags.Locate(u"ST_Num", 1001));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::mouseClick(f.dxButton10, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("تگ انبار گرداني جديد به درستي حذف شد"));
        QCOMPARE(f.MsTags.RecordCount(), 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The batch panel's Enter by each dialog's order: a document line's goes from the batch
    // to the quantity and from the dates back to the batch; a counted line's goes on from the
    // quantity through both dates to the note (its own keys come before the document's).
    void batchPanelEnterOrder()
    {
        TFFactorExp line;
        TFStockTaking_Exp counted;
        struct Case {
            TFFactorExp* d;
            QList<QWidget*> chain;   // the box Enter starts in, then where each Enter goes
        };
        using Boxes = QList<QWidget*>;
        const QList<Case> cases{
            {&line, Boxes{line.EdBatchNo, line.CxQuantity}},
            {&line, Boxes{line.DtManuDate, line.DtExpDate, line.EdBatchNo}},
            {&counted, Boxes{counted.EdBatchNo, counted.CxQuantity, counted.DtManuDate, counted.DtExpDate, counted.EdNote}},
        };
        for (const Case& c : cases) {
            c.d->SetRequest(Quantity::FromDouble(10));
            c.d->show();
            QVERIFY(QTest::qWaitForWindowExposed(c.d));
            c.d->EdBatchNo->setText(QStringLiteral("B7"));
            variants::SetBoxQuantity(c.d->CxQuantity, Quantity::FromDouble(2));
            c.chain.first()->setFocus();
            for (qsizetype i = 1; i < c.chain.size(); ++i) {
                QTest::keyClick(c.chain[i - 1], Qt::Key_Return);
                QCOMPARE(c.d->focusWidget(), c.chain[i]);
            }
            c.d->hide();
        }
    }

    void expiryBatches()
    {
        w->year(QStringLiteral("UPDATE dbo.KalaId SET Exp_Flag = true WHERE K_Code = 'K6'"));
        qxtest::DialogScript script;
        TF_StockTaking f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        makeTag(f, script, QStringLiteral("101"));
        QCOMPARE(script.LastText(), kCreated);
        const int tag = f.Core.Active_StockID;
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("K6")));

        // The count 10, then the batches: B1 4, B1 again 2 (added to it after the question),
        // B2 4, and the dialog closes by itself.
        const auto batch = [](TFStockTaking_Exp& d, const QString& no, const QString& qty) {
            d.EdBatchNo->setText(no);
            d.CxQuantity->selectAll();
            d.CxQuantity->insert(qty);
            QTest::mouseClick(d.BtnCreate, Qt::LeftButton);
        };
        QString title;
        Quantity entered;
        script.Clear();
        script.Do([](QDialog& d) {
            auto* e = d.findChild<ui::CurrencyEdit*>();
            e->selectAll();
            e->insert(QStringLiteral("10"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        script.Answer(mrOk);
        script.Do([&](QDialog& d) {
            auto& x = dynamic_cast<TFStockTaking_Exp&>(d);
            title = x.windowTitle();
            batch(x, QStringLiteral("B1"), QStringLiteral("4"));
            batch(x, QStringLiteral("B1"), QStringLiteral("2"));
            batch(x, QStringLiteral("B2"), QStringLiteral("4"));
            entered = x.Entered();
        });
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(script.ShownDialogs().size(), 5);
        QVERIFY(title.endsWith(QStringLiteral("نمک")));
        QCOMPARE(entered, Quantity::FromDouble(10));
        QCOMPARE(counts(tag), QStringLiteral("K1=- K2=- K3=- K5=- K6=10"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(BatchNo || '=' || Qty::float8::text, ' ' ORDER BY BatchNo) "
                                             "FROM dbo.Exp_StockTaking WHERE ST_Id = %1")
                                  .arg(tag))
                     .toString(),
                 QStringLiteral("B1=6 B2=4"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void modelsAndColours()
    {
        // K5 (stock 0) is kept by model: model 2 without colours, model 1 in red and blue.
        w->year(QStringLiteral(R"(
            UPDATE dbo.KalaId SET Model_Flag = true WHERE K_Code = 'K5';
            INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'طرح یک', true), (2, 'طرح دو', false);
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبی');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'K5', 1), ('101', 'K5', 2);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) VALUES ('101', 'K5', 1, 1), ('101', 'K5', 1, 2);
            DELETE FROM dbo.H_StockTaking WHERE FinishDate IS NULL;
            -- A colour row of the confirmed tag, which no count of another tag touches.
            INSERT INTO dbo.C_StockTaking (ST_Id, M_ST_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
            SELECT ST_Id, 0, '101', 'K5', 1, 1, 9 FROM dbo.H_StockTaking WHERE ST_Num = 1000;)"));
        qxtest::DialogScript script;
        TF_StockTaking f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        makeTag(f, script, QStringLiteral("101"));
        QCOMPARE(script.LastText(), kCreated);
        const int tag = f.Core.Active_StockID;
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("K5")));
        const auto models = [&] {
            return w->yearValue(QStringLiteral("SELECT string_agg(M_Code || '=' || Qty::float8::text, ' ' ORDER BY M_Code) "
                                               "FROM dbo.M_StockTaking WHERE ST_Id = %1").arg(tag)).toString();
        };
        // "model:colour=qty", 0 for a colour row not attached to its model row.
        const auto colours = [&] {
            return w->yearValue(QStringLiteral("SELECT string_agg(c.M_Code || ':' || c.C_Code || '=' || c.Qty::float8::text "
                                               "|| CASE WHEN c.M_ST_RowID = 0 THEN ' 0' ELSE '' END, ' ' ORDER BY c.C_Code) "
                                               "FROM dbo.C_StockTaking c WHERE c.ST_Id = %1").arg(tag)).toString();
        };
        const auto typed = [](ui::CurrencyEdit* e, const QString& v) {
            e->setFocus();
            e->selectAll();
            e->insert(v);
            QTest::keyClick(e, Qt::Key_Return);
        };
        const auto count = [&](const QString& v) {
            script.Do([&, v](QDialog& d) { typed(d.findChild<ui::CurrencyEdit*>(), v); });
            script.Answer(mrOk);
        };
        const auto choose = [](TVariantSplitDialog& d, db::Query& available, QStringView field, int code) {
            QVERIFY(available.Locate(field, code));
            QTest::keyClick(d.G_Available, Qt::Key_Return);
        };
        const QString refusedLeave = QStringLiteral("تعداد وارد شده با تعداد مورد درخواست همخوانی ندارد.");

        // The count 5 of a system stock of 0: five to split over the models.
        script.Clear();
        count(QStringLiteral("5"));
        QString title, afterDelete, afterCancel;
        Quantity request;
        bool stayed = false;
        script.Do([&](QDialog& d) {
            auto& m = dynamic_cast<TFStockTaking_Model&>(d);
            title = m.windowTitle();
            request = m.Request();
            // Model 2: more than may be given is refused, then 2; removed with F3; 2 again.
            choose(m, FDM1->MsModelExist, u"M_Code", 2);
            choose(m, FDM1->MsModelExist, u"M_Code", 2);
            m.G_Chosen->setFocus();
            QTest::keyClick(m.G_Chosen, Qt::Key_F3);
            afterDelete = models();
            choose(m, FDM1->MsModelExist, u"M_Code", 2);
            // Short of five: refused, the dialog stays.
            QTest::mouseClick(m.BtnOk, Qt::LeftButton);
            stayed = m.isVisible();
            // Model 1 with its colours, given up: its colour rows go with it.
            choose(m, FDM1->MsModelExist, u"M_Code", 1);
            afterCancel = colours();
            // Model 1 again: 3, spread as red 1 and blue 2; the dialogs close themselves.
            choose(m, FDM1->MsModelExist, u"M_Code", 1);
        });
        script.Do([&](QDialog& d) {
            auto& q = dynamic_cast<TFSelectModelForStockTaking&>(d);
            typed(q.CxQuantity, QStringLiteral("9"));
            typed(q.CxQuantity, QStringLiteral("2"));
        });
        script.Answer(mrOk);   // more than may be given
        script.Answer(mrOk);   // chosen before: its quantity comes back
        script.Do([&](QDialog& d) {
            auto& q = dynamic_cast<TFSelectModelForStockTaking&>(d);
            QCOMPARE(variants::BoxQuantity(q.CxQuantity), Quantity::FromDouble(2));
            typed(q.CxQuantity, QStringLiteral("2"));
        });
        script.Answer(mrYes);  // delete model 2
        script.Do([&](QDialog& d) { typed(dynamic_cast<TFSelectModelForStockTaking&>(d).CxQuantity, QStringLiteral("2")); });
        script.Answer(mrOk);   // refusedLeave
        const auto spread = [&](const QString& red, const QString& blue) {
            script.Do([&](QDialog& d) {
                auto& c = dynamic_cast<TFStockTaking_Color&>(d);
                choose(c, FDM1->MsColorExists, u"C_Code", 1);
                choose(c, FDM1->MsColorExists, u"C_Code", 2);
            });
            script.Do([&, red](QDialog& d) { typed(dynamic_cast<TFSelectColor_ExpForStockTaking&>(d).CxCQuantity, red); });
            script.Do([&, blue](QDialog& d) { typed(dynamic_cast<TFSelectColor_ExpForStockTaking&>(d).CxCQuantity, blue); });
        };
        script.Do([&](QDialog& d) {
            auto& q = dynamic_cast<TFSelectModelForStockTaking&>(d);
            q.CxQuantity->setFocus();
            q.CxQuantity->selectAll();
            q.CxQuantity->insert(QStringLiteral("3"));
            QTest::mouseClick(q.HeaderColor, Qt::LeftButton);
            QVERIFY(q.Correct_Selected_Color);
            QTest::mouseClick(q.BtnCancel, Qt::LeftButton);
        });
        // Its colours: red 1, changed to 2 by F4, removed by F3, then red 1 and blue 2.
        QString edited, removed;
        script.Do([&](QDialog& d) {
            auto& c = dynamic_cast<TFStockTaking_Color&>(d);
            choose(c, FDM1->MsColorExists, u"C_Code", 1);
            c.G_Chosen->setFocus();
            QTest::keyClick(c.G_Chosen, Qt::Key_F4);
            edited = colours();
            QTest::keyClick(c.G_Chosen, Qt::Key_F3);
            removed = colours();
            choose(c, FDM1->MsColorExists, u"C_Code", 1);
            choose(c, FDM1->MsColorExists, u"C_Code", 2);
        });
        for (const char* v : {"1", "2"})
            script.Do([&, v](QDialog& d) { typed(dynamic_cast<TFSelectColor_ExpForStockTaking&>(d).CxCQuantity, QString::fromLatin1(v)); });
        script.Answer(mrYes);  // delete red
        for (const char* v : {"1", "2"})
            script.Do([&, v](QDialog& d) { typed(dynamic_cast<TFSelectColor_ExpForStockTaking&>(d).CxCQuantity, QString::fromLatin1(v)); });
        script.Do([&](QDialog& d) { typed(dynamic_cast<TFSelectModelForStockTaking&>(d).CxQuantity, QStringLiteral("3")); });
        spread(QStringLiteral("1"), QStringLiteral("2"));
        QTest::keyClick(f.G2, Qt::Key_F4);
        QVERIFY(title.endsWith(QStringLiteral("مهره")));
        QCOMPARE(request, Quantity::FromDouble(5));
        QCOMPARE(afterDelete, QString());
        QVERIFY(stayed);
        QCOMPARE(edited, QStringLiteral("1:1=2 0"));
        QCOMPARE(removed, QString());
        QCOMPARE(afterCancel, QString());
        QCOMPARE(models(), QStringLiteral("1=3 2=2"));
        QCOMPARE(colours(), QStringLiteral("1:1=1 1:2=2"));
        QVERIFY(script.Texts().contains(variants::kMsgMoreThanSelectable));
        QVERIFY(script.Texts().contains(refusedLeave));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));

        // Counted again as its system stock: the split starts afresh with nothing to give,
        // and the dialog's confirm closes it at once. The confirmed tag's row stays.
        script.Clear();
        count(QStringLiteral("0"));
        script.Do([&](QDialog& d) {
            auto& m = dynamic_cast<TFStockTaking_Model&>(d);
            request = m.Request();
            afterDelete = models() + u'|' + colours();
            QTest::mouseClick(m.BtnOk, Qt::LeftButton);
        });
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(request, Quantity());
        QCOMPARE(afterDelete, QStringLiteral("|"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.C_StockTaking c JOIN dbo.H_StockTaking h USING (ST_Id) "
                                             "WHERE h.ST_Num = 1000 AND c.Qty = 9")).toInt(),
                 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstStockTaking)
#include "tst_stocktaking.moc"
