// The invoice form filled from other documents as a clerk does it, through the further-
// commands menu and a stand-in source chooser: a dispatch note into a sale without and
// with a party chosen first (the messages, the receiver's text, the lines at the party's
// last price), changed and issued on the note with its own message; a proforma without a
// visitor taking its marketer; No to the empty-invoice question keeping the lines; an
// issued invoice copied into a purchase through its dialog (the form on the new temporary
// id; the number refused while empty, and each way out copying nothing); the unfinished
// list cancelled after emptying; a stand-in issue answering -8 or 0 keeping the temporary
// invoice with the unhandled text.

#include "invoices/UFactor.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USourceChooser.h"
#include "core/UTarafHesab.h"
#include "core/UTemporaryHold.h"
#include "invoices/tests/FactorDesk.h"
#include "platform/grid/GridView.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both stock-control flags are false and no quantity is entered, so goods 12345 can be dispatched
// and sold here without a purchase first. Contrast G2 in salesOrders, which has CtrMojodi true and
// therefore comes out short.
const char* kSourceRows = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag,
                            Point_Flag, K_PrFo, K_PrKH) VALUES
        ('12345', 'پيچ', false, 'I', 0, false, false, false, false, 1000, 800);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', '12345');)";


// Compared whole against the message shown, so the \r\n inside counts. When a party was chosen
// first, the test appends the pricing sentence to this text.
const QString kNoteBare = QStringLiteral(
    "اطلاعات مورد نظر به درستي انتقال داده شد\r\nهماکنون شما بايد مبلغ و تعداد کالاها را تصحيح نموده و فاکتور را ثبت نماييد");
// A transfer file as the invoice edit form writes it, of the given columns (name, type) and
// rows (attribute text).
QByteArray transferDocument(const QList<QPair<QString, QString>>& columns, const QStringList& rows)
{
    // Builds a rowset document in two parts, the schema naming the columns and then one z:row per
    // entry. The two are independent: a column left out of the schema may still appear as an
    // attribute in a row, which is how transferFile makes its faulty file.
    QString x = QStringLiteral(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
        "  xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n<s:Schema id='RowsetSchema'>\n"
        "  <s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n");
    // Numbers the columns from 1 in list order, since ++n runs before the value is used:
    // K_KalaRowId gets rs:number 1 and K_Num gets 14.
    int n = 0;
    for (const auto& [name, type] : columns)
        x += QStringLiteral("    <s:AttributeType name='%1' rs:number='%2' rs:nullable='true'><s:datatype dt:type='%3'/>"
                            "</s:AttributeType>\n")
                 .arg(name)
                 .arg(++n)
                 .arg(type);
    x += QStringLiteral("    <s:extends type='rs:rowbase'/>\n  </s:ElementType>\n</s:Schema>\n<rs:data>\n");
    // The row text goes in as it stands, so it must already be well-formed attributes with their
    // quotes; nothing is escaped here.
    for (const QString& r : rows)
        x += QStringLiteral("  <z:row %1/>\n").arg(r);
    x += QStringLiteral("</rs:data>\n</xml>\n");
    // The document has no XML declaration, so a parser takes it as UTF-8; the Persian K_Desc
    // depends on the bytes being just that.
    return x.toUtf8();
}
// The order matters beyond the numbering: transferFile removes K_Duty by its index 10, so a column
// added before it has to move that index too.
const QList<QPair<QString, QString>> kFileColumns = {
    {"K_KalaRowId", "i8"}, {"A_Code", "string"}, {"K_Code", "string"}, {"K_Desc", "string"}, {"K_Qty1", "number"},
    {"K_Qty2", "number"}, {"Price", "number"}, {"Takhfif", "number"}, {"CtrMojodi", "boolean"}, {"K_Tax", "number"},
    {"K_Duty", "number"}, {"K_Height", "number"}, {"K_Width", "number"}, {"K_Num", "number"}};
// K_Tax 90 and K_Duty 10 are read back as one sum, 100, when tax is on and 0 when it is off. The
// fractional price 1200.5 shows that decimals survive the transfer.
const QString kFileRow = QStringLiteral("K_KalaRowId='7' A_Code='101' K_Code='12345' K_Desc='آبي' K_Qty1='3' K_Qty2='0' "
                                        "Price='1200.5' Takhfif='100' CtrMojodi='False' K_Tax='90' K_Duty='10' K_Height='0' "
                                        "K_Width='0' K_Num='0'");

// Unlike kNoteBare this text breaks its line with a lone \r, and the comparisons are exact.
const QString kLoaded = QStringLiteral(
    "اطلاعات مورد نظر به درستي انتقال داده شد\rهم اکنون شما ميتوانيد تغييرات دلخواه را اعمال نموده و آن را صادر نماييد");

} // namespace

// The slots share one company database and Qt Test runs them in the order declared, so that order
// is part of the tests. dispatchNoteIntoSale issues sale 1 (8 pieces at 1500), which
// copyAnIssuedInvoice later copies. Temporary invoices and forms are renewed for each test, while
// issued documents, notes and orders stay.
class TstFactorSources : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<TAccess> rights_{UserAccess};
    qxtest::Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    qxtest::Kept<TSourceChooserPeer> chooser_{SourceChooserPeer()};
    qxtest::Kept<QString> defA_{&TCompanyOptions::Def_A_Code};
    QString account;
    bool pick = false;              // the party picker answers with the account
    std::optional<TSourceChoice> choice;
    // One entry for each time the chooser was opened, with the request the form passed. The size
    // tells whether the form reached the chooser at all; the last entry shows the kind of document
    // and the party asked for.
    QList<TSourceChooserOpen> asked;
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
    std::unique_ptr<TActionDispatcher> actions;

    QVariant value(const QString& sql) { return w->co().ExecScalar(sql); }
    // A NULL from the database becomes an empty string here, which lines() relies on for an
    // invoice without lines.
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // Returns null when the form did not open, so each caller checks the pointer with QVERIFY
    // before using it.
    TFFactor* open(const char* action)
    {
        TFFactor* f = factortest::OpenFactor(*actions, area, main.get(), action);
        if (!f)
            return nullptr;
        // Lets events posted while the form was opening run before the test touches its controls.
        QTest::qWait(0);
        return f;
    }
    // Also run by cleanup() after a failed test, so a form left with lines must not block the run:
    // two No answers stand ready for questions asked while closing.
    void closeAll()
    {
        qxtest::DialogScript script;
        script.Answer(mrNo).Answer(mrNo);
        // subWindowList() returns a list by value, so windows leaving the area as they close do
        // not disturb the loop.
        for (QMdiSubWindow* sw : area->subWindowList())
            sw->close();
        // Runs the pending events, deferred deletes among them, so that closed forms are gone
        // before the next test opens its own.
        QTest::qWait(0);
    }
    // Goes through the menu with real mouse clicks, so a hidden item fails here instead of being
    // triggered. A failing QVERIFY returns from this helper only; the calling test carries on with
    // the failure recorded.
    void menu(TFFactor* f, QAction* item)
    {
        QTest::mouseClick(f->B_More, Qt::LeftButton);
        QVERIFY(f->PM_More->isVisible());
        QVERIFY(item->isVisible());
        // A popup's items are not widgets, so the click goes to the menu itself at the centre of
        // the item's rectangle. That rectangle is meaningful only once the menu is shown, hence
        // the checks before it.
        QTest::mouseClick(f->PM_More, Qt::LeftButton, {}, f->PM_More->actionGeometry(item).center());
    }
    // A dispatch note without invoice of `qty` of goods 12345, to `party` (or none).
    void note(int nu, int qty, const QString& party)
    {
        // The note is made from a temporary invoice: a header is created, dated and given one
        // line, and Sodore_GhabzKala then turns it into note number nu. The price is 0, so a price
        // seen later on the form's lines did not come from the note.
        const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = localtimestamp(0)::date WHERE Id = %1;"
                            "INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', '12345', %2, 0)")
                 .arg(doc)
                 .arg(qty));
        // The party enters the SQL either as a quoted literal or as the bare word NULL; an empty
        // quoted string would be a different value. A result other than 1 fails the test here,
        // before any form is involved.
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Sodore_GhabzKala(%1, %2, %3, 'انباردار', 'رضا', true)")
                           .arg(nu)
                           .arg(doc)
                           .arg(party.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + party + QLatin1Char('\'')))
                     .toInt(),
                 1);
    }
    // Gives the invoice's lines as "code quantity price" joined by "; " in RowID order, for
    // example "12345 8 1500". trim_scale drops trailing zeros, so the text does not depend on the
    // column's scale. The id is read from the form at each call, so after the form has moved to a
    // new temporary invoice this reads the new one. Without lines string_agg yields NULL, hence an
    // empty string.
    QString lines(const TFFactor* f)
    {
        return text(QStringLiteral("SELECT string_agg(K_Code || ' ' || trim_scale(K_Qty1)::text || ' ' || trim_scale(Price)::text, "
                                   "'; ' ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1")
                        .arg(f->TmpFaktorID));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("factorsources"));
        w->Chart();
        exec(QString::fromUtf8(kSourceRows));
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        account = QStringLiteral("10100001");
        SelectTarafHesabPeer() = [this](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            if (!pick)
                return std::nullopt;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_AccCode;
            v.TH_Name = QStringLiteral("شرکت نمونه");
            v.TH_Dem_AccCode = account;
            return v;
        };
        // Takes the place of the chooser dialog: the request is recorded first, then a copy of the
        // current choice is returned. The form has to read the document's lines by its number, as
        // the choice carries header data only.
        SourceChooserPeer() = [this](QWidget*, const TSourceChooserOpen& o) {
            asked << o;
            return choice;
        };
        SetCompanyOption(&TCompanyOptions::Def_A_Code, QStringLiteral("101"));
        QVERIFY(factortest::BuildDesk(main, area, actions));
    }
    void cleanupTestCase()
    {
        closeAll();
        // The desk is taken down from the outside in: forms, dispatcher, main window, and the
        // company world last, so that a form still closing finds its database.
        actions.reset();
        main.reset();
        w.reset();
    }
    void init()
    {
        // Runs before each test and before each data row, so counts such as asked.size() == 1
        // start from zero.
        asked.clear();
        choice.reset();
        pick = false;
    }
    void cleanup() { closeAll(); }

    // Without a party: the bare message, the receiver after the note's, the party the
    // note's; with lines changed it is issued on the note, which becomes the sale's.
    void dispatchNoteIntoSale()
    {
        // Ten pieces at price 0; the sale below is issued with 8 at 1500, so both the note's
        // figures and the changed ones can be told apart in the results.
        note(50, 10, account);
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QVERIFY(f->N22->text().contains(QStringLiteral("حواله هاي ثبت شده")));
        // A receiver already typed is kept and the note's is joined to it, giving the combined
        // text checked below; with an empty box the joining would not be seen.
        f->CX_Anbar->setText(QStringLiteral("علي"));
        choice = TSourceChoice{.NuGhabz = 50, .Sh_Date = QStringLiteral("1403/01/13"), .ReceiverName = QStringLiteral("رضا"),
                               .SenderName = QStringLiteral("انباردار"), .note = QStringLiteral("ارسال"),
                               .Acc_Name = QStringLiteral("شرکت نمونه"), .Taraf_AccCode = account};
        {
            qxtest::DialogScript script;
            menu(f, f->N22);
            QCOMPARE(factortest::Messages(script), QStringList{kNoteBare});
        }
        // With no party on the form, the chooser is opened once, for dispatch notes, with an empty
        // account.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(int(asked.first().TypeCDF), int(TCDFType::CDF_Havaleh));
        QCOMPARE(asked.first().Taraf_AccCode, QString());
        QCOMPARE(f->CX_Anbar->text(), QStringLiteral("علي- تحويل شد به رضا"));
        QCOMPARE(f->CX_Ranande->text(), QStringLiteral("انباردار"));
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("ارسال"));
        QCOMPARE(f->AccCodeTarafHesab, account);
        QCOMPARE(f->Label12->text(), QStringLiteral("شرکت نمونه"));
        QCOMPARE(int(f->Source_Kind), int(TSourceKind::SK_OnHavalehFactor));
        QCOMPARE(f->Source_NU, 50);
        QCOMPARE(lines(f), QStringLiteral("12345 10 0"));

        // Changes the lines in the table behind the form, from 10 at 0 to 8 at 1500. The price of
        // 1500 becomes the party's last sale price, which the second half of this test expects.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 8, Price = 1500 WHERE Id = %1").arg(f->TmpFaktorID));
        f->AssighHeadTemp();
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            QTest::mouseClick(f->B_Issue, Qt::LeftButton);
            const QStringList shown = factortest::Messages(script);
            // Only the beginning and the end of the message are compared, because the accounting
            // document's number stands between them and this test does not fix it.
            QVERIFY2(!shown.isEmpty() && shown.first().startsWith(QStringLiteral(
                         "فاکتور مورد نظر به درستي از روي قبض انبار گفته شده صادر شد\rشماره فاکتور = 1\rشماره سند  = ")),
                     qPrintable(shown.join(QLatin1Char('|'))));
            QVERIFY(shown.first().endsWith(QStringLiteral("شماره قبض انبار  =  50")));
        }
        // After a successful issue the form stands on a new temporary invoice and its source is
        // general again, so the next sale is not tied to note 50.
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(int(f->Source_Kind), int(TSourceKind::SK_GeneralFactor));
        // Follows note 50 to its stock move and to the sale that took it. "1 8 V 1" reads as
        // GH_Kind 1, quantity 8, Pool V and sale number 1: the stock move carries the invoice's 8
        // pieces, not the 10 first written on the note.
        QCOMPARE(text(QStringLiteral("SELECT g.GH_Kind || ' ' || trim_scale(m.K_Qty1)::text || ' ' || m.Pool || ' ' || h.NuFO "
                                     "FROM dbo.H_Ghabz g JOIN dbo.Stock_Move m ON m.Id_Ghabz = g.Id_Ghabz "
                                     "JOIN dbo.H_FO h ON h.Id_Ghabz = g.Id_Ghabz WHERE g.NuGhabz = 50")),
                 QStringLiteral("1 8 V 1"));

        // With the party chosen first: the message tells the lines' pricing (the sale of
        // 1500 to the party).
        note(51, 3, {});
        // Set before the menu is used, which makes the form price the lines: the note has 3 pieces
        // at 0, and the lines come in at 1500 from the sale just issued. Without that sale there
        // would be no last price to find.
        f->AccCodeTarafHesab = account;
        choice->NuGhabz = 51;
        choice->Taraf_AccCode.clear();
        {
            qxtest::DialogScript script;
            menu(f, f->N22);
            QCOMPARE(factortest::Messages(script), QStringList{kNoteBare + QStringLiteral(
                                                       "\r\n\r\nتوجه نماييد که کالاها بر اساس آخرين قيمت فروش شما به شخص مورد نظر "
                                                       "، قيمت گذاري شده است")});
        }
        QCOMPARE(asked.last().Taraf_AccCode, account);
        QCOMPARE(lines(f), QStringLiteral("12345 3 1500"));
        QCOMPARE(f->AccCodeTarafHesab, account);   // the note has none: the form's stays
    }

    // A stand-in issue on the note answering -8 or 0: the unhandled text, the temporary
    // invoice kept.
    void unhandledResultKeepsTheInvoice()
    {
        note(60, 2, {});
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        // The party is put straight into the form's fields, account, kind and caption together,
        // since no picker is used in this test.
        f->AccCodeTarafHesab = account;
        f->CodeTarafHesabType = CT_Type::Ct_AccCode;
        f->Label12->setText(QStringLiteral("شرکت نمونه"));
        choice = TSourceChoice{.NuGhabz = 60, .Taraf_AccCode = account};
        {
            qxtest::DialogScript script;
            menu(f, f->N22);
        }
        // 900 differs from the party's last price of 1500, so the lines read back after each
        // failed issue are clearly the ones edited here.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 900 WHERE Id = %1").arg(f->TmpFaktorID));
        f->AssighHeadTemp();
        const int tmp = f->TmpFaktorID;
        // Both answers are tried on the same form without reloading: the second issue is possible
        // only because the first left the temporary invoice and its line in place.
        for (int answer : {-8, 0}) {
            exec(QStringLiteral("CREATE OR REPLACE FUNCTION dbo.Sodore_F_FO_OnHavaleh(TmpId integer DEFAULT NULL, "
                                "NuFO integer DEFAULT NULL, Debit_Acc text DEFAULT NULL, NuSanad integer DEFAULT 0, "
                                "Nu_Havaleh integer DEFAULT NULL, OUT return_value integer) LANGUAGE sql AS $$ SELECT %1 $$")
                     .arg(answer));
            qxtest::DialogScript script;
            QTest::mouseClick(f->B_Issue, Qt::LeftButton);
            QCOMPARE(factortest::Messages(script).value(0), kMsgFactorIssueUnhandled);
            QCOMPARE(f->TmpFaktorID, tmp);
            QCOMPARE(lines(f), QStringLiteral("12345 2 900"));
        }
        // PostgreSQL identifies a function by its input types, so the OUT parameter is not listed.
        // No function with exactly these types is left afterwards; a test that issues on a note
        // through it has to stand before this one.
        exec(QStringLiteral("DROP FUNCTION dbo.Sodore_F_FO_OnHavaleh(integer, integer, text, integer, integer)"));
    }

    // A proforma without a visitor takes its marketer; No to the empty-invoice question
    // keeps the lines and opens no chooser.
    void proformaAndTheEmptyRule()
    {
        // Prepares the proforma as the application stores drafts: a temporary invoice with one
        // line, 4 pieces at 700, handed to Sabte_Draft, whose NuDraft is the number the chooser
        // will answer with.
        const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', '12345', 4, 700)")
                 .arg(doc));
        const int nu = value(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(0, %1, '1', '1', D_TarafAccCode => '%2', "
                                            "PCode_MarketMan => '77')")
                                 .arg(doc)
                                 .arg(account))
                           .toInt();
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        choice = TSourceChoice{.NuDraft = nu, .Taraf = QStringLiteral("شرکت نمونه"), .PCode_MarketMan = QStringLiteral("77"),
                               .Taraf_AccCode = account};
        {
            qxtest::DialogScript script;
            menu(f, f->N20);
            QCOMPARE(factortest::Messages(script), QStringList{kLoaded});
        }
        QCOMPARE(int(asked.last().TypeCDF), int(TCDFType::CDF_PishFactor));
        QCOMPARE(int(asked.last().TypePish), int(TPishType::TPF_Forosh));
        QCOMPARE(lines(f), QStringLiteral("12345 4 700"));
        // The form had no visitor, so the choice's marketer 77 fills the field.
        QCOMPARE(f->VisitorCode, QStringLiteral("77"));
        QCOMPARE(int(f->Source_Kind), int(TSourceKind::SK_PishFactor));
        QCOMPARE(f->Source_NU, nu);
        QVERIFY(!f->Del_SourceAfterSave);
        // The question about emptying comes before the chooser: after No, the count of openings is
        // unchanged and the question is the only message.
        const int before = asked.size();
        {
            qxtest::DialogScript script;
            script.Answer(mrNo);
            menu(f, f->N20);
            QCOMPARE(factortest::Messages(script), QStringList{kMsgFactorMustBeEmpty});
        }
        QCOMPARE(asked.size(), before);
        QCOMPARE(lines(f), QStringLiteral("12345 4 700"));
        // The same proforma again, after Yes: a fresh temporary invoice takes it.
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            script.Answer(mrYes);
            menu(f, f->N20);
            QCOMPARE(factortest::Messages(script), (QStringList{kMsgFactorMustBeEmpty, kLoaded}));
        }
        // Yes does not clear the lines in place. The form moves to a new id and the old header row
        // is deleted, so an id remembered from before the question is no longer valid.
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
        QCOMPARE(lines(f), QStringLiteral("12345 4 700"));
    }

    // Ctrl+Insert: the invoice to copy from; sale 1 copied into a purchase moves the form
    // onto the new temporary invoice. The kind taken by Enter, the number typed, Enter confirms.
    void copyAnIssuedInvoice()
    {
        // Sale 1 is issued by dispatchNoteIntoSale. Checking for it first makes a missing sale
        // fail here and not as a puzzling message from the copy dialog.
        QVERIFY(value(QStringLiteral("SELECT count(*) FROM dbo.H_FO WHERE NuFO = 1")).toInt() == 1);
        TFFactor* f = open("NewF_KH");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        {
            qxtest::DialogScript script;
            // The step is queued before the key press because the dialog is modal: keyClick on the
            // grid returns only after this step has closed it.
            script.Do([](QDialog& d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("انتخاب شماره فاکتور"));
                auto* sale = d.findChild<QRadioButton*>(QStringLiteral("Rz_Fo"));
                auto* number = d.findChild<QLineEdit*>(QStringLiteral("NuFactor"));
                QVERIFY(sale && number);
                qxtest::SaveScreenshot(d, QStringLiteral("factor_to_copy"));
                // Enter on the radio button does two things, checking the sale kind and passing
                // the focus to the number; a second Enter, on the number, confirms the dialog.
                QTest::keyClick(sale, Qt::Key_Return);
                QVERIFY(sale->isChecked());
                QCOMPARE(d.focusWidget(), number);
                QTest::keyClicks(number, QStringLiteral("1"));
                QTest::keyClick(number, Qt::Key_Return);
            });
            // Qt matches shortcuts against the active window, so the main window is made active
            // before Ctrl+Insert is sent to the grid.
            QApplication::setActiveWindow(main.get());
            QTest::keyClick(f->cxGrid1, Qt::Key_Insert, Qt::ControlModifier);
            QCOMPARE(factortest::Messages(script), QStringList{kLoaded});
        }
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(f->L_TmpId->text(), QStringLiteral("سري فاکتور : ") + QString::number(f->TmpFaktorID));
        // The copy has the quantity and price of the issued sale, 8 at 1500, although the form is
        // a purchase. The temporary invoice the form had before is deleted, as the count below
        // shows.
        QCOMPARE(lines(f), QStringLiteral("12345 8 1500"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
    }

    // The invoice to copy from, left without a copy: the number refused while empty (by
    // Enter, by the OK button, by Ctrl+S), the purchase kind and the number's focus given,
    // and each way out (cancel clicked, Enter on cancel, Esc) copies nothing.
    void copyDialogRefusesAndLeaves_data()
    {
        // Column names and types must match the QFETCH lines of the test. The three rows pair each
        // way of confirming with a different way of leaving, so all six are covered without
        // running every combination.
        QTest::addColumn<QString>("refuseBy");
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Enter on the number, cancel clicked") << "enter" << "click";
        QTest::newRow("OK clicked, Enter on cancel") << "ok" << "enter";
        QTest::newRow("Ctrl+S, Esc") << "ctrl+s" << "esc";
    }
    void copyDialogRefusesAndLeaves()
    {
        QFETCH(QString, refuseBy);
        QFETCH(QString, leaveBy);
        TFFactor* f = open("NewF_KH");
        QVERIFY(f);
        const int tmp = f->TmpFaktorID;
        // -1 is neither of the two results expected, so a dialog that never opened, or a step that
        // stopped early at a failed check, shows up in the comparison at the end.
        int result = -1;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            // The dialog is the window the keys go to (not the form's own Esc and Ctrl+S).
            QApplication::setActiveWindow(&d);
            auto* purchase = d.findChild<QRadioButton*>(QStringLiteral("Rz_Kh"));
            auto* number = d.findChild<QLineEdit*>(QStringLiteral("NuFactor"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("B_Ok"));
            auto* cancel = d.findChild<QPushButton*>(QStringLiteral("B_Cancel"));
            QVERIFY(purchase && number && ok && cancel);
            // Opened from a purchase form, the dialog starts on the purchase kind with the focus
            // in the number, so a clerk can type at once.
            QVERIFY(purchase->isChecked());
            QCOMPARE(d.focusWidget(), number);
            QCOMPARE(cancel->text(), QStringLiteral("انصراف"));
            // Two blanks are typed rather than nothing, so a number made only of spaces has to be
            // refused like an empty one.
            QTest::keyClicks(number, QStringLiteral("  "));
            if (refuseBy == u"enter")
                QTest::keyClick(number, Qt::Key_Return);
            else if (refuseBy == u"ok")
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            // A refusal keeps the dialog open and returns the focus to the number, whichever
            // control the confirmation came from.
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget(), number);
            if (leaveBy == u"click") {
                QTest::mouseClick(cancel, Qt::LeftButton);
            } else if (leaveBy == u"enter") {
                // Enter goes to the cancel button itself, so the press means cancel and not a
                // confirmation of the number.
                cancel->setFocus();
                QTest::keyClick(cancel, Qt::Key_Return);
            } else {
                QTest::keyClick(&d, Qt::Key_Escape);
            }
            QVERIFY(!d.isVisible());
            // Read while the dialog still exists, right after it has been hidden; the reference is
            // not valid once the step and the dialog are over.
            result = d.result();
        });
        QApplication::setActiveWindow(main.get());
        QTest::keyClick(f->cxGrid1, Qt::Key_Insert, Qt::ControlModifier);
        // Exactly one message for the whole visit: the refusal speaks and leaving is silent. The
        // blank at the end of the text belongs to the comparison.
        QCOMPARE(factortest::Messages(script), QStringList{QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد ")});
        // The ways out are told apart by their result: Esc closes with mrAbort, the cancel button
        // with Rejected, whether clicked or pressed with Enter.
        QCOMPARE(result, leaveBy == u"esc" ? int(mrAbort) : int(QDialog::Rejected));
        QCOMPARE(f->TmpFaktorID, tmp);
        QCOMPARE(lines(f), QString());
    }

    // A transfer file replayed into a new sale: without the tax switch no tax, with it the
    // file's; a file missing a column, or not well-formed, writes nothing and says why.
    void transferFile()
    {
        QTemporaryDir dir;
        // The file object lives only inside the lambda, so its destructor closes and flushes the
        // file before the form reads it.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile out(dir.filePath(name));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        };
        // The same row twice, so that a transfer stopping after the first row, or merging equal
        // rows, would be noticed.
        write(QStringLiteral("F_FO_7.FFO"), transferDocument(kFileColumns, {kFileRow, kFileRow}));
        auto missing = kFileColumns;
        missing.removeAt(10);   // K_Duty
        // Only the schema loses K_Duty; the row still has its K_Duty='10'. The refusal therefore
        // rests on the declared columns, not on the data.
        write(QStringLiteral("missing.FFO"), transferDocument(missing, {kFileRow}));
        // Cutting 12 bytes takes the whole closing xml tag with its newline (7) and the last 5 of
        // the rs:data line, leaving "</rs:d", so the document ends inside a tag.
        write(QStringLiteral("broken.FFO"), transferDocument(kFileColumns, {kFileRow}).chopped(12));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        QString file, filter;
        // Stands in for the file dialog: keeps the filter it was offered and answers with whatever
        // name file holds at that moment, so the test sets file before each menu click.
        f->TransferFileDialog = [&](const QString&, const QString& fl) {
            filter = fl;
            return dir.filePath(file);
        };
        // The placeholder for the id is left open, as the id changes when the invoice is emptied.
        // Tax and duty are added: 90 + 10 gives 100, or 0 without the tax switch.
        const QString taxes = QStringLiteral("SELECT string_agg(K_Desc || ' ' || trim_scale(Price)::text || ' ' || "
                                             "trim_scale(Takhfif)::text || ' ' || trim_scale(K_Tax + K_Duty)::text, '; ' "
                                             "ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1");
        // With the tax switch on an empty invoice; then, after emptying (the switch back to
        // the company's, off), without.
        for (bool tax : {true, false}) {
            qxtest::DialogScript script;
            if (tax)
                f->CalcTaxEnable = true;
            else
                script.Answer(mrYes);
            file = QStringLiteral("F_FO_7.FFO");
            menu(f, f->N26);
            QCOMPARE(factortest::Messages(script), tax ? QStringList() : QStringList{kMsgFactorMustBeEmpty});
            QCOMPARE(f->CalcTaxEnable, tax);
            QCOMPARE(filter, QStringLiteral("Transfer File (*.FFO)"));
            QCOMPARE(text(taxes.arg(f->TmpFaktorID)), tax ? QStringLiteral("آبي 1200.5 100 100; آبي 1200.5 100 100")
                                                          : QStringLiteral("آبي 1200.5 100 0; آبي 1200.5 100 0"));
        }
        // The lines of the second round must still be there, because the first bad file is meant
        // to meet the question about emptying.
        QVERIFY(f->HasLines());
        // The first bad file empties the invoice, then is refused; the second finds it empty.
        bool full = true;
        for (const char* bad : {"missing.FFO", "broken.FFO"}) {
            {
                qxtest::DialogScript script;
                if (full)
                    script.Answer(mrYes);
                script.Answer(mrOk);
                file = QString::fromLatin1(bad);
                menu(f, f->N26);
                const QStringList shown = factortest::Messages(script);
                // The first bad file shows two messages, the question and the refusal; the second
                // shows the refusal alone, as the invoice is already empty.
                QVERIFY2(shown.size() == (full ? 2 : 1), qPrintable(shown.join(QLatin1Char('|'))));
                full = false;
                QVERIFY2(shown.last().contains(QStringLiteral("K_Duty")) || shown.last().contains(QStringLiteral("ساختار")),
                         qPrintable(shown.last()));
            }
            QCOMPARE(lines(f), QString());
        }
    }

    // The counter-party of an account: a shareholder's account gives its code; an account of
    // no one, the account alone.
    void counterParty()
    {
        // Gives the account at position skip among those of at least six characters that are
        // linked to no person in any of the three link tables. The fixed ordering makes positions
        // 0 and 1 two different accounts.
        const auto unused = [&](int skip) {
            return text(QStringLiteral("SELECT Acc_Code FROM dbo.Accounting_Code a WHERE length(Acc_Code) >= 6 AND NOT EXISTS "
                                       "(SELECT 1 FROM dbo.Guys_Acc g WHERE g.Acc_Code = a.Acc_Code) AND NOT EXISTS "
                                       "(SELECT 1 FROM dbo.Personnel_Acc p WHERE p.Acc_Code = a.Acc_Code) AND NOT EXISTS "
                                       "(SELECT 1 FROM dbo.Sahamdaran_Acc s WHERE s.Acc_Code = a.Acc_Code) "
                                       "ORDER BY Acc_Code OFFSET %1 LIMIT 1")
                            .arg(skip));
        };
        // Both are chosen before the shareholder is inserted; the insert takes the first account
        // out of the list and would shift the positions.
        const QString shares = unused(0), plain = unused(1);
        QVERIFY(!shares.isEmpty() && !plain.isEmpty());
        // The account number also serves as the shareholder's code, which is why the form's code
        // is compared with shares below.
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('%1', 'سهامدار يک'); "
                            "INSERT INTO dbo.Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('%1', '%1', '%1')")
                 .arg(shares));
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        f->GetGuyCodeFromAccCode(shares);
        QCOMPARE(int(f->CodeTarafHesabType), int(CT_Type::CT_Sahamdar));
        QCOMPARE(f->GuyCodeTarafHesab, shares);
        // Called on the same form straight after the shareholder, so the code found before has to
        // be cleared as well as the kind changed.
        f->GetGuyCodeFromAccCode(plain);
        QCOMPARE(int(f->CodeTarafHesabType), int(CT_Type::Ct_AccCode));
        QCOMPARE(f->GuyCodeTarafHesab, QString());
        QCOMPARE(f->AccCodeTarafHesab, plain);
    }

    // A sales order partly out of stock offers the follow-up order: No leaves the loaded
    // invoice; Yes moves the short goods into a new order. An order converted meanwhile is
    // refused with its text.
    void salesOrders()
    {
        // G2 is under stock control and has no quantity entered, so all 5 pieces of each order are
        // short.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox) VALUES "
                            "('G2', 'واشر', true, 'I', 0); INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G2')"));
        // Each call stores a new sales order of 5 pieces of G2 at 300 and returns its number.
        const auto order = [&] {
            const int doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', 'G2', 5, 300)")
                     .arg(doc));
            return value(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(0, %1, '2', '0', D_TarafAccCode => '%2')")
                             .arg(doc)
                             .arg(account))
                .toInt();
        };
        const auto orders = [&] { return value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 2")).toInt(); };
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        choice = TSourceChoice{.NuDraft = order(), .Taraf = QStringLiteral("شرکت نمونه"), .Taraf_AccCode = account};
        // Counted after order() has stored the first order, so the count shows only whether the
        // form adds one of its own.
        const int before = orders();
        {
            qxtest::DialogScript script;
            script.Answer(mrOk).Answer(mrNo);
            menu(f, f->N23);
            QCOMPARE(factortest::Messages(script), (QStringList{kLoaded, kMsgFactorAskOrderForShort}));
        }
        QCOMPARE(int(asked.last().TypeCDF), int(TCDFType::CDF_Sefaresh));
        QCOMPARE(lines(f), QStringLiteral("G2 5 300"));
        QCOMPARE(orders(), before);
        QCOMPARE(int(f->Source_Kind), int(TSourceKind::SK_Sefaresh));

        // A second order is needed because the invoice still holds the first one's lines; this is
        // also why the answers below begin with a Yes to emptying.
        choice->NuDraft = order();
        {
            qxtest::DialogScript script;
            // empty the invoice; loaded; the follow-up order; its number; nothing left
            script.Answer(mrYes).Answer(mrOk).Answer(mrYes).Answer(mrOk).Answer(mrOk);
            menu(f, f->N23);
            const QStringList shown = factortest::Messages(script);
            QVERIFY2(shown.size() == 5, qPrintable(shown.join(QLatin1Char('|'))));
            // The follow-up order takes the next number after the one just loaded, for example 3
            // when order 2 was chosen, as no other order is made in between.
            QCOMPARE(shown.at(3), QStringLiteral("سفارش جدید به شماره %1صادر شد").arg(choice->NuDraft + 1));
            QCOMPARE(shown.at(4), QStringLiteral("هیچ کالایی وجود ندارد ."));
        }
        // The whole quantity was short, so moving it out leaves no line: that is the fifth
        // message, and the goods are found in the new order with the same 5 at 300.
        QCOMPARE(lines(f), QString());
        QCOMPARE(value(QStringLiteral("SELECT string_agg(d.K_Code || ' ' || trim_scale(d.K_Qty1)::text || ' ' || "
                                      "trim_scale(d.Price)::text, '; ') FROM dbo.D_Draft d JOIN dbo.H_Draft h ON h.Id = d.Id "
                                      "WHERE h.D_Kind = 2 AND h.NuDraft = %1")
                           .arg(choice->NuDraft + 1))
                     .toString(),
                 QStringLiteral("G2 5 300"));

        // Marks the order as already converted directly in the table, after it has been offered by
        // the chooser. The invoice is empty by now, so the refusal is the first message and no
        // question comes before it.
        exec(QStringLiteral("UPDATE dbo.H_Draft SET NextStatusKind = 'FO' WHERE D_Kind = 2 AND NuDraft = %1").arg(choice->NuDraft));
        {
            qxtest::DialogScript script;
            menu(f, f->N23);
            QCOMPARE(factortest::Messages(script).value(0),
                     QStringLiteral("براي اين درخواست قبلاً عملكرد ثبت شده است.\r\n دیگر نمی توانید برای این درخواست فاکتور صادر نمایید "));
        }
        QCOMPARE(lines(f), QString());
    }

    // Cancelling the unfinished list after emptying leaves a fresh, empty invoice.
    void unfinishedCancelled()
    {
        TFFactor* f = open("NewF_FO");
        QVERIFY(f);
        f->cxTextEdit1->setFocus();
        // Goods code, a # and 1, confirmed with Enter, put a line on the invoice; a line is needed
        // for the question about emptying to appear.
        f->cxTextEdit1->setText(QStringLiteral("12345#1"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        QVERIFY(f->HasLines());
        const int tmp = f->TmpFaktorID;
        qxtest::DialogScript script;
        script.Answer(mrYes).Reject();
        menu(f, f->N24);
        // The emptying happens before the list opens, so cancelling the list does not bring the
        // old invoice back: the id is new and the old header row is deleted.
        QVERIFY(f->TmpFaktorID != tmp);
        QCOMPARE(lines(f), QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)).toInt(), 0);
    }
};

QX_TEST_CLASS(TstFactorSources)
#include "tst_factor_sources.moc"
