// The stock by group and section with a quantity condition: the server's condition codes
// (either case, an empty amount 0, none no condition, the exact amount), the warehouses and
// goods the user sees; the goods window by its radios, amount and Enter, computing after a
// producer and not after a section, printing the rows it shows; the negative stock's sales
// (−7 after sales of 3, 5 and 2: the 2 and the 5) and the panel emptied on a positive row;
// the model window per model and colour, printed after a warehouse change with the
// recomputed rows, the print's lower-case codes giving the screen's rows.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepMojodi.h"
#include "reports/tests/ReportTestHelpers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// "warehouse|goods|stock" of each row (with the model and colour for the model window).
QStringList mojodiRows(db::Query& q, bool model = false)
{
    QStringList out;
    if (!q.Active())
        return out;
    const int a = q.FieldByName(u"A_Code").Index(), k = q.FieldByName(u"K_Code").Index(), m = q.FieldByName(u"Mojodi").Index();
    for (int i = 0; i < q.ViewRowCount(); ++i) {
        QString s = q.ViewValue(i, a).toString() + u'|' + q.ViewValue(i, k).toString() + u'|'
                    + QString::number(q.ViewValue(i, m).toDouble());
        if (model)
            s += u'|' + q.ViewValue(i, q.FieldByName(u"M_Name").Index()).toString() + u'|'
                 + q.ViewValue(i, q.FieldByName(u"C_Name").Index()).toString();
        out << s;
    }
    return out;
}


void choose(ui::LookupBox* b, const QVariant& key)
{
    QVERIFY(b->SetKeyValue(key));
    emit b->activated(b->currentIndex());
}

} // namespace

class TstRepMojodi : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};
    qxtest::Kept<int> kind_{&TInstallation::BusinessKind};

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repmojodi"));
        RegisterInventoryReportScreens();
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('103', 'پنهان'), ('900', 'سیستمی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'ابزار', NULL, 1), ('10001', 'پیچ', '10', 2),
                ('10002', 'مهره', '10', 2);
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('M1', 'سازنده یک');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, M_Code) VALUES ('K1', 'پیچ منفی', '10001', NULL),
                ('K2', 'پیچ دو و شش', '10001', 'M1'), ('K3', 'مهره دو و چهار', '10002', NULL), ('K4', 'واشر', NULL, 'M1'),
                ('K5', 'پارچه', NULL, NULL), ('K6', 'پنهان', NULL, NULL);
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000190001', 'فرشید'), ('2002000190001', 'نه مشتری');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1'), ('101', 'K2'), ('101', 'K3'), ('102', 'K4'),
                ('103', 'K4'), ('900', 'K4'), ('101', 'K5'), ('102', 'K5'), ('101', 'K6');
            INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES
                (1, 1, 1, 1, '2024-04-01', '1403/01/13'), (2, 2, 1, 1, '2024-04-02', '1403/01/14'), (3, 3, 1, 1, '2024-04-03', '1403/01/15');
            INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Doc_Kind, Doc_No,
                                        Taraf_AccCode, Ctrl)
            SELECT g, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), 'K1', '101', -1, q, d, 'U', 'FO', 'FO', n, acc, false
            FROM (VALUES (1, 3, timestamp '2024-04-01', 21, '1002000190001'), (2, 5, '2024-04-02', 22, '2002000190001'),
                         (3, 2, '2024-04-03', 23, '1002000190001')) v(g, q, d, n, acc);
            UPDATE dbo.Inventory SET Mojodi = v.m FROM (VALUES ('101', 'K1', -7), ('101', 'K2', 2.6), ('101', 'K3', 2.4),
                ('102', 'K4', 10), ('103', 'K4', 4), ('900', 'K4', 3), ('101', 'K5', 13), ('102', 'K5', 1), ('101', 'K6', 5)) v(a, k, m)
            WHERE Inventory.A_Code = v.a AND Inventory.K_Code = v.k;
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'ساده'), (2, 'راه راه');
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'آبی'), (2, 'سبز');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K5', 1, 7), ('101', 'K5', 2, 6),
                ('102', 'K5', 1, 1);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES ('101', 'K5', 1, 1, 3),
                ('101', 'K5', 1, 2, 4), ('102', 'K5', 1, 1, 1);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95793', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5793', 'انباردار', '95793', '101,102,900', 'K1,K2,K3,K4,K5');)"));
        w->SignedIn(QStringLiteral("5793"));
        kept = std::make_unique<qxtest::KeptSession>();
    }
    void cleanupTestCase()
    {
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The server: the codes in either case, the exact amount, no condition; the warehouses
    // below "900" the user sees; the negative stock's sources.
    void server()
    {
        db::Query q;
        q.SetConnection(&FDM1->MSConnection1);
        auto run = [&](const QString& args) {
            q.Close();
            q.SetSQL(QStringLiteral("SELECT * FROM dbo.RPT_Mojodi(%1)").arg(args));
            q.Open();
            return mojodiRows(q);
        };
        QCOMPARE(run(QStringLiteral("MeghdarKind => 'L', Meghdar => 0")), QStringList{"101|K1|-7"});
        QCOMPARE(run(QStringLiteral("MeghdarKind => 'm', Meghdar => 2.5, A_Code => '101'")),
                 (QStringList{"101|K5|13", "101|K2|2.6"}));
        QCOMPARE(run(QStringLiteral("MeghdarKind => 'e', Meghdar => 2.4")), QStringList{"101|K3|2.4"});
        QCOMPARE(run(QStringLiteral("Meghdar => 100")).size(), 6);   // no condition: the amount ignored
        QCOMPARE(run(QStringLiteral("A_Code => '103'")), QStringList());   // a warehouse the user does not see
        QCOMPARE(run(QStringLiteral("KalaGroup => '10', KalaItem => '002'")), QStringList{"101|K3|2.4"});
        QCOMPARE(run(QStringLiteral("KalaMaker => 'M1'")), (QStringList{"101|K2|2.6", "102|K4|10"}));
        q.Close();
        q.SetSQL(QStringLiteral("SELECT * FROM dbo.fn_NegativebalanceSource('101', 'K1', -7)"));
        q.Open();
        QStringList src;
        for (q.First(); !q.Eof(); q.Next())
            src << q.FieldByName(u"K_Qty1").AsString() + u'|' + q.FieldByName(u"NuFo").AsString() + u'|'
                       + q.FieldByName(u"_Sum").AsString() + u'|' + q.FieldByName(u"Credit_AccCode").AsString();
        QCOMPARE(src, (QStringList{"2|23|2|1002000190001", "5|22|7|2002000190001"}));
        QCOMPARE(run(QStringLiteral("MeghdarKind => 'X'")).size(), 6);
    }

    // The goods window by its radios and amount: "<" with an empty amount passes 0, the
    // exact amount on screen and in print, a section computes nothing, a producer does; the
    // negative stock's panel.
    void goodsWindow()
    {
        qxtest::DialogScript script;
        TFRepKalaMinMax f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.PProperty->isVisibleTo(&f));
        QCOMPARE(f.Co_Anbar->count(), 2);   // 101 and 102: not 103 nor 900
        QTest::mouseClick(f.Rz_S, Qt::LeftButton);
        f.ED_Mojodi->clear();
        QTest::keyClick(f.Rz_S, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ED_Mojodi);
        QTest::keyClick(f.ED_Mojodi, Qt::Key_Return);
        QCOMPARE(f.ED_Mojodi->text(), QStringLiteral("0"));
        QCOMPARE(f.MsRep.ParamByName(u"MeghdarKind").Value().toString() + u'|' + f.MsRep.ParamByName(u"Meghdar").Value().toString(),
                 QStringLiteral("L|0"));
        QCOMPARE(mojodiRows(f.MsRep), QStringList{"101|K1|-7"});

        // No radio: the amount is ignored.
        QTest::mouseClick(f.B_ClearAmount, Qt::LeftButton);
        QVERIFY(!f.RZ_B->isChecked() && !f.Rz_E->isChecked() && !f.Rz_S->isChecked());
        f.ED_Mojodi->setText(QStringLiteral("100"));
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY(f.MsRep.ParamByName(u"MeghdarKind").Value().isNull());
        QCOMPARE(f.MsRep.RecordCount(), 6);

        // 2.5 exactly: 2.6 listed, 2.4 not; the print lists the same.
        QTest::mouseClick(f.RZ_B, Qt::LeftButton);
        f.ED_Mojodi->setFocus();
        f.ED_Mojodi->selectAll();
        QTest::keyClicks(f.ED_Mojodi, QStringLiteral("2.5"));
        QTest::keyClick(f.ED_Mojodi, Qt::Key_Return);
        QCOMPARE(mojodiRows(f.MsRep), (QStringList{"101|K5|13", "101|K2|2.6", "102|K4|10"}));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepMojodiKala"));
        QVERIFY2(texts.contains(QStringLiteral("پیچ دو و شش")) && !texts.contains(QStringLiteral("مهره دو و چهار"))
                     && texts.contains(QStringLiteral("واشر")),
                 qPrintable(texts.join(u'|')));

        // A section alone computes nothing; a producer does.
        QTest::mouseClick(f.B_ClearAmount, Qt::LeftButton);
        choose(f.Co_Group, QStringLiteral("10"));
        QVERIFY(f.Co_Item->isEnabled());
        QCOMPARE(f.focusWidget(), f.Co_Item);
        QCOMPARE(f.MsRep.RecordCount(), 3);   // the group computed
        choose(f.Co_Item, QStringLiteral("10002"));
        QCOMPARE(f.MsRep.RecordCount(), 3);
        QVERIFY(f.TEST_MOD);
        QTest::mouseClick(f.ClearButton[1], Qt::LeftButton);
        QVERIFY(!f.Co_Item->isEnabled());
        choose(f.Co_Sazande, QStringLiteral("M1"));
        QCOMPARE(mojodiRows(f.MsRep), (QStringList{"101|K2|2.6", "102|K4|10"}));
        QTest::mouseClick(f.ClearButton[3], Qt::LeftButton);
        QCOMPARE(f.MsRep.RecordCount(), 6);

        // The negative stock's sales: the newest sales covering −7, emptied on a positive row.
        QTest::mouseClick(f.ChNegative, Qt::LeftButton);
        QVERIFY(f.PDetail->isVisible());
        QVERIFY(f.MsRep.Locate(u"K_Code", QStringLiteral("K1")));
        QStringList src;
        for (int i = 0; i < f.MsDetail.ViewRowCount(); ++i)
            src << QString::number(f.MsDetail.ViewValue(i, f.MsDetail.FieldByName(u"K_Qty1").Index()).toDouble()) + u'|'
                       + f.MsDetail.ViewValue(i, f.MsDetail.FieldByName(u"G_Name").Index()).toString();
        QCOMPARE(src, (QStringList{"2|فرشید", "5|نه مشتری"}));
        QVERIFY(f.MsRep.Locate(u"K_Code", QStringLiteral("K2")));
        QVERIFY(!f.MsDetail.Active() || f.MsDetail.IsEmpty());
        qxtest::SaveScreenshot(f, QStringLiteral("rep_kala_min_max"));
        QCOMPARE(script.Texts(), QStringList{QString()});   // the print's preview alone, no message
    }

    // The model window: per model and colour, only on F5; a print after a warehouse change
    // recomputes, its lower-case code giving the screen's rows.
    void modelWindow()
    {
        qxtest::DialogScript script;
        TFRepModelMinMax f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(!f.Co_Sazande->isVisibleTo(&f));
        QVERIFY(!f.ChNegative->isVisibleTo(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(mojodiRows(f.MsRep, true),
                 (QStringList{"101|K5|6|راه راه|", "101|K5|3|ساده|آبی", "101|K5|4|ساده|سبز", "102|K5|1|ساده|آبی"}));
        choose(f.Co_Anbar, QStringLiteral("101"));
        QCOMPARE(f.MsRep.RecordCount(), 4);   // not computed
        QTest::mouseClick(f.RZ_B, Qt::LeftButton);
        f.ED_Mojodi->setText(QStringLiteral("3.5"));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QString code;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            code = r.Params(QStringLiteral("Model")).Find(u"MeghdarKind")->Value().toString();
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(mojodiRows(f.MsRep, true), (QStringList{"101|K5|6|راه راه|", "101|K5|4|ساده|سبز"}));
        QCOMPARE(code, QStringLiteral("m"));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepMojodiModel"));
        QVERIFY2(texts.contains(QStringLiteral("راه راه")) && texts.contains(QStringLiteral("سبز"))
                     && !texts.contains(QStringLiteral("آبی")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(r.DataSetNames().contains(QStringLiteral("DatasetModelMinMax"), Qt::CaseInsensitive));
        QTest::mouseClick(f.B_ClearAmount, Qt::LeftButton);
        QVERIFY(f.ED_Mojodi->text().isEmpty());
    }
};

QX_TEST_CLASS(TstRepMojodi)
#include "tst_rep_mojodi.moc"
