// The due-date averaging form as a clerk uses it: items typed into the cheque page (base
// date, row date, amount, "آيتم جديد") or handed over by a caller through the averaging
// contract, averaged about the base date; the cases of the method as a table; a change of
// the base date recomputes; the entry refusals in their order; a row deleted; the goods
// page opened by a caller with its names and totals; the main window's opening.

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UPurchasep.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>


namespace {

const QString kBase = QStringLiteral("1403/01/01");

Currency C(qint64 v) { return Currency::FromDouble(double(v)); }

} // namespace

class TstPurchasep : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFPurchasep> f;

    void open(TDueAveragingPage page = TDueAveragingPage::Cheques)
    {
        f.reset();
        f = std::make_unique<TFPurchasep>(nullptr, TPurchasepOpen{page});
        f->show();
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
    }
    // Types a whole date into a box as a person does (the box selects its text on entry).
    static void typeDate(ui::SolarDateEdit* e, const QString& date)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString(date).remove(u'/'));
    }
    QStringList result() const
    {
        return {f->L_TEDAD->text(), f->L_MABLAGH->text(), f->L_T_ROZ->text(), f->M_DATE_RAS->text()};
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("purchasep"));
        RegisterPurchasepScreen();
    }
    void cleanupTestCase()
    {
        f.reset();
        w.reset();
    }

    // The method's cases, the items typed: each row date and amount, Enter from box to box
    // and on "آيتم جديد"; the count, the amount, the days and the date shown.
    void averages_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<int>>("amounts");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("+10 +11: a half to the even") << QStringList{"1403/01/11", "1403/01/12"} << QList<int>{500, 500}
                                                     << QStringList{"2", "1,000", "10", "1403/01/11"};
        QTest::newRow("+10 +13") << QStringList{"1403/01/11", "1403/01/14"} << QList<int>{500, 500}
                                 << QStringList{"2", "1,000", "12", "1403/01/13"};
        QTest::newRow("weighted") << QStringList{"1403/01/31", "1403/01/11"} << QList<int>{1000000, 3000000}
                                  << QStringList{"2", "4,000,000", "15", "1403/01/16"};
        QTest::newRow("before the base") << QStringList{"1402/12/25", "1402/12/27"} << QList<int>{700, 700}
                                         << QStringList{"2", "1,400", "-4", "1402/12/26"};
        QTest::newRow("on the base") << QStringList{"1403/01/01"} << QList<int>{900} << QStringList{"1", "900", "0", kBase};
        QTest::newRow("empty") << QStringList{} << QList<int>{} << QStringList{"0", "0", "0", "1400/00/00"};
    }
    void averages()
    {
        QFETCH(QStringList, dates);
        QFETCH(QList<int>, amounts);
        QFETCH(QStringList, shown);
        open();
        qxtest::DialogScript script;
        typeDate(f->M_M_RAS, kBase);
        QTest::keyClick(f->M_M_RAS, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->M_DATE));
        for (int i = 0; i < dates.size(); ++i) {
            typeDate(f->M_DATE, dates[i]);
            QTest::keyClick(f->M_DATE, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->T_MABLAGH));
            f->T_MABLAGH->selectAll();
            QTest::keyClicks(f->T_MABLAGH, QString::number(amounts[i]));
            QTest::keyClick(f->T_MABLAGH, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->B_New));
            QTest::mouseClick(f->B_New, Qt::LeftButton);
            // The entry panel is cleared for the next item.
            QCOMPARE(f->M_DATE->text(), QStringLiteral("1400/00/00"));
            QCOMPARE(f->T_MABLAGH->Value(), Currency());
        }
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(result(), shown);
        QCOMPARE(f->TPurchasep.RecordCount(), dates.size());
        if (QByteArray(QTest::currentDataTag()) == "weighted")
            f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("purchasep-cheques.png")));
    }

    // Amounts that sum to zero have no mean: the result is that of no rows, never a division
    // by zero; the rows handed over by a caller are counted and numbered in order.
    void zeroSum()
    {
        open();
        typeDate(f->M_M_RAS, kBase);
        f->TakeCall({.rows = {{QStringLiteral("1403/01/11"), C(100)}, {QStringLiteral("1403/01/21"), C(-100)}}});
        QCOMPARE(result(), (QStringList{"2", "0", "0", "1400/00/00"}));
        f->TPurchasep.Last();
        QCOMPARE(f->TPurchasep.FieldByName(u"Radif").AsInteger(), 2);
    }

    // Typing another base date recomputes with the same items at once; a double click on a
    // row takes it into the entry panel, "اصلاح آيتم" writes it back; "حذف آيتم" asks first.
    void baseChangeModifyDelete()
    {
        open();
        typeDate(f->M_M_RAS, kBase);
        f->TakeCall({.rows = {{QStringLiteral("1403/01/11"), C(500)}, {QStringLiteral("1403/01/12"), C(500)}}});
        QCOMPARE(f->L_T_ROZ->text(), QStringLiteral("10"));
        typeDate(f->M_M_RAS, QStringLiteral("1403/01/05"));
        QCOMPARE(result(), (QStringList{"2", "1,000", "6", "1403/01/11"}));

        f->GridCheqe->setCurrentIndex(f->GridCheqe->model()->index(1, 0));
        const QRect cell = f->GridCheqe->visualRect(f->GridCheqe->model()->index(1, 1));
        QTest::mouseClick(f->GridCheqe->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f->GridCheqe->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f->M_DATE->text(), QStringLiteral("1403/01/12"));
        QCOMPARE(f->T_MABLAGH->Value(), C(500));
        f->T_MABLAGH->selectAll();
        QTest::keyClicks(f->T_MABLAGH, QStringLiteral("1500"));
        QTest::mouseClick(f->B_Modify, Qt::LeftButton);
        // (6 × 500 + 7 × 1500) / 2000 = 6.75
        QCOMPARE(result(), (QStringList{"2", "2,000", "7", "1403/01/12"}));

        qxtest::DialogScript script;
        script.Answer(mrNo).Answer(mrYes);
        QTest::mouseClick(f->B_Delete, Qt::LeftButton);
        QCOMPARE(f->TPurchasep.RecordCount(), 2);
        QTest::mouseClick(f->B_Delete, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgRasAskDelete, kMsgRasAskDelete}));
        QCOMPARE(f->TPurchasep.RecordCount(), 1);
        QCOMPARE(f->L_TEDAD->text(), QStringLiteral("1"));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->M_DATE));
    }

    // The entry checks in their order, each the first failure: its text and the focus; the
    // table unchanged. The "راس گيري" button checks the base date alone.
    void refusals_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no base") << "1400/00/00" << "0000/00/00" << 0 << kMsgRasNoBase << "M_M_RAS";
        QTest::newRow("base not a date") << "1403/13/01" << "0000/00/00" << 0 << kMsgRasBadDate << "M_M_RAS";
        QTest::newRow("no row date") << kBase << "1400/00/00" << 0 << kMsgRasNoDate << "M_DATE";
        QTest::newRow("row date not a date") << kBase << "1403/02/32" << 0 << kMsgRasBadDate << "M_DATE";
        QTest::newRow("no amount") << kBase << "1403/02/01" << 0 << kMsgRasNoAmount << "T_MABLAGH";
        QTest::newRow("negative amount") << kBase << "1403/02/01" << -5 << kMsgRasNoAmount << "T_MABLAGH";
    }
    void refusals()
    {
        QFETCH(QString, base);
        QFETCH(QString, date);
        QFETCH(int, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        open();
        {
            qxtest::DialogScript quiet;   // a wrong base date typed is told at once
            typeDate(f->M_M_RAS, base);
        }
        typeDate(f->M_DATE, date);
        f->T_MABLAGH->SetValue(C(amount));
        qxtest::DialogScript script;
        QTest::mouseClick(f->B_New, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f->TPurchasep.RecordCount(), 0);
        if (focus == QStringLiteral("M_M_RAS")) {
            script.Clear();
            QTest::mouseClick(f->B_Ras, Qt::LeftButton);
            QCOMPARE(script.Texts(), QStringList{message});
        }
    }

    // Ctrl+P fills the page's template with the result and the base date and lists the rows;
    // with no template in the reports folder nothing is shown at all.
    void printing()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        rep.PreviewSettings().modal = true;
        open();
        typeDate(f->M_M_RAS, kBase);
        f->TakeCall({.rows = {{QStringLiteral("1403/01/31"), C(1000000)}, {QStringLiteral("1403/01/11"), C(3000000)}}});
        QStringList texts;
        qxtest::DialogScript s;
        s.Do([&](QDialog& d) {
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.name + u'=' + i.text;
            if (!rep.Prepared().pages.isEmpty())
                report::RenderPageImage(rep.Prepared().pages.first(), 96)
                    .save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("purchasep-print.png")));
            d.done(mrCancel);
        });
        QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(s.Unexpected().isEmpty(), qPrintable(s.Unexpected().join(u'|')));
        const QString all = texts.join(u'|');
        for (const char* t : {"Item=2", "Day=15", "Price=4,000,000", "Date=1403/01/16", "MDate=1403/01/01", "DDate=1403/01/31"})
            QVERIFY2(texts.contains(QString::fromUtf8(t)), qPrintable(all));

        SetAppPath(&TAppPaths::ReportPath, QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("no-templates/")));
        qxtest::DialogScript none;
        QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(none.ShownDialogs().isEmpty() && none.Unexpected().isEmpty());
    }

    // A caller of another folder opens the goods page through the contract: its rows with
    // their goods names, its totals, the result computed before the form is shown; Esc
    // closes it. The main window's "RaasGiry" opens the cheque page, empty.
    void callers()
    {
        TDueDateAveraging call{.page = TDueAveragingPage::Goods,
                               .rows = {{QStringLiteral("1403/01/11"), C(1000000), QStringLiteral("پيچ")},
                                        {QStringLiteral("1403/01/21"), C(1000000), QStringLiteral("مهره")}},
                               .cashGoods = C(250000),
                               .creditGoods = C(2000000)};
        QStringList seen;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto* p = qobject_cast<TFPurchasep*>(&d);
            QVERIFY(p);
            // Today is the base: the days depend on it, the count, amount and names do not.
            seen << p->PageControl->currentWidget()->objectName() << p->K_Tedad->text() << p->K_Mablagh->text()
                 << p->Cx_Naghd->text() << p->Cx_Oder->text() << p->TPurchasep.ViewValue(0, 4).toString()
                 << QString::number(p->GridKala->model()->columnCount());
            p->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("purchasep-goods.png")));
            QTest::keyClick(p->M_Kala_Ras, Qt::Key_Escape);
        });
        QVERIFY(OpenDueDateAveraging(nullptr, call));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(seen, (QStringList{"Tb_Kala", "2", "2,000,000", "250,000", "2,000,000", "پيچ", "4"}));

        const TFormFactory* opening = FindOpening(QStringLiteral("RaasGiry"), QStringLiteral("TFPurchasep"));
        QVERIFY(opening);
        std::unique_ptr<QWidget> made((*opening)(nullptr));
        auto* p = qobject_cast<TFPurchasep*>(made.get());
        QVERIFY(p);
        QCOMPARE(p->PageControl->currentWidget(), p->Tb_Cheqe);
        QCOMPARE(p->TPurchasep.RecordCount(), 0);
        QCOMPARE(p->M_DATE_RAS->text(), QStringLiteral("1400/00/00"));
    }
};

QX_TEST_CLASS(TstPurchasep)
#include "tst_purchasep.moc"
