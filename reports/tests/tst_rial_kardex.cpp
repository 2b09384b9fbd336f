// The valued kardex window on a small valued ledger (FIFO): the window asks for its
// warehouse and goods item on show, the rows with their values as the engine costs them
// (the hand example: buy 10 @ 1, buy 10 @ 2 elsewhere, sell 15, buy 10 @ 3), a transfer at
// the pool's unit, a note not invoiced at 0, the totals; the drill-down by column (the
// sale-return refused without its right while the purchase-return's is held; the retail and
// production documents nothing until their screens are built, an open production viewer
// only brought to the front); the width rule.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UScreenSteps.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/UTreeListOfKala.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "reports/tests/KardexFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Each row: "signed qty|value in|value out|balance|note".
QStringList valuedRowsOf(TFRepKardexKala& f)
{
    QStringList out;
    auto at = [&](int i, const char16_t* n) { return f.Result.ViewValue(i, f.Result.FieldByName(n).Index()); };
    for (int i = 0; i < f.Result.ViewRowCount(); ++i)
        out << QString::number(at(i, u"Vorodi").toDouble() - at(i, u"Khoroji").toDouble(), 'f', 4) + u'|'
                   + QString::number(at(i, u"P_Vorodi").toDouble(), 'f', 4) + u'|' + QString::number(at(i, u"P_Khoroji").toDouble(), 'f', 4)
                   + u'|' + QString::number(at(i, u"Mandeh").toDouble(), 'f', 3) + u'|' + at(i, u"Note").toString();
    return out;
}


// The production documents' viewer until its screen is built: the steps it was given.
class ProductionStandIn : public QWidget, public TStepTaker {
public:
    using QWidget::QWidget;
    QStringList taken;
    void TakeStep(const TScreenStep& s) override
    {
        taken << s.target + (s.kind == TScreenStep::CallWith ? u' ' + s.value.toList().value(0).toString() : QString());
    }
};

} // namespace

class TstRialKardex : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("rialkardex"));
        RegisterInventoryReportScreens();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 90);   // from 1403/01/03
        w->co().ExecSQL(QStringLiteral(R"(
            UPDATE dbo.Options SET Arzesh_Kind = 'F', BaseOfCalcKalaArzesh = 'FY', CalcCostOnZeroKala = 'ZE';
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('KC', 'پیچ ریالی');
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'KC'), ('102', 'KC');
            CREATE FUNCTION pg_temp.move(a text, dir integer, q numeric, d timestamp, kind text, pool text, uc numeric,
                                         dk text, dn integer)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d), 'سند ' || kind
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Ord0, Unit_Cost, Doc_Kind, Doc_No, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), 'KC', a, dir, q, d, pool,
                       CASE WHEN pool = 'V' THEN d END, kind, 1, uc, nullif(dk, ''), nullif(dn, 0), false
                FROM h RETURNING Move_ID $$;
            SELECT pg_temp.move('101', 1, 10, '2024-04-01', 'KH', 'V', 1, 'KH', 7);
            SELECT pg_temp.move('102', 1, 10, '2024-04-02', 'KH', 'V', 2, 'KH', 8);
            SELECT pg_temp.move('101', -1, 15, '2024-04-03', 'FO', 'V', NULL, 'FO', 12);
            SELECT pg_temp.move('101', 1, 10, '2024-04-05', 'KH', 'V', 3, 'KH', 9);
            SELECT pg_temp.move('102', -1, 4, '2024-04-06', 'TRH', 'N', NULL, '', 0);
            SELECT pg_temp.move('101', 1, 4, '2024-04-06', 'TRR', 'N', NULL, '', 0);
            SELECT pg_temp.move('101', 1, 2, '2024-04-07', 'KH', 'U', NULL, '', 0);
            SELECT pg_temp.move('101', 1, 1, '2024-04-08', 'BFO', 'V', 2.5, 'BFO', 3);
            SELECT pg_temp.move('101', -1, 1, '2024-04-09', 'BKH', 'V', 3, 'BKH', 4);
            SELECT pg_temp.move('101', -1, 1, '2024-04-10', 'MFH', 'V', NULL, 'MANF', 5);
            SELECT pg_temp.move('101', -1, 1, '2024-04-11', 'RAV', 'V', NULL, 'RAV', 6);)"));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));   // 1403/03/31
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        w.reset();
    }

    // Shown, the window asks for the warehouse and the goods item and computes: the rows
    // in the ledger's order with their values (FIFO: the sale of 15 takes 10 @ 1 and 5 @ 2,
    // the transfer in at the pool's unit 40 / 15 after the purchase at 3, the note 0, the
    // sale return at its frozen cost), the running balance and the totals.
    void showAsksAndValues()
    {
        qxtest::DialogScript script;
        TFRepRialKardexKala f;
        script.Do(KardexTreePick(QStringLiteral("101"), QStringLiteral("KC")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(f.windowTitle(), QStringLiteral("کاردکس ريالي کالا"));
        QCOMPARE(f.L_CODE_ANBAR_K->text() + u'/' + f.L_CODE_KALA_K->text(), QStringLiteral("101/KC"));
        QCOMPARE(f.AzEdit_K->text() + u'-' + f.TaEdit_K->text(), QStringLiteral("1403/01/03-1403/03/31"));
        QCOMPARE(valuedRowsOf(f), (QStringList{
                                      "10.0000|10.0000|0.0000|10.000|سند KH",
                                      "-15.0000|0.0000|20.0000|-5.000|سند FO",
                                      "10.0000|30.0000|0.0000|5.000|سند KH",
                                      "4.0000|10.6667|0.0000|9.000|سند TRR",
                                      "2.0000|0.0000|0.0000|11.000|سند KH",
                                      "1.0000|2.5000|0.0000|12.000|سند BFO",
                                      "-1.0000|0.0000|2.0000|11.000|سند BKH",
                                      "-1.0000|0.0000|2.0000|10.000|سند MFH",
                                      "-1.0000|0.0000|2.0000|9.000|سند RAV",
                                  }));
        QCOMPARE(f.E_MandeAzGhabl_K->text() + u'/' + f.EdInput->text() + u'/' + f.EdOutPut->text() + u'/' + f.EdMandeh->text(),
                 QStringLiteral("0.000/27.000/18.000/9.000"));
        for (const char* c : {"P_Khoroji", "P_Vorodi", "NuRavudu", "NuManF_H", "NuManF_R", "Taraf_AccName", "Taraf_AccCode"})
            QVERIFY2(f.cxGrid1->IsColumnShown(QString::fromLatin1(c)), c);
        QCOMPARE(kardexMessages(script), QStringList());
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_valued"));

        // Wider than 877 pixels the columns fill the grid; narrower they keep their widths.
        f.resize(1200, 640);
        QTest::qWait(20);
        QHeaderView* h = f.cxGrid1->horizontalHeader();
        QCOMPARE(h->length(), f.cxGrid1->viewport()->width());
        f.resize(820, 640);
        QTest::qWait(20);
        QVERIFY(h->length() > f.cxGrid1->viewport()->width());
        QCOMPARE(f.minimumSize(), QSize(800, 600));

        // A new choice keeps the valid from-date and sets the to-date to today.
        ApplyScreenStep(&f, steps::Field("AzEdit_K", QStringLiteral("1403/01/20")));
        ApplyScreenStep(&f, steps::Field("TaEdit_K", QStringLiteral("1403/01/25")));
        script.Do(KardexTreePick(QString(), QStringLiteral("KC")));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(f.AzEdit_K->text() + u'-' + f.TaEdit_K->text(), QStringLiteral("1403/01/20-1403/03/31"));
        // 1403/01/20 is 2024-04-08: the brought-forward quantity, the rows from there.
        QCOMPARE(f.E_MandeAzGhabl_K->text(), QStringLiteral("11.000"));
        QCOMPARE(f.Result.RecordCount(), 4);
    }

    // The drill-down by the focused column: the purchase return's invoice with its right,
    // the sale return refused without its own; the retail and production numbers nothing
    // until their screens are built; then an open production viewer only comes to the front.
    void drillDown()
    {
        RegisterForm(QStringLiteral("TFEditBill"), [](QWidget* o) -> QWidget* { return new KardexInvoiceStandIn(o); });
        qxtest::KeptSession kept;
        UserAccess.F_BKH_Access = std::remove_reference_t<decltype(UserAccess.F_BKH_Access)>::All();
        UserAccess.F_BFO_Access = {};
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_KH = '10010002', Acc_FO = '10010002', Acc_BKH = '10010002', "
                                       "Acc_BFO = '10010002', Acc_Mojodi_begin_year = '10010002', Acc_FO_Takhfif = '10010002', "
                                       "Acc_KH_Tkhafif = '10010002', Acc_KH_Hazine = '10010002'"));
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepRialKardexKala f;
        f.View->Dispatcher = &opener;
        script.Do(KardexTreePick(QStringLiteral("101"), QStringLiteral("KC")));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_COMPARE(f.Result.RecordCount(), 9);
        auto dclick = [&](int row, const QString& field) {
            const QModelIndex i = f.cxGrid1->model()->index(row, f.cxGrid1->ModelColumn(field));
            f.cxGrid1->scrollTo(i);
            f.cxGrid1->setCurrentIndex(i);
            const QPoint at = f.cxGrid1->visualRect(i).center();
            QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        };
        script.Clear();
        dclick(6, QStringLiteral("NuBKH"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* bill = dynamic_cast<KardexInvoiceStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(bill);
        QCOMPARE(bill->shown, 4);
        area.closeAllSubWindows();
        QTRY_COMPARE(area.subWindowList().size(), 0);
        script.Answer(mrClose);
        dclick(5, QStringLiteral("NubFO"));
        QCOMPARE(area.subWindowList().size(), 0);
        QCOMPARE(kardexMessages(script), QStringList{kScreenRefusal});

        // Not built yet: nothing opens and nothing is said.
        script.Clear();
        dclick(7, QStringLiteral("NuManF_H"));
        dclick(8, QStringLiteral("NuRavudu"));
        // The sale's row has no production number: its column opens nothing either.
        dclick(1, QStringLiteral("NuManF_H"));
        QCOMPARE(area.subWindowList().size(), 0);
        QCOMPARE(kardexMessages(script), QStringList());

        // The production viewer built: refused without its right, else opened at the
        // number; an open one only comes to the front.
        RegisterForm(QStringLiteral("TFView_ConvertUnit"), [](QWidget* o) -> QWidget* {
            auto* s = new ProductionStandIn(o);
            s->setObjectName(QStringLiteral("FView_ConvertUnit"));
            return s;
        });
        script.Answer(mrClose);
        dclick(7, QStringLiteral("NuManF_H"));
        QCOMPARE(area.subWindowList().size(), 0);
        QCOMPARE(kardexMessages(script), QStringList{kScreenRefusal});
        UserAccess.F_ViewProduction = std::remove_reference_t<decltype(UserAccess.F_ViewProduction)>::All();
        UserAccess.F_ConvertKala = std::remove_reference_t<decltype(UserAccess.F_ConvertKala)>::All();
        dclick(7, QStringLiteral("NuManF_H"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* prod = dynamic_cast<ProductionStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(prod);
        QCOMPARE(prod->taken, (QStringList{"FormType", "FormInit", "LocateNu_ManF 5"}));
        dclick(7, QStringLiteral("NuManF_H"));
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(prod->taken.size(), 3);
    }

    // An empty result prints nothing: the message, no template picker.
    void emptyPrint()
    {
        qxtest::DialogScript script;
        TFRepRialKardexKala f;
        for (const auto& s : {steps::Field("AzEdit_K", QStringLiteral("1403/03/20")), steps::Field("TaEdit_K", QStringLiteral("1403/03/31")),
                              steps::Field("L_CODE_ANBAR_K", QStringLiteral("101")), steps::Field("L_CODE_KALA_K", QStringLiteral("KC")),
                              steps::Call("B_PISH_KClick")})
            ApplyScreenStep(&f, s);
        QCOMPARE(f.Result.RecordCount(), 0);
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexNothingToPrint});
    }
};

QX_TEST_CLASS(TstRialKardex)
#include "tst_rial_kardex.moc"
