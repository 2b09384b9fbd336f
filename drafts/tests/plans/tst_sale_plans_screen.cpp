// The sale plans window and its dialog, driven by keys and clicks against the real server:
// a new plan with its checks in order, the goods offered, the edit's loading of period and
// activity and its refusals, the delete's answers, the deactivation's right, and the report
// page of recorded sales with its print.

#include "core/UAccess.h"
#include "core/UMessages.h"
#include "core/UPrintButton.h"
#include "drafts/USaleCondition.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/WorldBuilder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QApplication>
#include <QTest>

namespace {

// Works the sale plans window and its entry dialog with real mouse and key events, then checks the
// messages shown and the rows stored. A modal dialog holds up the key press that opens it, so each
// test first loads a DialogScript with the steps for the coming dialogs and then sends the key.
// What a step sees inside a dialog is gathered in a list and compared after the key press returns.
// The world, the goods builder and the window are shared by the tests; init logs the user in again
// and empties the plan tables.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Expected after a new plan and after an edit alike.
const QString kSaved = QStringLiteral("عمل ثبت طرح فروش با موفقيت انجام شد");

// The goods of the test, by their tags (tests/company/WorldBuilder.h).
std::unique_ptr<qxtest::WorldBuilder> b;

// Takes one goods item into the plan by way of the quantity panel. The goods must be on offer: one
// already taken, or held by another active plan, is not in MsKala and Locate fails. A failed
// QVERIFY leaves this function only, and the calling step goes on.
void pick(TFSaleCondition_NE& g, const QString& tag, double qty)
{
    QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), b->Code(tag)));
    click(g.B_AddKala);
    QVERIFY(g.P_Qty->isVisible());
    g.E_Qty->setValue(qty);
    click(g.B_QtyOk);
}

// Gives the offered goods as tags in list order. The walk moves the current row of MsKala to the
// end, so a caller that needs a certain row has to locate it afterwards.
QStringList offered(TFSaleCondition_NE& g)
{
    QStringList out;
    g.MsKala.First();
    for (int i = 0; i < g.MsKala.RecordCount(); ++i, g.MsKala.Next())
        out << g.MsKala.FieldByName(u"K_Code").AsString();
    return b->Tagged(out);
}

} // namespace

class TstSalePlansScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Owned by the test class: openWindow deletes the last window before making a new one, and
    // cleanupTestCase deletes the one left over.
    TFSaleCondition* f = nullptr;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int planId(const QString& name)
    {
        return w->yearValue(QStringLiteral("SELECT SCH_ID FROM dbo.SaleCondition_H WHERE SCH_Name = '%1'").arg(name)).toInt();
    }
    // Goods codes are turned back into tags, so the expected text can say P1=1 whatever code the
    // builder gave the goods. Plans and goods are both sorted, which makes the text independent of
    // row order.
    QString plans()
    {
        return b->Tagged(text(QStringLiteral(
            "SELECT string_agg(x, ' ' ORDER BY x) FROM (SELECT h.SCH_Name || ':' || h.SCH_Period || ':' || h.SCh_Active || ':' || "
            "(SELECT string_agg(d.K_Code || '=' || d.Cs_Qty, ',' ORDER BY d.K_Code) FROM dbo.SaleCondition_D d "
            "WHERE d.HID = h.SCH_ID) x FROM dbo.SaleCondition_H h) s")));
    }
    // Writes the rows directly instead of through the save, so a test can start from a plan that
    // is inactive from the outset. The head's new number comes out of the WITH part and is joined
    // to the split list of codes, each with quantity 1: "P1,P2" is stored as P1=1,P2=1. The start
    // date 2024-05-01 is shown as 1403/02/12.
    void plan(const QString& name, const QString& tags, int period = -1, bool active = true)
    {
        QStringList goods;
        for (const QString& t : tags.split(u','))
            goods << b->Code(t);
        w->year(QStringLiteral("WITH h AS (INSERT INTO dbo.SaleCondition_H (SCH_Name, SCH_AzDate, SCH_Period, SCh_Active) "
                               "VALUES ('%1', '2024-05-01', %2, %3) RETURNING SCH_ID) "
                               "INSERT INTO dbo.SaleCondition_D (HID, K_Code, Cs_Qty) SELECT h.SCH_ID, g, 1 FROM h, "
                               "unnest(string_to_array('%4', ',')) g")
                    .arg(name)
                    .arg(period)
                    .arg(active ? "true" : "false")
                    .arg(goods.join(u',')));
    }
    // Stores a head with the buyer's name and telephone, which the report page shows, and a line
    // tied to the plan. The line finds its head as max(R_ID), so the two inserts must stay in this
    // order with no other sale between them.
    void recordSale(int plan, const QString& tag)
    {
        const QString code = b->Code(tag);
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, R_FDate, R_Date, B_Name, B_Tel2) "
                               "VALUES ((SELECT coalesce(max(R_Nu), 0) + 1 FROM dbo.H_Ravudu), '1403/02/21', '2024-05-10', "
                               "'علی رضایی', '09121234567'); "
                               "INSERT INTO dbo.D_Ravudu_SC (R_HID, SC_HID, NationalCode, K_Code) "
                               "VALUES ((SELECT max(R_ID) FROM dbo.H_Ravudu), %1, '0012345678', '%2')")
                    .arg(plan)
                    .arg(code));
    }
    // Called after the test's plans are stored, so that the new window lists them. Waiting for
    // exposure matters because the tests then send keys and clicks to it.
    void openWindow()
    {
        delete f;
        f = new TFSaleCondition;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        activate();
    }
    // Shortcuts reach only the active window, and a dialog that has closed may leave another
    // window or none active. The tests therefore call this again before the next key press.
    void activate()
    {
        QApplication::setActiveWindow(f);
        f->activateWindow();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("saleplans_screen"));
        b = std::make_unique<qxtest::WorldBuilder>(*w);
        b->Goods({.tag = "P1", .name = "برنج", .weighed = true});
        b->Goods({.tag = "P2", .name = "روغن"});
        b->Goods({.tag = "P3", .name = "شکر"});
        // The last four goods are there to be left out: newPlan expects exactly P1,P2,P3 on offer,
        // so goods with serials, batches or models and inactive goods must not appear. P1 is
        // weighed, which gives its quantity three decimals.
        b->Goods({.tag = "S1", .name = "گوشی", .serials = true});
        b->Goods({.tag = "E1", .name = "شیر", .batches = true});
        b->Goods({.tag = "M1", .name = "پیراهن", .models = true});
        b->Goods({.tag = "X1", .name = "کهنه", .active = false});
    }
    void init()
    {
        // Logs in afresh with the full right, because offeredGoods ends signed out and
        // deactivatePlan works for a while with a narrower set.
        w->LoggedIn(QStringLiteral("5000"), {"F_SaleCondition"});
        GroupWorkFlags = 0;
        w->year(QStringLiteral("DELETE FROM dbo.D_Ravudu_SC; DELETE FROM dbo.SaleCondition_D; DELETE FROM dbo.SaleCondition_H"));
    }
    void cleanupTestCase()
    {
        // The window goes first, then the builder, then the world the builder was made on.
        delete f;
        b.reset();
        w.reset();
    }

    // F2: the active box ticked and off, the checks in order (an empty list, one filtered to
    // nothing, no name, a bad date), the quantity panel's decimals and its refusal of 0.
    void newPlan()
    {
        openWindow();
        QStringList seen;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFSaleCondition_NE&>(d);
                  QCOMPARE(g.focusWidget(), g.E_Name);
                  // A new plan is active in any case, so the box is ticked but cannot be changed.
                  // The period box is off until a period is asked for.
                  QVERIFY(g.Ch_Active->isChecked());
                  QVERIFY(!g.Ch_Active->isEnabled());
                  QVERIFY(!g.E_Period->isEnabled());
                  seen << offered(g).join(u',');
                  click(g.B_Ok);
                  QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), b->Code("P1")));
                  click(g.B_AddKala);
                  // The weighed P1 keeps 1.125. Further down P2 has no decimals, so setting 1.5
                  // leaves 2 in the box.
                  g.E_Qty->setValue(1.125);
                  seen << QString::number(g.E_Qty->value());
                  // Zero brings the message that asks for a quantity. B_QtyCancel then puts the
                  // panel away, so pick starts again from the list.
                  g.E_Qty->setValue(0);
                  click(g.B_QtyOk);
                  click(g.B_QtyCancel);
                  pick(g, QStringLiteral("P1"), 1.125);
                  QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), b->Code("P2")));
                  click(g.B_AddKala);
                  g.E_Qty->setValue(1.5);
                  seen << QString::number(g.E_Qty->value());
                  g.E_Qty->setValue(2);
                  // Enter does the same as B_QtyOk. P1 and P2 are now in the plan, and only P3 is
                  // still offered.
                  QTest::keyClick(g.E_Qty, Qt::Key_Return);
                  seen << offered(g).join(u',');
                  // A working list filtered to nothing counts as empty.
                  QTest::keyClicks(g.E_SearchPlan, QStringLiteral("zzz"));
                  click(g.B_Ok);
                  // Delete in the search box takes the filter off. The count of 2 shows that both
                  // goods were still in the plan while the filter hid them.
                  QTest::keyClick(g.E_SearchPlan, Qt::Key_Delete);
                  seen << QString::number(g.MsPlan.RecordCount());
                  click(g.B_Ok);
                  g.E_Name->setText(QStringLiteral("طرح بهار"));
                  // Enter in the name moves on to the date, recorded as "1".
                  QTest::keyClick(g.E_Name, Qt::Key_Return);
                  seen << QString::number(g.focusWidget() == g.E_AzDate);
                  // There is no month 13, so the save is refused and the focus is put on the date
                  // box. Goods and name are right by now, which leaves the date as the one thing
                  // to refuse.
                  g.E_AzDate->SetDate(QStringLiteral("1403/13/01"));
                  click(g.B_Ok);
                  seen << QString::number(g.focusWidget() == g.E_AzDate);
                  g.E_AzDate->SetDate(QStringLiteral("1403/02/12"));
                  qxtest::SaveScreenshot(g, QStringLiteral("sale-plan-dialog"));
                  click(g.B_Ok);
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Accept();
        activate();
        // Returns once the dialog and its messages are closed; the script must be complete before
        // this line and seen is not full until after it.
        QTest::keyClick(f->Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u"|")));
        QCOMPARE(seen.join(u'|'), (QStringList{QStringLiteral("P1,P2,P3"), QStringLiteral("1.125"), QStringLiteral("2"), QStringLiteral("P3"),
                                    QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}).join(u'|'));
        QStringList texts;
        // The entry dialog is in the list too; its class name begins with TF, so leaving those out
        // keeps just the message texts, in the order they came.
        for (const auto& s : script.ShownDialogs())
            if (!s.className.startsWith(u"TF"))
                texts << s.text;
        QCOMPARE(texts.join(u'|'), (QStringList{QStringLiteral("هیچ کالایی انتخاب نشده است."), QStringLiteral("تعداد موردنظر را وارد نمائید."),
                                     QStringLiteral("هیچ کالایی انتخاب نشده است."), QStringLiteral("نام طرح را وارد نمایید"),
                                     QStringLiteral("تاریخ شروع طرح را درست وارد نمایید"), kSaved}).join(u'|'));
        QCOMPARE(plans(), QStringLiteral("طرح بهار:-1:true:P1=1.125,P2=2"));
        // The date typed in Persian form is stored as a plain date and must read back as the same
        // day.
        QCOMPARE(text(QStringLiteral("SELECT dbo.pdate(SCH_AzDate) FROM dbo.SaleCondition_H")), QStringLiteral("1403/02/12"));
        // Listed with its goods.
        QCOMPARE(f->MsPlans.RecordCount(), 1);
        QCOMPARE(f->MsGoods.RecordCount(), 2);
        qxtest::SaveScreenshot(*f, QStringLiteral("sale-plans"));

        // The same name again: -3 and its text, the dialog shown again with what was typed.
        script.Clear();
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFSaleCondition_NE&>(d);
                  seen << offered(g).join(u',');
                  // P1 and P2 are held by the plan saved above, so P3 is the free goods item to
                  // use. With goods and date in order, the name is the only reason left for a
                  // refusal.
                  pick(g, QStringLiteral("P3"), 1);
                  seen << QString::number(g.MsPlan.RecordCount());
                  g.E_Name->setText(QStringLiteral("طرح بهار"));
                  g.E_AzDate->SetDate(QStringLiteral("1403/02/12"));
                  click(g.B_Ok);
              })
            .Accept()
            .Do([&](QDialog& d) {
                // The second plan dialog, after the refusal, still holds the typed name. It is
                // given up here, and the mrYes loaded after this step is for a question on
                // leaving.
                auto& g = dynamic_cast<TFSaleCondition_NE&>(d);
                seen << g.E_Name->text();
                d.reject();
            })
            .Answer(mrYes);
        activate();
        QTest::keyClick(f->Grid, Qt::Key_F2);
        // Index 0 is the entry dialog itself, index 1 the message that followed it.
        QCOMPARE(script.ShownDialogs().value(1).text, QStringLiteral("نام وارد شده تکراری می باشد"));
        QCOMPARE(seen.last(), QStringLiteral("طرح بهار"));
        QCOMPARE(plans(), QStringLiteral("طرح بهار:-1:true:P1=1.125,P2=2"));
    }

    // The goods offered: another active plan's goods are not, and are again once it is
    // inactive; a user seeing two goods sees only those in both lists and under the plans.
    void offeredGoods()
    {
        plan(QStringLiteral("الف"), QStringLiteral("P1,P2"));
        {
            // The dialog is made but not shown: its constructor fills the list, and -1 means no
            // plan is being edited.
            TFSaleCondition_NE g(nullptr, -1);
            QCOMPARE(offered(g), (QStringList{QStringLiteral("P3")}));
        }
        w->year(QStringLiteral("UPDATE dbo.SaleCondition_H SET SCh_Active = false"));
        {
            TFSaleCondition_NE g(nullptr, -1);
            QCOMPARE(offered(g), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
        }
        // The user's own list of goods is kept aside, because the user's row is shared with the
        // other tests.
        const QString before = text(QStringLiteral("SELECT Vi_Kala FROM dbo.Users WHERE User_code = '5000'"));
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '%1' WHERE User_code = '5000'").arg(b->Code("P1") + u',' + b->Code("P3")));
        w->SignedIn(QStringLiteral("5000"));
        QStringList listed;
        {
            TFSaleCondition_NE g(nullptr, -1);
            listed << offered(g).join(u',');
            TFSaleCondition list;
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            // The plan holds P1 and P2 while the user sees P1 and P3, so one goods row is left
            // under it. The dialog offers P1,P3 now that the plan is inactive.
            listed << QString::number(list.MsGoods.RecordCount());
        }
        w->SignedOut();
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = '%1' WHERE User_code = '5000'").arg(before));
        // Compared only after the user's list is put back: a failed QCOMPARE returns at once and
        // would leave the narrowed list for later tests.
        QCOMPARE(listed, (QStringList{QStringLiteral("P1,P3"), QStringLiteral("1")}));
    }

    // The plan's goods by keys and the mouse: Enter on the offered goods opens the panel,
    // Enter in the quantity takes the goods and gives the list the focus again; keypad "+"
    // opens the panel too; keypad "-" and a double click take goods out; each list that has
    // nothing to give says so.
    void goodsByKeys()
    {
        TFSaleCondition_NE g(nullptr, -1);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QApplication::setActiveWindow(&g);
        qxtest::DialogScript script;
        // The answer is loaded before the click, since the message holds up the click until it is
        // closed.
        script.Accept();
        click(g.B_RemoveKala);
        QCOMPARE(script.LastText(), QStringLiteral("داده اي براي حذف وجود ندارد"));
        for (const char* code : {"P1", "P2", "P3"}) {
            QVERIFY(g.MsKala.Locate(QStringLiteral("K_Code"), b->Code(QString::fromLatin1(code))));
            g.G_Kala->setFocus();
            // P2 goes in by keypad "+", P1 and P3 by Enter, so both keys are tried in one pass.
            if (qstrcmp(code, "P2") == 0)
                QTest::keyClick(g.G_Kala, Qt::Key_Plus, Qt::KeypadModifier);
            else
                QTest::keyClick(g.G_Kala, Qt::Key_Return);
            QVERIFY(g.P_Qty->isVisible());
            QCOMPARE(g.focusWidget(), g.E_Qty);
            // The panel sets its decimals anew for each goods item: 3 for the weighed P1, 0 for P2
            // and P3.
            QCOMPARE(g.E_Qty->decimals(), qstrcmp(code, "P1") == 0 ? 3 : 0);
            g.E_Qty->setValue(2);
            QTest::keyClick(g.E_Qty, Qt::Key_Return);
            QVERIFY(!g.P_Qty->isVisible());
            QCOMPARE(g.focusWidget(), g.G_Kala);
        }
        QCOMPARE(g.MsPlan.RecordCount(), 3);
        // Goods taken into the plan leave the offer. With all three taken nothing remains, so the
        // add button can only give its message.
        QCOMPARE(g.MsKala.RecordCount(), 0);
        script.Accept();
        click(g.B_AddKala);
        QCOMPARE(script.LastText(), QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        // Out again: the current row by keypad "-", another by a double click.
        QVERIFY(g.MsPlan.Locate(QStringLiteral("K_Code"), b->Code("P2")));
        QTest::keyClick(g.G_Plan, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(b->Tagged(qxtest::Column(g.MsPlan, u"K_Code")), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
        // With P2 out, the first row is P1. The single click makes it the current row before the
        // double click takes it out, which leaves P3.
        const QRect cell = g.G_Plan->visualRect(g.G_Plan->model()->index(0, 0));
        QTest::mouseClick(g.G_Plan->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g.G_Plan->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(b->Tagged(qxtest::Column(g.MsPlan, u"K_Code")), QStringList{QStringLiteral("P3")});
        // Goods taken out of the plan come back on offer.
        QCOMPARE(offered(g), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // F4: a period of 1 opens as none, an inactive plan's box unticked and off and the plan
    // stays inactive, a new number; a plan with a recorded sale refused before the dialog,
    // and one given a sale while the dialog is open refused at the save and kept whole.
    void editPlan()
    {
        plan(QStringLiteral("الف"), QStringLiteral("P1"), 1, false);
        plan(QStringLiteral("ب"), QStringLiteral("P2"), 7);
        // Read before the edit, to show later that the save gave the plan a new, higher number.
        const int old = planId("الف");
        openWindow();
        QVERIFY(f->MsPlans.Locate(QStringLiteral("SCH_ID"), old));
        QStringList seen;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFSaleCondition_NE&>(d);
                  // Gathers name, date, four zeros and one goods row: the period box is unticked
                  // and its number off, and the active box is unticked and off. Ticking the period
                  // below then shows 1, and 5 is set in its place.
                  seen << g.E_Name->text() << g.E_AzDate->text() << QString::number(g.Ch_Period->isChecked())
                       << QString::number(g.E_Period->isEnabled()) << QString::number(g.Ch_Active->isChecked())
                       << QString::number(g.Ch_Active->isEnabled()) << QString::number(g.MsPlan.RecordCount());
                  click(g.Ch_Period);
                  seen << QString::number(g.E_Period->value());
                  g.E_Period->setValue(5);
                  // Ctrl+S confirms from whichever box has the focus (the dialog the
                  // active window, as a shown modal dialog is).
                  QApplication::setActiveWindow(&g);
                  g.E_Name->setFocus();
                  QTest::keyClick(g.E_Name, Qt::Key_S, Qt::ControlModifier);
              })
            .Accept();
        activate();
        QTest::keyClick(f->Grid, Qt::Key_F4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u"|")));
        QCOMPARE(seen, (QStringList{QStringLiteral("الف"), QStringLiteral("1403/02/12"), "0", "0", "0", "0", "1", "1"}));
        QCOMPARE(script.LastText(), kSaved);
        // The edit replaced the plan under a new number. The period is 5 and the active flag still
        // false.
        QVERIFY(planId("الف") > old);
        QCOMPARE(plans(), QStringLiteral("الف:5:false:P1=1 ب:7:true:P2=1"));

        // A period of 7 opens as such; a sale recorded while the dialog is open: -5, kept.
        QVERIFY(f->MsPlans.Locate(QStringLiteral("SCH_Name"), QStringLiteral("ب")));
        script.Clear();
        seen.clear();
        script.Do([&](QDialog& d) {
                  auto& g = dynamic_cast<TFSaleCondition_NE&>(d);
                  seen << QString::number(g.Ch_Period->isChecked()) << QString::number(g.E_Period->value());
                  // The sale is stored after the window let the dialog open, so the refusal has to
                  // come from the save itself. P3 is added to give the save a real change, and
                  // plans() must not show it afterwards.
                  recordSale(planId("ب"), QStringLiteral("P2"));
                  pick(g, QStringLiteral("P3"), 1);
                  click(g.B_Ok);
              })
            .Accept()
            .Do([](QDialog& d) { d.reject(); })
            .Answer(mrYes);
        activate();
        QTest::keyClick(f->Grid, Qt::Key_F4);
        QCOMPARE(seen, (QStringList{"1", "7"}));
        QCOMPARE(script.ShownDialogs().value(1).text, QStringLiteral("این طرح در فاکتورها استفاده شده است . امکان اصلاح وجود ندارد."));
        QCOMPARE(plans(), QStringLiteral("الف:5:false:P1=1 ب:7:true:P2=1"));

        // Now refused before the dialog opens.
        script.Clear();
        script.Accept();
        activate();
        QTest::keyClick(f->Grid, Qt::Key_F4);
        // The refusal is the only text, with no entry dialog before it: the window stops at F4 now
        // that the sale is on record.
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("این طرح در فاکتورها استفاده شده است . امکان اصلاح وجود ندارد.")}));
    }

    // F3 after Yes: 123 and the list read again; a plan with recorded sales: -3 and its text.
    void deletePlan()
    {
        plan(QStringLiteral("الف"), QStringLiteral("P1"));
        plan(QStringLiteral("ب"), QStringLiteral("P2"));
        recordSale(planId("ب"), QStringLiteral("P2"));
        openWindow();
        QVERIFY(f->MsPlans.Locate(QStringLiteral("SCH_Name"), QStringLiteral("ب")));
        qxtest::DialogScript script;
        script.Answer(mrYes).Accept();
        // Deletes by the button here and by F3 below, so both ways are tried. The question comes
        // first in both cases; the recorded sale is reported only after Yes.
        click(f->B_Delete);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف هستيد ؟"), QStringLiteral("این طرح در فاکتورها استفاده شده است")}));
        QVERIFY(f->MsPlans.Locate(QStringLiteral("SCH_Name"), QStringLiteral("الف")));
        script.Clear();
        script.Answer(mrYes).Accept();
        activate();
        QTest::keyClick(f->Grid, Qt::Key_F3);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Texts().join(u"|") + script.Unexpected().join(u"|")));
        QCOMPARE(script.LastText(), QStringLiteral("عمل حذف با موفقيت انجام شد"));
        QCOMPARE(f->MsPlans.RecordCount(), 1);
        QCOMPARE(plans(), QStringLiteral("ب:-1:true:P2=1"));
    }

    // The deactivation, the button of an active plan's row: refused without the edit right;
    // with it, after the question; an inactive plan's button is dead; Space on the cell
    // presses it too; exports leave the column out.
    void deactivatePlan()
    {
        plan(QStringLiteral("الف"), QStringLiteral("P1"));
        plan(QStringLiteral("ب"), QStringLiteral("P2"));
        // Viewing and creating without editing: the edit button is off, and pressing the cell's
        // button gives one message and changes nothing.
        w->LoggedIn(QStringLiteral("5000"), {"F_SaleCondition.TI_View", "F_SaleCondition.TI_Create"});
        openWindow();
        // Looked up by name, so the test does not depend on where the column stands.
        const int col = f->Grid->ModelColumn(QStringLiteral("Deactivate"));
        // Clicks the middle of the button cell in the given row. The events are run afterwards so
        // that work put off by the click is done before the checks.
        const auto press = [&](int row) {
            const QRect cell = f->Grid->visualRect(f->Grid->model()->index(row, col));
            QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
        };
        qxtest::DialogScript script;
        script.Accept();
        press(0);
        QCOMPARE(script.ShownDialogs().size(), 1);
        QVERIFY(!f->B_Edit->isEnabled());
        QCOMPARE(plans(), QStringLiteral("الف:-1:true:P1=1 ب:-1:true:P2=1"));
        // The right is given while the window is open, and the same window has to act on it at the
        // next press.
        w->LoggedIn(QStringLiteral("5000"), {"F_SaleCondition"});
        script.Clear();
        script.Answer(mrYes).Accept();
        press(1);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آیا مطمئن هستید ؟"), QStringLiteral("طرح غیر فعال شد")}));
        QCOMPARE(plans(), QStringLiteral("الف:-1:true:P1=1 ب:-1:false:P2=1"));
        // The button is live row by row: the first plan is still active, while the second was just
        // made inactive. Pressing the second again must bring up no dialog at all.
        QVERIFY(f->Grid->ButtonLive(QStringLiteral("Deactivate"), 0));
        QVERIFY(!f->Grid->ButtonLive(QStringLiteral("Deactivate"), 1));
        qxtest::SaveScreenshot(*f, QStringLiteral("sale-plans-deactivate"));
        script.Clear();
        press(1);
        QVERIFY(script.ShownDialogs().isEmpty());
        // Space on the first row's button cell.
        script.Clear();
        script.Answer(mrYes).Accept();
        // Space works on the current cell, so the button's column has to be made current first.
        f->Grid->setCurrentIndex(f->Grid->model()->index(0, col));
        QTest::keyClick(f->Grid, Qt::Key_Space);
        QCoreApplication::processEvents();
        QCOMPARE(script.LastText(), QStringLiteral("طرح غیر فعال شد"));
        QCOMPARE(plans(), QStringLiteral("الف:-1:false:P1=1 ب:-1:false:P2=1"));
        // SCH_Name is checked as well, because an empty field list would also lack the button
        // column.
        const grid::ShownGrid shown = f->Grid->Shown();
        QVERIFY2(!shown.fields.contains(QStringLiteral("Deactivate"), Qt::CaseInsensitive), qPrintable(shown.fields.join(u',')));
        QVERIFY2(shown.fields.contains(QStringLiteral("SCH_Name"), Qt::CaseInsensitive), qPrintable(shown.fields.join(u',')));
    }

    // The report page: the current plan's sales, new, edit and delete off, F5 reads again,
    // the print's preview and the export refused without the switch.
    void reportPage()
    {
        plan(QStringLiteral("الف"), QStringLiteral("P1"));
        recordSale(planId("الف"), QStringLiteral("P1"));
        openWindow();
        f->PageControl->setCurrentWidget(f->Tb_Detail);
        QCOMPARE(f->L_PlanName->text(), QStringLiteral("الف"));
        QCOMPARE(f->MsReport.RecordCount(), 1);
        QCOMPARE(f->MsReport.FieldByName(u"R_FDate").AsString(), QStringLiteral("1403/02/21"));
        QCOMPARE(f->MsReport.FieldByName(u"NationalCode").AsString(), QStringLiteral("0012345678"));
        QCOMPARE(f->MsReport.FieldByName(u"B_Name").AsString(), QStringLiteral("علی رضایی"));
        QCOMPARE(f->MsReport.FieldByName(u"B_Tel2").AsString(), QStringLiteral("09121234567"));
        QCOMPARE(f->MsReport.FieldByName(u"K_Name1").AsString(), QStringLiteral("برنج"));
        QVERIFY(!f->B_New->isEnabled());
        QVERIFY(!f->B_Edit->isEnabled());
        QVERIFY(!f->B_Delete->isEnabled());
        // Stored behind the window's back: the list had one row, and F5 has to fetch the second.
        recordSale(planId("الف"), QStringLiteral("P1"));
        activate();
        QTest::keyClick(f->G_Report, Qt::Key_F5);
        QCOMPARE(f->MsReport.RecordCount(), 2);
        qxtest::SaveScreenshot(*f, QStringLiteral("sale-plan-report"));
        // The print: landscape, the title, the footer's page of pages, time and user.
        report::Report r;
        f->BuildReportPrint(r);
        QVERIFY(r.Prepare());
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridTitle")), QStringList{QStringLiteral("گزارش طرح فروش")});
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridPage")), QStringList{QStringLiteral("صفحه 1 از 1")});
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridUser")), QStringList{UserAccess.UserName});
        // The printed time differs from run to run, so only its length is compared.
        QCOMPARE(rtk::Texts(r, QStringLiteral("GridPrinted")).value(0).size(), 19);
        QVERIFY(r.FindObject<report::Page>(QStringLiteral("GridPage1"))->orientation == report::Orientation::Landscape);
        int pages = 0;
        {
            qxtest::DialogScript preview;
            // pages stays 0 if the dialog holds no PreviewWindow, so the comparison below fails in
            // that case too. The preview is closed from inside the step, since Ctrl+P does not
            // return before that.
            preview.Do([&](QDialog& d) {
                if (auto* p = d.findChild<report::PreviewWindow*>())
                    pages = p->PageCount();
                d.reject();
            });
            activate();
            QTest::keyClick(f->G_Report, Qt::Key_P, Qt::ControlModifier);
            QVERIFY(preview.Unexpected().isEmpty());
        }
        QCOMPARE(pages, 1);
        // Without the export switch, the export is refused.
        qxtest::DialogScript script;
        script.Accept();
        ExportUnderSwitch(*f->G_Report, grid::ExportFormat::Excel, f);
        // A single dialog, the refusal; no choice of a file follows it.
        QCOMPARE(script.ShownDialogs().size(), 1);
        f->PageControl->setCurrentWidget(f->Tb_List);
        // The commands switched off on the report page must come back with the list page.
        QVERIFY(f->B_New->isEnabled());
        QVERIFY(f->B_Edit->isEnabled());
    }
};

QX_TEST_CLASS(TstSalePlansScreen)
#include "tst_sale_plans_screen.moc"
