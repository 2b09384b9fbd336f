// The correction of an issued retail invoice in its viewer, by its keys and buttons against
// the real server, on invoices of qxtest::RetailWorld: the start's refusals and its success,
// the goods entry's grammar (quick quantities, the limit, a scale barcode, the repeat
// policy through a stand-in line dialog, a sale-plan goods), the invoice rule's discount
// and the percentage rows, the issue (a refusal, a shortage with its question, a second
// session settling meanwhile, the success in cash with its activity and print), the save
// with the payment form (both saves on the user's own login), and closing while correcting.

#include "branch/UDM_Branch.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UR_SelectKalaCall.h"
#include "ravudu/UR_VajhFactor.h"
#include "ravudu/URavuduGoodsEntry.h"
#include "ravudu/URavudu_NE.h"
#include "goods/search/USearchKala.h"
#include "ravudu/tests/ShiftPrint.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace corrscreen {

// The expected text of an amount label is built with the grid's own formatter and a ريال pattern,
// so a test states a plain rial amount, such as 5500, and still compares with the exact text the
// window shows.
QString money(qint64 v) { return grid::FormatNumber(QStringLiteral("###,###,###,###,###.ريال"), QString::number(v)); }

}  // namespace corrscreen

// The tests share one company, one shift and a few goods, built once, and each test issues its own
// invoice. The path is the same in most of them: Issue makes the invoice, open() loads it into the
// viewer, start() copies it to TmpHFactor and TmpDFactor under TmpNumber, enter() changes the
// copy, and F5 or Save writes the copy over the invoice. A test that alters shared rows puts them
// back at its end, because the tests after it read the same rows.
class TstRavuduCorrectionScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on *w and declared after it. Members are destroyed in reverse order, so this one goes
    // before the company it refers to, even without cleanupTestCase.
    std::unique_ptr<qxtest::RetailWorld> r;
    std::unique_ptr<TFDM_Branch> branch;
    // This and the next two hold global values replaced for the whole run. They are pointers so
    // that cleanupTestCase can choose the moment each value goes back.
    std::unique_ptr<qxtest::Kept<TFDM_Branch*>> keptBranch;
    std::unique_ptr<qxtest::Kept<bool>> keptMode;
    std::unique_ptr<qxtest::Kept<QString>> keptVis;
    int shift = 0;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // The viewer is searched by the invoice number R_Nu, while RetailWorld::Issue hands back the
    // key R_ID. The tests keep the key for their SQL and need the number for typing and for the
    // messages.
    int nuOf(int rId) { return number(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)); }

    // The viewer on the invoice, shown (it closes itself after an issue).
    QPointer<TFRavudu_NE> open(int rId)
    {
        // The window is on the heap and deletes itself when closed, so callers get a QPointer,
        // which turns null at that moment instead of dangling.
        auto* f = new TFRavudu_NE;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        // Keyboard focus needs an active window; without this the setFocus calls on the edits may
        // have no effect where no window manager activates the window.
        QApplication::setActiveWindow(f);
        // Two accepts stand ready for messages shown while the invoice loads. Their texts are not
        // looked at here, so a test that cares about loading has to check the window's state
        // itself.
        qxtest::DialogScript script;
        script.Accept().Accept();
        f->Edit1->setFocus();
        // The number is typed and confirmed with Enter, so the invoice is loaded through the
        // edit's own key handling and not by a direct call.
        QTest::keyClicks(f->Edit1, QString::number(nuOf(rId)));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        return f;
    }
    // Ins, as the cashier presses it; the texts shown.
    static QStringList start(TFRavudu_NE& f)
    {
        // Two accepts are queued although one message is expected: a surplus second message is
        // then answered and appears in the returned list, where the caller's exact comparison
        // fails on it.
        qxtest::DialogScript script;
        script.Accept().Accept();
        QTest::keyClick(f.Edit1, Qt::Key_Insert);
        return script.Texts();
    }
    // Typed into the goods search box and Enter; the texts shown (each accepted).
    static QStringList enter(TFRavudu_NE& f, const QString& typed)
    {
        qxtest::DialogScript script;
        script.Accept().Accept();
        f.Ed_SearchKala->setFocus();
        // The text as a scanner or the box holds it (a letter typed opens the goods search).
        f.Ed_SearchKala->setText(typed);
        // Enter alone goes through the key handling here. Callers compare the returned list
        // exactly, so an empty list means that the entry was taken without any message.
        QTest::keyClick(f.Ed_SearchKala, Qt::Key_Return);
        return script.Texts();
    }
    QString lines(int tmp)
    {
        // One string for the whole copy, in the order the lines were added:
        // R1:1.00@1000,RQ:2.00@2000 is one R1 at 1000 followed by two RQ at 2000. The casts fix
        // the number of decimals, so the text does not depend on how a value was stored.
        return text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(19,2) || '@' || Price::numeric(19,0), ',' "
                                   "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp));
    }
    void closeWindow(QPointer<TFRavudu_NE>& f)
    {
        // The window may have closed and deleted itself already; the pointer is null then and
        // nothing is left to do.
        if (!f)
            return;
        qxtest::DialogScript script;
        script.Accept();
        // The window is destroyed directly, also in the middle of a correction.
        // startAndQuickCommands relies on this to see that the temporary copy goes with the
        // window. The accept above answers a message that may come up meanwhile.
        delete f.data();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ravuducorrscreen"));
        // The same user code is used later by SignedIn in the two tests that issue on the user's
        // own login, and by the activity check in issueInCash.
        w->LoggedIn(QStringLiteral("5000"), {"F_RavuduAccess"});
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        r->Postings();
        branch = std::make_unique<TFDM_Branch>();
        // The old pointer has to be taken before the assignment on the next line, otherwise the
        // value put back later would be the test's own module.
        keptBranch = std::make_unique<qxtest::Kept<TFDM_Branch*>>(FDM_Branch);
        FDM_Branch = branch.get();
        keptMode = std::make_unique<qxtest::Kept<bool>>(&TInstallation::BranchMode);
        SetInstallationValue(&TInstallation::BranchMode, false);
        // The shift shared by the tests that leave the station open. Its date, 10 May 2024,
        // matters at the end of the issue tests: the payment rows must carry this date and not
        // today's.
        shift = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 10));
        // The store's default cash box, and goods of the entry's own: RQ weighed (the line
        // dialog), RP in a sale plan, both outside-source goods (no stock control), with a
        // retail price; the world's goods a retail price too.
        w->year(QStringLiteral(
            "UPDATE dbo.Options_Store SET D_Sandogh = '10100001';"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G1', 'مشتري', 0);"
            "INSERT INTO dbo.Guys_Acc (G_Code, P_Code, Acc_Code) VALUES ('G1', '1010', '10100001');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Point_Flag, K_PrRe) VALUES "
            "('RQ', 'پنير لبنی', false, 'E', true, 2000), ('RP', 'روغن مایع', false, 'E', false, 3000);"
            "UPDATE dbo.KalaId SET K_PrRe = 1000 WHERE K_Code IN ('R1', 'R2', 'R3');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'RQ'), ('101', 'RP');"
            "INSERT INTO dbo.SaleCondition_H (SCH_Name, SCH_AzDate) VALUES ('طرح روغن', current_date - 1);"
            "INSERT INTO dbo.SaleCondition_D (HID, K_Code, Cs_Qty) SELECT max(SCH_ID), 'RP', 1 FROM dbo.SaleCondition_H;"
            "UPDATE dbo.KalaId SET K_CodeFani = '77777' WHERE K_Code = 'R3'"));
        FDM1->BuildGoodsLookupSql();
        FDM0->ThisYearIsActive = true;   // the fiscal year open for changes
        // The user sees one warehouse, and every goods item.
        FDM1->TAnbarID.Close();
        // The parameter is set while the query is closed and takes effect when it opens again. The
        // warehouse list then has the single row 101, which startAndQuickCommands expects to be
        // chosen by itself.
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("101"));
        FDM1->TAnbarID.Open();
        keptVis = std::make_unique<qxtest::Kept<QString>>(&TSession::VisKala);
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
    }
    void cleanupTestCase()
    {
        // The order matters: the globals get their old values first, so FDM_Branch no longer
        // points at the module when it is destroyed, and the retail world goes before the company
        // it was built on.
        keptVis.reset();
        keptMode.reset();
        keptBranch.reset();
        branch.reset();
        r.reset();
        w.reset();
    }

    // The start's refusals, each with its text and nothing made: the right, the year, a
    // settled invoice, its voucher issued, the station's closing issued.
    void startRefused_data()
    {
        // A change is either SQL with %1 for the invoice key or one of the words CLOSE, YEAR and
        // RIGHT, which startRefused turns into a step of its own. A new row with plain SQL needs
        // no code there.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("paid") << "UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = %1" << kMsgRavuduPaid;
        QTest::newRow("voucher") << "UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %1"
                                 << "سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد";
        QTest::newRow("closed") << "CLOSE" << kMsgShiftClosingIssued;
        QTest::newRow("year") << "YEAR" << kMsgYearClosed;
        QTest::newRow("right") << "RIGHT" << kMsgRavuduNoCorrectRight;
    }
    void startRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        // Each row gets its own shift, two days after the shared one, because the "closed" row
        // issues the station's closing. Doing that on the shared shift would make the later tests'
        // corrections refused as well.
        const int own = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 12));
        const int rId = r->Issue({.shift = own, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000, .date = QDate(2024, 5, 12)});
        // Counted before the window opens, so the comparison at the end shows that a refused start
        // has left no temporary header behind.
        const int temps = number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor"));
        QPointer<TFRavudu_NE> f = open(rId);
        // The invoice is loaded and its correction button is on before the obstacle is made. The
        // refusal therefore has to come from the check made when Ins is pressed, not from a button
        // already switched off.
        QVERIFY(f->Edit->isEnabled());
        // Filled for the "year" row alone. Being a local, it puts the flag back also when a failed
        // comparison leaves the function early, so the other tests keep an open year.
        std::optional<qxtest::Kept<bool>> year;
        if (change == u"CLOSE")
            QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(own)).toInt(), 123);
        else if (change == u"YEAR") {
            year.emplace(FDM0->ThisYearIsActive);
            FDM0->ThisYearIsActive = false;
        } else if (change == u"RIGHT")
            f->Context.Capability.fill(false);
        else
            w->year(change.arg(rId));
        QCOMPARE(start(*f), QStringList{shown});
        QVERIFY(!f->Correcting());
        QVERIFY(!f->Edit1->isReadOnly());
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")), temps);
        closeWindow(f);
    }

    // A success: the message, the copy's lines and footer, the warehouse, the strip; the
    // grammar of the search box on a line of 5, then the limit.
    void startAndQuickCommands()
    {
        // Five at 1000 and one at 500 make 5500, paid in full in cash. The different quantities
        // let the checks below tell a count of lines from a count of units.
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 5, 1000}, {QStringLiteral("R2"), 1, 500}},
                                  .cash = 5500});
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        QVERIFY(f->Correcting());
        QVERIFY(f->TmpFactorVajhID > 0);
        QCOMPARE(f->Label12->text(), QString::number(f->TmpNumber));
        QVERIFY(f->Edit1->isReadOnly());
        // Nothing differs from the invoice yet, so saving and printing are off; the quantity
        // changes below turn them on. The button that starts a correction is off because one is
        // running.
        QVERIFY(!f->Edit->isEnabled() && !f->Save->isEnabled() && !f->Sodor_Chap->isEnabled());
        QCOMPARE(f->Sodor_Chap->text(), QStringLiteral("ذخيره و چاپ   F5"));
        QCOMPARE(f->TvKala->DataSet()->RecordCount(), 2);
        QCOMPARE(f->cxTotPrice->text(), corrscreen::money(5500));
        // This label counts lines: there are two, although the units add up to six.
        QCOMPARE(f->Label16->text(), QStringLiteral("2"));
        QVERIFY(f->cxLookupAnbar->isEnabled());
        // The user's one warehouse is chosen.
        QCOMPARE(f->cxLookupAnbar->count(), 1);
        QCOMPARE(f->SelectedAnbarCode, QStringLiteral("101"));
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
        qxtest::SaveScreenshot(*f, QStringLiteral("retail-correction"));
        // The offscreen platform has no screen worth grabbing, so this part runs under X11 alone.
        // The wait gives the window manager time to resize, raise and paint the window before the
        // picture is taken.
        if (QGuiApplication::platformName() == u"xcb") {
            // Under a real display, the whole screen as the cashier sees it.
            f->resize(1000, 650);
            f->raise();
            f->activateWindow();
            QTest::qWait(400);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-retail-correction.png")));
        }

        const int tmp = f->TmpNumber;
        // The quantity is read from the table and not from the grid, so a case passes when the
        // entry has really stored its result.
        auto qtyOf = [&] {
            return text(QStringLiteral("SELECT K_Qty1::numeric(19,2) FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'R1'").arg(tmp));
        };
        struct Case {
            const char* typed;
            const char* qty;
            QString shown;
        };
        // Each case starts from 5. "+3" sets the quantity to 3, "-2" takes two off (3), "/2" adds
        // two (7). "-5" would leave 0 and is refused, so 5 stays. Fractions become whole: 2.6
        // gives 3 but 2.5 gives 2, so a half is not simply rounded up. The limit itself, 90000, is
        // taken and 90001 is refused.
        const Case cases[] = {{"+3", "3.00", {}},
                              {"-2", "3.00", {}},
                              {"/2", "7.00", {}},
                              {"-5", "5.00", kMsgRGEBadResult},
                              {"+2.6", "3.00", {}},
                              {"+2.5", "2.00", {}},
                              {"+abc", "5.00", kMsgRGENotANumber},
                              {"+90001", "5.00", kMsgRGEBadNumber},
                              {"+90000", "90000.00", {}}};
        for (const Case& c : cases) {
            // The quantity is reset behind the window's back, so the lines must be shown again,
            // and that in turn may move the current row. Quick quantities act on the current line,
            // hence the Locate before typing.
            w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1 AND K_Code = 'R1'").arg(tmp));
            f->ShowTempLines();
            f->MsKala.Locate(u"K_Code", QStringLiteral("R1"));
            const QStringList shown = enter(*f, QString::fromLatin1(c.typed));
            QCOMPARE(shown, c.shown.isEmpty() ? QStringList{} : QStringList{c.shown});
            QCOMPARE(qtyOf(), QString::fromLatin1(c.qty));
            // The box is emptied after a refusal too, so the next scan is not appended to a
            // rejected text.
            QVERIFY(f->Ed_SearchKala->text().isEmpty());
        }
        // The payable changed: Save and Print are on.
        QVERIFY(f->Save->isEnabled());
        QVERIFY(f->Sodor_Chap->isEnabled());
        // A code, one unit more; an unknown code beeps and says so.
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1 AND K_Code = 'R1'").arg(tmp));
        // The code of goods already in the copy raises that line by one, 5 + 1 = 6, and adds no
        // second line. The row was reset without showing the lines again, so the result also tells
        // that the unit goes onto the stored quantity.
        QCOMPARE(enter(*f, QStringLiteral("R1")), QStringList{});
        QCOMPARE(qtyOf(), QStringLiteral("6.00"));
        QCOMPARE(enter(*f, QStringLiteral("NOSUCH")), QStringList{kMsgRGENotFound});
        // A sale-plan goods is refused while correcting.
        QCOMPARE(enter(*f, QStringLiteral("RP")), QStringList{kMsgRGESalePlan});
        // The message alone would not prove the refusal; the count shows that no line was written
        // before it.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'RP'").arg(tmp)), 0);
        // F3 deletes the current line after the question.
        f->MsKala.Locate(u"K_Code", QStringLiteral("R2"));
        {
            // The script lives in its own block so that its answers end with this key press and do
            // not meet the scripts made inside the helpers later.
            qxtest::DialogScript script;
            script.Answer(mrYes);
            QTest::keyClick(f->TvKala, Qt::Key_F3);
            QCOMPARE(script.Texts(), QStringList{kMsgRGEAskDelete});
        }
        QCOMPARE(lines(tmp), QStringLiteral("R1:6.00@1000"));
        // Typing: an ignored character; a letter opens the goods search with it.
        f->Ed_SearchKala->clear();
        // The two keys are judged together: the box holds just "9", so the exclamation mark was
        // dropped and the digit kept.
        QTest::keyClick(f->Ed_SearchKala, '!');
        QTest::keyClick(f->Ed_SearchKala, '9');
        QCOMPARE(f->Ed_SearchKala->text(), QStringLiteral("9"));
        {
            QString prefilled, cls;
            qxtest::DialogScript script;
            // The goods search is modal, so this runs while the key click below is still waiting.
            // It must read the box before rejecting, and the reject is what lets the click return.
            script.Do([&](QDialog& d) {
                cls = QString::fromLatin1(d.metaObject()->className());
                // Which box receives the letter depends on the kind of search set in the company
                // options: kind 3 has its filter box, the others use Edit1. The prefilled letter
                // is checked for kinds 1 and 3 only.
                if (auto* s = qobject_cast<TFSearchKala*>(&d))
                    prefilled = CompanyOptions().KindOfSearchKala == 3 ? s->Ed_Filter->text() : s->Edit1->text();
                d.reject();
            });
            QTest::keyClick(f->Ed_SearchKala, 'a');
            QCOMPARE(cls, QStringLiteral("TFSearchKala"));
            if (CompanyOptions().KindOfSearchKala == 1 || CompanyOptions().KindOfSearchKala == 3)
                QCOMPARE(prefilled, QStringLiteral("a"));
        }
        // Leaving the goods search without a choice must not change the copy.
        QCOMPARE(lines(tmp), QStringLiteral("R1:6.00@1000"));
        closeWindow(f);
        // Closing the window in the middle of a correction removes the temporary header; otherwise
        // abandoned copies would pile up in the table.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 0);
    }

    // A scale barcode of the layout: the weight and the printed price in tomans; another
    // length is an ordinary code.
    void scaleBarcode()
    {
        // The barcode layout belongs to the shared company options, so each option changed below
        // is held here first and goes back at the end of the test, also after a failure.
        qxtest::Kept<bool> active(&TCompanyOptions::BAB_IsActive), rial(&TCompanyOptions::BAB_KPriceIsRial);
        qxtest::Kept<QString> prefix(&TCompanyOptions::BAB_ScalePerfix);
        qxtest::Kept<qint16> len(&TCompanyOptions::BAB_BarLen), ksp(&TCompanyOptions::BAB_KCodeSP), klen(&TCompanyOptions::BAB_KCodeLen), wlen(&TCompanyOptions::BAB_WeightLen), isp(&TCompanyOptions::BAB_IntSP),
            ilen(&TCompanyOptions::BAB_IntLen), dsp(&TCompanyOptions::BAB_DecSP), dlen(&TCompanyOptions::BAB_DecLen), psp(&TCompanyOptions::BAB_KPriceSP), plen(&TCompanyOptions::BAB_KPriceLen),
            disc(&TCompanyOptions::BAB_DiscountPriceLen), tax(&TCompanyOptions::BAB_TaxPriceLen);
        SetCompanyOption(&TCompanyOptions::BAB_IsActive, true);
        // The price printed in the barcode is in tomans, so it has to be multiplied by ten to
        // become rials.
        SetCompanyOption(&TCompanyOptions::BAB_KPriceIsRial, false);
        SetCompanyOption(&TCompanyOptions::BAB_ScalePerfix, QStringLiteral("21"));
        SetCompanyOption(&TCompanyOptions::BAB_BarLen, 16);
        // Start positions count from 1: the goods code takes digits 3 to 7, the whole part of the
        // weight 8 and 9, its decimals 10 to 12 and the price 13 to 16, which together with the
        // two-digit prefix fills the 16 digits.
        SetCompanyOption(&TCompanyOptions::BAB_KCodeSP, 3);
        SetCompanyOption(&TCompanyOptions::BAB_KCodeLen, 5);
        SetCompanyOption(&TCompanyOptions::BAB_WeightLen, 5);
        SetCompanyOption(&TCompanyOptions::BAB_IntSP, 8);
        SetCompanyOption(&TCompanyOptions::BAB_IntLen, 2);
        SetCompanyOption(&TCompanyOptions::BAB_DecSP, 10);
        SetCompanyOption(&TCompanyOptions::BAB_DecLen, 3);
        SetCompanyOption(&TCompanyOptions::BAB_KPriceSP, 13);
        SetCompanyOption(&TCompanyOptions::BAB_KPriceLen, 4);
        SetCompanyOption(&TCompanyOptions::BAB_DiscountPriceLen, 0);
        SetCompanyOption(&TCompanyOptions::BAB_TaxPriceLen, 0);
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        // Setting the key from code is followed by the signal by hand, so that whatever the window
        // does on a warehouse picked by the user runs here too.
        emit f->cxLookupAnbar->Chosen();
        const int tmp = f->TmpNumber;
        // Read by the layout: 21, 77777, 01, 500, 1250. The code is the K_CodeFani given to R3,
        // the weight is 1.500, and 1250 tomans are 12500 rials. The line takes that price as it
        // stands, not R3's retail price of 1000 and not divided by the weight.
        QCOMPARE(enter(*f, QStringLiteral("2177777015001250")), QStringList{});
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,R3:1.50@12500"));
        // One digit short of the set length, so the text is not cut up but looked for as a whole,
        // and no goods has that code.
        QCOMPARE(enter(*f, QStringLiteral("217777701500125")), QStringList{kMsgRGENotFound});
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,R3:1.50@12500"));
        closeWindow(f);
    }

    // The repeat policy 'Q' through the line dialog (a stand-in): a new line, No edits it
    // pre-filled, Yes adds a second.
    void repeatAsk()
    {
        qxtest::Kept<TRSelectKalaFn> peer(RSelectKalaPeer());
        QList<TRSelectKalaLine> seen;
        double next = 2;
        RSelectKalaPeer() = [&](QWidget*, TRSelectKalaLine& l) {
            seen << l;
            l.Quantity = next;
            l.SKala_Packing = 1;
            return TRSelectKalaResult::Ok;
        };
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->Goods->repeatPolicy = QStringLiteral("Q");
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        emit f->cxLookupAnbar->Chosen();
        const int tmp = f->TmpNumber;
        QCOMPARE(enter(*f, QStringLiteral("RQ")), QStringList{});
        QCOMPARE(seen.size(), 1);
        // Record 0 marks a line still to be added; an edit hands over the RowID of the existing
        // line instead. The price offered is RQ's retail price.
        QCOMPARE(seen.last().RecordId, 0);
        QCOMPARE(seen.last().UnitPrice, Currency::FromRials(2000));
        QCOMPARE(seen.last().TmpFactorId, tmp);
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,RQ:2.00@2000"));
        const int row = number(QStringLiteral("SELECT RowID FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'RQ'").arg(tmp));
        next = 4;
        {
            qxtest::DialogScript script;
            // Not done through enter(), which accepts each message: the question has to be
            // answered No here and Yes in the next step.
            script.Answer(mrNo);
            f->Ed_SearchKala->setText(QStringLiteral("RQ"));
            QTest::keyClick(f->Ed_SearchKala, Qt::Key_Return);
            QCOMPARE(script.Texts(), QStringList{kMsgLineEntryRepeatAsk});
        }
        QCOMPARE(seen.last().RecordId, row);
        // The dialog opens with the 2 already stored, and its answer of 4 replaces it. Adding
        // would have given 6.
        QCOMPARE(seen.last().Quantity, 2.0);
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,RQ:4.00@2000"));
        QVERIFY(f->Save->isEnabled());
        next = 1;
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            f->Ed_SearchKala->setText(QStringLiteral("RQ"));
            QTest::keyClick(f->Ed_SearchKala, Qt::Key_Return);
        }
        // After Yes the line is new again, with record 0, and the copy ends with two RQ lines of 4
        // and 1 that are not merged.
        QCOMPARE(seen.last().RecordId, 0);
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,RQ:4.00@2000,RQ:1.00@2000"));
        closeWindow(f);
    }

    // A party with a price group: a goods line takes the party's price and its tax on that
    // price (not on the station's). A basket key: its goods added, the one without stock
    // skipped with the text.
    void partyPriceAndBasket()
    {
        // The group doubles the retail price, so RT costs G1 2000 instead of 1000. RT has no stock
        // control, while RZ has it and gets an inventory row without a quantity: that is the
        // basket item to be skipped. All this must exist before the window opens, since the group
        // is checked right after opening.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_Formula, GG_IsPriceGroup) VALUES ('دو برابر', '{PRE}*2', true);"
            "UPDATE dbo.Guys SET G_Group = (SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = 'دو برابر') WHERE Guy_Code = 'G1';"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_PrRe, HasTax, TaxRate) VALUES "
            "('RT', 'چاي', false, 'E', 1000, true, 10), ('RZ', 'قند', true, 'I', 500, false, 0);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'RT'), ('101', 'RZ');"
            "INSERT INTO dbo.Pos_Key_Redifinition (P_BasketName, Pos_KeyTitle) VALUES ('سبد صبحانه', 'b');"
            "INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty) SELECT Row_Id, 'RT', 2 FROM dbo.Pos_Key_Redifinition "
            "WHERE P_BasketName = 'سبد صبحانه';"
            "INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty) SELECT Row_Id, 'RZ', 1 FROM dbo.Pos_Key_Redifinition "
            "WHERE P_BasketName = 'سبد صبحانه'"));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        QPointer<TFRavudu_NE> f = open(rId);
        QVERIFY(f->GroupID != 0);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->Context.CalcTaxIsEnable = true;
        const int tmp = f->TmpNumber;
        QCOMPARE(enter(*f, QStringLiteral("RT")), QStringList{});
        // Ten percent of the party's 2000 is 200. A tax of 100 would mean that it was worked out
        // on the station's price.
        QCOMPARE(text(QStringLiteral("SELECT Price::numeric(19,0) || '/' || K_Tax::numeric(19,0) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1 AND K_Code = 'RT'").arg(tmp)),
                 QStringLiteral("2000/200"));
        {
            qxtest::DialogScript script;
            script.Accept();
            // The basket was stored under the key title b and is called with Ctrl+Shift+B.
            QTest::keyClick(f->TvKala, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgRGEBasketSkipped});
        }
        // The basket's two RT join the one already there and RZ leaves no line. The tax follows
        // the new quantity: 3 × 2000 × 10 % = 600.
        QCOMPARE(lines(tmp), QStringLiteral("R1:1.00@1000,RT:3.00@2000"));
        QCOMPARE(text(QStringLiteral("SELECT K_Tax::numeric(19,0) FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'RT'").arg(tmp)),
                 QStringLiteral("600"));
        closeWindow(f);
        // G1 is the shared party; left in the group, it would get doubled prices in the tests that
        // follow.
        w->year(QStringLiteral("UPDATE dbo.Guys SET G_Group = NULL WHERE Guy_Code = 'G1'"));
    }

    // An invoice rule of 10 % over 200,000 of goods and 18,000 of tax: 21,800 off; a
    // percentage deduction follows the payable before it.
    void invoiceRule()
    {
        // The rule covers yesterday to tomorrow and the whole day, so the result does not depend
        // on the hour at which the test runs or on midnight passing.
        w->year(QStringLiteral("INSERT INTO dbo.RavuduDiscount_H (Dis_Note, Dis_FromDate, Dis_ToDate, Dis_FromTime, Dis_ToTime, "
                               "Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty) VALUES ('ده درصد', current_date - 1, current_date + 1, "
                               "'00:00:00', '23:59:59', 'A', 1, 10)"));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 2, 100000}}, .cash = 218000, .tax = 18000});
        // The goods' tax rate is made to agree with the invoice, 200,000 × 9 % = 18,000, so that
        // working the tax out again during the correction gives the amount already charged.
        w->year(QStringLiteral("UPDATE dbo.D_Ravudu SET Tax = 18000 WHERE Id_R = %1;"
                               "UPDATE dbo.KalaId SET HasTax = true, TaxRate = 9, DutyRate = 0 WHERE K_Code = 'R1'").arg(rId));
        QPointer<TFRavudu_NE> f = open(rId);
        // The window has read the rule by now and keeps it in Rule, as the next line checks.
        // Deleting the row this early means that a later failure here cannot leave the discount to
        // other tests.
        w->year(QStringLiteral("DELETE FROM dbo.RavuduDiscount_H WHERE Dis_Note = 'ده درصد'"));
        QVERIFY(f->Rule.IsInvoiceRule());
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->Context.CalcTaxIsEnable = true;
        const int tmp = f->TmpNumber;
        const int ou = number(QStringLiteral("SELECT OU_Id FROM dbo.OU WHERE NOT OU_Kind ORDER BY OU_Id LIMIT 1"));
        QVERIFY(ou > 0);
        // The deduction is stored with a deliberately wrong amount of 1 and a definition of 5
        // percent, so the 9,810 expected below can only come from a new calculation.
        w->year(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_DefKind, OU_DefValue) VALUES (%1, %2, 1, 'D', 5)")
                    .arg(tmp)
                    .arg(ou));
        f->MsKala.Locate(u"K_Code", QStringLiteral("R1"));
        // The quantity is 2 already. Setting it again changes no goods amount but makes the
        // totals, the rule's discount and the percentage row be worked out.
        QCOMPARE(enter(*f, QStringLiteral("+2")), QStringList{});
        QCOMPARE(text(QStringLiteral("SELECT Sum_Tax::numeric(19,0) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("18000"));
        // Ten percent of goods and tax together: (200,000 + 18,000) × 10 % = 21,800. On the goods
        // alone it would be 20,000.
        QCOMPARE(text(QStringLiteral("SELECT Un_Takhfif::numeric(19,0) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("21800"));
        QCOMPARE(f->CxTakhfif->text(), corrscreen::money(21800));
        // (218,000 − 21,800) × 5 % = 9,810.
        QCOMPARE(text(QStringLiteral("SELECT OU_Price::numeric(19,0) FROM dbo.TmpFOU WHERE H_Id = %1").arg(tmp)),
                 QStringLiteral("9810"));
        // The label shows what is left after both: 218,000 − 21,800 − 9,810 = 186,390.
        QCOMPARE(f->cxTotPrice->text(), corrscreen::money(218000 - 21800 - 9810));
        closeWindow(f);
        w->year(QStringLiteral("UPDATE dbo.KalaId SET HasTax = false, TaxRate = 0 WHERE K_Code = 'R1'"));
    }

    // The issue: a shortage with its question and list (the copy kept), a second session
    // settling meanwhile (-2), then the success in cash: one cash line of the payable on
    // the default cash box dated the invoice date, the lines and the dispatch note
    // replaced, "شماره سند  = 0", the activity, the print, the window closed.
    void issueInCash()
    {
        // The window's connection is the user's own login: the server checks his rights.
        w->SignedIn(QStringLiteral("5000"));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 3, 1000}}, .cash = 3000, .date = QDate(2024, 5, 10)});
        const int nu = nuOf(rId);
        // Read after the invoice has been issued, so its three units are already out of stock.
        // Correcting three to five must then lower the figure by two, not by five.
        const QString stockBefore = text(QStringLiteral("SELECT Mojodi::numeric(19,0) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'R1'"));
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        emit f->cxLookupAnbar->Chosen();
        const int tmp = f->TmpNumber;

        // More than the stock: the shortage text, the question, the list of the copy.
        f->MsKala.Locate(u"K_Code", QStringLiteral("R1"));
        QCOMPARE(enter(*f, QStringLiteral("+90000")), QStringList{});
        QVERIFY(f->Sodor_Chap->isEnabled());
        qxtest::Kept<TIssueShortagePeer> shortage(IssueShortagePeer());
        int listed = -1;
        int listedTemp = 0;
        IssueShortagePeer() = [&](QWidget*, const TIssueShortage& s, int tempId) {
            listedTemp = tempId;
            listed = s.kinds.value(0);
        };
        {
            qxtest::DialogScript script;
            // The first answer is for the shortage text, the Yes for the question whether to see
            // the list.
            script.Accept().Answer(mrYes);
            QTest::keyClick(f->TvKala, Qt::Key_F5);
            QCOMPARE(script.Texts(), (QStringList{QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), kMsgIssueAskShortage}));
        }
        QCOMPARE(listed, int(TLessMojodiKind::LK_OnForosh));
        QCOMPARE(listedTemp, tmp);
        QVERIFY(f->Correcting());
        QCOMPARE(lines(tmp), QStringLiteral("R1:90000.00@1000"));

        // A second session settles the invoice's money between: -2, the copy kept.
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1").arg(tmp));
        f->RecomputeTotals();
        {
            // A connection of its own plays the other cashier. The invoice was unpaid when the
            // correction started, so the refusal has to come from the server at the moment of
            // issue.
            std::unique_ptr<db::Connection> second = w->yearConnection();
            second->Execute(QStringLiteral("UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = $1"), {rId});
            qxtest::DialogScript script;
            script.Accept();
            QTest::keyClick(f->TvKala, Qt::Key_F5);
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد")});
            // Set back, or the successful issue further down would be refused in the same way.
            second->Execute(QStringLiteral("UPDATE dbo.H_Ravudu SET Is_Paid = false WHERE R_ID = $1"), {rId});
        }
        QVERIFY(f->Correcting());
        // Two tries have failed by now and there is still a single payment line, so a failed cash
        // issue does not add another one each time.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(f->TmpFactorVajhID)), 1);
        // A card deduction taken in this correction (the payment form's card tab, then
        // Back): the cash save gives it back with the line it drops.
        const double card = w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble();
        // The number of the card action goes into the payment line below, in Ch_UserCode, and so
        // ties the line to the deduction that has to be undone.
        const qint64 taken =
            w->yearValue(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 400)")).toLongLong();
        w->year(QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '4', V_No => 'CARD-1', V_Price => 400, "
                               "Ch_UserCode => '%2', Se_Acc => '10100001', Dt_Acc => '10100001')")
                    .arg(f->TmpFactorVajhID)
                    .arg(taken));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 1);

        // The success, printed.
        w->year(QStringLiteral("UPDATE dbo.Cash SET P1_Name = 'PDF', P1_FileName = 'RavuduFactor1.fr3', P1_Qty = 1 WHERE Ch_Code = 'S1'"));
        // The window got its printer settings when it opened, so changing the station's row is not
        // enough and its own copy is set as well.
        f->Context.Printer1 = {true, QStringLiteral("PDF"), QStringLiteral("RavuduFactor1.fr3"), 1};
        QString unexpected;
        // F5 is pressed inside the helper, which returns the text of the printed page and leaves
        // the messages shown meanwhile in unexpected; the success message is looked for there.
        const QString pdf = shifttest::PrintToPdf([&] { QTest::keyClick(f->TvKala, Qt::Key_F5); },
                                                  QStringLiteral("retail-correction.pdf"), unexpected);
        QVERIFY2(unexpected.contains(QStringLiteral("شماره سند  = 0")), qPrintable(unexpected));
        QVERIFY2(unexpected.contains(QStringLiteral("شماره فاکتور = %1").arg(nu)), qPrintable(unexpected));
        QVERIFY2(pdf.contains(QString::number(nu)), qPrintable(pdf));
        QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("Reapeted")).toInt(), 0);
        // The window may close and be deleted through the event loop, so the test waits for either
        // state. Deleting a null pointer afterwards does nothing.
        QTRY_VERIFY(f.isNull() || !f->isVisible());
        delete f.data();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(19,0), ',') FROM dbo.D_Ravudu WHERE Id_R = %1").arg(rId)),
                 QStringLiteral("R1:5"));
        // A single row is left: cash, 5 × 1000, on the default cash box and with the invoice's
        // date. Neither the old 3000 nor the card line has survived.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(PV_kind || ':' || PV_Price::numeric(19,0) || ':' || PV_DtAcc || ':' || "
                                     "PV_Date::date, ',') FROM dbo.Pos_Vajh WHERE R_Id = %1").arg(rId)),
                 QStringLiteral("0:5000:10100001:2024-05-10"));
        QCOMPARE(text(QStringLiteral("SELECT Mojodi::numeric(19,0) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'R1'")),
                 QString::number(stockBefore.toInt() - 2));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")), 0);
        // F5 was pressed three times, but the two failures must not be logged as corrections.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Db_UserID = '5000' AND Ac_Kind = 2 "
                                       "AND Ref_Nu = '%1' AND Ac_Desc = 'اصلاح فاکتور POS'").arg(nu)),
                 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 0);
        // The balance is what it was before the 400 were taken, and the card has no uncommitted
        // action left.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")).toDouble(), card);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
        // The station is shared; without this the later issue tests would print as well.
        w->year(QStringLiteral("UPDATE dbo.Cash SET P1_Name = NULL, P1_FileName = NULL WHERE Ch_Code = 'S1'"));
        w->SignedOut();
    }

    // Every answer of the issue and its text, from a stand-in of Correction_F_Store that
    // answers the code asked (the real one answers only these and 0); a shortage code asks
    // its question first (No here), an unlisted value is a failure with its number; the copy
    // stays for another try each time.
    void issueCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        const QList<std::pair<int, const char*>> codes{
            {-1, "شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"},
            {-3, "هيچ موردي براي صدور وجود ندارد"},
            {-4, "سرفصل فروش در جدول کدها خالي است.شما نمي توانيد فاکتور را صادر نماييد"},
            {-7, "تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "},
            {-10, "خطا در هنگام صدور فاکتور"},
            {-13, "برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"},
            {-14, "برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"},
            {-15, "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"},
            {-17, "برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"},
            {-18, "تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "},
            {-20, "حساب تخفيف کلي فاکتور تعريف نشده است"},
            {-21, "برخي از سريال هايي که جهت فروش انتخاب شده اند موجودي ندارند"},
            {-22, "تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد "},
            {-23, "شماره موقت جدول دريافت وجه اشتباه است"},
            {-24, "رکوردي در جدول موقت وجود دارد که داراي کدهاي حسابداري صحيحي نمي باشد."},
            {-25, "كد طرف حساب در جدول موقت وجود ندارد"},
            {-26, "تعداد کالای دارای شرایط فروش بیش از مقدار تعیین شده است. "},
            {-40, "در لیست کالاها،کالایی وجود دارد که دارای منبع تامین خارجی می باشد ولی قرارداد ندارد."},
            {7, "خطا در هنگام صدور فاکتور 7"},
            {-99, "خطا در هنگام صدور فاکتور -99"}};
        // The row is named after its code, so one answer can be run alone from the command line.
        for (const auto& [code, text] : codes)
            QTest::addRow("%d", code) << code << QString::fromUtf8(text);
    }
    void issueCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, shown);
        w->year(QStringLiteral(
            "ALTER FUNCTION dbo.Correction_F_Store(integer, integer, integer) RENAME TO Correction_F_Store_kept;"
            "CREATE FUNCTION dbo.Correction_F_Store(R_Nu integer, F_TmpID integer, V_TmpID integer) RETURNS integer "
            "LANGUAGE sql AS 'SELECT %1';")
                    .arg(code));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->MsKala.Locate(u"K_Code", QStringLiteral("R1"));
        // The change turns the issue on, and it makes the copy (2) differ from the invoice (1),
        // which the last two checks need to tell them apart.
        QCOMPARE(enter(*f, QStringLiteral("+2")), QStringList{});
        // These four codes stand for something missing in stock, so the question about the list
        // follows their text. For the others the queued No stays unused.
        const bool shortage = code == -13 || code == -14 || code == -17 || code == -21;
        QStringList texts;
        {
            qxtest::DialogScript script;
            script.Accept().Answer(mrNo);
            QTest::keyClick(f->TvKala, Qt::Key_F5);
            texts = script.Texts();
        }
        w->year(QStringLiteral("DROP FUNCTION dbo.Correction_F_Store(integer, integer, integer);"
                               "ALTER FUNCTION dbo.Correction_F_Store_kept(integer, integer, integer) RENAME TO Correction_F_Store"));
        QCOMPARE(texts, shortage ? (QStringList{shown, kMsgIssueAskShortage}) : QStringList{shown});
        QVERIFY(f->Correcting());
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(f->TmpFactorVajhID)), 1);
        QCOMPARE(text(QStringLiteral("SELECT K_Qty1::numeric(19,0) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpNumber)),
                 QStringLiteral("2"));
        // The issued invoice still has its one unit; the changed quantity lives in the copy alone.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Qty1::numeric(19,0)::text, ',') FROM dbo.D_Ravudu WHERE Id_R = %1").arg(rId)),
                 QStringLiteral("1"));
        closeWindow(f);
    }

    // The save with the payment form: its inputs, its issue, then the correction issued.
    void issueWithPayment()
    {
        // As in issueInCash, the issue runs on the user's own login, so the server judges it by
        // his rights.
        w->SignedIn(QStringLiteral("5000"));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        const int nu = nuOf(rId);
        QPointer<TFRavudu_NE> f = open(rId);
        QCOMPARE(start(*f), QStringList{kMsgRavuduCorrecting});
        f->cxLookupAnbar->SetKeyValue(QStringLiteral("101"));
        emit f->cxLookupAnbar->Chosen();
        // Entering R1 again raises its line to two units, so goods and payable are both 2000 when
        // the payment form opens.
        QCOMPARE(enter(*f, QStringLiteral("R1")), QStringList{});
        QVERIFY(f->Save->isEnabled());
        const int vajh = f->TmpFactorVajhID;
        Currency goods, payable;
        qxtest::DialogScript script;
        // Runs while the modal payment form is open. A failed check in here leaves just this
        // function, so the amounts are carried out and compared after the form has closed.
        script.Do([&](QDialog& d) {
            auto* p = qobject_cast<TFR_VajhFactor*>(&d);
            QVERIFY(p);
            QCOMPARE(p->FR_TmpVajhID, vajh);
            // The flag is on while the form works for a correction and must be off again
            // afterwards, which is checked below, since PosCashierContext is shared and outlives
            // the form.
            QVERIFY(PosCashierContext.WorkOnCompanyDb);
            goods = p->Ed_TotKalaPrice->Value();
            payable = p->Payable();
            p->Issue();
        });
        // Accepts for the messages that follow the form's issue. Their number is not fixed here;
        // the joined texts are searched for the success message instead.
        for (int i = 0; i < 4; ++i)
            script.Accept();
        QTest::mouseClick(f->Save, Qt::LeftButton);
        QVERIFY2(script.Texts().join(u'|').contains(QStringLiteral("شماره سند  = 0")), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(goods, Currency::FromRials(2000));
        QCOMPARE(payable, Currency::FromRials(2000));
        QVERIFY(!PosCashierContext.WorkOnCompanyDb);
        QTRY_VERIFY(f.isNull() || !f->isVisible());
        delete f.data();
        QCOMPARE(text(QStringLiteral("SELECT SumPrice::numeric(19,0) FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)), QStringLiteral("2000"));
        // The new payment replaces the old one: 2000 in all, where keeping the first 1000 would
        // give 3000.
        QCOMPARE(text(QStringLiteral("SELECT sum(PV_Price)::numeric(19,0) FROM dbo.Pos_Vajh WHERE R_ID = %1").arg(rId)),
                 QStringLiteral("2000"));
        // The money keeps the invoice's date although it was taken today.
        QCOMPARE(text(QStringLiteral("SELECT min(PV_Date::date)::text FROM dbo.Pos_Vajh WHERE R_ID = %1").arg(rId)),
                 QStringLiteral("2024-05-10"));
        Q_UNUSED(nu);
        w->SignedOut();
    }
};

QX_TEST_CLASS(TstRavuduCorrectionScreen)
#include "tst_ravudu_correction_screen.moc"
