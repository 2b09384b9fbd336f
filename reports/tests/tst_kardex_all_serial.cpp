// The kardex in all warehouses, the serial kardex and the serial list on a small ledger of
// two warehouses below "900" and one above it: the goods chooser driven by keys, the rows
// of every warehouse the user sees (those of "900" left out, in the rows and in the stock
// grid), "بازگشت" computing an empty report, the print's date checks; the serial list's
// filters, stock option and searches (the last applied wins) and its drill-down into the
// serial kardex of the row (three calendar months back, the serial's rows only).

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UCompanyOptions.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepKardexInAllAnbar.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepKardexKala_Serial.h"
#include "reports/inventory/URepSerialKala.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "reports/tests/KardexFixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each row: "signed qty|balance|note".
QStringList allSerialRowsOf(TKardexView& v)
{
    QStringList out;
    db::MemTable& t = v.Result;
    auto at = [&](int i, const char16_t* n) { return t.ViewValue(i, t.FieldByName(n).Index()); };
    for (int i = 0; i < t.ViewRowCount(); ++i)
        out << QString::number(at(i, u"Vorodi").toDouble() - at(i, u"Khoroji").toDouble(), 'f', 1) + u'|'
                   + QString::number(at(i, u"Mandeh").toDouble(), 'f', 3) + u'|' + at(i, u"Note").toString();
    return out;
}

QStringList columnOf(db::DataSet& d, const char16_t* field)
{
    QStringList out;
    for (int i = 0; i < d.ViewRowCount(); ++i)
        out << d.ViewValue(i, d.FieldByName(field).Index()).toString().trimmed();
    return out;
}

QString sums(const TKardexPage& h, const TKardexView& v)
{
    return h.opening->text() + u'/' + v.EdInput->text() + u'/' + v.EdOutPut->text() + u'/' + v.EdMandeh->text();
}

} // namespace

class TstKardexAllSerial : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kardexall"));
        RegisterInventoryReportScreens();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 90);   // from 1403/01/03
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('900', 'امانی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('01', 'ابزار', 1), ('02', 'گوشی', 1);
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('02001', 'ساده', '02', 2), ('02002', 'هوشمند', '02', 2);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI) VALUES ('KC', 'پیچ همه', '01001'), ('KS', 'گوشی سریالی', '02002');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'KC'), ('102', 'KC'), ('900', 'KC'), ('101', 'KS'), ('102', 'KS');
            CREATE FUNCTION pg_temp.move(k text, a text, dir integer, q numeric, d timestamp, kind text)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d), 'سند ' || kind
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ord0, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, 'U', kind, 1, false
                FROM h RETURNING Move_ID $$;
            CREATE FUNCTION pg_temp.serial(m bigint, k text, a text, s text, d timestamp, dir integer) RETURNS void LANGUAGE sql AS $$
                INSERT INTO dbo.Stock_Move_Serial (Move_ID, K_Code, A_Code, SerialNu, Move_Date, Dir) VALUES (m, k, a, s, d, dir) $$;
            SELECT pg_temp.move('KC', '101', 1, 10, '2024-04-01', 'KH');
            SELECT pg_temp.move('KC', '102', 1, 10, '2024-04-02', 'KH');
            SELECT pg_temp.move('KC', '101', -1, 15, '2024-04-03', 'FO');
            SELECT pg_temp.move('KC', '900', 1, 5, '2024-04-04', 'KH');
            SELECT pg_temp.move('KC', '102', -1, 4, '2024-04-06', 'TRH');
            SELECT pg_temp.move('KC', '101', 1, 4, '2024-04-06', 'TRR');
            SELECT pg_temp.serial(pg_temp.move('KS', '101', 1, 2, '2024-04-01', 'KH'), 'KS', '101', s, '2024-04-01', 1)
            FROM unnest(ARRAY['S1', 'S2']) s;
            SELECT pg_temp.serial(pg_temp.move('KS', '101', -1, 1, '2024-05-05', 'FO'), 'KS', '101', 'S1', '2024-05-05', -1);
            SELECT pg_temp.serial(pg_temp.move('KS', '102', 1, 1, '2024-05-06', 'KH'), 'KS', '102', 'S3', '2024-05-06', 1);
            UPDATE dbo.Inventory SET Mojodi = CASE A_Code WHEN '101' THEN -1 WHEN '102' THEN 6 ELSE 5 END WHERE K_Code = 'KC';
            INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar) VALUES
                ('101', 'KS', 'S1', 0, '1403/01/13', '1404/01/13'), ('101', 'KS', 'S2', 1, '1403/01/13', '1404/01/13'),
                ('102', 'KS', 'S3', 1, '1403/02/17', '1404/02/17')
            ON CONFLICT (A_Code, K_Code, SerialNu) DO UPDATE SET Mojodi = EXCLUDED.Mojodi, BWar = EXCLUDED.BWar, EWar = EXCLUDED.EWar;)"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));   // 1403/03/31
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        w.reset();
    }

    // Shown, the window opens its goods chooser; typed and chosen by keys, the goods item's
    // rows over both warehouses below "900" in the ledger's order, and its stock there.
    void allWarehouses()
    {
        qxtest::DialogScript script;
        TFRepKardexInAllAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("کاردکس کالا در تمام انبارها"));
        QTRY_VERIFY(f.PKala->isVisible());
        QVERIFY(!f.View->isEnabled());
        QCOMPARE(f.Head.period.from->text() + u'-' + f.Head.period.to->text(), QStringLiteral("1403/01/03-1403/03/31"));
        QVERIFY(f.PKala->G_Kala->IsColumnShown(QStringLiteral("Barcode")));
        QTest::keyClick(f.PKala->E_Name, Qt::Key_Down);
        QTest::keyClicks(f.PKala->E_Code, QStringLiteral("KC"));
        QCOMPARE(f.PKala->MsKalaId.ViewRowCount(), 1);
        QTest::keyClick(f.PKala->E_Code, Qt::Key_Return);
        QVERIFY(f.PKala->G_Kala->hasFocus());
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_all_chooser"));
        QTest::keyClick(f.PKala->G_Kala, Qt::Key_Return);
        QVERIFY(!f.PKala->isVisible());
        QVERIFY(f.View->isEnabled());
        QCOMPARE(f.Head.Text("L_CODE_KALA_K") + u'/' + f.Head.Text("L_NAME_KALA_K"), QStringLiteral("KC/پیچ همه"));
        QCOMPARE(allSerialRowsOf(*f.View), (QStringList{"10.0|10.000|سند KH", "10.0|20.000|سند KH", "-15.0|5.000|سند FO",
                                               "-4.0|1.000|سند TRH", "4.0|5.000|سند TRR"}));
        QCOMPARE(sums(f.Head, *f.View), QStringLiteral("0.000/24.000/19.000/5.000"));
        QCOMPARE(columnOf(f.MsMojodi, u"A_Code"), (QStringList{"101", "102"}));
        QCOMPARE(columnOf(f.MsMojodi, u"Mojodi"), (QStringList{"-1", "6"}));
        QCOMPARE(kardexMessages(script), QStringList());
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_all"));
        // The width rule of the kardex windows.
        f.resize(1200, 640);
        QTest::qWait(20);
        QCOMPARE(f.View->Grid->horizontalHeader()->length(), f.View->Grid->viewport()->width());
        f.resize(820, 640);
        QTest::qWait(20);
        QVERIFY(f.View->Grid->horizontalHeader()->length() > f.View->Grid->viewport()->width());
        f.resize(980, 640);

        // A later start: the earlier rows brought forward.
        f.Head.period.from->selectAll();
        QTest::keyClicks(f.Head.period.from, QStringLiteral("1403/01/16"));   // 2024-04-04
        QVERIFY(f.TEST_MOD);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(sums(f.Head, *f.View), QStringLiteral("5.000/4.000/4.000/5.000"));
        QCOMPARE(f.View->Result.RecordCount(), 2);

        // The print's template: the goods item and the period, no warehouse.
        const TKardexTemplate t = f.PrintTemplate();
        QCOMPARE(t.group + u'/' + t.query, QStringLiteral("RepKardex_Kala/Kardex"));
        QCOMPARE(t.params.size(), 3);
        QCOMPARE(t.params.at(0).second.toString(), QStringLiteral("KC"));
        QCOMPARE(t.hidden, (QStringList{"memo1", "memo8"}));

        // F2 opens the chooser again with the labels emptied; "بازگشت" still computes.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.PKala->isVisible());
        QCOMPARE(f.Head.Text("L_CODE_KALA_K"), QString());
        QCOMPARE(f.Head.period.from->text(), QStringLiteral("1403/01/16"));
        QTest::mouseClick(f.PKala->B_Back, Qt::LeftButton);
        QVERIFY(!f.PKala->isVisible());
        QCOMPARE(f.View->Result.RecordCount(), 0);
        QCOMPARE(f.MsMojodi.RecordCount(), 0);

        // An empty report prints nothing.
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexNothingToPrint});
    }

    // The print's date checks: a to-date typed wrong refuses the recomputation; a box left
    // wrong without being typed in shows the print's own message; neither asks for a template.
    void printDates()
    {
        qxtest::DialogScript script;
        TFRepKardexInAllAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.PKala->isVisible());
        f.PKala->E_Code->setText(QStringLiteral("KC"));
        QTest::mouseClick(f.PKala->B_Select, Qt::LeftButton);
        QCOMPARE(f.View->Result.RecordCount(), 5);
        f.Head.period.to->selectAll();
        QTest::keyClicks(f.Head.period.to, QStringLiteral("1403/13/40"));
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexBadTo});
        f.Head.period.to->setText(QStringLiteral("1403/03/31"));
        QTest::keyClick(&f, Qt::Key_F5);
        f.Head.period.to->setText(QStringLiteral("1403/13/40"));
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexAllBadDates});
    }

    // The serial kardex by its picker: warehouse, then goods item and serial; a pick resets
    // a start date typed before to the inventory default and computes the serial's rows.
    void serialPick()
    {
        qxtest::DialogScript script;
        TFRepKardexKala_Serial f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Head.period.from->setFocus();
        QTest::keyClicks(f.Head.period.from, QStringLiteral("1403/02/20"));
        script.Do([](QDialog& d) {
            auto& t = dynamic_cast<TFtreeListOfKala&>(d);
            if (t.ActivePage() == u"ANBAR" && FDM1->TAnbarID.Locate(u"A_Code", QStringLiteral("101"))) {
                t.G_Anbar->SyncSelection();
                QTest::keyClick(t.G_Anbar->View(), Qt::Key_Return);
            }
            if (!t.isVisible())
                return;
            if (!t.MsTree.Locate(u"K_Code;SerialNu", {QStringLiteral("KS"), QStringLiteral("S2")})) {
                QTest::keyClick(&t, Qt::Key_Escape);
                return;
            }
            t.Page().list->SyncSelection();
            QTest::keyClick(t.Page().view, Qt::Key_Return);
        });
        QTest::keyClick(&f, Qt::Key_F2);   // no warehouse yet: the warehouse page first
        QCOMPARE(f.Head.Text("L_CODE_ANBAR_K") + u'/' + f.Head.Text("L_CODE_KALA_K") + u'/' + f.Head.Text("Lb_SerialNu"),
                 QStringLiteral("101/KS/S2"));
        QCOMPARE(f.Head.period.from->text() + u'-' + f.Head.period.to->text(), QStringLiteral("1403/01/03-1403/03/31"));
        QCOMPARE(allSerialRowsOf(*f.View), QStringList{"1.0|1.000|سند KH"});
        QCOMPARE(kardexMessages(script), QStringList());
    }

    // The serial list: every serial, the stock option and the searches over one filter, the
    // warehouse, group and section filters, and the drill-down into the serial kardex.
    void serialList()
    {
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepSerialKala f;
        f.Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("ليست تمامي سريال هاي موجود در سيستم"));
        QCOMPARE(columnOf(f.MsSerial, u"SerialNu"), (QStringList{"S1", "S2", "S3"}));
        QVERIFY(f.E_Serial->hasFocus());
        qxtest::SaveScreenshot(f, QStringLiteral("serial_list"));

        // The stock option, then a search: the search replaces the option's filter.
        QTest::mouseClick(f.RG_Mojodi->Button(1), Qt::LeftButton);
        QCOMPARE(columnOf(f.MsSerial, u"SerialNu"), (QStringList{"S2", "S3"}));
        QTest::keyClicks(f.E_Serial, QStringLiteral("S1"));
        QCOMPARE(columnOf(f.MsSerial, u"SerialNu"), (QStringList{"S1"}));
        QTest::keyClick(f.E_Serial, Qt::Key_Delete);
        QCOMPARE(f.MsSerial.ViewRowCount(), 3);
        QTest::mouseClick(f.RG_Mojodi->Button(0), Qt::LeftButton);
        f.E_Name->setText(QStringLiteral("گوشی"));   // typed (the test keys are Latin only)
        QCOMPARE(f.MsSerial.ViewRowCount(), 3);
        QTest::keyClick(f.E_Name, Qt::Key_Delete);

        // The warehouse filter; F5 clears it.
        QVERIFY(f.Co_Anbar->SetKeyValue(QStringLiteral("102")));
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(columnOf(f.MsSerial, u"SerialNu"), (QStringList{"S3"}));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.MsSerial.ViewRowCount(), 3);
        QVERIFY(!f.Co_Anbar->HasChoice());

        // A group without a section filters on the first two characters of K_GI; a section
        // on the whole code.
        QVERIFY(f.CO_Group->SetKeyValue(QStringLiteral("01")));
        emit f.CO_Group->Chosen();
        QVERIFY(f.CO_Item->isEnabled());
        QTest::mouseClick(f.B_Filter, Qt::LeftButton);
        QCOMPARE(f.MsSerial.ViewRowCount(), 0);
        QVERIFY(f.CO_Group->SetKeyValue(QStringLiteral("02")));
        emit f.CO_Group->Chosen();
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(f.MsSerial.ViewRowCount(), 3);
        QVERIFY(f.CO_Item->SetKeyValue(QStringLiteral("02001")));
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(f.MsSerial.ViewRowCount(), 0);
        QVERIFY(f.CO_Item->SetKeyValue(QStringLiteral("02002")));
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(f.MsSerial.ViewRowCount(), 3);

        // The print has no template.
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgSerialListNoPrint});

        // Enter on S1's row: its kardex, modal, three calendar months back to today.
        QVERIFY(f.MsSerial.Locate(u"SerialNu", QStringLiteral("S1")));
        f.cxGrid1->SyncSelection();
        f.cxGrid1->setFocus();
        QTest::keyClick(f.cxGrid1, Qt::Key_Return);
        auto* k = qobject_cast<TFRepKardexKala_Serial*>(QApplication::activeModalWidget());
        QVERIFY(k);
        QCOMPARE(k->Head.Text("L_CODE_ANBAR_K") + u'/' + k->Head.Text("L_CODE_KALA_K") + u'/' + k->Head.Text("Lb_SerialNu") + u'/'
                     + k->Head.Text("Lb_Bwar") + u'/' + k->Head.Text("Lb_EWar"),
                 QStringLiteral("101/KS/S1/1403/01/13/1404/01/13"));
        QCOMPARE(k->Head.period.from->text() + u'-' + k->Head.period.to->text(), QStringLiteral("1403/01/01-1403/03/31"));
        QCOMPARE(allSerialRowsOf(*k->View), (QStringList{"1.0|1.000|سند KH", "-1.0|0.000|سند FO"}));
        QCOMPARE(k->View->EdMandeh->text(), QStringLiteral("0.000"));
        qxtest::SaveScreenshot(*k, QStringLiteral("serial_kardex"));
        const TKardexTemplate t = k->PrintTemplate();
        QCOMPARE(t.group + u'/' + t.query, QStringLiteral("RepKardex_Serial/SKardex"));
        QCOMPARE(t.params.at(2).second.toString(), QStringLiteral("S1"));

        // A later start date kept: the start moved past the receipt, it is brought forward.
        k->Head.period.from->selectAll();
        QTest::keyClicks(k->Head.period.from, QStringLiteral("1403/02/01"));
        QTest::keyClick(k, Qt::Key_F5);
        QCOMPARE(k->Head.period.from->text(), QStringLiteral("1403/02/01"));
        QCOMPARE(k->View->E_MandeAzGhabl->text() + u'/' + k->View->EdOutPut->text(), QStringLiteral("1.000/1.000"));
        // A second drill-down replaces it.
        QPointer<QWidget> first = k;
        QTest::keyClick(k, Qt::Key_Escape);
        QTRY_VERIFY(first.isNull());
        const QModelIndex at = f.cxGrid1->model()->index(2, f.cxGrid1->ModelColumn(QStringLiteral("K_Name1")));
        f.cxGrid1->setCurrentIndex(at);
        const QPoint p = f.cxGrid1->visualRect(at).center();
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, p);
        k = qobject_cast<TFRepKardexKala_Serial*>(QApplication::activeModalWidget());
        QVERIFY(k);
        QCOMPARE(k->Head.Text("Lb_SerialNu"), QStringLiteral("S3"));
        QCOMPARE(allSerialRowsOf(*k->View), (QStringList{"1.0|1.000|سند KH"}));
        k->close();
        QCOMPARE(kardexMessages(script), QStringList{kMsgSerialListNoPrint});
    }
};

QX_TEST_CLASS(TstKardexAllSerial)
#include "tst_kardex_all_serial.moc"
