// The invoice edit form's correction as a clerk does it: a sale put into correction by
// Insert, a line made too large (-12, the shortage question), the overall discount from
// its percent (halves to even, line discounts first), the expense and discount refusals,
// then the save by Ctrl+S: its message with the voucher number, the invoice keeping its
// link and voucher, its settlement row following, the activity row and the form closed.
// Automatic tax on the copy's lines; the party change with and without the group flag; the
// credit check on a rise of the payable only, with the stop option. A sale's award lines
// rebuilt, changed and deleted by their buttons; the grids' layouts kept from their menu.

#include "invoices/UEditBill.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UNameFind.h"
#include "core/UTarafHesab.h"
#include "invoices/UFactor.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceMoney.h"
#include "invoices/UInvoiceProfit.h"
#include "invoices/USearchBasket.h"
#include "invoices/USelectKala.h"
#include "invoices/tests/ScaleLayout.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UActionDispatch.h"
#include "shell/UDefined_Value.h"
#include "shell/UMainActions.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "documents/UGoodsLineEntry.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// P carries tax at 9 % and Q none, which automaticTax relies on. Account 1002000100001 is the
// customer in most sales, 3001000100001 the supplier of the purchases and later the expense
// account. ON CONFLICT covers the accounts alone, so the other rows must not exist in the company
// yet.
const char* kCorrectionRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag, HasTax, TaxRate)
        VALUES ('P', 'ساده', false, 'I', false, false, false, true, 9), ('Q', 'دوم', false, 'I', false, false, false, false, 0);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P'), ('101', 'Q');
    INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('11', 'تولید');)";

// Keeps the message boxes of a script in the order shown and drops other dialogs, such as the
// basket search or the details window. A comparison with a one-item list therefore also proves
// that no second message came up.
QStringList messages(const qxtest::DialogScript& script)
{
    QStringList out;
    for (const auto& d : script.ShownDialogs())
        if (d.className == QLatin1String("TMsgDlgForm"))
            out << d.text;
    return out;
}

} // namespace

// Qt Test runs the slots in the order declared, and all of them work on one company database. What
// a slot issues stays for the next: invoice 2 comes from automaticTax and is opened again by
// partyChange, findByName, lineDetails and gridLayout, and the stock comes from initTestCase. A
// new slot needs invoice numbers and goods codes not yet taken, and moving automaticTax down
// breaks its followers.
class TstEditBillCorrection : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // UserAccess is global, and initTestCase and profitView write to it, so its keeper lives as
    // long as the test object.
    qxtest::Kept<TAccess> rights_{UserAccess};
    std::unique_ptr<QWidget> main;
    // Owned by main through Qt's parent link, so it is not deleted separately.
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;
    // Stands under the scripts that single steps create. init makes it and cleanup reads it, so a
    // dialog that no step expected fails the slot.
    std::unique_ptr<qxtest::DialogScript> guard;
    // Read by the line dialog's replacement each time it is called. It keeps its value after
    // changeLine, whereas the price and discount are emptied again.
    double nextQty = 1;
    std::optional<double> nextPrice, nextDiscount;   // the line dialog's answers besides the quantity

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Issues an invoice through the database's own procedure, without a form: a draft header, its
    // lines, then the call that turns the draft into an invoice. Lines are parted by spaces and
    // each is code:quantity:price:discount, so "P:10:500:0 Q:5:500:0" is 10 of P and 5 of Q, both
    // at 500 with no discount.
    void issue(const QString& kind, int number, const QString& party, const QString& lines)
    {
        // The fixed date matters to awardLines, whose award runs from 2024-01-01 to 2024-12-31.
        // The returned Id ties the lines below to this header.
        const int doc = value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-02') RETURNING Id")).toInt();
        for (const QString& l : lines.split(u' '))
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif) VALUES (%1, '101', '%2', %3, %4, %5)")
                     .arg(doc)
                     .arg(l.section(u':', 0, 0), l.section(u':', 1, 1), l.section(u':', 2, 2), l.section(u':', 3, 3)));
        // FO and BKH take the party on the debit side, KH and BFO on the credit side. The
        // procedures name the parameter accordingly, and since the call passes arguments by name,
        // the wrong one would not resolve.
        const QString partyArg = kind == QLatin1String("FO") || kind == QLatin1String("BKH") ? QStringLiteral("Debit_Acc")
                                                                                             : QStringLiteral("Credit_Acc");
        // The kind fills two places, the procedure's name and its number parameter: FO with number
        // 1 becomes Sodore_F_FO(TmpId => ..., NuFO => 1, Debit_Acc => '...'). A result of 0 or
        // less counts as a failure to issue.
        QVERIFY(value(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_%1(TmpId => %2, Nu%1 => %3, %4 => '%5')")
                          .arg(kind)
                          .arg(doc)
                          .arg(number)
                          .arg(partyArg, party))
                    .toInt() > 0);
    }

    // Opens the edit form by its menu action and loads an invoice as a clerk would, by typing the
    // number and pressing Enter. Returns null when the action brought up no such form. The form
    // belongs to its MDI window, so the pointer is good until closeAll or until a save closes it.
    TFEditBill* open(const char* action, int number)
    {
        actions->Execute(QString::fromLatin1(action));
        // The same child name is looked up for each kind of invoice, so a form left open from
        // another kind could be found instead. This is why closeAll runs between two kinds.
        QMdiSubWindow* sw = actions->FindMdiChild(QStringLiteral("FEditBill"));
        auto* f = sw ? qobject_cast<TFEditBill*>(sw->widget()) : nullptr;
        if (!f)
            return nullptr;
        // Qt gives keyboard focus only inside the active window, so the child window and then the
        // main window are activated before Edit1 asks for it.
        area->setActiveSubWindow(sw);
        QApplication::setActiveWindow(main.get());
        f->Edit1->setFocus();
        QTest::keyClicks(f->Edit1, QString::number(number));
        QTest::keyClick(f->Edit1, Qt::Key_Return);
        return f;
    }
    // Insert, its message answered.
    void correct(TFEditBill* f)
    {
        // The answer is queued before the key is sent, because the message is modal and keyClick
        // does not return until it has been answered.
        qxtest::DialogScript script;
        script.Accept();
        QTest::keyClick(f->GvKala, Qt::Key_Insert);
        QCOMPARE(messages(script).join(u'|'), kMsgEditBillCorrecting);
        // TmpNumber is the Id of the working copy in TmpHFactor and TmpDFactor. The slots use it
        // to read the copy's lines straight from the database.
        QVERIFY(f->TmpNumber > 0);
    }
    // F4 on the current line with the line dialog answering the quantity.
    void changeLine(TFEditBill* f, double qty, std::optional<double> price = {}, std::optional<double> discount = {})
    {
        // The values are laid down first, since F4 calls the line dialog's replacement while
        // keyClick is still running.
        nextQty = qty;
        nextPrice = price;
        nextDiscount = discount;
        QTest::keyClick(f->GvKala, Qt::Key_F4);
        // Emptied so that a later call without them takes the price and discount the form itself
        // passes in. Otherwise a price such as 1,015 would leak into the next change.
        nextPrice = nextDiscount = std::nullopt;
    }
    // The overall discount's percent typed, then Enter (or the button beside it).
    void percent(TFEditBill* f, const QString& typed, bool button = false)
    {
        // The percent field sits on the second page, which has to be current before the field can
        // take focus and keys.
        f->Pages->setCurrentIndex(1);
        f->RzSpinEdit1->setFocus();
        // The old figure is selected so that typing replaces it. Without this a second "10" would
        // be added to the text already there.
        f->RzSpinEdit1->selectAll();
        QTest::keyClicks(f->RzSpinEdit1, typed);
        if (button)
            QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        else
            QTest::keyClick(f->RzSpinEdit1, Qt::Key_Return);
        // Back to the first page and the goods grid, where the keys of changeLine and save are
        // sent.
        f->Pages->setCurrentIndex(0);
        f->GvKala->setFocus();
    }
    // Ctrl+S with the answers given; the messages shown.
    QStringList save(TFEditBill* f, std::initializer_list<int> answers)
    {
        // The answers are used up in order, one for each dialog. {mrOk, mrNo}, for instance,
        // closes the shortage message and then declines the list of shortages. They must be queued
        // before Ctrl+S, which blocks while a message is open.
        qxtest::DialogScript script;
        for (int a : answers)
            script.Answer(a);
        QTest::keyClick(f->GvKala, Qt::Key_S, Qt::ControlModifier);
        return messages(script);
    }
    void closeAll()
    {
        // Deleting a window, unlike closing it, sends no close event, so a form still in
        // correction has no chance to ask anything. The loop runs over the list returned by value
        // and is not disturbed by the deletions.
        for (QMdiSubWindow* sw : area->subWindowList())
            delete sw;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editbillcorrection"));
        exec(QString::fromUtf8(kCorrectionRows));
        // The four rights are for sales, purchases and the returns of each, matching the kinds
        // that issue can create.
        w->LoggedIn(QStringLiteral("6601"), {"F_FO_Access", "F_KH_Access", "F_BFO_Access", "F_BKH_Access"});
        // The slots type into the overall discount and the expense fields, which these two rights
        // concern.
        UserAccess.User_CanSeeTakhfifKolli_InFo = UserAccess.User_CanSeeFactorHazineh_InFo = true;
        FDM0->ThisYearIsActive = true;
        FDM1->BuildGoodsLookupSql();
        // Ten of P and five of Q in stock. This is the supply for the later sales of P, and the
        // reason why 20 of P is too much in correctSale.
        issue(QStringLiteral("KH"), 1, QStringLiteral("3001000100001"), QStringLiteral("P:10:500:0 Q:5:500:0"));
        RegisterInvoiceScreens();
        // Takes the place of the line dialog whenever a form asks for a line. Warehouse and goods
        // come back as given, and quantity, price and discount are set from the fields above. Main
        // quantity and quantity are equal, so no unit conversion comes into play.
        TFEditBill::LineDialog = [this](const TSelectKalaOpen& o) -> std::optional<TSelectKalaLine> {
            TSelectKalaLine l;
            l.A_Code = o.A_Code;
            l.K_Code = o.K_Code;
            l.K_Name = o.K_Code;
            l.MainQty = l.Qty = Quantity::FromDouble(nextQty);
            // Without a price of its own the step keeps the one the form offered, so changeLine(f,
            // 6) alters the quantity alone. The discount below follows the same rule.
            l.UnitPrice = nextPrice ? Currency::FromDouble(*nextPrice) : o.UnitPrice;
            l.Takhfif = nextDiscount ? Currency::FromDouble(*nextDiscount) : o.Takhfif;
            return l;
        };
        main = std::make_unique<QWidget>();
        main->resize(1200, 800);
        area = new QMdiArea(main.get());
        area->resize(1200, 800);
        actions = std::make_unique<TActionDispatcher>(area, main.get());
        // Only the actions that view invoices are registered, which covers the names that open is
        // called with.
        for (const TMainActionRow& row : MainActionRows())
            if (QString::fromLatin1(row.name).startsWith(QStringLiteral("ViewF_")))
                actions->Add(MainActionDef(row));
        main->show();
    }
    void cleanupTestCase()
    {
        // The replacement captures this object and is held in a static member, so it must be
        // cleared before the object goes.
        TFEditBill::LineDialog = nullptr;
        closeAll();
        // The dispatcher was built on area and main, so it goes before them. The database goes
        // last, when no form is left that could still use it.
        actions.reset();
        main.reset();
        w.reset();
    }
    void init() { guard = std::make_unique<qxtest::DialogScript>(); }
    void cleanup()
    {
        // The list is read before the guard is destroyed and checked after the forms are gone.
        // QVERIFY2 returns on failure, so checking earlier would leave forms open for the next
        // slot.
        const QStringList unexpected = guard->Unexpected();
        guard.reset();
        closeAll();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'|')));
    }

    // The sale: P 1 at 1005. Too much of P is refused with its shortage question; the
    // discount percent; the refusals before the save; the save.
    void correctSale()
    {
        issue(QStringLiteral("FO"), 1, QStringLiteral("1002000100001"), QStringLiteral("P:1:1005:0"));
        // The link and voucher numbers before the correction. The saved invoice must show the same
        // pair, which tells a correction from a new issue.
        const QString kept = text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_FO WHERE NuFO = 1"));
        TFEditBill* f = open("ViewF_FO", 1);
        QVERIFY(f);
        correct(f);
        QVERIFY(f->Edit1->isReadOnly());
        QVERIFY(!f->dxButton3->isEnabled());
        // 20 against the 10 that were bought. The copy accepts the line, and the refusal comes
        // only at the save.
        changeLine(f, 20);
        QVERIFY(f->dxButton5->isEnabled());
        QCOMPARE(save(f, {mrOk, mrNo}),
                 (QStringList{QStringLiteral("با اصلاح اين فاکتور موجودي بعضي از کالاها منفي ميشوند. شما قادر به اصلاح اين فاکتور "
                                             "نمي باشيد"),
                              QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟")}));
        QVERIFY(f->Correcting());
        // No condition is needed on the query, as this is the first sale and it has one line.
        QCOMPARE(text(QStringLiteral("SELECT K_Qty1 FROM dbo.D_FO")).toDouble(), 1.0);

        // 10 % of 1,005 is 100 (100.5 to the even), of 1,015 it is 102; typed into the
        // percent and Enter, or its button.
        changeLine(f, 1);
        percent(f, QStringLiteral("10"));
        // A half lies between two whole numbers and goes to the even one: 100.5 to 100, and 101.5
        // below to 102. Rounding halves up would give 101 here, so the pair of figures pins the
        // rule down.
        QCOMPARE(f->CxTAkhfif->Value().ToDouble(), 100.0);
        changeLine(f, 1, 1015);
        percent(f, QStringLiteral("10"), true);
        QCOMPARE(f->CxTAkhfif->Value().ToDouble(), 102.0);
        // The line discounts first: 10 on 1,015 leaves 1,005.
        changeLine(f, 1, 1015, 10);
        percent(f, QStringLiteral("10"));
        // The percent is taken of 1,005, giving 100.5 and so 100. Taken of the undiscounted 1,015
        // it would be 102 as above, so this figure shows which base is used.
        QCOMPARE(f->CxTAkhfif->Value().ToDouble(), 100.0);

        // An expense of 500, a discount equal to the gross: refused before anything.
        f->cxHazinehHaml->SetValue(Currency::FromDouble(500));
        QCOMPARE(save(f, {mrOk}), QStringList{kMsgEditBillExpenseTooSmall});
        // Put back to 0, or the next save would stop at the expense again and not reach the
        // discount check.
        f->cxHazinehHaml->SetValue(Currency::FromDouble(0));
        // 1,005 is all that the line leaves after its own discount, 1,015 less 10, so nothing
        // would remain to be paid.
        f->CxTAkhfif->SetValue(Currency::FromDouble(1005));
        QTest::keyClick(f->CxTAkhfif, Qt::Key_Return);
        QCOMPARE(save(f, {mrOk}), QStringList{kMsgEditBillDiscountTooBig});
        // The 100 found by the percent is restored, and the final total of 905 depends on it.
        f->CxTAkhfif->SetValue(Currency::FromDouble(100));
        QTest::keyClick(f->CxTAkhfif, Qt::Key_Return);

        // Read now, because a successful save closes the form and its labels go with it.
        const QString voucher = f->Label23->text();
        const QStringList done = save(f, {mrOk});
        // The warehouse slip number is taken from the database after the save, while the voucher
        // is the one shown before it. The message must therefore name the voucher the invoice
        // already had.
        QCOMPARE(done, QStringList{QStringLiteral("فاکتور مورد نظر اصلاح شد\rشماره سند  = ") + voucher + QStringLiteral("\r") +
                                   QStringLiteral("شماره قبض انبار  =  ") + text(QStringLiteral("SELECT Nu_Havaleh FROM dbo.H_FO"))});
        // The form goes away once the event loop runs, not inside the key press, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(!actions->FindMdiChild(QStringLiteral("FEditBill")));
        QCOMPARE(text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_FO WHERE NuFO = 1")), kept);
        // 1,015 less 10 and 100.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(h.Tot_Price) || ' ' || trim_scale(q.Fo_Pure) FROM dbo.H_FO h "
                                     "JOIN dbo.H_Fo_Liqui q ON q.Nu_Fo = h.NuFO")),
                 QStringLiteral("905 905"));
        // The newest activity row alone: its kind, the invoice type in words and the invoice
        // number 1.
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind || '|' || Ac_Desc || '|' || Ref_Nu FROM dbo.UsersActivity ORDER BY RowId DESC "
                                     "LIMIT 1")),
                 QStringLiteral("2|فاکتور فروش|1"));
        // Counted over the whole table, so neither the correction's copy nor the drafts made by
        // issue may be left behind.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        // The stock check returns a row for each disagreement. With none, string_agg yields null,
        // read here as an empty string; otherwise the rows appear in the failure text.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(to_jsonb(c)::text, '; ') FROM dbo._CheckStock() c")), QString());
    }

    // Automatic tax: a line of gross 1,000 less 1 at 9 % is 89; unticked, every line and
    // the total are 0 and the columns hidden.
    void automaticTax()
    {
        // Invoice 2 is corrected in several slots but saved in none, so each later slot finds it
        // with these two lines.
        issue(QStringLiteral("FO"), 2, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:1 Q:1:500:0"));
        TFEditBill* f = open("ViewF_FO", 2);
        correct(f);
        QVERIFY(!f->Chk_AutoCalcTax->isChecked());
        QTest::mouseClick(f->Chk_AutoCalcTax, Qt::LeftButton);
        // 1,000 less 1 is 999, and 9 % of that is 89.91. The expected 89 shows that the fraction
        // is cut off, not rounded to 90. Q has no tax and stays at 0.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(K_Tax), ' ' ORDER BY K_Code) FROM dbo.TmpDFactor "
                                     "WHERE Id = %1").arg(f->TmpNumber)),
                 QStringLiteral("P=89 Q=0"));
        QCOMPARE(f->Cx_Tax->text(), QStringLiteral("89"));
        QVERIFY(f->GvKala->IsColumnShown(QStringLiteral("K_Tax")));
        QTest::mouseClick(f->Chk_AutoCalcTax, Qt::LeftButton);
        // The sum over the lines is left untrimmed and prints four decimals, the header's total is
        // trimmed, hence "0.0000 0". Both must return to zero, since the total is stored apart
        // from the lines.
        QCOMPARE(text(QStringLiteral("SELECT sum(K_Tax) || ' ' || (SELECT trim_scale(Sum_Tax) FROM dbo.TmpHFactor WHERE Id = %1) "
                                     "FROM dbo.TmpDFactor WHERE Id = %1").arg(f->TmpNumber)),
                 QStringLiteral("0.0000 0"));
        QVERIFY(!f->GvKala->IsColumnShown(QStringLiteral("K_Tax")));
    }

    // The party: refused without the group's flag; with it, an account chosen clears the
    // party's phone, address, code and credit. The cost centre enables the save.
    void partyChange()
    {
        TFEditBill* f = open("ViewF_FO", 2);
        {
            // Before Insert the form is only viewing. Which of the two refusals appears depends on
            // whether the login's group has the flag, so the expectation is worked out from the
            // same flag.
            qxtest::DialogScript script;
            script.Accept();
            QTest::keyClick(f->GvKala, Qt::Key_F3, Qt::ControlModifier);
            QCOMPARE(messages(script), QStringList{HasGroupWorkFlag(GW_CanChangeTarafFactor) ? kMsgEditBillCorrectFirst
                                                                                            : kMsgEditBillNoPartyRight});
        }
        correct(f);
        const quint8 kept = GroupWorkFlags;
        // Clears the one bit and leaves the group's other flags alone. The flags are global, so
        // they are put back by hand below.
        GroupWorkFlags = quint8(GroupWorkFlags & ~GW_CanChangeTarafFactor);
        {
            qxtest::DialogScript script;
            script.Accept();
            // The double click on the party's name is the second way to the party change, beside
            // Ctrl+F3, and must meet the same check.
            QTest::mouseDClick(f->Label12, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{kMsgEditBillNoPartyRight});
        }
        GroupWorkFlags = kept;
        // The cost centre chosen enables the save.
        QVERIFY(!f->dxButton5->isEnabled());
        f->Pages->setCurrentIndex(1);
        f->LookupMH->setFocus();
        // Down moves the empty lookup to the cost centre 11 inserted with the common rows.
        QTest::keyClick(f->LookupMH, Qt::Key_Down);
        QCOMPARE(f->LookupMH->KeyValue().toString(), QStringLiteral("11"));
        QVERIFY(f->dxButton5->isEnabled());
        f->Pages->setCurrentIndex(0);
        // With the flag: an account chosen in the picker; the party's phone, address, code
        // and credit go, the account and its name stay.
        GroupWorkFlags = quint8(GroupWorkFlags | GW_CanChangeTarafFactor);
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        // Answers for the picker without opening it. The account is the one the sale already has,
        // so the clearing of the labels does not depend on a different account being chosen.
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Code = v.TH_Dem_AccCode = QStringLiteral("1002000100001");
            v.TH_Name = QStringLiteral("آرش");
            return v;
        };
        // These three are filled by hand, because a label that was empty all along would pass the
        // check below without anything having been cleared.
        f->Label19->setText(QStringLiteral("021-1234"));
        f->Label14->setText(QStringLiteral("تهران"));
        f->LCredit->setText(QStringLiteral("1,000"));
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            QTest::mouseDClick(f->Label12, Qt::LeftButton);
            QCOMPARE(messages(script), QStringList{kMsgEditBillAskParty});
        }
        GroupWorkFlags = kept;
        QCOMPARE(f->Label27->text() + u'|' + f->Label12->text(), QStringLiteral("1002000100001|آرش"));
        for (QLabel* l : {f->Label19, f->Label14, f->Label11, f->LCredit})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    }

    // A party at its credit limit: a correction that does not raise the payable is not
    // asked; a rise is asked (No keeps the correction open) and, with the stop option,
    // refused; the invoice stays as it was until the save that passes.
    void credit()
    {
        qxtest::Kept<QString> option{&TCompanyOptions::ActionOnIllegalCreadit};
        // The party has a credit of 1,000. Its link to the account is taken from the account's own
        // row, so that P_Code agrees on both sides.
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100002', 'شرکت الف') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G01', 'شرکت الف', 1000);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT 'G01', Acc_Code, P_Code FROM dbo.Accounting_Code "
            "WHERE Acc_Code = '1002000100002'"));
        // The party list is reopened after the insert so that it holds the new party. The check of
        // Label11 below shows that the form has found it through the account.
        FDM1->TGuys.Close();
        FDM1->TGuys.ParamByName(u"ViGuys").SetAsString(QStringLiteral("ALL"));
        FDM1->TGuys.Open();
        issue(QStringLiteral("FO"), 3, QStringLiteral("1002000100002"), QStringLiteral("P:1:1000:0"));
        TFEditBill* f = open("ViewF_FO", 3);
        QCOMPARE(f->Label11->text(), QStringLiteral("G01"));
        correct(f);
        // From 1,000 to 1,200 the payable rises by 200, for a party whose limit the invoice
        // already fills.
        changeLine(f, 1, 1200);
        // Set while the form is open and the line is already changed, so the option has to be read
        // at the save. "A" asks and can be declined; "S" below refuses with a plain message.
        SetCompanyOption(&TCompanyOptions::ActionOnIllegalCreadit, QStringLiteral("A"));
        QCOMPARE(save(f, {mrNo}), QStringList{kMsgFactorCreditAsk});
        SetCompanyOption(&TCompanyOptions::ActionOnIllegalCreadit, QStringLiteral("S"));
        QCOMPARE(save(f, {mrOk}), QStringList{kMsgFactorCreditStop});
        QVERIFY(f->Correcting());
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price FROM dbo.H_FO WHERE NuFO = 3")).toDouble(), 1000.0);
        // 900 is below the issued 1,000. The option is still "S", so this save passing shows that
        // the credit check looks at a rise and not at the limit alone.
        changeLine(f, 1, 900);
        const QStringList done = save(f, {mrOk});
        QCOMPARE(done.size(), 1);
        QVERIFY(done.first().startsWith(QStringLiteral("فاکتور مورد نظر اصلاح شد")));
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price FROM dbo.H_FO WHERE NuFO = 3")).toDouble(), 900.0);
        FDM1->TGuys.Close();
    }

    // Quick entry into the copy: "code#quantity" at the default price, the same goods again
    // into its line.
    void quickEntry()
    {
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Point_Flag, K_PrFo) "
                            "VALUES ('R5', 'پيچ', false, 'I', true, 700);"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'R5')"));
        // Ten of R5 bought at 500. The sale below expects 700, the goods' K_PrFo, so the purchase
        // price cannot be mistaken for it.
        issue(QStringLiteral("KH"), 2, QStringLiteral("3001000100001"), QStringLiteral("R5:10:500:0"));
        issue(QStringLiteral("FO"), 5, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:0"));
        // Opened before the form, whose warehouse lookup is then expected to stand on 101. Quick
        // entry needs that warehouse to place the goods.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        qxtest::Kept<QString> kind{&TCompanyOptions::Fo_DefKindKalaPrice}, list{&TCompanyOptions::Fo_DefValueKalaPrice};
        SetCompanyOption(&TCompanyOptions::Fo_DefKindKalaPrice, QStringLiteral("LI"));   // the sale list price
        SetCompanyOption(&TCompanyOptions::Fo_DefValueKalaPrice, QStringLiteral("FO"));
        TFEditBill* f = open("ViewF_FO", 5);
        correct(f);
        QCOMPARE(f->cxLookupAnbar->KeyValue().toString(), QStringLiteral("101"));
        // The first entry makes a line of 2.5, the second adds 1 to it: one R5 line of 3.5 at 700.
        // Two lines would read "R5=2.5@700 R5=1@700".
        for (const char* typed : {"R5#2.5", "R5#1"}) {
            f->cxTextEdit2->setFocus();
            f->cxTextEdit2->setText(QString::fromLatin1(typed));
            QTest::keyClick(f->cxTextEdit2, Qt::Key_Return);
        }
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(K_Qty1) || '@' || trim_scale(Price), ' ' "
                                     "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1")
                          .arg(f->TmpNumber)),
                 QStringLiteral("P=1@1000 R5=3.5@700"));
        QVERIFY(f->dxButton5->isEnabled());
        FDM1->TAnbarID.Close();
    }

    // The expense account from the accounts page of the picker, and a sales return's reason
    // from its value list: each shown and enabling the save.
    void expenseAccountAndReturnReason()
    {
        issue(QStringLiteral("FO"), 11, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:0"));
        TFEditBill* f = open("ViewF_FO", 11);
        QVERIFY(f);
        correct(f);
        qxtest::Kept<TSelectTarafHesabFn> picker{SelectTarafHesabPeer()};
        // Answers only when asked for the accounts page; for another page it returns nothing, as
        // if cancelled. The account arriving in the label therefore proves which page the form
        // asked for.
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            if (o.viewKind != THVK_AccCode)
                return std::nullopt;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Code = v.TH_Dem_AccCode = QStringLiteral("3001000100001");
            v.TH_Name = QStringLiteral("بهرام");
            return v;
        };
        QVERIFY(!f->dxButton5->isEnabled());
        f->Pages->setCurrentIndex(1);
        QTest::mouseClick(f->AccName, Qt::LeftButton);
        QCOMPARE(f->LExpenseAccount->text(), QStringLiteral("3001000100001 - بهرام"));
        QVERIFY(f->dxButton5->isEnabled());
        // The sale's form must be gone first, since the return's form has the same child name.
        closeAll();

        // Kind and Typ are looked up from the program's own table, so the reason is inserted into
        // the very list that the form's button opens.
        const TDefinedValueKind& reason = DefinedValueKind(DFT_ReasonOfReturn);
        exec(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'کالاي معيوب', %1, %2)")
                 .arg(reason.Kind)
                 .arg(reason.Typ));
        issue(QStringLiteral("BFO"), 1, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:0"));
        f = open("ViewF_BFO", 1);
        QVERIFY(f);
        correct(f);
        f->Pages->setCurrentIndex(1);
        // isVisibleTo ignores whether the form itself is on screen but respects the current page,
        // so the second page has to be chosen first.
        QVERIFY(f->Sp_Reason->isVisibleTo(f));
        {
            qxtest::DialogScript script;
            // Runs while the value list is open. The cast is to a reference and throws if another
            // dialog came up.
            script.Do([](QDialog& d) {
                auto& v = dynamic_cast<TFDefined_Value&>(d);
                QTest::mouseClick(v.B_Select, Qt::LeftButton);
            });
            QTest::mouseClick(f->Sp_Reason, Qt::LeftButton);
        }
        QCOMPARE(f->cx_RefNote->text(), QStringLiteral("کالاي معيوب"));
        QVERIFY(f->dxButton5->isEnabled());
    }

    // The correction's answers that are no voucher number: an unlisted code and 0 say the
    // correction failed, -1 that the number is wrong; the form stays in correction and the
    // issued invoice as it was. (The procedure replaced by a stand-in answering each.)
    void unlistedAnswers()
    {
        issue(QStringLiteral("FO"), 10, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:0"));
        // The procedure is renamed aside and one with the same name, parameters and defaults takes
        // its place, so the form's call resolves unchanged. It returns whatever TstAnswer holds,
        // and the grants let it be called whatever role the form is connected as.
        exec(QStringLiteral(
            "ALTER FUNCTION dbo.Correction_F_FO(integer, integer, text, text, integer, text, text, text) RENAME TO Correction_F_FO_Kept;"
            "CREATE TABLE dbo.TstAnswer (Code integer); INSERT INTO dbo.TstAnswer VALUES (0);"
            "CREATE FUNCTION dbo.Correction_F_FO(TmpId integer, NuFO integer, Debit_Acc text, Nu_Sanad text DEFAULT NULL, "
            "Nu_Havaleh integer DEFAULT NULL, T_Name text DEFAULT NULL, T_Addr text DEFAULT NULL, T_Tel1 text DEFAULT NULL) "
            "RETURNS integer LANGUAGE sql AS $$ SELECT Code FROM dbo.TstAnswer $$;"
            "GRANT SELECT ON dbo.TstAnswer TO PUBLIC;"
            "GRANT EXECUTE ON FUNCTION dbo.Correction_F_FO(integer, integer, text, text, integer, text, text, text) TO PUBLIC"));
        TFEditBill* f = open("ViewF_FO", 10);
        QVERIFY(f);
        correct(f);
        changeLine(f, 1, 1100);
        // One form goes through all three answers. Each failed save must leave it in correction
        // with its copy, otherwise the next round would have nothing to save.
        for (const auto& [code, shown] : {std::pair{-30, kMsgEditBillCorrectionFailed},
                                          {0, kMsgEditBillCorrectionFailed},
                                          {-1, QStringLiteral("شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است")}}) {
            exec(QStringLiteral("UPDATE dbo.TstAnswer SET Code = %1").arg(code));
            QCOMPARE(save(f, {mrOk}), QStringList{shown});
            QVERIFY(f->Correcting());
            QVERIFY(f->TmpNumber > 0);
        }
        // The copy stands at 1,100, so 1,000 here shows that none of the three saves touched the
        // issued invoice.
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price FROM dbo.H_FO WHERE NuFO = 10")).toDouble(), 1000.0);
        // Has to be undone here, because visitors and awardLines save corrected sales through the
        // real procedure. The replacement is dropped first, as the name must be free for the
        // rename.
        exec(QStringLiteral(
            "DROP FUNCTION dbo.Correction_F_FO(integer, integer, text, text, integer, text, text, text); DROP TABLE dbo.TstAnswer;"
            "ALTER FUNCTION dbo.Correction_F_FO_Kept(integer, integer, text, text, integer, text, text, text) RENAME TO Correction_F_FO"));
    }

    // Scanned into the copy: a label-scale barcode twice makes one line of both weights at
    // the goods' wholesale price; a basket (Shift+F2) adds its goods times the count at the
    // basket's prices, a goods item the warehouse lacks told.
    void scaleAndBasket()
    {
        // K_CodeFani 12345 is what the scanned codes carry in place of W7. The basket holds Q,
        // which the warehouse has, and NOPE, which is not among its goods.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Point_Flag, K_PrRe, K_CodeFani) "
                            "VALUES ('W7', 'پنير', false, 'I', true, 1200, '12345');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'W7');"
                            "INSERT INTO dbo.Pos_Key_Redifinition (Row_Id, P_BasketName, Pos_KeyCode, Pos_KeyTitle) VALUES "
                            "(907, 'صبحانه', 'Ctrl+Shift+B', 'b');"
                            "INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES "
                            "(907, 'Q', 2, 5000), (907, 'NOPE', 1, 10)"));
        issue(QStringLiteral("FO"), 8, QStringLiteral("1002000100001"), QStringLiteral("P:1:1000:0"));
        FDM1->RefreshMsKalaInFDM1();   // as the goods screens do after a change
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        // A named local, so that the label layout stays in force until the slot ends and both
        // scans fall within its life.
        const invoicetest::ScaleLayout scale;
        TFEditBill* f = open("ViewF_FO", 8);
        QVERIFY(f);
        correct(f);
        // Reads the copy's lines as code=quantity@price in the order they were added, so a new
        // line appears at the end.
        const auto lines = [this, f] {
            return text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(K_Qty1) || '@' || trim_scale(Price), ' ' "
                                       "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1")
                            .arg(f->TmpNumber));
        };
        // Both codes contain 12345, W7's K_CodeFani. The five digits after it, 01250 and 02000,
        // are thousandths: 1.25 and 2, together 3.25 on one line.
        for (const char* scanned : {"2112345012503", "2112345020003"}) {
            f->cxTextEdit2->setFocus();
            QTest::keyClicks(f->cxTextEdit2, QString::fromLatin1(scanned));
            QTest::keyClick(f->cxTextEdit2, Qt::Key_Return);
            // The field must empty itself after each scan, or the next code would be typed onto
            // the end of the last.
            QVERIFY(f->cxTextEdit2->text().isEmpty());
        }
        QCOMPARE(lines(), QStringLiteral("P=1@1000 W7=3.25@1200"));
        {
            qxtest::DialogScript script;
            // Two dialogs follow one key: the basket search, handled by the function, then the
            // message about the goods not found, answered with OK.
            script.Do([](QDialog& d) {
                auto& p = dynamic_cast<TFSearchBasket&>(d);
                p.E_Count->setText(QStringLiteral("2"));
                p.Confirm();
            }).Answer(mrOk);
            QTest::keyClick(f->GvKala, Qt::Key_F2, Qt::ShiftModifier);
            QCOMPARE(script.LastText(), QStringLiteral("بعضی از کالاهای سبد در این انبار پیدا نشدند"));
        }
        // Two baskets of 2 give 4 of Q at the basket's 5,000. NOPE adds no line, yet it does not
        // hold back the rest of the basket.
        QCOMPARE(lines(), QStringLiteral("P=1@1000 W7=3.25@1200 Q=4@5000"));
        QVERIFY(f->dxButton5->isEnabled());
        FDM1->TAnbarID.Close();
        // Removes the basket's key row so that the slots after this one do not meet it.
        exec(QStringLiteral("DELETE FROM dbo.Pos_Key_Redifinition"));
    }

    // The party's credit shown with its thousands; every grid of the form in the company's
    // grid style.
    void creditShownAndGridStyle()
    {
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100004', 'شرکت ج') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Credit) VALUES ('G04', 'شرکت ج', 12500000);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT 'G04', Acc_Code, P_Code FROM dbo.Accounting_Code "
            "WHERE Acc_Code = '1002000100004'"));
        FDM1->TGuys.Close();
        FDM1->TGuys.ParamByName(u"ViGuys").SetAsString(QStringLiteral("ALL"));
        FDM1->TGuys.Open();
        issue(QStringLiteral("FO"), 9, QStringLiteral("1002000100004"), QStringLiteral("P:1:1000:0"));
        qxtest::Kept<const grid::GridStyleSheet*> style{DefaultGridStyleSheet};
        // Set before the form opens, so that its grids are built with this style as the default.
        DefaultGridStyleSheet = grid::FindGridStyleSheet(u"cxGridTableViewStyleSheet15");
        // Without this a style sheet that was not found would be null, and grids without a style
        // would compare equal to it.
        QVERIFY(DefaultGridStyleSheet);
        TFEditBill* f = open("ViewF_FO", 9);
        QVERIFY(f);
        QCOMPARE(f->LCredit->text(), QStringLiteral("12,500,000"));
        // The picker's plain amount as every invoice form shows it.
        for (const auto& [given, shown] : {std::pair{"50000000", "50,000,000"}, {"۱۲۵۰۰۰۰", "1,250,000"}, {"1,000", "1,000"},
                                          {"2500.5", "2,500.5"}, {"", ""}, {"-", "-"}})
            QCOMPARE(PartyCreditText(QString::fromUtf8(given)), QString::fromUtf8(shown));
        for (grid::GridView* g : {f->GvKala, f->GvAward, f->GvPorsant, f->GvOU})
            QCOMPARE(g->GridStyle(), DefaultGridStyleSheet);
        FDM1->TGuys.Close();
    }

    // The visitors with an agreement in force: all, or unticked only the party's region's;
    // the one chosen gets the copy's commission row, written with the invoice.
    void visitors()
    {
        // Both agreements run from 2000 to 2100, so they are in force whatever day the test is
        // run. Region 7 belongs to V2 and the party G02 lies in it, which makes V2 the one left by
        // the filter.
        exec(QStringLiteral(
            "INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'بازارياب يک'), ('V2', 'بازارياب دو');"
            "INSERT INTO dbo.Visitor_Agreement (V_Code, CalcType, azdate, TaDate) VALUES "
            "  ('V1', 'OC', '2000-01-01', '2100-01-01'), ('V2', 'OC', '2000-01-01', '2100-01-01');"
            "INSERT INTO dbo.Guy_Region (GR_Id, GR_Name, GR_Visitor) VALUES (7, 'شمال', 'V2');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100003', 'شرکت ب') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Region) VALUES ('G02', 'شرکت ب', 7);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) SELECT 'G02', Acc_Code, P_Code FROM dbo.Accounting_Code "
            "WHERE Acc_Code = '1002000100003'"));
        FDM1->TGuys.Close();
        FDM1->TGuys.ParamByName(u"ViGuys").SetAsString(QStringLiteral("ALL"));
        FDM1->TGuys.Open();
        issue(QStringLiteral("FO"), 6, QStringLiteral("1002000100003"), QStringLiteral("P:1:1000:0"));
        TFEditBill* f = open("ViewF_FO", 6);
        correct(f);
        // Blank entries of the lookup are skipped, so the comparison covers just the visitors
        // offered.
        const auto shown = [f] {
            QStringList v;
            for (int i = 0; i < f->cxLoockUpVisitor->count(); ++i)
                if (!f->cxLoockUpVisitor->itemText(i).isEmpty())
                    v << f->cxLoockUpVisitor->itemText(i);
            return v.join(u',');
        };
        // V2 comes before V1, so the list follows the names and not the codes.
        QCOMPARE(shown(), QStringLiteral("بازارياب دو,بازارياب يک"));
        f->Pages->setCurrentIndex(1);
        QTest::mouseClick(f->cxCheckBox1, Qt::LeftButton);
        QCOMPARE(shown(), QStringLiteral("بازارياب دو"));
        f->cxLoockUpVisitor->SetKeyValue(QStringLiteral("V2"));
        f->Pages->setCurrentIndex(0);
        f->GvKala->setFocus();
        changeLine(f, 1, 1100);
        // Two answers are queued and only the last message is checked, which leaves room for
        // another message ahead of the one that reports success.
        const QStringList done = save(f, {mrOk, mrOk});
        QVERIFY2(!done.isEmpty() && done.last().startsWith(QStringLiteral("فاکتور مورد نظر اصلاح شد")), qPrintable(done.join(u'|')));
        // Joined through the invoice's link number. A second commission row would show as "V2,V2"
        // and fail.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(w.V_Code, ',') FROM dbo.D_Wage w JOIN dbo.H_FO h ON h.IdLinkNumber = w.F_LinkID "
                                     "WHERE h.NuFO = 6")),
                 QStringLiteral("V2"));
        FDM1->TGuys.Close();
    }

    // Find by name in the goods grid: Shift+F asks, F6 goes on, the end is told.
    void findByName()
    {
        TFEditBill* f = open("ViewF_FO", 2);   // P "ساده", Q "دوم"
        qxtest::DialogScript script;
        // The text is queued for the input box before the key that opens it. One script serves the
        // whole slot, so its list of texts keeps growing.
        script.Input(QStringLiteral("دوم"));
        QTest::keyClick(f->GvKala, Qt::Key_F, Qt::ShiftModifier);
        QCOMPARE(f->MsKalaFactor.FieldByName(u"K_Code").AsString(), QStringLiteral("Q"));
        script.Answer(mrOk);
        QTest::keyClick(f->GvKala, Qt::Key_F6);
        // Entry 0 is the input box of Shift+F, so entry 1 is the message that F6 brought.
        QCOMPARE(script.Texts().value(1), kMsgNameFindNoMore);
        QApplication::setActiveWindow(main.get());   // the message gone, the form's window again
        script.Input(QStringLiteral("ساده"));
        QTest::keyClick(f->GvKala, Qt::Key_F, Qt::ShiftModifier);
        QCOMPARE(f->MsKalaFactor.FieldByName(u"K_Code").AsString(), QStringLiteral("P"));
    }

    // A line's details by the footer's keys, shown and corrected: its goods' properties
    // (Shift+F5), and the models of a goods without them told (Shift+F6).
    void lineDetails()
    {
        TFEditBill* f = open("ViewF_FO", 2);
        // The same form is used twice, first viewing and then correcting, as the two keys must
        // work in both states.
        for (bool correcting : {false, true}) {
            if (correcting)
                correct(f);
            QString shown;
            qxtest::DialogScript script;
            // Notes which dialog came up and rejects it at once. Left open, it would hold the key
            // press for ever.
            script.Do([&shown](QDialog& d) {
                shown = QString::fromLatin1(d.metaObject()->className());
                d.reject();
            });
            QTest::keyClick(f->GvKala, Qt::Key_F5, Qt::ShiftModifier);
            QCOMPARE(shown, QStringLiteral("TFSeletedKala_Detail"));
            script.Accept();
            QTest::keyClick(f->GvKala, Qt::Key_F6, Qt::ShiftModifier);
            // P has no models, so the message appears. The details window is no message box and is
            // left out of the list.
            QCOMPARE(messages(script), QStringList{kMsgKalaNoModels});
            QApplication::setActiveWindow(main.get());
        }
    }

    // A sale's award lines in the copy: rebuilt under their line at each change of its
    // quantity (one line, never two); the award grid's delete and change by their buttons,
    // shown only while correcting; the award line saved as changed.
    void awardLines()
    {
        // For every 2 of E1 sold, 1 of W1 is given, within 2024. The header names the goods sold
        // and the target, the row below it the gift.
        exec(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) VALUES "
            "  ('E1', 'جايزه دار', false, 'I', false, false, false), ('W1', 'هديه', false, 'I', false, false, false);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'E1'), ('101', 'W1');"
            "INSERT INTO dbo.Kala_AwardH (Awh_RowID, Awh_K_Code, Awh_Fo_Target, Awh_AzDate, Awh_TaDate) VALUES "
            "  (11, 'E1', 2, '2024-01-01', '2024-12-31');"
            "INSERT INTO dbo.Kala_AwardD (Awd_HRowID, Awd_K_Code, Awd_Qty) VALUES (11, 'W1', 1)"));
        issue(QStringLiteral("KH"), 3, QStringLiteral("3001000100001"), QStringLiteral("E1:10:400:0 W1:10:300:0"));
        issue(QStringLiteral("FO"), 7, QStringLiteral("1002000100001"), QStringLiteral("E1:1:1000:0"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL"));
        FDM1->TAnbarID.Open();
        TFEditBill* f = open("ViewF_FO", 7);
        QVERIFY(f);
        // Lists the copy's award lines (K_Kind 'A') joined to the line they hang on through
        // KAward_PId. "W1=2<E1" is 2 of W1 given for E1; no awards give an empty string.
        const auto awards = [this, f] {
            return text(QStringLiteral("SELECT coalesce(string_agg(a.K_Code || '=' || trim_scale(a.K_Qty1) || '<' || p.K_Code, ',' "
                                       "ORDER BY a.RowID), '') FROM dbo.TmpDFactor a JOIN dbo.TmpDFactor p ON p.RowID = a.KAward_PId "
                                       "WHERE a.Id = %1 AND a.K_Kind = 'A'")
                            .arg(f->TmpNumber));
        };
        correct(f);
        QVERIFY(!f->AwardPanel->isVisibleTo(f));
        // Whole pairs count: 4 gives 2, 5 still gives 2, 6 gives 3, and 1 gives none, so the award
        // line disappears. The last 6 shows that it comes back after having been removed.
        for (const auto& [qty, expected] : {std::pair{4.0, "W1=2<E1"}, {5.0, "W1=2<E1"}, {6.0, "W1=3<E1"}, {1.0, ""}, {6.0, "W1=3<E1"}}) {
            changeLine(f, qty);
            QCOMPARE(awards(), QString::fromUtf8(expected));
            // The form's own award list must agree with the table after each change, with one
            // record or none.
            QCOMPARE(f->MSAward.RecordCount(), expected[0] ? 1 : 0);
        }
        QVERIFY(f->AwardPanel->isVisibleTo(f));
        QVERIFY(f->B_AwardEdit->isVisibleTo(f) && f->B_AwardDelete->isVisibleTo(f));
        {
            qxtest::DialogScript script;
            // No comes first and must leave the award as it was. Yes then deletes it, with a
            // message to be closed by OK.
            script.Answer(mrNo);
            QTest::mouseClick(f->B_AwardDelete, Qt::LeftButton);
            QCOMPARE(awards(), QStringLiteral("W1=3<E1"));
            script.Answer(mrYes).Answer(mrOk);
            QTest::mouseClick(f->B_AwardDelete, Qt::LeftButton);
            QCOMPARE(script.LastText(), kMsgAwardDeleted);
        }
        QCOMPARE(awards(), QString());
        QVERIFY(!f->AwardPanel->isVisibleTo(f));
        // The quantity is 6 as before, yet going through the line dialog again is enough to
        // rebuild the deleted award of 3.
        changeLine(f, 6);
        {
            qxtest::DialogScript script;
            script.Input(QStringLiteral("2")).Answer(mrOk);
            QTest::mouseClick(f->B_AwardEdit, Qt::LeftButton);
            QCOMPARE(script.LastText(), kMsgAwardChanged);
        }
        // The typed 2 replaces the calculated 3. The save below must write 2, so it must not work
        // the award out afresh.
        QCOMPARE(awards(), QStringLiteral("W1=2<E1"));
        const QStringList done = save(f, {mrOk});
        QVERIFY2(done.size() == 1 && done.first().startsWith(QStringLiteral("فاکتور مورد نظر اصلاح شد")), qPrintable(done.join(u'|')));
        // Sorted by kind downwards, which puts the sold line F ahead of the award A.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || '=' || trim_scale(d.K_Qty1) || ':' || d.K_Kind, ',' ORDER BY d.K_Kind "
                                     "DESC, d.K_Code) FROM dbo.D_FO d JOIN dbo.H_FO h ON h.Id_FO = d.Id_FO WHERE h.NuFO = 7")),
                 QStringLiteral("E1=6:F,W1=2:A"));
        // Viewed again, the award line shows without its commands.
        f = open("ViewF_FO", 7);
        QVERIFY(f->AwardPanel->isVisibleTo(f));
        QVERIFY(!f->B_AwardEdit->isVisibleTo(f) && !f->B_AwardDelete->isVisibleTo(f));
        FDM1->TAnbarID.Close();
    }

    // The goods grid's column layout kept from its menu ("ذخيره تنظيمات نمايش اطلاعات")
    // under the form's name and "cxGrid1", and the award grid's under "GvAward"; a form
    // opened later shows them.
    void gridLayout()
    {
        TFEditBill* f = open("ViewF_FO", 2);
        QVERIFY(f);
        // Right-clicks a grid and picks the entry that saves its layout, returning whether it was
        // found and clicked.
        const auto saveFromMenu = [](grid::GridView* g) {
            bool chosen = false;
            // The menu runs its own event loop inside sendEvent. The timer is therefore set
            // beforehand and fires once the menu is open; code placed after sendEvent would run
            // only when the menu had closed.
            QTimer::singleShot(0, g, [&chosen] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* a = menu ? menu->findChild<QAction*>(QStringLiteral("MenuItem1")) : nullptr;
                if (!a) {
                    // A menu without the entry is closed here, as otherwise sendEvent would not
                    // return and the test would hang.
                    if (menu)
                        menu->close();
                    return;
                }
                QCOMPARE(a->text(), QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"));
                // Clicks where the entry is drawn instead of triggering the action directly, so
                // the menu closes just as it does for a user.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                chosen = true;
            });
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(20, 10), g->viewport()->mapToGlobal(QPoint(20, 10)));
            QApplication::sendEvent(g->viewport(), &e);
            return chosen;
        };
        // The widths differ, 260 here and 230 for the award grid, so a layout read back into the
        // wrong grid would be noticed.
        f->GvKala->SetColumnWidth(QStringLiteral("K_Name1"), 260);
        f->GvKala->ShowColumn(QStringLiteral("A_Name"), false);
        QVERIFY(saveFromMenu(f->GvKala));
        f->GvAward->SetColumnWidth(QStringLiteral("K_Name1"), 230);
        QVERIFY(saveFromMenu(f->GvAward));
        // The first form is removed, so the layout seen afterwards can only have come from the
        // settings.
        closeAll();
        f = open("ViewF_FO", 2);
        QCOMPARE(f->GvKala->ColumnWidth(QStringLiteral("K_Name1")), 260);
        QVERIFY(!f->GvKala->IsColumnShown(QStringLiteral("A_Name")));
        QCOMPARE(f->GvAward->ColumnWidth(QStringLiteral("K_Name1")), 230);
        // QSettings outlives the program, so both layouts are removed, or later forms and later
        // runs would start with them.
        QSettings settings;
        for (const char* g : {"cxGrid1", "GvAward"})
            settings.remove(grid::GridBase::LayoutSettingsGroup(QStringLiteral("FEditBill"), QString::fromLatin1(g)));
    }

    // The profit of a shown sale by the numeric *: gross and net (less the overall
    // discount and the freight); nothing without the right.
    void profitView()
    {
        issue(QStringLiteral("FO"), 4, QStringLiteral("1002000100001"), QStringLiteral("P:1:600000:0"));
        // The profit is written straight into the invoice before it is opened. Net is 500,000 -
        // 20,000 - 30,000 = 450,000.
        exec(QStringLiteral("UPDATE dbo.H_FO SET Sum_Profit = 500000, UnTakhfif = 20000, Pr_Haz_Haml_FO = 30000 WHERE NuFO = 4"));
        TFEditBill* f = open("ViewF_FO", 4);
        // No script stands ready for this first key press, so if a profit window opened without
        // the right, the slot's guard would report it in cleanup.
        UserAccess.User_CanSeeProfit_InFo = false;
        QTest::keyClick(f->GvKala, Qt::Key_Asterisk, Qt::KeypadModifier);
        UserAccess.User_CanSeeProfit_InFo = true;
        QString shown;
        qxtest::DialogScript script;
        // The texts are gathered while the window is open, then Escape closes it. Once the key
        // press returns, the window may be gone.
        script.Do([&shown](QDialog& d) {
            auto* v = qobject_cast<TFInvoiceProfit*>(&d);
            QVERIFY(v);
            shown = v->windowTitle() + u'|' + v->F_Profit->text() + u'|' + v->Profit->text() + u'|' + v->F_Mandeh->text();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QTest::keyClick(f->GvKala, Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(shown, QStringLiteral("مشاهده سود و زيان|500,000|450,000|0"));
    }
};

QX_TEST_CLASS(TstEditBillCorrection)
#include "tst_edit_bill_correction.moc"
