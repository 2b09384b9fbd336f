// The retail invoice viewer (TFRavudu_NE) on invoices the retail world issues: a number
// typed and Enter (the refusals, an invoice not found, one whose account or cashier is
// missing), the totals, the buttons by the user's rights, browsing at both ends, the
// serials of a line read from the dispatch note, and the deletion with its outcomes, its
// card deduction given back and a closing that comes between the question and the call;
// the reprint on the station's printers; the picker; the review from the voucher window's
// drill-down.

#include "branch/UDM_Branch.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "core/UServerIni.h"
#include "ledger/UArticleSource.h"
#include "ravudu/URavudu_NE.h"
#include "ravudu/URetailPrint.h"
#include "ravudu/UReviewRavudu.h"
#include "ravudu/USearchFactor.h"
#include "ravudu/tests/ShiftPrint.h"
#include "shell/UActionDispatch.h"
#include "ravudu/URetailPrint.h"
#include "tests/company/CompanyWorld.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/USeletedKala_Detail.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace ravuduviewer {

// Under a real display (QT_QPA_PLATFORM=xcb with a window manager) the whole screen as a
// person sees it, beside the window's own picture.
void look(QWidget& w, const QString& name)
{
    qxtest::SaveScreenshot(w, name);
    // Platforms without a real desktop stop here, so the window's own picture, saved above, is all
    // they leave. The grab below needs a screen on which a window manager has drawn.
    if (QGuiApplication::platformName() != u"xcb")
        return;
    w.raise();
    w.activateWindow();
    // Raising and activating are requests to the window manager, so the event loop runs for 300 ms
    // to let the window come to the front and repaint before the screen is grabbed.
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-") + name +
                                                                                                QStringLiteral(".png")));
}

// The expected text of a total, made with the grid's own formatter, so a comparison with a box
// checks the amount together with its digit groups and currency suffix. Zero passes through it
// too, as in the cleared window of totalsAndMissing().
QString rials(qint64 v) { return grid::FormatNumber(QStringLiteral("###,###,###,###,###.ريال"), QString::number(v)); }

}  // namespace ravuduviewer

using ravuduviewer::rials;

class TstRavuduViewer : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on *w and declared after it, so even the implicit destruction, which runs in reverse
    // order of declaration, takes this away before the world it works on.
    std::unique_ptr<qxtest::RetailWorld> r;
    std::unique_ptr<TFDM_Branch> branch;
    std::unique_ptr<qxtest::Kept<TFDM_Branch*>> keptBranch;
    std::unique_ptr<qxtest::Kept<bool>> keptMode;
    std::unique_ptr<qxtest::Kept<TAccess>> keptRights;
    // The key of the shift on 2024-05-10 that initTestCase() makes and most cases issue into.
    // deleteRefused() closes a shift and therefore makes its own.
    int shift = 0;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A value that does not convert reads as 0. The cases that expect 0 from here ask for
    // count(*), which gives a row with a number even when nothing matches, so their 0 is a real
    // count.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // Turns the row key that Issue() returns into the number a person types; the two are different
    // columns. It has to be asked while the invoice exists, which is why deleteDone() keeps the
    // number before it deletes.
    int nuOf(int rId) { return number(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)); }

    // Types the number and Enter; the texts shown on the way (each message accepted).
    static QStringList type(TFRavudu_NE& f, const QString& n, int answers = 3)
    {
        // The script must stand ready before the keys are sent, because a message opened by Enter
        // holds keyClick() until it is answered. Answers left over do no harm: loading() gets one
        // message with three prepared, and a party's account shows none at all.
        qxtest::DialogScript script;
        for (int i = 0; i < answers; ++i)
            script.Accept();
        f.Edit1->setFocus();
        // A window used for several loads still holds the previous number. Selecting it makes the
        // typed digits replace it instead of joining on to it.
        f.Edit1->selectAll();
        QTest::keyClicks(f.Edit1, n);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        return script.Texts();
    }
    QString stock()
    {
        // One text for the whole of warehouse 101, such as "R1:97.00,R2:48.00", so two snapshots
        // compare all its items at once. Without the ORDER BY inside the aggregate the order of
        // items is not fixed, and equal stock could give different texts.
        return text(QStringLiteral("SELECT string_agg(K_Code || ':' || (BYearMojodi + Receive_Fa - Exit_Fa)::numeric(19,2), ',' "
                                   "ORDER BY K_Code) FROM dbo.Inventory WHERE A_Code = '101'"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ravuduviewer"));
        // Taken before the first login, since LoggedIn() changes the rights that the code under
        // test reads.
        keptRights = std::make_unique<qxtest::Kept<TAccess>>(UserAccess);
        w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess"});
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        branch = std::make_unique<TFDM_Branch>();
        // The old pointer is kept before the next line overwrites the global, and
        // cleanupTestCase() lets go of it in the opposite order.
        keptBranch = std::make_unique<qxtest::Kept<TFDM_Branch*>>(FDM_Branch);
        FDM_Branch = branch.get();
        keptMode = std::make_unique<qxtest::Kept<bool>>(&TInstallation::BranchMode);
        SetInstallationValue(&TInstallation::BranchMode, false);
        shift = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 10));
    }
    void cleanupTestCase()
    {
        // The reverse of the set-up. The kept pointer goes before the branch object it was
        // replaced by, so the global is not left pointing at a deleted object, and the world goes
        // last because the others were built on it.
        keptMode.reset();
        keptBranch.reset();
        branch.reset();
        r.reset();
        keptRights.reset();
        w.reset();
    }

    // The number box's refusals, each with its text, and a number within 32 bits looked up.
    void loading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("texts");
        // 2147483648 is 2^31, one more than a signed 32-bit number can hold, so it is refused as a
        // bad number before any lookup. The "largest" row is one less: it fits, passes the checks
        // and fails only because no invoice has it.
        QTest::newRow("above 32 bits") << "2147483648" << QStringList{kMsgRavuduBadNumber};
        QTest::newRow("zero") << "0" << QStringList{kMsgRavuduBelowZero};
        QTest::newRow("negative") << "-5" << QStringList{kMsgRavuduBelowZero};
        // A minus in the middle makes the text no number at all, while the leading one of "-5"
        // still reads as a number and gets the below-zero message that zero gets as well.
        QTest::newRow("no number") << "1-2" << QStringList{kMsgRavuduBadNumber};
        QTest::newRow("largest") << "2147483647" << QStringList{kMsgRavuduNotFound};
    }
    void loading()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, texts);
        TFRavudu_NE f;
        f.show();
        // The whole list is compared, so a second message after the refusal would fail the case
        // even though an answer stands ready for it.
        QCOMPARE(type(f, typed), texts);
        QVERIFY(!f.Showing());
        // The date label's blank value, the same text the picker's date box shows once its filter
        // is cleared.
        QCOMPARE(f.LDate->text(), QStringLiteral("1300/00/00"));
        // (Under a window manager the message's own window takes the keyboard and the
        // selection with it; offscreen shows what the window did.)
        if (QGuiApplication::platformName() != u"xcb")
            QCOMPARE(f.Edit1->selectedText(), typed);
    }

    // A worked example: payable 104500, goods 106000; the walk-in account has no party,
    // which is told and leaves the code empty. An invoice whose account or cashier is gone
    // is not found, and the window is cleared.
    void totalsAndMissing()
    {
        // The figures: two lines of 50 × 1000 less 1500 each make 97000, and the tax of 9000 gives
        // the goods total of 106000. Adding 1000, then taking off the deduction of 500 and the
        // invoice discount of 2000, gives 104500 to pay.
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 50, 1000, 1500}, {QStringLiteral("R3"), 50, 1000, 1500}},
                                  .cash = 104500,
                                  .addition = 1000, .deduction = 500, .tax = 9000, .unTakhfif = 2000});
        const QString n = QString::number(nuOf(rId));
        TFRavudu_NE f;
        f.show();
        QCOMPARE(type(f, n), QStringList{kMsgRavuduNoPartyAccount});
        QVERIFY(f.Showing());
        QCOMPARE(f.cxTotPrice->text(), rials(104500));
        QCOMPARE(f.cxKalasPrice->text(), rials(106000));
        // The invoice's own discount alone. The 1500 taken off each line is already inside the
        // goods total and must not show here a second time.
        QCOMPARE(f.CxTakhfif->text(), rials(2000));
        QCOMPARE(f.CxEzafat->text(), rials(1000));
        QCOMPARE(f.cxKosorat->text(), rials(500));
        QCOMPARE(f.LCashier->text(), QStringLiteral("کريمي"));
        QCOMPARE(f.LCash->text(), QStringLiteral("S1"));
        QVERIFY(f.BedehCodeTarafHesab.isEmpty());
        QCOMPARE(f.TvKala->DataSet()->RecordCount(), 2);
        ravuduviewer::look(f, QStringLiteral("retail-viewer"));
        QVERIFY(f.RZ_All->isChecked());
        QVERIFY(!f.Rz_ME->isEnabled());

        // A party's account: no message, its code.
        w->year(QStringLiteral("INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G1', 'مشتري', 5000);"
                               "INSERT INTO dbo.Guys_Acc (G_Code, P_Code, Acc_Code) VALUES ('G1', '1010', '10100001')"));
        // The same number typed again has to read the account's party afresh. With the party
        // linked, the empty list proves that the message is gone, not merely that the code is
        // filled.
        QCOMPARE(type(f, n), QStringList{});
        QCOMPARE(f.BedehCodeTarafHesab, QStringLiteral("10100001"));
        QCOMPARE(f.GuyCodeTarafHesab, QStringLiteral("G1"));
        // The link row goes before the party it names, and with both gone the account is without a
        // party again for the later cases, which load invoices on the same account.
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = 'G1'; DELETE FROM dbo.Guys WHERE Guy_Code = 'G1'"));

        // Each pass breaks one thing and mends it at its end. The mending writes both columns
        // whichever was broken, so the second pass starts from a whole invoice and its "not found"
        // comes from the cashier alone.
        for (const QString& broken : {QStringLiteral("Debit_AccCode = '99999999'"), QStringLiteral("Cashier_Code = 'C9'")}) {
            w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET %1 WHERE R_ID = %2").arg(broken).arg(rId));
            QCOMPARE(type(f, n), QStringList{kMsgRavuduNotFound});
            QVERIFY(!f.Showing());
            // The window showed 104500 a moment ago, so a zero total and closed lines prove that a
            // failed load wipes the earlier invoice instead of leaving it under the new number.
            QCOMPARE(f.cxTotPrice->text(), rials(0));
            QVERIFY(!f.MsKala.Active());
            w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Debit_AccCode = '10100001', Cashier_Code = 'C1' WHERE R_ID = %1").arg(rId));
        }
    }

    // Edit, print and delete follow the user's rights 920102, 920104 and 920103 (the edit
    // also needs the correction registered).
    void buttons_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("del");
        QTest::addColumn<bool>("view");
        // The three lowest bits of m are the three rights, so 0 to 7 runs through each combination
        // once. For example m = 3 is named "110": edit and delete, without print.
        for (int m = 0; m < 8; ++m)
            QTest::addRow("%d%d%d", m & 1, (m >> 1) & 1, (m >> 2) & 1) << bool(m & 1) << bool(m & 2) << bool(m & 4);
    }
    void buttons()
    {
        QFETCH(bool, edit);
        QFETCH(bool, del);
        QFETCH(bool, view);
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        // Packs the rights back into the number the data came from. Shifts bind tighter than |, so
        // edit and view without delete give 1 | 0 | 4 = 5.
        switch (int(edit) | int(del) << 1 | int(view) << 2) {
        // The user needs some right on the form, so this case grants one that none of the three
        // buttons follows; all three must then be off.
        case 0: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_New"}); break;
        case 1: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Edit"}); break;
        case 2: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Del"}); break;
        case 3: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Edit", "F_RavuduAccess.FAR_Del"}); break;
        case 4: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_View"}); break;
        case 5: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Edit", "F_RavuduAccess.FAR_View"}); break;
        case 6: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess.FAR_Del", "F_RavuduAccess.FAR_View"}); break;
        default: w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess"}); break;
        }
        int corrected = 0;
        // The peer is a static shared by all viewers, and the function set below refers to the
        // local counter. It must be put back before this method's frame is gone, or a later edit
        // click would write to a dead variable.
        qxtest::Kept<std::function<void(TFRavudu_NE&)>> peer(TFRavudu_NE::CorrectionPeer);
        // Without a registered peer the edit button would stay off whatever the rights, and the
        // cases that expect it on would fail.
        TFRavudu_NE::CorrectionPeer = [&](TFRavudu_NE&) { ++corrected; };
        TFRavudu_NE f;
        f.show();
        type(f, QString::number(nuOf(rId)));
        QVERIFY(f.Showing());
        QCOMPARE(f.Edit->isEnabled(), edit);
        QCOMPARE(f.Delete_Factor->isEnabled(), del);
        QCOMPARE(f.Sodor_Chap->isEnabled(), view);
        // Loading alone opens no correction, so there is nothing to save in any of the eight
        // combinations.
        QVERIFY(!f.Save->isEnabled());
        // Qt does not deliver a click to a disabled button, so the counter stays at 0 without the
        // right and reaches exactly 1 with it.
        QTest::mouseClick(f.Edit, Qt::LeftButton);
        QCOMPARE(corrected, edit ? 1 : 0);
        if (!del) {
            qxtest::DialogScript script;
            script.Accept();
            // Called directly because the disabled button would swallow a click. It shows that the
            // handler checks the right itself and does not lean on the button's state.
            f.Delete_FactorClick();
            QCOMPARE(script.Texts(), QStringList{kMsgRavuduNoDeleteRight});
        }
        // Changing the number turns the edit and print off until the next load.
        QTest::keyClick(f.Edit1, Qt::Key_1);
        QVERIFY(!f.Edit->isEnabled());
        QVERIFY(!f.Sodor_Chap->isEnabled());
        // The shared login gets the whole form back, since the cases after this one load, delete
        // and print as the same user.
        w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess"});
    }

    // Browsing stays on the first number at "قبلي" and on the last at "بعدي".
    void navigation()
    {
        // Read from the table rather than written down, because the invoices present depend on the
        // cases that ran before. The order by number is the order the browsing must follow.
        const QList<int> all = [&] {
            QList<int> n;
            const db::Result rows = w->co().Execute(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu ORDER BY R_Nu"));
            for (const auto& row : rows.rows)
                n << row.first().toInt();
            return n;
        }();
        // The second and the last but one are looked up below, which needs at least two invoices.
        QVERIFY(all.size() >= 2);
        TFRavudu_NE f;
        f.show();
        qxtest::DialogScript script;
        // Each move loads an invoice and may show the message about an account without a party.
        // Nine moves follow, so twenty answers leave room.
        for (int i = 0; i < 20; ++i)
            script.Accept();
        auto click = [&](int section) {
            // The callers count 0 first, 1 previous, 2 next, 3 last, while the header's sections
            // run the other way: "first" is Section(3) and "last" is Section(0).
            QTest::mouseClick(f.cxHeader2->Section(3 - section), Qt::LeftButton);   // right to left
            return f.Edit1->text().toInt();
        };
        QCOMPARE(click(0), all.first());
        // A step back from the first number stays there. The step forward that follows must then
        // reach the second one, which shows that the refused step did not upset the position.
        QCOMPARE(click(1), all.first());
        QCOMPARE(click(2), all.at(1));
        QCOMPARE(click(3), all.last());
        QCOMPARE(click(2), all.last());
        QCOMPARE(click(1), all.at(all.size() - 2));
        QVERIFY(f.Showing());
        // The keys reach the window from its lines' grid too.
        QTest::keyClick(f.TvKala, Qt::Key_Home);
        QCOMPARE(f.Edit1->text().toInt(), all.first());
        QTest::keyClick(f.TvKala, Qt::Key_End);
        QCOMPARE(f.Edit1->text().toInt(), all.last());
        // Page Down goes to the lower number, as "previous" does: from the last invoice to the
        // last but one.
        QTest::keyClick(f.TvKala, Qt::Key_PageDown);
        QCOMPARE(f.Edit1->text().toInt(), all.at(all.size() - 2));
    }

    // Deletion 1: the dispatch note and its rows gone, the stock back, the card's deduction
    // cancelled with the balance back (the card takes a new one), the activity of the
    // logged-in user, the window closed.
    void deleteDone()
    {
        // Stock and balance are both taken before the invoice is issued, since issuing moves the
        // one and draws on the other. Deletion must bring back exactly these values.
        const QString before = stock();
        const double balance = w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble();
        // The goods come to 3 × 1000 + 2 × 500 = 4000, paid with 1000 in cash and 3000 from the
        // card. The 3000 is what the check on the cancelled transaction looks for later.
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 3, 1000}, {QStringLiteral("R2"), 2, 500}},
                                  .cash = 1000, .card = 3000});
        const int nu = nuOf(rId);
        const int note = number(QStringLiteral("SELECT Nu_Havaleh FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId));
        // Proves that issuing did move the stock. Without this the equality after the deletion
        // would hold even if neither step touched it.
        QVERIFY(stock() != before);
        QVERIFY(!text(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).isEmpty());
        auto* f = new TFRavudu_NE;
        // The window may delete itself when it closes. The guarded pointer turns null when that
        // happens, so the later checks and the delete do not touch freed memory; deleting a null
        // pointer does nothing.
        QPointer<TFRavudu_NE> alive(f);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        type(*f, QString::number(nu));
        QVERIFY(f->Delete_Factor->isEnabled());
        qxtest::DialogScript script;
        script.Answer(mrYes).Accept();
        QTest::mouseClick(f->Delete_Factor, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgRavuduAskDelete, kMsgRavuduDeleted}));
        // Deletion on close can wait for the event loop, so the condition is polled instead of
        // being read once. A window that is merely hidden passes as well and is deleted by the
        // next line.
        QTRY_VERIFY(alive.isNull() || !alive->isVisible());
        delete alive.data();
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE Type_ghabz = 1 AND NuGhabz = %1").arg(note)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Stock_Move WHERE Doc_Kind = 'RAV' AND Doc_Id = %1").arg(rId)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")), 0);
        QCOMPARE(stock(), before);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble(), balance);
        // The deduction is not erased: it stays with its value of 3000, its link to the deleted
        // invoice is emptied, and a second transaction of kind 'R' names it as its parent.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction c JOIN dbo.GCard_TAction p ON p.TA_NU = c.TA_ParentNU "
                                       "WHERE c.TA_ActionKind = 'R' AND p.TA_Value = 3000 AND p.Pos_RID IS NULL")),
                 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Db_UserID = '5000' AND Ac_Kind = 3 "
                                       "AND Ref_Nu = '%1' AND Ac_Desc = 'اصلاح فاکتور POS'").arg(nu)),
                 1);
        // The card takes a new deduction (nothing of the cancelled one holds it).
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 100)")), 1);
        // A fresh deduction counts as one not yet committed. That shows the 0 checked above is a
        // real answer for this card and not a query that finds nothing whatever happens.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 1);
        // Takes back the trial deduction of 100, balance first and row second. The conditions
        // leave out deductions that are linked to an invoice or a receipt or already cancelled;
        // later cases compare this card's balance and expect no uncommitted rows.
        w->year(QStringLiteral("UPDATE dbo.GCard SET LastValue = LastValue + 100 WHERE CardSn = 'CARD-1';"
                               "DELETE FROM dbo.GCard_TAction WHERE TA_Value = 100 AND TA_ActionKind = 'F' AND Pos_RID IS NULL "
                               "AND DVajh_LinkID IS NULL AND NOT EXISTS (SELECT 1 FROM dbo.GCard_TAction c WHERE c.TA_ParentNU = "
                               "GCard_TAction.TA_NU)"));
    }

    // The refusals keep the window and the invoice: -2 a settled invoice, -3 its money paid,
    // -4 a closing issued by a second session between the question and the call, -1 an
    // invoice deleted meanwhile.
    void deleteRefused_data()
    {
        // Either an SQL statement whose %1 becomes the invoice's key, or the word CLOSE, which the
        // case turns into a call that closes the shift.
        QTest::addColumn<QString>("change");   // run before the question is answered
        QTest::addColumn<QString>("shown");
        QTest::newRow("-2 settled") << "UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %1"
                                    << "سندي كه فاكتور مورد نظر در آن است . صادر شده است";
        QTest::newRow("-3 paid") << "UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = %1"
                                 << "وجه فروش مورد نظر با صندوقدار تسويه شده است. امكان ابطال وجود ندارد";
        QTest::newRow("-4 closed") << "CLOSE" << kMsgShiftClosingIssued;
        QTest::newRow("-1 gone") << "DELETE FROM dbo.H_Ravudu WHERE R_ID = %1"
                                 << "شماره فروش فروشگاهي اشتباه است و فاكتوري با اين شماره وجود ندارد";
    }
    void deleteRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        // A shift of its own, so that the closing leaves the other cases alone.
        const int own = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 11));
        const int rId = r->Issue({.shift = own, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000,
                                  .date = QDate(2024, 5, 11)});
        const int nu = nuOf(rId);
        TFRavudu_NE f;
        f.show();
        type(f, QString::number(nu));
        QVERIFY(f.Showing());
        // A connection of its own, so the change comes from another session, as it would from a
        // second station, after the viewer has already loaded the invoice.
        std::unique_ptr<db::Connection> second = w->yearConnection();
        qxtest::DialogScript script;
        // Runs while the question is on screen. The change therefore lands after the window's own
        // checks and before the server call, and answering Yes afterwards sends the call into the
        // changed state.
        script.Do([&](QDialog& d) {
            if (change == u"CLOSE")
                QCOMPARE(second->ExecuteValue(QStringLiteral("SELECT dbo.Close_Cash($1, 'C1', 'S1')"), {own}).toInt(), 123);
            else
                second->Execute(change.arg(rId));
            d.done(mrYes);
        });
        script.Accept();
        QTest::mouseClick(f.Delete_Factor, Qt::LeftButton);
        // The question still appears, since the window cannot know of the change yet; the refusal
        // has to come from the server's answer.
        QCOMPARE(script.Texts(), (QStringList{kMsgRavuduAskDelete, shown}));
        QVERIFY(f.isVisible());
        QVERIFY(f.Showing());
        QCOMPARE(f.Edit1->text(), QString::number(nu));
        // In the "gone" case the case itself removed the row. In the other three the invoice must
        // have outlived the refused deletion.
        if (!change.startsWith(u"DELETE"))
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)), 1);
        second.reset();
    }

    // The server refuses a direct call without the right.
    void deleteNeedsRight()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 1, 300}}, .cash = 300});
        // The clerk holds the edit and print rights but not the delete right 920103. The call goes
        // to the server without the window, so the disabled button plays no part; 42501 is
        // PostgreSQL's code for insufficient privilege.
        auto clerk = w->UserSession(QStringLiteral("6302"), {QStringLiteral("920102"), QStringLiteral("920104")});
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_F_Store(%1)").arg(nuOf(rId))), QStringLiteral("42501"));
        clerk.reset();
        auto keeper = w->UserSession(QStringLiteral("6303"), {QStringLiteral("920103")});
        // The same invoice with the delete right alone succeeds. This shows that the refusal was
        // about the right, and that the refused call had left the invoice in place.
        QCOMPARE(keeper->ExecuteValue(QStringLiteral("SELECT dbo.Del_F_Store($1)"), {nuOf(rId)}).toInt(), 1);
        keeper.reset();
    }
    // The reprint: the question (No prints nothing); the first printer when its name and
    // template are set, else the second with PrintNum 2 and "order"; the variables read back
    // from the PDF; a missing template names the folder and file; the design switch opens
    // the designer.
    void reprint()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 2, 1000}}, .cash = 2000});
        const int nu = nuOf(rId);
        TFRavudu_NE f;
        f.show();
        type(f, QString::number(nu));
        QVERIFY(f.Sodor_Chap->isEnabled());
        {
            // Each part has its own block so that its dialog script ends before the next one
            // begins.
            qxtest::DialogScript script;
            script.Answer(mrNo);
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(script.Texts(), QStringList{kMsgRetailAskReprint});
            // The one prepared answer was used up, and the single text above shows that nothing
            // else opened after the No.
            QCOMPARE(script.PendingAnswers(), 0);
        }
        auto print = [&](const QString& setting) {
            // The setting is a list of SQL assignments put into the statement as it stands. The
            // changes stay in the table from one call to the next, and the later parts build on
            // that.
            w->year(QStringLiteral("UPDATE dbo.Cash SET %1 WHERE Ch_Code = 'S1'").arg(setting));
            TPosCashierContext ctx;
            // Filled after the update, so that the context is read from the printer settings just
            // written.
            PosContext::FillForInvoice(ctx, rId);
            QString unexpected;
            // The local name hides the member text() inside this lambda. The string returned is
            // the printed text, and the unexpected messages come back separately so that each part
            // can judge them.
            const QString text = shifttest::PrintToPdf([&] { PrintRetailInvoice(nu, true, ctx); },
                                                       QStringLiteral("retail-reprint.pdf"), unexpected);
            return std::make_pair(text, unexpected);
        };
        const QString date = text(QStringLiteral("SELECT R_FDate FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId));
        {
            const auto [pdf, unexpected] = print(QStringLiteral("P1_Name = 'PDF', P1_FileName = 'RavuduFactor1.fr3', P1_Qty = 1"));
            QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
            QVERIFY2(pdf.contains(date) && pdf.contains(u"S1") && pdf.contains(u"C1"), qPrintable(pdf));
            QVERIFY(pdf.contains(QString::number(nu)));
            report::Report& rep = FDM1->frxReport1;
            QCOMPARE(rep.Variable(QStringLiteral("PrintNum")).toInt(), 1);
            QCOMPARE(rep.Variable(QStringLiteral("Reapeted")).toInt(), 1);
            QCOMPARE(rep.Variable(QStringLiteral("NuRavudu")).toInt(), nu);
            QCOMPARE(rep.Variable(QStringLiteral("TDate")).toString(), date);
        }
        {
            // Emptying the first printer's name is enough to pass the choice to the second,
            // although the first one's template and quantity from the part above are still set.
            const auto [pdf, unexpected] =
                print(QStringLiteral("P1_Name = NULL, P2_Name = 'PDF', P2_FileName = 'RavuduFactor2.fr3', P2_Qty = 1"));
            QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
            QVERIFY2(pdf.contains(date), qPrintable(pdf));
            report::Report& rep = FDM1->frxReport1;
            QCOMPARE(rep.Variable(QStringLiteral("PrintNum")).toInt(), 2);
            QCOMPARE(rep.Variable(QStringLiteral("order")).toInt(), 1);
        }
        {
            // Changes one column only: the first printer still has no name and the second is still
            // 'PDF' from the part above, so the print goes to the second printer and stops at its
            // template.
            const auto [pdf, unexpected] = print(QStringLiteral("P2_FileName = 'Nothing.fr3'"));
            QVERIFY2(unexpected.startsWith(kMsgReportFileNotFound) && unexpected.contains(u"Nothing.fr3")
                         && unexpected.contains(u"RepSource"),
                     qPrintable(unexpected));
        }
        {
            w->year(QStringLiteral("UPDATE dbo.Cash SET P2_FileName = 'RavuduFactor2.fr3' WHERE Ch_Code = 'S1'"));
            TPosCashierContext ctx;
            PosContext::FillForInvoice(ctx, rId);
            ctx.ReportDesign = true;
            // The report path is a setting of the whole program. It is kept here and pointed at
            // the templates beside the test program for the length of this block.
            qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
            SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
            qxtest::DialogScript script;
            // The designer holds the print call until it is closed, so the rejection has to be
            // prepared beforehand. The call still counts as successful.
            script.Reject();
            QVERIFY(PrintRetailInvoice(nu, false, ctx));
            QCOMPARE(script.ShownDialogs().size(), 1);
            QVERIFY2(script.ShownDialogs().first().className.contains(u"ReportDesigner"),
                     qPrintable(script.ShownDialogs().first().className));
            // With false as its second argument the call leaves "order" at 0, where the second
            // printer's print above, made with true, had 1.
            QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("order")).toInt(), 0);
        }
        // Other cases share the desk S1, so it does not keep the 'PDF' printer and the changed
        // template names.
        w->year(QStringLiteral("UPDATE dbo.Cash SET P1_Name = 'چاپگر', P1_FileName = 'Factor.fr3', P1_Qty = 2, P2_Name = NULL, "
                               "P2_FileName = NULL WHERE Ch_Code = 'S1'"));
    }

    // The picker: the retail invoices of a date range listed with their sums, the last row
    // current; the filter button lists every one; the search ticked over an empty list gives
    // an empty number; the viewer loads the number chosen.
    void picker()
    {
        // June dates, away from the other cases' invoices in May, so the range holds exactly these
        // two.
        const int a = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 7000}}, .cash = 7000,
                                .date = QDate(2024, 6, 1)});
        // 3000 less the line's 500 plus the tax of 100 gives the 2600 paid. The gross price and
        // the sum payable differ on purpose, so the two columns checked below cannot be mixed up.
        const int b = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 3000, 500}}, .cash = 2600, .date = QDate(2024, 6, 2),
                                .tax = 100});
        const QString from = text(QStringLiteral("SELECT dbo.pdate('2024-06-01')"));
        const QString to = text(QStringLiteral("SELECT dbo.pdate('2024-06-02')"));
        ravudu::TFSearchFactor p;
        p.show();
        // The number box and the date range exclude each other: one is on when the other is off,
        // and the check box swaps them.
        QVERIFY(p.Edit1->isEnabled() && !p.PSearch->isEnabled());
        QTest::mouseClick(p.cxCheckBox1, Qt::LeftButton);
        QVERIFY(!p.Edit1->isEnabled() && p.PSearch->isEnabled());
        // The dates as a person types them: Enter in the first moves on, in the second lists.
        p.Az_date->setFocus();
        p.Az_date->SetDate(from);
        QTest::keyClick(p.Az_date, Qt::Key_Return);
        // No widget has the focus while its window is not the active one, which depends on the
        // display, so the focus is required only when the window is active.
        QVERIFY(p.Ta_Date->hasFocus() || !p.isActiveWindow());
        p.Ta_Date->SetDate(to);
        QTest::keyClick(p.Ta_Date, Qt::Key_Return);
        QCOMPARE(p.MSRep.RecordCount(), 2);
        ravuduviewer::look(p, QStringLiteral("retail-picker"));
        QCOMPARE(p.MSRep.FieldByName(u"NuFactor").AsInteger(), nuOf(a));   // the last row: the lower number
        // The column adds the goods before discount and tax: 7000 + 3000 = 10000. The sums payable
        // would have given 9600.
        QCOMPARE(p.View1->SummaryValue(QStringLiteral("SumPrice")).value<Currency>().RoundHalfEven(), 10000);
        p.MSRep.First();
        QCOMPARE(p.MSRep.FieldByName(u"NuFactor").AsInteger(), nuOf(b));
        QCOMPARE(p.MSRep.FieldByName(u"Mande").AsCurrency().RoundHalfEven(), 2600);
        QTest::mouseClick(p.SB_Filter, Qt::LeftButton);
        QCOMPARE(p.Az_date->text(), QStringLiteral("1300/00/00"));
        // With the dates blank the range no longer limits the list, so it must hold as many rows
        // as the table.
        QCOMPARE(p.MSRep.RecordCount(), number(QStringLiteral("SELECT count(*) FROM dbo.H_Ravudu")));
        // An empty list confirmed: an empty number.
        p.Az_date->SetDate(QStringLiteral("1390/01/01"));
        // Two days in 1390, about thirteen years before the invoices issued here, give a range
        // with nothing in it.
        p.Ta_Date->SetDate(QStringLiteral("1390/01/02"));
        QTest::mouseClick(p.dxButton1, Qt::LeftButton);
        QCOMPARE(p.MSRep.RecordCount(), 0);
        // Ctrl+S confirms the dialog even with no current row. The caller therefore gets Accepted
        // together with an empty number and has to reckon with both.
        QTest::keyClick(&p, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(p.result(), int(QDialog::Accepted));
        QVERIFY(p.Edit1->text().isEmpty());

        // From the viewer's advanced search.
        TFRavudu_NE f;
        f.show();
        qxtest::DialogScript script;
        // Works the picker from inside while the viewer waits for it. A QVERIFY that fails here
        // leaves the lambda only; the checks after the click still run.
        script.Do([&](QDialog& d) {
            auto* s = qobject_cast<ravudu::TFSearchFactor*>(&d);
            QVERIFY(s);
            s->cxCheckBox1->setChecked(true);
            // Both ends on the second day leave one invoice in the list, so the row confirmed can
            // be no other than b.
            s->Az_date->SetDate(to);
            s->Ta_Date->SetDate(to);
            s->Compute();
            QTest::mouseClick(s->B_Ok, Qt::LeftButton);
        });
        // Answers for messages shown while the chosen invoice loads, such as the one about an
        // account without a party.
        script.Accept().Accept();
        QTest::mouseClick(f.cxButton1, Qt::LeftButton);
        QCOMPARE(f.Edit1->text(), QString::number(nuOf(b)));
        QVERIFY(f.Showing());
        QCOMPARE(f.R_ID, b);
    }

    // The review from the voucher window's drill-down: the labels, the lines, the discount
    // of the lines and the invoice together; no print without lines; the template by the
    // retail flavour.
    void review()
    {
        // The drill-down finds the screen through its registration, so this has to come before
        // ShowArticleSource().
        RegisterReviewRavuduScreens();
        // 2 × 5000 less the line discount of 3000 gives the line's 7000. Less the invoice discount
        // of 2000 and plus the tax of 500, the total is 5500, and the two discounts together show
        // as 5000.
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 2, 5000, 3000}}, .cash = 5000, .tax = 500,
                                  .unTakhfif = 2000});
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true, Is_Paid = true, NuSanad = 77, "
                               "B_Name = 'مشتري نقدي', R_Note = 'فروش' WHERE R_ID = %1").arg(rId));
        const int nu = nuOf(rId);
        QWidget main;
        QMdiArea area(&main);
        TActionDispatcher actions(&area, &main);
        qxtest::DialogScript script;
        // The labels are copied out while the dialog is open, since it may be gone once
        // ShowArticleSource() returns; the comparison is made afterwards.
        QStringList seen;
        script.Do([&](QDialog& d) {
            auto* v = qobject_cast<TFReviewRavudu*>(&d);
            QVERIFY(v);
            seen << v->L_RNu->text() << v->L_NuSanad->text() << v->L_BName->text() << v->L_Note->text()
                 << v->L_AccCode->text() << v->L_Takhfif->text() << v->L_Total->text();
            QCOMPARE(v->MSD->RecordCount(), 1);
            v->show();
            ravuduviewer::look(*v, QStringLiteral("retail-review"));
            QCOMPARE(v->MSD->FieldByName(u"Sum_Price").AsCurrency().RoundHalfEven(), 7000);
            d.reject();
        });
        ShowArticleSource(actions, {QStringLiteral("NuRavudu"), nu}, Qt::NoModifier, nullptr);
        QCOMPARE(seen, (QStringList{QString::number(nu), QStringLiteral("77"), QStringLiteral("مشتري نقدي"), QStringLiteral("فروش"),
                                    QStringLiteral("10100001"), QStringLiteral("5,000"), QStringLiteral("5,500")}));

        // Without lines the print does nothing; with them it asks, then previews the template.
        TFReviewRavudu v;
        // Built directly and not through the drill-down, so the number is set and the header
        // opened by hand. The lines are left closed on purpose, which is the state in which
        // printing must do nothing.
        v.MSH->ParamByName(u"R_Nu").SetAsInteger(nu);
        v.MSH->Open();
        {
            // A script without answers serves as a witness: a question opened by Print() would be
            // listed in it.
            qxtest::DialogScript none;
            v.Print();
            QVERIFY(none.ShownDialogs().isEmpty());
        }
        v.MSD->Open();
        {
            auto ini = OpenServerIniForWriting();
            // The template follows this entry of the server's settings: "Store" gives the Pos
            // template, and with the entry removed the Ravudu one is used. Each block syncs and
            // lets go of the settings object before the name is asked for, so the read finds the
            // new state.
            ini->setValue(QStringLiteral("Install/RavuduKind"), QStringLiteral("Store"));
            ini->sync();
        }
        QCOMPARE(TFReviewRavudu::TemplateName(), QStringLiteral("P_Fo_Pos_a5.fr3"));
        {
            auto ini = OpenServerIniForWriting();
            ini->remove(QStringLiteral("Install/RavuduKind"));
            ini->sync();
        }
        QCOMPARE(TFReviewRavudu::TemplateName(), QStringLiteral("P_Fo_Ravudu_a5.fr3"));
        QString unexpected;
        const QString pdf = shifttest::PrintToPdf(
            [&] {
                // Lives inside the print action, because the question comes up while Ctrl+P is
                // being handled and needs its Yes there.
                qxtest::DialogScript yes;
                yes.Answer(mrYes);
                QTest::keyClick(&v, Qt::Key_P, Qt::ControlModifier);
            },
            QStringLiteral("retail-review.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        // The total may stand in the PDF's text with or without its digit separator, so either
        // form is accepted.
        QVERIFY2(pdf.contains(u"5,500") || pdf.contains(u"5500"), qPrintable(pdf));
        QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("NuRavudu")).toInt(), nu);
    }
    // The work reports' opening: the number loaded with every invoice in scope; a second
    // opening replaces the open viewer, so one stays.
    void openedByReport()
    {
        RegisterRavuduViewerScreens();
        const int a = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 1, 300}}, .cash = 300});
        const int b = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 1, 400}}, .cash = 400});
        QWidget main;
        QMdiArea area(&main);
        TActionDispatcher actions(&area, &main);
        qxtest::DialogScript script;
        for (int i = 0; i < 4; ++i)
            script.Accept();
        // The caller gives the invoice's number, while the check below reads R_ID, the row's key,
        // so a viewer that opened on another invoice would be noticed.
        OpenRetailInvoice(actions, nuOf(a));
        QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FRavudu_NE"));
        QVERIFY(sw);
        auto* f = qobject_cast<TFRavudu_NE*>(sw->widget());
        QVERIFY(f && f->Showing() && f->RZ_All->isChecked());
        QCOMPARE(f->R_ID, a);
        OpenRetailInvoice(actions, nuOf(b));
        // The replaced viewer may leave the area only when the event loop runs, so the count is
        // waited for.
        QTRY_COMPARE(area.subWindowList().size(), 1);
        // The window is looked up again because the earlier pointer belongs to the viewer that was
        // replaced and may already be deleted.
        f = qobject_cast<TFRavudu_NE*>(actions.FindMdiChild(QStringLiteral("FRavudu_NE"))->widget());
        QCOMPARE(f->R_ID, b);
        // The list is a copy, so windows can be deleted while it is walked. They go while the
        // area, the dispatcher and the script still exist; the loop's w hides the world's pointer
        // here.
        for (QMdiSubWindow* w : area.subWindowList())
            delete w;
    }

    // A deduction given back once: the cancelling transaction names it and the balance comes
    // back; a second time -2, a transaction that is no deduction -1.
    void cardCancel()
    {
        const double before = w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble();
        const qint64 nu = w->yearValue(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 250)"))
                              .toLongLong();
        QVERIFY(nu > 0);
        // Success returns the number of the new cancelling transaction, which is higher than the
        // deduction's. Refusals come back as negative numbers through the same value.
        const qint64 made =
            w->yearValue(QStringLiteral("SELECT dbo._CardCancelTransaction(%1, '5000', 'پس دادن')").arg(nu)).toLongLong();
        QVERIFY(made > nu);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble(), before);
        // Kind, parent and value in one text: cancelling deduction 12 would read "R12/250".
        QCOMPARE(text(QStringLiteral("SELECT TA_ActionKind || TA_ParentNU || '/' || TA_Value::numeric(19,0) FROM dbo.GCard_TAction "
                                     "WHERE TA_NU = %1").arg(made)),
                 QStringLiteral("R%1/250").arg(nu));
        QCOMPARE(number(QStringLiteral("SELECT dbo._CardCancelTransaction(%1, '5000', NULL)").arg(nu)), -2);
        // The transaction offered here is the cancelling one itself, which exists but is of kind
        // 'R', so a give-back cannot in turn be given back.
        QCOMPARE(number(QStringLiteral("SELECT dbo._CardCancelTransaction(%1, '5000', NULL)").arg(made)), -1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
    }

    // Closing while correcting: the temporary invoice and receipt go, and a card deduction
    // taken in the correction is given back, said once.
    void closeWhileCorrecting()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R3"), 1, 800}}, .cash = 800});
        const double before = w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble();
        // On the heap because deleting it is the step under test; the moment of closing has to be
        // chosen after the correction's state is in place.
        auto* f = new TFRavudu_NE;
        f->show();
        type(*f, QString::number(nuOf(rId)));
        QVERIFY(f->Showing());
        // Puts the window into a correction by hand. The temporary invoice is made first, since
        // the temporary receipt is created for its number, and the window's two fields are what
        // its closing goes by.
        f->TmpNumber = number(QStringLiteral("SELECT dbo.Create_View_Ravudu(%1, 'S1', 'C1', 0)").arg(nuOf(rId)));
        f->TmpFactorVajhID = number(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_VajhPOS(%1, 'S1', 'C1')").arg(f->TmpNumber));
        // Copies for the queries at the end, when the window that held the numbers is gone.
        const int tmp = f->TmpNumber, vajh = f->TmpFactorVajhID;
        QVERIFY(tmp > 0 && vajh > 0);
        const qint64 taken =
            w->yearValue(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 400)")).toLongLong();
        // Enters the 400 on the temporary receipt as a card payment and puts the deduction's
        // transaction number into Ch_UserCode. That ties the receipt to the deduction, so closing
        // can tell which one to give back.
        w->year(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '4', V_No => 'CARD-1', V_Price => 400, "
                               "Ch_UserCode => '%2', Se_Acc => '10100001', Dt_Acc => '10100001')")
                    .arg(vajh)
                    .arg(taken));
        qxtest::DialogScript script;
        script.Accept();
        // The clean-up and its message run inside the destructor, so the script above must already
        // be waiting.
        delete f;
        QCOMPARE(script.Texts(), QStringList{kMsgRavuduCardGivenBack});
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(vajh)), 0);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble(), before);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
    }

    // The variant views of a line read its dispatch note's rows (the line's RowID is the
    // note's row): Shift+F8 the serials, Shift+F7 the batches, Shift+F6 the models. Last,
    // as its ledger rows are written straight.
    void variantViews()
    {
        // The item carries all three flags, for models, expiry batches and serials, so that one
        // line can serve all three views.
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) "
            "VALUES ('RS', 'گوشي', false, 'I', true, true, true);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'RS');"
            "INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (71, 'مشکي', 'm', false) ON CONFLICT DO NOTHING"));
        // The note's number is taken first because the invoice header and the ledger rows below
        // must carry the same one.
        const int note = number(QStringLiteral("SELECT dbo._NextGhabzNumber()"));
        const int rId = number(QStringLiteral(
            "INSERT INTO dbo.H_Ravudu (R_Nu, R_FDate, R_Date, Cash_Code, Cashier_Code, PSh_ID, Debit_AccCode, SumPrice, Nu_Havaleh) "
            "VALUES ((SELECT max(R_Nu) + 1 FROM dbo.H_Ravudu), '1403/02/21', '2024-05-10 11:00', 'S1', 'C1', %1, '10100001', "
            "20000, %2) RETURNING R_ID").arg(shift).arg(note));
        // The line's RowID is passed on to the note's row below, and this shared value is how the
        // views get from a line of the invoice to its serials, batches and models.
        const qint64 row = w->yearValue(QStringLiteral("INSERT INTO dbo.D_Ravudu (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Ravudu, Sum_Price) "
                                                       "VALUES (900001, %1, '101', 'RS', 2, 10000, 20000) RETURNING RowID").arg(rId))
                               .toLongLong();
        using namespace variantfixture;
        const IssuedLine l = IssueLine(*w, 1, note, QStringLiteral("101"), QStringLiteral("RS"), QStringLiteral("2"), row);
        // Two serials for a quantity of 2, as each serial is a row of its own, while the batch and
        // the model below take the quantity in a single row.
        IssueSerial(*w, l, -1, QStringLiteral("101"), QStringLiteral("RS"), QStringLiteral("SN-1"));
        IssueSerial(*w, l, -1, QStringLiteral("101"), QStringLiteral("RS"), QStringLiteral("SN-2"));
        IssueBatch(*w, l, -1, QStringLiteral("101"), QStringLiteral("RS"), QStringLiteral("B-7"), QStringLiteral("2"));
        IssueModel(*w, l, -1, QStringLiteral("101"), QStringLiteral("RS"), 71, QStringLiteral("2"));
        TFRavudu_NE f;
        f.show();
        type(f, QString::number(nuOf(rId)));
        QVERIFY(f.Showing());
        // The viewer must have found the dispatch note from the invoice's Nu_Havaleh. With another
        // note's id the three views would look in the wrong place.
        QCOMPARE(f.Id_Ghabz, l.id);
        // Opens one variant view with Shift and the given key, reads one column from top to bottom
        // and closes the view. The key press returns only after the rejection, so the list is
        // complete when it is handed back.
        auto shown = [&](int key, QStringView field) {
            QStringList values;
            qxtest::DialogScript script;
            script.Do([&](QDialog& d) {
                auto* v = qobject_cast<TFSeletedKala_Detail*>(&d);
                QVERIFY(v);
                // The field asked for decides which of the view's three data sets is read; a name
                // other than SerialNu and BatchNo goes to the models.
                db::DataSet& q = field == u"SerialNu" ? v->MsSerial : field == u"BatchNo" ? v->MsExp : v->MsModel;
                for (q.First(); !q.Eof(); q.Next())
                    values << q.FieldByName(field).AsString();
                d.reject();
            });
            QTest::keyClick(&f, Qt::Key(key), Qt::ShiftModifier);
            return values;
        };
        QCOMPARE(shown(Qt::Key_F8, u"SerialNu"), (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
        QCOMPARE(shown(Qt::Key_F7, u"BatchNo"), QStringList{QStringLiteral("B-7")});
        QCOMPARE(shown(Qt::Key_F6, u"M_Name"), QStringList{QStringLiteral("مشکي")});
    }
};

QX_TEST_CLASS(TstRavuduViewer)
#include "tst_ravudu_viewer.moc"
