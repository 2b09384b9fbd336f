// The invoice edit form as a clerk uses it: opened from the main window's actions for a
// sale and a sales return, a number typed and Enter (a missing one, "1-2", 0, the
// purchase's -1), browsing, the totals and lines, a return without its discount columns;
// a drill-down that finds the form open (the two-invoices text) or replaces it; and the
// cancellation by the Delete key with its question.

#include "invoices/UEditBill.h"

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceTransfer.h"
#include "core/UGlobals.h"
#include "ledger/UArticleSource.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

namespace {

// P and Q have CtrMojodi off; cancelShortage adds a good of its own with it on. The account insert
// tolerates codes that the company already has.
const char* kRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) VALUES
        ('P', 'ساده', false, 'I', false, false, false), ('Q', 'دوم', false, 'I', false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P'), ('101', 'Q');)";

} // namespace

// The cases share one company database and one main window and run in the order they are declared.
// Each starts with a new guard and ends with its forms closed, but what it writes to the database
// stays. A case that changes an invoice others read therefore puts it back, and the cancellation
// of sale 2 comes after the cases that open that sale.
class TstEditBill : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // UserAccess is global and these cases rewrite it, so the rights found at the start are kept
    // here to be put back.
    qxtest::Kept<TAccess> rights_{UserAccess};
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;
    std::unique_ptr<qxtest::DialogScript> guard;   // a dialog no case answers fails the case

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // An invoice of the kind with lines "K:qty:price" into a new temporary document.
    void issue(const QString& kind, int number, const QString& party, const QStringList& lines, const QString& date)
    {
        // The header row comes first because its generated Id ties the lines to the document.
        const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('%1') RETURNING Id").arg(date)).toInt();
        // Every line gets a discount of 10, whatever its quantity and price. "Q:1.5:900" is good
        // Q, quantity 1.5, price 900.
        for (const QString& l : lines)
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif) VALUES (%1, '101', '%2', %3, %4, 10)")
                     .arg(doc)
                     .arg(l.section(u':', 0, 0), l.section(u':', 1, 1), l.section(u':', 2, 2)));
        // A sale and a purchase return debit the party, a purchase and a sales return credit it,
        // and the procedures name the argument accordingly.
        const QString partyArg = kind == QLatin1String("FO") || kind == QLatin1String("BKH") ? QStringLiteral("Debit_Acc")
                                                                                             : QStringLiteral("Credit_Acc");
        // For FO and number 1 the call reads Sodore_F_FO(TmpId => …, NuFO => 1, Debit_Acc => '…').
        // A failed QVERIFY leaves only this helper, so the calling case goes on, already marked as
        // failed.
        QVERIFY(value(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_%1(TmpId => %2, Nu%1 => %3, %4 => '%5')")
                          .arg(kind)
                          .arg(doc)
                          .arg(number)
                          .arg(partyArg, party))
                    .toInt() > 0);
    }

    // The flags of the groups the user sees, of every kind.
    static void setFlags(bool on)
    {
        // The sale and the purchase have seven flags each, the two returns five: they have none
        // for the expenses or the OU group. A case that changes the flags opens a new form
        // afterwards to see their effect.
        TAccess& a = UserAccess;
        for (bool* f : {&a.User_CanSeeTakhfifKolli_InFo, &a.User_CanSeeAnbarAgent_InFo, &a.User_CanSeeFactorHazineh_InFo,
                        &a.User_CanSeeOU_InFo, &a.User_CanSeeNote_InFo, &a.User_CanSeeSource_InFo, &a.User_CanSeeTax_InFo,
                        &a.User_CanSeeTakhfifKolli_InKH, &a.User_CanSeeAnbarAgent_InKH, &a.User_CanSeeFactorHazineh_InKH,
                        &a.User_CanSeeOU_InKH, &a.User_CanSeeNote_InKH, &a.User_CanSeeSource_InKh, &a.User_CanSeeTax_InKh,
                        &a.User_CanSeeTakhfifKolli_InBFO, &a.User_CanSeeAnbarAgent_InBFO, &a.User_CanSeeNote_InBFO,
                        &a.User_CanSeeSource_InBFo, &a.User_CanSeeTax_InBFo, &a.User_CanSeeTakhfifKolli_InBKH,
                        &a.User_CanSeeAnbarAgent_InBKH, &a.User_CanSeeNote_InBKH, &a.User_CanSeeSource_InBKh,
                        &a.User_CanSeeTax_InBKh})
            *f = on;
    }
    // Names come out in the order of the list below, which the expected lists in accessMask have
    // to follow.
    static QStringList hidden(TFEditBill* f)
    {
        QStringList names;
        // isHidden is true only for a widget hidden itself. One that is merely on a page not in
        // front does not count, as it would with a test of isVisible.
        for (QWidget* g : {f->TB_Takhfif, f->TB_Anbardar, f->GroupExpenses, f->TB_Kasry_Ezafi, f->Tb_Desc, f->Tb_Refrence,
                           f->Tb_Maliat, f->Tb_Tax, f->TB_Personnel, f->Tb_Driver, f->Tb_DueDate})
            if (g->isHidden())
                names << g->objectName();
        return names;
    }

    // Executes the action as the main window would and returns the form found afterwards, or null
    // when none is open.
    TFEditBill* open(const char* action)
    {
        actions->Execute(QString::fromLatin1(action));
        return shown();
    }
    // Looks the form up among the MDI children each time, so a case can tell whether the form it
    // holds is still the one shown.
    TFEditBill* shown()
    {
        QMdiSubWindow* sw = actions->FindMdiChild(QStringLiteral("FEditBill"));
        return sw ? qobject_cast<TFEditBill*>(sw->widget()) : nullptr;
    }
    void closeAll()
    {
        // Deleting the subwindows outright takes their forms with them at once, with no close
        // request and no deferred deletion. The loop runs over a list returned by value, which the
        // deletions do not disturb.
        for (QMdiSubWindow* sw : area->subWindowList())
            delete sw;
    }
    // Selecting the old text first makes the typed number replace it, and Return makes the form
    // load it. The cases also retype the same number to load an invoice again after a change in
    // the database.
    static void type(TFEditBill* f, const QString& number)
    {
        f->Edit1->setFocus();
        f->Edit1->selectAll();
        QTest::keyClicks(f->Edit1, number);
        QTest::keyClick(f->Edit1, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // Has to come first: exec, value and issue all go through its connection.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editbill"));
        exec(QString::fromUtf8(kRows));
        for (TInvoiceKind k : invoice_kind::kAll)
            invoice_kind::Rights(k, UserAccess) = AccessToAmaliat::All();
        setFlags(true);
        FDM0->ThisYearIsActive = true;
        // The purchase brings in 10 of P and 5 of Q before the sales take any. Numbers run
        // separately for each kind, so purchase 1, sale 1 and return 1 exist side by side.
        issue(QStringLiteral("KH"), 1, QStringLiteral("3001000100001"), {QStringLiteral("P:10:1000"), QStringLiteral("Q:5:500")},
              QStringLiteral("2024-04-01"));
        issue(QStringLiteral("FO"), 1, QStringLiteral("1002000100001"), {QStringLiteral("P:2:2000"), QStringLiteral("Q:1.5:900")},
              QStringLiteral("2024-04-02"));
        issue(QStringLiteral("FO"), 2, QStringLiteral("1002000100001"), {QStringLiteral("P:1:2000")}, QStringLiteral("2024-04-03"));
        issue(QStringLiteral("BFO"), 1, QStringLiteral("1002000100001"), {QStringLiteral("P:1:2000")}, QStringLiteral("2024-04-04"));
        RegisterInvoiceScreens();
        main = std::make_unique<QWidget>();
        main->resize(1200, 800);
        area = new QMdiArea(main.get());
        area->resize(1200, 800);
        actions = std::make_unique<TActionDispatcher>(area, main.get());
        // Only the ViewF_ actions are added, so open() works with those names alone.
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.name).startsWith(QStringLiteral("ViewF_")))
                actions->Add(MainActionDef(row));
        main->show();
    }
    // Takes things down against the order they were made: the forms, the dispatcher that was given
    // the area and the window, the window that owns the area, and last the database.
    void cleanupTestCase()
    {
        closeAll();
        actions.reset();
        main.reset();
        w.reset();
    }
    void init() { guard = std::make_unique<qxtest::DialogScript>(); }
    void cleanup()
    {
        // The unanswered dialogs are read before the guard goes, and the check comes last: a
        // failing QVERIFY returns at once and would leave the forms open for the next case.
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        closeAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // A sale typed in: its party (an account of no party: its name), totals, lines, the
    // voucher and dispatch note; the tax columns hidden at no tax; the refusals; browsing.
    void viewingAndBrowsing()
    {
        TFEditBill* f = open("ViewF_FO");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("اصلاح فاکتور فروش"));
        QCOMPARE(f->Label13->text(), QStringLiteral("مشخصات خريدار:"));
        // With no invoice loaded there is nothing to cancel yet.
        QVERIFY(!f->dxButton2->isEnabled());
        type(f, QStringLiteral("1"));
        QCOMPARE(f->FID, 1);
        QCOMPARE(f->Label12->text(), QStringLiteral("آرش"));
        QCOMPARE(f->Label27->text(), QStringLiteral("1002000100001"));
        QCOMPARE(f->MsKalaFactor.RecordCount(), 2);
        // 2 × 2000 + 1.5 × 900 = 5350, and the discounts of 10 on two lines bring the payable
        // amount to 5330.
        QCOMPARE(f->cxSumPrice->text(), QStringLiteral("5,350"));
        QCOMPARE(f->cxPayable->text(), QStringLiteral("5,330"));
        QVERIFY(!f->Label23->text().isEmpty());
        QVERIFY(!f->Label25->text().isEmpty());
        QVERIFY(!f->GvKala->IsColumnShown(QStringLiteral("K_Tax")));
        QTest::keyClick(f->GvKala, Qt::Key_F7);   // the preview row of the descriptions, and back
        QCOMPARE(f->GvKala->PreviewField(), QStringLiteral("K_Desc"));
        QTest::keyClick(f->GvKala, Qt::Key_F7, Qt::ShiftModifier);
        QCOMPARE(f->GvKala->PreviewField(), QString());
        QVERIFY(f->dxButton2->isEnabled() && f->dxButton4->isEnabled());
        // In a year closed for changes the invoice shows, and cannot be cancelled.
        FDM0->ThisYearIsActive = false;
        // Entering the number again loads the invoice anew, now under the closed year.
        type(f, QStringLiteral("1"));
        QVERIFY(!f->dxButton2->isEnabled() && f->dxButton4->isEnabled());
        FDM0->ThisYearIsActive = true;

        qxtest::DialogScript script;
        // One acceptance for each of the four refused entries below. They are queued beforehand
        // because a message holds up the key press that raised it until it is answered.
        script.Accept().Accept().Accept().Accept();
        type(f, QStringLiteral("99"));
        type(f, QStringLiteral("1-2"));
        type(f, QStringLiteral("0"));
        type(f, QStringLiteral("-1"));
        // Only 99 is looked up and not found. "1-2" is neither calculated nor cut to 1, and gets
        // the same text as 0 and -1.
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("فاکتور فروشي") + kMsgEditBillNotFound, kMsgEditBillBelowZero,
                                              kMsgEditBillBelowZero, kMsgEditBillBelowZero}));
        // A refused number also drops the invoice shown before, which turns printing off.
        QCOMPARE(f->FID, 0);
        QVERIFY(!f->dxButton4->isEnabled());

        // Browsing: the last, then the one before it; a number not in the list starts from the first.
        QTest::mouseClick(f->cxHeader2->Section(0), Qt::LeftButton);
        QCOMPARE(f->FID, 2);
        QTest::mouseClick(f->cxHeader2->Section(2), Qt::LeftButton);
        QCOMPARE(f->FID, 1);
        // Set without Enter, so 77 is only text in the box when the browsing reads it. It lands on
        // sale 2, where section 0 went as well.
        f->Edit1->setText(QStringLiteral("77"));
        QTest::mouseClick(f->cxHeader2->Section(1), Qt::LeftButton);
        QCOMPARE(f->FID, 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A return from the main window has no expenses group and no discount columns; one a
    // report opens in full keeps them.
    void returnsWithoutDiscounts()
    {
        TFEditBill* f = open("ViewF_BFO");
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("اصلاح فاکتور برگشت از فروش"));
        QVERIFY(!f->GvKala->IsColumnShown(QStringLiteral("Takhfif")));
        type(f, QStringLiteral("1"));
        QCOMPARE(f->MsKalaFactor.RecordCount(), 1);
        // Without this the next call would find the return's form already open instead of starting
        // from none.
        closeAll();
        // With false as its last argument the return opens with the discount columns that the main
        // window's action leaves out.
        OpenInvoiceDocument(*actions, Type_EBill::TEB_BFO, 1, TInvoiceOpenRule::Replace, false);
        f = shown();
        QVERIFY(f);
        QCOMPARE(f->FID, 1);
        QVERIFY(f->GvKala->IsColumnShown(QStringLiteral("Takhfif")));
    }

    // A drill-down finds the form open: Front brings it with the two-invoices text and
    // leaves it; Replace closes it and shows the invoice asked for.
    void drillDowns()
    {
        qxtest::DialogScript script;
        OpenInvoiceDocument(*actions, Type_EBill::TEB_FO, 2, TInvoiceOpenRule::Front);
        TFEditBill* f = shown();
        QVERIFY(f);
        QCOMPARE(f->FID, 2);
        // Queued only now, so a message at the first opening would have had no answer and would
        // show up as unexpected.
        script.Accept();
        OpenInvoiceDocument(*actions, Type_EBill::TEB_KH, 1, TInvoiceOpenRule::Front);
        QCOMPARE(script.Texts(), QStringList{kMsgTwoInvoicesEdited});
        // The same form object with the same number: the refused request neither replaced the form
        // nor loaded anything into it.
        QCOMPARE(shown(), f);
        QCOMPARE(f->FID, 2);
        OpenInvoiceDocument(*actions, Type_EBill::TEB_KH, 1, TInvoiceOpenRule::Replace);
        // A form replaced this way is deleted by a deferred event, which no event loop delivers
        // here. Sending it by hand keeps shown() from finding the old form and lets the subwindow
        // count be 1. The old pointer is not to be used after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = shown();
        QVERIFY(f);
        QCOMPARE(f->Kind(), TInvoiceKind::Purchase);
        QCOMPARE(f->FID, 1);
        QCOMPARE(int(area->subWindowList().size()), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The voucher window's drill-down opens the real form on the article's invoice; a second
    // one brings it to the front with the two-invoices text. The openers name no step of
    // the form.
    void voucherDrillDown()
    {
        QCOMPARE(ArticleSourceStepProblems(), QStringList());
        QCOMPARE(MainActionStepProblems(), QStringList());
        qxtest::DialogScript script;
        // The source is a number field's name with its value: "NuFO" and 2 lead to sale 2, "NuKH"
        // below to purchase 1.
        actions->Run(ArticleSourceAction({QStringLiteral("NuFO"), 2}, Qt::NoModifier, main.get()));
        TFEditBill* f = shown();
        QVERIFY(f);
        QCOMPARE(f->Kind(), TInvoiceKind::Sale);
        QCOMPARE(f->FID, 2);
        QCOMPARE(f->MsKalaFactor.RecordCount(), 1);
        // Only the second opening meets a form already open, so only that one has a message to
        // accept.
        script.Accept();
        actions->Run(ArticleSourceAction({QStringLiteral("NuKH"), 1}, Qt::NoModifier, main.get()));
        QCOMPARE(script.Texts(), QStringList{kMsgTwoInvoicesEdited});
        QCOMPARE(shown(), f);
        QCOMPARE(f->FID, 2);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The note and the reference written in place by their buttons' second press; a cleared
    // due date is stored as NULL, so the sale still counts as unsettled.
    void changesInPlace()
    {
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1"));
        f->Pages->setCurrentIndex(1);
        QVERIFY(f->cxTextEdit1->isReadOnly());
        // The first press unlocks the box, the second writes the note and locks it again.
        QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
        QVERIFY(!f->cxTextEdit1->isReadOnly());
        f->cxTextEdit1->setText(QStringLiteral("ارسال با باربری"));
        QTest::mouseClick(f->SpeedButton4, Qt::LeftButton);
        QVERIFY(f->cxTextEdit1->isReadOnly());
        // Read from the table itself, since the box would show the typed text even if nothing had
        // been stored.
        QCOMPARE(value(QStringLiteral("SELECT Note FROM dbo.H_FO WHERE NuFO = 1")).toString(), QStringLiteral("ارسال با باربری"));
        // The due date is kept in two tables. Both are filled first, so that clearing it can be
        // seen to reach both.
        exec(QStringLiteral("UPDATE dbo.H_FO SET Usance = '1403/02/01' WHERE NuFO = 1; "
                            "UPDATE dbo.H_Fo_Liqui SET Fo_Usance = '1403/02/01' WHERE Nu_Fo = 1"));
        // The form has to load the sale again to pick up the date written behind its back.
        type(f, QStringLiteral("1"));
        QCOMPARE(f->cx_MTasvie->text(), QStringLiteral("1403/02/01"));
        // The first press, which unlocks the reference and due date boxes.
        QTest::mouseClick(f->RzToolButton1, Qt::LeftButton);
        // Enter moves through the boxes; a date box is left only with a date.
        f->Pages->setCurrentIndex(1);
        f->activateWindow();
        f->cx_RefNu->setFocus();
        QTest::keyClick(f->cx_RefNu, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), f->cx_RefDate);
        // Month 13 and day 40 make a text that has the shape of a date and is none.
        QTest::keyClicks(f->cx_RefDate, QStringLiteral("1403/13/40"));
        // Queued before the key press. The checks after it wait with QTRY because the message and
        // the return of the focus may come only once events are processed.
        guard->Accept();
        QTest::keyClick(f->cx_RefDate, Qt::Key_Return);
        QTRY_COMPARE(guard->LastText(), kMsgFactorBadDate);
        QTRY_COMPARE(f->focusWidget(), f->cx_RefDate);   // the window's focus, active or not
        // Setting the texts directly goes round the check on Enter, so the bad date reaches the
        // saving step.
        f->cx_RefNu->setText(QStringLiteral("R-77"));
        f->cx_RefDate->setText(QStringLiteral("1403/13/40"));
        f->cx_MTasvie->clear();
        QTest::mouseClick(f->RzToolButton1, Qt::LeftButton);
        QVERIFY(f->cx_RefNu->isReadOnly());
        // Joining a NULL with || would make the whole result NULL, hence the coalesce. The
        // brackets make an empty date visible: "null null R-77 []" means that both due dates are
        // NULL, the reference number is stored and the bad date became empty text.
        QCOMPARE(value(QStringLiteral("SELECT coalesce(h.Usance, 'null') || ' ' || coalesce(q.Fo_Usance, 'null') || ' ' || "
                                      "l.RefNu || ' [' || l.RefShDate || ']' FROM dbo.H_FO h JOIN dbo.H_Fo_Liqui q ON "
                                      "q.Nu_Fo = h.NuFO JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber WHERE h.NuFO = 1"))
                     .toString(),
                 QStringLiteral("null null R-77 []"));
    }

    // Ctrl+4 writes sale 1520's lines as F_FO_1520.FFO, checked element by element: the
    // namespaces, one attribute type per column in order, one row per line, nulls left out,
    // "." decimals; the reader takes it back with and without a byte-order mark.
    void transferFile()
    {
        QCOMPARE(TransferFileName(TInvoiceKind::PurchaseReturn, 7), QStringLiteral("F_BKH_7.FBKH"));
        // A sale of its own, so it can be removed at the end without touching the invoices other
        // cases count on.
        issue(QStringLiteral("FO"), 1520, QStringLiteral("1002000100001"), {QStringLiteral("P:2:2000"), QStringLiteral("Q:1.5:900")},
              QStringLiteral("2024-04-06"));
        QTemporaryDir dir;
        qxtest::Kept<QString> path{&TAppPaths::TransferPath};
        SetAppPath(&TAppPaths::TransferPath, dir.path() + u'/');
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1520"));
        f->Edit1->setText(QStringLiteral("../x"));   // the box's text reaches no path
        guard->Accept();
        QTest::keyClick(f, Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(guard->LastText(), kMsgEditBillTransferred);
        // The list must match exactly, so a second file in the folder would fail the case too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("F_FO_1520.FFO")});
        QFile file(dir.filePath(QStringLiteral("F_FO_1520.FFO")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QStringList columns, elements;
        QList<QXmlStreamAttributes> rows;
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            // Attributes and namespace declarations belong to start elements; the other tokens are
            // passed over.
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            elements << r.qualifiedName().toString();
            if (r.qualifiedName() == u"xml") {
                // Compared as a list, so the order of the four declarations matters as well as
                // their addresses.
                QStringList ns;
                for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
                    ns << d.prefix().toString() + u'=' + d.namespaceUri().toString();
                QCOMPARE(ns, (QStringList{QStringLiteral("s=uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"),
                                          QStringLiteral("dt=uuid:C2F41010-65B3-11d1-A29F-00AA00C14882"),
                                          QStringLiteral("rs=urn:schemas-microsoft-com:rowset"), QStringLiteral("z=#RowsetSchema")}));
            } else if (r.qualifiedName() == u"s:AttributeType") {
                // The name is added before the comparison, so numbering starts at 1 and must rise
                // by 1 with each column.
                columns << r.attributes().value(QStringLiteral("name")).toString();
                QCOMPARE(r.attributes().value(QStringLiteral("rs:number")).toInt(), int(columns.size()));
            } else if (r.qualifiedName() == u"z:row") {
                rows << r.attributes();
            }
        }
        // atEnd is true after a parse error as well, so without this check a broken document would
        // merely look like a shorter one.
        QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
        QCOMPARE(elements.mid(0, 3), (QStringList{QStringLiteral("xml"), QStringLiteral("s:Schema"), QStringLiteral("s:ElementType")}));
        QCOMPARE(int(elements.count(QStringLiteral("s:datatype"))), int(columns.size()));
        QVERIFY(elements.contains(QStringLiteral("s:extends")) && elements.contains(QStringLiteral("rs:data")));
        const QStringList fields = f->MsKalaFactor.FieldNames();
        // The file's columns are those of the form's goods table, in the same order.
        QCOMPARE(columns, fields);
        QCOMPARE(int(rows.size()), 2);
        // Row 1 is the second line, good Q, whose quantity 1.5 shows whether the decimal point is
        // written as ".".
        QCOMPARE(rows[1].value(QStringLiteral("K_Code")).toString(), QStringLiteral("Q"));
        QCOMPARE(rows[1].value(QStringLiteral("K_Qty1")).toString(), QStringLiteral("1.5"));
        QVERIFY(!rows[1].hasAttribute(QStringLiteral("K_Desc")));   // no description: left out
        QVERIFY(xml.contains("xmlns:z='#RowsetSchema'"));            // attributes in apostrophes
        // The same expectations hold for both forms of the document, so the three bytes of the
        // mark must not end up in the parsed content.
        for (const QByteArray& doc : {xml, QByteArray("\xEF\xBB\xBF") + xml}) {
            QString error;
            const std::optional<TRowset> rs = ReadRowsetXml(doc, &error);
            QVERIFY2(rs, qPrintable(error));
            QCOMPARE(rs->columns, fields);
            QCOMPARE(rs->rows.size(), 2);
            QCOMPARE(rs->rows[1].value(QStringLiteral("K_Code")), QStringLiteral("Q"));
            QCOMPARE(rs->rows[1].value(QStringLiteral("K_Qty1")), QStringLiteral("1.5"));
            QCOMPARE(rs->rows[1].value(QStringLiteral("Price")), QStringLiteral("900"));
            QVERIFY(!rs->rows[1].contains(QStringLiteral("K_Desc")));
        }
        // A document that declares entities of its own is refused.
        QVERIFY(!ReadRowsetXml("<?xml version='1.0'?><!DOCTYPE x [<!ENTITY e 'boom'>]><xml>&e;</xml>"));
        // Cancelling leaves a draft row behind, which the next statement removes, so that nothing
        // of sale 1520 reaches the later cases.
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_F_FO(1520)")).toInt(), 1);
        exec(QStringLiteral("DELETE FROM dbo.H_Draft WHERE NuDelFactor = 1520"));
    }

    // The print button prints the invoice and raises its counter (three prints: 3); the menu
    // prints its voucher and its dispatch note; a missing template says so and leaves the
    // counter.
    void printing()
    {
        // Kept because the path and the preview setting below are shared by the whole program and
        // must go back to their old values even when a check fails midway.
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        report::Report& rep = FDM1->frxReport1;
        qxtest::Kept<bool> modal(rep.PreviewSettings().modal);
        // A modal preview is a dialog that guard->Do can handle, and the click that opened it
        // returns only once the preview is closed. The lists are then complete when the next line
        // runs.
        rep.PreviewSettings().modal = true;
        QStringList previews, pdfs, variables;
        QTemporaryDir out;
        // Runs inside each preview, while the prepared pages and the variables still belong to
        // that print: the next print uses the same report object. It adds one entry to each of the
        // three lists, so one index means the same print in all of them.
        const auto preview = [&](QDialog& d) {
            QStringList texts;
            for (const auto& pg : rep.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.text;
            previews << texts.join(u'|');
            const QString pdf = out.filePath(QStringLiteral("print%1.pdf").arg(previews.size()));
            // A failed export adds an empty text, which keeps the lists in step and fails the
            // checks on the content further down.
            pdfs << (rep.ExportPdf(pdf) ? rtk::Squeeze(rtk::PdfText(pdf)) : QString());
            QStringList v;
            for (const char* name : {"LinkId", "ActionNu", "ActionKind", "Num", "Basic"})
                v << rep.Variable(QString::fromLatin1(name)).toString();
            variables << v.join(u' ');
            d.done(mrCancel);
        };
        // Asks the database each time, so it shows what was stored and not what the form displays.
        const auto counter = [this] { return value(QStringLiteral("SELECT Fo_PrintNU FROM dbo.H_FO WHERE NuFO = 1")).toInt(); };
        // The checks expect an exact count, so it starts from 0 whatever was printed before.
        exec(QStringLiteral("UPDATE dbo.H_FO SET Fo_PrintNU = 0 WHERE NuFO = 1"));
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1"));
        for (int i = 0; i < 3; ++i) {
            guard->Do(preview);
            // Three quarters of the way across hits the button itself; the arrow that opens the
            // menu is at the left.
            QTest::mouseClick(f->dxButton4, Qt::LeftButton, {}, QPoint(f->dxButton4->width() * 3 / 4, f->dxButton4->height() / 2));
        }
        QCOMPARE(counter(), 3);
        QCOMPARE(f->LPrintCount->text(), QStringLiteral("تعداد چاپ : 3"));
        QCOMPARE(previews.size(), 3);
        QVERIFY2(previews.first().contains(QStringLiteral("فاکتور فروش")), qPrintable(previews.first()));
        // These two follow the three invoice prints, so the voucher has index 3 and the dispatch
        // note index 4 in the lists.
        for (const char* item : {"PrintSanad", "PrintGhabz"}) {
            guard->Do(preview);
            auto* a = f->dxButton4->menu()->findChild<QAction*>(QString::fromLatin1(item));
            QVERIFY(a);
            a->trigger();
        }
        QCOMPARE(previews.size(), 5);
        QVERIFY2(previews[4].contains(QStringLiteral("حواله")), qPrintable(previews[4]));
        // The print list opened by the button's arrow: every item live for this sale; with no
        // voucher shown its voucher item is inactive.
        const auto listed = [f] {
            // The click does not return while the menu is open, so the reading is scheduled before
            // it and runs inside the menu's own event loop, then closes the menu. With no menu
            // open the result is empty and the comparison fails. An inactive item is marked with
            // "-".
            QStringList live;
            QTimer::singleShot(0, f, [&live] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    live << a->objectName() + (a->isEnabled() ? QString() : QStringLiteral("-"));
                menu->close();
            });
            QTest::mouseClick(f->dxButton4, Qt::LeftButton, {}, QPoint(6, f->dxButton4->height() / 2));   // the arrow, at the left
            return live.join(u' ');
        };
        QCOMPARE(listed(), QStringLiteral("PrintSanad PrintGhabz N_Fax Xml2 ExportExl"));
        const QString voucher = f->Label23->text();
        // The voucher item goes by this label's text. It is put back afterwards because the check
        // of the voucher's variables reads it again.
        f->Label23->clear();
        QCOMPARE(listed(), QStringLiteral("PrintSanad- PrintGhabz N_Fax Xml2 ExportExl"));
        f->Label23->setText(voucher);
        // The PDFs: the invoice and the dispatch note with their goods, the voucher with its
        // variables (the link, the invoice, its kind, the voucher's number).
        for (int i : {0, 4})
            QVERIFY2(pdfs[i].contains(rtk::Squeeze(QStringLiteral("ساده"))), qPrintable(pdfs[i].left(300)));
        QVERIFY(!pdfs[3].isEmpty());
        // The five variables are joined by blanks; the last one is empty for the voucher, hence
        // the blank at the end of the expected text.
        QCOMPARE(variables[3], QStringLiteral("%1 1 1 %2 ").arg(qint64(f->SelectedFactorLinkID)).arg(f->Label23->text()));
        // Section 4 is the fifth variable, Basic, which is 1 for the dispatch note.
        QCOMPARE(variables[4].section(u' ', 4), QStringLiteral("1"));
        // An empty folder in place of the templates makes the next print fail before it can count.
        QTemporaryDir empty;
        SetAppPath(&TAppPaths::ReportPath, empty.path() + u'/');
        guard->Accept();
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!guard->LastText().isEmpty());
        QCOMPARE(counter(), 3);
    }

    // The party of the account: shown whole while the user sees it, a sale's one-off buyer
    // data first; outside his visible parties only its code and the first 70 characters of
    // its address.
    void partyShown()
    {
        // The address is a six-letter word repeated 20 times, 120 characters, so a cut at 70
        // shows. The link row takes P_Code from the account itself.
        exec(QStringLiteral(
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, Addr, Tel, G_Credit) VALUES ('G01', 'شرکت الف', repeat('خيابان', 20), '021-1', 500);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT 'G01', Acc_Code, P_Code FROM dbo.Accounting_Code "
            "WHERE Acc_Code = '1002000100001';"));
        // Reopened with ALL so that the party just added is among the rows.
        FDM1->TGuys.Close();
        FDM1->TGuys.ParamByName(u"ViGuys").SetAsString(QStringLiteral("ALL"));
        FDM1->TGuys.Open();
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1"));
        QCOMPARE(f->Label11->text(), QStringLiteral("G01"));
        QCOMPARE(f->Label12->text(), QStringLiteral("شرکت الف"));
        QCOMPARE(f->Label19->text(), QStringLiteral("021-1"));
        QCOMPARE(f->TarafCode, QStringLiteral("G01"));
        // Only the name and the telephone are given for this one sale, and they take the place of
        // the party's own.
        exec(QStringLiteral("UPDATE dbo.H_FO SET Fo_T_Name = 'رهگذر', Fo_T_Tel1 = '0912' WHERE NuFO = 1"));
        type(f, QStringLiteral("1"));
        QCOMPARE(f->Label12->text(), QStringLiteral("رهگذر"));
        QCOMPARE(f->Label19->text(), QStringLiteral("0912"));
        // A closed party table stands for a user who may not see this party.
        FDM1->TGuys.Close();
        type(f, QStringLiteral("1"));
        QCOMPARE(f->Label11->text(), QStringLiteral("G01"));
        // The one-off name is still stored with the sale, yet it is not shown either.
        QCOMPARE(f->Label12->text(), QString());
        QCOMPARE(f->Label14->text().size(), 70);
        // Removes the link row before the party it points to and clears the one-off data, so the
        // later cases find the sales as initTestCase made them.
        exec(QStringLiteral("UPDATE dbo.H_FO SET Fo_T_Name = NULL, Fo_T_Tel1 = NULL; DELETE FROM dbo.Guys_Acc WHERE G_Code = 'G01'; "
                            "DELETE FROM dbo.Guys WHERE Guy_Code = 'G01'"));
    }

    // The groups follow the user's flags of the kind; the tax status, the marketers, the
    // driver and the due date follow the kind; a return's additions show whatever the flags.
    void accessMask()
    {
        TFEditBill* f = open("ViewF_FO");
        // A sale with every flag on is the one combination here that hides nothing.
        QCOMPARE(hidden(f), QStringList());
        closeAll();
        setFlags(false);
        f = open("ViewF_FO");
        // Exactly the seven groups that have a flag. The tax status, the marketers, the driver and
        // the due date remain, because a sale has them whatever the flags say.
        QCOMPARE(hidden(f), (QStringList{QStringLiteral("TB_Takhfif"), QStringLiteral("TB_Anbardar"), QStringLiteral("GroupExpenses"),
                                         QStringLiteral("TB_Kasry_Ezafi"), QStringLiteral("Tb_Desc"), QStringLiteral("Tb_Refrence"),
                                         QStringLiteral("Tb_Maliat")}));
        closeAll();
        f = open("ViewF_BKH");
        // TB_Kasry_Ezafi is missing from this list: a return keeps it with the flags off. The last
        // four names are hidden by the kind.
        QCOMPARE(hidden(f), (QStringList{QStringLiteral("TB_Takhfif"), QStringLiteral("TB_Anbardar"), QStringLiteral("GroupExpenses"),
                                         QStringLiteral("Tb_Desc"), QStringLiteral("Tb_Refrence"), QStringLiteral("Tb_Maliat"),
                                         QStringLiteral("Tb_Tax"), QStringLiteral("TB_Personnel"), QStringLiteral("Tb_Driver"),
                                         QStringLiteral("Tb_DueDate")}));
        setFlags(true);
        closeAll();
        f = open("ViewF_KH");
        // With the flags on again, what a purchase still hides comes from its kind alone.
        QCOMPARE(hidden(f), (QStringList{QStringLiteral("Tb_Tax"), QStringLiteral("TB_Personnel"), QStringLiteral("Tb_Driver"),
                                         QStringLiteral("Tb_DueDate")}));
    }

    // The date button: its own right, the question, the date, the year's bounds; the sale
    // and its dispatch note move, the voucher keeps its date; a closed year disables it.
    void dateChange()
    {
        // Fixes the financial year from 2024-03-20 to 2025-03-20, so the dates typed below lie
        // inside or outside it by known amounts.
        qxtest::Kept<QDateTime> begin{FDM0->BeginYearDate}, end{FDM0->EndYearDate};
        FDM0->BeginYearDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        FDM0->EndYearDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
        // Gives the dates of the sale, its dispatch note and its earliest voucher row as one text,
        // so a single comparison covers all three.
        const auto dates = [this] {
            return value(QStringLiteral("SELECT h.FO_Date::date || ' ' || g.GH_Date::date || ' ' || "
                                        "(SELECT min(s.tarikh)::date FROM dbo.Sanad s WHERE s.Act_Code = h.IdLinkNumber) "
                                        "FROM dbo.H_FO h JOIN dbo.H_Ghabz g ON g.Id_Ghabz = h.Id_Ghabz WHERE h.NuFO = 1"))
                .toString();
        };
        const QString before = dates();
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1"));
        QCOMPARE(f->Label9->text(), QStringLiteral("1403/01/14"));
        qxtest::Kept<bool> right{UserAccess.FGM_FO_ChangeDate};
        // The other rights stay on, which shows that the button asks for this one.
        UserAccess.FGM_FO_ChangeDate = false;
        guard->Accept();
        QTest::mouseClick(f->ChangeDate_Btn, Qt::LeftButton);
        QCOMPARE(guard->LastText(), kScreenRefusal);
        UserAccess.FGM_FO_ChangeDate = true;
        // 1404/02/01 is 2025-04-21, a month after the year's end. The answers follow the dialogs:
        // the question, the date, the refusal.
        guard->Answer(mrYes).Input(QStringLiteral("1404/02/01")).Accept();
        QTest::mouseClick(f->ChangeDate_Btn, Qt::LeftButton);
        QCOMPARE(guard->LastText(), QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"));
        QCOMPARE(dates(), before);
        guard->Answer(mrYes).Input(QStringLiteral("1403/01/20")).Accept();
        QTest::mouseClick(f->ChangeDate_Btn, Qt::LeftButton);
        // The guard collects the texts of the whole case, so only the last three belong to this
        // attempt.
        QCOMPARE(guard->Texts().mid(guard->Texts().size() - 3),
                 (QStringList{kMsgEditBillAskDate, QStringLiteral("تاريخ فاکتور را وارد نماييد"), kMsgEditBillDateChanged}));
        QCOMPARE(f->Label9->text(), QStringLiteral("1403/01/20"));
        // 1403/01/20 is 2024-04-08, expected for the sale and the note. Section 2 of the earlier
        // text is the voucher's date, which must not have moved.
        QCOMPARE(dates(), QStringLiteral("2024-04-08 2024-04-08 ") + before.section(u' ', 2));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        FDM0->ThisYearIsActive = false;
        type(f, QStringLiteral("1"));
        QVERIFY(!f->ChangeDate_Btn->isEnabled());
        FDM0->ThisYearIsActive = true;
        // Moves the sale back to 2024-04-02, its date from initTestCase, for the cases that
        // follow.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Change_Invoice_Date('FO', 1, '2024-04-02')")).toInt(), 1);
    }

    // Ctrl+5 exports the goods grid: the save dialog offers " فاکتور فروش " (for every kind);
    // a file asked for as ".xls" is an XLSX workbook.
    void gridExport()
    {
        QTemporaryDir dir;
        TFEditBill* f = open("ViewF_BFO");
        type(f, QStringLiteral("1"));
        QString offered;
        const QString path = dir.filePath(QStringLiteral("return.xls"));
        // The lambda works on the dialog while the key press below is still waiting for it. A
        // QVERIFY failing in here would leave only the lambda.
        guard->Do([&](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            QVERIFY(files);
            // fileNameEdit is the object name of the name box in Qt's own file dialog, so this
            // relies on the native one not being used.
            offered = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            files->selectFile(path);
            d.accept();
        });
        QTest::keyClick(f, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(offered, QStringLiteral(" فاکتور فروش .xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An XLSX workbook is a ZIP archive and starts with "PK"; the older binary .xls format
        // does not.
        QCOMPARE(file.read(2), QByteArray("PK"));
    }

    // Ctrl+4 on an invoice without goods lines writes nothing and says nothing.
    void transferFileEmpty()
    {
        QTemporaryDir dir;
        qxtest::Kept<QString> path{&TAppPaths::TransferPath};
        SetAppPath(&TAppPaths::TransferPath, dir.path() + u'/');
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("1"));
        // The query is swapped under the loaded form, so the sale stays selected while its goods
        // table has no rows.
        f->MsKalaFactor.Close();
        f->MsKalaFactor.SetSQL(QStringLiteral("SELECT 1 AS \"K_Code\" WHERE false"));
        f->MsKalaFactor.Open();
        // No answer is queued, so a message here would be reported by cleanup as unexpected.
        QTest::keyClick(f, Qt::Key_4, Qt::ControlModifier);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The Delete key asks, cancels and closes the form; No leaves everything; a refusal
    // with no text of its own (here the invoice gone meanwhile) says that nothing was
    // cancelled and keeps the form.
    void cancellation()
    {
        TFEditBill* f = open("ViewF_FO");
        type(f, QStringLiteral("2"));
        qxtest::DialogScript script;
        // Renumbers the sale to 20 behind the open form, so cancelling number 2 finds nothing. Its
        // H_Fo_Liqui rows carry the number too, and are set aside in a temporary table until the
        // sale has its number back.
        exec(QStringLiteral("CREATE TEMP TABLE kept_liqui AS SELECT * FROM dbo.H_Fo_Liqui WHERE Nu_Fo = 2; "
                            "DELETE FROM dbo.H_Fo_Liqui WHERE Nu_Fo = 2; UPDATE dbo.H_FO SET NuFO = 20 WHERE NuFO = 2"));
        script.Answer(mrYes).Accept();
        // The Delete key has to reach the form from the grid; in the number box it would edit the
        // text.
        f->GvKala->setFocus();
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(script.Texts(), (QStringList{kMsgEditBillAskCancel, kMsgEditBillCancelFailed}));
        QCOMPARE(shown(), f);
        // The sale gets its number back before its H_Fo_Liqui rows return, so that they again
        // belong to an existing sale.
        exec(QStringLiteral("UPDATE dbo.H_FO SET NuFO = 2 WHERE NuFO = 20; INSERT INTO dbo.H_Fo_Liqui SELECT * FROM kept_liqui; "
                            "DROP TABLE kept_liqui"));
        // Starts the list of texts afresh, so the next comparison sees the question alone.
        script.Clear();
        script.Answer(mrNo);
        f->GvKala->setFocus();
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(script.Texts(), QStringList{kMsgEditBillAskCancel});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO WHERE NuFO = 2")).toInt(), 1);
        script.Answer(mrYes).Accept();
        QTest::keyClick(f, Qt::Key_Delete);
        QCOMPARE(script.Texts().last(), kMsgEditBillCancelled);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO WHERE NuFO = 2")).toInt(), 0);
        // The cancelled sale leaves one draft row that carries its number.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 4 AND NuDelFactor = 2")).toInt(), 1);
        // The form closes itself through a deferred deletion, which has to be delivered before
        // shown() can report it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!shown());
        // Both checking functions list problems, so no rows means that stock and vouchers still
        // agree after the cancellation.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo._CheckDocumentArticles()")).toInt(), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A purchase whose goods were sold meanwhile: refused with its text, then, asked, the
    // shortage list of its cancellation names the goods; nothing changes.
    void cancelShortage()
    {
        // CtrMojodi is on for this good, unlike P and Q, so its stock is controlled.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) "
                            "VALUES ('C', 'کنترلي', true, 'I', false, false, false); INSERT INTO dbo.Inventory (A_Code, K_Code) "
                            "VALUES ('101', 'C')"));
        // 5 are bought and 4 of them sold, which leaves 1. Taking the purchase away would bring
        // the stock to -4.
        issue(QStringLiteral("KH"), 2, QStringLiteral("3001000100001"), {QStringLiteral("C:5:100")}, QStringLiteral("2024-04-05"));
        issue(QStringLiteral("FO"), 3, QStringLiteral("1002000100001"), {QStringLiteral("C:4:200")}, QStringLiteral("2024-04-06"));
        TFEditBill* f = open("ViewF_KH");
        type(f, QStringLiteral("2"));
        qxtest::DialogScript script;
        QStringList listed;
        // The answers follow the dialogs in order: yes to cancelling, the refusal accepted, yes to
        // seeing the shortage, then the list itself, which is read and closed.
        script.Answer(mrYes).Accept().Answer(mrYes).Do([&](QDialog& d) {
            auto* list = qobject_cast<TFLessMojodi*>(&d);
            QVERIFY(list);
            for (list->MsLessOnDel.First(); !list->MsLessOnDel.Eof(); list->MsLessOnDel.Next())
                listed << list->MsLessOnDel.FieldByName(u"K_Code").AsString();
            d.done(mrCancel);
        });
        f->GvKala->setFocus();
        QTest::keyClick(f, Qt::Key_Delete);
        // Only the first three texts are compared, as the list is a dialog too and is checked by
        // its rows.
        QCOMPARE(script.Texts().mid(0, 3),
                 (QStringList{kMsgEditBillAskCancel,
                              QStringLiteral("با حذف اين فاکتور موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"),
                              kMsgEditBillAskShortage}));
        QCOMPARE(listed, QStringList{QStringLiteral("C")});
        QCOMPARE(shown(), f);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_KH WHERE NuKH = 2")).toInt(), 1);
        // Sale 2, cancelled in the case before, left a draft with the same D_Kind and number.
        // D_Type = 0 keeps it out of this count.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 4 AND NuDelFactor = 2 AND D_Type = 0")).toInt(), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstEditBill)
#include "tst_edit_bill.moc"
