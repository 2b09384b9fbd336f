// The stock of one goods item in every warehouse on a small fixture: the goods choice by
// its search box and keys, report kinds 0 and 1 (a negative stock not listed with 1), a
// warehouse the user does not see and "900" never listed, the detail levels shown and
// hidden by goods (a serial only in a hidden warehouse shows none), the count in boxes
// (half to even, empty without a box size), the invoice line's opening whose F5 refreshes
// the goods item shown, a changed kind applied before a print, and the goods kardex of a
// row opened computed for three months, refused without its right.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepKala.h"
#include "reports/inventory/URepKardexKala.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// "warehouse|stock|boxes" of each listed row.
QStringList stockRows(TFRepKala& f)
{
    QStringList out;
    const int a = f.MsMain.FieldByName(u"A_Code").Index(), m = f.MsMain.FieldByName(u"Mojodi").Index(),
              b = f.MsMain.FieldByName(u"NuBox").Index();
    for (int i = 0; i < f.MsMain.ViewRowCount(); ++i) {
        const QVariant box = f.MsMain.ViewValue(i, b);
        out << f.MsMain.ViewValue(i, a).toString().trimmed() + u'|' + QString::number(f.MsMain.ViewValue(i, m).toDouble()) + u'|'
                   + (box.isNull() ? QString() : QString::number(box.toDouble(), 'f', 2));
    }
    return out;
}

QString levels(TFRepKala& f)
{
    if (!f.Details->isVisibleTo(&f))
        return QStringLiteral("-");
    QString s;
    for (int i = 0; i < 3; ++i)
        s += f.Details->isTabVisible(i) ? QStringLiteral("1") : QStringLiteral("0");
    return s;
}

// Chooses the goods item by typing part of its name in the search box, Enter twice.
void choose(TFRepKala& f, const QString& name, int kind = 0)
{
    QVERIFY(f.Pn_Kala->isVisible());
    QTest::mouseClick(f.RG_Kind->Button(kind), Qt::LeftButton);
    f.Pn_Kala->E_Name->setFocus();
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, f.Pn_Kala->E_Name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(f.Pn_Kala->E_Name, Qt::Key_Return);
    QVERIFY(f.Pn_Kala->G_Kala->hasFocus());
    qxtest::SaveScreenshot(f, QStringLiteral("rep_kala_choice"));
    QTest::keyClick(f.Pn_Kala->G_Kala, Qt::Key_Return);
    QVERIFY(!f.Pn_Kala->isVisible());
}

} // namespace

class TstRepKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repkala"));
        RegisterInventoryReportScreens();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('103', 'پنهان'), ('900', 'سیستمی');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox) VALUES ('K1', 'پیچ سر تخت', 0), ('K2', 'مهره ریز', 4);
            INSERT INTO dbo.AnbarPart (A_Code, AP_Name) VALUES ('101', 'راهرو ۳');
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, AP_ID) VALUES
                ('101', 'K1', 10, (SELECT AP_ID FROM dbo.AnbarPart)), ('102', 'K1', -2, NULL), ('103', 'K1', 5, NULL),
                ('900', 'K1', 7, NULL), ('101', 'K2', 6, NULL), ('102', 'K2', 0.5, NULL), ('103', 'K2', 1, NULL);
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'طرح الف');
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K1', 1, 6);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES ('101', 'K1', 1, 1, 4);
            INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Mojodi) VALUES ('101', 'K1', 'B1', 3);
            INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('102', 'K1', 'S1', 1), ('103', 'K2', 'S2', 1);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95791', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5791', 'انباردار', '95791', '101,102,900', 'ALL');)"));
        w->SignedIn(QStringLiteral("5791"));
        kept = std::make_unique<qxtest::KeptSession>();
        UserAccess.FR_Anbar = true;
        UserAccess.FR_KardexKala = true;
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));   // 1403/03/31
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The main window's opening: the choice, kinds 0 and 1, the levels by goods, the boxes.
    void kindsAndLevels()
    {
        qxtest::DialogScript script;
        TFRepKala f;
        ApplyScreenStep(&f, steps::Call("FormInit"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.cxGrid1->isEnabled());
        choose(f, QStringLiteral("پیچ"));
        QCOMPARE(f.Label2->text() + u'/' + f.Label4->text(), QStringLiteral("K1/پیچ سر تخت"));
        QCOMPARE(stockRows(f), (QStringList{"101|10|", "102|-2|"}));
        QCOMPARE(f.MsMain.FieldByName(u"AP_Name").AsString(), QStringLiteral("راهرو ۳"));
        QCOMPARE(levels(f), QStringLiteral("111"));
        QCOMPARE(f.cxGrid1->SummaryText(QStringLiteral("Mojodi")), QStringLiteral("جمع کالا ها : 8"));
        // The current warehouse's details only: the model and batch in 101, the serial in 102.
        QCOMPARE(f.MsModel.RecordCount() + 10 * f.MsSerial.RecordCount(), 1);
        QCOMPARE(f.MsModel.FieldByName(u"T_Qty").AsFloat(), 4.0);

        QTest::mouseDClick(f.Label2, Qt::LeftButton);
        choose(f, QStringLiteral("پیچ"), 1);
        QCOMPARE(stockRows(f), QStringList{"101|10|"});

        // A goods item without models, batches or serials it may see shows no level.
        QTest::keyClick(&f, Qt::Key_F2);
        choose(f, QStringLiteral("مهره"));
        QCOMPARE(stockRows(f), (QStringList{"101|6|1.50", "102|0.5|0.12"}));
        QCOMPARE(levels(f), QStringLiteral("-"));
        QCOMPARE(script.Texts(), QStringList());
    }

    // Opened from an invoice line: the goods item given, computed; F5 refreshes that goods
    // item, not the one focused in the choice's list; a second opening brings it forward.
    // A kind changed in the choice is applied before a print.
    void lineOpening()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        d.Run(StockInAllWarehousesOpening(QStringLiteral("K1"), QStringLiteral("پیچ سر تخت")));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = area.findChild<TFRepKala*>();
        QVERIFY(f);
        QCOMPARE(stockRows(*f), (QStringList{"101|10|", "102|-2|"}));
        QCOMPARE(f->Pn_Kala->MsKalaId.FieldByName(u"K_Code").AsString(), QStringLiteral("K2"));
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(f->Label2->text(), QStringLiteral("K1"));
        QCOMPARE(stockRows(*f), (QStringList{"101|10|", "102|-2|"}));
        d.Run(StockInAllWarehousesOpening(QStringLiteral("K2"), QStringLiteral("مهره ریز")));
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(f->Label2->text(), QStringLiteral("K1"));

        // The kind changed in the choice, the choice left by its back button: the print
        // first builds the goods item shown in that kind.
        QTest::keyClick(f, Qt::Key_F2);
        QTest::mouseClick(f->RG_Kind->Button(1), Qt::LeftButton);
        QTest::mouseClick(f->Pn_Kala->B_Back, Qt::LeftButton);
        QVERIFY(f->TEST_MOD);
        script.Answer(mrCancel);
        f->Print();
        QVERIFY(!f->TEST_MOD);
        QCOMPARE(f->Label2->text(), QStringLiteral("K1"));
        QCOMPARE(stockRows(*f), QStringList{"101|10|"});

        // Without the right: the refusal, nothing opened.
        UserAccess.FR_Anbar = false;
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        script.Answer(mrClose);
        d.Run(StockInAllWarehousesOpening(QStringLiteral("K1"), QStringLiteral("پیچ سر تخت")));
        QCOMPARE(area.findChildren<TFRepKala*>().size(), 0);
        QCOMPARE(script.Texts().last(), kScreenRefusal);
        UserAccess.FR_Anbar = true;
    }

    // The goods kardex of a row: the row's warehouse and shelf, three months back to today,
    // computed; a second one replaces the first; without its right the refusal.
    void kardexOfRow()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher d(&area, &area);
        TFRepKala f;
        f.Dispatcher = &d;
        ApplyScreenStep(&f, steps::Call("FormInit"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("پیچ"));
        const QPoint at = f.cxGrid1->visualRect(f.cxGrid1->model()->index(0, f.cxGrid1->ModelColumn(QStringLiteral("A_Name")))).center();
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(area.subWindowList().size(), 1);
        auto* k = area.findChild<TFRepKardexKala*>();
        QVERIFY(k);
        QCOMPARE(k->AzEdit_K->text() + u'|' + k->TaEdit_K->text(), QStringLiteral("1403/01/01|1403/03/31"));
        QCOMPARE(k->L_CODE_ANBAR_K->text() + u'|' + k->L_CODE_KALA_K->text() + u'|' + k->L_Anbar_Part->text(),
                 QStringLiteral("101|K1|راهرو ۳"));
        QVERIFY(k->Result.Active());
        QVERIFY(!k->TEST_MOD);
        QTest::keyClick(f.cxGrid1, Qt::Key_Down);
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(area.findChildren<TFRepKardexKala*>().size(), 1);
        QCOMPARE(area.findChild<TFRepKardexKala*>()->L_CODE_ANBAR_K->text(), QStringLiteral("102"));
        UserAccess.FR_KardexKala = false;
        script.Answer(mrClose);
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        UserAccess.FR_KardexKala = true;
    }
};

QX_TEST_CLASS(TstRepKala)
#include "tst_rep_kala.moc"
