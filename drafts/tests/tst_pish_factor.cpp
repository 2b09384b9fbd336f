// The proforma and order entry window as a clerk uses it, on the real server: each of the
// four kinds written by keys and stored (its codes, number, terms, "APP", visitor, one
// addition copied, a new temporary invoice), the server's numbering by kind, the refusals
// with their texts and what they leave, quick lines ("code#qty"), the tax box against the
// line dialog's tax, the payment link's items, the print, and the closing question.

#include "drafts/UDraftKind.h"
#include "drafts/UDraftStore.h"
#include "drafts/UPishFactor.h"
#include "drafts/UCDF.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"

#include "core/FiscalYear.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USession.h"
#include "documents/UGoodsLineEntry.h"
#include "core/USolarDate.h"
#include "core/UScreenOpener.h"
#include "core/UTarafHesab.h"
#include "core/UTemporaryHold.h"
#include "invoices/UPreFactor.h"
#include "invoices/USearchOu.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/localserver/LocalServer.h"
#include "platform/net/HttpStandIn.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <thread>
#include <tuple>

namespace {

// The goods are chosen for their differences. G1 has a box of 12, a sale price of 1000 and 9
// percent tax; G2 has a price but no box size and no tax; G0 has no price, so a line of it reaches
// the server unpriced. Changing a price, the box size or a rate here moves the figures expected in
// storeEachKind, lines and taxBox.
const char* kRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH, HasTax, TaxRate, DutyRate) VALUES
        ('G1', 'پيچ', false, 'I', 12, false, false, false, true, 1000, 800, true, 9, 0),
        ('G2', 'مهره', false, 'I', 0, false, false, false, false, 500, 400, false, 0, 0),
        ('G0', 'واشر', false, 'I', 0, false, false, false, false, 0, 0, false, 0, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1'), ('101', 'G2'), ('101', 'G0');
    INSERT INTO dbo.OU (OU_Id, OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (1, 1, true, '60100001', 'حمل')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'بازارياب يک');
    INSERT INTO dbo.Visitor_Agreement (V_Code, CalcType, AzDate, TaDate) VALUES ('V1', 'OC', '2000-01-01', '2100-01-01');)";

const QString kAccount = QStringLiteral("10100001");

} // namespace

// One company database, built once in initTestCase, serves the whole class, so the tests share its
// tables and the program's global options, rights and fiscal year. Isolation rests on two things:
// init empties the temporary invoices and the drafts before a test or data row, and the Kept
// members put back the globals they name. An option that a test changes and init does not touch
// must be put back by that test, or the next one runs with it.
class TstPishFactor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The Kept members take their values when the test object is built, before initTestCase
    // overwrites them, and give them back when the object goes. A further global changed in
    // initTestCase needs its own member here.
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code}, kindFo_{&TCompanyOptions::Fo_DefKindKalaPrice}, valueFo_{&TCompanyOptions::Fo_DefValueKalaPrice},
        kindKh_{&TCompanyOptions::Kh_DefKindKalaPrice}, reports_{&TAppPaths::ReportPath}, linkName_{&TCompanyOptions::PayLinkName}, linkUser_{&TCompanyOptions::PayLinkUserName};
    // The gateway's number and the switch below are set by the payment link tests and not reset
    // there, so they stay changed until this object is destroyed.
    qxtest::Kept<int> gateway_{&TCompanyOptions::PGetWayActiveID};
    qxtest::Kept<bool> withGoods_{&TCompanyOptions::PGetWayWithKala};
    qxtest::Kept<net::TPayLinkTransport> transport_{DraftPayLinkTransport()};
    qxtest::Kept<bool> tax_{&TCompanyOptions::TaxIsActive}, link_{&TCompanyOptions::Send_PGatewayLink};
    qxtest::Kept<QDateTime> begin_{YearBeginDate}, end_{YearEndDate};
    int picked = 0;
    // Makes the picker answer as if the clerk had cancelled it. It is looked at before `party`, so
    // it wins when both are set.
    bool noParty = false;
    std::optional<TTarafHesabValue> party;   // the picker's answer when set

    // Reads one value over the world's own connection, not over the window's objects, so a
    // comparison shows what is in the database and not what the window displays.
    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Opens a window of the given kind, ready for keys. The opening itself runs the party picker
    // once, so `noParty` and `party` must be set before the call if the test wants another first
    // party.
    std::unique_ptr<TFPishFactor> open(Type_Draft kind)
    {
        auto f = std::make_unique<TFPishFactor>(nullptr, TPishFactorOpen{kind});
        f->resize(1100, 720);
        f->show();
        // QVERIFY leaves the function it stands in with a bare return, which does not compile in
        // one that returns a pointer; the lambda gives it a void function to leave. A failure here
        // is recorded, but open still goes on and returns the window.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        // Focus and shortcuts follow the active window, so without this the keys sent later could
        // miss it.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Enters a line as the clerk does: the text goes in the search box and Enter takes it.
    // "G1#2.5" means 2.5 of G1; a bare code such as "G1" goes through the line dialog instead,
    // which tests replace with `LineDialog`.
    static void quick(TFPishFactor& f, const QString& t)
    {
        f.cxTextEdit1->setFocus();
        f.cxTextEdit1->setText(t);
        QTest::keyClick(f.cxTextEdit1, Qt::Key_Return);
    }
    // The terms' dialog confirmed as it comes.
    static qxtest::DialogScript::Action okTerms(QString* caption = nullptr)
    {
        // The pointer is captured by value, so the caller's string must live until the dialog has
        // been answered; storeEachKind declares it outside the script's block for that.
        return [caption](QDialog& d) {
            auto* t = qobject_cast<TFPreFactor*>(&d);
            // The dialog is closed even when it is not the expected one, since a modal dialog left
            // open would keep the test waiting inside the store.
            if (!t) {   // not the terms: the comparison of the messages tells what came
                d.done(mrOk);
                return;
            }
            if (caption)
                *caption = t->windowTitle();
            // A click on the real button, not done(), so the dialog's own checks and its handing
            // over of the terms run as well.
            QTest::mouseClick(t->B_Ok, Qt::LeftButton);
        };
    }
    // Ctrl+S as the clerk presses it in the search box of the active window.
    static void ctrlS(TFPishFactor& f)
    {
        // Dialogs shown earlier may have taken the activation, so the window and the search box
        // get it back before the shortcut is sent.
        QApplication::setActiveWindow(&f);
        f.cxTextEdit1->setFocus();
        QTest::keyClick(f.cxTextEdit1, Qt::Key_S, Qt::ControlModifier);
    }
    // The texts of the message boxes in the order they came. Other dialogs, such as the terms or
    // the goods search, are left out, so a test that cares about them looks at ShownDialogs or
    // Unexpected as well.
    static QStringList messages(const qxtest::DialogScript& s)
    {
        QStringList out;
        for (const auto& d : s.ShownDialogs())
            if (d.className == QLatin1String("TMsgDlgForm"))
                out << d.text;
        return out;
    }
    // Ends a test's window without the closing question. It also empties the drafts, so whatever a
    // test wants to check in H_Draft must be read before this call.
    void close(std::unique_ptr<TFPishFactor>& f)
    {
        // While AutoLock is set the window closes at once and leaves its temporary invoice behind;
        // with lines in it, a normal close would ask and wait for an answer. The flag is global
        // and goes back to false directly after.
        LockState().AutoLock = true;
        f->close();
        LockState().AutoLock = false;
        f.reset();
        // The automatic lock keeps the temporary invoice, so it is removed here by hand. The
        // stored drafts go too, which makes the numbering start from 1 again.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_Draft"));
    }

private slots:
    void initTestCase()
    {
        // The rest of this function works on this database, so the world comes first, then the
        // chart, then the rows of kRows, and only after them the lookups that read those rows.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("pishfactor"));
        w->Chart();
        exec(QString::fromUtf8(kRows));
        // Full rights on the four kinds, so that a refusal in a test comes from the rule under
        // test. mainActions takes one of them away for a moment, and serverRight leaves the
        // refusing to the server.
        for (AccessToAmaliat TAccess::*r : {&TAccess::F_Fo_PishFactor, &TAccess::F_Kh_PishFactor, &TAccess::F_FoOrder,
                                           &TAccess::F_Estelam})
            UserAccess.*r = AccessToAmaliat::All();
        // Takes the place of the party picker for the windows opened here. It answers at once, so
        // no dialog appears and no script needs an entry for it.
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            // Counted before the answer is chosen, so that a cancelled choice counts too.
            ++picked;
            TTarafHesabValue v;
            if (noParty)
                return std::nullopt;
            if (party)
                return party;
            // The default answer is an account, not a party of record. partyAndAdditions sets
            // `party` to get the other sort, which has a code, a mobile number and a note.
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Name = QStringLiteral("شرکت نمونه");
            v.TH_Dem_AccCode = kAccount;
            return v;
        };
        // Options that would change the outcome are set to known values: warehouse 101 is the one
        // a new window must show, and with the tax and the payment link off a store brings no tax
        // on the lines and no question about a link.
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Kh_DefKindKalaPrice, QStringLiteral("LI"));
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        SetCompanyOption(&TCompanyOptions::TaxIsActive, false);
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, false);
        // The year runs from 100 days before today to 200 days after it. Today and today plus 3
        // are inside, while 3 days before the start or after the end are outside; refusals uses
        // these dates. Being relative to the clock, they hold on whatever day the tests run.
        YearBeginDate = QDateTime(sys::Clock::Today().addDays(-100), QTime());
        YearEndDate = QDateTime(sys::Clock::Today().addDays(200), QTime());
        // The lookups are made after the goods and the warehouse are in the tables. The warehouse
        // query is closed and opened again with "ALL", so that it reads the new row and is not
        // narrowed to a user's own list.
        FDM1->BuildGoodsLookupSql();
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
    }
    // The world goes here, while the application still runs; the Kept members last until the test
    // object itself is destroyed.
    void cleanupTestCase() { w.reset(); }
    // Qt Test calls this before a test function, and again for each row of its data. Without it a
    // draft left by a failed test, which never reached its close, would shift the numbers of the
    // next.
    void init()
    {
        noParty = false;
        party.reset();
        // The count starts at 0, so storeEachKind can expect exactly 1 after opening its window.
        picked = 0;
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_Draft"));
    }

    // The kind type: codes, names and rights in one row per kind; the request has no row.
    void kinds()
    {
        // A mode without a row gives null, so a caller has to test the pointer before using it.
        QVERIFY(!DraftKind(Type_Draft::SDK_NONE));
        QVERIFY(!DraftKind(Type_Draft::SDK_RequestKhaid));
        QStringList got;
        for (Type_Draft m : {Type_Draft::SDK_PishFactorForosh, Type_Draft::SDK_PishFactorKharid, Type_Draft::SDK_SefaresheForosh,
                             Type_Draft::SDK_EstelameKharid}) {
            const TDraftKind* k = DraftKind(m);
            QVERIFY(k);
            // Packs a row into one text so that a slip in any of its codes shows at once.
            // "11:111/110:10160101" reads as kind 1, type 1, list 111 for the additions, list 110
            // for the deductions and 10160101 as the right to write a new one.
            got << k->dKind + k->dType + u':' + QString::number(k->additions.table) + u'/' +
                       QString::number(k->deductions.table) + u':' + QString::fromLatin1(k->rightNew);
            // The way back from the stored codes must end at the very same row: pointers are
            // compared, not contents.
            QCOMPARE(DraftKindOfCodes(k->storedKind(), k->storedType()), k);
        }
        QCOMPARE(got.join(u' '), QStringLiteral("11:111/110:10160101 10:101/100:10160201 20:111/110:10160301 "
                                                "30:101/100:10160401"));
        // Type 2 under kind 2 is also a sales order, although the window itself stores type 0.
        // Numbering counts such rows as well.
        QCOMPARE(DraftKindOfCodes(2, 2), DraftKind(Type_Draft::SDK_SefaresheForosh));
    }

    // The server's numbering: sales orders over every type, proformas per type from 1.
    void numbering()
    {
        // For sales orders the highest number is taken over types 0 and 2 together: 5 and 7 give
        // 8. The sales proforma with 3 gives 4, while the purchase proforma, kind 1 with type 0,
        // has no rows and begins at 1.
        exec(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft) VALUES (2, 0, 5), (2, 2, 7), (1, 1, 3)"));
        const auto next = [&](const char* k, const char* t) {
            return value(QStringLiteral("SELECT dbo.NextDraftNumber('%1', '%2')").arg(QLatin1String(k), QLatin1String(t))).toInt();
        };
        QCOMPARE(next("2", "0"), 8);
        QCOMPARE(next("1", "1"), 4);
        QCOMPARE(next("1", "0"), 1);
        QCOMPARE(next("3", "0"), 1);
        // A negative number does not pull the series down: with only -4 stored the next is 1, not
        // -3.
        exec(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft) VALUES (3, 0, -4)"));
        QCOMPARE(next("3", "0"), 1);
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        // The window proposes the server's number on opening, the same 8 as above.
        QCOMPARE(f->Edit1->text(), QStringLiteral("8"));
        // This also empties H_Draft, which is why the two sessions below begin at 1 and not at 8.
        close(f);

        // Two sessions storing at once: the second waits for the first and takes the next.
        const auto doc = [&] {
            // Builds a temporary invoice with one priced line, the least that Sabte_Draft accepts.
            // It is made over the world's connection, outside the transactions below, so both
            // sessions can see it.
            const int id = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
            value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'G2', K_Qty => 1, Price => 10)").arg(id));
            return id;
        };
        // Each store needs a document of its own; both are ready before the first transaction
        // begins.
        const int first = doc(), second = doc();
        // Leaves NuDraft out, so the server gives the number. The answer "1/2" means stored, with
        // number 2.
        const QString call = QStringLiteral("SELECT return_value || '/' || NuDraft FROM dbo.Sabte_Draft(TmpId => %1, D_Kind => '2', "
                                            "D_Type => '0', D_TarafAccCode => '%2')");
        // Waiting on a lock needs two separate sessions, so a and b are opened beside the world's
        // connection, on the year's database where the drafts are.
        db::Connection a, b;
        a.CopySettingsFrom(w->co());
        b.CopySettingsFrom(w->co());
        a.SetDatabase(w->yearDb);
        b.SetDatabase(w->yearDb);
        a.Connect();
        b.Connect();
        // The open transaction holds what the first store has locked until the COMMIT below;
        // without it the first call would be over before the second began.
        a.ExecSQL(QStringLiteral("BEGIN"));
        const QString got1 = a.ExecScalar(call.arg(first).arg(kAccount)).toString();
        QString got2;
        // The second call blocks until the first session commits, so it runs in a thread of its
        // own while this one goes on to commit. Only that thread uses b until it is joined.
        std::thread other([&] { got2 = b.ExecScalar(call.arg(second).arg(kAccount)).toString(); });
        // Time for the other thread to reach the server and start waiting. A shorter pause could
        // let the next check pass merely because the call had not begun.
        QTest::qWait(300);
        QVERIFY(got2.isEmpty());   // still waiting for the first
        a.ExecSQL(QStringLiteral("COMMIT"));
        // The thread writes got2, so it must have ended before the result is compared.
        other.join();
        // The second session takes 2, not another 1: it works out its number only after the first
        // one's draft is visible.
        QCOMPARE(got1 + u' ' + got2, QStringLiteral("1/1 1/2"));

        // An order written meanwhile by a writer outside the series' lock (the web store) with
        // the number being given: -7, nothing stored.
        const int third = doc();
        // The row with number 3 is written but not committed. The other session cannot see it,
        // still finds 2 as the highest and goes for 3 itself; when the commit comes the number is
        // taken, and the answer is -7 with number 0.
        a.ExecSQL(QStringLiteral("BEGIN"));
        a.ExecSQL(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Exporter) VALUES (2, 0, 3, 'WEB')"));
        QString got3;
        std::thread web([&] { got3 = b.ExecScalar(call.arg(third).arg(kAccount)).toString(); });
        QTest::qWait(300);
        a.ExecSQL(QStringLiteral("COMMIT"));
        web.join();
        QCOMPARE(got3, QStringLiteral("-7/0"));
        // The failed store has left no row: 3 belongs to the web order alone, and the two earlier
        // drafts are untouched.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(NuDraft || Exporter, ' ' ORDER BY NuDraft) FROM dbo.H_Draft WHERE D_Kind = 2"))
                     .toString(),
                 QStringLiteral("1APP 2APP 3WEB"));
    }

    // Each kind written by keys and stored.
    void storeEachKind_data()
    {
        // Stored as int because the test table needs a type it already knows; the test turns it
        // back into the enumeration.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("codes");     // D_Kind/D_Type/NuDraft/Exporter/V_Code/terms
        // Read as kind 1, type 1, number 1, written by APP, visitor V1, one row of terms.
        QTest::newRow("sales proforma") << int(Type_Draft::SDK_PishFactorForosh) << "1/1/1/APP/V1/1";
        // The purchase kinds have no visitor page, so V_Code stays null, which the query shows as
        // "-".
        QTest::newRow("purchase proforma") << int(Type_Draft::SDK_PishFactorKharid) << "1/0/1/APP/-/1";
        QTest::newRow("sales order") << int(Type_Draft::SDK_SefaresheForosh) << "2/0/1/APP/V1/1";
        // The inquiry passes through the terms' dialog like the others but keeps no row in
        // H_PreFactor, hence the 0 at the end.
        QTest::newRow("purchase inquiry") << int(Type_Draft::SDK_EstelameKharid) << "3/0/1/APP/-/0";
    }
    void storeEachKind()
    {
        // The user's code is put back at the end of the row, also when a check fails and leaves
        // the function early.
        qxtest::Kept<QString> user{&TSession::UserCode};
        SetSessionValue(&TSession::UserCode, QStringLiteral("5000"));
        // Emptied so that the activity read at the end can only come from this store.
        w->year(QStringLiteral("DELETE FROM dbo.UsersActivity"));
        QFETCH(int, mode);
        QFETCH(QString, codes);
        auto f = open(Type_Draft(mode));
        const TDraftKind& k = f->Kind();
        // Opening the window asks for the party once, without a click.
        QCOMPARE(picked, 1);
        QCOMPARE(f->windowTitle(), k.caption);
        QCOMPARE(f->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
        // Two entries of the same goods with a quantity join in one line: 2.5 + 1 gives 3.500, and
        // no boxes, since they were typed as single pieces. G2 then makes the second line.
        quick(*f, QStringLiteral("G1#2.5"));
        quick(*f, QStringLiteral("G1#1"));
        quick(*f, QStringLiteral("G2#3"));
        QCOMPARE(text(QStringLiteral("SELECT K_Qty1::numeric(12,3) || ':' || K_Qty2::numeric(12,3) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1 AND K_Code = 'G1'").arg(f->TmpDraftID)),
                 QStringLiteral("3.500:0.000"));
        // F4 on the first line: one box of twelve.
        f->LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            // Stands in for the line dialog and confirms one box. With G1's box size of 12 the
            // line becomes 12.000 pieces and 1.000 box: the answer replaces the 3.5 that stood
            // there and is not added to it.
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            l.Qty = Quantity(1);
            l.Packing = TKalaPacking::SP_Pack;
            l.SKala_InBox = o.SKala_InBox;
            l.UnitPrice = o.UnitPrice;
            return l;
        };
        f->cxGrid1->setFocus();
        // The last entry was G2, so the cursor goes to the first line before F4; otherwise the
        // wrong goods would be edited.
        f->MsTmpDFactor.First();
        QTest::keyClick(f->cxGrid1, Qt::Key_F4);
        // The second goods with its models (as its picker writes them).
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                            "SELECT Id, RowID, A_Code, K_Code, 'M1', K_Qty1 FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'G2'")
                 .arg(f->TmpDraftID));
        // The inquiry's price: none before the party's first purchase; the clerk types it.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 50 WHERE Id = %1 AND Price = 0").arg(f->TmpDraftID));
        // The lines were changed by SQL behind the window's back, so it has to read them again
        // before its count is compared and the document is stored.
        f->RefreshLines();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(12,3) || ':' || K_Qty2::numeric(12,3), ' ' "
                                     "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpDraftID)),
                 QStringLiteral("G1:12.000:1.000 G2:3.000:0.000"));
        QCOMPARE(f->Label16->text(), QStringLiteral("2"));
        // One addition of 700 written straight into the temporary invoice; the store must copy it
        // to D_Draft_OU.
        exec(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc) VALUES (%1, 1, 700, 'حمل')")
                 .arg(f->TmpDraftID));
        // Only some kinds have the visitor page, so the kind's row decides whether a visitor is
        // chosen.
        if (k.visitorPage) {
            QVERIFY(f->Tb_Visitor->isVisibleTo(f.get()));
            f->L_Visitor->SetKeyValue(QStringLiteral("V1"));
        }
        // Remembered to show later that the window went on to a new temporary invoice.
        const int tmp = f->TmpDraftID;
        // The addition came by SQL, so the totals are read again before the picture is taken. The
        // picture is for looking at; nothing compares it.
        f->ReadTotals();
        QTest::qWait(50);
        f->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("pishfactor-%1.png").arg(mode)));
        QString caption;
        {
            // The answers are queued before the key is sent, because the store runs its modal
            // dialogs inside the key press: the terms first, then the message with the number.
            qxtest::DialogScript script;
            script.Do(okTerms(&caption)).Answer(mrOk);
            ctrlS(*f);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(messages(script), QStringList{DraftStoredText(k, 1)});
        }
        QCOMPARE(caption, QStringLiteral("ورود اطلاعات ") + k.name);
        QCOMPARE(text(QStringLiteral("SELECT h.D_Kind || '/' || h.D_Type || '/' || h.NuDraft || '/' || h.Exporter || '/' || "
                                     "coalesce(h.V_Code, '-') || '/' || (SELECT count(*) FROM dbo.H_PreFactor p WHERE p.D_Id = h.Id) "
                                     "FROM dbo.H_Draft h")),
                 codes);
        // Expected is the account, then 2 lines, then the addition as "1:700".
        QCOMPARE(text(QStringLiteral("SELECT h.Draftt_AccCode || '/' || (SELECT count(*) FROM dbo.D_Draft d WHERE d.Id = h.Id) || '/' "
                                     "|| (SELECT string_agg(o.OU_Id || ':' || o.OU_Price::int, ',') FROM dbo.D_Draft_OU o "
                                     "WHERE o.HDraft_ID = h.Id) FROM dbo.H_Draft h")),
                 kAccount + QStringLiteral("/2/1:700"));
        // The models picked for a line travel into the draft's SubRows as JSON. G2 shows its M1,
        // and G1, which had none, shows "-". The quantities are those after F4.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(12,3) || ':' || K_Qty2::numeric(12,3) || ':' "
                                     "|| coalesce(SubRows->'models'->0->>'M_Code', '-'), ' ' ORDER BY RowID) FROM dbo.D_Draft")),
                 QStringLiteral("G1:12.000:1.000:- G2:3.000:0.000:M1"));
        // The store also leaves a trace in the users' activity, with the kind's own text and the
        // draft's number as reference.
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || '/' || Ac_Desc || '/' || Ref_Nu FROM dbo.UsersActivity "
                                     "ORDER BY 1 DESC LIMIT 1")),
                 QStringLiteral("1/") + k.activity + QStringLiteral("/1"));
        // After a store the window stays open on a fresh document: another temporary invoice,
        // number 2 proposed, no lines and no party. The next document therefore needs its party
        // chosen again.
        QVERIFY(f->TmpDraftID != tmp && f->TmpDraftID > 0);
        QCOMPARE(f->Edit1->text(), QStringLiteral("2"));
        QCOMPARE(f->Label16->text(), QStringLiteral("0"));
        QCOMPARE(f->Label12->text(), QString());
        close(f);
    }

    // Refusals, each storing nothing: the client's checks in their order, and the server's.
    void refusals()
    {
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        const TDraftKind& k = f->Kind();
        // Presses the store button and returns the messages it brought. Four OK answers are
        // queued, more than a case here needs, so that an unforeseen message box is closed and
        // shows up in the comparison.
        const auto store = [&](QStringList answers = {}) {
            qxtest::DialogScript script;
            for (int i = 0; i < 4; ++i)
                script.Answer(mrOk);
            QTest::mouseClick(f->B_Issue, Qt::LeftButton);
            return messages(script);
        };
        // The missing lines are told first, before the party, the number or the date is looked at.
        QCOMPARE(store(), QStringList{kMsgIssueNoLines});
        // G0 passes as a line although it has no price; only the server objects, further down.
        quick(*f, QStringLiteral("G0#2"));   // no price
        // No party: the text, then the picker.
        noParty = true;
        // The cancelled choice alone does not clear the party chosen at the opening, so its code
        // and type are emptied by hand. The count then starts at 0, to hold only the picker that
        // the store itself opens.
        f->ChooseParty();
        f->AccCodeTarafHesab.clear();
        f->CodeTarafHesabType = TDraftParty::None;
        picked = 0;
        QCOMPARE(store(), QStringList{DraftNoPartyText(k)});
        QCOMPARE(picked, 1);
        noParty = false;
        f->ChooseParty();
        // The number box.
        for (const auto& [typed, msg] : {std::pair{QString(), DraftNoNumberText(k)},
                                         std::pair{QStringLiteral("99999999999"), kMsgIssueNotInt32},
                                         std::pair{QStringLiteral("-3"), QStringLiteral(
            "همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از صفر بشين")}}) {
            // Three refusals of the number: empty, 99999999999, which is above the 32-bit limit of
            // 2147483647, and a negative one. In all three the focus must end in the number box,
            // so the clerk can type at once.
            f->Edit1->setText(typed);
            QCOMPARE(store(), QStringList{msg});
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Edit1));
        }
        // A valid number again; with -3 left in the box the following cases would stop there.
        f->Edit1->setText(QStringLiteral("1"));
        // A line without a price: the server's -4, the grid focused.
        {
            // The client's checks let the unpriced line through, so the terms' dialog comes before
            // the server's answer: two dialogs, of which one is a message.
            qxtest::DialogScript script;
            script.Do(okTerms()).Answer(mrOk);
            ctrlS(*f);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(script.ShownDialogs().size(), 2);
            QCOMPARE(messages(script), QStringList{kMsgDraftStoreNoQtyOrPrice});
        }
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxGrid1));
        // Outside the fiscal year.
        f->EdTarikh->SetDate(DateToFarsiStr(YearBeginDate.date().addDays(-3)));
        // Three days before the year's start is in the past, so this date brings only the message
        // about the year.
        QCOMPARE(store(), QStringList{DraftBeforeYearText(k)});
        f->EdTarikh->SetDate(DateToFarsiStr(YearEndDate.date().addDays(3)));
        {
            // A date after the year's end is also in the future, so the question about the future
            // date comes first. No means going on with the date, and only then does the check
            // against the year refuse it.
            qxtest::DialogScript script;
            script.Answer(mrNo).Answer(mrOk);
            QTest::mouseClick(f->B_Issue, Qt::LeftButton);
            QCOMPARE(messages(script), (QStringList{kMsgIssueFutureDate, DraftAfterYearText(k)}));
        }
        // After all these refusals no draft exists and the temporary invoice still has its line,
        // so the clerk loses no work.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpDraftID)).toInt(), 1);
        // The terms' dialog cancelled stores nothing.
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
        {
            qxtest::DialogScript script;
            // Leaving it with the party's name in it is asked: Yes.
            script.Do([](QDialog& d) { QTest::mouseClick(dynamic_cast<TFPreFactor&>(d).B_Cancel, Qt::LeftButton); })
                .Answer(mrYes);
            ctrlS(*f);
            // The one message is the question on leaving the terms; no word of a store follows.
            // The next check shows that both answers were really used.
            QCOMPARE(messages(script).size(), 1);
            QCOMPARE(script.PendingAnswers(), 0);
        }
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
        // A date two days ahead: asked; No stores (the line priced first).
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 10 WHERE Id = %1").arg(f->TmpDraftID));
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(3)));
        {
            qxtest::DialogScript script;
            // The same question as before, but this date lies within the year, so No leads on to
            // the terms and the store.
            script.Answer(mrNo).Do(okTerms()).Answer(mrOk);
            ctrlS(*f);
            QCOMPARE(messages(script), (QStringList{kMsgIssueFutureDate, DraftStoredText(k, 1)}));
        }
        // The draft takes the date typed in the header, not the day it was stored.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE Tarikh_Draft::date = '%1'")
                           .arg(sys::Clock::Today().addDays(3).toString(Qt::ISODate)))
                     .toInt(),
                 1);
        close(f);
    }

    // The server's own refusals of Sabte_Draft, and a number taken: -7.
    void serverCodes()
    {
        // One document serves the whole test: a refusal leaves it in place, so the next call can
        // try it again until the last one stores it.
        const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        // Calls the function without the window, to reach codes that the client's own checks would
        // stop earlier. An empty party is sent as NULL, and number 0 asks the server to choose.
        const auto call = [&](const QString& kind, const QString& party, int nu = 0) {
            return text(QStringLiteral("SELECT return_value || '/' || NuDraft FROM dbo.Sabte_Draft(NuDraft => %1, TmpId => %2, "
                                       "D_Kind => '%3', D_Type => '0', D_TarafAccCode => %4)")
                            .arg(nu)
                            .arg(doc)
                            .arg(kind, party.isEmpty() ? QStringLiteral("NULL") : u'\'' + party + u'\''));
        };
        // The party is looked at before the lines: this document has neither, and the answer is
        // -6. With a party given, the missing lines bring -2.
        QCOMPARE(call(QStringLiteral("3"), QString()), QStringLiteral("-6/0"));
        QCOMPARE(call(QStringLiteral("3"), kAccount), QStringLiteral("-2/0"));
        // From here the document has a priced line, so the calls below can only be refused for
        // their number or kind.
        value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', 'G2', K_Qty => 2, Price => 10)").arg(doc));
        exec(QStringLiteral("INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft) VALUES (3, 0, 4)"));
        // A number asked for by name is not replaced by the next free one when it is taken: the
        // answer is -7.
        QCOMPARE(call(QStringLiteral("3"), kAccount, 4), QStringLiteral("-7/0"));
        // No draft kind has the code 9.
        QCOMPARE(call(QStringLiteral("9"), kAccount), QStringLiteral("-5/0"));
        // With number 0 the server takes the next after 4, so the same document is now stored as
        // 5.
        QCOMPARE(call(QStringLiteral("3"), kAccount), QStringLiteral("1/5"));
        // What a bare call leaves behind: the exporter defaults to APP, no terms are written, and
        // with no date given both dates of the draft are equal.
        QCOMPARE(text(QStringLiteral("SELECT Exporter || '/' || (SELECT count(*) FROM dbo.H_PreFactor p WHERE p.D_Id = h.Id) || '/' "
                                     "|| (D_Tarikh = Tarikh_Draft) FROM dbo.H_Draft h WHERE D_Kind = 3 AND NuDraft = 5")),
                 QStringLiteral("APP/0/true"));
    }

    // The lines by their keys: an unknown code opens the goods search; "Q" with Yes starts
    // the second line of the same goods empty; boxes of goods without a box size store 0/0;
    // F3 asks; F7, F8 and Ctrl+F7 on goods without models, batches or serials say so.
    void lines()
    {
        // Not one of the class's Kept members, since only this test changes the option.
        qxtest::Kept<quint8> repeat{&TCompanyOptions::SysActionOnRepeatKala};
        // With this setting, entering goods that are already on a line brings the question tested
        // below.
        SetCompanyOption(&TCompanyOptions::SysActionOnRepeatKala, 2);
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        QList<TSelectKalaOpen> opened;
        TKalaPacking packing = TKalaPacking::SP_Kala;
        f->LineDialog = [&](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            // Keeps what the window handed to the dialog, which is what the checks on price,
            // quantity, mode and caption look at.
            opened << o;
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            l.Qty = l.MainQty = Quantity(2);
            l.Packing = packing;
            l.SKala_InBox = o.SKala_InBox;
            l.UnitPrice = Currency(100);
            return l;
        };
        {
            qxtest::DialogScript script;
            // The search is left without a choice. No line comes of it, as the list of lines
            // further down shows.
            script.Reject();
            quick(*f, QStringLiteral("ZZZ"));
            QCOMPARE(script.ShownDialogs().size(), 1);
            QCOMPARE(script.ShownDialogs().first().className, QStringLiteral("TFSearchKala"));
        }
        quick(*f, QStringLiteral("G1"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.last().UnitPrice.ToString(), Currency(1000).ToString());
        QCOMPARE(opened.last().Mode, SF_kind::SF_PishFactor_Fo);
        QCOMPARE(opened.last().History2Caption, QStringLiteral("مشاهده چند فروش آخر به شرکت نمونه"));
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            // Yes asks for a second line of G1. The dialog then opens with no price and no
            // quantity, not with those of the first line.
            quick(*f, QStringLiteral("G1"));
            QCOMPARE(messages(script), QStringList{kMsgLineEntryRepeatAsk});
        }
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().UnitPrice.ToString(), Currency().ToString());
        QVERIFY(opened.last().Qty.IsZero());
        packing = TKalaPacking::SP_Pack;
        quick(*f, QStringLiteral("G2"));
        const QString sql = QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(12,3) || ':' || K_Qty2::numeric(12,3), ' ' "
                                           "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpDraftID);
        // Two pieces of G1 are 2 / 12 = 0.167 of a box, and that fraction is stored. G2 came as 2
        // boxes, but without a box size there is no number of pieces to reckon, so both of its
        // quantities are 0.
        QCOMPARE(text(sql), QStringLiteral("G1:2.000:0.167 G1:2.000:0.167 G2:0.000:0.000"));
        // The views of the current line (G2).
        for (const auto& [k, mods, msg] :
             {std::tuple{Qt::Key_F7, Qt::KeyboardModifiers(), QStringLiteral("براي کالاي مورد نظر ، طرح هاي مختلف تعريف نشده است")},
              std::tuple{Qt::Key_F8, Qt::KeyboardModifiers(), QStringLiteral("براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است")},
              std::tuple{Qt::Key_F7, Qt::KeyboardModifiers(Qt::ControlModifier),
                         QStringLiteral("براي کالاي مورد نظر ، سريال تعريف نشده است")}}) {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            // The message of the previous turn had the activation, so the window gets it back
            // before the next key.
            QApplication::setActiveWindow(f.get());
            QTest::keyClick(f->cxGrid1, k, mods);
            QCOMPARE(messages(script), QStringList{msg});
        }
        // The details column's buttons on the row of G2.
        {
            // The button is found by its object name; the 2 at the end is the row counted from 0,
            // the third line, G2. Its caption is compared first, to be sure it is the one for the
            // expiry dates.
            auto* b = f->cxGrid1->findChild<QPushButton*>(QStringLiteral("B_Detail1_2"));
            QVERIFY(b);
            QCOMPARE(b->text(), QStringLiteral("انقضا"));
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{QStringLiteral("براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است")});
        }
        // F3: No keeps the line, Yes deletes it.
        for (const int answer : {int(mrNo), int(mrYes)}) {
            // No comes first on purpose. Had it deleted G2, the second turn would have removed a
            // G1 line, and the list below would show it.
            qxtest::DialogScript script;
            script.Answer(answer);
            QApplication::setActiveWindow(f.get());
            QTest::keyClick(f->cxGrid1, Qt::Key_F3);
            QCOMPARE(messages(script), QStringList{kMsgPishAskDelete});
        }
        // Only G2 is gone; both lines of G1 stay as they were.
        QCOMPARE(text(sql), QStringLiteral("G1:2.000:0.167 G1:2.000:0.167"));
        QCOMPARE(f->Label16->text(), QStringLiteral("2"));
        close(f);
    }

    // The party: a party of record with its reminder (a code the balance does not know is
    // told), then an account; the statement entry only for a party; the additions ask for a
    // party first, then open the picker of the kind's list.
    void partyAndAdditions()
    {
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        TTarafHesabValue v;
        // A party of record, unlike the default account. Code 999 is not among the company's
        // parties, so asking for its balance fails.
        v.TH_SelectedKind = SK_GuyCode;
        v.TH_Code = QStringLiteral("999");
        v.TH_Name = QStringLiteral("آرش");
        v.TH_Dem_AccCode = kAccount;
        v.TH_Mobile = QStringLiteral("09121234567");
        v.Th_Desc = QStringLiteral("قبل از ارسال تماس بگيريد");
        party = v;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->dxButton6, Qt::LeftButton);
            // The unknown code is told, but the choice stands: the labels show the code and the
            // account, with a balance of 0.
            QCOMPARE(messages(script), QStringList{kMsgPishBadGuy});
        }
        QCOMPARE(f->Label21->text() + u'|' + f->Label27->text() + u'|' + f->L_SH_MANDE->text(),
                 QStringLiteral("999|") + kAccount + QStringLiteral("|0"));
        // The style marks this party's name. Choosing an account below must take the mark away
        // again, or it would seem to belong to the next party.
        QVERIFY(f->Label12->styleSheet().contains(QStringLiteral("202")));
        QVERIFY(f->N_Statement->isEnabled());
        QCOMPARE(f->GuyMobile, QStringLiteral("09121234567"));
        party.reset();
        QTest::mouseClick(f->dxButton6, Qt::LeftButton);
        QVERIFY(!f->Label12->styleSheet().contains(QStringLiteral("202")));
        QVERIFY(!f->N_Statement->isEnabled());
        QCOMPARE(f->Label21->text(), QString());
        // The additions: no party first.
        noParty = true;
        // The choice is cancelled, which leaves the former account in place, so the fields are
        // cleared by hand before the additions are tried.
        QTest::mouseClick(f->dxButton6, Qt::LeftButton);
        f->CodeTarafHesabType = TDraftParty::None;
        f->AccCodeTarafHesab.clear();
        picked = 0;
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            QTest::mouseClick(f->B_Additions, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{kMsgPishNoPartyFirst});
            // After the message the picker opens once; as it is cancelled too, the additions' own
            // picker does not follow.
            QCOMPARE(picked, 1);
        }
        noParty = false;
        QTest::mouseClick(f->dxButton6, Qt::LeftButton);
        QString title;
        {
            qxtest::DialogScript script;
            // Reads the heading and the list number while the dialog is open, then closes it. It
            // is closed whatever its type, so a wrong dialog gives an empty title and not a test
            // that hangs.
            script.Do([&](QDialog& d) {
                if (auto* ou = qobject_cast<TFSearchOu*>(&d)) {
                    title = ou->L_Available->text() + u'|' + QString::number(ou->N_JADVAL);
                }
                d.done(mrCancel);
            });
            QTest::mouseClick(f->B_Deductions, Qt::LeftButton);
        }
        // 110 is the list of deductions that the sales proforma has in its row, the same number as
        // in kinds.
        QCOMPARE(title, QStringLiteral("موارد کسر شونده از مبلغ پيش فاکتور فروش|110"));
        for (QWidget* page : {f->Tb_OU, f->Tb_Tax, f->Tb_Desc}) {
            f->Pages->setCurrentWidget(page);
            QTest::qWait(20);
            f->Pages->grab().save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("pishfactor-%1.png").arg(page->objectName())));
        }
        close(f);
    }

    // The header's keys: Enter from the date to the number and on to the warehouse, from the
    // note to the search box; a date that is no date is refused on leaving it. A double click
    // on a line opens the goods' stock in all warehouses through the dispatcher.
    void headerKeysAndStock()
    {
        // Requests to open a screen are recorded here and no real screen is opened, so the test
        // can look at the form asked for and the values it was given.
        qxtest::RecordingOpener opener;
        qxtest::OpenerInPlace inPlace{&opener};
        auto f = open(Type_Draft::SDK_PishFactorKharid);
        // The purchase kind puts the seller in the button's text and hides the visitor page.
        QCOMPARE(f->dxButton6->text(), QStringLiteral("انتخاب فروشنده  Ctrl+F3"));
        QVERIFY(!f->Tb_Visitor->isVisibleTo(f.get()));
        f->EdTarikh->setFocus();
        QTest::keyClick(f->EdTarikh, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Edit1));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxLookupAnbar));
        f->cxTextEdit2->setFocus();
        QTest::keyClick(f->cxTextEdit2, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cxTextEdit1));
        {
            qxtest::DialogScript script;
            // The answer has to be waiting before the focus moves, since leaving the date is what
            // brings the message.
            script.Answer(mrOk);
            f->EdTarikh->setFocus();
            // Month 13 and day 40 exist in no calendar the box could mean.
            f->EdTarikh->setText(QStringLiteral("1403/13/40"));
            f->Edit1->setFocus();
            // The message and the return of the focus may come only after the event loop has run,
            // so both checks are repeated until they hold or time out.
            QTRY_COMPARE(messages(script), QStringList{kMsgPishBadDate});
            QTRY_COMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdTarikh));
        }
        // A valid date again; otherwise leaving the box for the search box would be refused once
        // more.
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
        quick(*f, QStringLiteral("G2#1"));
        const QModelIndex cell = f->cxGrid1->model()->index(0, 2);
        // The double click must fall on a real line, so the cell's middle is reckoned from the
        // grid. The plain click before it makes that line the current one.
        QTest::mouseClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
        QTest::mouseDClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, f->cxGrid1->visualRect(cell).center());
        QCOMPARE(opener.runs.size(), 1);
        QCOMPARE(opener.runs.first().formClass, QStringLiteral("TFRepKala"));
        QVERIFY(!opener.runs.first().steps.empty());
        // The first value given to the stock screen is the goods' code.
        QCOMPARE(opener.runs.first().steps.front().value.toString(), QStringLiteral("G2"));
        // The plus of the numeric keypad asks for the same screen as the double click.
        QTest::keyClick(f->cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(opener.runs.size(), 2);
        close(f);
    }

    // The main window's actions: the kind's right, one such window at a time (the open one
    // brought to the front with the message), the kind the action gives.
    void mainActions()
    {
        // The screens are registered before an action is run; the dispatcher opens them by the
        // form's name.
        RegisterDraftScreens();
        QWidget main;
        main.resize(1200, 800);
        auto* area = new QMdiArea(&main);
        area->resize(1200, 800);
        TActionDispatcher actions(area, &main);
        // Takes the real rows of the action table, narrowed to those that open this window for a
        // new document, so a change in that table is tested as well.
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.name).startsWith(QStringLiteral("New_")) && QString::fromLatin1(row.form) == u"TFPishFactor")
                actions.Add(MainActionDef(row));
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        // Looks the window up afresh at each call and gives null when none is open, so it serves
        // for both the refusal and the success.
        const auto window = [&] {
            QMdiSubWindow* sw = actions.FindMdiChild(QStringLiteral("FPishFactor"));
            return sw ? qobject_cast<TFPishFactor*>(sw->widget()) : nullptr;
        };
        {
            // The right is put back at the end of this block, which is why the same action
            // succeeds right after it.
            qxtest::Kept<AccessToAmaliat> order{UserAccess.F_FoOrder};
            UserAccess.F_FoOrder = AccessToAmaliat();
            qxtest::DialogScript script;
            script.Answer(mrOk);
            actions.Execute(QStringLiteral("New_SefaresheForosh"));
            QCOMPARE(messages(script), QStringList{kScreenRefusal});
            QVERIFY(!window());
        }
        actions.Execute(QStringLiteral("New_SefaresheForosh"));
        TFPishFactor* f = window();
        QVERIFY(f);
        QCOMPARE(f->Kind().mode, Type_Draft::SDK_SefaresheForosh);
        {
            qxtest::DialogScript script;
            script.Answer(mrOk);
            // Another kind is asked for while the sales order is open: the message comes and no
            // second window, and the open one keeps its kind.
            actions.Execute(QStringLiteral("New_EstelameKharid"));
            QCOMPARE(messages(script), QStringList{kOneAtATime[1]});
        }
        QCOMPARE(window(), f);
        QCOMPARE(f->Kind().mode, Type_Draft::SDK_SefaresheForosh);
        // Closed under the automatic lock so that no window can stop to ask.
        LockState().AutoLock = true;
        area->closeAllSubWindows();
        LockState().AutoLock = false;
        // Lets the events left by the closing be handled before the temporary invoices are
        // deleted.
        QTest::qWait(0);
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor"));
    }

    // The tax box: the same truncated tax as the line dialog's; unticked every line 0.
    void taxBox()
    {
        // The line is first taxed through the line dialog, then the box is unticked and ticked
        // again. Equal results show that both ways reckon alike.
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        f->LineDialog = [](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = l.K_Name = o.K_Code;
            // 3 x 12345 = 37035, less the discount of 7 is 37028, and 9 percent of that is
            // 3332.52. The amounts are chosen so that cutting gives 3332 while rounding would give
            // 3333.
            l.MainQty = l.Qty = Quantity(3);
            l.UnitPrice = Currency::FromString(QStringLiteral("12345"));
            l.Takhfif = Currency::FromString(QStringLiteral("7"));
            return l;
        };
        QTest::mouseClick(f->Chk_Tax, Qt::LeftButton);
        QVERIFY(f->Chk_Tax->isChecked());
        quick(*f, QStringLiteral("G1"));
        // The lines' tax and the header's sum in one text, so that a change in either is noticed.
        const QString sql = QStringLiteral("SELECT string_agg(K_Tax::text, ',') || '/' || (SELECT Sum_Tax FROM dbo.TmpHFactor "
                                           "WHERE Id = %1) FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpDraftID);
        const QString dialog = text(sql);
        QVERIFY2(dialog.startsWith(QStringLiteral("3332")), qPrintable(dialog));
        QTest::mouseClick(f->Chk_Tax, Qt::LeftButton);
        QVERIFY(text(sql).startsWith(QStringLiteral("0")));
        // Unticking must clear the header's sum too, not only the lines.
        QCOMPARE(value(QStringLiteral("SELECT Sum_Tax FROM dbo.TmpHFactor WHERE Id = %1").arg(f->TmpDraftID)).toDouble(), 0.0);
        QTest::mouseClick(f->Chk_Tax, Qt::LeftButton);
        // The whole text is compared, line tax and header sum, with the one the dialog's entry
        // gave.
        QCOMPARE(text(sql), dialog);
        close(f);
    }

    // The payment link's items of a stored draft: its lines and the discounts with the
    // header's deductions; a purchase proforma never asks.
    void payLinkItems()
    {
        // Three lines of 100, each with a discount of 10, and a header with tax 30, additions 40
        // and deductions 5000. The lines' own tax is 0, so the 30 found below can only come from
        // the header.
        exec(QStringLiteral(
            "INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Sum_Tax, Sum_Afzayandeh, Sum_Kahandeh) VALUES (2, 0, 9, 30, 40, 5000);"
            "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Tax) SELECT h.Id, '101', g, 1, 100, 10, 0 "
            "FROM dbo.H_Draft h, unnest(ARRAY['G1', 'G2', 'G0']) g WHERE h.NuDraft = 9"));
        const TDraftPayItems items = DraftPayItems(*DraftKind(Type_Draft::SDK_SefaresheForosh), 9);
        QCOMPARE(items.items.size(), 3);
        // 3 x 10 from the lines and 5000 from the header make 5030: the deductions go to the
        // service as part of the discount.
        QCOMPARE(items.discount.ToString(), Currency::FromString(QStringLiteral("5030")).ToString());
        QCOMPARE(items.tax.ToString(), Currency::FromString(QStringLiteral("30")).ToString());
        QCOMPARE(items.cost.ToString(), Currency::FromString(QStringLiteral("40")).ToString());
        // The item carries the name of the goods, not its code.
        QCOMPARE(items.items.first().PrdDesc, QStringLiteral("پيچ"));
        // The link is switched on and a gateway chosen, so that the silence of the purchase
        // proforma comes from its kind and not from the options.
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, true);
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 1);
        TDraftStoreForm form;
        form.kind = DraftKind(Type_Draft::SDK_PishFactorKharid);
        {
            qxtest::DialogScript script;
            SendDraftPayLink(form, 9);
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        form.kind = DraftKind(Type_Draft::SDK_SefaresheForosh);
        {
            qxtest::DialogScript script;
            // The form has no mobile number. The question is still asked, and only after Yes does
            // the missing number end it.
            script.Answer(mrYes).Answer(mrOk);
            SendDraftPayLink(form, 9);
            QCOMPARE(messages(script), (QStringList{kMsgPayLinkAsk, kMsgPayLinkNoMobile}));
        }
        // init does not reset this option; left on, it would make the following tests meet the
        // question about the link when they store a sales order.
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, false);
    }

    // Sabte_Draft answering `code` whatever it is given, for the body of `run`.
    void withStandIn(int code, const std::function<void()>& run)
    {
        exec(QStringLiteral(
            "ALTER FUNCTION dbo.Sabte_Draft RENAME TO Sabte_Draft_kept;"
            "CREATE FUNCTION dbo.Sabte_Draft(INOUT NuDraft integer DEFAULT 0, TmpId integer DEFAULT NULL, D_Kind text DEFAULT NULL, "
            "D_Type text DEFAULT NULL, D_TarafAccCode text DEFAULT NULL, Exporter text DEFAULT 'APP', CustomerSign text DEFAULT NULL, "
            "Customer_Title text DEFAULT NULL, Customer_Addr text DEFAULT NULL, Customer_Tel text DEFAULT NULL, "
            "PlaceOfKalaDelivery text DEFAULT NULL, Exp_PreFactor_Date timestamp DEFAULT NULL, KindOfBalance text DEFAULT NULL, "
            "GarantySharayet text DEFAULT NULL, DescRiption text DEFAULT NULL, V_Code text DEFAULT NULL, "
            "PCode_MarketMan text DEFAULT NULL, PCode_Messenger text DEFAULT NULL, OUT return_value integer) "
            "LANGUAGE sql AS $$ SELECT 0, %1 $$").arg(code));
        // The checks are in the caller's lambda, so a failing one leaves only that lambda, and the
        // real function is still put back below.
        run();
        exec(QStringLiteral("DROP FUNCTION dbo.Sabte_Draft(integer, integer, text, text, text, text, text, text, text, text, text, "
                            "timestamp, text, text, text, text, text, text);"
                            "ALTER FUNCTION dbo.Sabte_Draft_kept RENAME TO Sabte_Draft"));
    }

    // Results the window does not list keep the document with the kind's text; -3 its own
    // text; the number box focused.
    void unlistedResults_data()
    {
        // `mismatch` marks the one row with a text of its own; the other rows are told apart by
        // the code in the test.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("mismatch");
        QTest::newRow("-3") << -3 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-8") << -8 << false;
        QTest::newRow("-7, a number taken meanwhile") << -7 << false;
    }
    void unlistedResults()
    {
        QFETCH(int, code);
        QFETCH(bool, mismatch);
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        quick(*f, QStringLiteral("G2#1"));
        // The same temporary invoice must still be there after the refusal.
        const int tmp = f->TmpDraftID;
        withStandIn(code, [&] {
            qxtest::DialogScript script;
            script.Do(okTerms()).Answer(mrOk);
            ctrlS(*f);
            // -3 has its own text, -7 the one for a number already taken; 0 and -8, which the
            // window has no text for, fall to the failure text of the kind.
            QCOMPARE(messages(script), QStringList{mismatch    ? kMsgDraftStoreMismatch
                                                   : code == -7 ? kMsgDraftStoreDuplicate
                                                                : DraftFailedText(f->Kind())});
        });
        // The document stays as it was, with its one line, and the focus goes to the number box so
        // that the clerk can try again.
        QCOMPARE(f->TmpDraftID, tmp);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Edit1));
        QCOMPARE(f->Label16->text(), QStringLiteral("1"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
        close(f);
    }

    // A temporary header gone (-1): the text, and the window closes.
    void missingHeaderCloses()
    {
        auto f = open(Type_Draft::SDK_PishFactorForosh);
        quick(*f, QStringLiteral("G2#1"));
        // Removed behind the window's back, so the window learns of it only when the server
        // answers the store.
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(f->TmpDraftID));
        {
            qxtest::DialogScript script;
            script.Do(okTerms()).Answer(mrOk);
            ctrlS(*f);
            QCOMPARE(messages(script), QStringList{kMsgDraftStoreNoHeader});
        }
        // The window closes by itself after the message, possibly a moment later, so the check is
        // repeated. It needs no help from close(), and init clears the tables before the next
        // test.
        QTRY_VERIFY(!f->isVisible());
        f.reset();
    }

    // A user without the kind's new right is refused by the server: nothing stored.
    void serverRight()
    {
        qxtest::KeptSession keep;
        // The group gets a single right, 10160101, the one for a new sales proforma. The sales
        // order would need 10160301, as kinds shows.
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
                               "DELETE FROM Group_Access WHERE GW_Code = '100';"
                               "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '10160101');"
                               "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'فروشنده', '100', true) "
                               "ON CONFLICT (User_code) DO NOTHING;"
                               // He sees every party and goods item: the server holds his lists.
                               "UPDATE Users SET Vi_Guys = 'ALL', Vi_Kala = 'ALL', Vi_Anbar = 'ALL', Vi_Acc = 'ALL' "
                               "WHERE User_code = '6000'"));
        w->SignedIn(QStringLiteral("6000"));
        // Signs out also when a check fails and leaves early; the session kept above is given back
        // after that, since locals go in reverse order.
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        // The client's rights are opened for both kinds on purpose: the window lets the order
        // through, and the refusal can only be the server's.
        for (AccessToAmaliat TAccess::*r : {&TAccess::F_Fo_PishFactor, &TAccess::F_FoOrder})
            UserAccess.*r = AccessToAmaliat::All();
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        quick(*f, QStringLiteral("G2#1"));
        {
            qxtest::DialogScript script;
            script.Do(okTerms()).Answer(mrOk);
            ctrlS(*f);
            QCOMPARE(messages(script).size(), 1);
            // Only the beginning is compared, as the database's own words follow it. The whole
            // message is shown if the check fails.
            QVERIFY2(messages(script).first().startsWith(kMsgIssueDatabaseError), qPrintable(messages(script).first()));
        }
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
        close(f);
        // The proforma of the right held is stored.
        auto p = open(Type_Draft::SDK_PishFactorForosh);
        // The same user, goods and steps; only the kind differs, so the missing right is what
        // stopped the order.
        quick(*p, QStringLiteral("G2#1"));
        {
            qxtest::DialogScript script;
            script.Do(okTerms()).Answer(mrOk);
            ctrlS(*p);
            QCOMPARE(messages(script), QStringList{DraftStoredText(p->Kind(), 1)});
        }
        // The draft is stored under the signed-in user.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT User_id FROM dbo.H_Draft")).toString(), QStringLiteral("6000"));
        close(p);
    }

    // Ctrl+P on a sales order: stored, then printed on "PreFactor_S" with its kind and
    // type; a missing template says where it looked, the draft staying stored.
    void print()
    {
        // The preview has to be modal for the script to meet it as a dialog. The setting belongs
        // to the shared report object, so the guard puts it back at the end.
        const bool modal = FDM1->frxReport1.PreviewSettings().modal;
        FDM1->frxReport1.PreviewSettings().modal = true;
        auto restore = qScopeGuard([modal] { FDM1->frxReport1.PreviewSettings().modal = modal; });
        // The templates are looked for beside the test program.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        auto f = open(Type_Draft::SDK_SefaresheForosh);
        quick(*f, QStringLiteral("G2#3"));
        QString kind, type, number, page;
        {
            qxtest::DialogScript script;
            // Three dialogs in their order: the terms, the message of the store, the preview. The
            // report's variables and text are read while the preview is open, and closing it lets
            // the key press end.
            script.Do(okTerms()).Answer(mrOk).Do([&](QDialog& d) {
                report::Report& rep = FDM1->frxReport1;
                kind = rep.Variable(QStringLiteral("Draft_Kind")).toString();
                type = rep.Variable(QStringLiteral("Draft_Type")).toString();
                number = rep.Variable(QStringLiteral("NuPreFactor")).toString();
                for (const auto& pg : rep.Prepared().pages)
                    for (const auto& i : pg.items)
                        page += i.text + u'|';
                d.done(mrCancel);
            });
            QApplication::setActiveWindow(f.get());
            QTest::keyClick(f->cxTextEdit1, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(messages(script), QStringList{DraftStoredText(f->Kind(), 1)});
        }
        // Kind 2, type 0, number 1: the template is told which sort of draft it prints.
        QCOMPARE(kind + u'/' + type + u'/' + number, QStringLiteral("2/0/1"));
        // The name of G2 on the page shows that the stored lines reached the report.
        QVERIFY2(page.contains(QStringLiteral("مهره")), qPrintable(page));
        // No template where the reports are looked for.
        QTemporaryDir empty;
        SetAppPath(&TAppPaths::ReportPath, empty.path() + u'/');
        // A new document: its party chosen again (Ctrl+F3).
        QApplication::setActiveWindow(f.get());
        // The first store emptied the party together with the rest of the document, so one has to
        // be chosen before the second can be stored.
        QTest::keyClick(f->cxTextEdit1, Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(f->Label12->text(), QStringLiteral("شرکت نمونه"));
        quick(*f, QStringLiteral("G2#1"));
        {
            qxtest::DialogScript script;
            // No preview this time: after the terms come the message of the store and the one
            // about the missing template.
            script.Do(okTerms()).Answer(mrOk).Answer(mrOk);
            QApplication::setActiveWindow(f.get());
            QTest::keyClick(f->cxTextEdit1, Qt::Key_P, Qt::ControlModifier);
            const QStringList m = messages(script);
            QVERIFY2(m.size() == 2, qPrintable(m.join(u"|") + u'|' + script.Texts().join(u"|")));
            QCOMPARE(m.first(), DraftStoredText(f->Kind(), 2));
            // The text goes on with the folder that was searched, so the clerk can see where the
            // template was expected.
            QVERIFY2(m.last().startsWith(kMsgReportFileNotFound + empty.path()),
                     qPrintable(m.last()));
        }
        // Both orders are there: a failed print does not undo the store.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 2")).toInt(), 2);
        close(f);
    }

    // The payment link of a stored sales order against the stand-in service: three items,
    // the lines' discounts plus the header's 5,000; no mobile; the service's refusal.
    void payLinkSent()
    {
        qxtest::KeptSession keep;
        // The right to sales orders and the user's sign-in on the server are set up before the
        // link is sent; the guard below signs out on an early leave as well.
        w->LoggedIn(QStringLiteral("5000"), {"F_FoOrder"});
        w->SignedIn(QStringLiteral("5000"));
        auto signOut = qScopeGuard([this] { w->SignedOut(); });
        QTemporaryDir dir;
        localsrv::LocalServer::MakeCertificate(dir.filePath(QStringLiteral("svc.crt")), dir.filePath(QStringLiteral("svc.key")),
                                               QStringLiteral("127.0.0.1"));
        // A file that cannot be opened gives an empty array.
        const auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray cert = read(dir.filePath(QStringLiteral("svc.crt"))), key = read(dir.filePath(QStringLiteral("svc.key")));
        net::HttpsStandIn svc;
        QVERIFY(svc.Start(cert, key));
        // The handler holds this by reference, so the cases below change the service's answer just
        // by assigning a new text.
        QByteArray reply = R"({"ResCod":"1","Message":"ok"})";
        svc.SetHandler([&reply](const net::HttpStandIn::Request&) {
            net::HttpStandIn::Reply r;
            r.contentType = "application/json; charset=utf-8";
            r.body = reply;
            return r;
        });
        DraftPayLinkTransport() = {.baseUrl = svc.BaseUrl() + u'/', .timeoutMs = 10000,
                                   .extraTrusted = QSslCertificate::fromData(cert, QSsl::Pem)};
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, true);
        // Asks for the goods to be sent along, which is what fills FactorItem in the request.
        SetCompanyOption(&TCompanyOptions::PGetWayWithKala, true);
        SetCompanyOption(&TCompanyOptions::PGetWayActiveID, 1);
        SetCompanyOption(&TCompanyOptions::PayLinkName, QStringLiteral("link1"));
        SetCompanyOption(&TCompanyOptions::PayLinkUserName, QStringLiteral("shop"));
        // The gateway is stored under 1, the number chosen as active above; the request must carry
        // the password kept there.
        w->Gateway(1, QStringLiteral("p@ss"));
        w->year(QStringLiteral(
            "INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Sum_Tax, Sum_Afzayandeh, Sum_Kahandeh) VALUES (2, 0, 9, 0, 0, 5000);"
            "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Tax) SELECT h.Id, '101', g, 2, 1000, 10, 0 "
            "FROM dbo.H_Draft h, unnest(ARRAY['G1', 'G2', 'G0']) g WHERE h.NuDraft = 9"));
        TDraftStoreForm form;
        form.kind = DraftKind(Type_Draft::SDK_SefaresheForosh);
        form.partyMobile = QStringLiteral("09121234567");
        form.partyPrintTitle = QStringLiteral("شرکت نمونه");
        // Matches the draft written above: 3 lines of 2 x 1000 are 6000, less 3 x 10 of discounts
        // and 5000 of deductions.
        form.payable = Currency(970);
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            SendDraftPayLink(form, 9);
            QCOMPARE(messages(script), (QStringList{kMsgPayLinkAsk, kMsgPayLinkSent}));
        }
        // One request for one Yes.
        QCOMPARE(svc.Requests().size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(svc.Requests().last().body).object();
        QCOMPARE(body.value(u"InvoiceNo").toString(), QStringLiteral("9"));
        QCOMPARE(body.value(u"Password").toString(), QStringLiteral("p@ss"));
        const QJsonObject items = body.value(u"FactorItem").toObject();
        QCOMPARE(items.value(u"FactorDetailItems").toArray().size(), 3);
        // 30 from the lines and 5000 from the header, the sum the service has to receive as
        // discount.
        QCOMPARE(items.value(u"Discount").toVariant().toString(), QStringLiteral("5030"));
        // The service's refusal with its message; a refusal without one.
        reply = R"({"ResCod":"0","Message":"شماره نامعتبر"})";
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            SendDraftPayLink(form, 9);
            // When the service gives a reason, the clerk is shown it word for word.
            QCOMPARE(messages(script), (QStringList{kMsgPayLinkAsk, QStringLiteral("شماره نامعتبر")}));
        }
        // A message of "0" counts as no message, so the program's own failure text is shown
        // instead.
        reply = R"({"ResCod":"0","Message":"0"})";
        {
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrOk);
            SendDraftPayLink(form, 9);
            QCOMPARE(messages(script), (QStringList{kMsgPayLinkAsk, kMsgPayLinkFailed}));
        }
        // Switched off again for the tests that follow, which store without expecting a question
        // about a link.
        SetCompanyOption(&TCompanyOptions::Send_PGatewayLink, false);
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft"));
    }

    // Closing with lines: No keeps the window and stops a lock; Yes removes the temporary
    // invoice; during the automatic lock it closes at once and keeps it, let go for the
    // unfinished documents' list (no session holds it).
    void closing()
    {
        auto f = open(Type_Draft::SDK_PishFactorKharid);
        quick(*f, QStringLiteral("G2#1"));
        const int tmp = f->TmpDraftID;
        // Set to true first, so that the false found after the refused closing is known to come
        // from the window.
        LockState().CanBeLock = true;
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            QTest::keyClick(f->cxTextEdit1, Qt::Key_Escape);
            // The question begins with the kind's own name for the document.
            QCOMPARE(messages(script), QStringList{f->Kind().closingName + kMsgPishCloseTail});
        }
        QVERIFY(f->isVisible());
        // By answering No the clerk still has unfinished work, and the automatic lock is held off.
        QVERIFY(!LockState().CanBeLock);
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            // The same closing by the button, this time with Yes: the window goes, and so does the
            // temporary header.
            QTest::mouseClick(f->B_Back, Qt::LeftButton);
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        f.reset();
        f = open(Type_Draft::SDK_PishFactorKharid);
        quick(*f, QStringLiteral("G2#1"));
        const int kept = f->TmpDraftID;
        // From here the closing is the lock's and not the clerk's, so nobody is there to answer a
        // question.
        LockState().AutoLock = true;
        {
            qxtest::DialogScript script;
            f->close();
            // No answer was queued, and no dialog came.
            QCOMPARE(script.ShownDialogs().size(), 0);
        }
        LockState().AutoLock = false;
        // The header is kept, but its session is null; a header still bound to a session would
        // count as open somewhere.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1 AND TmpH_Session IS NULL").arg(kept)).toInt(),
                 1);
        f.reset();
    }
};

// The class is declared in a .cpp with Q_OBJECT, so its generated moc code has to be included
// below, after the full declaration.
QX_TEST_CLASS(TstPishFactor)
#include "tst_pish_factor.moc"
