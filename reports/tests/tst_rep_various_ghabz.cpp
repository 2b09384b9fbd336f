// The warehouse documents by goods group and section: the property panel and the supplier
// radio by business kind (0, 3, 4, 8), the printed layout number of kind 4, "خارجی" without a
// supplier stopped, a supplier's goods only (screen and print alike, the supplier passed to
// the print), the group's sections, and the receipt action bringing the open dispatch
// window forward.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepVariousGhabz.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "reports/tests/ReportTestHelpers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QStringList variousRows(db::Query& q)
{
    QStringList out;
    if (!q.Active())
        return out;
    const int k = q.FieldByName(u"K_Code").Index(), n = q.FieldByName(u"Qty").Index();
    for (int i = 0; i < q.ViewRowCount(); ++i)
        out << q.ViewValue(i, k).toString() + u'|' + QString::number(q.ViewValue(i, n).toDouble());
    return out;
}


} // namespace

// The tests share one company database, seeded once in initTestCase and not written to by the
// tests themselves. Each test sets its own business kind before it opens a window, so none depends
// on the kind another test left behind.
class TstRepVariousGhabz : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};
    qxtest::Kept<int> kind_{&TInstallation::BusinessKind};

    // Shows the window under the given business kind and hands it to the test, which owns it.
    // QVERIFY cannot be used here, because on failure it returns without a value; a window that
    // never gets exposed is reported as null, and the caller has to check for that.
    std::unique_ptr<TFRepVariousGhabz> open(int kind, TKindGhabz k = TKindGhabz::KH)
    {
        // The kind is in place and SetAppKitt() has run before the window is constructed. Nothing
        // refreshes an open window for a new kind here, so another kind takes another call of
        // open().
        SetInstallationValue(&TInstallation::BusinessKind, kind);
        FDM0->SetAppKitt();
        auto f = std::make_unique<TFRepVariousGhabz>(nullptr, TVariousGhabzOpen{k});
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repvghabz"));
        RegisterInventoryReportScreens();
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        // Counted back from the fixed clock below: 41 days before 2024-04-30 is 2024-03-20, which
        // is 1403/01/01. Moving the clock or this number moves the start of the period, and the
        // only document, of 2024-04-05, has to stay inside it.
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 41);   // from 1403/01/01
        // One dispatch with three lines, each item differing in what the tests filter by. K1 (3)
        // and K3 (5) are 'I' goods with property 1; K2 (2) is an 'E' item without a property, tied
        // to supplier 41 through BoKala. K1 and K2 lie in section 10001 under group 10, K3 in
        // group 20, which has no section. Supplier 42 has no goods.
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'ابزار', NULL, 1), ('10001', 'پیچ و مهره', '10', 2),
                ('20', 'رنگ', NULL, 1);
            INSERT INTO dbo.Kala_Prop1 (KPr1_ID, KPr_Name) VALUES (1, 'درجه یک');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_ProviderKind, K_PropID1) VALUES ('K1', 'پیچ سر تخت', '10001', 'I', 1),
                ('K2', 'مهره ریز', '10001', 'E', NULL), ('K3', 'قلم مو', '20', 'I', 1);
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1'), ('101', 'K2'), ('101', 'K3');
            INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (41, 1, 'تامین یک'), (42, 2, 'تامین دو');
            INSERT INTO dbo.Booth (Bo_ID, BoNu, BoName) VALUES (1, 1, 'غرفه');
            INSERT INTO dbo.BoAgree (BoAg_Id, BoAg_Num, ExhID, Bo_ID, AgAzDate, AgTaDate) VALUES (1, 1, 41, 1, '2024-01-01', '2025-01-01');
            INSERT INTO dbo.BoKala (ExhId, BoAg_Id, K_Code) VALUES (41, 1, 'K2');
            INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES
                (1, 1, 1, 7, '2024-04-05', '1403/01/17');
            INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl)
            SELECT 1, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, '101', -1, q, '2024-04-05', 'U', 'GH7', false
            FROM (VALUES ('K1', 3), ('K2', 2), ('K3', 5)) v(k, q);)"));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 4, 30), QTime(10, 0)));   // 1403/02/11
    }
    void cleanupTestCase()
    {
        // The fixed time was set through a static call and does not end with this object, so it is
        // undone here.
        sys::Clock::SetReal();
        w.reset();
    }

    // The property panel and the supplier radio by business kind; kind 4 prints Number 4.
    void businessKinds()
    {
        qxtest::DialogScript script;
        // Properties and the supplier radio are separate settings: kinds 3 and 4 show two and one
        // property boxes with the radio disabled, kind 8 shows none and enables it, kind 0 has
        // neither.
        const struct {
            int kind, props;
            bool radio;
        } cases[] = {{0, 0, false}, {3, 2, false}, {4, 1, false}, {8, 0, true}};
        for (const auto& c : cases) {
            auto f = open(c.kind);
            QVERIFY(f);
            int shown = 0;
            // isVisibleTo() asks whether a box would show inside the window, so a box hidden by
            // itself or by a hidden parent is not counted.
            for (int i = 0; i < 4; ++i)
                shown += f->CxProp[i]->isVisibleTo(f.get()) ? 1 : 0;
            QCOMPARE(shown, c.props);
            QCOMPARE(f->PanelProp->isVisibleTo(f.get()), c.props > 0);
            QCOMPARE(f->RgProvider->isEnabled(), c.radio);
            // Both boxes start disabled under every kind in the table, kind 8 included: the
            // supplier box waits for the second radio button, the section box for a group.
            QVERIFY(!f->CxBoExh->isEnabled());
            QVERIFY(!f->CxItem->isEnabled());
            if (c.kind == 3)
                QCOMPARE(f->LProp[0]->text() + u'|' + f->LProp[1]->text(), QStringLiteral("درجــه :|اندازه :"));
            if (c.kind != 4)
                continue;
            // The first property chosen: its goods only, printed with its name and Number 4.
            QVERIFY(f->CxProp[0]->SetKeyValue(1));
            QTest::keyClick(f.get(), Qt::Key_F5);
            // K2 has no property and drops out; K1 and K3 both carry property 1, although they
            // belong to different groups.
            QCOMPARE(variousRows(f->MsRep), (QStringList{"K1|3", "K3|5"}));
            report::Report& r = FDM1->frxReport1;
            // The modal preview holds up the key press that opens it, so the script's action must
            // be queued before Ctrl+P. It reads the texts and the variable while the preview is
            // open, then closes it; without done() the key press would not return.
            r.PreviewSettings().modal = true;
            QStringList texts;
            QVariant number;
            script.Do([&](QDialog& dlg) {
                texts = qxtest::PrintedTexts(r);
                number = r.Variable(QStringLiteral("Number"));
                dlg.done(mrCancel);
            });
            QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Rep_VHavaleh"));
            QCOMPARE(number.toInt(), 4);
            QVERIFY2(texts.contains(QStringLiteral("درجه یک")) && texts.contains(QStringLiteral("قلم مو"))
                         && !texts.contains(QStringLiteral("مهره ریز")),
                     qPrintable(texts.join(u'|')));
        }
    }

    // Business kind 8: "خارجی" without a supplier stops; a supplier's goods only, the print
    // the same rows; the group's sections; the summed view.
    void supplier()
    {
        qxtest::DialogScript script;
        auto f = open(8);
        QVERIFY(f);
        QTest::keyClick(f.get(), Qt::Key_F5);
        QCOMPARE(variousRows(f->MsRep), (QStringList{"K1|3", "K3|5"}));   // the business's own goods
        QTest::mouseClick(f->RgProvider->Button(1), Qt::LeftButton);
        QVERIFY(f->CxBoExh->isEnabled());
        // The answer is queued before the click, since the message box blocks the click until it
        // is closed.
        script.Answer(mrOk);
        QTest::mouseClick(f->B_Calc, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgVariousGhabzNoSupplier});
        QCOMPARE(f->focusWidget(), f->CxBoExh);
        QVERIFY(f->CxBoExh->SetKeyValue(41));
        QTest::keyClick(f.get(), Qt::Key_F5);
        // The supplier's goods come through BoKala, which lists K2 alone for 41. The same lookup
        // for 42 below finds nothing and leaves the list empty.
        QCOMPARE(variousRows(f->MsRep), QStringList{"K2|2"});
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Clear();
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(f.get(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(texts.contains(QStringLiteral("مهره ریز")) && !texts.contains(QStringLiteral("پیچ سر تخت")),
                 qPrintable(texts.join(u'|')));
        QVERIFY(f->CxBoExh->SetKeyValue(42));
        QTest::keyClick(f.get(), Qt::Key_F5);
        QCOMPARE(variousRows(f->MsRep), QStringList());

        // The group: its sections enabled and focused; the summed view of the group.
        QTest::mouseClick(f->RgProvider->Button(0), Qt::LeftButton);
        QVERIFY(f->CxGroup->SetKeyValue(QStringLiteral("10")));
        // The value was set from code, so the signal of a user's choice is sent by hand; the
        // checks after it look at what follows such a choice.
        emit f->CxGroup->Chosen();
        QVERIFY(f->CxItem->isEnabled());
        QCOMPARE(f->focusWidget(), f->CxItem);
        QCOMPARE(f->CxItem->count(), 1);
        QTest::keyClick(f->CxItem, Qt::Key_A);
        QCOMPARE(f->focusWidget(), f->CxSazandeh);
        QTest::mouseClick(f->RadioGroup1->Button(1), Qt::LeftButton);
        QTest::keyClick(f.get(), Qt::Key_F5);
        // K2 lies in the same group but is an 'E' item, and the radio is back on its first button;
        // K3 is in group 20. That leaves K1.
        QCOMPARE(variousRows(f->MsRep), QStringList{"K1|3"});
        QVERIFY(!f->ChartItem->isVisible());
        qxtest::SaveScreenshot(*f, QStringLiteral("rep_various_ghabz"));
    }

    // One window for both actions: the receipt action brings the open dispatch window forward.
    void oneWindow()
    {
        qxtest::KeptSession keep;
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        auto run = [&](const char* name) { qxtest::RunMainAction(d, name); };
        // Both rights are granted, so a refusal cannot be the reason for there being one window.
        UserAccess.FR_VHavale = true;
        UserAccess.FR_VResid = true;
        run("RepVariousHavale");
        run("RepVariousResid");
        QCOMPARE(area.subWindowList().size(), 1);
        auto* f = area.findChild<TFRepVariousGhabz*>();
        QVERIFY(f);
        // The second action does not turn the open window into a receipt window: its kind and
        // title stay those of the dispatch.
        QCOMPARE(f->KindGhabz, TKindGhabz::KH);
        QCOMPARE(f->windowTitle(), QStringLiteral("گزارشات حواله بر حسب گروه و بخش"));
        QCOMPARE(f->cxGrid1->objectName(), QStringLiteral("cxGrid1"));
        area.closeAllSubWindows();
        // A window that deletes itself on close does so through a posted DeferredDelete event.
        // Sending those events now removes the old window before the next action runs, so the
        // search below can only meet the new one, and f must be looked up again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        run("RepVariousResid");
        f = area.findChild<TFRepVariousGhabz*>();
        QVERIFY(f);
        QCOMPARE(f->KindGhabz, TKindGhabz::KR);
        QCOMPARE(f->Kind.exportName, QStringLiteral("گزارش رسيد کالا"));
        QCOMPARE(script.Texts(), QStringList());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here for the
// class to link.
QX_TEST_CLASS(TstRepVariousGhabz)
#include "tst_rep_various_ghabz.moc"
