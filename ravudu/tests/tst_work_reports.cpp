// The three work reports (TF_RepCashierWork, TF_RepCashWork, TFRep_FWork) on invoices the
// retail world issues: two cashiers at two stations over five days, one invoice settled,
// one whose buyer account is gone, one return paid out.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/URetailInvoiceView.h"
#include "core/UScreenOpener.h"
#include "core/UTextUtils.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UCapability.h"
#include "ravudu/UPosCashierContext.h"
#include "ravudu/U_RepWork.h"
#include "ravudu/tests/ShiftPrint.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QMenu>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

namespace workreports {

using Inv = qxtest::RetailWorld::Invoice;

// The retail invoice viewer as the reports see it: it records the number it was given.
class TStandInViewer : public QWidget, public TRetailInvoiceView {
public:
    explicit TStandInViewer(QWidget* owner) : QWidget(owner)
    {
        setObjectName(QStringLiteral("FRavudu_NE"));
        ++alive;
    }
    ~TStandInViewer() override { --alive; }
    void ViewRetailInvoice(int number) override { shown << number; }
    static inline int alive = 0;
    static inline QList<int> shown;
};

double total(const Inv& i)
{
    double sum = 0, discount = 0;
    for (const auto& l : i.lines) {
        sum += l.qty * l.price;
        discount += l.discount;
    }
    return sum - (i.unTakhfif + discount) + i.tax + i.addition - i.deduction;
}

QString rial(double v) { return grid::FormatNumber(QStringLiteral("###,###,###,###,###.ريال"), QString::number(qint64(v))); }

void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// A radio button is hit on its indicator and its text, which a right-to-left button keeps at
// its right end.
void tap(QRadioButton* b)
{
    const int x = b->isRightToLeft() ? b->width() - 8 : 8;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(x, b->height() / 2));
}

void choose(ui::LookupBox* box, const QString& code)
{
    const int before = box->currentIndex();
    QVERIFY(box->SetKeyValue(code));
    Q_UNUSED(before);
    emit box->activated(box->currentIndex());
}

// A double click on the row's cell of its first shown column.
void doubleClickRow(grid::GridView* g, int row)
{
    const int c = g->ModelColumn(g->ShownFields().value(0));
    QVERIFY(c >= 0);
    const QRect r = g->visualRect(g->model()->index(row, c));
    QVERIFY(r.isValid());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace workreports

using namespace workreports;

class TstWorkReports : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::RetailWorld> r;
    // C1 at S1 on the 10th: settled, plain, with a gone account; others as named.
    QList<Inv> day10;
    Inv c2s2, c1s2, c1s1On12, c1s1On14, c1s1On15;
    int goneNu = 0;

    // The report shown, its first list's drop-down (which it opens on showing) closed.
    std::unique_ptr<TFRepWork> open(TWorkReport kind)
    {
        auto f = std::make_unique<TFRepWork>(nullptr, kind);
        f->show();
        QCoreApplication::processEvents();
        for (ui::LookupBox* b : {f->L_Cashier, f->L_Cash})
            if (b)
                b->hidePopup();
        return f;
    }
    // Compute by the button; the messages shown.
    QStringList compute(TFRepWork& f)
    {
        qxtest::DialogScript s;
        s.Answer(1).Answer(1);
        tap(f.B_Compute);
        return s.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("workreports"));
        w->LoggedIn(QStringLiteral("5000"));
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        const int slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
        const auto shiftOn = [&](QDate d) { return r->Shift(slot, d); };
        const QDate d10(2024, 5, 10);
        const int s10 = shiftOn(d10);
        day10 = {
            {.shift = s10, .lines = {{"R1", 2, 1000}}, .cash = 2000},
            {.shift = s10, .lines = {{"R2", 3, 500, 100}}, .cash = 1580, .tax = 180},
            {.shift = s10, .lines = {{"R3", 1, 2000}}, .cash = 2050, .addition = 100, .deduction = 50},
        };
        QList<int> ids;
        for (const Inv& i : day10)
            ids << r->Issue(i);
        // The first settled with the cashier; the third's buyer account gone.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = %1").arg(ids[0]));
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Debit_AccCode = '10199999' WHERE R_ID = %1").arg(ids[2]));
        goneNu = w->yearValue(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(ids[2])).toInt();
        c2s2 = {.shift = s10, .station = QStringLiteral("S2"), .cashier = QStringLiteral("C2"), .lines = {{"R1", 1, 1000}}, .cash = 1000};
        c1s2 = {.shift = s10, .station = QStringLiteral("S2"), .lines = {{"R2", 1, 500}}, .cash = 500};
        c1s1On12 = {.shift = shiftOn(QDate(2024, 5, 12)), .lines = {{"R1", 1, 1000}}, .cash = 1000, .date = QDate(2024, 5, 12)};
        c1s1On14 = {.shift = shiftOn(QDate(2024, 5, 14)), .lines = {{"R3", 1, 2000}}, .cash = 2000, .date = QDate(2024, 5, 14)};
        c1s1On15 = {.shift = shiftOn(QDate(2024, 5, 15)), .lines = {{"R2", 2, 500}}, .cash = 1000, .date = QDate(2024, 5, 15)};
        for (const Inv& i : {c2s2, c1s2, c1s1On12, c1s1On14, c1s1On15})
            r->Issue(i);
        r->PayReturn(s10, QStringLiteral("R1"), 1, 1000);
    }
    void cleanupTestCase()
    {
        GroupWorkFlags = 0;
        r.reset();
        w.reset();
    }

    // Each report's checks in order, each with its text and the box it focuses.
    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("cashier") << int(TWorkReport::Cashier)
                                 << QStringList{"لطفا صندوقدار مورد نظر را انتخاب كنيد", "لطفا تاريخ روز كاركرد را وارد كنيد"}
                                 << QStringList{"L_Cashier", "E_date"};
        QTest::newRow("station") << int(TWorkReport::Station)
                                 << QStringList{"لطفا صندوق مورد نظر را انتخاب كنيد", "لطفا تاريخ روز كاركرد را وارد كنيد"}
                                 << QStringList{"L_Cash", "E_date"};
        QTest::newRow("range") << int(TWorkReport::Range)
                               << QStringList{"لطفا صندوقدار مورد نظر را انتخاب كنيد", "لطفا صندوق مورد نظر را انتخاب كنيد",
                                              "لطفا تاريخ شروع را وارد كنيد", "لطفا تاريخ پايان را وارد كنيد"}
                               << QStringList{"L_Cashier", "L_Cash", "E_Azdate", "E_TaDate"};
    }
    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, boxes);
        auto f = open(TWorkReport(kind));
        QApplication::setActiveWindow(f.get());
        if (f->L_Cashier)
            f->L_Cashier->hidePopup();
        if (f->L_Cash)
            f->L_Cash->hidePopup();
        for (auto* d : {f->E_date, f->E_Azdate, f->E_TaDate})
            if (d)
                d->clear();
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(compute(*f), QStringList{texts[i]});
            QCOMPARE(f->focusWidget() ? f->focusWidget()->objectName() : QString(), boxes[i]);
            QVERIFY(!f->MsList.Active());
            // Satisfy this check and go on to the next.
            if (boxes[i] == u"L_Cashier")
                f->L_Cashier->SetKeyValue(QStringLiteral("C1"));
            else if (boxes[i] == u"L_Cash")
                f->L_Cash->SetKeyValue(QStringLiteral("S1"));
            else
                f->findChild<ui::SolarDateEdit*>(boxes[i])->SetDate(QStringLiteral("1403/02/21"));
        }
        QVERIFY(compute(*f).isEmpty());
        QVERIFY(f->MsList.Active());
    }

    // One cashier's day: the list with the gone account's invoice under its code, the totals
    // agreeing with the rows, the settlement filters and the returns page that keeps its
    // return; a day without invoices shows zeros.
    void cashierDay()
    {
        auto f = open(TWorkReport::Cashier);
        {
            qxtest::DialogScript none;
            choose(f->L_Cashier, QStringLiteral("C1"));   // today: computes an empty day
            QCOMPARE(none.Texts(), QStringList());
        }
        QVERIFY(f->MsList.Active());
        QCOMPARE(f->MsList.RecordCount(), 0);
        for (QLabel* l : {f->L_Takhfif, f->L_Tax, f->L_Ka, f->L_Af, f->L_SumPrice, f->L_Total})
            QCOMPARE(l->text(), rial(0));
        QCOMPARE(f->L_Count->text(), QStringLiteral("0"));
        f->E_date->SetDate(QStringLiteral("1403/02/21"));   // 2024-05-10
        QVERIFY(compute(*f).isEmpty());
        // The cashier's day at both stations.
        double sum = total(c1s2);
        for (const Inv& i : day10)
            sum += total(i);
        QCOMPARE(f->MsList.RecordCount(), 4);
        QCOMPARE(f->L_Count->text(), QStringLiteral("4"));
        QCOMPARE(f->L_Total->text(), rial(sum));
        QCOMPARE(f->L_Tax->text(), rial(180));
        QCOMPARE(f->L_Af->text(), rial(100));
        QCOMPARE(f->L_Ka->text(), rial(50));
        QCOMPARE(f->L_Takhfif->text(), rial(100));
        QVERIFY(f->MsList.Locate(u"R_Nu", goneNu));
        QCOMPARE(f->MsList.FieldByName(u"Acc_Name").AsString(), QStringLiteral("10199999"));
        QCOMPARE(f->MsList.FieldByName(u"Ch_Name").AsString().trimmed().isEmpty(), false);
        QCOMPARE(f->MsBList.RecordCount(), 1);
        QCOMPARE(f->L_BTotal->text(), rial(1000));

        // Settled, then not settled: only those, and the returns stay.
        tap(f->Rg_Settlement->Button(1));
        QCOMPARE(f->MsList.RecordCount(), 1);
        QCOMPARE(f->L_Count->text(), QStringLiteral("1"));
        QCOMPARE(f->L_Total->text(), rial(total(day10[0])));
        QCOMPARE(f->MsBList.RecordCount(), 1);
        tap(f->Rg_Settlement->Button(2));
        QCOMPARE(f->MsList.RecordCount(), 3);
        QCOMPARE(f->L_Total->text(), rial(total(day10[1]) + total(day10[2]) + total(c1s2)));
        QCOMPARE(f->L_BCount->text(), QStringLiteral("1"));
        // The radio buttons re-run the last computation, not the boxes as they are now.
        f->E_date->SetDate(QStringLiteral("1403/02/25"));
        tap(f->Rg_Settlement->Button(0));
        QCOMPARE(f->MsList.RecordCount(), 4);
        f->Pages->setCurrentIndex(1);
        qxtest::SaveScreenshot(*f, QStringLiteral("work-cashier-returns"));
        f->Pages->setCurrentIndex(0);
        qxtest::SaveScreenshot(*f, QStringLiteral("work-cashier"));
    }

    // Choosing a cashier while the day reads "1300/00/00" computes nothing; Enter in such a
    // date neither.
    void noDateNoCompute()
    {
        auto f = open(TWorkReport::Cashier);
        f->E_date->setText(QStringLiteral("1300/00/00"));
        qxtest::DialogScript none;
        choose(f->L_Cashier, QStringLiteral("C1"));
        f->E_date->setFocus();
        QTest::keyClick(f->E_date, Qt::Key_Return);
        QVERIFY(!f->MsList.Active());
        QVERIFY(none.Texts().isEmpty());
    }

    // The station's day (the other cashier's invoice at S2 with it) and the range of one
    // cashier at one station with both end days.
    void stationAndRange()
    {
        auto s = open(TWorkReport::Station);
        s->L_Cash->hidePopup();
        s->L_Cash->SetKeyValue(QStringLiteral("S2"));
        s->E_date->SetDate(QStringLiteral("1403/02/21"));
        QVERIFY(compute(*s).isEmpty());
        QCOMPARE(s->MsList.RecordCount(), 2);
        QCOMPARE(s->L_Total->text(), rial(total(c2s2) + total(c1s2)));
        QVERIFY(s->MsList.Locate(u"Cashier_Code", QStringLiteral("C2")));
        QVERIFY(!s->MsList.FieldByName(u"Chr_Name").AsString().isEmpty());
        QVERIFY(s->cxGrid1->IsColumnShown(QStringLiteral("Chr_Name")));
        QVERIFY(!s->cxGrid1->IsColumnShown(QStringLiteral("Ch_Name")));

        auto g = open(TWorkReport::Range);
        g->L_Cashier->hidePopup();
        g->L_Cashier->SetKeyValue(QStringLiteral("C1"));
        g->L_Cash->SetKeyValue(QStringLiteral("S1"));
        g->E_Azdate->SetDate(QStringLiteral("1403/02/21"));   // 10th
        g->E_TaDate->SetDate(QStringLiteral("1403/02/25"));   // 14th
        QVERIFY(compute(*g).isEmpty());
        double sum = total(c1s1On12) + total(c1s1On14);
        for (const Inv& i : day10)
            sum += total(i);
        QCOMPARE(g->MsList.RecordCount(), 5);
        QCOMPARE(g->L_Total->text(), rial(sum));
        QCOMPARE(g->cxGrid1->ColumnCaption(QStringLiteral("Tot_Ka")), QStringLiteral("کاهنده"));
        QVERIFY(g->Pages->count() == 1);
        // One day, the last: Enter in the last date computes.
        g->E_Azdate->SetDate(QStringLiteral("1403/02/25"));
        g->E_TaDate->setFocus();
        QTest::keyClick(g->E_TaDate, Qt::Key_Return);
        QCOMPARE(g->MsList.RecordCount(), 1);
        qxtest::SaveScreenshot(*g, QStringLiteral("work-range"));
    }

    // A double click opens the row's invoice in the viewer, freeing an open one first; the
    // returns grid opens the sales row's; at a station without the capability nothing opens.
    void openInvoice()
    {
        RegisterScreen<TStandInViewer>(QStringLiteral("TFRavudu_NE"));
        QWidget main;
        main.resize(1200, 800);
        auto* area = new QMdiArea(&main);
        area->resize(1200, 800);
        TActionDispatcher actions(area, &main);
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&actions);
        auto back = qScopeGuard([before] { SetScreenOpener(before); });
        TStandInViewer::shown.clear();

        auto f = open(TWorkReport::Cashier);
        f->L_Cashier->SetKeyValue(QStringLiteral("C1"));
        f->E_date->SetDate(QStringLiteral("1403/02/21"));
        QVERIFY(compute(*f).isEmpty());
        f->MsList.First();
        const int first = f->MsList.FieldByName(u"R_Nu").AsInteger();
        doubleClickRow(f->cxGrid1, 0);
        QCOMPARE(TStandInViewer::shown, QList<int>{first});
        QCOMPARE(TStandInViewer::alive, 1);
        f->Pages->setCurrentIndex(1);
        f->MsList.Last();
        const int last = f->MsList.FieldByName(u"R_Nu").AsInteger();
        doubleClickRow(f->cxGrid2, 0);
        QCOMPARE(TStandInViewer::shown, (QList<int>{first, last}));
        QCOMPARE(TStandInViewer::alive, 1);   // the first viewer freed

        // The point-of-sale edition with a station's context lacking the capability.
        qxtest::Kept<QString> exe(&TInstallation::AppExeName);
        qxtest::Kept<TPosCashierContext> ctx(PosCashierContext);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("qxpos"));
        PosCashierContext = {};
        PosCashierContext.ShiftID = 1;
        PosCashierContext.CapKind = TCapability::Kind::P;
        PosCashierContext.Capability = QBitArray(40);
        qxtest::DialogScript s;
        s.Answer(1);
        doubleClickRow(f->cxGrid2, 0);
        QCOMPARE(s.Texts(), QStringList{"كاربر محترم شما مجوز مشاهده فاكتورها را دارا نمي باشيد"});
        QCOMPARE(TStandInViewer::shown.size(), 2);
        // With it, the viewer opens.
        PosCashierContext.Capability.setBit(int(TCapability::P_SeeAllInvoices) - 1);
        doubleClickRow(f->cxGrid2, 0);
        QCOMPARE(TStandInViewer::shown.size(), 3);
    }

    // The prints into PDF with the shipped templates: the datasets filled by the same
    // filters (the settled filter leaves the other invoices out), the station's mixed-case
    // template name found; an empty list prints nothing.
    void prints_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("cashier") << int(TWorkReport::Cashier) << QString();
        QTest::newRow("station") << int(TWorkReport::Station) << QString();
        QTest::newRow("range") << int(TWorkReport::Range) << QString();
        QTest::newRow("range-detail") << int(TWorkReport::Range) << QStringLiteral("Rep_PosDetailWork.fr3");
        QTest::newRow("range-goods") << int(TWorkReport::Range) << QStringLiteral("Rep_FoPos_Kala.fr3");
    }
    void prints()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        auto f = open(TWorkReport(kind));
        if (f->L_Cashier) {
            f->L_Cashier->hidePopup();
            f->L_Cashier->SetKeyValue(QStringLiteral("C1"));
        }
        if (f->L_Cash) {
            f->L_Cash->hidePopup();
            f->L_Cash->SetKeyValue(QStringLiteral("S1"));
        }
        {
            qxtest::DialogScript s;
            s.Answer(1);
            QVERIFY(!f->Print(file));
            QCOMPARE(s.Texts(), QStringList{"اطلاعاتي براي چاپ وجود ندارد"});
        }
        for (auto* d : {f->E_date, f->E_Azdate})
            if (d)
                d->SetDate(QStringLiteral("1403/02/21"));
        if (f->E_TaDate)
            f->E_TaDate->SetDate(QStringLiteral("1403/02/21"));
        QVERIFY(compute(*f).isEmpty());
        tap(f->Rg_Settlement->Button(1));   // the settled invoice alone
        QCOMPARE(f->MsList.RecordCount(), 1);
        const QString settled = QString::number(f->MsList.FieldByName(u"R_Nu").AsInteger());
        QString unexpected;
        const QString text = shifttest::PrintToPdf(
            [&] {
                if (file.isEmpty()) {
                    QApplication::setActiveWindow(f.get());
                    QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
                } else {
                    f->Print(file);
                }
            },
            QStringLiteral("work-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag())), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(text.contains(rtk::Squeeze(QStringLiteral("1403/02/21"))), qPrintable(text));
        const QString amount = QLocale(QLocale::English).toString(qint64(total(day10[0])));
        QVERIFY2(text.contains(amount), qPrintable(text));
        // Only the settled invoice: the others' totals do not show.
        QVERIFY2(!text.contains(QLocale(QLocale::English).toString(qint64(total(day10[1])))), qPrintable(text));
        if (kind == int(TWorkReport::Cashier))
            QVERIFY2(text.contains(rtk::Squeeze(QStringLiteral("برگشت از فروش"))), qPrintable(text));
        if (file == u"Rep_FoPos_Kala.fr3")
            QVERIFY2(text.contains(QStringLiteral("R1")), qPrintable(text));
        Q_UNUSED(settled);
    }

    // The export names, the formats through the print button's menu, and the refusal
    // without the group's switch.
    void exports()
    {
        const struct {
            TWorkReport kind;
            QString name;
        } rows[] = {{TWorkReport::Cashier, QStringLiteral("گزارش عملکرد هر صندوقدار")},
                    {TWorkReport::Station, QStringLiteral("گزارش عملکرد هر صندوق")},
                    {TWorkReport::Range, QStringLiteral("گزارش کارکرد در محدوده تاريخي")}};
        for (const auto& row : rows) {
            auto f = open(row.kind);
            QCOMPARE(f->cxGrid1->ExportName(), row.name);
            QCOMPARE(f->B_Print->menu()->actions().size(), row.kind == TWorkReport::Range ? 7 : 4);
        }
        auto f = open(TWorkReport::Cashier);
        f->L_Cashier->SetKeyValue(QStringLiteral("C1"));
        f->E_date->SetDate(QStringLiteral("1403/02/21"));
        QVERIFY(compute(*f).isEmpty());
        GroupWorkFlags = 0;
        {
            qxtest::DialogScript s;
            s.Answer(1);
            f->Export(grid::ExportFormat::Text);
            QCOMPARE(s.ShownDialogs().size(), 1);
        }
        GroupWorkFlags = GW_CanExporteport;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("work.txt"));
        {
            qxtest::DialogScript s;
            s.Do([&](QDialog& d) {
                auto* fd = qobject_cast<QFileDialog*>(&d);
                QVERIFY(fd);
                QCOMPARE(QFileInfo(fd->selectedFiles().value(0)).fileName(), QStringLiteral("گزارش عملکرد هر صندوقدار.txt"));
                fd->selectFile(path);
                d.accept();
            });
            f->B_Print->menu()->actions().at(2)->trigger();   // "Text استخراج به فايل"
        }
        QFile out(path);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString body = QString::fromUtf8(out.readAll());
        QVERIFY(body.contains(u';'));
        QVERIFY(body.contains(QStringLiteral("10199999")));
        GroupWorkFlags = 0;
    }
};

QX_TEST_CLASS(TstWorkReports)
#include "tst_work_reports.moc"
